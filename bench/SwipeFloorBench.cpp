// The model's swipe against the floor of a swipe's work, on the same boards: random games are
// played once to collect their boards and swipes, then each repetition replays those games on the
// model (ApplySwipe with its record, as the simulator plays, and TrySwipe, as a bot
// tries) and runs the floor over the same boards. The floor is the least a swipe must do, written
// plainly on a flat board: close up every line, draw a new group onto an empty cell, and find the
// neighbours whose facing half-sides share a color. It labels nothing, blasts nothing and keeps no
// record. Times are the thread's CPU time; the counters give each per cell and as a ratio.
#include <benchmark/benchmark.h>
#include <time.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <nlohmann/json.hpp>
#include <random>
#include <vector>

#include "game/RulesOfLevel.h"
#include "game/rules/Rules.h"

namespace {

using namespace quartet;

double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// A level whose random games last a few thousand swipes, in the board size asked for.
rules::LevelRules LevelOfSize(int size) {
    nlohmann::json level = nlohmann::json::parse(
        "{\"difficultyLevels\": ["
        "{\"scoreThreshold\": 0, \"colorCount\": 5, \"shapeTypes\": [1, 2, 3], \"shapePercents\": [50, 30, "
        "20]},"
        "{\"scoreThreshold\": 3000, \"colorCount\": 7, \"shapeTypes\": [1, 2, 3, 4], \"shapePercents\": [30, "
        "30, 25, 15]},"
        "{\"scoreThreshold\": 12000, \"colorCount\": 9}]}");
    level["boardSize"] = size;
    return *rules::RulesOfLevel(level);
}

// The floor's board: a cell is eight bytes, the color on each half of its four sides (0 for none),
// so an empty cell is 0. Byte 2c and byte 2c - 1 (mod 8) are the two halves at corner c (0 upper
// left, 1 upper right, 2 lower right, 3 lower left): 0 up-left, 1 up-right, 2 right-up, 3 right-down,
// 4 down-right, 5 down-left, 6 left-down, 7 left-up.
using FlatCell = std::uint64_t;

int ByteAt(FlatCell cell, int b) { return static_cast<int>((cell >> (8 * b)) & 0xFF); }
FlatCell WithCorner(FlatCell cell, int corner, int color) {
    const auto c = static_cast<FlatCell>(color);
    return cell | (c << (8 * (2 * corner))) | (c << (8 * ((2 * corner + 7) % 8)));
}

// A model cell as the floor holds it: a half-side is reached by a piece touching that side and the
// side across the corner.
FlatCell Flatten(const std::optional<rules::Group>& cell) {
    if (!cell) return 0;
    // DirectionEnum: up 0, right 1, down 2, left 3; corner c lies between sides (c + 3) % 4 and c.
    FlatCell flat = 0;
    for (const rules::Piece& p : cell->pieces) {
        const int sides = rules::SidesOf(p);
        for (int corner = 0; corner < 4; ++corner) {
            const int a = (corner + 3) % 4, b = corner;
            if ((sides >> a & 1) && (sides >> b & 1)) flat = WithCorner(flat, corner, p.color & 0xFF);
        }
    }
    // A group with no piece still takes its cell.
    return flat ? flat : FlatCell{0x80} << 56;
}

struct Trace {
    int size = 0;
    // Each game's start and the swipes made on it.
    struct Game {
        std::uint64_t seed = 0;
        std::vector<rules::Swipe> swipes;
    };
    std::vector<Game> games;
    // The board before every swipe of every game, in order, n * n cells each, and that swipe.
    std::vector<FlatCell> boards;
    std::vector<rules::Swipe> swipes;
    std::size_t Swipes() const { return boards.size() / static_cast<std::size_t>(size * size); }
};

Trace PlayTrace(const rules::LevelRules& level, int games, int swipesPerGame) {
    Trace trace;
    trace.size = level.boardSize;
    std::mt19937_64 bot(7);
    for (int g = 0; g < games; ++g) {
        Trace::Game& game = trace.games.emplace_back();
        game.seed = static_cast<std::uint64_t>(g + 1);
        engine::Random random(game.seed);
        rules::BoardModel board;
        rules::StartBoard(board, level, {}, 0, random);
        while (!board.gameOver && static_cast<int>(game.swipes.size()) < swipesPerGame) {
            for (const auto& cell : board.cells) trace.boards.push_back(Flatten(cell));
            const rules::Swipe swipe = rules::kSwipes[bot() % 4];
            game.swipes.push_back(swipe);
            trace.swipes.push_back(swipe);
            rules::ApplySwipe(board, level, swipe, random);
        }
    }
    return trace;
}

// The floor of one swipe on `cells` (n * n, board order): the number of matching half-side pairs.
int FloorSwipe(FlatCell* cells, int n, rules::Swipe swipe, engine::Random& random) {
    // Close up each line towards the edge the swipe points to.
    const bool rows = swipe == rules::Swipe::Left || swipe == rules::Swipe::Right;
    const bool fromLast = swipe == rules::Swipe::Right || swipe == rules::Swipe::Up;
    int empty = 0;
    for (int line = 0; line < n; ++line) {
        FlatCell* first = rows ? cells + line * n : cells + line;
        const int step = rows ? 1 : n;
        const int start = fromLast ? n - 1 : 0;
        const int dir = fromLast ? -1 : 1;
        int filled = 0;
        for (int k = 0; k < n; ++k) {
            FlatCell& source = first[(start + dir * k) * step];
            if (!source) continue;
            if (k != filled) {
                first[(start + dir * filled) * step] = source;
                source = 0;
            }
            ++filled;
        }
        empty += n - filled;
    }
    // A new group on a random empty cell: its shape, then a color for each part.
    if (empty > 0) {
        int chosen = random.Range(0, empty);
        FlatCell* target = cells;
        for (;; ++target)
            if (!*target && chosen-- == 0) break;
        const int shape = random.Range(0, 101);
        const int parts = shape < 50 ? 1 : shape < 80 ? 2 : 4;
        int colors[4];
        for (int i = 0; i < parts; ++i) colors[i] = random.Range(1, 8);
        const int turn = parts > 1 ? random.Range(0, 4) : 0;
        FlatCell group = 0;
        for (int corner = 0; corner < 4; ++corner)
            group = WithCorner(group, (corner + turn) % 4,
                               colors[parts == 1   ? 0
                                      : parts == 2 ? corner / 2
                                                   : corner]);
        *target = group;
    }
    // Neighbours whose facing halves are one color: right-up/right-down against left-up/left-down,
    // down-left/down-right against up-left/up-right.
    int pairs = 0;
    auto same = [](int a, int b) { return a != 0 && a == b; };
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const FlatCell here = cells[y * n + x];
            if (!here) continue;
            if (x + 1 < n) {
                const FlatCell right = cells[y * n + x + 1];
                pairs += same(ByteAt(here, 2), ByteAt(right, 7)) + same(ByteAt(here, 3), ByteAt(right, 6));
            }
            if (y + 1 < n) {
                const FlatCell below = cells[(y + 1) * n + x];
                pairs += same(ByteAt(here, 5), ByteAt(below, 0)) + same(ByteAt(here, 4), ByteAt(below, 1));
            }
        }
    return pairs;
}

