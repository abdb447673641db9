// A turn of the board: the swipe's slide, spawn and check, the chain of blasts with the combo, the
// close of the turn (difficulty, game over), and the start of a board.
#include <algorithm>

#include "game/rules/MatchCheck.h"
#include "game/rules/Rules.h"

namespace quartet::rules {

bool BoardModel::AllEmpty() const {
    return std::none_of(cells.begin(), cells.end(),
                        [](const std::optional<Group>& c) { return c.has_value(); });
}

bool BoardModel::AllOccupied() const {
    return std::all_of(cells.begin(), cells.end(),
                       [](const std::optional<Group>& c) { return c.has_value(); });
}

int BoardModel::EmptyCount() const {
    return static_cast<int>(std::count_if(cells.begin(), cells.end(),
                                          [](const std::optional<Group>& c) { return !c.has_value(); }));
}

void UpdateDifficulty(BoardModel& board, const LevelRules& level) {
    int step = level.StepAt(board.score);
    if (step < 0) return;
    // Most turns stay on the same step: compare rather than copy the lists anew.
    const Difficulty& chosen = level.steps[static_cast<std::size_t>(step)].difficulty;
    if (!(board.difficulty == chosen)) board.difficulty = chosen;
}

namespace {

// The passes of records made over, kept with their lists' storage for the passes to come.
thread_local std::vector<BlastPass> sparePasses;

BlastPass& NewPass(Turn& record) {
    if (sparePasses.empty()) return record.passes.emplace_back();
    BlastPass& pass = record.passes.emplace_back(std::move(sparePasses.back()));
    sparePasses.pop_back();
    pass.groups.clear();
    pass.nextCheck.clear();
    pass.matchId = pass.color = pass.combo = pass.scoreAfter = 0;
    return pass;
}

// A record as a new one, its lists keeping their storage.
void MakeOver(Turn& turn) {
    turn.placed.clear();
    turn.slides.clear();
    turn.spawn.reset();
    turn.firstCheck.clear();
    for (BlastPass& pass : turn.passes) sparePasses.push_back(std::move(pass));
    turn.passes.clear();
    turn.refill.reset();
    turn.gameOver = false;
    turn.points = 0;
}

// The close of a turn once a check found nothing: the combo ends, the difficulty follows the score,
// an empty board gets a group, a full one ends the game.
void CloseTurn(BoardModel& board, const LevelRules& level, engine::Random& random, Turn* record) {
    board.combo = 0;
    UpdateDifficulty(board, level);
    if (board.AllEmpty()) {
        std::optional<Spawned> refill = SpawnRandomGroup(board, random);
        if (record) record->refill = std::move(refill);
    }
    if (board.AllOccupied()) board.gameOver = true;
}

// The life cycle once a check has found a match: one match id per pass, the smallest first, each
// scored with the combo, until a check finds none; then the chain is over. `id` is the smallest
// match id of the check that started the chain, made by `check`. Returns the points; the passes go
// into `record` when there is one.
int RunChain(BoardModel& board, const LevelRules& level, engine::Random& random, Turn* record,
             MatchCheck& check, int id) {
    thread_local std::vector<std::size_t> blasted;
    int points = 0;
    for (;;) {
        BlastPass* pass = record ? &NewPass(*record) : nullptr;
        // The match's pieces are on the cells the check labelled.
        BlastMatchIn(board, check.Labelled(), id, random, pass, blasted);
        int before = board.score;
        board.score = ScoreAfterBlast(board.score, board.combo);
        points += board.score - before;
        if (pass) {
            pass->combo = board.combo;
            pass->scoreAfter = board.score;
        }
        id = check.After(board, blasted, pass ? &pass->nextCheck : nullptr);
        if (id > 0) {
            ++board.combo;
            continue;
        }
        CloseTurn(board, level, random, record);
        return points;
    }
}

// The first check of a turn and, when it finds a match, the chain; the points. `occupied` lists the
// cells that hold a group when the caller knows them.
int CheckAndChain(BoardModel& board, const LevelRules& level, engine::Random& random, Turn* record,
                  bool& matched, const std::vector<std::size_t>* occupied = nullptr) {
    thread_local MatchCheck check;
    std::vector<Labelled>* labels = record ? &record->firstCheck : nullptr;
    const int id = occupied ? check.Full(board, *occupied, labels) : check.Full(board, labels);
    matched = id > 0;
    if (!matched) return 0;
    // The life cycle takes over and blasts; the combo goes from 0 to 1.
    ++board.combo;
    return RunChain(board, level, random, record, check, id);
}

// One swipe with its spawn, its chain and the close of the turn; the points it scored.
int Swiped(BoardModel& board, const LevelRules& level, Swipe swipe, engine::Random& random, Turn* record) {
    if (board.gameOver) return 0;
    // The slide lists the groups' cells, which the spawn and the first check need.
    thread_local std::vector<std::size_t> occupied;
    Slide(board, swipe, record ? &record->slides : nullptr, &occupied);
    // (A board with cells beyond its square, which play never makes, counts them itself.)
    const std::size_t square = static_cast<std::size_t>(board.size) * static_cast<std::size_t>(board.size);
    const int empty = board.cells.size() == square ? static_cast<int>(square - occupied.size()) : -1;
    std::optional<Spawned> spawn = SpawnRandomGroup(board, random, empty);
    if (spawn) occupied.push_back(static_cast<std::size_t>(spawn->cell));
    if (record) record->spawn = std::move(spawn);
    bool matched = false;
    const int points = CheckAndChain(board, level, random, record, matched, &occupied);
    if (matched) return points;
    // A full board without a match ends the game before the difficulty is looked at.
    if (board.AllOccupied()) board.gameOver = true;
    board.combo = 0;
    UpdateDifficulty(board, level);
    return 0;
}

// What every turn ends with.
void RecordEnd(const BoardModel& board, Turn& turn) {
    turn.difficulty = board.difficulty;
    turn.gameOver = board.gameOver;
}

}  // namespace

Turn StartBoard(BoardModel& board, const LevelRules& level,
                const std::vector<std::vector<CellRecord>>& stored, int score, engine::Random& random) {
    Turn turn;
    const int n = level.boardSize;
    board.size = n;
    board.cells.assign(static_cast<std::size_t>(n * n), std::nullopt);
    board.score = score;
    board.combo = 0;
    board.gameOver = false;
    UpdateDifficulty(board, level);
    for (std::size_t i = 0; i < board.cells.size() && i < stored.size(); ++i) {
        if (stored[i].empty()) continue;
        Group& group = board.cells[i].emplace();
        std::vector<int> colors;
        for (const CellRecord& r : stored[i]) {
            int color = r.color == -1 ? DrawColor(colors, board.difficulty.colorCount, random) : r.color;
            group.pieces.push_back({r.size, r.rotation, color, r.reverse, 0});
            colors.push_back(color);
        }
        Placed& placed = turn.placed.emplace_back();
        placed.cell = static_cast<int>(i);
        placed.pieces = group.pieces;
    }
    if (board.AllEmpty()) turn.spawn = SpawnRandomGroup(board, random);

    bool matched = false;
    turn.points = CheckAndChain(board, level, random, &turn, matched);
    if (!matched) CloseTurn(board, level, random, &turn);
    RecordEnd(board, turn);
    return turn;
}

Turn RestartBoard(BoardModel& board, const LevelRules& level, engine::Random& random) {
    return StartBoard(board, level, {}, 0, random);
}

Turn ApplySwipe(BoardModel& board, const LevelRules& level, Swipe swipe, engine::Random& random) {
    Turn turn;
    ApplySwipe(board, level, swipe, random, turn);
    return turn;
}

void ApplySwipe(BoardModel& board, const LevelRules& level, Swipe swipe, engine::Random& random, Turn& turn) {
    MakeOver(turn);
    turn.points = Swiped(board, level, swipe, random, &turn);
    RecordEnd(board, turn);
}

int TrySwipe(BoardModel& board, const LevelRules& level, Swipe swipe, engine::Random& random) {
    return Swiped(board, level, swipe, random, nullptr);
}

}  // namespace quartet::rules
