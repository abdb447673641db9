// The level selector: its opening, its pages of rows, the focus the keys move, and its closing.
#include "ui/LevelSelector.h"

#include <algorithm>

#include "game/Level.h"
#include "game/LevelFacts.h"
#include "game/LevelFiles.h"
#include "platform/App.h"
#include "platform/Format.h"
#include "platform/GameObject.h"
#include "platform/GridLayoutGroupCentered.h"
#include "platform/Tweens.h"
#include "state/StoredGames.h"
#include "state/StoredKeys.h"
#include "ui/LevelSelectorItem.h"
#include "ui/ScreenParts.h"
#include "ui/Sounds.h"

namespace quartet {

namespace {

// The layout's cells, the height of the list and the focus ring are all derived from this size, so
// they change together.
constexpr engine::Vec2 kRowSize{900, 150};
constexpr float kRowSpacing = 16;

}  // namespace

void LevelSelector::Show() {
    if (LevelSelector* selector = create()) selector->ShowClass();
}

LevelSelector* LevelSelector::create() { return screen::CreatePopup<LevelSelector>("LevelSelector"); }

// Rounds up, so a partly filled last page counts: if a page held 8 rows, 17 levels would give (17
// + 7) / 8 = 3. An empty list still has one page, which keeps the clamp in ShowPage valid.
int LevelSelector::pageCount() const {
    return std::max(1, (static_cast<int>(levels_.size()) + kPerPage - 1) / kPerPage);
}

// Pages go by position in the list, not by level number, so gaps in the numbering leave no empty
// rows. A level that is not listed gives -1.
int LevelSelector::PageOf(int level) const {
    auto at = std::find(levels_.begin(), levels_.end(), level);
    return at == levels_.end() ? -1 : static_cast<int>(at - levels_.begin()) / kPerPage;
}

// focus_ is an index into levels_, not a level number; 0 stands for no level at all.
int LevelSelector::FocusedLevel() const {
    return levels_.empty() ? 0 : levels_[static_cast<std::size_t>(focus_)];
}

void LevelSelector::ShowClass() {
    insideBgr->gameObject().localScale = {0, 0, 0};
    bgr->color = {0, 0, 0, 0};
    engine::tweens::Fade(*bgr, 0.7f, 0.2f)->SetUpdate(true);
    screen::OpenPanel(*insideBgr);

    // One row per level file that exists, by its number; the page of the level in progress first.
    const LevelFiles files = LevelFiles::Find(engine::app().resources());
    levels_ = files.numbers;
    // With no level files there is no number to look up, and 0 then marks no level as in progress.
    inProgress_ =
        files.numbers.empty() ? 0 : StoredGames::LevelInProgress(files.NumberFor(Level::selectedIndex()));
    auto at = std::find(levels_.begin(), levels_.end(), inProgress_);
    // If the level in progress has no file any more, the focus falls back to the first row.
    focus_ = at == levels_.end() ? 0 : static_cast<int>(at - levels_.begin());
    // focus_ has to be set first: ShowPage moves a focus that lies outside the page it shows to
    // that page's first row.
    ShowPage(focus_ / kPerPage);
}

void LevelSelector::ShowPage(int wanted) {
    // Callers may pass a page before the first or after the last; it is clamped here.
    page_ = std::clamp(wanted, 0, pageCount() - 1);
    // A destroyed row may still be listed among the children for a while, which is why
    // PlaceFocusRing skips those when it counts rows.
    for (engine::GameObject* row : contents->children()) gameObject().scene().Destroy(*row);
    const std::size_t first = static_cast<std::size_t>(page_) * kPerPage;
    for (std::size_t i = first; i < levels_.size() && i < first + kPerPage; ++i) {
        engine::GameObject* entry =
            engine::app().templates().Instantiate(levelSelectorItemTemplate, contents);
        // Without an entry the page stays short, and PlaceFocusRing hides the ring if the focused
        // row was not made.
        if (!entry) break;
        if (auto* item = entry->GetComponent<LevelSelectorItem>()) {
            const int k = levels_[i];
            const LevelFacts facts = LevelFacts::Of(k);
            item->Init(k);
            item->Describe(facts.boardSize, StoredGames::BestOf(k, inProgress_), k == inProgress_);
            item->ShowGoal(facts.goal, StoredGames::CounterOf(k, inProgress_, keys::kStars));
        }
    }
    // Has to come before PlaceFocusRing, which reads the positions given to the rows here.
    if (auto* layout = contents->GetComponent<engine::GridLayoutGroupCentered>()) layout->Layout();
    pageText->text = "PAGE " + engine::FormatInt(page_ + 1) + " / " + engine::FormatInt(pageCount());
    previousPage->SetActive(page_ > 0);
    nextPage->SetActive(page_ + 1 < pageCount());
    // After a page button the focus is on another page and jumps to the first row of this one.
    // MoveFocus has already set a focus on the wanted page, so it is kept.
    if (focus_ / kPerPage != page_) focus_ = page_ * kPerPage;
    PlaceFocusRing();
}

void LevelSelector::MoveFocus(int step) {
    if (levels_.empty()) return;
    // A page step near the end stops at the last level: with 20 levels, focus 15 and a step of 8,
    // the focus becomes 19.
    focus_ = std::clamp(focus_ + step, 0, static_cast<int>(levels_.size()) - 1);
    // Rows are rebuilt only when the page changes; within a page just the ring moves.
    if (focus_ / kPerPage != page_)
        ShowPage(focus_ / kPerPage);
    else
        PlaceFocusRing();
}

void LevelSelector::PlaceFocusRing() {
    // The focus counts through the whole list, the rows only through this page.
    const int row = focus_ - page_ * kPerPage;
    const std::vector<engine::GameObject*> rows = [&] {
        std::vector<engine::GameObject*> alive;
        for (engine::GameObject* r : contents->children())
            if (!r->IsDestroyed()) alive.push_back(r);
        return alive;
    }();
    if (levels_.empty() || row < 0 || row >= static_cast<int>(rows.size())) {
        focusRing->SetActive(false);
        return;
    }
    focusRing->SetActive(true);
    auto* ring = focusRing->GetComponent<engine::RectTransform>();
    // A row's position is relative to the list, while the ring is the list's sibling in the panel,
    // so the list's own position is added.
    ring->anchoredPosition =
        contents->GetComponent<engine::RectTransform>()->anchoredPosition +
        rows[static_cast<std::size_t>(row)]->GetComponent<engine::RectTransform>()->anchoredPosition;
}

void LevelSelector::ChooseFocused() {
    if (levels_.empty()) return;
    Sounds::Play(SoundType::Click);
    LevelSelectorItem::Choose(FocusedLevel());
}

void LevelSelector::hideClass() { screen::ClosePopup(*this, *insideBgr); }

void LevelSelector::BuildTemplate(engine::GameObject& root) {
    using namespace screen;
    MakePopupCanvas(root);
    auto& selector = root.AddComponent<LevelSelector>();
    // Starts fully transparent; ShowClass fades it in.
    selector.bgr = &AddVeil(root, 0);

    engine::GameObject& panel = AddPanel(root, {1000, 1680});
    selector.insideBgr = panel.GetComponent<engine::RectTransform>();
    AddText(UiObject(panel, "Title", {0, 740}, {700, 110}), "LEVELS", 80);

    // The ring under the focused row: a bright rim just outside it.
    engine::GameObject& ring = UiObject(panel, "focusRing", {0, 0}, {kRowSize.x + 24, kRowSize.y + 24});
    // Created before the list so that it lies beneath the rows. Being 24 larger each way, it shows
    // a rim of 12 on every side.
    AddImage(ring, palette::kFocusRing, 52);
    selector.focusRing = &ring;

    // n rows have n - 1 gaps, so one spacing is taken off: two rows need 2 * 166 - 16 = 316.
    const float height = LevelSelector::kPerPage * (kRowSize.y + kRowSpacing) - kRowSpacing;
    engine::GameObject& list = UiObject(panel, "contents", {0, 10}, {kRowSize.x, height});
    auto& layout = list.AddComponent<engine::GridLayoutGroupCentered>();
    layout.cellSize = kRowSize;
    layout.spacing = {0, kRowSpacing};
    layout.constraintCount = 1;
    layout.startCorner = engine::GridLayoutGroupCentered::StartCorner::UpperLeft;
    selector.contents = &list;

    engine::Ref<LevelSelector> self(&selector);
    const float barY = -740;
    selector.pageText =
        &AddText(UiObject(panel, "Page", {0, barY}, {440, 70}), "PAGE 1 / 1", 48, kOnPanel.softText);
    engine::GameObject& previous = UiObject(panel, "PreviousPage", {-330, barY}, {150, 120});
    AddSprite(previous, "arrow-left", kOnPanel.text);
    AddControl(previous, "page-prev").onClick = [self] {
        if (self) self->ShowPage(self->page() - 1);
    };
    selector.previousPage = &previous;
    engine::GameObject& next = UiObject(panel, "NextPage", {330, barY}, {150, 120});
    AddSprite(next, "arrow-right", kOnPanel.text);
    AddControl(next, "page-next").onClick = [self] {
        if (self) self->ShowPage(self->page() + 1);
    };
    selector.nextPage = &next;

    // The keys' controls: no place on the screen, only ids the window's arrows and Enter press.
    // Up and down step through the rows, left and right a page at a time.
    auto key = [&](const char* id, std::function<void()> act) {
        // The object's name and the control's id are the same string.
        AddControl(UiObject(panel, id, {0, 0}, {0, 0}), id).onClick = std::move(act);
    };
    key("key-up", [self] {
        if (self) self->MoveFocus(-1);
    });
    key("key-down", [self] {
        if (self) self->MoveFocus(1);
    });
    key("key-left", [self] {
        // Moves the focus by a page's worth of rows instead of calling ShowPage, so the focus
        // keeps its place within the page unless the list ends first.
        if (self) self->MoveFocus(-LevelSelector::kPerPage);
    });
    key("key-right", [self] {
        if (self) self->MoveFocus(LevelSelector::kPerPage);
    });
    key("key-enter", [self] {
        if (self) self->ChooseFocused();
    });

    AddCloseButton(panel).onClick = [self] {
        if (self) self->hideClass();
    };
}

}  // namespace quartet
