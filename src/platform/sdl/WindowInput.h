// WindowInput: turns window events into the engine's pointer input, in reference pixels through
// the letterbox. Mouse drags and the first finger of a touch screen press, move and release the
// pointer; arrow keys, WASD, a gamepad's d-pad and its left stick each synthesise a swipe (a press
// at the centre of the screen, a 300 px move that way, a release on the next frame), so they pass
// through the same gating as a finger. Escape (or a gamepad's B or Back) clicks the top-most
// "close" button, which closes the popup on top; Enter or Space (or a gamepad's A or Start) clicks
// the open question's "confirm" button, the level selector's "key-enter", or else the top-most
// "restart" button, the result popup's, so a game can go on without a pointer. A screen that takes
// the arrows itself has a control per arrow ("key-left", "key-up", "key-right", "key-down"); one
// that takes other keys has "key-space", "key-escape", "key-period", "key-plus", "key-minus" or "key-0" to
// "key-9", which such a key presses before anything else it does.
#pragma once

#include <SDL.h>

#include <deque>
#include <string>

#include "platform/App.h"
#include "platform/sdl/Gamepads.h"
#include "platform/sdl/Letterbox.h"
#include "platform/sdl/SwipeMapping.h"

namespace engine::sdl {

class WindowInput {
public:
    WindowInput(SDL_Window* window, SDL_Renderer* renderer, Gamepads& pads)
        : window_(window), renderer_(renderer), pads_(pads) {}

    // Returns whether the event was an input event.
    bool Handle(const SDL_Event& event, App& app, const Letterbox& letterbox);
    // An event of the window's queue: gamepads coming and going first, then as Handle.
    void Feed(const SDL_Event& event, App& app, const Letterbox& letterbox);
    // Feeds the next step of a synthesised swipe; call once before each frame.
    void BeforeFrame(App& app);

    // The active, interactable Button with this id drawn on top of the others, or nullptr.
    static Button* TopButton(Scene& scene, const std::string& id);

private:
    Vec2 WindowPointToReference(float x, float y, const Letterbox& letterbox) const;
    void ClickTop(App& app, const std::string& id);
    // F11 or Alt+Enter: fullscreen on the desktop, or back to the window.
    void ToggleFullscreen();
    // Enter's control: the open question's "confirm", else the result popup's "restart".
    void ClickConfirm(App& app);
    // An arrow, a d-pad press or a stick push: the top screen's key control for it ("key-left",
    // "key-up", ...) when it has one, else a synthesised swipe.
    void QueueSwipe(App& app, Swipe swipe);

    SDL_Window* window_;
    SDL_Renderer* renderer_;
    Gamepads& pads_;
    std::deque<Swipe> swipes_;
    bool releasePending_ = false;
    Vec2 lastDelta_;
    bool mouseDown_ = false;
    bool fingerDown_ = false;
    SDL_FingerID finger_ = 0;
};

}  // namespace engine::sdl
