// The window's controls reach the game the way a finger does: keys by scancode, a gamepad's d-pad
// and stick, mouse drags and touches all become drags in reference pixels (y up) that pass the
// swipe input's threshold and its `stable` gating; Escape closes the popup on top.
#include <SDL.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "GameFixture.h"
#include "StoredGroups.h"
#include "app/ScriptPlayer.h"
#include "app/ScriptSteps.h"
#include "platform/sdl/Gamepads.h"
#include "platform/sdl/Letterbox.h"
#include "platform/sdl/SwipeMapping.h"
#include "platform/sdl/WindowInput.h"
#include "state/CurrentGame.h"
#include "state/StoredKeys.h"
#include "ui/ResultPopup.h"
#include "ui/SettingsPopup.h"

using namespace quartet;
using engine::sdl::StickSwipe;
using engine::sdl::Swipe;

namespace {

SDL_Event KeyDown(SDL_Scancode code) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = code;
    return e;
}

SDL_Event Mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

SDL_Event Finger(Uint32 type, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = 7;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

}  // namespace

class WindowInputTest : public GameTest {
protected:
    engine::sdl::Gamepads pads;
    // No window: mouse positions are taken as output pixels, as on a display without scaling.
    engine::sdl::WindowInput input{nullptr, nullptr, pads};
    engine::sdl::Letterbox box{{540, 960}};
    std::unique_ptr<ScriptPlayer> player;

    // A 4 x 4 board with one block at (1, 1); new groups come in color 1 only.
    void Play() {
        SkipTutorial();
        WriteLevel(1,
                   "{\"boardSize\": 4, \"difficultyLevels\": [{\"scoreThreshold\": 0, \"colorCount\": 1, "
                   "\"shapeTypes\": [1], \"shapePercents\": [100]}]}");
        prefs().SetString("1,1", Block(2));
        player = std::make_unique<ScriptPlayer>(*runner);
        player->Start();
        Settle();
    }
    void Send(const SDL_Event& e) { input.Handle(e, app(), box); }
    // Frames as the window runs them: a synthetic swipe's next step, then the frame.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            input.BeforeFrame(app());
            runner->Step();
        }
    }
    void Settle() {
        Frames(3);
        player->Settle();
    }
    std::string Stored(int x, int y) { return cell(x, y).StoredValue(); }
    // Where the block of color 2 is.
    std::pair<int, int> BlockAt() {
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                if (Stored(x, y) == Block(2)) return {x, y};
        return {-1, -1};
    }
    int Swipes() { return runner->audio().CountOf("swipe"); }
};

TEST_F(WindowInputTest, ArrowsAndWasdByScancodeSwipeTheBoard) {
    std::map<SDL_Scancode, std::pair<int, int>> cases = {
        {SDL_SCANCODE_LEFT, {0, 1}}, {SDL_SCANCODE_A, {0, 1}},  {SDL_SCANCODE_RIGHT, {3, 1}},
        {SDL_SCANCODE_D, {3, 1}},    {SDL_SCANCODE_UP, {1, 3}}, {SDL_SCANCODE_W, {1, 3}},
        {SDL_SCANCODE_DOWN, {1, 0}}, {SDL_SCANCODE_S, {1, 0}},
    };
    for (auto [code, expected] : cases) {
        MakeRunner();
        Play();
        Send(KeyDown(code));
        Settle();
        EXPECT_EQ(BlockAt(), expected) << SDL_GetScancodeName(code);
        EXPECT_EQ(Swipes(), 1);
    }
    MakeRunner();
    Play();
    Send(KeyDown(SDL_SCANCODE_Q));
    Settle();
    EXPECT_EQ(Swipes(), 0);
}

TEST_F(WindowInputTest, AKeyDuringAMoveMeetsTheSameGatingAsADrag) {
    Play();
    Send(KeyDown(SDL_SCANCODE_RIGHT));
    Send(KeyDown(SDL_SCANCODE_UP));  // its drag comes while the first move still runs
    Settle();
    EXPECT_EQ(BlockAt(), std::make_pair(3, 1));
    EXPECT_EQ(Swipes(), 1);
}

