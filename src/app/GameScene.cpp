// The game scene and the cell, group and piece templates, built in code: the board in the middle,
// the HUD (ui/GameHud) around it.
#include "app/GameScene.h"

#include "game/Board.h"
#include "game/Cell.h"
#include "game/FloatingText.h"
#include "game/GameConfig.h"
#include "game/InputManager.h"
#include "game/Jel.h"
#include "game/JelGroup.h"
#include "game/Level.h"
#include "game/Palette.h"
#include "game/PieceKinds.h"
#include "platform/App.h"
#include "platform/GridLayoutGroupCentered.h"
#include "platform/Physics.h"
#include "platform/Rendering.h"
#include "ui/FTUE.h"
#include "ui/GameHud.h"
#include "ui/ScreenParts.h"
#include "ui/Screens.h"
#include "ui/Sounds.h"

namespace quartet {
namespace {

using engine::GameObject;

void BuildCell(GameObject& root) {
    // The cell's logic and its drawn well sit on the same object, one unit square.
    root.AddComponent<Cell>();
    auto& well = root.AddComponent<engine::MeshRenderer>();
    well.mesh = "cell-well";
    well.size = {1, 1};
    well.material().color = palette::kWell;
}

void BuildJelGroup(GameObject& root) {
    auto& group = root.AddComponent<JelGroup>();
    auto& scene = root.scene();

    // The burst, the sparkle and the text are child objects, so they move with the group and are
    // destroyed with it.
    GameObject& burst = scene.CreateObject("Boom", &root);
    auto& burstSystem = burst.AddComponent<engine::ParticleSystem>();
    auto& burstLook = burst.AddComponent<engine::MeshRenderer>();
    burstLook.mesh = "particle";
    burstLook.size = {0.12f, 0.12f};
    // The burst is given the mesh renderer beside it, which sets its particles' mesh and their
    // size of 0.12 units.
    burstSystem.renderer = &burstLook;
    GameObject& sparkle = scene.CreateObject("Sparkle", &root);
    auto& sparkleSystem = sparkle.AddComponent<engine::ParticleSystem>();
    sparkleSystem.burstCount = 12;
    sparkleSystem.speed = 1.5f;
    sparkleSystem.lifetime = 0.5f;
    // The group reaches both effects through this list, so an effect left out of it would exist
    // without the group knowing it.
    group.boomParticles = {&burstSystem, &sparkleSystem};

    GameObject& textObject = scene.CreateObject("FloatingText", &root);
    auto& floating = textObject.AddComponent<FloatingText>();
    auto& frame = textObject.AddComponent<engine::RectTransform>();
    frame.sizeDelta = {2, 0.8f};
    floating._rectFrame = &frame;
    floating.floatingText = &screen::AddText(textObject, "", 60, screen::kOnSky.text);
    group.floatingText = &floating;
    // Switched off last, after its parts are wired, so a new group shows no text until something
    // activates the object.
    textObject.SetActive(false);
}

void BuildJel(GameObject& root) {
    // Quarter turns about this object's X axis, seen through the Shape's opposite Y turn, turn the
    // drawn quarter clockwise on screen.
    root.SetLocalEulerAngles({0, 90, 0});
    auto& jel = root.AddComponent<Jel>();
    auto& body = root.AddComponent<engine::RigidBody>();
    // A kinematic body is moved by code and not by forces, and with its collider off as well a new
    // piece takes no part in collisions.
    body.isKinematic = true;
    auto& collider = root.AddComponent<engine::Collider>();
    collider.enabled = false;
    // Jel gets direct pointers to its parts here; a piece built without these assignments would
    // lack its body, collider and animator.
    jel.rb = &body;
    jel.cl = &collider;
    jel.animator = &root.AddComponent<engine::Animator>();

    GameObject& shape = root.scene().CreateObject("Shape", &root);
    // Cancels the parent's turn (90 - 90 = 0), so the mesh faces the camera while the parent's X
    // axis lies along the view.
    shape.SetLocalEulerAngles({0, -90, 0});
    auto& mesh = shape.AddComponent<engine::MeshRenderer>();
    // The template shows its starting size's mesh; Init sets the row of the size it is given.
    mesh.mesh = std::string(SizeRow(jel.size)->mesh);
    mesh.size = {1, 1};
    jel.mesh = &mesh;
}

// Builds the scene in dependency order: the camera and the level come before the board, which
// takes pointers to both, and the HUD comes after the level knows its board.
void BuildGameScene(engine::Scene& scene) {
    GameObject& cameraObject = scene.CreateObject("Main Camera");
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    // Ten units back along z, away from the board's plane.
    cameraObject.localPosition = {0, 0, -10};

    GameObject& levelObject = scene.CreateObject("Level");
    auto& level = levelObject.AddComponent<Level>();
    // The level holds the configuration by value; the board points to this same copy below, so a
    // change made through either is seen by both.
    level._gameConfig = GameConfig::Load(scene.app().resources());

    GameObject& boardObject = scene.CreateObject("Board");
    auto& board = boardObject.AddComponent<Board>();
    GameObject& grid = scene.CreateObject("boardGrid", &boardObject);
    auto& tray = grid.AddComponent<engine::MeshRenderer>();
    tray.mesh = "board-tray";
    tray.material().color = palette::kTray;
    auto& layout = grid.AddComponent<engine::GridLayoutGroupCentered>();
    layout.cellSize = {Board::kCellSize, Board::kCellSize};
    // Neighbouring cells lie kCellSize + kCellSpacing apart, centre to centre.
    layout.spacing = {Board::kCellSpacing, Board::kCellSpacing};
    // Fixes which corner the first cell takes: the grid fills from the lower left, so code that
    // turns a cell's index into a place depends on this setting.
    layout.startCorner = engine::GridLayoutGroupCentered::StartCorner::LowerLeft;
    board.boardGrid = &grid;
    board.mainCamera = &camera;
    board.gameConfig = &level._gameConfig;
    // Closes the circle: the board has the level's configuration, and the level has the board.
    // Both pointers are plain, so neither object owns the other.
    level.board = &board;

    // Called once the level has its configuration and its board, so the HUD is handed a fully
    // wired level.
    BuildGameHud(scene, level);

    // Filled by the input, sound and tutorial work.
    scene.CreateObject("InputManager").AddComponent<InputManager>();
    scene.CreateObject("Sounds").AddComponent<Sounds>().definitions = Sounds::DefaultDefinitions();
    scene.CreateObject("FTUE").AddComponent<FTUE>();
}

}  // namespace

// Only records builders under their names; nothing is built here. The names are keys used
// elsewhere as strings: AnimatedGame::Start loads "Game", so renaming a registration means
// changing its users too.
void RegisterQuartet(engine::App& app) {
    app.templates().Register("Cell", BuildCell);
    app.templates().Register("JelGroup", BuildJelGroup);
    app.templates().Register("Jel", BuildJel);
    app.scenes().Register("Game", BuildGameScene);
    RegisterScreens(app);
}

}  // namespace quartet
