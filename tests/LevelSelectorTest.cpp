// The level selector: one entry per level file, numbered by position, with its board size and best;
// choosing one stores it and restarts the game screen on that level's own game.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <variant>

#include "SaidLines.h"
#include "ScreensFixture.h"
#include "app/ScriptPlayer.h"
#include "app/ScriptSteps.h"
#include "platform/sdl/TextCache.h"
#include "state/CurrentGame.h"
#include "state/StoredGames.h"
#include "state/StoredKeys.h"
#include "ui/LevelSelector.h"
#include "ui/LevelSelectorItem.h"

using namespace quartet;

// Helpers for finding the selector's parts. Each lookup searches the scene again, because choosing
// a level restarts the game screen and turning a page changes which rows exist, so a pointer kept
// across either step may no longer be valid.
class LevelSelectorTest : public ScreensTest {
protected:
    // Turns the open selector's pages by its arrows until level k's row shows.
    void TurnTo(int k) {
        // A row can be found by its id just while its page shows, so the loop taps an arrow until
        // the id turns up. The cap of 100 turns ends the loop for a level that is not listed.
        const std::string id = "level-" + engine::FormatInt(k);
        for (int turns = 0; !ButtonWithId(id) && turns < 100; ++turns) {
            // The direction is worked out again before each tap. The selector must be open
            // already, as Selector() gives null otherwise.
            const bool forward = Selector()->PageOf(k) > Selector()->page();
            TapButton(forward ? "page-next" : "page-prev");
        }
    }
    std::vector<LevelSelectorItem*> Items() { return app().scene().FindAll<LevelSelectorItem>(); }
    LevelSelector* Selector() {
        auto all = app().scene().FindAll<LevelSelector>();
        // Null stands for a closed selector, which the test of the close button relies on.
        return all.empty() ? nullptr : all.front();
    }
};

TEST_F(LevelSelectorTest, ListsOneRowPerLevelFileTopToBottomAndFadesTheVeilIn) {
    StartPlaying(3);
    TapButton("levels");
    auto items = Items();
    ASSERT_EQ(items.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(items[i]->titleText->text, "LEVEL\n" + engine::FormatInt(i + 1));
        EXPECT_EQ(items[i]->index, i + 1);
        EXPECT_NE(ButtonWithId("level-" + engine::FormatInt(i + 1)), nullptr);
    }
    // The y axis points up here, so a larger anchored y is a higher row and level 1 has to have
    // the largest.
    auto y = [](LevelSelectorItem* item) {
        return item->gameObject().GetComponent<engine::RectTransform>()->anchoredPosition.y;
    };
    EXPECT_GT(y(items[0]), y(items[1]));
    EXPECT_GT(y(items[1]), y(items[2]));
    // Read before the fade has had its time; after another 0.4 s the alpha has to have arrived at
    // 0.7.
    EXPECT_LT(Selector()->bgr->color.a, 0.7f) << "the veil fades in from clear";
    runner->StepSeconds(0.4f);
    EXPECT_NEAR(Selector()->bgr->color.a, 0.7f, 1e-4f);
    engine::Button* restart = ButtonWithId("restart-game");
    auto* rect = restart->gameObject().GetComponent<engine::RectTransform>();
    // The restart button still exists under the veil and is found by its id. What must fail is the
    // hit test: a touch at its centre reaches no button at all.
    EXPECT_EQ(engine::PointerInput::ButtonAt(app().scene(), rect->CanvasRect().Center()), nullptr)
        << "the veil covers the game screen";
}

