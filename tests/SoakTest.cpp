// The soak: many whole games with random swipes from many seeds, on every shipped level, with the
// board's invariants checked at every settle, quits at random moments checked against the store,
// and (for games kept on disk) the app closed and started again from what it stored. The normal
// run plays a few games; QUARTET_SOAK_GAMES sets how many (`make soak` runs it under ASan/UBSan)
// and QUARTET_SOAK_FIRST_SEED where the seeds start, so that a long soak can run in parallel parts.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>

#include "BoardPlayer.h"
#include "TempDir.h"
#include "app/GameScene.h"
#include "game/Cell.h"
#include "platform/PrefStore.h"
#include "state/StoredKeys.h"

using namespace quartet;

namespace {

constexpr int kShortGames = 12;
constexpr int kGamesPerSeed = 2;
// A game that has not ended after this many swipes is cut short; it still counts its checks.
constexpr int kMaxSwipesPerGame = 400;
constexpr int kLevels = 12;

int PositiveFromEnv(const char* name, int fallback) {
    const char* text = std::getenv(name);
    if (!text || !*text) return fallback;
    std::optional<int> n = engine::ParseInt(text);
    return n && *n > 0 ? *n : fallback;
}

struct Totals {
    int games = 0, finished = 0, swipes = 0, checks = 0, quits = 0, reopens = 0;
};

std::map<std::string, std::string> StoredCells(const Board& board, const engine::PrefStore& prefs) {
    std::map<std::string, std::string> stored;
    for (const Cell* cell : board.cells)
        stored[CellKey(cell->gridPos)] = prefs.GetString(CellKey(cell->gridPos));
    return stored;
}

// One seed: a runner (in memory or on disk), kGamesPerSeed games, quits and restarts.
class SoakRun {
public:
    SoakRun(std::uint64_t seed, Totals& totals) : seed_(seed), totals_(totals), rng_(seed) {
        onDisk_ = seed % 3 == 0;
        Open(false);
        runner_->app().prefs().SetInt(keys::kFtueDone, 1);
        runner_->app().prefs().SetInt(keys::kSelectedLevelIndex, static_cast<int>(seed % kLevels) + 1);
    }

    void Play(std::vector<std::string>& faults) {
        if (!player_->StartGame()) {
            faults.push_back(Context() + ": no board was built");
            return;
        }
        for (int game = 0; game < kGamesPerSeed; ++game) {
            game_ = game;
            player_->SetContext(Context());
            ++totals_.games;
            int swipes = 0;
            while (!player_->GameOver() && swipes < kMaxSwipesPerGame && Healthy()) {
                ++swipes;
                auto d = static_cast<BoardPlayer::Direction>(rng_() % 4);
                if (rng_() % 16 == 0) {
                    QuitSomewhereIn(d);
                    continue;
                }
                player_->Swipe(d);
            }
            totals_.swipes += swipes;
            if (!Healthy()) break;
            if (!player_->GameOver()) break;  // cut short: the next game would start from this one
            ++totals_.finished;
            player_->QuitAndCompare();
            ++totals_.quits;
            if (!player_->Restart()) break;
        }
        Collect(faults);
    }

private:
    std::string Context() const {
        return "seed " + engine::FormatInt(static_cast<long long>(seed_)) + " game " +
               engine::FormatInt(game_ + 1);
    }
    bool Healthy() const { return player_->problems().empty(); }

    void Open(bool storedByPlay) {
        engine::HeadlessOptions options;
        options.seed = seed_ * 7919 + static_cast<std::uint64_t>(totals_.reopens);
        if (onDisk_) options.dataDir = dir_.Path().string();
        runner_ = std::make_unique<engine::HeadlessRunner>(options, RegisterQuartet);
        player_ = std::make_unique<BoardPlayer>(*runner_);
        player_->SetStoredByPlay(storedByPlay);
        player_->SetContext(Context());
    }

    // A swipe, a random number of frames into its travel, chain or spawn, then a quit; on disk the
    // app is sometimes closed there and started again from what it stored.
    void QuitSomewhereIn(BoardPlayer::Direction d) {
        player_->Drag(d);
        runner_->Step(static_cast<int>(rng_() % 40));
        player_->QuitAndCompare();
        ++totals_.quits;
        if (!onDisk_ || rng_() % 2 || !player_->board()) {
            player_->WaitSettled();
            return;
        }
        std::map<std::string, std::string> stored = StoredCells(*player_->board(), runner_->app().prefs());
        int score = CurrentGame::score();
        std::vector<std::string> faults;
        Collect(faults);
        carried_.insert(carried_.end(), faults.begin(), faults.end());
        player_.reset();
        runner_.reset();
        ++totals_.reopens;
        Open(true);
        if (!player_->StartGame() || !player_->board()) {
            carried_.push_back(Context() + ": no board after starting again");
            return;
        }
        if (CurrentGame::score() != score)
            carried_.push_back(Context() + ": score " + engine::FormatInt(score) + " came back as " +
                               engine::FormatInt(CurrentGame::score()));
        // Read before any blast of the restored board: the cells hold exactly what was stored.
        for (const Cell* cell : player_->board()->cells) {
            const std::string key = CellKey(cell->gridPos);
            const std::string cameBack = cell->StoredValue();
            if (cameBack != stored[key])
                carried_.push_back(Context() + ": cell (" + key + ") stored \"" + stored[key] +
                                   "\" but came back as \"" + cameBack + "\"");
        }
        player_->WaitSettled();
    }

    void Collect(std::vector<std::string>& faults) {
        faults.insert(faults.end(), carried_.begin(), carried_.end());
        carried_.clear();
        if (!player_) return;
        faults.insert(faults.end(), player_->problems().begin(), player_->problems().end());
        totals_.checks += player_->checks();
    }

    std::uint64_t seed_;
    Totals& totals_;
    std::mt19937 rng_;
    bool onDisk_ = false;
    int game_ = 0;
    TempDir dir_;
    std::unique_ptr<engine::HeadlessRunner> runner_;
    std::unique_ptr<BoardPlayer> player_;
    std::vector<std::string> carried_;
};

TEST(SoakTest, WholeGamesFromManySeedsKeepTheBoardSoundAndStored) {
    const int games = PositiveFromEnv("QUARTET_SOAK_GAMES", kShortGames);
    const auto firstSeed = static_cast<std::uint64_t>(PositiveFromEnv("QUARTET_SOAK_FIRST_SEED", 1));
    Totals totals;
    std::vector<std::string> faults;
    for (std::uint64_t seed = firstSeed; totals.games < games; ++seed) {
        SoakRun run(seed, totals);
        run.Play(faults);
        if (faults.size() > 20) break;
    }
    std::printf(
        "soak: seeds from %llu: %d games (%d played to the end), %d swipes, %d settled boards checked, %d "
        "quits, "
        "%d restarts from the store, %zu faults\n",
        static_cast<unsigned long long>(firstSeed), totals.games, totals.finished, totals.swipes,
        totals.checks, totals.quits, totals.reopens, faults.size());
    std::string all;
    for (const std::string& f : faults) all += f + "\n";
    EXPECT_TRUE(faults.empty()) << all;
}

}  // namespace
