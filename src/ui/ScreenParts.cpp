// The screens' shared building blocks.
#include "ui/ScreenParts.h"

#include "platform/Scene.h"
#include "platform/Tweens.h"

namespace quartet::screen {

// Builds the object trees that screens and popups are made of, from bare rectangles up to whole
// panels and buttons. Two kinds of rectangle underlie the rest: one of fixed size hung from a
// point of its parent, and one stretched over the parent. The larger builders create such a child
// and then attach images, texts or buttons to it, returning a reference so the caller can adjust
// the result. A popup's root gets its canvas, veil and panel here, and its panel is later tweened
// open and shut; closing ends by destroying the popup's object.
engine::GameObject& UiObject(engine::GameObject& parent, const std::string& name, engine::Vec2 position,
                             engine::Vec2 size, Pin pin) {
    engine::GameObject& o = parent.scene().CreateObject(name, &parent);
    auto& rect = o.AddComponent<engine::RectTransform>();
    // With both anchors on one point the parent's size adds nothing, so sizeDelta is the object's
    // own size. AddCloseButton relies on this when it reads a panel's size back.
    rect.anchorMin = rect.anchorMax = pin.anchor;
    rect.pivot = pin.pivot;
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return o;
}

namespace {

// Anchors on opposite corners make the rectangle follow the parent's size, and a zero sizeDelta
// leaves no margin or overhang.
void Stretch(engine::RectTransform& rect) {
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    rect.sizeDelta = {0, 0};
}

}  // namespace

engine::GameObject& FullScreen(engine::GameObject& parent, const std::string& name) {
    engine::GameObject& o = parent.scene().CreateObject(name, &parent);
    Stretch(o.AddComponent<engine::RectTransform>());
    return o;
}

engine::GameObject& CanvasObject(engine::Scene& scene, const std::string& name) {
    engine::GameObject& o = scene.CreateObject(name);
    o.AddComponent<engine::Canvas>();
    Stretch(o.AddComponent<engine::RectTransform>());
    return o;
}

engine::Image& AddImage(engine::GameObject& object, engine::Color color, float cornerRadius,
                        bool raycastTarget) {
    auto& image = object.AddComponent<engine::Image>();
    image.color = color;
    image.cornerRadius = cornerRadius;
    image.raycastTarget = raycastTarget;
    return image;
}

engine::Image& AddSprite(engine::GameObject& object, const std::string& sprite, engine::Color color,
                         float cornerRadius) {
    auto& image = AddImage(object, color, cornerRadius);
    image.sprite = sprite;
    return image;
}

engine::Text& AddText(engine::GameObject& object, const std::string& text, float fontSize,
                      engine::Color color, engine::TextAlign align) {
    auto& t = object.AddComponent<engine::Text>();
    t.text = text;
    t.fontSize = fontSize;
    t.color = color;
    t.align = align;
    return t;
}

engine::Button& AddControl(engine::GameObject& object, const std::string& id) {
    auto& button = object.AddComponent<engine::Button>();
    button.id = id;
    return button;
}

// Corner radius and label size follow the height: a button 100 high gets a radius of 30 and a 42
// font. An empty label creates no text child, which leaves the face free for an icon.
engine::Button& AddButton(engine::GameObject& parent, const std::string& name, const std::string& id,
                          const std::string& label, engine::Vec2 position, engine::Vec2 size,
                          engine::Color color) {
    engine::GameObject& o = UiObject(parent, name, position, size);
    AddImage(o, color, size.y * 0.3f);
    auto& button = o.AddComponent<engine::Button>();
    button.id = id;
    if (!label.empty()) AddText(FullScreen(o, "Label"), label, size.y * 0.42f);
    return button;
}

void MakePopupCanvas(engine::GameObject& root) {
    root.AddComponent<engine::Canvas>().sortingOrder = kPopupSortingOrder;
}

engine::Image& AddVeil(engine::GameObject& root, float alpha) {
    engine::Image& veil = AddImage(FullScreen(root, "bgr"), engine::Color{0, 0, 0, alpha}, 0, true);
    veil.fillsWindow = true;
    return veil;
}

engine::GameObject& AddPanel(engine::GameObject& root, engine::Vec2 size, engine::Vec2 position,
                             const std::string& name) {
    engine::GameObject& panel = UiObject(root, name, position, size);
    // The rim is a full-size image behind the face. The face is 20 narrower and 26 lower in height
    // and sits 6 down, so the rim shows 10 at each side, 19 at the top and 7 at the bottom.
    AddImage(panel, kPanelRimColor, 64);
    // The face sits inside the rim, so the rim reads as a soft lighter edge.
    AddImage(UiObject(panel, "Face", {0, -6}, {size.x - 20, size.y - 26}), kPanelColor, 56);
    return panel;
}

// The panel must have a RectTransform with a fixed size, as AddPanel gives it; on a stretched one
// sizeDelta is 0 and the button would land near the centre.
engine::Button& AddCloseButton(engine::GameObject& panel) {
    auto& rect = *panel.GetComponent<engine::RectTransform>();
    // 44 CSS px, the usual smallest touch target, on a 390-px-wide phone is 122 reference pixels.
    engine::Vec2 corner{rect.sizeDelta.x / 2 - 70, rect.sizeDelta.y / 2 - 70};
    // The position is the button's centre, 70 in from both edges. Half of kCloseSize is 64, so 6
    // pixels stay free between the button and the panel's edges.
    engine::GameObject& close = UiObject(panel, "Close", corner, {kCloseSize, kCloseSize});
    AddSprite(close, "close");
    auto& button = close.AddComponent<engine::Button>();
    button.id = "close";
    return button;
}

// Tweens the scale to 1 from whatever it is now, so the panel has to be scaled down beforehand for
// the opening to show.
void OpenPanel(engine::RectTransform& panel, float delay) {
    engine::TweenPtr opening = engine::tweens::Scale(panel.gameObject(), 1, 0.3f);
    opening->SetEase(engine::Ease::OutBack)->SetUpdate(true);
    if (delay > 0) opening->SetDelay(delay);
}

void ClosePopup(engine::Component& popup, engine::RectTransform& panel) {
    // The popup may be destroyed by other means during the 0.3 seconds of the tween. The Ref then
    // yields null and the callback does nothing, where a raw pointer would dangle.
    engine::Ref<engine::Component> self(&popup);
    engine::tweens::Scale(panel.gameObject(), 0, 0.3f)
        ->SetEase(engine::Ease::InBack)
        ->SetUpdate(true)
        ->OnComplete([self] {
            if (engine::Component* closed = self.get())
                closed->gameObject().scene().Destroy(closed->gameObject());
        });
}

}  // namespace quartet::screen
