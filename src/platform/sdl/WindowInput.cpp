// Window events to pointer input, synthetic swipes and the close shortcut.
#include "platform/sdl/WindowInput.h"

#include <algorithm>
#include <string>

#include "platform/Rendering.h"
#include "platform/sdl/Gamepads.h"

namespace engine::sdl {

namespace {

// Walks the tree parent first and lets each match replace the one before, so the last match in
// drawing order wins and a child beats its parent. An inactive or destroyed object hides its whole
// subtree. Without a match top keeps its value, which TopButton relies on from canvas to canvas.
void CollectButtons(GameObject& o, const std::string& id, Button*& top) {
    if (!o.activeSelf() || o.IsDestroyed()) return;
    if (auto* b = o.GetComponent<Button>(); b && b->interactable && b->id == id) top = b;
    for (GameObject* child : o.children()) CollectButtons(*child, id, top);
}

// The control a key presses when a screen has one by that name: Space, Escape, '.', '+', '-' and the
// digits.
std::string KeyControlOf(const SDL_Keysym& key) {
    // Goes by the key's symbol, which follows the keyboard layout, while Handle's fixed shortcuts
    // and swipes go by scancode, the key's place.
    switch (key.sym) {
        case SDLK_SPACE:
            return "key-space";
        case SDLK_ESCAPE:
            return "key-escape";
        case SDLK_PERIOD:
        case SDLK_KP_PERIOD:
            return "key-period";
        case SDLK_PLUS:
        case SDLK_EQUALS:  // '+' is its shifted face on most keyboards
        case SDLK_KP_PLUS:
            return "key-plus";
        case SDLK_MINUS:
        case SDLK_KP_MINUS:
            return "key-minus";
        default:
            break;
    }
    if (key.sym >= SDLK_0 && key.sym <= SDLK_9) return "key-" + std::to_string(key.sym - SDLK_0);
    // SDL numbers the keypad keys 1 to 9 and then 0, so the keypad's 0 cannot join this range and
    // has its own line. Keypad 3 gives 3 - 1 + 1, "key-3".
    if (key.sym >= SDLK_KP_1 && key.sym <= SDLK_KP_9) return "key-" + std::to_string(key.sym - SDLK_KP_1 + 1);
    if (key.sym == SDLK_KP_0) return "key-0";
    return "";
}

}  // namespace

Button* WindowInput::TopButton(Scene& scene, const std::string& id) {
    std::vector<GameObject*> canvases;
    for (GameObject* r : scene.Roots())
        if (r->activeSelf() && !r->IsDestroyed() && r->GetComponent<Canvas>()) canvases.push_back(r);
    // The sort runs from bottom to top and is stable: among canvases of equal sortingOrder the
    // later root stays later, and its button wins in the loop below.
    std::stable_sort(canvases.begin(), canvases.end(), [](GameObject* a, GameObject* b) {
        return a->GetComponent<Canvas>()->sortingOrder < b->GetComponent<Canvas>()->sortingOrder;
    });
    Button* top = nullptr;
    for (GameObject* c : canvases) CollectButtons(*c, id, top);
    return top;
}

Vec2 WindowInput::WindowPointToReference(float x, float y, const Letterbox& letterbox) const {
    // Mouse positions come in window points; the letterbox is in output pixels (HiDPI differs).
    int ww = 0, wh = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(renderer_, &pw, &ph);
    // A window 800 points wide with 1600 output pixels gives sx = 2, so a click at x = 100 is
    // looked up at pixel 200. A size of zero falls back to a scale of 1 instead of dividing by
    // zero.
    float sx = ww > 0 ? static_cast<float>(pw) / static_cast<float>(ww) : 1;
    float sy = wh > 0 ? static_cast<float>(ph) / static_cast<float>(wh) : 1;
    return letterbox.ToReference({x * sx, y * sy});
}

// Does nothing when no button has this id or the button has no onClick, so callers need not check
// first.
void WindowInput::ClickTop(App& app, const std::string& id) {
    if (Button* b = TopButton(app.scene(), id); b && b->onClick) {
        auto click = b->onClick;  // the click may destroy the button
        click();
    }
}

void WindowInput::ToggleFullscreen() {
    // The desktop's own resolution: no mode switch, so toggling is instant and the letterbox
    // simply refits.
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    // Passing 0 returns to a plain window.
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

// Presses at most one control. The choice rests on a button being found, not on its having an
// onClick, so a "confirm" without one still keeps the press from reaching "restart" underneath.
void WindowInput::ClickConfirm(App& app) {
    // A question on top of the result popup is answered first.
    if (TopButton(app.scene(), "confirm"))
        ClickTop(app, "confirm");
    else if (TopButton(app.scene(), "key-enter"))
        ClickTop(app, "key-enter");
    else
        ClickTop(app, "restart");
}

void WindowInput::QueueSwipe(App& app, Swipe swipe) {
    // A screen that takes the arrows itself (the level selector's rows and pages) gets them.
    static constexpr const char* kKeyControls[] = {"key-left", "key-up", "key-right", "key-down"};
    // The swipe's numeric value is the index, so this table must keep the order of the Swipe enum:
    // adding or moving a direction there means changing it here too.
    const char* id = kKeyControls[static_cast<int>(swipe)];
    if (TopButton(app.scene(), id))
        ClickTop(app, id);
    else if (swipes_.size() < 2)
        swipes_.push_back(swipe);
}

bool WindowInput::Handle(const SDL_Event& event, App& app, const Letterbox& letterbox) {
    PointerInput& input = app.input();
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            // SDL can also report touches as mouse events under SDL_TOUCH_MOUSEID. They are
            // skipped, since the finger cases below handle the same touch and it would otherwise
            // press twice. While a finger holds the pointer the real mouse is ignored as well.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT ||
                fingerDown_)
                return true;
            mouseDown_ = true;
            input.Press(WindowPointToReference(static_cast<float>(event.button.x),
                                               static_cast<float>(event.button.y), letterbox));
            return true;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) return true;
            input.MoveTo(WindowPointToReference(static_cast<float>(event.motion.x),
                                                static_cast<float>(event.motion.y), letterbox));
            return true;
        case SDL_MOUSEBUTTONUP:
            // A release passes only if its press was accepted, so PointerInput gets no Release for
            // a press that was turned away.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT ||
                !mouseDown_)
                return true;
            mouseDown_ = false;
            input.Release(WindowPointToReference(static_cast<float>(event.button.x),
                                                 static_cast<float>(event.button.y), letterbox));
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Touch positions are fractions of the window: scale to output pixels directly.
            Vec2 window = letterbox.WindowSize();
            // On an output 1080 pixels wide, a touch at 0.5 is pixel 540, with no window points in
            // between as for the mouse.
            Vec2 at = letterbox.ToReference({event.tfinger.x * window.x, event.tfinger.y * window.y});
            if (event.type == SDL_FINGERDOWN) {
                if (fingerDown_ || mouseDown_) return true;
                fingerDown_ = true;
                // The first finger owns the pointer until it lifts. Others fail the id check
                // below, so a second finger neither moves nor releases it.
                finger_ = event.tfinger.fingerId;
                input.Press(at);
            } else if (fingerDown_ && event.tfinger.fingerId == finger_) {
                if (event.type == SDL_FINGERMOTION) {
                    input.MoveTo(at);
                } else {
                    fingerDown_ = false;
                    input.Release(at);
                }
            }
            return true;
        }
        case SDL_KEYDOWN:
            // Auto-repeat is swallowed, so holding a key acts once.
            if (event.key.repeat) return true;
            // The screen's own key control comes first: Space presses "key-space" where there is
            // one and otherwise falls through to ClickConfirm, and Escape likewise falls through
            // to "close".
            if (const std::string id = KeyControlOf(event.key.keysym);
                !id.empty() && TopButton(app.scene(), id)) {
                ClickTop(app, id);
            } else if (event.key.keysym.scancode == SDL_SCANCODE_F11 ||
                       ((event.key.keysym.mod & KMOD_ALT) &&
                        (event.key.keysym.scancode == SDL_SCANCODE_RETURN ||
                         event.key.keysym.scancode == SDL_SCANCODE_KP_ENTER))) {
                // This branch has to stay ahead of the one for Enter, or Alt+Enter would confirm
                // instead of switching the window.
                ToggleFullscreen();
            } else if (event.key.keysym.scancode == SDL_SCANCODE_ESCAPE) {
                ClickTop(app, "close");
            } else if (event.key.keysym.scancode == SDL_SCANCODE_RETURN ||
                       event.key.keysym.scancode == SDL_SCANCODE_KP_ENTER ||
                       event.key.keysym.scancode == SDL_SCANCODE_SPACE) {
                ClickConfirm(app);
            } else if (auto swipe = SwipeForScancode(event.key.keysym.scancode)) {
                QueueSwipe(app, *swipe);
            }
            return true;
        case SDL_CONTROLLERBUTTONDOWN: {
            auto button = static_cast<SDL_GameControllerButton>(event.cbutton.button);
            if (button == SDL_CONTROLLER_BUTTON_B || button == SDL_CONTROLLER_BUTTON_BACK)
                ClickTop(app, "close");
            else if (button == SDL_CONTROLLER_BUTTON_A || button == SDL_CONTROLLER_BUTTON_START)
                ClickConfirm(app);
            else if (auto swipe = SwipeForButton(button))
                QueueSwipe(app, *swipe);
            return true;
        }
        case SDL_CONTROLLERAXISMOTION: {
            if (event.caxis.axis != SDL_CONTROLLER_AXIS_LEFTX &&
                event.caxis.axis != SDL_CONTROLLER_AXIS_LEFTY)
                return true;
            // The event tells of one axis, but a direction needs both, so the two are read afresh
            // from the pad. A pad that is not open gives null and its event is dropped.
            SDL_GameController* c = SDL_GameControllerFromInstanceID(event.caxis.which);
            if (!c) return true;
            float x = SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTX) / 32767.0f;
            float y = SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTY) / 32767.0f;
            // The stick's state is looked up by the pad's instance id, so two pads do not disturb
            // each other. Update may return no swipe, and then nothing is queued.
            if (auto swipe = pads_.Stick(event.caxis.which).Update(x, y)) QueueSwipe(app, *swipe);
            return true;
        }
        default:
            return false;
    }
}

// Plays a swipe over two calls: the first presses and moves, the second releases at the same spot.
// The release returns at once, so the next swipe starts a frame later and two waiting swipes take
// four frames.
void WindowInput::BeforeFrame(App& app) {
    PointerInput& input = app.input();
    if (releasePending_) {
        releasePending_ = false;
        input.Release(SwipeCentre() + lastDelta_);
        return;
    }
    // A synthetic swipe waits while a real finger or the mouse holds the pointer.
    if (swipes_.empty() || mouseDown_ || fingerDown_) return;
    // Kept in a member because the swipe leaves the queue now, while its release on the next call
    // still needs the distance.
    lastDelta_ = SwipeDelta(swipes_.front());
    swipes_.pop_front();
    input.Press(SwipeCentre());
    input.MoveTo(SwipeCentre() + lastDelta_);
    releasePending_ = true;
}

void WindowInput::Feed(const SDL_Event& event, App& app, const Letterbox& letterbox) {
    // An event the gamepads take as their own goes no further, and Handle's result is dropped
    // here.
    if (!pads_.HandleDeviceEvent(event)) Handle(event, app, letterbox);
}

}  // namespace engine::sdl
