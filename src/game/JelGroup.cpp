// Group generation, restoring and colors.
#include "game/JelGroup.h"

#include <algorithm>
#include <array>
#include <optional>
#include <set>

#include "game/Board.h"
#include "game/Cell.h"
#include "game/CellRecord.h"
#include "game/FloatingText.h"
#include "game/GameConfig.h"
#include "game/GameScreens.h"
#include "game/Jel.h"
#include "game/Level.h"
#include "game/SoundType.h"
#include "game/rules/Rules.h"
#include "platform/App.h"
#include "platform/Format.h"
#include "platform/GameObject.h"
#include "platform/Physics.h"
#include "platform/Rendering.h"
#include "platform/Tweens.h"
#include "state/CurrentGame.h"

namespace quartet {
namespace {

// The difficulty the running board is at; the board's initial values when there is none.
struct DifficultyView {
    std::vector<int> shapes{1};
    std::vector<int> percents{100};
    int colorCount = 1;
};

DifficultyView CurrentDifficulty() {
    DifficultyView view;
    if (Board* board = Board::Current()) {
        view.shapes = board->ActiveShapes;
        view.percents = board->ShapesPercents;
        view.colorCount = board->ActiveColorCount;
    }
    return view;
}

Cell* CellOf(const Jel* j) { return j->owner ? j->owner->owner : nullptr; }

rules::Piece PieceOf(const Jel& j) {
    return {static_cast<int>(j.size), j.rotationIndex, j.colorIndex, j.reverseStick, j.matchId};
}

// The rules choose which piece grows into the quarter `wb` leaves; the piece then grows here, with
// its tween. The list is read afresh each time: pieces grown earlier in this blast are in it.
void GrowAsTheRulesSay(const std::vector<Jel*>& jelList, const Jel& wb, int colors) {
    rules::Pieces pieces;
    for (const Jel* j : jelList) pieces.push_back(PieceOf(*j));
    if (std::optional<rules::Growth> growth = rules::GrowthInto(pieces, PieceOf(wb), colors))
        jelList[growth->piece]->Expand(growth->reverse);
}

}  // namespace

int JelGroup::ChooseShapeIndex(const std::vector<int>& percents, int a) {
    return rules::ChooseShapeIndex(percents, a);
}

void JelGroup::Init(Cell* ownerParam) {
    owner = ownerParam;
    DifficultyView difficulty = CurrentDifficulty();
    // The shape and colors are drawn by the rules; the pieces are then made in the drawn order.
    for (const rules::Piece& p : rules::NewGroupPieces(
             {difficulty.colorCount, difficulty.shapes, difficulty.percents}, engine::app().random()))
        CreateJell(JelSize::mini, p.rotation, p.color, false, false);
}

void JelGroup::InitFromSave(Cell* ownerParam) {
    owner = ownerParam;
    if (!owner) return;
    std::string value = engine::app().prefs().GetString(CellKey(owner->gridPos), "");
    for (const CellRecord& r : ParseCellValue(value).records)
        CreateJell(static_cast<JelSize>(r.size), r.rotation, r.color, r.reverse, false);
}

Jel* JelGroup::CreateJell(JelSize size, int rotationIndex, int colorIndex, bool isReverse, bool animate) {
    engine::GameObject* object =
        engine::app().templates().Instantiate(GameConfig::JelTemplate(), &gameObject());
    if (!object) return nullptr;
    Jel* jel = object->GetComponent<Jel>();
    if (!jel) return nullptr;
    if (colorIndex == -1) colorIndex = GetColor();
    if (animate) {
        engine::tweens::LocalMove(*object, {0, 0, 0.5f}, 0);
        engine::tweens::NewSequence()->AppendInterval(0.3f)->Append(
            engine::tweens::LocalMove(*object, {0, 0, 0}, 0.3f));
    }
    jel->Init(this, size, colorIndex, rotationIndex, isReverse);
    jelList.push_back(jel);
    ++jelCount;
    return jel;
}

int JelGroup::GetColor() {
    std::vector<int> taken;
    for (const Jel* j : jelList) taken.push_back(j->colorIndex);
    return rules::DrawColor(taken, CurrentDifficulty().colorCount, engine::app().random());
}

engine::Vec3 JelGroup::GetMeanVector(const std::vector<engine::Vec3>& positions) {
    engine::Vec3 sum;
    for (const engine::Vec3& p : positions) sum += p;
    if (positions.empty()) return sum;
    return sum / static_cast<float>(positions.size());
}

void JelGroup::Throw(Jel& piece) {
    if (piece.cl) piece.cl->enabled = true;
    if (!piece.rb) return;
    piece.rb->isKinematic = false;
    // Drawn even when unused, so reduced motion plays the very same game.
    const std::array<int, 3> spin = rules::ThrowSpin(engine::app().random());
    if (CurrentGame::ReducedMotion()) {
        // Nothing flies: the piece fades where it was.
        piece.rb->useGravity = false;
        return;
    }
    engine::Vec3 p = owner ? owner->gameObject().position() : gameObject().position();
    piece.rb->AddForce((p / 5 + engine::Vec3{0, 0, -0.5f}) * 5, engine::ForceMode::Impulse);
    piece.rb->AddTorque(
        {static_cast<float>(spin[0]), static_cast<float>(spin[1]), static_cast<float>(spin[2])});
}

void JelGroup::GrowIntoTwoColors(Jel& wb) { GrowAsTheRulesSay(jelList, wb, 2); }

void JelGroup::GrowIntoThreeOrFourColors(Jel& wb) { GrowAsTheRulesSay(jelList, wb, 3); }

// Its own form beside rules::BlastMatch: the thrown pieces stay in the list for 0.2 s while the
// others grow with tweens, and a blast has sound, haptics, particles and text; the growth choice
// and the spin draws are the rules'.
void JelGroup::Blast(int blastId) {
    if (std::none_of(jelList.begin(), jelList.end(), [blastId](Jel* j) { return j->matchId == blastId; }))
        return;
    const std::vector<Jel*> matched = MatchedPieces(blastId);
    const bool lead = LeadsMatch(matched);
    if (lead) PlaceFloatingText(matched);
    const std::vector<Jel*> thrown = PiecesOfColor(matched.front()->colorIndex);
    PlayMatchFeedback();
    animatingActive = true;
    const bool whole = ColorCount() == 1;
    ThrowAndGrow(thrown);
    if (lead) BlastParticle(thrown.front(), GroupCount(matched));
    ScheduleClearing(thrown, whole);
    --jelCount;
}

std::vector<Jel*> JelGroup::MatchedPieces(int blastId) const {
    std::vector<Jel*> matched;
    if (Board* board = Board::Current())
        for (Cell* c : board->cells)
            if (c->cellType == CellType::HasJelly && c->jelGroup)
                for (Jel* j : c->jelGroup->jelList)
                    if (j->matchId == blastId) matched.push_back(j);
    if (matched.empty())  // this group is not on the board's books: it leads itself
        for (Jel* j : jelList)
            if (j->matchId == blastId) matched.push_back(j);
    return matched;
}

bool JelGroup::LeadsMatch(const std::vector<Jel*>& matched) const {
    // The group of the match's first piece by column, then row, leads.
    std::vector<Jel*> byPosition = matched;
    std::stable_sort(byPosition.begin(), byPosition.end(), [](const Jel* a, const Jel* b) {
        GridPos pa = CellOf(a) ? CellOf(a)->gridPos : GridPos{};
        GridPos pb = CellOf(b) ? CellOf(b)->gridPos : GridPos{};
        return pa.x != pb.x ? pa.x < pb.x : pa.y < pb.y;
    });
    return byPosition.front()->owner == this;
}

void JelGroup::PlaceFloatingText(const std::vector<Jel*>& matched) {
    if (!floatingText) return;
    std::vector<engine::Vec3> positions;
    for (const Jel* j : matched)
        if (Cell* c = CellOf(j)) positions.push_back(c->gameObject().position());
    engine::GameObject& text = floatingText->gameObject();
    text.SetPosition(GetMeanVector(positions) + engine::Vec3{0, 0, -2});
    // Detached, so that it outlives a group that leaves the board.
    text.SetParent(nullptr, true);
}

std::vector<Jel*> JelGroup::PiecesOfColor(int color) const {
    std::vector<Jel*> pieces;
    for (Jel* j : jelList)
        if (j->colorIndex == color) pieces.push_back(j);
    return pieces;
}

void JelGroup::PlayMatchFeedback() {
    GameScreens::Current().PlaySound(SoundType::Match);
    engine::app().haptics().Impact(engine::HapticImpact::Medium);
}

std::size_t JelGroup::ColorCount() const {
    std::set<int> colors;
    for (const Jel* j : jelList) colors.insert(j->colorIndex);
    return colors.size();
}

void JelGroup::ThrowAndGrow(const std::vector<Jel*>& thrown) {
    const std::size_t colors = ColorCount();
    for (Jel* wb : thrown) {
        if (colors == 1) {
            Throw(*wb);
        } else if (colors == 2) {
            GrowIntoTwoColors(*wb);
            Throw(*wb);
        } else {
            Throw(*wb);
            GrowIntoThreeOrFourColors(*wb);
        }
    }
}

int JelGroup::GroupCount(const std::vector<Jel*>& matched) {
    std::set<const JelGroup*> groups;
    for (const Jel* j : matched) groups.insert(j->owner);
    return static_cast<int>(groups.size());
}

void JelGroup::ScheduleClearing(const std::vector<Jel*>& thrownPieces, bool whole) {
    // Nothing cancels these steps; the refs keep a reloaded scene from being touched.
    engine::Ref<JelGroup> self(this);
    std::vector<engine::Ref<Jel>> thrown(thrownPieces.begin(), thrownPieces.end());
    engine::tweens::NewSequence()
        ->AppendInterval(0.2f)
        ->AppendCallback([self, thrown, whole] {
            JelGroup* group = self.get();
            if (!group) return;
            if (whole) {
                if (Cell* cell = group->owner) {
                    cell->jelGroup = nullptr;
                    cell->cellType = CellType::Empty;
                }
                group->owner = nullptr;
            } else {
                for (const engine::Ref<Jel>& j : thrown) std::erase(group->jelList, j.get());
            }
            group->animatingActive = false;
        })
        ->AppendInterval(1.0f)
        ->AppendCallback([self, thrown, whole] {
            // Hidden for good: destroyed rather than switched off, so that a long game does not
            // pile up what it no longer shows.
            engine::Scene& scene = engine::app().scene();
            if (whole) {
                if (JelGroup* group = self.get()) {
                    if (group->floatingText) group->floatingText->Retire();
                    scene.Destroy(group->gameObject());
                }
            } else {
                for (const engine::Ref<Jel>& j : thrown)
                    if (Jel* jel = j.get()) scene.Destroy(jel->gameObject());
            }
        });
}

void JelGroup::BlastParticle(Jel* willBlast, int blastedCount) {
    if (!willBlast) return;
    const engine::Color* found = GameConfig::ColorOf(willBlast->colorIndex);
    const engine::Color color = (found ? *found : engine::Color{}).WithAlpha(1);
    for (engine::ParticleSystem* ps : boomParticles) {
        if (!ps || CurrentGame::ReducedMotion()) continue;
        if (ps->renderer) ps->renderer->material().color = color;
        ps->startColor = color;
        ps->Play();
    }

    Board* board = Board::Current();
    const int combo = board ? board->currentCombo : 0;
    const int shown = combo * 10 + blastedCount * 5 - 10;
    if (floatingText) floatingText->InitText("+" + engine::FormatInt(shown));

    if (combo < 2) return;
    Level* level = Level::Instance();
    engine::GameObject* banners = level ? level->comboParticleParent : nullptr;
    if (!banners) return;
    for (engine::GameObject* child : banners->children()) child->SetActive(false);
    // A chain longer than the banners shows none rather than reaching past them.
    if (engine::GameObject* banner = banners->GetChild(combo - 1)) banner->SetActive(true);
}

}  // namespace quartet
