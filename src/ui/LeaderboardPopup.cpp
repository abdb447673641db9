// The leaderboard popup: asks the server for today's top and fills the rows when it answers.
#include "ui/LeaderboardPopup.h"

#include "game/DailyGame.h"
#include "game/rules/DailyBoard.h"
#include "platform/App.h"
#include "platform/Format.h"
#include "platform/GameObject.h"
#include "state/ServerUplink.h"
#include "ui/ScreenParts.h"
#include "ui/Sounds.h"

namespace quartet {

namespace {

// The player's own line: the verified place, or the day's result while its rank has not come.
std::string PlaceLine(const ServerUplink* uplink, long long day) {
    // A null uplink and an uplink that has no rank for the day both end up as an empty rank, so
    // each falls through to the stored result below.
    const auto rank = uplink ? uplink->DailyRank(rules::DateOf(day)) : std::nullopt;
    if (rank) return "YOUR PLACE TODAY: #" + engine::FormatInt(*rank);
    if (const std::optional<int> result = DailyGame::ResultOf(day))
        return "YOUR SCORE TODAY: " + engine::FormatInt(*result) + ", NOT RANKED YET";
    return "PLAY TODAY'S DAILY BOARD TO RANK";
}

}  // namespace

// Nothing is shown when CreatePopup returns null.
void LeaderboardPopup::show() {
    if (auto* popup = screen::CreatePopup<LeaderboardPopup>("LeaderboardPopup")) popup->showClass();
}

void LeaderboardPopup::showClass() {
    Sounds::Play(SoundType::Click);
    // Set before the request goes out, so an answer overwrites it however early it comes.
    statusText->text = "LOADING";
    // The daily board's day (the one --date sets, or the UTC day now), as the server names it.
    const long long today = DailyGame::Today();
    ServerUplink* uplink = ServerUplink::Of(engine::app());
    placeText->text = PlaceLine(uplink, today);
    if (uplink) {
        // The answer can come after the popup has been closed and destroyed. The Ref tests false
        // by then, where a captured this would dangle.
        engine::Ref<LeaderboardPopup> self(this);
        // The day is captured along with the popup, so an answer that arrives after midnight still
        // fills in the place for the day that was asked about.
        uplink->RequestTop(
            rules::DateOf(today), kRows, [self, today](std::optional<std::vector<LeaderboardRow>> rows) {
                if (!self) return;
                // A result submitted meanwhile may have brought its rank.
                self->placeText->text = PlaceLine(ServerUplink::Of(engine::app()), today);
                // No value means the request failed; an empty list is a real answer for a day
                // without results. The two get different status lines.
                if (!rows) {
                    self->statusText->text = "OFFLINE";
                    return;
                }
                self->statusText->text = rows->empty() ? "NO RESULTS YET TODAY" : "";
                for (std::size_t i = 0; i < self->rowTexts.size(); ++i)
                    self->rowTexts[i]->text = i < rows->size() ? "#" + engine::FormatInt((*rows)[i].rank) +
                                                                     "  " + (*rows)[i].name + "  " +
                                                                     engine::FormatInt((*rows)[i].score)
                                                               : "";
            });
    } else {
        statusText->text = "OFFLINE";
    }
    // The panel opens without waiting for the server.
    screen::OpenPanel(*insideBgr);
}

void LeaderboardPopup::hideClass() {
    Sounds::Play(SoundType::Click);
    screen::ClosePopup(*this, *insideBgr);
}

void LeaderboardPopup::BuildTemplate(engine::GameObject& root) {
    using namespace screen;
    MakePopupCanvas(root);
    auto& popup = root.AddComponent<LeaderboardPopup>();
    AddVeil(root, 0.7f);
    engine::GameObject& panel = AddPanel(root, {900, 1250});
    popup.insideBgr = panel.GetComponent<engine::RectTransform>();
    AddText(UiObject(panel, "Title", {0, 520}, {800, 110}), "TODAY'S BEST", 76);
    popup.statusText = &AddText(UiObject(panel, "Status", {0, 420}, {800, 70}), "", 44, kOnPanel.softText);
    // Ten rows 70 apart run from 330 down to 330 - 9 * 70 = -300, which stays clear of the place
    // line at -400. A larger kRows needs a smaller step or a taller panel.
    float y = 330;
    for (int i = 0; i < kRows; ++i, y -= 70)
        popup.rowTexts.push_back(&AddText(UiObject(panel, "Row", {0, y}, {820, 64}), "", 44));
    popup.placeText = &AddText(UiObject(panel, "Place", {0, -400}, {820, 70}), "", 44, kOnPanel.softText);
    engine::Ref<LeaderboardPopup> self(&popup);
    AddCloseButton(panel).onClick = [self] {
        if (self) self->hideClass();
    };
}

}  // namespace quartet