TEST_F(WindowInputTest, TheGamepadDpadSwipes) {
    Play();
    SDL_Event e{};
    e.type = SDL_CONTROLLERBUTTONDOWN;
    e.cbutton.button = SDL_CONTROLLER_BUTTON_DPAD_UP;
    Send(e);
    Settle();
    EXPECT_EQ(BlockAt(), std::make_pair(1, 3));
}

TEST(StickSwipeTest, APushFiresOnceAlongItsLongerAxisAndRearmsNearTheCentre) {
    StickSwipe stick;
    EXPECT_EQ(stick.Update(0.5f, 0), std::nullopt);  // under the firing push
    EXPECT_EQ(stick.Update(0.9f, 0.4f), Swipe::Right);
    EXPECT_EQ(stick.Update(1.0f, 0), std::nullopt);   // held: no repeat
    EXPECT_EQ(stick.Update(0.4f, 0), std::nullopt);   // not back far enough
    EXPECT_EQ(stick.Update(-0.7f, 0), std::nullopt);  // still not re-armed
    EXPECT_EQ(stick.Update(0.1f, 0.1f), std::nullopt);
    EXPECT_EQ(stick.Update(0.3f, -0.8f), Swipe::Up);  // SDL's stick y grows downward
    stick.Update(0, 0);
    EXPECT_EQ(stick.Update(-0.2f, 0.7f), Swipe::Down);
    stick.Update(0, 0);
    EXPECT_EQ(stick.Update(-0.7f, 0.69f), Swipe::Left);
}

TEST_F(WindowInputTest, MouseDragsCountInReferencePixelsSoTheThresholdIsTheSameAtEverySize) {
    Play();
    // 45 window pixels at 540 wide are 90 reference pixels: under the 100-pixel threshold.
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 270, 480));
    Send(Mouse(SDL_MOUSEMOTION, 315, 480));
    Send(Mouse(SDL_MOUSEBUTTONUP, 315, 480));
    Settle();
    EXPECT_EQ(Swipes(), 0);
    // 60 are 120: a swipe right.
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 270, 480));
    Send(Mouse(SDL_MOUSEMOTION, 330, 480));
    Send(Mouse(SDL_MOUSEBUTTONUP, 330, 480));
    Settle();
    EXPECT_EQ(BlockAt(), std::make_pair(3, 1));
    // In a window twice as big the same 60 pixels are only 60 reference pixels.
    box = engine::sdl::Letterbox(engine::kReferenceFrame);
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 540, 960));
    Send(Mouse(SDL_MOUSEMOTION, 480, 960));
    Send(Mouse(SDL_MOUSEBUTTONUP, 480, 960));
    Settle();
    EXPECT_EQ(Swipes(), 1);
}

TEST_F(WindowInputTest, ATouchMovingUpTheScreenSwipesUp) {
    Play();
    // Touch positions are shares of the window, y down: from the middle to 10 % higher.
    Send(Finger(SDL_FINGERDOWN, 0.5f, 0.5f));
    Send(Finger(SDL_FINGERMOTION, 0.5f, 0.4f));
    Send(Finger(SDL_FINGERUP, 0.5f, 0.4f));
    Settle();
    EXPECT_EQ(BlockAt(), std::make_pair(1, 3));
}

TEST_F(WindowInputTest, EscapeClosesThePopupOnTopAndNothingWithoutOne) {
    Play();
    Send(KeyDown(SDL_SCANCODE_ESCAPE));  // no popup: nothing happens
    Settle();
    EXPECT_EQ(Swipes(), 0);
    player->Run(*ParseScriptStep("tap:settings"), 0);
    runner->StepSeconds(0.5f);
    ASSERT_EQ(app().scene().FindAll<SettingsPopup>().size(), 1u);
    Send(KeyDown(SDL_SCANCODE_ESCAPE));
    runner->StepSeconds(0.5f);
    EXPECT_TRUE(app().scene().FindAll<SettingsPopup>().empty());
}

