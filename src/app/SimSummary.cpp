// Figures of many simulated games.
#include "app/SimSummary.h"

#include <nlohmann/json.hpp>
#include <ostream>

#include "platform/Format.h"

namespace quartet {

// Turns the tallies of a run into percentiles and shares, and writes them as a table or as JSON
// lines. Summarise reads the tallies by position, level * bots + bot, the layout PlaySimPlan
// fills, and stores level and bot as indices into the plan. The writers look names, sizes and
// thresholds up through those indices, so they need the same plan the summaries were made from.
// WriteSimGameLine stands apart: it takes a single game and needs no summary.
std::vector<SimSummary> Summarise(const SimPlan& plan, const std::vector<SimTally>& tallies) {
    std::vector<SimSummary> out;
    for (std::size_t l = 0; l < plan.levels.size(); ++l)
        for (std::size_t b = 0; b < plan.bots.size(); ++b) {
            const SimTally& tally = tallies[l * plan.bots.size() + b];
            SimSummary s;
            s.level = static_cast<int>(l);
            s.bot = static_cast<int>(b);
            s.games = tally.games;
            s.cut = tally.cut;
            s.longestChain = tally.longestChain;
            s.finalScores = tally.scores;
            s.score = tally.scores.PercentilesOf();
            s.swipes = tally.swipes.PercentilesOf();
            s.colorsAtEnd.assign(tally.colorsAtEnd.begin(), tally.colorsAtEnd.end());
            for (std::size_t k = 0; k < plan.levels[l].rules.steps.size(); ++k) {
                // A tally that never received a game has no reached entries, though the level has
                // steps; such steps get share 0 and median -1.
                const ValueCounts* r = k < tally.reached.size() ? &tally.reached[k] : nullptr;
                const std::int64_t reached = r ? r->Total() : 0;
                // The share is of finished games: 30 out of 200 gives 0.15. With no games it is 0
                // instead of a division by zero.
                s.reachedShare.push_back(s.games ? static_cast<double>(reached) / static_cast<double>(s.games)
                                                 : 0.0);
                // r can be null only when reached is 0, so the test also guards the call.
                s.reachedMedianSwipe.push_back(reached == 0 ? -1 : r->At(50));
            }
            // The curve goes on while at least a tenth of the games are still running.
            for (const ValueCounts& point : tally.curve) {
                // Of 200 games, a point with 20 is kept and one with 19 ends the curve. Stopping
                // at the first thin point is enough, because a game adds to every point up to its
                // length and the totals never rise along the curve.
                if (point.Total() * 10 < s.games) break;
                s.curve.push_back(point.PercentilesOf());
            }
            out.push_back(std::move(s));
        }
    return out;
}

namespace {

// Right-aligns by adding spaces in front. Longer text is returned whole, so a big number widens
// its row instead of losing digits.
std::string Pad(const std::string& s, std::size_t width) {
    return s.size() >= width ? s : std::string(width - s.size(), ' ') + s;
}
std::string Num(long long n) { return engine::FormatInt(n); }
// Adding 0.5 before the cut rounds to the nearest percent for shares of 0 and up: 0.125 gives 13%,
// 0.004 gives 0%.
std::string Percent(double share) { return Num(static_cast<long long>(share * 100 + 0.5)) + "%"; }

}  // namespace

// Prints two blocks: one row of figures per summary, then one line per summary with its steps and
// colors. The widths passed to Pad must match the spacing of the header string.
void PrintSummaryTable(std::ostream& out, const SimPlan& plan, const std::vector<SimSummary>& summaries) {
    out << "level  size  bot         games  score p10       p50       p90       max  swipes p10     p50     "
           "p90  "
           "chain\n";
    for (const SimSummary& s : summaries) {
        const SimLevel& level = plan.levels[static_cast<std::size_t>(s.level)];
        std::string size = Num(level.rules.boardSize) + "x" + Num(level.rules.boardSize);
        std::string bot = NameOf(plan.bots[static_cast<std::size_t>(s.bot)]);
        // The bot's name is left-aligned in 11 characters. The subtraction is unsigned, so a name
        // must not be longer than that.
        out << Pad(Num(level.number), 5) << Pad(size, 6) << "  " << bot << std::string(11 - bot.size(), ' ')
            << Pad(Num(s.games), 6) << Pad(Num(s.score.p10), 16) << Pad(Num(s.score.p50), 10)
            << Pad(Num(s.score.p90), 10) << Pad(Num(s.score.max), 10) << Pad(Num(s.swipes.p10), 13)
            << Pad(Num(s.swipes.p50), 8) << Pad(Num(s.swipes.p90), 8) << Pad(Num(s.longestChain), 7) << "\n";
    }
    out << "\ndifficulty steps reached (share of games, median swipe) and colors in play at the end\n";
    for (const SimSummary& s : summaries) {
        const SimLevel& level = plan.levels[static_cast<std::size_t>(s.level)];
        out << "level " << level.number << " " << NameOf(plan.bots[static_cast<std::size_t>(s.bot)]) << ":";
        for (std::size_t k = 0; k < s.reachedShare.size(); ++k) {
            out << "  " << level.rules.steps[k].threshold << ": " << Percent(s.reachedShare[k]);
            // The median swipe follows an @ and is left out for a step no game reached.
            if (s.reachedMedianSwipe[k] >= 0) out << " @" << s.reachedMedianSwipe[k];
        }
        out << "  | colors at end:";
        // The index is the number of colors. Skipping zero counts also avoids dividing by games
        // when there are none.
        for (std::size_t c = 0; c < s.colorsAtEnd.size(); ++c)
            if (s.colorsAtEnd[c] > 0)
                out << " " << c << "="
                    << Percent(static_cast<double>(s.colorsAtEnd[c]) / static_cast<double>(s.games));
        if (s.cut > 0) out << "  | " << s.cut << " cut off at " << kMaxSimSwipes << " swipes";
        out << "\n";
    }
}

// Each summary becomes one compact object on its own line, as dump() without an indent adds no
// line breaks. Unlike the table, shares are written unrounded.
void WriteSimSummaryLines(std::ostream& out, const SimPlan& plan, const std::vector<SimSummary>& summaries) {
    using nlohmann::json;
    auto percentiles = [](const Percentiles& p) {
        return json{{"p10", p.p10}, {"p50", p.p50}, {"p90", p.p90}, {"max", p.max}};
    };
    for (const SimSummary& s : summaries) {
        const SimLevel& level = plan.levels[static_cast<std::size_t>(s.level)];
        // Made an array explicitly, so a level without steps gives [] and not null; the objects
        // and arrays below do the same.
        json steps = json::array();
        // A step no game reached gets null for its median, so a reader can't take -1 for a swipe.
        for (std::size_t k = 0; k < s.reachedShare.size(); ++k)
            steps.push_back({{"threshold", level.rules.steps[k].threshold},
                             {"entry", level.rules.steps[k].entry},
                             {"share", s.reachedShare[k]},
                             {"medianSwipe",
                              s.reachedMedianSwipe[k] < 0 ? json(nullptr) : json(s.reachedMedianSwipe[k])}});
        // JSON keys are strings, hence Num for the color count. The values are numbers of games,
        // not shares.
        json colors = json::object();
        for (std::size_t c = 0; c < s.colorsAtEnd.size(); ++c)
            if (s.colorsAtEnd[c] > 0) colors[Num(static_cast<long long>(c))] = s.colorsAtEnd[c];
        json curve = json::array();
        // The swipe is rebuilt from the position: entry 3 stands for swipe 30.
        for (std::size_t k = 0; k < s.curve.size(); ++k)
            curve.push_back({{"swipe", static_cast<int>(k) * kCurveEvery},
                             {"p10", s.curve[k].p10},
                             {"p50", s.curve[k].p50},
                             {"p90", s.curve[k].p90}});
        json line = {{"type", "summary"},
                     {"level", level.number},
                     {"file", level.path},
                     {"boardSize", level.rules.boardSize},
                     {"bot", NameOf(plan.bots[static_cast<std::size_t>(s.bot)])},
                     {"games", s.games},
                     {"cutOff", s.cut},
                     {"score", percentiles(s.score)},
                     {"swipes", percentiles(s.swipes)},
                     {"longestChain", s.longestChain},
                     {"difficulty", steps},
                     {"colorsAtEnd", colors},
                     {"scoreBySwipe", curve}};
        out << line.dump() << "\n";
    }
}

// Writes one game as a single line; g.level and g.bot must already be set, as PlaySimPlan does
// before onGame. The moves are an empty string when the plan did not keep them.
void WriteSimGameLine(std::ostream& out, const SimPlan& plan, const SimGame& g) {
    using nlohmann::json;
    const SimLevel& level = plan.levels[static_cast<std::size_t>(g.level)];
    json reached = json::array();
    // A 0 is a real value, for a step already reached at the start; only negative entries become
    // null.
    for (int r : g.reachedAt) reached.push_back(r < 0 ? json(nullptr) : json(r));
    json line = {{"type", "game"},
                 {"level", level.number},
                 {"bot", NameOf(plan.bots[static_cast<std::size_t>(g.bot)])},
                 {"game", g.index},
                 {"seed", g.seed},
                 {"score", g.score},
                 {"swipes", g.swipes},
                 {"ended", g.ended},
                 {"longestChain", g.longestChain},
                 {"colorsAtEnd", g.colorsAtEnd},
                 {"reachedAt", reached},
                 {"moves", g.moves}};
    out << line.dump() << "\n";
}

}  // namespace quartet
