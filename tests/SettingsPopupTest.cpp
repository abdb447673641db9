// The settings popup: switches write the stored settings and apply them at once, the click that
// follows a switch obeys the new sound setting, the version shows, and closing clicks then shrinks.
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>

#include "ScreensFixture.h"
#include "game/Jel.h"
#include "platform/Physics.h"
#include "platform/sdl/TextCache.h"
#include "state/CurrentGame.h"
#include "state/StoredKeys.h"
#include "ui/FTUE.h"
#include "ui/SettingsPopup.h"

using namespace quartet;

// Taps the settings popup's buttons by id and checks what each tap leaves behind: the stored
// prefs, the live audio and haptics, and the sprites and texts on show. Prefs that a test needs at
// the start are stored before StartPlaying(), and the popup is opened either through its button or
// directly with SettingsPopup::show(). Time moves only when the runner is stepped, so whatever
// takes time to open or close is checked after a step. The label test at the end needs no game and
// measures text with a software renderer.
class SettingsPopupTest : public ScreensTest {
protected:
    // Searches the scene afresh on each call and gives null when no popup is there, which the
    // closing tests rely on. A pointer or reference kept from an earlier call must not be used
    // once the popup has gone.
    SettingsPopup* Popup() {
        auto all = app().scene().FindAll<SettingsPopup>();
        return all.empty() ? nullptr : all.front();
    }
};

TEST_F(SettingsPopupTest, OpensWithTheStoredSwitchesAndTheVersion) {
    // Stored before the game starts, so the zero listener volume below comes from the saved
    // setting and not from a tap.
    prefs().SetInt(keys::kSoundFx, 0);
    StartPlaying();
    EXPECT_EQ(app().audio().ListenerVolume(), 0.0f);
    TapButton("settings");
    ASSERT_NE(Popup(), nullptr);
    SettingsPopup& popup = *Popup();
    // In checkSprites, index 0 is the picture for off and index 1 the one for on. Vibration has
    // nothing stored here, so it also shows that the default is on.
    EXPECT_EQ(popup.soundImage->sprite, popup.checkSprites[0]);
    EXPECT_EQ(popup.vibrateImage->sprite, popup.checkSprites[1]);
    EXPECT_EQ(popup.versionText->text, app().version());
    ASSERT_EQ(Clicks(), 1);
    EXPECT_EQ(LastListenerVolume(), 0.0f) << "the opening click is silent";
}

TEST_F(SettingsPopupTest, SwitchesApplyAtOnceAndTheClickFollowsTheNewSoundSetting) {
    StartPlaying();
    SettingsPopup::show();
    runner->StepSeconds(0.4f);
    SettingsPopup& popup = *Popup();

    TapButton("sound");
    EXPECT_EQ(prefs().GetInt(keys::kSoundFx), 0);
    EXPECT_EQ(app().audio().ListenerVolume(), 0.0f);
    EXPECT_EQ(popup.soundImage->sprite, popup.checkSprites[0]);
    // The volume recorded with the click is the one after the switch, so the setting has to be
    // applied before the click is played.
    EXPECT_EQ(LastListenerVolume(), 0.0f) << "switching off clicks silently";
    TapButton("sound");
    EXPECT_EQ(prefs().GetInt(keys::kSoundFx), 1);
    EXPECT_EQ(LastListenerVolume(), 1.0f) << "switching on clicks audibly";

    TapButton("vibrate");
    EXPECT_EQ(prefs().GetInt(keys::kVibrate), 0);
    EXPECT_FALSE(app().haptics().Enabled());
    EXPECT_EQ(popup.vibrateImage->sprite, popup.checkSprites[0]);
    TapButton("vibrate");
    EXPECT_TRUE(app().haptics().Enabled());

    // Play data is shared until the player says no; the uplink reads the same key.
    EXPECT_EQ(popup.shareImage->sprite, popup.checkSprites[1]);
    TapButton("share");
    EXPECT_EQ(prefs().GetInt(keys::kSharePlayData), 0);
    EXPECT_EQ(popup.shareImage->sprite, popup.checkSprites[0]);
    // One click from show() itself and one for each of the five taps: sound twice, vibrate twice,
    // share once.
    EXPECT_EQ(Clicks(), 6);
}