// Each level keeps its own game: choosing one parks the game in progress and brings the chosen
// one back, or a fresh one; the coins are one purse.
TEST_F(LevelSelectorTest, EachLevelKeepsItsOwnGameAndTheSelectorShowsThem) {
    SkipTutorial();
    WriteLevel(1, SimpleLevel("4"));
    WriteLevel(2, SimpleLevel("6"));
    // Keys without a prefix belong to the live game. No level index is stored, so level 1 is
    // played and these counters and cells count as its own.
    prefs().SetInt(keys::kScore, 340);
    prefs().SetInt(keys::kBestScore, 400);
    prefs().SetInt(keys::kMoney, 12);
    prefs().SetString("0,0", "2,0,2,False");
    prefs().SetString("5,5", "2,0,3,False");  // left over from an older, bigger board
    StartGame();
    // The order matters: the panel gets 0.4 s to open before its row is tapped, then the
    // transition has to finish before board() and level() are read for the chosen level.
    auto choose = [&](int k) {
        LevelSelector::Show();
        runner->StepSeconds(0.4f);
        TapButton("level-" + engine::FormatInt(k));
        FinishTransition();
        runner->Step();
    };
    // Gathers the live board as stored, leaving out counters and other keys. Cell values must be
    // strings, since std::get throws on any other type in the variant.
    auto liveCells = [&] {
        std::map<std::string, std::string> cells;
        for (const auto& [key, value] : prefs().All())
            if (StoredGames::IsCellKey(key)) cells[key] = std::get<std::string>(value);
        return cells;
    };

    LevelSelector::Show();
    runner->StepSeconds(0.4f);
    auto items = Items();
    ASSERT_EQ(items.size(), 2u);
    // Level 1's best comes from the game in progress, while level 2 has no stored game yet and
    // shows 0.
    EXPECT_EQ(items[0]->detailText->text, "4x4  ENDLESS");
    EXPECT_EQ(items[0]->bestText->text, "BEST 400");
    EXPECT_EQ(items[1]->bestText->text, "BEST 0");
    EXPECT_EQ(items[0]->background->color, LevelSelectorItem::kInProgressColor) << "the level in progress";
    EXPECT_NE(items[1]->background->color, LevelSelectorItem::kInProgressColor);
    TapButton("close");
    runner->StepSeconds(0.4f);

    choose(2);
    EXPECT_EQ(prefs().GetInt(keys::kSelectedLevelIndex), 2);
    EXPECT_EQ(board().boardSize.first, 6);
    EXPECT_EQ(CurrentGame::score(), 0);
    EXPECT_EQ(CurrentGame::bestScore(), 0);
    EXPECT_EQ(level().scoreText->text, "0");
    EXPECT_EQ(OccupiedCells(), 1) << "a fresh game: one random group, nothing of level 1's";
    EXPECT_EQ(prefs().GetInt(keys::kMoney), 12);
    // A snapshot to compare with after a round trip through level 1. It has 36 entries for a 6 x 6
    // board with one group on it, so empty cells are stored too.
    const std::map<std::string, std::string> levelTwo = liveCells();
    EXPECT_EQ(levelTwo.size(), 36u);

    choose(1);
    EXPECT_EQ(board().boardSize.first, 4);
    EXPECT_EQ(CurrentGame::score(), 340);
    EXPECT_EQ(CurrentGame::bestScore(), 400);
    EXPECT_EQ(prefs().GetString("0,0"), "2,0,2,False");
    EXPECT_EQ(OccupiedCells(), 1);
    // 17 is the 16 cells of the 4 x 4 board plus the left-over "5,5". Had level 2's cells stayed
    // live, there would be 36.
    EXPECT_EQ(liveCells().size(), 17u)
        << "no cell of the 6 x 6 game is live; the older board's waits for a move";
    EXPECT_EQ(prefs().GetString("5,5"), "2,0,3,False");
    LevelSelector::Show();
    runner->StepSeconds(0.4f);
    // Level 2 is parked by now, so this best is read from its parked game and not from the live
    // counters.
    EXPECT_EQ(Items()[1]->bestText->text, "BEST 0");
    TapButton("close");
    runner->StepSeconds(0.4f);

    choose(2);
    // Comparing whole maps also shows that level 1's left-over "5,5" was parked with level 1 and
    // did not replace level 2's own cell of that name.
    EXPECT_EQ(liveCells(), levelTwo) << "level 2's game comes back as it was left";
    EXPECT_EQ(prefs().GetInt(keys::kMoney), 12);
    auto& events = runner->analytics().events;
    EXPECT_EQ(events.back().event, "level_started");
    EXPECT_EQ(events.back().level, 2);
}

TEST_F(LevelSelectorTest, ListsTheLevelNumbersThatExist) {
    WriteLevel(1, SimpleLevel());
    WriteLevel(3, SimpleLevel());
    dir.Write("Levels/notes.txt", "not a level");
    StartGame();
    LevelSelector::Show();
    std::vector<std::string> titles;
    for (LevelSelectorItem* item : Items()) titles.push_back(item->titleText->text);
    // The second row says 3, its file's number, although it is second in the list. The text file
    // in the same folder gets no row.
    EXPECT_EQ(titles, (std::vector<std::string>{"LEVEL\n1", "LEVEL\n3"}));
    EXPECT_NE(ButtonWithId("level-3"), nullptr);
}