// The model replaying the trace's games: CPU seconds spent in the swipes alone (each game's start
// is left out, as the floor has none).
template <typename SwipeFn>
double ModelSeconds(const Trace& trace, const rules::LevelRules& level, SwipeFn swipeFn, long long& points) {
    double seconds = 0;
    for (const Trace::Game& game : trace.games) {
        engine::Random random(game.seed);
        rules::BoardModel board;
        rules::StartBoard(board, level, {}, 0, random);
        const double start = ThreadSeconds();
        for (rules::Swipe swipe : game.swipes) points += swipeFn(board, level, swipe, random);
        seconds += ThreadSeconds() - start;
        benchmark::DoNotOptimize(board);
    }
    return seconds;
}

double FloorSeconds(const Trace& trace, long long& pairs) {
    const std::size_t cells = static_cast<std::size_t>(trace.size * trace.size);
    std::vector<FlatCell> work(cells);
    engine::Random random(1);
    const double start = ThreadSeconds();
    for (std::size_t s = 0; s < trace.Swipes(); ++s) {
        std::memcpy(work.data(), trace.boards.data() + s * cells, cells * sizeof(FlatCell));
        pairs += FloorSwipe(work.data(), trace.size, trace.swipes[s], random);
    }
    benchmark::DoNotOptimize(work.data());
    return ThreadSeconds() - start;
}

// state.range(0): the board size. An iteration replays every game of the trace; its time is the
// model's (manual time), the counters per cell.
template <bool kRecord>
void ModelAgainstFloor(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    const rules::LevelRules level = LevelOfSize(size);
    const Trace trace = PlayTrace(level, 3, 3000);
    const double swipes = static_cast<double>(trace.Swipes());
    const double cells = swipes * size * size;
    double model = 0, floor = 0;
    long long points = 0, pairs = 0;
    // The record is made over swipe after swipe, as ModelGame keeps its last turn.
    rules::Turn turn;
    for (auto _ : state) {
        double m = 0;
        if constexpr (kRecord)
            m = ModelSeconds(
                trace, level,
                [&turn](auto& b, auto& l, auto s, auto& r) {
                    rules::ApplySwipe(b, l, s, r, turn);
                    return turn.points;
                },
                points);
        else
            m = ModelSeconds(trace, level, rules::TrySwipe, points);
        const double f = FloorSeconds(trace, pairs);
        model += m;
        floor += f;
        state.SetIterationTime(m);
    }
    benchmark::DoNotOptimize(points + pairs);
    const double runs = static_cast<double>(state.iterations());
    state.counters["model_ns_per_cell"] = model * 1e9 / (cells * runs);
    state.counters["floor_ns_per_cell"] = floor * 1e9 / (cells * runs);
    state.counters["model_over_floor"] = floor > 0 ? model / floor : 0;
    state.counters["model_ns_per_swipe"] = model * 1e9 / (swipes * runs);
    state.counters["swipes"] = swipes;
}

void BM_ModelSwipeAgainstFloor(benchmark::State& state) { ModelAgainstFloor<true>(state); }
BENCHMARK(BM_ModelSwipeAgainstFloor)->Arg(6)->Arg(8)->Arg(12)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ModelTrySwipeAgainstFloor(benchmark::State& state) { ModelAgainstFloor<false>(state); }
BENCHMARK(BM_ModelTrySwipeAgainstFloor)
    ->Arg(6)
    ->Arg(8)
    ->Arg(12)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
