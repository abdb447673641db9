// Turning raw pointer events into clicks, presses and drags.
#include "platform/Input.h"

#include <algorithm>

#include "platform/Rendering.h"
#include "platform/Scene.h"

namespace engine {

namespace {

// UI objects in drawing order (later = on top): canvases by sorting order, then depth first.
void CollectUi(GameObject& o, std::vector<GameObject*>& out) {
    // Stopping here drops the whole subtree, so checking each object's own flag is enough to leave
    // out children of an inactive parent.
    if (!o.activeSelf() || o.IsDestroyed()) return;
    // A parent comes before its children, so callers that walk the list backwards meet the
    // children, drawn on top, first.
    out.push_back(&o);
    for (auto* c : o.children()) CollectUi(*c, out);
}

std::vector<GameObject*> UiInDrawOrder(Scene& scene) {
    std::vector<GameObject*> canvases;
    for (auto* r : scene.Roots())
        if (r->activeSelf() && r->GetComponent<Canvas>()) canvases.push_back(r);
    // The stable sort keeps canvases of equal sortingOrder in the scene's root order.
    std::stable_sort(canvases.begin(), canvases.end(), [](GameObject* a, GameObject* b) {
        return a->GetComponent<Canvas>()->sortingOrder < b->GetComponent<Canvas>()->sortingOrder;
    });
    std::vector<GameObject*> out;
    for (auto* c : canvases) CollectUi(*c, out);
    return out;
}

bool HitRect(GameObject& o, Vec2 p) {
    auto* r = o.GetComponent<RectTransform>();
    if (!r) return false;
    Rect rect = r->CanvasRect();
    Vec2 a = r->ToScreen({rect.x, rect.y});
    Vec2 b = r->ToScreen({rect.x + rect.w, rect.y + rect.h});
    // The two corners may come out of ToScreen in either order, so the minimum and the absolute
    // differences rebuild a rectangle with a non-negative size.
    Rect shown{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    return shown.Contains(p);
}

bool Blocks(GameObject& o) {
    // A Button that is not interactable does not block by itself, but a raycast Image on the same
    // object still does.
    if (auto* b = o.GetComponent<Button>(); b && b->interactable) return true;
    if (o.GetComponent<PressReceiver>() != nullptr) return true;
    for (auto& c : o.components())
        if (dynamic_cast<PressReceiver*>(c.get())) return true;
    if (auto* i = o.GetComponent<Image>(); i && i->enabled && i->raycastTarget) return true;
    return false;
}

}  // namespace

Button* PointerInput::ButtonAt(Scene& scene, Vec2 p) {
    auto ui = UiInDrawOrder(scene);
    for (auto it = ui.rbegin(); it != ui.rend(); ++it) {
        GameObject& o = **it;
        if (!Blocks(o) || !HitRect(o, p)) continue;
        auto* b = o.GetComponent<Button>();
        // The top-most blocking object decides alone. A raycast Image drawn over a Button, even as
        // its child, hides it, and nothing further down is tried.
        return b && b->interactable ? b : nullptr;
    }
    return nullptr;
}

void PointerInput::Dispatch(Scene& scene) {
    // Cleared once per dispatch and not per event, so a press and release handled in the same
    // frame still report the button as having gone down.
    downThisFrame_ = false;
    while (!queue_.empty()) {
        Raw e = queue_.front();
        // The event is copied and removed before it is handled, so whatever a handler queues goes
        // behind the remaining events and is delivered in this same loop.
        queue_.pop_front();
        position_ = e.position;
        switch (e.kind) {
            case Kind::Press: {
                pressed_ = true;
                downThisFrame_ = true;
                pressPosition_ = e.position;
                dragging_ = false;
                blocked_ = false;
                buttonMayDrag_ = false;
                pressedButton_ = {};
                auto ui = UiInDrawOrder(scene);
                for (auto it = ui.rbegin(); it != ui.rend(); ++it) {
                    GameObject& o = **it;
                    if (!Blocks(o) || !HitRect(o, e.position)) continue;
                    // The first hit from the top takes the press; the break below keeps objects
                    // underneath from receiving it.
                    blocked_ = true;
                    if (auto* b = o.GetComponent<Button>(); b && b->interactable) pressedButton_ = b;
                    // A control straight on the screen, with no veil under it, may become a drag.
                    buttonMayDrag_ = pressedButton_.get() != nullptr;
                    // Starts just below the pressed object, so the Button's own Image does not
                    // count. One raycast Image under the pointer is enough to keep the press from
                    // turning into a drag.
                    for (auto below = std::next(it); buttonMayDrag_ && below != ui.rend(); ++below)
                        if (auto* i = (*below)->GetComponent<Image>();
                            i && i->enabled && i->raycastTarget && HitRect(**below, e.position))
                            buttonMayDrag_ = false;
                    for (auto& c : o.components())
                        if (auto* pr = dynamic_cast<PressReceiver*>(c.get()))
                            pr->OnPointerDown({e.position, e.position});
                    break;
                }
                break;
            }
            case Kind::Move: {
                if (!pressed_) break;
                PointerEventData d{pressPosition_, e.position};
                // Strictly farther: at a threshold of 100, a move of exactly 100 stays a press. At
                // 101 the press is unblocked and, with the smaller dragThreshold, this same event
                // goes on to begin the drag.
                if (blocked_ && buttonMayDrag_ &&
                    (e.position - pressPosition_).Length() > buttonDragThreshold) {
                    // Dragged off a control by more than a swipe: the press was a swipe after all.
                    blocked_ = false;
                    // Forgotten here so that the release cannot click the control as well.
                    pressedButton_ = {};
                }
                if (blocked_) break;
                // Distance is measured from the press and not from the previous move, so many
                // small moves add up. The move that reaches the threshold sends OnBeginDrag and
                // then OnDrag; earlier ones are not reported.
                if (!dragging_ && (e.position - pressPosition_).Length() >= dragThreshold) {
                    dragging_ = true;
                    for (auto* r : scene.FindAll<DragReceiver>()) r->OnBeginDrag(d);
                }
                if (dragging_)
                    for (auto* r : scene.FindAll<DragReceiver>()) r->OnDrag(d);
                break;
            }
            case Kind::Release: {
                // A release with no press before it is ignored.
                if (!pressed_) break;
                pressed_ = false;
                // A drag ends as a drag and never clicks. Otherwise the click needs the same
                // Button to be top-most at the release point, so sliding off it and back still
                // clicks. A release never starts a drag, however far it is from the press.
                if (dragging_) {
                    PointerEventData d{pressPosition_, e.position};
                    for (auto* r : scene.FindAll<DragReceiver>()) r->OnEndDrag(d);
                } else if (Button* b = pressedButton_.get();
                           b && ButtonAt(scene, e.position) == b && b->onClick) {
                    auto click = b->onClick;  // the click may destroy the button
                    // Cleared before the call, so the click runs with no pressed button left in
                    // this object's state.
                    pressedButton_ = {};
                    click();
                }
                dragging_ = false;
                blocked_ = false;
                pressedButton_ = {};
                break;
            }
        }
    }
}

}  // namespace engine