TEST_F(LevelSelectorTest, CloseShrinksThePanelAndRemovesThePopup) {
    StartPlaying(2);
    LevelSelector::Show();
    runner->StepSeconds(0.4f);
    TapButton("close");
    // The popup outlives the tap while its panel shrinks; 0.35 s is enough for that to end and for
    // the rows to go with it.
    runner->StepSeconds(0.35f);
    EXPECT_EQ(Selector(), nullptr);
    EXPECT_TRUE(Items().empty());
}

// The live game carries its level's number: when the stored index comes to name another level
// (levels cut from the folder, a file renamed or deleted while played), that game is parked under
// its own number, never shown or parked as another level's, and comes back with its file.
class LevelFolderChangeTest : public LevelSelectorTest {
protected:
    // Runs before each test of this fixture, so the tests can go straight to filling the store. A
    // test that makes a new runner has to skip the tutorial again.
    void SetUp() override { SkipTutorial(); }
    void Choose(int k) {
        LevelSelector::Show();
        runner->StepSeconds(0.4f);
        // Level 12 does not fit on the first page of eight rows, so the page is turned before the
        // tap.
        TurnTo(k);
        TapButton("level-" + engine::FormatInt(k));
        FinishTransition();
        runner->Step();
    }
    void RemoveLevel(int k) {
        // Removing a file that is not there is no error; std::filesystem::remove then just returns
        // false.
        std::filesystem::remove(dir / ("Levels/Level " + engine::FormatInt(k) + ".json"));
    }
    // A game stored behind `prefix` ("" for the live one): its score, best and one cell.
    void StoreGame(const std::string& prefix, int score, int best, const std::string& cell) {
        // The number of the level the game belongs to is not written here. Tests that need it set
        // kLevelInProgress themselves.
        prefs().SetInt(prefix + keys::kScore, score);
        prefs().SetInt(prefix + keys::kBestScore, best);
        prefs().SetString(prefix + cell, "2,0,3,False");
    }
};

TEST_F(LevelFolderChangeTest, AFolderCutFromTwelveLevelsToThreeKeepsLevelTwelvesGameForItsFile) {
    for (int k = 1; k <= 12; ++k) WriteLevel(k, SimpleLevel("4"));
    prefs().SetInt(keys::kSelectedLevelIndex, 12);
    prefs().SetInt(keys::kLevelInProgress, 12);
    // The two games differ in score and in the cell they occupy, 3,3 against 0,0, so each check
    // below can tell whose game it sees.
    StoreGame("", 1420, 1420, "3,3");
    StoreGame(keys::ParkedPrefix(1), 1000, 1000, "0,0");
    for (int k = 4; k <= 12; ++k) RemoveLevel(k);
    // Has to exist before StartGame, as the line it looks for is said while the game starts.
    SaidLines said;
    StartGame();
    EXPECT_EQ(level().levelText->text, "LEVEL 1");
    EXPECT_EQ(level().scoreText->text, "1000") << "level 1's own game, not level 12's";
    EXPECT_EQ(prefs().GetString("0,0"), "2,0,3,False");
    EXPECT_EQ(prefs().GetString("3,3"), "") << "level 12's cell is not on level 1's board";
    // Being parked takes the counters and the cells alike; a score without its board would not
    // bring the game back.
    EXPECT_EQ(prefs().GetInt(keys::ParkedPrefix(12) + keys::kScore), 1420);
    EXPECT_EQ(prefs().GetString(keys::ParkedPrefix(12) + "3,3"), "2,0,3,False");
    EXPECT_NE(said.Text().find("the game in progress is level 12's, which is not in " + (dir / "Levels") +
                               "; it is kept for level 12, and level 1's own game is played"),
              std::string::npos)
        << said.Text();

    Choose(2);
    EXPECT_EQ(prefs().GetInt(keys::ParkedPrefix(1) + keys::kBestScore), 1000) << "parked as level 1's";
    // The files return while the game runs, and the selector opened next already lists them.
    for (int k = 4; k <= 12; ++k) WriteLevel(k, SimpleLevel("4"));
    Choose(12);
    EXPECT_EQ(level().levelText->text, "LEVEL 12");
    EXPECT_EQ(CurrentGame::score(), 1420);
    EXPECT_EQ(CurrentGame::bestScore(), 1420);
    EXPECT_EQ(prefs().GetString("3,3"), "2,0,3,False") << "level 12's game comes back with its file";
}

