// The renderer's demo scenes.
#include "platform/sdl/DemoScene.h"

#include <array>
#include <string>
#include <vector>

#include "platform/App.h"
#include "platform/Physics.h"
#include "platform/Rendering.h"
#include "platform/Tweens.h"

namespace engine::sdl {

namespace {

// Builds a scripted board scene and registers it under two names, one with a popup on top.
// BuildDemo turns the text in kBoard into cells, groups and quarters through MakeGroup and
// MakeQuarter, then lays out the canvas with MakeText and MakeImage. It gives the DemoDirector the
// cell pointers and the hidden floating text before it returns, because OnUpdate follows those
// pointers later. From then on the director compares the app's clock with two fixed times and runs
// one blast and one slide.
constexpr int kSize = 8;

// Indexed directly by a board digit, so '4' picks kColors[4]; with ten entries each decimal digit
// stays in range.
const Color kColors[10] = {{1, 1, 1, 1},
                           {0.98f, 0.33f, 0.42f, 1},  {1.00f, 0.60f, 0.20f, 1}, {1.00f, 0.84f, 0.24f, 1},
                           {0.33f, 0.80f, 0.43f, 1},  {0.22f, 0.78f, 0.92f, 1}, {0.30f, 0.47f, 0.98f, 1},
                           {0.66f, 0.40f, 0.95f, 1},  {1.00f, 0.52f, 0.82f, 1}, {0.93f, 0.93f, 0.97f, 1}};

// One string per row from the top; per cell four color digits for the quarters upper-right,
// lower-right, lower-left, upper-left, or "...." for an empty cell.
const char* const kBoard[kSize] = {
    "1111 .... .... 4444 7755 5566 1234 7777",
    "3311 6666 4521 2222 1122 .... 8888 3366",
    "2233 4455 7777 1288 3333 9999 5555 2211",
    "5555 .... 1111 6677 2224 4444 3322 6611",
    "2288 3333 6543 5555 7766 .... 1111 9944",
    "1177 7777 2222 8888 4411 6666 2255 3333",
    "6666 .... 8855 1111 3371 2222 7733 4444",
    "4444 2255 .... 3399 8888 1122 5555 6611",
};
// Cells in rows from the bottom, at y * kSize + x: the top row is y = 7, so its fourth cell is 7 *
// 8 + 3 = 59. The pointers are borrowed from the scene.
struct Board {
    std::array<GameObject*, kSize * kSize> cells{};
};

GameObject& MakeQuarter(Scene& scene, GameObject& group, int quadrant, int color) {
    // As the game's piece template: the piece turns about its own x axis, which points at the
    // viewer, and its shape turns back so the mesh faces the camera.
    GameObject& jel = scene.CreateObject("Jel", &group);
    // Quadrants 0 to 3 give 0, 90, 180 and 270 degrees, in the digit order of kBoard. The 90 about
    // y here and the 270 on the shape add up to a full turn.
    jel.SetLocalEulerAngles({90.0f * static_cast<float>(quadrant), 90, 0});
    // DemoDirector finds the pieces by these two components: Slide triggers the Animator, Blast
    // throws the RigidBody.
    jel.AddComponent<Animator>();
    jel.AddComponent<RigidBody>();
    GameObject& shape = scene.CreateObject("Shape", &jel);
    shape.SetLocalEulerAngles({0, 270, 0});
    auto& mesh = shape.AddComponent<MeshRenderer>();
    mesh.mesh = "jelly-quarter";
    mesh.material().color = kColors[color];
    return jel;
}

// Expects four digits and checks nothing, so the caller must filter out "....". "4521" makes
// quadrant 0 color 4, then 5, 2 and 1. The group's name is what Blast and Slide search for.
GameObject& MakeGroup(Scene& scene, GameObject& cell, const std::string& quarters) {
    GameObject& group = scene.CreateObject("JelGroup", &cell);
    for (int q = 0; q < 4; ++q) MakeQuarter(scene, group, q, quarters[q] - '0');
    auto& particles = scene.CreateObject("Boom", &group).AddComponent<ParticleSystem>();
    particles.burstCount = 22;
    return group;
}

// Both anchors are set to one point, and `at` is the offset from it. The returned reference lets
// callers set the color or alignment afterwards.
Text& MakeText(Scene& scene, GameObject& parent, const std::string& name, const std::string& text, Vec2 at,
               Vec2 size, float fontSize, Vec2 anchor = {0.5f, 0.5f}) {
    GameObject& o = scene.CreateObject(name, &parent);
    auto& r = o.AddComponent<RectTransform>();
    r.anchorMin = r.anchorMax = anchor;
    r.anchoredPosition = at;
    r.sizeDelta = size;
    auto& t = o.AddComponent<Text>();
    t.text = text;
    t.fontSize = fontSize;
    return t;
}

// Same placement as MakeText. Callers pass an empty sprite for plain shapes; a radius of half the
// height, such as 65 for 130, rounds the ends fully.
Image& MakeImage(Scene& scene, GameObject& parent, const std::string& name, const std::string& sprite, Vec2 at,
                 Vec2 size, Color color, float radius = 0, Vec2 anchor = {0.5f, 0.5f}) {
    GameObject& o = scene.CreateObject(name, &parent);
    auto& r = o.AddComponent<RectTransform>();
    r.anchorMin = r.anchorMax = anchor;
    r.anchoredPosition = at;
    r.sizeDelta = size;
    auto& i = o.AddComponent<Image>();
    i.sprite = sprite;
    i.color = color;
    i.cornerRadius = radius;
    return i;
}

// Plays the demo's moments: a blast of the top-left group and a slide into the gap next to it.
class DemoDirector : public Component {
public:
    Board board;
    GameObject* floating = nullptr;

