// The group of pieces that occupies one cell: its pieces in creation order, the generation of a
// random group by block type, the rebuilding of a stored group, and the color draw.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "game/ColorCount.h"
#include "game/JelSize.h"
#include "platform/Component.h"
#include "platform/Math.h"

namespace engine {
class ParticleSystem;
}

namespace quartet {

class Cell;
class Jel;
class FloatingText;

class JelGroup : public engine::Component {
public:
    std::vector<Jel*> jelList;
    // The colors new pieces draw from; the colors in play are the first ActiveColorCount of them.
    static constexpr std::array<int, kColorCount> UsableColors = kAllColors;
    Cell* owner = nullptr;
    int jelCount = 0;
    bool animatingActive = false;
    std::vector<engine::ParticleSystem*> boomParticles;
    FloatingText* floatingText = nullptr;

    // A new random group: a block type drawn by the board's percentages, built in fresh colors.
    void Init(Cell* ownerParam);
    // Rebuilds the pieces stored under the owner's key; records that break the grammar are left out.
    void InitFromSave(Cell* ownerParam);
    // Instantiates one piece in this group and appends it to jelList. A color of -1 draws one.
    Jel* CreateJell(JelSize size, int rotationIndex, int colorIndex, bool isReverse, bool animate);
    // A color in play that no piece of the group has; the first color in play when there is none.
    int GetColor();

    // Throws this group's pieces of the match `blastId` off the board and lets the others grow
    // into the freed quarters; a group of the match color alone leaves its cell. Nothing happens
    // when the group holds no piece of that match. The steps, in order: MatchedPieces,
    // LeadsMatch, PlaceFloatingText (lead), PiecesOfColor, PlayMatchFeedback, ThrowAndGrow,
    // BlastParticle (lead), ScheduleClearing.
    void Blast(int blastId);
    // The lead group's reward: particles in the match color, the floating "+N", the combo banner.
    void BlastParticle(Jel* willBlast, int blastedCount);

    // The entry of `percents` that a draw of `a` (0 to 100) picks: the first whose running sum
    // reaches a; -1 when the sum never does.
    static int ChooseShapeIndex(const std::vector<int>& percents, int a);
    // Component-wise mean; (0, 0, 0) for none.
    static engine::Vec3 GetMeanVector(const std::vector<engine::Vec3>& positions);

private:
    void Throw(Jel& piece);
    // The growth rules of a group of two colors, and of three or four (rules::GrowthInto).
    void GrowIntoTwoColors(Jel& wb);
    void GrowIntoThreeOrFourColors(Jel& wb);

    // Every piece on the board of the match; this group's own when the board does not list it.
    std::vector<Jel*> MatchedPieces(int blastId) const;
    // Whether this group shows the match's reward.
    bool LeadsMatch(const std::vector<Jel*>& matched) const;
    // Puts the "+N" over the middle of the match and detaches it from the group.
    void PlaceFloatingText(const std::vector<Jel*>& matched);
    std::vector<Jel*> PiecesOfColor(int color) const;
    void PlayMatchFeedback();
    // How many different colors the group's pieces have.
    std::size_t ColorCount() const;
    // Throws the pieces off the board; the others grow into the freed quarters.
    void ThrowAndGrow(const std::vector<Jel*>& thrown);
    // How many groups the match spans.
    static int GroupCount(const std::vector<Jel*>& matched);
    // After 0.2 s the thrown pieces (or the whole group) leave the group; after 1.2 s they are destroyed.
    void ScheduleClearing(const std::vector<Jel*>& thrown, bool whole);
};

}  // namespace quartet
