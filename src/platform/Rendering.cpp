// The little behaviour the rendering data has: recorded triggers and plays, rectangle layout, and
// the color markup of texts.
#include "platform/Rendering.h"

#include <cctype>
#include <cstdlib>

#include "platform/App.h"
#include "platform/GameObject.h"
#include "platform/ReferenceFrame.h"

namespace engine {

// Stamps animator triggers and particle plays with the current app's clock, lays out nested
// rectangles and splits color-tagged text into runs. Layout has two stages: CanvasRect resolves
// anchors and sizes up the parent chain without any scale, then ToScreen and EffectiveScale apply
// the localScale values on the way up to the canvas. ParseColorRuns stands apart from both and
// works on its arguments alone.
void Animator::SetTrigger(const std::string& name) { triggers.push_back({name, App::Current().time().time}); }

void ParticleSystem::Play() {
    ++playCount;
    lastPlayTime = App::Current().time().time;
}

namespace {

// Returns the nearest ancestor rectangle, skipping objects that have none. Canvas is tested first,
// so an object with both components ends the search as a canvas. With neither found, canvasSize
// keeps the caller's default.
const RectTransform* ParentRect(const RectTransform& r, bool& underCanvas, Vec2& canvasSize) {
    for (GameObject* p = r.gameObject().parent(); p; p = p->parent()) {
        if (auto* c = p->GetComponent<Canvas>()) {
            underCanvas = true;
            canvasSize = c->referenceSize;
            return nullptr;
        }
        if (auto* pr = p->GetComponent<RectTransform>()) return pr;
    }
    return nullptr;
}

Vec2 PivotPoint(const RectTransform& r) {
    Rect rect = r.CanvasRect();
    return {rect.x + r.pivot.x * rect.w, rect.y + r.pivot.y * rect.h};
}

}  // namespace

// Recurses up to the canvas or the topmost rectangle. In a 1080 x 1920 parent, with anchors and
// pivot at 0.5, sizeDelta 200 x 100 and anchoredPosition (0, 300), the pivot lands at (540, 1260)
// and the result is {440, 1210, 200, 100}.
Rect RectTransform::CanvasRect() const {
    bool underCanvas = false;
    Vec2 canvasSize = kReferenceFrame;
    const RectTransform* parent = ParentRect(*this, underCanvas, canvasSize);
    Rect p = parent ? parent->CanvasRect() : Rect{0, 0, canvasSize.x, canvasSize.y};
    Vec2 aMin{p.x + anchorMin.x * p.w, p.y + anchorMin.y * p.h};
    Vec2 aMax{p.x + anchorMax.x * p.w, p.y + anchorMax.y * p.h};
    // sizeDelta adds to the span between the anchors: anchors 0 to 1 across 1080 with -40 give a
    // width of 1040.
    Vec2 size{aMax.x - aMin.x + sizeDelta.x, aMax.y - aMin.y + sizeDelta.y};
    Vec2 ref{Lerp(aMin.x, aMax.x, pivot.x), Lerp(aMin.y, aMax.y, pivot.y)};
    Vec2 pivotPos = ref + anchoredPosition;
    return {pivotPos.x - pivot.x * size.x, pivotPos.y - pivot.y * size.y, size.x, size.y};
}

Vec2 RectTransform::ToScreen(Vec2 point) const {
    for (const GameObject* o = &gameObject(); o; o = o->parent()) {
        if (o->GetComponent<Canvas>()) break;
        auto* r = o->GetComponent<RectTransform>();
        if (!r) continue;
        Vec2 pv = PivotPoint(*r);
        // Goes from the inside out, each step scaling the result of the one before about that
        // object's pivot: with pivot x 540 and scale 2, x 590 becomes 640.
        point = pv + Vec2{(point.x - pv.x) * o->localScale.x, (point.y - pv.y) * o->localScale.y};
    }
    return point;
}

float RectTransform::EffectiveScale() const {
    float s = 1;
    for (const GameObject* o = &gameObject(); o; o = o->parent()) {
        if (o->GetComponent<Canvas>()) break;
        // Follows the x scale alone, so the result describes uniformly scaled objects.
        if (o->GetComponent<RectTransform>()) s *= o->localScale.x;
    }
    return s;
}

namespace {

bool ParseHexColor(const std::string& hex, Color& out) {
    if (hex.size() != 6 && hex.size() != 8) return false;
    unsigned v[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i < hex.size() / 2; ++i) {
        char buf[3] = {hex[2 * i], hex[2 * i + 1], 0};
        char* end = nullptr;
        // strtoul would also accept a sign or leading space, as in "+5", so both characters are
        // checked first.
        if (!std::isxdigit(static_cast<unsigned char>(buf[0])) ||
            !std::isxdigit(static_cast<unsigned char>(buf[1])))
            return false;
        v[i] = static_cast<unsigned>(std::strtoul(buf, &end, 16));
    }
    out = {v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f};
    return true;
}

}  // namespace

std::vector<TextRun> ParseColorRuns(const std::string& text, Color base) {
    // Tags are matched first; if any open tag is left unclosed or a close has no open, the whole
    // text shows plain, so a typo never hides words.
    std::vector<TextRun> runs;
    // The base color stays at the bottom, so a size of 1 means that no tag is open.
    std::vector<Color> stack{base};
    std::string current;
    auto flush = [&] {
        if (!current.empty()) runs.push_back({current, stack.back()});
        current.clear();
    };
    std::size_t i = 0;
    while (i < text.size()) {
        if (text.compare(i, 8, "<color=#") == 0) {
            std::size_t close = text.find('>', i);
            Color c;
            if (close != std::string::npos && ParseHexColor(text.substr(i + 8, close - i - 8), c)) {
                // Must run before the stack changes, because flush colors the collected text with
                // the top entry.
                flush();
                stack.push_back(c);
                i = close + 1;
                continue;
            }
            return {{text, base}};
        }
        // A tag like "<color=red>" lacks the '#' and passes as ordinary text, so its closing tag
        // finds nothing open and the whole text comes back plain.
        if (text.compare(i, 8, "</color>") == 0) {
            if (stack.size() == 1) return {{text, base}};
            flush();
            stack.pop_back();
            i += 8;
            continue;
        }
        current += text[i++];
    }
    if (stack.size() != 1) return {{text, base}};
    flush();
    return runs;
}

}  // namespace engine
