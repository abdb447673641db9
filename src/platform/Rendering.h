// Rendering components as plain data: the game writes them, the window backend draws them and
// tests read them. Nothing here draws.
//
// World objects (no Canvas above them) are placed by their transforms in world units: x right,
// y up, negative z toward the viewer; a Camera looks along +z. UI objects live under a Canvas
// (screen space, reference pixels, y up) and are placed by their RectTransform.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/ReferenceFrame.h"

namespace engine {

struct Material {
    Color color;
};

// Draws a named mesh ("jelly-quarter", "cell-well", "board-tray", ...) with its own materials.
// Meshes lie in the object's local x-y plane.
class MeshRenderer : public Component {
public:
    std::string mesh;
    // One material by default. Sized, not brace-initialised: g++ 12 misreads the initializer
    // list's temporary as uninitialized once the constructor is inlined.
    std::vector<Material> materials = std::vector<Material>(1);
    Vec2 size{1, 1};  // extent of the mesh in local units
    bool enabled = true;
    std::string symbol;  // a mark drawn upright over a jelly quarter ("star", ...); "" for none
    bool still = false;  // drawn without the stretch of a slide or the wobble of an arrival
    // Set by the game for a piece's quarter: the piece it draws (whose animator and body move it)
    // and the group that piece belongs to (whose quarters join into blobs and move as one). Null:
    // the mesh's own object is both.
    const GameObject* piece = nullptr;
    const GameObject* group = nullptr;
    Material& material() { return materials.front(); }
};

// Float parameters and fired triggers, recorded in order with the time they fired.
class Animator : public Component {
public:
    struct Fired {
        std::string name;
        double time;
    };
    void SetFloat(const std::string& name, float value) { floats[name] = value; }
    float GetFloat(const std::string& name, float def = 0) const {
        auto it = floats.find(name);
        return it == floats.end() ? def : it->second;
    }
    void SetTrigger(const std::string& name);
    std::map<std::string, float> floats;
    std::vector<Fired> triggers;
};

// A burst of particles: start color, an optional renderer material, and each Play() recorded.
class ParticleSystem : public Component {
public:
    Color startColor;
    MeshRenderer* renderer = nullptr;  // the particles' renderer, when the system has one
    int burstCount = 24;
    float lifetime = 0.7f;
    float speed = 3.0f;
    int playCount = 0;
    double lastPlayTime = -1;
    void Play();
};

class Camera : public Component {
public:
    float fieldOfView = 60;  // vertical, degrees
    Color background{0.16f, 0.10f, 0.32f, 1};
};

// Screen-space root: its children are laid out in reference pixels.
class Canvas : public Component {
public:
    Vec2 referenceSize = kReferenceFrame;
    int sortingOrder = 0;  // higher draws on top
};

struct Rect {
    float x = 0, y = 0, w = 0, h = 0;  // lower-left corner and size, y up
    bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    Vec2 Center() const { return {x + w / 2, y + h / 2}; }
};

// Anchored rectangle inside the parent's rectangle (the canvas at the top).
class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 anchoredPosition;
    Vec2 sizeDelta{100, 100};
    Vec2 pivot{0.5f, 0.5f};
    // The rectangle in canvas pixels, before scale; and the product of the local scales of this
    // object and its UI ancestors, applied about each pivot.
    Rect CanvasRect() const;
    // Where a point given in this rectangle's unscaled canvas pixels is drawn once every
    // ancestor's scale about its pivot is applied.
    Vec2 ToScreen(Vec2 canvasPoint) const;
    float EffectiveScale() const;
};

class Image : public Component {
public:
    std::string sprite;  // "" draws a plain rounded rectangle in color
    Color color;
    float cornerRadius = 0;
    bool enabled = true;
    bool raycastTarget = false;  // blocks pointer presses from reaching what lies behind
    bool fillsWindow = false;    // a plain image drawn over the whole window, letterbox bands too
};

enum class TextAlign { Center, Left, Right };

// A text field. The text may hold inline color markup: <color=#RRGGBB> or <color=#RRGGBBAA> ...
// </color>, nested; ParseColorRuns gives the colored runs.
class Text : public Component {
public:
    std::string text;
    Color color;
    float fontSize = 64;  // reference pixels (UI) or world units * 100 (world text)
    TextAlign align = TextAlign::Center;
    bool enabled = true;
};

struct TextRun {
    std::string text;
    Color color;
};
// Splits text into runs by its color markup; malformed markup stays as plain text.
std::vector<TextRun> ParseColorRuns(const std::string& text, Color base);

// Multiplies the alpha of everything under it.
class CanvasGroup : public Component {
public:
    float alpha = 1;
};

// A clickable control: a press and release inside its rectangle calls onClick.
class Button : public Component {
public:
    std::function<void()> onClick;
    bool interactable = true;
    std::string id;  // names the control for scripts and tests ("settings", "restart-game", ...)
};

}  // namespace engine
