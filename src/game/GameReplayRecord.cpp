// Keeping, checking and reading the record of the game in progress.
#include "game/GameReplayRecord.h"

#include <string_view>

#include "game/CellRecord.h"
#include "game/DailyGame.h"
#include "game/GameStats.h"
#include "game/Level.h"
#include "game/RulesOfLevel.h"
#include "game/rules/GameSeed.h"
#include "game/rules/ReplayGame.h"
#include "game/rules/Rules.h"
#include "platform/App.h"
#include "platform/PrefStore.h"
#include "state/StoredGames.h"
#include "state/StoredKeys.h"

namespace quartet {

namespace {

// Stores a game as its seed and one letter per swipe, and gets everything else by playing those
// swipes again on the rules. A new game writes the record, each swipe extends it, and a resumed
// game keeps it only if the replay ends on the stored cells and score. The app's random source
// must stay in step with the record: it is reseeded at the start and, on resuming, set to the
// replay's state. When the record is dropped, swipes are no longer noted and the game has no code.
constexpr std::string_view kLetters = "LURD";

struct RunGames {
    int freshStarts = 0;
};

// The seed and swipes go; whether the game's end was counted stays with the game.
void ForgetRecord() {
    for (const char* key : {keys::kGameSeed, keys::kSwipes}) engine::app().prefs().DeleteKey(key);
}

// Reads decimal digits only; the largest 64-bit value has 20 of them, so longer text is refused at
// once.
std::optional<std::uint64_t> StoredSeed() {
    const std::string text = engine::app().prefs().GetString(keys::kGameSeed, "");
    if (text.empty() || text.size() > 20) return std::nullopt;
    std::uint64_t seed = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        const std::uint64_t digit = static_cast<std::uint64_t>(c - '0');
        // Tested before multiplying, since unsigned overflow would wrap silently. After
        // 1844674407370955161 a digit 5 still fits, while a 6 is refused.
        if (seed > (~std::uint64_t{0} - digit) / 10) return std::nullopt;
        seed = seed * 10 + digit;
    }
    return seed;
}

std::optional<std::vector<rules::Swipe>> StoredSwipes() {
    // An absent key means no record; an empty string means a record with no swipe yet.
    if (!engine::app().prefs().HasKey(keys::kSwipes)) return std::nullopt;
    std::vector<rules::Swipe> swipes;
    for (char c : engine::app().prefs().GetString(keys::kSwipes, "")) {
        // The letter's place in kLetters is the swipe's enum value, so U gives 1. Reordering
        // either one changes what stored games mean.
        const std::size_t at = kLetters.find(c);
        if (at == std::string_view::npos) return std::nullopt;
        swipes.push_back(static_cast<rules::Swipe>(at));
    }
    return swipes;
}

bool BoardIsStored(const rules::BoardModel& board, int boardSize) {
    if (board.size != boardSize || board.score != engine::app().prefs().GetInt(keys::kScore, 0)) return false;
    for (int y = 0; y < boardSize; ++y)
        for (int x = 0; x < boardSize; ++x) {
            std::vector<CellRecord> records;
            if (const auto& cell = board.cells[static_cast<std::size_t>(board.Index(x, y))])
                for (const rules::Piece& p : cell->pieces)
                    records.push_back({p.size, p.rotation, p.color, p.reverse});
            // Compares in the stored text form, so replayed pieces must format exactly as the
            // saved cell does.
            if (FormatCellValue(records) != engine::app().prefs().GetString(keys::CellKey(x, y), ""))
                return false;
        }
    return true;
}

}  // namespace

void GameReplayRecord::StartFresh(std::uint64_t seed) {
    engine::app().random().Reseed(seed);
    engine::app().prefs().SetString(keys::kGameSeed, std::to_string(seed));
    // The empty string matters: Swiped adds letters only while this key exists.
    engine::app().prefs().SetString(keys::kSwipes, "");
    engine::app().prefs().DeleteKey(keys::kGameCounted);
}

std::uint64_t GameReplayRecord::NextRunSeed() {
    // The count rises with each call, so the first game of the run uses 0 and the next 1.
    return rules::GameSeed(engine::app().seed(), engine::app().Static<RunGames>().freshStarts++);
}

