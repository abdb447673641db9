// Piece set-up and geometry.
#include "game/Jel.h"

#include <algorithm>
#include <cstddef>

#include "game/Board.h"
#include "game/GameConfig.h"
#include "game/JelGroup.h"
#include "game/Level.h"
#include "game/PieceKinds.h"
#include "platform/App.h"
#include "platform/GameObject.h"
#include "platform/Rendering.h"
#include "platform/Tweens.h"
#include "state/CurrentGame.h"

namespace quartet {
namespace {

// Kept in the app's static storage, so the count carries on from board to board. It starts at 0,
// the matchId of an unlabelled piece; CheckMatch increments before use, so the first id is 1.
struct MatchIdCounter {
    int last = 0;
};

bool Has(const std::vector<DirectionEnum>& sides, DirectionEnum d) {
    return std::find(sides.begin(), sides.end(), d) != sides.end();
}

}  // namespace

int& Jel::_matchIdCounter() { return engine::app().Static<MatchIdCounter>().last; }

std::optional<std::vector<DirectionEnum>> Jel::BaseDirections(JelSize size, bool isReverse) {
    const PieceSize* row = SizeRow(size);
    if (!row) return std::nullopt;
    const auto& sides = isReverse ? row->reverseSides : row->sides;
    // Only the first sideCount entries of the table row are sides of this size.
    return std::vector<DirectionEnum>(sides.begin(),
                                      sides.begin() + static_cast<std::ptrdiff_t>(row->sideCount));
}

std::vector<DirectionEnum> Jel::Rotated(const std::vector<DirectionEnum>& sides, int quarters) {
    std::vector<DirectionEnum> out;
    out.reserve(sides.size());
    for (DirectionEnum d : sides) out.push_back(TurnClockwise(d, quarters));
    return out;
}

void Jel::Init(JelGroup* ownerParam, JelSize sizeParam, int colorIndexParam, int rotationIndexParam,
               bool isReverseParam) {
    owner = ownerParam;
    size = sizeParam;
    colorIndex = colorIndexParam;
    reverseStick = isReverseParam;
    // Size must precede rotation: SetSize writes the unturned sides and SetRotation then turns
    // them in place.
    SetSize(isReverseParam);
    SetRotation(rotationIndexParam);
    SetColor();
}

void Jel::SetSize(bool isReverse, bool /*animate*/) {
    // An unknown size leaves the previous sides as they are.
    if (auto base = BaseDirections(size, isReverse)) directions = std::move(*base);
    // Each size names the mesh that draws it.
    if (const PieceSize* row = SizeRow(size); row && mesh && mesh->mesh != row->mesh) mesh->mesh = row->mesh;
}

// Turns the current list, not the base one, so a second call turns it again; SetSize has to refill
// the list first. With rotationIndex 1, {right, up} becomes {down, right}.
void Jel::SetDirection() { directions = Rotated(directions, rotationIndex); }

void Jel::SetRotation(int rotationIndexParam, bool /*reset*/) {
    rotationIndex = rotationIndexParam;
    SetDirection();
    // Relative to the template's orientation: each quarter turn about the piece's X axis turns the
    // drawn quarter one quarter clockwise on screen. Lands on the tween's first update.
    engine::Vec3 euler = gameObject().localEulerAngles();
    // Adds to the angle the object has now, so a repeated call would turn the drawing further.
    // Init calls this once on a fresh instance.
    euler.x += static_cast<float>(rotationIndex) * 90.0f;
    engine::tweens::LocalRotate(gameObject(), euler, 0);
}

void Jel::SetColor() {
    if (!mesh) return;
    if (const engine::Color* c = GameConfig::ColorOf(colorIndex)) mesh->material().color = *c;
    const auto& symbols = Level::GameConfig().symbols;
    // Color 0 has no symbol, so color 3 takes symbols[2]. An index outside the list gets an empty
    // name instead of reading past the end.
    const bool shown =
        CurrentGame::ShowSymbols() && colorIndex >= 1 && colorIndex <= static_cast<int>(symbols.size());
    mesh->symbol = shown ? symbols[static_cast<std::size_t>(colorIndex - 1)] : "";
    mesh->still = CurrentGame::ReducedMotion();
}

void Jel::RefreshLooks() {
    for (Jel* jel : engine::app().scene().FindAll<Jel>()) jel->SetColor();
}

void Jel::AnimateMove(DirectionEnum direction, bool isStop) {
    if (!animator) return;
    animator->SetFloat("speed", GameConfig::MoveAnimationSpeed());
    // Adding the clockwise turns converts board travel to the piece's own view: after one turn its
    // up side faces right. The second % keeps the index in 0..3, as C++ gives -1 % 4 = -1.
    int d = ((static_cast<int>(direction) + rotationIndex) % 4 + 4) % 4;
    // Seen from the piece, which is turned by its rotation: 0 right, 1 up, 2 left, 3 down.
    static constexpr DirectionEnum kSideOf[4] = {DirectionEnum::right, DirectionEnum::up, DirectionEnum::left,
                                                 DirectionEnum::down};
    DirectionEnum a = kSideOf[d];
    // A stop fires the opposite side's trigger: for travel seen as right, the name of left plus
    // "_stop".
    if (isStop) a = TurnClockwise(a, 2);
    animator->SetTrigger(NameOf(a) + (isStop ? "_stop" : ""));
}

// Its own form beside rules::CheckMatches: it labels the live pieces, reading the direction lists
// each piece keeps for its shape and turns.
void Jel::CheckMatch(const std::vector<Jel*>& others, DirectionEnum cellDirection) {
    const DirectionEnum c = cellDirection;
    const DirectionEnum across = TurnClockwise(c, 2);
    // A piece that does not reach the shared border cannot touch the other group.
    if (!Has(directions, c)) return;

    std::vector<Jel*> matchables;
    for (Jel* q : others) {
        if (q->colorIndex != colorIndex || !Has(q->directions, across)) continue;
        // Both reach the same half of the shared border: a common side along it.
        bool sameHalf = std::any_of(q->directions.begin(), q->directions.end(), [&](DirectionEnum d) {
            // With c = right, a piece on {right, up} meets a neighbour on {left, up} through up,
            // but not one on {left, down}.
            return d != c && d != across && Has(directions, d);
        });
        if (sameHalf) matchables.push_back(q);
    }
    if (matchables.empty()) return;

    const int color = matchables.front()->colorIndex;
    // One touching piece is enough: the list is refilled with every piece of that color in the
    // other group, touching or not, so they all share the label.
    matchables.clear();
    for (Jel* q : others)
        if (q->colorIndex == color) matchables.push_back(q);

    bool allLabelled =
        std::all_of(matchables.begin(), matchables.end(), [](Jel* q) { return q->matchId != 0; });
    int newMatchId;
    // Existing labels merge into the highest: own id 3 against neighbours with 0 and 5 gives 5 to
    // all. A new id is drawn only when this piece has none and some neighbour lacks one too.
    if (allLabelled || matchId != 0) {
        newMatchId = matchId;
        for (Jel* q : matchables) newMatchId = std::max(newMatchId, q->matchId);
    } else {
        newMatchId = ++_matchIdCounter();
    }
    for (Jel* q : matchables) q->matchId = newMatchId;
    if (owner)
        for (Jel* mine : owner->jelList)
            if (mine->colorIndex == colorIndex) mine->matchId = newMatchId;
    // Covers a piece without an owner, which the loop above does not reach.
    matchId = newMatchId;

    // Reached only after a match; this just raises the flag and blasts nothing itself.
    if (Board* board = Board::Current()) board->NeedBlast = true;
}

void Jel::Grow(bool isReverse) {
    reverseStick = isReverse;
    // SetSize puts back the unturned sides for the new reverse flag, so SetDirection must follow.
    // The rotation itself does not change.
    SetSize(isReverse, false);
    SetDirection();
    // Adding 3 modulo 4 is one quarter back: from rotation 3 the new piece lands in 0 going
    // clockwise, or in 2 in reverse. CreateJell appends to the owner's jelList, so do not call
    // this while iterating over that list.
    if (owner)
        owner->CreateJell(JelSize::mini, (rotationIndex + (isReverse ? 3 : 1)) % 4, colorIndex, false, true);
}

void Jel::Expand(bool isReverse) { Grow(isReverse); }

void Jel::ExpandLater(bool isReverse) {
    // The piece may be destroyed during the wait, so the callback holds a Ref and checks it rather
    // than capturing this.
    engine::Ref<Jel> self(this);
    engine::tweens::NewSequence()->AppendInterval(1.0f)->AppendCallback([self, isReverse] {
        Jel* jel = self.get();
        if (!jel) return;
        const int next = static_cast<int>(jel->size) + 1;
        // Set before Grow, whose SetSize reads it. A piece with no larger size in the table keeps
        // its own and still adds the new piece.
        if (SizeRow(next)) jel->size = static_cast<JelSize>(next);
        jel->Grow(isReverse);
    });
}

}  // namespace quartet
