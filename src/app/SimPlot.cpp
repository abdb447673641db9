// Drawing the simulator's figures as SVG.
#include "app/SimPlot.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "platform/Format.h"

namespace quartet {
namespace {

// Builds the whole plot as SVG text, from the summaries and the plan they index into. SimPlotSvg
// works down the page with a running y: title and legend, a pack row when there is more than one
// level, then a histogram and a score curve for each level. The panel functions scale values to
// pixels themselves and append elements through one Svg object, so later elements are painted over
// earlier ones. Axes and grid lines are therefore drawn before the data.
constexpr int kWidth = 960;
constexpr int kRowHeight = 230;
constexpr int kMargin = 56;
constexpr int kGap = 60;
// Two panels share a row: (960 - 2 * 56 - 60) / 2 = 394 pixels each.
constexpr int kPanelWidth = (kWidth - 2 * kMargin - kGap) / 2;
constexpr int kPanelHeight = 160;
constexpr int kBins = 24;
const char* const kBotColors[] = {"#e4572e", "#2e86ab", "#7b5ea7"};

// Coordinates are rounded to whole numbers, halves away from zero, which is fine at pixel scale
// but loses any fraction.
std::string N(double v) { return engine::FormatInt(static_cast<long long>(std::lround(v))); }

// A round step for axis ticks: about four ticks over `range`.
double TickStep(double range) {
    // A range of zero or less has no logarithm to work with, and a step of 0 would keep the tick
    // loops from ending.
    if (range <= 0) return 1;
    // For a range of 730, raw is 182.5 and power is 100; 1 * 100 is too small and 2 * 100 fits, so
    // ticks fall at 0, 200, 400 and 600.
    double raw = range / 4;
    double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (raw <= m * power) return m * power;
    // Reached only if rounding in the logarithm leaves raw just above ten times power.
    return 10 * power;
}

class Svg {
public:
    std::ostringstream out;
    void Text(double x, double y, const std::string& text, const char* anchor = "start", int size = 12,
              const char* weight = "normal", const char* color = "#333") {
        out << "<text x=\"" << N(x) << "\" y=\"" << N(y) << "\" font-size=\"" << size << "\" text-anchor=\""
            << anchor << "\" font-weight=\"" << weight << "\" fill=\"" << color << "\">" << Escape(text)
            << "</text>\n";
    }
    // Negative sizes become 0, which matters for bars whose width less the one-pixel gap drops
    // below zero. Opacity is written as a percentage because N would round 0.85 to 1.
    void Rect(double x, double y, double w, double h, const std::string& fill, double opacity = 1) {
        out << "<rect x=\"" << N(x) << "\" y=\"" << N(y) << "\" width=\"" << N(std::max(w, 0.0))
            << "\" height=\"" << N(std::max(h, 0.0)) << "\" fill=\"" << fill << "\" fill-opacity=\""
            << N(opacity * 100) << "%\"/>\n";
    }
    void Line(double x1, double y1, double x2, double y2, const char* stroke = "#bbb") {
        out << "<line x1=\"" << N(x1) << "\" y1=\"" << N(y1) << "\" x2=\"" << N(x2) << "\" y2=\"" << N(y2)
            << "\" stroke=\"" << stroke << "\" stroke-width=\"1\"/>\n";
    }
    void Path(const std::string& d, const std::string& stroke, const std::string& fill,
              double fillOpacity = 1) {
        out << "<path d=\"" << d << "\" stroke=\"" << stroke << "\" stroke-width=\"2\" fill=\"" << fill
            << "\" fill-opacity=\"" << N(fillOpacity * 100) << "%\"/>\n";
    }
    // Covers what element text needs. Quotes pass through unchanged, so the result is not meant
    // for attribute values.
    static std::string Escape(const std::string& s) {
        std::string e;
        for (char c : s) {
            if (c == '<')
                e += "&lt;";
            else if (c == '>')
                e += "&gt;";
            else if (c == '&')
                e += "&amp;";
            else
                e += c;
        }
        return e;
    }
};

// Every kind other than Random and Greedy shares the third color.
const char* ColorOf(BotKind bot) {
    return kBotColors[bot == BotKind::Random ? 0 : bot == BotKind::Greedy ? 1 : 2];
}

// Axes of a panel at (x, y) for values 0 to xMax and 0 to yMax, with round ticks and labels.
void Axes(Svg& svg, double x, double y, double xMax, double yMax, const std::string& xLabel,
          const std::string& yLabel) {
    // SVG's y grows downwards, so value 0 lies at y + kPanelHeight and larger values are
    // subtracted from there.
    svg.Line(x, y + kPanelHeight, x + kPanelWidth, y + kPanelHeight, "#666");
    svg.Line(x, y, x, y + kPanelHeight, "#666");
    double xs = TickStep(xMax);
    // The small allowance keeps the last tick when repeated addition lands a hair above xMax.
    for (double v = 0; v <= xMax + 1e-9; v += xs) {
        double px = x + v / std::max(xMax, 1.0) * kPanelWidth;
        svg.Line(px, y + kPanelHeight, px, y + kPanelHeight + 4, "#666");
        svg.Text(px, y + kPanelHeight + 16, N(v), "middle", 10);
    }
    double ys = TickStep(yMax);
    for (double v = 0; v <= yMax + 1e-9; v += ys) {
        double py = y + kPanelHeight - v / std::max(yMax, 1.0) * kPanelHeight;
        svg.Line(x - 4, py, x, py, "#666");
        // No grid line at 0, where it would cover the darker axis.
        if (v > 0) svg.Line(x, py, x + kPanelWidth, py, "#eee");
        svg.Text(x - 6, py + 4, N(v), "end", 10);
    }
    svg.Text(x + kPanelWidth / 2.0, y + kPanelHeight + 30, xLabel, "middle", 11);
    svg.Text(x, y - 6, yLabel, "start", 11);
}

void Histogram(Svg& svg, double x, double y, const SimPlan& plan, const std::vector<const SimSummary*>& row) {
    int maxScore = 1;
    for (const SimSummary* s : row) maxScore = std::max(maxScore, s->score.max);
    // Bins are a whole number of points wide, and the + 1 keeps the top score inside the last one.
    // A maximum of 1000 gives ceil(1001 / 24) = 42, so the axis runs to 1008 and score 1000 falls
    // in bin 23.
    const double binWidth = std::max(1.0, std::ceil(static_cast<double>(maxScore + 1) / kBins));
    const double xMax = binWidth * kBins;
    std::vector<std::vector<double>> shares;
    // A floor above zero, since the bar heights are divided by top even when no game finished.
    double top = 0.01;
    for (const SimSummary* s : row) {
        std::vector<double> bins(kBins, 0);
        for (const auto& [v, times] : s->finalScores.Counts())
            bins[std::min<std::size_t>(static_cast<std::size_t>(v / binWidth), kBins - 1)] +=
                static_cast<double>(times);
        for (double& b : bins) {
            // Counts become percentages of each bot's own finished games, so bots with different
            // numbers of games stay comparable.
            b = s->games ? b / static_cast<double>(s->games) * 100 : 0;
            top = std::max(top, b);
        }
        shares.push_back(bins);
    }
    Axes(svg, x, y, xMax, top, "final score", "% of games");
    // Each bin is about 16.4 pixels wide and is split evenly among the bots, whose bars stand side
    // by side; with three bots each gets about 5.5 pixels, one of them left as a gap.
    const double barSlot = static_cast<double>(kPanelWidth) / kBins;
    for (std::size_t b = 0; b < row.size(); ++b)
        for (int k = 0; k < kBins; ++k) {
            double h = shares[b][static_cast<std::size_t>(k)] / top * kPanelHeight;
            double w = barSlot / static_cast<double>(row.size());
            svg.Rect(x + k * barSlot + static_cast<double>(b) * w, y + kPanelHeight - h, w - 1, h,
                     ColorOf(plan.bots[static_cast<std::size_t>(row[b]->bot)]), 0.85);
        }
}

void ScoreBySwipe(Svg& svg, double x, double y, const SimPlan& plan,
                  const std::vector<const SimSummary*>& row) {
    double xMax = 1, yMax = 1;
    for (const SimSummary* s : row) {
        // The size is tested first because an empty curve's size() - 1 would wrap to a huge
        // unsigned number.
        xMax = std::max(xMax,
                        static_cast<double>(s->curve.size() > 0 ? (s->curve.size() - 1) * kCurveEvery : 1));
        // The p90 is the highest line drawn, so it alone sets the scale.
        for (const Percentiles& p : s->curve) yMax = std::max(yMax, static_cast<double>(p.p90));
    }
    Axes(svg, x, y, xMax, yMax, "swipes", "score (median, p10-p90)");
    auto px = [&](std::size_t k) { return x + static_cast<double>(k * kCurveEvery) / xMax * kPanelWidth; };
    auto py = [&](int v) { return y + kPanelHeight - v / yMax * kPanelHeight; };
    for (const SimSummary* s : row) {
        // A single point gives neither a line nor an area.
        if (s->curve.size() < 2) continue;
        const char* color = ColorOf(plan.bots[static_cast<std::size_t>(s->bot)]);
        // The band is one closed outline: along the p90 from left to right, back along the p10,
        // then Z. Each p90 point can end in " L" because a p10 point always follows.
        std::string band = "M";
        for (std::size_t k = 0; k < s->curve.size(); ++k)
            band += N(px(k)) + "," + N(py(s->curve[k].p90)) + " L";
        // The test happens before the decrement, so the unsigned k visits size - 1 down to 0 and
        // stops without wrapping.
        for (std::size_t k = s->curve.size(); k-- > 0;)
            band += N(px(k)) + "," + N(py(s->curve[k].p10)) + (k ? " L" : " Z");
        svg.Path(band, "none", color, 0.18);
        std::string median = "M";
        for (std::size_t k = 0; k < s->curve.size(); ++k)
            median += N(px(k)) + "," + N(py(s->curve[k].p50)) + (k + 1 < s->curve.size() ? " L" : "");
        svg.Path(median, color, "none");
    }
}

// Across the pack: median swipes (bars, p10-p90 whiskers) and median final score (dots) per level.
void Pack(Svg& svg, double y, const SimPlan& plan, const std::vector<SimSummary>& summaries) {
    // Starting at 1 keeps the divisions by yMax below valid when all figures are 0.
    double maxSwipes = 1, maxScore = 1;
    for (const SimSummary& s : summaries) {
        maxSwipes = std::max(maxSwipes, static_cast<double>(s.swipes.p90));
        maxScore = std::max(maxScore, static_cast<double>(s.score.p90));
    }
    const double left = kMargin, right = kMargin + kPanelWidth + kGap;
    const std::size_t levels = plan.levels.size(), bots = plan.bots.size();
    // Draws one of the two panels; swipes selects which percentiles the bars show. It has its own
    // axes because x holds level numbers centred in slots rather than a numeric scale.
    auto panel = [&](double x, double yMax, const std::string& label, bool swipes) {
        svg.Line(x, y + kPanelHeight, x + kPanelWidth, y + kPanelHeight, "#666");
        svg.Line(x, y, x, y + kPanelHeight, "#666");
        double ys = TickStep(yMax);
        for (double v = 0; v <= yMax + 1e-9; v += ys) {
            double py = y + kPanelHeight - v / yMax * kPanelHeight;
            if (v > 0) svg.Line(x, py, x + kPanelWidth, py, "#eee");
            svg.Text(x - 6, py + 4, N(v), "end", 10);
        }
        svg.Text(x, y - 6, label, "start", 11);
        const double slot = static_cast<double>(kPanelWidth) / static_cast<double>(levels);
        for (std::size_t l = 0; l < levels; ++l) {
            svg.Text(x + (static_cast<double>(l) + 0.5) * slot, y + kPanelHeight + 16,
                     engine::FormatInt(plan.levels[l].number), "middle", 10);
            for (std::size_t b = 0; b < bots; ++b) {
                // Relies on the summaries being in plan order and complete: with 3 bots, level 1
                // and bot 2 are at index 5.
                const SimSummary& s = summaries[l * bots + b];
                const Percentiles& p = swipes ? s.swipes : s.score;
                // The bars fill 70% of a slot, with 15% free on either side. Ten levels give slots
                // of 39.4 pixels, so three bots get about 9.2 each.
                double w = slot * 0.7 / static_cast<double>(bots);
                double bx = x + static_cast<double>(l) * slot + slot * 0.15 + static_cast<double>(b) * w;
                auto py = [&](int v) { return y + kPanelHeight - v / yMax * kPanelHeight; };
                // The bar runs from the median down to the axis: its height is the panel's height
                // less the distance from the panel's top to the median.
                svg.Rect(bx, py(p.p50), w - 1, kPanelHeight - (py(p.p50) - y), ColorOf(plan.bots[b]), 0.85);
                svg.Line(bx + w / 2, py(p.p10), bx + w / 2, py(p.p90), "#333");
            }
        }
        svg.Text(x + kPanelWidth / 2.0, y + kPanelHeight + 30, "level", "middle", 11);
    };
    panel(left, maxSwipes, "swipes per game (median, p10-p90)", true);
    panel(right, maxScore, "final score (median, p10-p90)", false);
}

}  // namespace

std::string SimPlotSvg(const SimPlan& plan, const std::vector<SimSummary>& summaries) {
    const bool pack = plan.levels.size() > 1;
    // Three levels make four rows with the pack row, so the height is 70 + 4 * 230 = 990.
    const int rows = static_cast<int>(plan.levels.size()) + (pack ? 1 : 0);
    const int height = 70 + rows * kRowHeight;
    Svg svg;
    svg.out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << kWidth << "\" height=\"" << height
            << "\" viewBox=\"0 0 " << kWidth << " " << height << "\" font-family=\"sans-serif\">\n";
    svg.Rect(0, 0, kWidth, height, "#ffffff");
    std::string bots;
    for (BotKind b : plan.bots) bots += std::string(bots.empty() ? "" : ", ") + NameOf(b);
    svg.Text(kMargin, 28,
             "quartet sim: " + engine::FormatInt(plan.games) + " games per level and bot, seeds " +
                 engine::FormatInt(static_cast<long long>(plan.seed)) + "+",
             "start", 16, "bold");
    double legendX = kWidth - kMargin;
    // Laid out from the right edge leftwards, so going through the bots backwards leaves them in
    // plan order. Text width is estimated at 8 pixels a letter: a name of six letters moves
    // legendX by 14 + 48 = 62 before its color square is drawn.
    for (std::size_t b = plan.bots.size(); b-- > 0;) {
        std::string name = NameOf(plan.bots[b]);
        svg.Text(legendX, 28, name, "end", 13, "normal", ColorOf(plan.bots[b]));
        legendX -= 14 + 8 * static_cast<double>(name.size());
        svg.Rect(legendX + 2, 18, 10, 10, ColorOf(plan.bots[b]));
        legendX -= 10;
    }
    double y = 70;
    if (pack) {
        svg.Text(kMargin, y + 4, "the pack", "start", 13, "bold");
        Pack(svg, y + 24, plan, summaries);
        y += kRowHeight;
    }
    for (std::size_t l = 0; l < plan.levels.size(); ++l) {
        std::vector<const SimSummary*> row;
        // Matching by level index rather than position keeps the row right whatever the order of
        // the summaries.
        for (const SimSummary& s : summaries)
            if (s.level == static_cast<int>(l)) row.push_back(&s);
        const SimLevel& level = plan.levels[l];
        svg.Text(kMargin, y + 4,
                 "Level " + engine::FormatInt(level.number) + " (" +
                     engine::FormatInt(level.rules.boardSize) + "x" +
                     engine::FormatInt(level.rules.boardSize) + ")",
                 "start", 13, "bold");
        Histogram(svg, kMargin, y + 24, plan, row);
        ScoreBySwipe(svg, kMargin + kPanelWidth + kGap, y + 24, plan, row);
        y += kRowHeight;
    }
    svg.out << "</svg>\n";
    return svg.out.str();
}

}  // namespace quartet