void GameReplayRecord::Resume(const rules::LevelRules& level, int boardSize) {
    const std::optional<std::uint64_t> seed = StoredSeed();
    const std::optional<std::vector<rules::Swipe>> swipes = StoredSwipes();
    if (!seed || !swipes) {
        ForgetRecord();
        return;
    }
    rules::BoardModel board;
    engine::Random random(*seed);
    rules::StartBoard(board, level, {}, 0, random);
    const std::size_t n = swipes->size();
    // Stops before the last swipe, which is tried separately below. Writing i + 1 < n also avoids
    // the unsigned wrap that n - 1 would give for no swipes.
    for (std::size_t i = 0; i + 1 < n; ++i) {
        if (board.gameOver) break;
        rules::ApplySwipe(board, level, (*swipes)[i], random);
    }
    if (n > 0 && !board.gameOver) {
        // Board and random source are copied together, because undoing a swipe must also undo its
        // draws.
        const rules::BoardModel before = board;
        const engine::Random randomBefore = random;
        rules::ApplySwipe(board, level, swipes->back(), random);
        // Both tests are needed: the last letter goes only when the store shows the board before
        // it. With "LUR" stored and the cells as after "LU", the record becomes "LU".
        if (!BoardIsStored(board, boardSize) && BoardIsStored(before, boardSize)) {
            // The last swipe's move never reached the store: a quit cut it short, so it was not played.
            std::string letters = engine::app().prefs().GetString(keys::kSwipes, "");
            letters.pop_back();
            engine::app().prefs().SetString(keys::kSwipes, letters);
            board = before;
            random = randomBefore;
        }
    }
    if (BoardIsStored(board, boardSize)) {
        // The app's source is touched only after a match; otherwise it keeps its own state.
        engine::app().random() = random;
        return;
    }
    ForgetRecord();
}

void GameReplayRecord::Swiped(rules::Swipe swipe) {
    engine::PrefStore& prefs = engine::app().prefs();
    // A game without a record must not start one midway, as its swipes would not replay from the
    // seed.
    if (!prefs.HasKey(keys::kSwipes)) return;
    prefs.SetString(keys::kSwipes,
                    prefs.GetString(keys::kSwipes, "") + kLetters[static_cast<std::size_t>(swipe)]);
}

std::optional<rules::Replay> GameReplayRecord::Current(int level, long long day,
                                                       const rules::LevelRules& rules) {
    const std::optional<std::uint64_t> seed = StoredSeed();
    std::optional<std::vector<rules::Swipe>> swipes = StoredSwipes();
    if (!seed || !swipes) return std::nullopt;
    rules::Replay replay;
    replay.level = level;
    replay.day = day;
    replay.levelFingerprint = rules::FingerprintOf(rules);
    replay.seed = *seed;
    replay.swipes = std::move(*swipes);
    return replay;
}

namespace {

// The rules travel with the replay so that it is played on the same ones its fingerprint was made
// from.
struct OnScreen {
    rules::Replay replay;
    rules::LevelRules rules;
};

std::optional<OnScreen> GameOnScreen() {
    Level* level = Level::Instance();
    if (!level || level->levelNumber < 1) return std::nullopt;
    std::optional<rules::LevelRules> rules = rules::RulesOfLevel(level->json);
    if (!rules) return std::nullopt;
    // A day of -1 marks a game that is not a daily one.
    std::optional<rules::Replay> replay =
        GameReplayRecord::Current(level->levelNumber, DailyGame::InProgress().value_or(-1), *rules);
    if (!replay) return std::nullopt;
    return OnScreen{std::move(*replay), std::move(*rules)};
}

}  // namespace

std::optional<std::string> GameReplayRecord::CodeOfGameOnScreen() {
    std::optional<OnScreen> game = GameOnScreen();
    if (!game) return std::nullopt;
    return rules::EncodeReplay(game->replay);
}

std::optional<GameReplayRecord::Replayed> GameReplayRecord::ReplayGameOnScreen() {
    std::optional<OnScreen> game = GameOnScreen();
    if (!game) return std::nullopt;
    engine::Result<rules::ReplayOutcome> outcome = rules::ReplayGame(game->replay, game->rules);
    if (!outcome) return std::nullopt;
    return Replayed{std::move(game->replay), std::move(*outcome)};
}

void GameReplayRecord::GameEnded(int score) {
    engine::PrefStore& prefs = engine::app().prefs();
    // The stored mark makes a second call for the same game do nothing, even after a restart. A
    // tutorial replay returns before the mark is set.
    if (prefs.GetInt(keys::kGameCounted, 0) != 0 || StoredGames::TutorialReplaying()) return;
    prefs.SetInt(keys::kGameCounted, 1);
    const std::optional<std::string> code = CodeOfGameOnScreen();
    const std::optional<Replayed> game = ReplayGameOnScreen();
    // A game that cannot be replayed still counts, with a longest chain of 0, which leaves the
    // record chain as it was.
    GameStats::GameEnded(score, game ? game->outcome.longestChain : 0);
    DailyGame::GameEnded(score, code);
}

}  // namespace quartet