TEST_F(LevelFolderChangeTest, AGapLeftByARemovedLevelPlaysTheNextLevelsOwnGame) {
    for (int k = 1; k <= 3; ++k) WriteLevel(k, SimpleLevel("5"));
    // The index is a position in the list of files, while kLevelInProgress is a level's number.
    // They agree at 2 until Level 2 is removed; after that, position 2 is level 3.
    prefs().SetInt(keys::kSelectedLevelIndex, 2);
    prefs().SetInt(keys::kLevelInProgress, 2);
    StoreGame("", 700, 700, "1,1");
    StoreGame(keys::ParkedPrefix(3), 300, 500, "2,2");
    RemoveLevel(2);  // Level 1 and Level 3: the stored index 2 now plays level 3
    StartGame();
    EXPECT_EQ(level().levelText->text, "LEVEL 3");
    // Score 300 and best 500 differ on purpose, so counters swapped on the way back would show.
    EXPECT_EQ(CurrentGame::score(), 300) << "level 3's own game, not level 2's";
    EXPECT_EQ(CurrentGame::bestScore(), 500);
    EXPECT_EQ(prefs().GetString("2,2"), "2,0,3,False");
    EXPECT_EQ(prefs().GetInt(keys::ParkedPrefix(2) + keys::kScore), 700);
    EXPECT_EQ(prefs().GetString(keys::ParkedPrefix(2) + "1,1"), "2,0,3,False");
}

TEST_F(LevelFolderChangeTest, AFileDeletedOrRenamedWhilePlayedIsParkedUnderItsOwnNumber) {
    for (const bool renamed : {false, true}) {
        SCOPED_TRACE(renamed ? "renamed" : "deleted");
        // Each case gets its own runner, and the store is then filled again from the start.
        MakeRunner();
        SkipTutorial();
        for (int k = 1; k <= 3; ++k) WriteLevel(k, SimpleLevel("5"));
        prefs().SetInt(keys::kSelectedLevelIndex, 3);
        // kLevelInProgress is left unset here, so the game has to take its number from the level
        // that index 3 names at the start.
        StoreGame("", 1960, 1960, "4,4");
        StoreGame(keys::ParkedPrefix(2), 900, 1080, "1,1");
        StartGame();
        EXPECT_EQ(level().scoreText->text, "1960") << "a store without the level's number plays as before";
        RemoveLevel(3);
        // A rename is played as a removal plus a new file. Position 3 now holds level 7, so
        // parking by position would file level 3's game under 7.
        if (renamed) WriteLevel(7, SimpleLevel("5"));
        Choose(1);
        // Level 2's parked game must be untouched: had the live game been parked under 2, this
        // best would read 1960 instead of 1080.
        EXPECT_EQ(prefs().GetInt(keys::ParkedPrefix(2) + keys::kBestScore), 1080);
        EXPECT_EQ(prefs().GetString(keys::ParkedPrefix(2) + "1,1"), "2,0,3,False");
        EXPECT_EQ(prefs().GetInt(keys::ParkedPrefix(3) + keys::kBestScore), 1960);
        EXPECT_EQ(prefs().GetString(keys::ParkedPrefix(3) + "4,4"), "2,0,3,False");
        Choose(2);
        EXPECT_EQ(CurrentGame::score(), 900);
        EXPECT_EQ(CurrentGame::bestScore(), 1080);
        WriteLevel(3, SimpleLevel("5"));
        Choose(3);
        EXPECT_EQ(CurrentGame::score(), 1960);
        EXPECT_EQ(prefs().GetString("4,4"), "2,0,3,False");
    }
}

