// The game screen driven through its controls: find a Button by id, tap it where it is drawn,
// and run until the scene transition has reloaded the scene and gone.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "GameFixture.h"
#include "platform/Input.h"
#include "platform/Rendering.h"
#include "ui/SceneTransition.h"
#include "ui/Screens.h"
#include "ui/Sounds.h"

class ScreensTest : public GameTest {
protected:
    ScreensTest() {
        // Registering twice is harmless; it keeps the tests independent of the game's own wiring.
        quartet::RegisterScreens(app());
    }

    // Starts the game with the tutorial done on a 4 x 4 level and a sound player in the scene.
    void StartPlaying(int levels = 1) {
        SkipTutorial();
        for (int k = 1; k <= levels; ++k) WriteLevel(k, SimpleLevel());
        StartGame();
        EnsureSounds();
    }
    void EnsureSounds() {
        if (quartet::Sounds::Instance()) return;
        auto& sounds = app().scene().CreateObject("TestSounds").AddComponent<quartet::Sounds>();
        sounds.definitions = quartet::Sounds::DefaultDefinitions();
        app().scene().FlushCreation();
    }

    engine::Button* ButtonWithId(const std::string& id) {
        for (engine::Button* b : app().scene().FindAll<engine::Button>())
            if (b->id == id) return b;
        return nullptr;
    }
    // Taps the middle of the control as drawn; fails when something else is on top of it.
    void TapButton(const std::string& id) {
        engine::Button* b = ButtonWithId(id);
        ASSERT_NE(b, nullptr) << id;
        auto* rect = b->gameObject().GetComponent<engine::RectTransform>();
        ASSERT_NE(rect, nullptr) << id;
        engine::Vec2 at = rect->ToScreen(rect->CanvasRect().Center());
        ASSERT_EQ(engine::PointerInput::ButtonAt(app().scene(), at), b) << id << " is covered";
        runner->Tap(at);
    }
    bool TransitionRunning() { return !app().scene().FindAll<quartet::SceneTransition>().empty(); }
    // Steps until a started transition has reloaded the scene and faded out.
    void FinishTransition() {
        ASSERT_TRUE(runner->StepUntil([&] { return !TransitionRunning(); }, 3));
    }
    int Clicks() { return runner->audio().CountOf("click"); }
    // -1 before any sound played.
    float LastListenerVolume() {
        const auto& last = runner->audio().Last();
        return last ? last->listenerVolume : -1;
    }
};
