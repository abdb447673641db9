// The group of pieces that occupies one cell: its pieces in creation order, and the group's part of
// a blast as the rules decided it, with its sound, haptics, particles and floating text.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "game/ColorCount.h"
#include "game/JelSize.h"
#include "game/rules/Turn.h"
#include "platform/Component.h"
#include "platform/Math.h"

namespace engine {
class Camera;
class GameObject;
class ParticleSystem;
class Text;
}  // namespace engine

namespace quartet {

class Cell;
class GameConfig;
class Jel;
class FloatingText;

class JelGroup : public engine::Component {
public:
    std::vector<Jel*> jelList;
    Cell* owner = nullptr;
    int jelCount = 0;
    bool animatingActive = false;
    std::vector<engine::ParticleSystem*> boomParticles;
    FloatingText* floatingText = nullptr;
    const GameConfig* config = nullptr;  // its cell's, handed to its pieces

    // Instantiates one piece in this group and appends it to jelList.
    Jel* CreateJell(JelSize size, int rotationIndex, int colorIndex, bool isReverse, bool animate);

    // What a group's blast shows beyond its own pieces: every piece of the match on the board, in
    // board order (the lead group's reward is placed over them), the combo banners, and the view
    // and score digits the "+N" keeps clear of.
    struct MatchView {
        std::vector<Jel*> matched;
        engine::GameObject* banners = nullptr;
        const engine::Camera* camera = nullptr;
        const engine::Text* scoreDigits = nullptr;
    };
    // Plays this group's part of a blast pass as the rules decided it: the pieces they chose are
    // thrown with their spins, the ones they chose grow into the freed quarters, a group they empty
    // leaves its cell. The steps, in order: LeadsMatch, PlaceFloatingText (lead), PlayMatchFeedback,
    // ThrowAndGrow, BlastParticle (lead), ScheduleClearing.
    void Blast(const rules::BlastPass& pass, const rules::GroupBlast& blast, const MatchView& match);
    // The lead group's reward: particles in the match color, the floating "+N", the combo banner.
    void BlastParticle(Jel* willBlast, int blastedCount, int combo, engine::GameObject* banners);

    // Component-wise mean; (0, 0, 0) for none.
    static engine::Vec3 GetMeanVector(const std::vector<engine::Vec3>& positions);

private:
    void Throw(Jel& piece, const rules::Spin& spin);

    // Whether this group shows the match's reward.
    bool LeadsMatch(const std::vector<Jel*>& matched) const;
    // Puts the "+N" over the middle of the match, clear of the score, and detaches it from the group.
    void PlaceFloatingText(const std::vector<Jel*>& matched, const MatchView& match);
    void PlayMatchFeedback();
    // Throws the pieces off the board with their spins; the growing pieces grow.
    void ThrowAndGrow(const std::vector<Jel*>& thrown, const rules::GroupBlast& blast);
    // How many groups the match spans.
    static int GroupCount(const std::vector<Jel*>& matched);
    // After 0.2 s the thrown pieces (or the whole group) leave the group; after 1.2 s they are destroyed.
    void ScheduleClearing(const std::vector<Jel*>& thrown, bool whole);
};

}  // namespace quartet
