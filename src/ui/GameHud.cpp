// The game screen's HUD, drawn in the toolkit's colors for the sky.
#include "ui/GameHud.h"

#include <string>

#include "game/ComboBanner.h"
#include "game/Level.h"
#include "game/Palette.h"
#include "platform/App.h"
#include "platform/Format.h"
#include "platform/Scene.h"
#include "state/ServerUplink.h"
#include "ui/DailyStart.h"
#include "ui/LeaderboardPopup.h"
#include "ui/LevelSelector.h"
#include "ui/ScreenParts.h"
#include "ui/SettingsPopup.h"
#include "ui/ShownWithServer.h"
#include "ui/StatsPopup.h"

namespace quartet {

namespace {
constexpr int kComboEffects = 10;
constexpr float kBestLabelSize = 44;
constexpr float kProblemTextSize = kBestLabelSize;
}  // namespace

void BuildGameHud(engine::Scene& scene, Level& level) {
    using namespace screen;
    using engine::TextAlign;
    const Style& style = kOnSky;
    engine::GameObject& canvas = CanvasObject(scene, "Canvas");

    AddSprite(UiObject(canvas, "Coin", {90, -100}, {84, 84}, {kTopLeft}), "coin");
    level.moneyText = &AddText(UiObject(canvas, "Coins", {150, -100}, {360, 90}, {kTopLeft, {0, 0.5f}}), "0",
                               64, style.text, TextAlign::Left);

    engine::GameObject& gear = UiObject(canvas, "Settings", {-90, -100}, {110, 110}, {kTopRight});
    AddSprite(gear, "gear");
    AddControl(gear, "settings").onClick = [] { SettingsPopup::show(); };
    // The day's leaderboard, shown while there is a server to ask.
    engine::GameObject& top = UiObject(canvas, "Leaderboard", {-220, -100}, {130, 110}, {kTopRight});
    AddSprite(top, "", style.button, 40);
    AddControl(top, "leaderboard").onClick = [] { LeaderboardPopup::show(); };
    AddText(UiObject(top, "Label", {0, 0}, {130, 110}), "TOP", 44, style.text);
    top.SetActive(ServerUplink::Of(engine::app()) != nullptr);
    canvas.AddComponent<ShownWithServer>().control = &top;

    AddText(UiObject(canvas, "BestLabel", {0, -210}, {400, 60}, {kTop}), "BEST", kBestLabelSize,
            style.softText);
    level.bestText = &AddText(UiObject(canvas, "Best", {0, -270}, {500, 70}, {kTop}), "0", 60, style.text);
    level.scoreText =
        &AddText(UiObject(canvas, "Score", {0, -390}, {900, 160}, {kTop}), "0", 150, style.text);

    engine::GameObject& levels = UiObject(canvas, "Levels", {-110, 170}, {400, 130}, {kBottom});
    AddSprite(levels, "", style.button, 48);
    AddControl(levels, "levels").onClick = [] { LevelSelector::Show(); };
    level.levelText = &AddText(UiObject(levels, "LevelLabel", {0, 0}, {400, 130}), "LEVEL 1", 60, style.text);

    engine::GameObject& daily = UiObject(canvas, "Daily", {-430, 170}, {200, 130}, {kBottom});
    AddSprite(daily, "", style.button, 48);
    AddControl(daily, "daily").onClick = [] { StartDaily(); };
    AddText(UiObject(daily, "DailyLabel", {0, 0}, {200, 130}), "DAILY", 44, style.text);

    engine::GameObject& stats = UiObject(canvas, "Stats", {430, 170}, {200, 130}, {kBottom});
    AddSprite(stats, "", style.button, 48);
    AddControl(stats, "stats").onClick = [] { StatsPopup::Show(); };
    AddText(UiObject(stats, "StatsLabel", {0, 0}, {200, 130}), "STATS", 44, style.text);

    engine::GameObject& restart = UiObject(canvas, "Restart", {210, 170}, {130, 130}, {kBottom});
    AddSprite(restart, "restart", style.button, 48);
    Level* levelPtr = &level;
    AddControl(restart, "restart-game").onClick = [levelPtr] { levelPtr->OnRestartClick(); };

    // Split at the ↻, which the font lacks: the restart icon is drawn in its place.
    engine::GameObject& banner = UiObject(canvas, "GameOverBanner", {0, -590}, {1000, 100});
    AddSprite(banner, "", palette::kBannerFace, 40);
    AddText(UiObject(banner, "Before", {-40, 0}, {600, 80}, {kCentre, {1, 0.5f}}), "GAME OVER \u2014 TAP", 44,
            style.text, TextAlign::Right);
    AddSprite(UiObject(banner, "Icon", {0, 0}, {60, 60}), "restart");
    AddText(UiObject(banner, "After", {40, 0}, {600, 80}, {kCentre, {0, 0.5f}}), "FOR A NEW GAME", 44,
            style.text, TextAlign::Left);
    banner.SetActive(false);
    level.gameOverBanner = &banner;

    // The rule in one sentence, between the board and the buttons, until the first blast.
    level.ruleText =
        &AddText(UiObject(canvas, "Rule", {0, 360}, {1020, 130}, {kBottom}),
                 "SWIPE TO SLIDE EVERY BLOCK.\nSAME COLOURS THAT TOUCH BLAST.", 44, style.softText);
    level.ruleText->enabled = false;

    // In the size of the BEST label at least: four lines of the problem a level file has
    // (Level::kProblemLines of Level::kProblemLineWidth characters), in the middle of a screen
    // without a board, else below the board and above the buttons.
    level.messageText =
        &AddText(UiObject(canvas, "LevelMessage", {0, 0}, {1000, 200}), "", kProblemTextSize, style.text);
    level.problemBelowBoard = {0, -600};

    level.noticeText =
        &AddText(UiObject(canvas, "NotSavedNotice", {0, -40}, {1040, 50}, {kTop}), "", 30, style.softText);
    level.noticeText->enabled = false;

    // Child i is the banner for a combo of i + 1; child 0 is never shown. It pops over the board's
    // upper half, clear of the score.
    engine::GameObject& combos = UiObject(canvas, "comboParticleParent", {0, 250}, {900, 200});
    for (int i = 0; i < kComboEffects; ++i) {
        std::string text = "COMBO \u00d7" + engine::FormatInt(i + 1);
        engine::GameObject& effect = UiObject(combos, text, {0, 0}, {900, 200});
        AddText(effect, text, 110, palette::kComboText);
        effect.AddComponent<ComboBanner>();
        effect.SetActive(false);
    }
    level.comboParticleParent = &combos;
}

}  // namespace quartet
