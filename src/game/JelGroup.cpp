// A group's pieces, and its part of a blast as the rules decided it.
#include "game/JelGroup.h"

#include <algorithm>
#include <set>

#include "game/Cell.h"
#include "game/FloatingText.h"
#include "game/GameConfig.h"
#include "game/GameScreens.h"
#include "game/Jel.h"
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

Cell* CellOf(const Jel* j) { return j->owner ? j->owner->owner : nullptr; }

}  // namespace

Jel* JelGroup::CreateJell(JelSize size, int rotationIndex, int colorIndex, bool isReverse, bool animate) {
    engine::GameObject* object =
        config ? engine::app().templates().Instantiate(config->jelTemplate, &gameObject()) : nullptr;
    if (!object) return nullptr;
    Jel* jel = object->GetComponent<Jel>();
    if (!jel) return nullptr;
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

engine::Vec3 JelGroup::GetMeanVector(const std::vector<engine::Vec3>& positions) {
    engine::Vec3 sum;
    for (const engine::Vec3& p : positions) sum += p;
    if (positions.empty()) return sum;
    return sum / static_cast<float>(positions.size());
}

void JelGroup::Throw(Jel& piece, const rules::Spin& spin) {
    if (piece.cl) piece.cl->enabled = true;
    if (!piece.rb) return;
    piece.rb->isKinematic = false;
    // The spin is the rules', recorded whatever the motion setting, so reduced motion plays the
    // very same game.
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

// The rules chose what is thrown, with which spin, what grows and whether the group leaves; the
// group plays it: the thrown pieces stay in the list for 0.2 s while the others grow with tweens,
// with sound, haptics, particles and text.
void JelGroup::Blast(const rules::BlastPass& pass, const rules::GroupBlast& blast, const MatchView& match) {
    std::vector<Jel*> thrown;
    for (int k : blast.thrown)
        if (k >= 0 && k < static_cast<int>(jelList.size()))
            thrown.push_back(jelList[static_cast<std::size_t>(k)]);
    if (thrown.empty()) return;
    const std::vector<Jel*>& matched = match.matched.empty() ? thrown : match.matched;
    const bool lead = LeadsMatch(matched);
    if (lead) PlaceFloatingText(matched, match);
    PlayMatchFeedback();
    animatingActive = true;
    ThrowAndGrow(thrown, blast);
    if (lead) BlastParticle(thrown.front(), GroupCount(matched), pass.combo, match.banners);
    ScheduleClearing(thrown, blast.leaves);
    --jelCount;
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

void JelGroup::PlaceFloatingText(const std::vector<Jel*>& matched, const MatchView& match) {
    if (!floatingText) return;
    floatingText->camera = match.camera;
    floatingText->scoreDigits = match.scoreDigits;
    std::vector<engine::Vec3> positions;
    for (const Jel* j : matched)
        if (Cell* c = CellOf(j)) positions.push_back(c->gameObject().position());
    engine::GameObject& text = floatingText->gameObject();
    text.SetPosition(GetMeanVector(positions) + engine::Vec3{0, 0, -2});
    // Detached, so that it outlives a group that leaves the board.
    text.SetParent(nullptr, true);
}

void JelGroup::PlayMatchFeedback() {
    GameScreens::Current().PlaySound(SoundType::Match);
    engine::app().haptics().Impact(engine::HapticImpact::Medium);
}

void JelGroup::ThrowAndGrow(const std::vector<Jel*>& thrown, const rules::GroupBlast& blast) {
    for (std::size_t k = 0; k < thrown.size() && k < blast.spins.size(); ++k)
        Throw(*thrown[k], blast.spins[k]);
    // The growing pieces are counted in the list as it grows: the added quarters come after it.
    for (const rules::Grew& grew : blast.grew)
        if (grew.piece >= 0 && grew.piece < static_cast<int>(jelList.size()))
            jelList[static_cast<std::size_t>(grew.piece)]->Expand(grew.reverse, grew.added);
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

void JelGroup::BlastParticle(Jel* willBlast, int blastedCount, int combo, engine::GameObject* banners) {
    if (!willBlast) return;
    const engine::Color* found = config ? config->ColorOf(willBlast->colorIndex) : nullptr;
    const engine::Color color = (found ? *found : engine::Color{}).WithAlpha(1);
    for (engine::ParticleSystem* ps : boomParticles) {
        if (!ps || CurrentGame::ReducedMotion()) continue;
        if (ps->renderer) ps->renderer->material().color = color;
        ps->startColor = color;
        ps->Play();
    }

    const int shown = combo * 10 + blastedCount * 5 - 10;
    if (floatingText) floatingText->InitText("+" + engine::FormatInt(shown));

    if (combo < 2 || !banners) return;
    for (engine::GameObject* child : banners->children()) child->SetActive(false);
    // A chain longer than the banners shows none rather than reaching past them.
    if (engine::GameObject* banner = banners->GetChild(combo - 1)) banner->SetActive(true);
}

}  // namespace quartet