TEST_F(SettingsPopupTest, CloseClicksFirstThenShrinksAndGoes) {
    StartPlaying();
    SettingsPopup::show();
    runner->StepSeconds(0.4f);
    // Taken while the popup is open, since the tap on close starts its removal. It is read once
    // more during the shrinking and not after the popup is gone.
    engine::GameObject& panel = Popup()->insideBgr->gameObject();
    TapButton("close");
    // The opening made the first click and the close button the second, already counted before any
    // further time is stepped.
    EXPECT_EQ(Clicks(), 2);
    EXPECT_NE(panel.localScale.x, 1.0f) << "the panel is on its way out";
    runner->StepSeconds(0.35f);
    EXPECT_EQ(Popup(), nullptr);
}

// SYMBOLS and REDUCED MOTION: off by default, each under its own key, and every piece on the board
// (a thrown one too) takes the new look at once.
TEST_F(SettingsPopupTest, SymbolsAndReducedMotionChangeEveryPieceAtOnce) {
    // The keys are spelled out here instead of taken from the constants, so renaming a stored key,
    // which would lose players' settings, fails the test.
    struct Case {
        const char* id;
        const char* key;
        std::function<bool(const engine::MeshRenderer&)> shows;
    } cases[] = {
        {"symbols", "ShowSymbols", [](const engine::MeshRenderer& m) { return !m.symbol.empty(); }},
        {"motion", "ReducedMotion", [](const engine::MeshRenderer& m) { return m.still; }},
    };
    for (const Case& c : cases) {
        // Four pieces for the block at 1,1, separated by dashes. It must be stored before
        // StartPlaying(), which builds the board from it.
        prefs().SetString("1,1", "0,0,2,False-0,1,2,False-0,2,5,False-0,3,5,False");
        StartPlaying();
        SettingsPopup::show();
        runner->StepSeconds(0.4f);
        // The same pointers are checked before and after both taps, so the pieces already on the
        // board must change, not be replaced by new ones.
        std::vector<Jel*> all = app().scene().FindAll<Jel>();
        ASSERT_GE(all.size(), 4u);
        all.front()->rb->isKinematic = false;  // as if thrown by a blast
        for (Jel* j : all) EXPECT_FALSE(c.shows(*j->mesh)) << c.id << " is off by default";

        TapButton(c.id);
        EXPECT_EQ(prefs().GetInt(c.key), 1) << c.id;
        for (Jel* j : all) EXPECT_TRUE(c.shows(*j->mesh)) << c.id;
        TapButton(c.id);
        EXPECT_EQ(prefs().GetInt(c.key), 0) << c.id;
        for (Jel* j : all) EXPECT_FALSE(c.shows(*j->mesh)) << c.id;
        // A fresh runner for the next case, whose app needs the screens registered again. The
        // pointers in `all` and the popup belong to the old one and end here.
        MakeRunner();
        RegisterScreens(app());
    }
    // This time the switch is already on when the board is built, so pieces must take their symbol
    // at creation, without a tap.
    prefs().SetInt(keys::kShowSymbols, 1);
    prefs().SetString("1,1", "0,0,2,False-0,1,2,False-0,2,5,False-0,3,5,False");
    StartPlaying();
    std::vector<std::string> symbols;
    for (Jel* j : pieces(1, 1)) symbols.push_back(j->mesh->symbol);
    // The third number of each stored piece picks the symbol: 2, 2, 5, 5 gives star, star, moon,
    // moon.
    EXPECT_EQ(symbols, (std::vector<std::string>{"star", "star", "moon", "moon"}))
        << "one symbol per piece, from the configuration";
}

