// The digest of what a frame draws.
#include "platform/sdl/SceneChanges.h"

#include <cstring>
#include <string_view>
#include <typeinfo>

#include "platform/GameObject.h"
#include "platform/Physics.h"
#include "platform/Rendering.h"

namespace engine::sdl {

namespace {

// FNV-1a a word at a time: the digest runs every frame, over every active drawing component.
class Digest {
public:
    // Takes the bit pattern, so 0 and -0 count as different; at worst that costs one redraw.
    void Add(float f) {
        std::uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        Mix(bits);
    }
    void Add(bool b) { Mix(b ? 1 : 2); }
    void Add(int i) { Mix(static_cast<std::uint32_t>(i)); }
    void Add(const void* p) {
        const auto v = reinterpret_cast<std::uintptr_t>(p);
        Mix(static_cast<std::uint64_t>(v));
    }
    void Add(std::string_view text) {
        // The length goes in first so that the border between two strings matters: "ab" then "c"
        // differs from "a" then "bc".
        Mix(text.size());
        for (unsigned char ch : text) Mix(ch);
    }
    std::uint64_t Value() const { return hash_; }

private:
    // Multiplying after each xor makes the result depend on the order of the words as well as on
    // their values.
    void Mix(std::uint64_t word) { hash_ = (hash_ ^ word) * 1099511628211ULL; }
    std::uint64_t hash_ = 14695981039346656037ULL;
};

void AddVec(Digest& d, Vec2 v) {
    d.Add(v.x);
    d.Add(v.y);
}
void AddVec(Digest& d, Vec3 v) {
    d.Add(v.x);
    d.Add(v.y);
    d.Add(v.z);
}
void AddColor(Digest& d, Color c) {
    for (float f : {c.r, c.g, c.b, c.a}) d.Add(f);
}

}  // namespace

// Answers true at once for whatever moves by time, otherwise compares the digest of the drawn
// state with the last one. It stores the new digest as it answers, so a caller that gets true has
// to draw: asking again for the same quiet frame gives false.
bool SceneChanges::Changed(App& app, Vec2 outputSize, bool animating) {
    // Live tweens move, fade or count something every frame; the digest is not worth making.
    if (animating || app.tweens().Count() > 0) {
        // Forgetting the digest makes the first quiet frame count as changed, so the end state is
        // drawn even if it equals the state before the movement.
        known_ = false;
        return true;
    }
    const double now = app.time().time;
    Digest d;
    AddVec(d, outputSize);
    // Exact types, not casts: this runs every frame over every active component.
    for (const Component* c : app.scene().ActiveComponents()) {
        const std::type_info& type = typeid(*c);
        if (type == typeid(MeshRenderer)) {
            auto& m = static_cast<const MeshRenderer&>(*c);
            d.Add(m.enabled);
            d.Add(std::string_view(m.mesh));
            AddVec(d, m.size);
            for (const Material& material : m.materials) AddColor(d, material.color);
        } else if (type == typeid(Text)) {
            auto& t = static_cast<const Text&>(*c);
            d.Add(t.enabled);
            d.Add(std::string_view(t.text));
            AddColor(d, t.color);
            d.Add(t.fontSize);
            d.Add(static_cast<int>(t.align));
        } else if (type == typeid(Image)) {
            auto& i = static_cast<const Image&>(*c);
            d.Add(i.enabled);
            d.Add(std::string_view(i.sprite));
            AddColor(d, i.color);
            d.Add(i.cornerRadius);
        } else if (type == typeid(RectTransform)) {
            auto& r = static_cast<const RectTransform&>(*c);
            for (Vec2 v : {r.anchorMin, r.anchorMax, r.anchoredPosition, r.sizeDelta, r.pivot}) AddVec(d, v);
        } else if (type == typeid(CanvasGroup)) {
            d.Add(static_cast<const CanvasGroup&>(*c).alpha);
        } else if (type == typeid(Canvas)) {
            d.Add(static_cast<const Canvas&>(*c).sortingOrder);
        } else if (type == typeid(Camera)) {
            d.Add(static_cast<const Camera&>(*c).fieldOfView);
        } else if (type == typeid(ParticleSystem)) {
            auto& p = static_cast<const ParticleSystem&>(*c);
            // A burst of lifetime 0.5 played at 10.0 forces drawing until just before 10.5. The
            // frame after that is drawn too, since the digest is unknown, and clears the last
            // particles away.
            if (p.playCount > 0 && p.lastPlayTime >= 0 && now - p.lastPlayTime < p.lifetime) {
                known_ = false;
                return true;
            }
            // Skips the transforms below: a burst that is over shows nothing, so moving its object
            // needs no redraw.
            continue;
        } else if (type == typeid(RigidBody)) {
            if (!static_cast<const RigidBody&>(*c).isKinematic) {  // thrown: flying and fading
                known_ = false;
                return true;
            }
            continue;
        } else {
            // Other types, subclasses of those above included, leave the digest as it is.
            continue;
        }
        // Where it is drawn: the transforms of its object and of every object above it.
        d.Add(c);
        for (const GameObject* o = &c->gameObject(); o; o = o->parent()) {
            AddVec(d, o->localPosition);
            AddVec(d, o->localEulerAngles());
            AddVec(d, o->localScale);
        }
    }
    const bool changed = !known_ || d.Value() != last_;
    known_ = true;
    last_ = d.Value();
    return changed;
}

}  // namespace engine::sdl