// A parked game's counters are checked as they come back: what no play can make is named and
// mended, never taken silently as 0 or as it is.
TEST_F(LevelFolderChangeTest, ParkedCountersNoPlayCanMakeAreNamedAsTheyComeBack) {
    WriteLevel(1, SimpleLevel());
    WriteLevel(2, SimpleLevel());
    StartGame();
    const std::string parked = keys::ParkedPrefix(2);
    // One counter has the wrong type and the other is out of range, so both kinds of bad value are
    // met in a single return.
    prefs().SetString(parked + keys::kScore, "lots");
    prefs().SetInt(parked + keys::kBestScore, -5);
    // Starts listening after StartGame, so that what it holds comes from choosing level 2.
    SaidLines said;
    Choose(2);
    EXPECT_NE(
        said.Text().find("quartet: stored level 2/score is \"lots\", not a number; it starts again from 0"),
        std::string::npos)
        << said.Text();
    EXPECT_NE(said.Text().find("quartet: stored level 2/bestScore is -5, outside 0 to 2147483647; it starts "
                               "again from 0"),
              std::string::npos);
    EXPECT_EQ(CurrentGame::score(), 0);

    // Written after Choose(2) has parked level 1's game; set any earlier, these values would be
    // overwritten by the parking.
    prefs().SetInt(keys::ParkedPrefix(1) + keys::kScore, 340);
    prefs().SetInt(keys::ParkedPrefix(1) + keys::kBestScore, 100);
    SaidLines raised;
    Choose(1);
    // The whole output is compared, so any further message fails the test. Best 100 under score
    // 340 becomes 340, in the counter and on the label.
    EXPECT_EQ(raised.Text(),
              "quartet: stored level 1/bestScore 100 is below its score 340; it is raised to 340\n");
    EXPECT_EQ(CurrentGame::bestScore(), 340);
    EXPECT_EQ(level().bestText->text, "340");
}

// A hundred levels: each page holds what fits at a readable size, the arrows reach every level,
// the keys move a ring through the rows and pages and Enter chooses the row it is on, and a script's
// tap:level=K turns the pages as a player would.
TEST_F(LevelSelectorTest, AHundredLevelsArePagedAndEveryOneIsReachable) {
    SkipTutorial();
    for (int k = 1; k <= 100; ++k) WriteLevel(k, SimpleLevel());
    prefs().SetInt(keys::kSelectedLevelIndex, 42);
    StartGame();
    EnsureSounds();
    LevelSelector::Show();
    runner->StepSeconds(0.4f);
    ASSERT_NE(Selector(), nullptr);
    // Eight rows to a page: 100 levels fill twelve pages and leave four rows for a thirteenth.
    EXPECT_EQ(Selector()->pageCount(), 13);
    // Pages count from 0. Level 42 is at offset 41, and 41 / 8 gives page 5, the same as 40 / 8:
    // levels 41 to 48.
    EXPECT_EQ(Selector()->page(), 40 / LevelSelector::kPerPage) << "opens on the level in progress";
    EXPECT_EQ(Selector()->FocusedLevel(), 42);

    std::set<int> seen;
    while (Selector()->page() > 0) TapButton("page-prev");
    for (int page = 0; page < Selector()->pageCount(); ++page) {
        auto items = Items();
        EXPECT_LE(items.size(), static_cast<std::size_t>(LevelSelector::kPerPage));
        for (LevelSelectorItem* item : items) {
            // insert reports false for a level already seen. With the count of 100 below, this
            // proves that each level is listed exactly once.
            EXPECT_TRUE(seen.insert(item->index).second) << item->index;
            auto* rect = item->GetComponent<engine::RectTransform>();
            // The topmost button at the row's centre must be the row's own, so nothing lies over
            // it.
            EXPECT_EQ(engine::PointerInput::ButtonAt(app().scene(), rect->CanvasRect().Center()),
                      item->GetComponent<engine::Button>())
                << "row " << item->index << " takes a touch";
        }
        if (page + 1 < Selector()->pageCount()) TapButton("page-next");
    }
    EXPECT_EQ(seen.size(), 100u);
    EXPECT_EQ(ButtonWithId("page-next"), nullptr) << "no arrow past the last page";

    // The keys: a page back, a row down, and Enter.
    Selector()->ShowPage(0);
    engine::Button* left = ButtonWithId("key-left");
    ASSERT_NE(left, nullptr);
    // From the first row to the last takes 99 presses, so 100 also checks that the ring stops at
    // the end and does not wrap to level 1. The key button is looked up anew for each press, as
    // pages turn in between.
    for (int i = 0; i < 100; ++i) ButtonWithId("key-down")->onClick();
    EXPECT_EQ(Selector()->FocusedLevel(), 100);
    EXPECT_EQ(Selector()->page(), 12);
    ButtonWithId("key-left")->onClick();
    // A page back keeps the place within the page: 100 is the fourth row of 97 to 100, and 92 the
    // fourth of 89 to 96.
    EXPECT_EQ(Selector()->FocusedLevel(), 92);
    ButtonWithId("key-up")->onClick();
    EXPECT_EQ(Selector()->FocusedLevel(), 91);
    ButtonWithId("key-enter")->onClick();
    FinishTransition();
    runner->Step();
    EXPECT_EQ(level().levelNumber, 91);

    // A script's tap on a level pages to it.
    ScriptPlayer player(*runner);
    player.Run(*ParseScriptStep("tap:levels"), 0);
    runner->StepSeconds(0.4f);
    // The selector opened on level 91's page, 90 / 8 = 11, so the step has to turn back to page 0
    // by itself. It also sees the restart through: level 3 is checked with no FinishTransition in
    // between.
    player.Run(*ParseScriptStep("tap:level=3"), 1);
    EXPECT_EQ(level().levelNumber, 3);
    EXPECT_TRUE(player.Report()["ignored"].empty()) << player.Report()["ignored"];
}