TEST_F(SettingsPopupTest, HowToPlayShowsTheRulesAndReplaysTheTutorial) {
    StartPlaying();
    ASSERT_TRUE(FTUE::FtueDone());
    TapButton("settings");
    runner->StepSeconds(0.4f);
    SettingsPopup& popup = *Popup();
    EXPECT_FALSE(popup.howToPanel->activeSelf());

    TapButton("howto");
    ASSERT_TRUE(popup.howToPanel->activeInHierarchy());
    std::vector<std::string> shown;
    for (const engine::Text* t : popup.ruleTexts) shown.push_back(t->text);
    EXPECT_EQ(shown, (std::vector<std::string>{"Every block is four quarters\nof one to four colors",
                                               "Swipe to slide every block:\nsame colors that touch blast",
                                               "The survivors grow into\nthe freed quarters",
                                               "One swipe can set off a chain:\neach blast in it scores more",
                                               "A full board with no match ends the game",
                                               "Arrow keys or WASD also swipe"}));
    // Each picture's object carries the same name as its sprite, so one string serves for both the
    // lookup and the check.
    for (const char* picture : {"rule-quarters", "rule-blast", "rule-growth", "rule-chain"}) {
        engine::GameObject* shownPicture = popup.howToPanel->FindChild(picture);
        ASSERT_NE(shownPicture, nullptr) << picture;
        EXPECT_EQ(shownPicture->GetComponent<engine::Image>()->sprite, picture);
    }
    TapButton("back");
    EXPECT_FALSE(popup.howToPanel->activeSelf());
    TapButton("sound");  // the switches answer again
    EXPECT_EQ(prefs().GetInt(keys::kSoundFx), 0);

    TapButton("howto");
    TapButton("tutorial");
    // The done flag is cleared by the tap itself, before any time passes; the popup's going and
    // the tutorial's coming are checked after the step.
    EXPECT_FALSE(FTUE::FtueDone());
    runner->StepSeconds(2);
    EXPECT_EQ(Popup(), nullptr);
    FTUE* tutorial = FTUE::Instance();
    ASSERT_NE(tutorial, nullptr);
    runner->StepSeconds(1);
    EXPECT_NE(FTUE::Instance(), nullptr) << "the tutorial waits for the first swipe";
    EXPECT_TRUE(tutorial->handRect->gameObject().activeInHierarchy());
}

// Without a sound device SOUND reads off and cannot be switched; VIBRATION shows only where something
// vibrates, and the rows below it close up.
TEST_F(SettingsPopupTest, ShowsOnlyWhatTheMachineHas) {
    StartPlaying();
    // The devices are changed after the game has started, so the popup has to ask for them when it
    // opens.
    auto& audio = static_cast<engine::RecordingAudio&>(runner->audio());
    audio.hasDevice = false;
    runner->haptics().canVibrate = false;
    SettingsPopup::show();
    runner->StepSeconds(0.4f);
    SettingsPopup& popup = *Popup();
    EXPECT_EQ(popup.soundImage->sprite, popup.checkSprites[0]);
    EXPECT_EQ(popup.soundLabel->text, "NO SOUND DEVICE");
    EXPECT_FALSE(popup.soundImage->GetComponent<engine::Button>()->interactable);
    EXPECT_TRUE(CurrentGame::SoundFx()) << "the stored switch is left as the player set it";
    EXPECT_FALSE(popup.vibrateRow->activeInHierarchy());
    // Kept as a number because this popup is destroyed before the second one is measured.
    const float y = [&](const char* id) {
        return ButtonWithId(id)->GetComponent<engine::RectTransform>()->CanvasRect().y;
    }("symbols");
    // Removed directly, without the closing animation. The step lets the removal finish, so that
    // Popup() and ButtonWithId() find the new popup's objects.
    app().scene().Destroy(popup.gameObject());
    runner->Step();

    audio.hasDevice = true;
    runner->haptics().canVibrate = true;
    SettingsPopup::show();
    runner->StepSeconds(0.4f);
    EXPECT_EQ(Popup()->soundLabel->text, "SOUND");
    EXPECT_TRUE(Popup()->vibrateRow->activeInHierarchy());
    // Canvas y grows upward, so a row further down has the smaller value.
    EXPECT_LT(ButtonWithId("symbols")->GetComponent<engine::RectTransform>()->CanvasRect().y, y)
        << "with VIBRATION shown the rows below move down";
}

// Every switch's label is drawn at its own size: none is long enough to be shrunk into its box.
TEST(SettingsLabelsTest, EveryLabelFitsItsBoxAtOneSize) {
    // No window is needed, and 8 by 8 pixels are enough because the labels are only measured,
    // never drawn onto the surface.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
    {
        // The inner block ends the cache's life before the renderer it was built on is destroyed.
        engine::sdl::TextCache texts(renderer, engine::sdl::FindFont(QUARTET_SOURCE_ASSETS));
        ASSERT_TRUE(texts.HasFont());
        const int size = static_cast<int>(SettingsPopup::kLabelSize);
        for (const char* label : {"SOUND", "NO SOUND DEVICE", "VIBRATION", "SYMBOLS", "REDUCED MOTION"}) {
            const engine::sdl::TextCache::Entry* e =
                texts.Get(label, size, {1, 1, 1, 1}, engine::TextAlign::Left);
            ASSERT_NE(e, nullptr) << label;
            EXPECT_LE(e->width, SettingsPopup::kLabelWidth) << label;
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}
