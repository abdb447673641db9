// The game scene and the cell, group and piece templates, built in code. Layout: coins top left,
// gear top right, BEST and the best score under them, the score large, the board in the middle,
// the level button and restart at the bottom.
#include "app/GameScene.h"

#include <string>

#include "game/Board.h"
#include "game/Cell.h"
#include "game/ComboBanner.h"
#include "game/FloatingText.h"
#include "game/GameConfig.h"
#include "game/InputManager.h"
#include "game/Jel.h"
#include "game/JelGroup.h"
#include "game/Level.h"
#include "game/Palette.h"
#include "platform/App.h"
#include "platform/Format.h"
#include "platform/GridLayoutGroupCentered.h"
#include "platform/Physics.h"
#include "platform/Rendering.h"
#include "ui/FTUE.h"
#include "ui/LevelSelector.h"
#include "ui/Screens.h"
#include "ui/SettingsPopup.h"
#include "ui/Sounds.h"

namespace quartet {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

constexpr Color kText = palette::kHudText;
constexpr Color kSoftText = palette::kHudSoftText;
constexpr Color kButton = palette::kHudButton;
constexpr int kComboEffects = 10;

engine::RectTransform& Place(GameObject& o, Vec2 anchor, Vec2 position, Vec2 size,
                             Vec2 pivot = {0.5f, 0.5f}) {
    auto& rect = o.AddComponent<engine::RectTransform>();
    rect.anchorMin = rect.anchorMax = anchor;
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    rect.pivot = pivot;
    return rect;
}

engine::Text& Label(GameObject& o, const std::string& text, float fontSize, Color color = kText,
                    engine::TextAlign align = engine::TextAlign::Center) {
    auto& t = o.AddComponent<engine::Text>();
    t.text = text;
    t.fontSize = fontSize;
    t.color = color;
    t.align = align;
    return t;
}

engine::Image& Picture(GameObject& o, const std::string& sprite, Color color = kText,
                       float cornerRadius = 0) {
    auto& image = o.AddComponent<engine::Image>();
    image.sprite = sprite;
    image.color = color;
    image.cornerRadius = cornerRadius;
    return image;
}

engine::Button& Control(GameObject& o, const std::string& id) {
    auto& button = o.AddComponent<engine::Button>();
    button.id = id;
    return button;
}

void BuildCell(GameObject& root) {
    root.AddComponent<Cell>();
    auto& well = root.AddComponent<engine::MeshRenderer>();
    well.mesh = "cell-well";
    well.size = {1, 1};
    well.material().color = palette::kWell;
}

void BuildJelGroup(GameObject& root) {
    auto& group = root.AddComponent<JelGroup>();
    auto& scene = root.scene();

    GameObject& burst = scene.CreateObject("Boom", &root);
    auto& burstSystem = burst.AddComponent<engine::ParticleSystem>();
    auto& burstLook = burst.AddComponent<engine::MeshRenderer>();
    burstLook.mesh = "particle";
    burstLook.size = {0.12f, 0.12f};
    burstSystem.renderer = &burstLook;
    GameObject& sparkle = scene.CreateObject("Sparkle", &root);
    auto& sparkleSystem = sparkle.AddComponent<engine::ParticleSystem>();
    sparkleSystem.burstCount = 12;
    sparkleSystem.speed = 1.5f;
    sparkleSystem.lifetime = 0.5f;
    group.boomParticles = {&burstSystem, &sparkleSystem};

    GameObject& textObject = scene.CreateObject("FloatingText", &root);
    auto& floating = textObject.AddComponent<FloatingText>();
    auto& frame = textObject.AddComponent<engine::RectTransform>();
    frame.sizeDelta = {2, 0.8f};
    floating._rectFrame = &frame;
    floating.floatingText = &Label(textObject, "", 60);
    group.floatingText = &floating;
    textObject.SetActive(false);
}

void BuildJel(GameObject& root) {
    // Quarter turns about this object's X axis, seen through the Shape's opposite Y turn, turn the
    // drawn quarter clockwise on screen.
    root.SetLocalEulerAngles({0, 90, 0});
    auto& jel = root.AddComponent<Jel>();
    auto& body = root.AddComponent<engine::RigidBody>();
    body.isKinematic = true;
    auto& collider = root.AddComponent<engine::Collider>();
    collider.enabled = false;
    jel.rb = &body;
    jel.cl = &collider;
    jel.animator = &root.AddComponent<engine::Animator>();

    GameObject& shape = root.scene().CreateObject("Shape", &root);
    shape.SetLocalEulerAngles({0, -90, 0});
    auto& mesh = shape.AddComponent<engine::MeshRenderer>();
    mesh.mesh = "jelly-quarter";
    mesh.size = {1, 1};
    jel.mesh = &mesh;
}

void BuildCanvas(engine::Scene& scene, Level& level) {
    GameObject& canvasObject = scene.CreateObject("Canvas");
    canvasObject.AddComponent<engine::Canvas>();
    auto& canvasRect = canvasObject.AddComponent<engine::RectTransform>();
    canvasRect.anchorMin = {0, 0};
    canvasRect.anchorMax = {1, 1};
    canvasRect.sizeDelta = {0, 0};

    const Vec2 topLeft{0, 1}, topRight{1, 1}, top{0.5f, 1}, bottom{0.5f, 0}, centre{0.5f, 0.5f};

    GameObject& coin = scene.CreateObject("Coin", &canvasObject);
    Place(coin, topLeft, {90, -100}, {84, 84});
    Picture(coin, "coin");
    GameObject& coins = scene.CreateObject("Coins", &canvasObject);
    Place(coins, topLeft, {150, -100}, {360, 90}, {0, 0.5f});
    level.moneyText = &Label(coins, "0", 64, kText, engine::TextAlign::Left);

    GameObject& gear = scene.CreateObject("Settings", &canvasObject);
    Place(gear, topRight, {-90, -100}, {110, 110});
    Picture(gear, "gear");
    Control(gear, "settings").onClick = [] { SettingsPopup::show(); };

    GameObject& bestLabel = scene.CreateObject("BestLabel", &canvasObject);
    Place(bestLabel, top, {0, -210}, {400, 60});
    Label(bestLabel, "BEST", 44, kSoftText);
    GameObject& best = scene.CreateObject("Best", &canvasObject);
    Place(best, top, {0, -270}, {500, 70});
    level.bestText = &Label(best, "0", 60);

    GameObject& score = scene.CreateObject("Score", &canvasObject);
    Place(score, top, {0, -390}, {900, 160});
    level.scoreText = &Label(score, "0", 150);

    GameObject& levels = scene.CreateObject("Levels", &canvasObject);
    Place(levels, bottom, {-110, 170}, {400, 130});
    Picture(levels, "", kButton, 48);
    Control(levels, "levels").onClick = [] { LevelSelector::Show(); };
    GameObject& levelsLabel = scene.CreateObject("LevelLabel", &levels);
    Place(levelsLabel, centre, {0, 0}, {400, 130});
    level.levelText = &Label(levelsLabel, "LEVEL 1", 60);

    GameObject& restart = scene.CreateObject("Restart", &canvasObject);
    Place(restart, bottom, {210, 170}, {130, 130});
    Picture(restart, "restart", kButton, 48);
    Level* levelPtr = &level;
    Control(restart, "restart-game").onClick = [levelPtr] { levelPtr->OnRestartClick(); };

    // Split at the ↻, which the font lacks: the restart icon is drawn in its place.
    GameObject& banner = scene.CreateObject("GameOverBanner", &canvasObject);
    Place(banner, centre, {0, -590}, {1000, 100});
    Picture(banner, "", {0.12f, 0.08f, 0.26f, 0.85f}, 40);
    GameObject& before = scene.CreateObject("Before", &banner);
    Place(before, centre, {-40, 0}, {600, 80}, {1, 0.5f});
    Label(before, "GAME OVER \u2014 TAP", 44, kText, engine::TextAlign::Right);
    GameObject& icon = scene.CreateObject("Icon", &banner);
    Place(icon, centre, {0, 0}, {60, 60});
    Picture(icon, "restart");
    GameObject& after = scene.CreateObject("After", &banner);
    Place(after, centre, {40, 0}, {600, 80}, {0, 0.5f});
    Label(after, "FOR A NEW GAME", 44, kText, engine::TextAlign::Left);
    banner.SetActive(false);
    level.gameOverBanner = &banner;

    GameObject& message = scene.CreateObject("LevelMessage", &canvasObject);
    Place(message, centre, {0, 0}, {1000, 200});
    level.messageText = &Label(message, "", 48);

    GameObject& notice = scene.CreateObject("NotSavedNotice", &canvasObject);
    Place(notice, top, {0, -40}, {1040, 50});
    level.noticeText = &Label(notice, "", 30, kSoftText);
    level.noticeText->enabled = false;

    // Child i is the banner for a combo of i + 1; child 0 is never shown. It pops over the board's
    // upper half, clear of the score.
    GameObject& combos = scene.CreateObject("comboParticleParent", &canvasObject);
    Place(combos, centre, {0, 250}, {900, 200});
    for (int i = 0; i < kComboEffects; ++i) {
        std::string text = "COMBO \u00d7" + engine::FormatInt(i + 1);
        GameObject& effect = scene.CreateObject(text, &combos);
        Place(effect, centre, {0, 0}, {900, 200});
        Label(effect, text, 110, palette::kComboText);
        effect.AddComponent<ComboBanner>();
        effect.SetActive(false);
    }
    level.comboParticleParent = &combos;
}

void BuildGameScene(engine::Scene& scene) {
    GameObject& cameraObject = scene.CreateObject("Main Camera");
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    cameraObject.localPosition = {0, 0, -10};

    GameObject& levelObject = scene.CreateObject("Level");
    auto& level = levelObject.AddComponent<Level>();
    level._gameConfig = GameConfig::Load(scene.app().resources());

    GameObject& boardObject = scene.CreateObject("Board");
    auto& board = boardObject.AddComponent<Board>();
    GameObject& grid = scene.CreateObject("boardGrid", &boardObject);
    auto& tray = grid.AddComponent<engine::MeshRenderer>();
    tray.mesh = "board-tray";
    tray.material().color = palette::kTray;
    auto& layout = grid.AddComponent<engine::GridLayoutGroupCentered>();
    layout.cellSize = {Board::kCellSize, Board::kCellSize};
    layout.spacing = {Board::kCellSpacing, Board::kCellSpacing};
    layout.startCorner = engine::GridLayoutGroupCentered::StartCorner::LowerLeft;
    board.boardGrid = &grid;
    board.mainCamera = &camera;
    level.board = &board;

    BuildCanvas(scene, level);

    // Filled by the input, sound and tutorial work.
    scene.CreateObject("InputManager").AddComponent<InputManager>();
    scene.CreateObject("Sounds").AddComponent<Sounds>().definitions = Sounds::DefaultDefinitions();
    scene.CreateObject("FTUE").AddComponent<FTUE>();
}

}  // namespace

void RegisterQuartet(engine::App& app) {
    app.templates().Register("Cell", BuildCell);
    app.templates().Register("JelGroup", BuildJelGroup);
    app.templates().Register("Jel", BuildJel);
    app.scenes().Register("Game", BuildGameScene);
    RegisterScreens(app);
}

}  // namespace quartet