TEST_F(WindowInputTest, EnterPressesTheResultPopupsRestart) {
    SkipTutorial();
    // A full 2 x 2 board without a match: the game is over at once.
    WriteLevel(1,
               "{\"boardSize\": 2, \"difficultyLevels\": [{\"scoreThreshold\": 0, \"colorCount\": 1, "
               "\"shapeTypes\": [1], \"shapePercents\": [100]}]}");
    prefs().SetInt(keys::kScore, 120);
    for (auto [key, color] : {std::pair{"0,0", 2}, {"1,0", 3}, {"0,1", 4}, {"1,1", 5}})
        prefs().SetString(key, Block(color));
    player = std::make_unique<ScriptPlayer>(*runner);
    player->Start();
    player->Settle();
    ASSERT_TRUE(ResultPopup::IsActive());
    Send(KeyDown(SDL_SCANCODE_RETURN));
    // The scene reloads behind the fade with a wiped board, which gets one new group.
    runner->StepUntil([&] { return app().scene().Find("SceneTransition") != nullptr; }, 1);
    runner->StepUntil([&] { return !app().scene().Find("SceneTransition"); }, 5);
    EXPECT_FALSE(ResultPopup::IsActive());
    EXPECT_TRUE(app().scene().FindAll<ResultPopup>().empty());
    EXPECT_EQ(CurrentGame::score(), 0);
    EXPECT_EQ(OccupiedCells(), 1);
}

// The keys that switch the desktop window to fullscreen and back, on a real (hidden) window of SDL's
// offscreen video driver: F11 and Alt+Enter toggle; Enter alone and a held key's repeats do not.
TEST_F(WindowInputTest, F11AndAltEnterToggleFullscreenAndOtherKeysDoNot) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no offscreen video: " << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("quartet", 0, 0, 270, 480, SDL_WINDOW_HIDDEN);
    if (!window) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        GTEST_SKIP() << "no offscreen window: " << SDL_GetError();
    }
    {
        engine::sdl::WindowInput windowed{window, nullptr, pads};
        auto full = [&] { return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; };
        auto press = [&](SDL_Scancode code, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
            SDL_Event e = KeyDown(code);
            e.key.keysym.mod = mod;
            e.key.repeat = repeat;
            windowed.Handle(e, app(), box);
            return full();
        };
        struct Case {
            const char* keys;
            SDL_Scancode code;
            Uint16 mod;
            Uint8 repeat;
            bool fullAfter;
        } const cases[] = {
            {"F11", SDL_SCANCODE_F11, KMOD_NONE, 0, true},
            {"F11 held", SDL_SCANCODE_F11, KMOD_NONE, 1, true},
            {"F11 again", SDL_SCANCODE_F11, KMOD_NONE, 0, false},
            {"Enter", SDL_SCANCODE_RETURN, KMOD_NONE, 0, false},
            {"Alt+Enter", SDL_SCANCODE_RETURN, KMOD_LALT, 0, true},
            {"Alt+keypad Enter", SDL_SCANCODE_KP_ENTER, KMOD_RALT, 0, false},
            {"Ctrl+Enter", SDL_SCANCODE_RETURN, KMOD_LCTRL, 0, false},
        };
        for (const Case& c : cases) EXPECT_EQ(press(c.code, c.mod, c.repeat), c.fullAfter) << c.keys;
    }
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// With the level selector open the arrows move its ring instead of swiping the board behind it,
// and Enter chooses the row the ring is on.
TEST_F(WindowInputTest, TheLevelSelectorTakesTheArrowsAndEnter) {
    WriteLevel(2, SimpleLevel());
    Play();
    player->Run(*ParseScriptStep("tap:levels"), 0);
    runner->StepSeconds(0.5f);
    ASSERT_EQ(player->Report()["selector"]["focus"], 1);
    Send(KeyDown(SDL_SCANCODE_DOWN));
    Frames(5);
    EXPECT_EQ(player->Report()["selector"]["focus"], 2);
    EXPECT_EQ(Swipes(), 0) << "the board behind did not move";
    Send(KeyDown(SDL_SCANCODE_RETURN));
    runner->StepUntil([&] { return !app().scene().Find("SceneTransition") && level().levelNumber == 2; }, 5);
    EXPECT_EQ(level().levelNumber, 2);
}
