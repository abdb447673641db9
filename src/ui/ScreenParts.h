// Building blocks of the screens' templates: UI objects with a rectangle, and the parts every
// popup shares (its own canvas, the dimming veil, the rounded panel, a labelled button), with the
// palette colors they are drawn in.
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

inline constexpr engine::Color kPanelColor = palette::kPanel;
inline constexpr engine::Color kPanelRimColor = palette::kPanelRim;
inline constexpr engine::Color kButtonColor = palette::kButton;
inline constexpr engine::Color kQuietButtonColor = palette::kQuietButton;
inline constexpr engine::Color kTextColor = palette::kText;
inline constexpr engine::Color kSoftTextColor = palette::kSoftText;

// A child with a RectTransform centred on its parent at `position`, `size` big.
engine::GameObject& UiObject(engine::GameObject& parent, const std::string& name, engine::Vec2 position,
                             engine::Vec2 size);
// A child that stretches over the whole of its parent.
engine::GameObject& FullScreen(engine::GameObject& parent, const std::string& name);

engine::Image& AddImage(engine::GameObject& object, engine::Color color, float cornerRadius = 0,
                        bool raycastTarget = false);
engine::Text& AddText(engine::GameObject& object, const std::string& text, float fontSize,
                      engine::Color color = kTextColor);
// A rounded image that is also a Button with `id`, and a centred label over it.
engine::Button& AddButton(engine::GameObject& parent, const std::string& name, const std::string& id,
                          const std::string& label, engine::Vec2 position, engine::Vec2 size,
                          engine::Color color = kButtonColor);

// Turns a template root into a popup: a canvas above the game screen.
void MakePopupCanvas(engine::GameObject& root);
// The dimming veil over the whole canvas; it swallows presses so nothing behind it reacts.
engine::Image& AddVeil(engine::GameObject& root, float alpha);
// The rounded panel with a lighter rim, centred on the canvas.
engine::GameObject& AddPanel(engine::GameObject& root, engine::Vec2 size);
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