// Every text of the selector is at least as tall as the HUD's BEST label and drawn at its size; the
// level in progress reads as dark ink on a light row.
TEST_F(LevelSelectorTest, RowsAreReadableAndTheLevelInProgressStandsOut) {
    SkipTutorial();
    for (int k = 1; k <= 3; ++k) WriteLevel(k, SimpleLevel());
    StartGame();
    LevelSelector::Show();
    runner->StepSeconds(0.4f);
    // Walks up through the parents, so a text counts at whatever depth it sits below the selector.
    auto inSelector = [&](const engine::GameObject* o) {
        for (; o; o = o->parent())
            if (o == &Selector()->gameObject()) return true;
        return false;
    };
    int texts = 0;
    for (engine::Text* t : app().scene().FindAll<engine::Text>())
        if (inSelector(&t->gameObject()) && t->gameObject().activeInHierarchy() && !t->text.empty()) {
            EXPECT_GE(t->fontSize, LevelSelectorItem::kSmallestText) << t->text;
            ++texts;
        }
    // Guards against a loop that matched nothing. Title, detail and best on three rows already
    // make nine.
    EXPECT_GT(texts, 8);
    // Relative luminance as WCAG defines it: each sRGB channel is made linear, then weighted by
    // how bright the eye finds it.
    auto luminance = [](engine::Color c) {
        auto lin = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
        return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
    };
    const float light = luminance(LevelSelectorItem::kInProgressColor),
                dark = luminance(LevelSelectorItem::kInProgressText);
    // The WCAG contrast ratio, which runs from 1 to 21 (black on white: 1.05 / 0.05). The light
    // colour is on top, so swapping the two colours would give less than 1 and fail as well.
    EXPECT_GE((light + 0.05f) / (dark + 0.05f), 7.0f);
    // No level index is stored, so level 1 is in progress and its row is the first.
    LevelSelectorItem* current = Items()[0];
    EXPECT_EQ(current->background->color, LevelSelectorItem::kInProgressColor);
    EXPECT_EQ(current->titleText->color, LevelSelectorItem::kInProgressText);
    EXPECT_EQ(current->bestText->color, LevelSelectorItem::kInProgressText);

    // The longest texts a row can hold fit their boxes at their sizes.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    // A software renderer draws into a surface and needs no window. The text is measured and not
    // shown, so 8 x 8 pixels are enough.
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    {
        // The inner block ends the cache's life before the renderer is destroyed, since SDL
        // textures must not be used once their renderer is gone.
        engine::sdl::TextCache cache(renderer, engine::sdl::FindFont(QUARTET_SOURCE_ASSETS));
        auto width = [&](const std::string& text, float size) {
            const auto* e = cache.Get(text, static_cast<int>(size), {1, 1, 1, 1}, engine::TextAlign::Left);
            // A text that could not be made counts as far too wide, so a missing font fails the
            // checks and cannot pass as width 0.
            return e ? e->width : 100000;
        };
        const float box = current->detailText->GetComponent<engine::RectTransform>()->sizeDelta.x;
        EXPECT_LE(width("12x12  GOAL 99999", current->detailText->fontSize), box);
        EXPECT_LE(width("BEST 9999999", current->bestText->fontSize), box);
        EXPECT_LE(width("LEVEL\n100", current->titleText->fontSize),
                  current->titleText->GetComponent<engine::RectTransform>()->sizeDelta.x);
    }
    // The renderer goes first because it draws into the surface.
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}