    // Each flag is set before its action, so each moment happens once. A long frame that passes
    // both times runs the blast and then the slide in the same update.
    void OnUpdate() override {
        double t = app().time().time;
        if (!blasted_ && t >= 0.6) {
            blasted_ = true;
            // Index 56 is the top-left cell, "1111" in kBoard, so the burst takes the same color 1
            // as its pieces.
            Blast(*board.cells[7 * kSize + 0], kColors[1]);
        }
        if (!slid_ && t >= 0.75) {
            slid_ = true;
            // Moves the "4444" group from x = 3 to x = 1, which kBoard leaves empty, as it does x
            // = 2 on the way.
            Slide(*board.cells[7 * kSize + 3], *board.cells[7 * kSize + 1]);
        }
    }

private:
    void Blast(GameObject& cell, Color color) {
        GameObject* group = cell.FindChild("JelGroup");
        if (!group) return;
        int i = 0;
        for (GameObject* jel : group->children()) {
            auto* body = jel->GetComponent<RigidBody>();
            // The "Boom" object is a child of the group too but has no RigidBody, so it is passed
            // over and does not use up a value of i.
            if (!body) continue;
            body->isKinematic = false;
            // The four pieces get -1.5, -0.5, 0.5 and 1.5, which spreads them sideways from -2.1
            // to 2.1 and upwards from 3.5 to 6.5. The negative z throws them towards the camera.
            float side = static_cast<float>(i++ % 4) - 1.5f;
            body->AddForce({side * 1.4f, 5.0f + side, -7.0f}, ForceMode::Impulse);
            body->AddTorque({90 * side, 140, 260 * side});
        }
        if (auto* boom = group->GetComponentInChildren<ParticleSystem>()) {
            boom->startColor = color;
            boom->Play();
        }
        if (floating) {
            floating->SetActive(true);
            // The position must be set before the tween is made, because the target is computed
            // from localPosition on the next line. From a cell at y = 3.5 the text starts at 3.7
            // and rises to 5.3.
            floating->SetPosition(cell.position() + Vec3{0, 0.2f, -0.5f});
            tweens::LocalMove(*floating, floating->localPosition + Vec3{0, 1.6f, 0}, 1.0f);
        }
    }
    void Slide(GameObject& from, GameObject& to) {
        GameObject* group = from.FindChild("JelGroup");
        if (!group) return;
        // After this the group is found under `to` and no longer under `from`. The tween below
        // brings it to the new cell's origin.
        group->SetParent(&to);
        for (GameObject* jel : group->children())
            if (auto* a = jel->GetComponent<Animator>()) {
                a->SetFloat("speed", 1);
                a->SetTrigger("up_stop");
            }
        // Speed-based, so 15 is units per second and not a duration: two cells take about 0.13 s.
        tweens::LocalMove(*group, {0, 0, 0}, 15)->SetSpeedBased()->SetEase(Ease::Linear);
    }
    bool blasted_ = false;
    bool slid_ = false;
};

void BuildDemo(Scene& scene, bool popup) {
    GameObject& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.AddComponent<Camera>().fieldOfView = 60;
    cameraObject.localPosition = {0, 0.45f, -14.6f};

    GameObject& boardObject = scene.CreateObject("Board");
    auto& tray = boardObject.AddComponent<MeshRenderer>();
    tray.mesh = "board-tray";
    tray.size = {kSize + 0.5f, kSize + 0.5f};
    Board board;
    for (int y = 0; y < kSize; ++y) {
        // kBoard lists rows from the top while y grows upwards, so y = 0 reads the last string.
        std::string row = kBoard[kSize - 1 - y];
        for (int x = 0; x < kSize; ++x) {
            GameObject& cell = scene.CreateObject("Cell", &boardObject);
            // Centres the board on its parent: x = 0 lands at -3.5 and x = 7 at 3.5.
            cell.localPosition = {static_cast<float>(x) - 3.5f, static_cast<float>(y) - 3.5f, 0};
            cell.AddComponent<MeshRenderer>().mesh = "cell-well";
            // A cell takes four characters and a space, so x = 2 starts at character 10. Rows must
            // keep this spacing exactly.
            std::string quarters = row.substr(static_cast<std::size_t>(x) * 5, 4);
            if (quarters != "....") MakeGroup(scene, cell, quarters);
            // Empty cells are stored as well, so the director can use one as the slide's target.
            board.cells[static_cast<std::size_t>(y) * kSize + x] = &cell;
        }
    }
    GameObject& floating = scene.CreateObject("FloatingText");
    auto& floatingText = floating.AddComponent<Text>();
    floatingText.text = "+40";
    floatingText.fontSize = 90;
    floating.SetActive(false);
    auto& director = scene.CreateObject("Director").AddComponent<DemoDirector>();
    // Copies the array of pointers, since `board` is local to this function.
    director.board = board;
    director.floating = &floating;

    GameObject& canvasObject = scene.CreateObject("Canvas");
    canvasObject.AddComponent<Canvas>();
    const Color white{1, 1, 1, 1};
    const Vec2 top{0.5f, 1}, bottom{0.5f, 0};
    MakeImage(scene, canvasObject, "CoinIcon", "coin", {-440, -110}, {84, 84}, white, 0, top);
    MakeText(scene, canvasObject, "Coins", "1.2K", {-300, -110}, {180, 90}, 60, top).align = TextAlign::Left;
    MakeImage(scene, canvasObject, "Settings", "gear", {440, -110}, {96, 96}, white, 0, top);
    MakeText(scene, canvasObject, "BestLabel", "BEST <color=#FFD54A>2480</color>", {0, -110}, {500, 70}, 44, top)
        .color = {0.85f, 0.82f, 1, 1};
    MakeText(scene, canvasObject, "Score", "1340", {0, -250}, {700, 190}, 150, top);
    // The bytes C3 97 are the UTF-8 multiplication sign. The literal is split because a hex escape
    // would otherwise take the "2" as another digit.
    MakeText(scene, canvasObject, "Combo", "COMBO \xC3\x97" "2", {0, -420}, {700, 120}, 84, top).color = {1.0f, 0.84f, 0.3f, 1};
    Image& level = MakeImage(scene, canvasObject, "LevelButton", "", {-120, 170}, {420, 130}, {0.98f, 0.56f, 0.30f, 1}, 65,
                             bottom);
    level.gameObject().AddComponent<Button>().id = "level";
    MakeImage(scene, level.gameObject(), "LevelIcon", "level", {-140, 0}, {70, 70}, white);
    MakeText(scene, level.gameObject(), "LevelText", "LEVEL 3", {40, 0}, {260, 100}, 56);
    Image& restart = MakeImage(scene, canvasObject, "RestartButton", "", {240, 170}, {130, 130},
                               {0.42f, 0.36f, 0.85f, 1}, 65, bottom);
    restart.gameObject().AddComponent<Button>().id = "restart";
    MakeImage(scene, restart.gameObject(), "RestartIcon", "restart", {0, 0}, {90, 90}, white);

    if (!popup) return;
    GameObject& popupCanvas = scene.CreateObject("Popup");
    popupCanvas.AddComponent<Canvas>().sortingOrder = 10;
    Image& veil = MakeImage(scene, popupCanvas, "Veil", "", {0, 0}, {1080, 1920}, {0.04f, 0.0f, 0.1f, 0.6f});
    // Lets the veil take taps beside the panel, so they do not reach the buttons under it.
    veil.raycastTarget = true;
    Image& panel = MakeImage(scene, popupCanvas, "Panel", "", {0, 40}, {860, 1060}, {0.98f, 0.96f, 1.0f, 1}, 60);
    GameObject& p = panel.gameObject();
    Text& title = MakeText(scene, p, "Title", "GAME OVER!", {0, 410}, {760, 120}, 92);
    title.color = {0.42f, 0.30f, 0.85f, 1};
    MakeText(scene, p, "ScoreLabel", "SCORE", {0, 280}, {600, 60}, 44).color = {0.55f, 0.5f, 0.7f, 1};
    MakeText(scene, p, "ScoreValue", "1340", {0, 190}, {600, 120}, 110).color = {0.25f, 0.2f, 0.45f, 1};
    MakeText(scene, p, "Percentile", "Better than <color=#FF6F91>87%</color> of players", {0, 70}, {760, 70}, 42)
        .color = {0.4f, 0.36f, 0.6f, 1};
    MakeImage(scene, p, "CoinIcon", "coin", {-60, -50}, {76, 76}, white);
    MakeText(scene, p, "Earned", "+13", {40, -50}, {160, 80}, 60).color = {0.85f, 0.6f, 0.1f, 1};
    MakeImage(scene, p, "SoundOn", "check-on", {-200, -180}, {80, 80}, white);
    MakeImage(scene, p, "VibrateOff", "check-off", {200, -180}, {80, 80}, {0.55f, 0.5f, 0.75f, 1});
    Image& again = MakeImage(scene, p, "Restart", "", {0, -360}, {520, 150}, {0.35f, 0.80f, 0.45f, 1}, 75);
    again.gameObject().AddComponent<Button>().id = "restart-game";
    MakeText(scene, again.gameObject(), "Label", "RESTART", {0, 0}, {400, 110}, 68);
    // Offsets here are from the panel's centre: 480 + 55 = 535 puts the button's top edge 5 past
    // the panel's 530.
    Image& close = MakeImage(scene, p, "Close", "close", {380, 480}, {110, 110}, white);
    close.gameObject().AddComponent<Button>().id = "close";
    // The reference is to an object the scene holds, not to a local, so it outlives this function.
    // Hiding the canvas hides the panel, veil and hand together.
    close.gameObject().GetComponent<Button>()->onClick = [&popupCanvas] { popupCanvas.SetActive(false); };
    MakeImage(scene, popupCanvas, "Hand", "hand", {220, -420}, {170, 170}, white);
}

}  // namespace

void RegisterDemoScenes(App& app) {
    app.scenes().Register("Demo", [](Scene& scene) { BuildDemo(scene, false); });
    app.scenes().Register("DemoPopup", [](Scene& scene) { BuildDemo(scene, true); });
}

}  // namespace engine::sdl
