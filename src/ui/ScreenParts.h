// The one UI toolkit of the game's screens, the HUD over the board and the popups alike: UI objects
// with a rectangle, texts, pictures and controls, the parts every popup shares (its own canvas, the
// dimming veil, the rounded panel, a labelled button), and the colors they are drawn in.
#pragma once

#include <string>

#include "game/Palette.h"
#include "platform/App.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Rendering.h"

namespace quartet::screen {

// Canvas sorting orders: popups above the game screen, the scene transition above everything.
inline constexpr int kPopupSortingOrder = 100;
inline constexpr int kTransitionSortingOrder = 1000;

// How dark a popup's veil gets over the game screen.
inline constexpr float kPopupVeilAlpha = 0.7f;

// What text and buttons are drawn in, by the ground they sit on. Soft text (BEST, a reason, a note) is
// the quieter voice beside the white figures on both grounds, but not one color: on the darker sky a
// deeper lavender keeps it well apart from white and still reads at 4.6:1 or more, while on the
// lighter panel it has to be paler to keep its contrast (4.3:1; the sky's tone would fall to 3.8:1).
struct Style {
    engine::Color text;
    engine::Color softText;
    engine::Color button;
};
// The game screen's HUD, over the sky.
inline constexpr Style kOnSky{palette::kHudText, palette::kHudSoftText, palette::kHudButton};
// The popups and the level selector, on their panels.
inline constexpr Style kOnPanel{palette::kText, palette::kSoftText, palette::kButton};

inline constexpr engine::Color kPanelColor = palette::kPanel;
inline constexpr engine::Color kPanelRimColor = palette::kPanelRim;
inline constexpr engine::Color kQuietButtonColor = palette::kQuietButton;

// Where a UI object sits in its parent: the point of the parent it hangs from (anchor) and the
// point of itself that hangs there (pivot), both from (0, 0) lower left to (1, 1) upper right.
struct Pin {
    engine::Vec2 anchor{0.5f, 0.5f};
    engine::Vec2 pivot{0.5f, 0.5f};
};
inline constexpr engine::Vec2 kTopLeft{0, 1}, kTop{0.5f, 1}, kTopRight{1, 1}, kCentre{0.5f, 0.5f},
    kBottom{0.5f, 0};

// A child with a RectTransform `size` big at `position` from where `pin` hangs it (the parent's
// centre unless told otherwise).
engine::GameObject& UiObject(engine::GameObject& parent, const std::string& name, engine::Vec2 position,
                             engine::Vec2 size, Pin pin = {});
// A child that stretches over the whole of its parent.
engine::GameObject& FullScreen(engine::GameObject& parent, const std::string& name);
// A screen's own canvas at the scene root, stretched over the whole screen.
engine::GameObject& CanvasObject(engine::Scene& scene, const std::string& name);

engine::Image& AddImage(engine::GameObject& object, engine::Color color, float cornerRadius = 0,
                        bool raycastTarget = false);
// A picture from the sprite catalogue, tinted by `color`.
engine::Image& AddSprite(engine::GameObject& object, const std::string& sprite,
                         engine::Color color = kOnPanel.text, float cornerRadius = 0);
engine::Text& AddText(engine::GameObject& object, const std::string& text, float fontSize,
                      engine::Color color = kOnPanel.text,
                      engine::TextAlign align = engine::TextAlign::Center);
// Makes `object` a control named `id` for scripts and tests; its rectangle takes the presses.
engine::Button& AddControl(engine::GameObject& object, const std::string& id);
// A rounded image that is also a Button with `id`, and a centred label over it.
engine::Button& AddButton(engine::GameObject& parent, const std::string& name, const std::string& id,
                          const std::string& label, engine::Vec2 position, engine::Vec2 size,
                          engine::Color color = kOnPanel.button);

// Turns a template root into a popup: a canvas above the game screen.
void MakePopupCanvas(engine::GameObject& root);
// The dimming veil over the whole canvas; it swallows presses so nothing behind it reacts.
engine::Image& AddVeil(engine::GameObject& root, float alpha);
// The rounded panel with a lighter rim, centred on the canvas unless placed elsewhere.
engine::GameObject& AddPanel(engine::GameObject& root, engine::Vec2 size, engine::Vec2 position = {},
                             const std::string& name = "insideBgr");
// The round close control in the panel's upper right corner, kCloseSize reference pixels across.
inline constexpr float kCloseSize = 128;
engine::Button& AddCloseButton(engine::GameObject& panel);

// Every popup opens and closes the same way: made from its template at the scene root, its panel
// scaling in with an overshoot and out with a pull-back on real time (a frozen game does not stall
// it), the popup gone once closed.
template <class Popup>
Popup* CreatePopup(const char* templateName) {
    engine::GameObject* object = engine::app().templates().Instantiate(templateName, nullptr);
    return object ? object->GetComponent<Popup>() : nullptr;
}
void OpenPanel(engine::RectTransform& panel, float delay = 0);
void ClosePopup(engine::Component& popup, engine::RectTransform& panel);

}  // namespace quartet::screen
