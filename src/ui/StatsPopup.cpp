// The STATS screen: laid out once in its template, filled from the store each time it opens.
#include "ui/StatsPopup.h"

#include <algorithm>
#include <string>

#include "game/DailyGame.h"
#include "game/GameStats.h"
#include "game/Level.h"
#include "game/LevelFacts.h"
#include "game/LevelFiles.h"
#include "platform/App.h"
#include "platform/Format.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Tweens.h"
#include "state/StoredGames.h"
#include "state/StoredKeys.h"
#include "ui/ResultPopup.h"
#include "ui/ScreenParts.h"
#include "ui/Sounds.h"

namespace quartet {

namespace {

// Every text here is at least as tall as the HUD's BEST label.
constexpr float kSmallText = 44;
constexpr float kPanelHeight = 1600;
constexpr engine::Vec2 kCellSize{450, 64};
constexpr float kCellStep = 72;
constexpr engine::Vec2 kDaySize{88, 64};
// Squares of 88 by 64 at this step leave 16 between neighbours both ways, which also has to hold
// today's ring.
constexpr engine::Vec2 kDayStep{104, 80};
constexpr float kDaysTop = -215;

// Centres the seven columns on x = 0 and fills row by row. Slot 0 lies at (-312, -215); slot 27
// has column 6 and row 3, so it lies at (312, -455).
engine::Vec2 DayPosition(int i) {
    return {static_cast<float>(i % 7 - 3) * kDayStep.x, kDaysTop - static_cast<float>(i / 7) * kDayStep.y};
}

}  // namespace

void StatsPopup::Show() {
    // A popup that is closing does not count as open, so STATS can be opened again while the old
    // one is still going away.
    if (Open()) return;
    StatsPopup* popup = screen::CreatePopup<StatsPopup>("StatsPopup");
    if (!popup) return;
    Sounds::Play(SoundType::Click);
    // Filled before the panel opens, so the template's placeholder texts are not seen.
    popup->Fill();
    popup->insideBgr->gameObject().localScale = {0, 0, 0};
    engine::tweens::Fade(*popup->bgr, screen::kPopupVeilAlpha, 0.2f)->SetUpdate(true);
    screen::OpenPanel(*popup->insideBgr);
}

StatsPopup* StatsPopup::Open() {
    for (StatsPopup* popup : engine::app().scene().FindAll<StatsPopup>())
        if (!popup->closing_) return popup;
    return nullptr;
}

void StatsPopup::Fill() {
    const Statistics stats = GameStats::Read();
    gamesText->text = engine::FormatInt(stats.games);
    // Without a game there is no average, so a dash stands there instead of a misleading 0.
    averageText->text = stats.games > 0 ? engine::FormatInt(stats.averageScore) : "\u2014";
    chainText->text = ResultPopup::ChainShown(stats.longestChain);

    // The level whose game is live (the daily game parks it, and BestOf knows).
    const LevelFiles files = LevelFiles::Find(engine::app().resources());
    // With no level files there is no number to look up, so 0 is passed on; the loop below then
    // hides every cell and does not use it.
    const int inProgress =
        files.numbers.empty() ? 0 : StoredGames::LevelInProgress(files.NumberFor(Level::selectedIndex()));
    for (std::size_t i = 0; i < levelCells.size(); ++i) {
        LevelCell& cell = levelCells[i];
        // Set both ways, since the number of levels may be smaller than the number of cells. A
        // hidden cell keeps its old contents, as the loop moves on right after.
        cell.root->SetActive(i < files.numbers.size());
        if (i >= files.numbers.size()) continue;
        cell.level = files.numbers[i];
        cell.number->text = engine::FormatInt(cell.level);
        cell.best->text = engine::FormatInt(StoredGames::BestOf(cell.level, inProgress));
        const LevelFacts facts = LevelFacts::Of(cell.level);
        // An endless level gets no value, which hides its stars, while a level with a goal and no
        // stars yet gets 0 and shows three unlit ones. The clamp keeps a stored count outside 0 to
        // 3 from showing as such.
        cell.starsShown = facts.goal
                              ? std::optional<int>(std::clamp(
                                    StoredGames::CounterOf(cell.level, inProgress, keys::kStars), 0, 3))
                              : std::nullopt;
        for (std::size_t s = 0; s < cell.stars.size(); ++s) {
            cell.stars[s]->gameObject().SetActive(cell.starsShown.has_value());
            // With two stars earned, s = 0 and 1 are lit and s = 2 is not.
            cell.stars[s]->sprite =
                static_cast<int>(s) < cell.starsShown.value_or(0) ? "star-on" : "star-off";
        }
    }
    // The sizes are unsigned, so they are compared before subtracting: 9 levels less 12 cells
    // would wrap to a huge number. With 15 levels the line says 3 more.
    const std::size_t beyond =
        files.numbers.size() > levelCells.size() ? files.numbers.size() - levelCells.size() : 0;
    moreLevelsText->text = beyond > 0 ? "AND " + engine::FormatInt(static_cast<long long>(beyond)) +
                                            " MORE IN THE LEVEL SELECTOR"
                                      : "";

    // Read once, so that the squares and the streak agree on the day even if midnight passes while
    // they are filled.
    const long long today = DailyGame::Today();
    for (int i = 0; i < kDaysShown; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        // Slot 0 is the day 27 days ago and slot 27 is today, which matches the positions
        // DayPosition gives.
        results[slot] = DailyGame::ResultOf(today - (kDaysShown - 1 - i));
        // Tests whether there is a result, not its value, so a day with a result of 0 is lit too.
        days[slot]->color = results[slot] ? palette::kButton : screen::kQuietButtonColor;
    }
    // Counted from the days DaysWithResults gives, not from the squares, so a streak is not cut
    // off at the 28 days shown.
    const Streak streak = StreakOf(DailyGame::DaysWithResults(), today);
    streakText->text = "STREAK " + engine::FormatInt(streak.current) + "  \u00b7  LONGEST " +
                       engine::FormatInt(streak.longest);
}

void StatsPopup::Hide() {
    if (closing_) return;
    // Set before the closing animation starts: a second click on the close control then does
    // nothing, and Open() stops reporting this popup.
    closing_ = true;
    Sounds::Play(SoundType::Click);
    engine::tweens::Fade(*bgr, 0, 0.3f)->SetUpdate(true);
    screen::ClosePopup(*this, *insideBgr);
}

void StatsPopup::BuildTemplate(engine::GameObject& root) {
    using namespace screen;
    using engine::TextAlign;
    MakePopupCanvas(root);
    auto& popup = root.AddComponent<StatsPopup>();
    // The veil starts fully transparent because Show fades it in.
    popup.bgr = &AddVeil(root, 0);
    engine::GameObject& panel = AddPanel(root, {980, kPanelHeight});
    popup.insideBgr = panel.GetComponent<engine::RectTransform>();
    AddText(UiObject(panel, "Title", {0, 700}, {700, 110}), "STATS", 88);

    // Three figures side by side, each over its two-line name.
    const struct {
        const char* name;
        const char* label;
        engine::Text** text;
    } figures[] = {{"Games", "GAMES\nPLAYED", &popup.gamesText},
                   {"Average", "AVERAGE\nSCORE", &popup.averageText},
                   {"Chain", "LONGEST\nCHAIN", &popup.chainText}};
    for (int i = 0; i < 3; ++i) {
        // The three columns lie at -310, 0 and 310; boxes 300 wide leave 10 between them.
        const float x = static_cast<float>(i - 1) * 310;
        *figures[i].text = &AddText(UiObject(panel, figures[i].name, {x, 575}, {300, 90}), "0", 76);
        AddText(UiObject(panel, std::string(figures[i].name) + "Label", {x, 470}, {300, 110}),
                figures[i].label, kSmallText, kOnPanel.softText);
    }

    AddText(UiObject(panel, "LevelsLabel", {0, 375}, {860, 60}), "BEST AND STARS", kSmallText,
            kOnPanel.softText);
    for (int i = 0; i < kLevelRows; ++i) {
        // Cells run left to right, then down: cell 5 is in the right column of the third row, at
        // (235, 161), and the last, cell 11, at (235, -55).
        const engine::Vec2 at{i % 2 == 0 ? -235.0f : 235.0f, 305 - static_cast<float>(i / 2) * kCellStep};
        LevelCell& cell = popup.levelCells[static_cast<std::size_t>(i)];
        cell.root = &UiObject(panel, "Level " + engine::FormatInt(i), at, kCellSize);
        AddImage(*cell.root, kQuietButtonColor, 20);
        cell.number = &AddText(UiObject(*cell.root, "Number", {-160, 0}, {100, 64}), "", kSmallText);
        for (int s = 0; s < 3; ++s)
            cell.stars[static_cast<std::size_t>(s)] =
                &AddSprite(UiObject(*cell.root, "Star", {-75.0f + static_cast<float>(s) * 46, 0}, {44, 44}),
                           "star-off", engine::Color{1, 1, 1, 1});
        // Placed by its right edge, so a longer score grows to the left and the scores of a column
        // line up.
        cell.best = &AddText(UiObject(*cell.root, "Best", {205, 0}, {190, 64}, {kCentre, {1, 0.5f}}), "",
                             kSmallText, kOnPanel.text, TextAlign::Right);
    }
    popup.moreLevelsText =
        &AddText(UiObject(panel, "MoreLevels", {0, -95}, {860, 50}), "", kSmallText, kOnPanel.softText);

    AddText(UiObject(panel, "DailyLabel", {0, -150}, {860, 60}), "DAILY \u00b7 LAST 4 WEEKS", kSmallText,
            kOnPanel.softText);
    // Today's square, the last, is ringed.
    popup.todayRing = &AddImage(
        UiObject(panel, "TodayRing", DayPosition(kDaysShown - 1), {kDaySize.x + 14, kDaySize.y + 14}),
        palette::kFocusRing, 20);
    // The squares are added after the ring, so today's covers the ring's middle and a rim of 7
    // shows around it, less than the gap of 16 to the next square. The index i is also the slot
    // Fill uses in results.
    for (int i = 0; i < kDaysShown; ++i)
        popup.days[static_cast<std::size_t>(i)] = &AddImage(
            UiObject(panel, "Day " + engine::FormatInt(i), DayPosition(i), kDaySize), kQuietButtonColor, 14);
    popup.streakText = &AddText(UiObject(panel, "Streak", {0, -580}, {900, 80}), "", 56);
    AddText(UiObject(panel, "StreakNote", {0, -660}, {900, 60}), "DAYS IN A ROW WITH A DAILY RESULT",
            kSmallText, kOnPanel.softText);

    engine::Ref<StatsPopup> self(&popup);
    AddCloseButton(panel).onClick = [self] {
        if (self) self->Hide();
    };
}

}  // namespace quartet
