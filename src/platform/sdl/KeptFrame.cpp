// Recording a frame's draws to the output and putting out only where they differ from the last.
#include "platform/sdl/KeptFrame.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

namespace engine::sdl {

namespace {

// Stores a frame's draws between Begin and End instead of rendering them, each with its bounds and
// a hash of what it shows. End compares these with the previous frame's, turns the differences
// into a few rectangles and replays the draws that meet them, clipped and in recorded order. Equal
// keys count as equal pixels, so whatever changes a draw's look must enter its key. The output
// must still hold the last frame, and textures and pixels passed in must stay valid until End.
std::uint64_t Mix(std::uint64_t hash, std::uint64_t value) {
    hash ^= value * 0x9E3779B97F4A7C15ULL;
    hash = (hash << 29 | hash >> 35) * 0xBF58476D1CE4E5B9ULL;
    return hash ^ (hash >> 31);
}

// Eight bytes at a time: the vertices of a frame are hashed every frame.
std::uint64_t HashBytes(const void* data, std::size_t size, std::uint64_t hash) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t word;
        // Copied rather than read through a cast pointer, as the data need not be aligned to 8
        // bytes.
        std::memcpy(&word, bytes + i, 8);
        hash = Mix(hash, word);
    }
    std::uint64_t tail = 0;
    std::memcpy(&tail, bytes + i, size - i);
    // The size tells apart inputs that differ in trailing zero bytes: on a little-endian machine
    // the bytes 5 and 5, 0 both leave a tail of 5, but mix in 4 and 7.
    return Mix(hash, tail ^ size);
}

// Packs two coordinates into each word. The cast to 32 bits unsigned keeps a negative x from
// spreading its sign over y's half.
std::uint64_t KeyOf(std::uint64_t look, const SDL_Rect& r) {
    std::uint64_t key =
        Mix(look, static_cast<std::uint32_t>(r.x) | std::uint64_t{static_cast<std::uint32_t>(r.y)} << 32);
    return Mix(key, static_cast<std::uint32_t>(r.w) | std::uint64_t{static_cast<std::uint32_t>(r.h)} << 32);
}

// The whole pixels that hold [x0, x1) x [y0, y1), and one more all round: a scaled copy filters
// into its neighbours.
SDL_Rect Cover(float x0, float y0, float x1, float y1) {
    // A span from 10.2 to 20.7 becomes 9 to 22, a width of 13.
    const int left = static_cast<int>(std::floor(x0)) - 1, top = static_cast<int>(std::floor(y0)) - 1;
    const int right = static_cast<int>(std::ceil(x1)) + 1, bottom = static_cast<int>(std::ceil(y1)) + 1;
    return {left, top, right - left, bottom - top};
}

// Whether the rectangles overlap or lie less than gap pixels apart. With a gap of 0 those that
// just touch do not meet; with 8, one ending at 10 meets one starting at 17 but not one starting
// at 18.
bool Meet(const SDL_Rect& a, const SDL_Rect& b, int gap) {
    return a.x - gap < b.x + b.w && b.x - gap < a.x + a.w && a.y - gap < b.y + b.h && b.y - gap < a.y + a.h;
}

SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect u;
    SDL_UnionRect(&a, &b, &u);
    return u;
}

long Area(const SDL_Rect& r) { return static_cast<long>(r.w) * r.h; }

}  // namespace

// A new size makes the next End redraw the whole window, since old bounds and pixels no longer
// fit. The lists are emptied here, so a Changed call has to come after Begin to count.
void KeptFrame::Begin(int width, int height) {
    if (width != width_ || height != height_) known_ = false;
    width_ = width;
    height_ = height;
    active_ = true;
    draws_.clear();
    vertices_.clear();
    indices_.clear();
    changed_.clear();
    all_ = false;
}

// Draws into a texture are not part of the output, so while a render target is set a caller must
// draw through the renderer itself.
bool KeptFrame::Recording() const { return active_ && SDL_GetRenderTarget(renderer_) == nullptr; }

// Takes the draw by value, so Geometry can go on altering its own for the second list. The order
// of calls is the order of painting.
void KeptFrame::Add(Draw draw, std::uint64_t look) {
    draw.key = KeyOf(look, draw.bounds);
    draws_.push_back(draw);
}

void KeptFrame::Geometry(std::span<const SDL_Vertex> vertices, std::span<const int> opaque,
                         std::span<const int> blended) {
    if (vertices.empty()) return;
    Draw draw;
    // Kept as offsets, not pointers, because vertices_ may move as later draws are appended.
    draw.firstVertex = static_cast<int>(vertices_.size());
    draw.vertexCount = static_cast<int>(vertices.size());
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    float x0 = vertices[0].position.x, x1 = x0, y0 = vertices[0].position.y, y1 = y0;
    for (const SDL_Vertex& v : vertices) {
        x0 = std::min(x0, v.position.x);
        x1 = std::max(x1, v.position.x);
        y0 = std::min(y0, v.position.y);
        y1 = std::max(y1, v.position.y);
    }
    draw.bounds = Cover(x0, y0, x1, y1);
    // Hashed once for both lists; positions, colors and texture coordinates all count.
    const std::uint64_t shape = HashBytes(vertices.data(), vertices.size_bytes(), 1);
    // The opaque triangles are recorded first, so the blended ones of the same batch land on top
    // of them.
    for (const auto& [list, blend] :
         {std::pair{opaque, SDL_BLENDMODE_NONE}, std::pair{blended, SDL_BLENDMODE_BLEND}}) {
        if (list.empty()) continue;
        draw.firstIndex = static_cast<int>(indices_.size());
        draw.indexCount = static_cast<int>(list.size());
        draw.blend = blend;
        indices_.insert(indices_.end(), list.begin(), list.end());
        // With the blend mode in the key, the same indices drawn opaque and blended are two
        // different draws.
        Add(draw, HashBytes(list.data(), list.size_bytes(), Mix(shape, blend)));
    }
}

void KeptFrame::Copy(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& target,
                     std::uint64_t look) {
    Draw draw;
    draw.kind = Draw::Kind::Copy;
    draw.texture = texture;
    draw.hasSource = source != nullptr;
    if (source) draw.source = *source;
    draw.target = target;
    // The texture's tint is read now because it may be changed for another copy before End, where
    // Put sets it again.
    SDL_GetTextureColorMod(texture, &draw.tint.r, &draw.tint.g, &draw.tint.b);
    SDL_GetTextureAlphaMod(texture, &draw.tint.a);
    draw.bounds = Cover(target.x, target.y, target.x + target.w, target.y + target.h);
    // The pointer does not show that a texture was redrawn; look has to change when its content
    // does.
    std::uint64_t key = Mix(look, reinterpret_cast<std::uintptr_t>(texture));
    key = HashBytes(&draw.source, sizeof draw.source, key);
    // The exact target is hashed besides the bounds: a move from 10.2 to 10.4 can leave the
    // whole-pixel bounds as they were, yet changes the filtered result.
    key = HashBytes(&target, sizeof target, key);
    key = Mix(key, std::uint64_t{draw.tint.Packed()} | std::uint64_t{draw.hasSource} << 32);
    Add(draw, key);
}

// Keeps the pointer without copying, so the pixels must hold still until End. The pitch is in
// pixels, and it enters the key along with the address.
void KeptFrame::Blend(const Uint32* pixels, int pitch, const SDL_Rect& target, std::uint64_t look,
                      Tint tint) {
    Draw draw;
    draw.kind = Draw::Kind::Picture;
    draw.pixels = pixels;
    draw.pitch = pitch;
    draw.at = target;
    draw.tint = tint;
    draw.bounds = Cover(static_cast<float>(target.x), static_cast<float>(target.y),
                        static_cast<float>(target.x + target.w), static_cast<float>(target.y + target.h));
    std::uint64_t key = Mix(look, reinterpret_cast<std::uintptr_t>(pixels));
    key = HashBytes(&target, sizeof target, Mix(key, static_cast<std::uint64_t>(pitch)));
    key = Mix(key, tint.Packed());
    Add(draw, key);
}

// Records one picture in two forms: ready stretched pixels in packed rows at whole-pixel target,
// and the texture with its scaled target. Put picks one of them for each rectangle.
void KeptFrame::BlendStretch(const Uint32* pixels, const SDL_Rect& target, std::uint64_t look, Tint tint,
                             SDL_Texture* texture, const SDL_FRect& scaledTarget) {
    Draw draw;
    draw.kind = Draw::Kind::Picture;
    draw.stretch = true;
    draw.pixels = pixels;
    draw.pitch = target.w;
    draw.at = target;
    draw.tint = tint;
    draw.texture = texture;
    draw.target = scaledTarget;
    draw.bounds = Cover(scaledTarget.x, scaledTarget.y, scaledTarget.x + scaledTarget.w,
                        scaledTarget.y + scaledTarget.h);
    // The stretch's pixels are made anew each frame: the texture and the target say what they show.
    std::uint64_t key = Mix(look, reinterpret_cast<std::uintptr_t>(texture));
    key = HashBytes(&scaledTarget, sizeof scaledTarget, key);
    key = Mix(key, tint.Packed());
    Add(draw, key);
}

// The rectangle is put out again this frame even if every draw's key matches.
void KeptFrame::Changed(const SDL_Rect& rect) { changed_.push_back(rect); }

// Counts draws by key rather than just looking them up, so repeats matter. With A, A, B last time
// and A, C now, one A matches, C is dirty as new, and the other A and B are dirty as gone.
std::vector<SDL_Rect> KeptFrame::DirtyRects() const {
    const SDL_Rect window{0, 0, width_, height_};
    if (!known_ || all_) return {window};
    // A draw of one frame that the other has not, the same look in the same place.
    std::vector<SDL_Rect> rects = changed_;
    std::unordered_map<std::uint64_t, int> unmatched;
    for (const Seen& seen : last_) ++unmatched[seen.key];
    for (const Draw& draw : draws_) {
        auto it = unmatched.find(draw.key);
        if (it != unmatched.end() && it->second > 0)
            --it->second;
        else
            rects.push_back(draw.bounds);
    }
    for (const Seen& seen : last_) {
        // Always found, since unmatched was filled from the same list. What is left above zero has
        // no counterpart in this frame.
        auto it = unmatched.find(seen.key);
        if (it->second > 0) {
            --it->second;
            rects.push_back(seen.bounds);
        }
    }
    std::vector<SDL_Rect> inside;
    for (const SDL_Rect& r : rects) {
        SDL_Rect clipped;
        // Drops what lies wholly outside the window, which would otherwise cost a pass with
        // nothing to show.
        if (!SDL_IntersectRect(&r, &window, &clipped)) continue;
        // Rows that start and end on 16 bytes: a software renderer copies those a good deal faster.
        constexpr int kAlign = 4;
        // Four pixels of 4 bytes make the 16. A rectangle at 5 that is 6 wide grows to the span
        // from 4 to 12; the right edge stops at the window's.
        const int left = clipped.x / kAlign * kAlign,
                  right = std::min(width_, (clipped.x + clipped.w + kAlign - 1) / kAlign * kAlign);
        inside.push_back({left, clipped.y, right - left, clipped.h});
    }
    // Disjoint, so that no pixel is drawn twice; near ones joined, and not too many of them (each
    // puts out every draw it meets): past that, the two whose union adds the fewest pixels are
    // joined, so that the rows of a sliding board become a few bands, not the whole window.
    constexpr std::size_t kMostRects = 6;
    for (;;) {
        // The search starts over after each join, as the larger rectangle may now meet one already
        // passed. Each join shortens the list, so this ends.
        for (bool joined = true; joined;) {
            joined = false;
            for (std::size_t i = 0; i < inside.size() && !joined; ++i)
                for (std::size_t j = i + 1; j < inside.size(); ++j)
                    if (Meet(inside[i], inside[j], 8)) {
                        inside[i] = Union(inside[i], inside[j]);
                        inside.erase(inside.begin() + static_cast<std::ptrdiff_t>(j));
                        joined = true;
                        break;
                    }
        }
        if (inside.size() <= kMostRects) break;
        std::size_t a = 0, b = 1;
        // -1 stands for no pair yet. The rectangles are disjoint here, so a union is at least as
        // large as its two parts and added is not negative.
        long leastAdded = -1;
        for (std::size_t i = 0; i < inside.size(); ++i)
            for (std::size_t j = i + 1; j < inside.size(); ++j) {
                const long added = Area(Union(inside[i], inside[j])) - Area(inside[i]) - Area(inside[j]);
                if (leastAdded < 0 || added < leastAdded) {
                    leastAdded = added;
                    a = i;
                    b = j;
                }
            }
        // The outer loop then runs again, because this union may have come to meet others.
        inside[a] = Union(inside[a], inside[b]);
        inside.erase(inside.begin() + static_cast<std::ptrdiff_t>(b));
    }
    long area = 0;
    for (const SDL_Rect& r : inside) area += Area(r);
    // Most of the window: one plain pass.
    if (10 * area > 6 * Area(window)) return {window};
    return inside;
}

void KeptFrame::Put(const Draw& draw, const SDL_Rect* clip) const {
    const SDL_Rect& at = draw.at;
    const bool inWindow = at.x >= 0 && at.y >= 0 && at.x + at.w <= width_ && at.y + at.h <= height_;
    // A picture spanning 90 to 110 is cut by a clip that ends at 100. Without a clip nothing
    // counts as cut.
    const bool cut = clip && !(at.x >= clip->x && at.y >= clip->y && at.x + at.w <= clip->x + clip->w &&
                               at.y + at.h <= clip->y + clip->h);
    // Pictures are blended from memory, except a stretch that lies inside the window and crosses
    // the clip's edge: that one is copied by the renderer from its texture, at the scaled target.
    if (draw.kind == Draw::Kind::Picture && !(draw.stretch && cut && inWindow)) {
        BlendIntoWindow(renderer_, draw.pixels, draw.pitch, draw.at, draw.tint);
        return;
    }
    if (draw.kind != Draw::Kind::Geometry) {
        // Several recorded copies may share a texture with different tints, so the tint is set
        // before each.
        SDL_SetTextureColorMod(draw.texture, draw.tint.r, draw.tint.g, draw.tint.b);
        SDL_SetTextureAlphaMod(draw.texture, draw.tint.a);
        SDL_RenderCopyF(renderer_, draw.texture, draw.hasSource ? &draw.source : nullptr, &draw.target);
        return;
    }
    SDL_SetRenderDrawBlendMode(renderer_, draw.blend);
    // Indices count from the draw's own first vertex, which is why the vertex pointer is moved and
    // the indices are stored unchanged.
    SDL_RenderGeometry(renderer_, nullptr, vertices_.data() + draw.firstVertex, draw.vertexCount,
                       indices_.data() + draw.firstIndex, draw.indexCount);
}

float KeptFrame::End() {
    // Cleared first, so that Recording is already false while the draws are replayed.
    active_ = false;
    const std::vector<SDL_Rect> rects = DirtyRects();
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    // Put changes the blend mode for geometry; the caller's is restored after the last draw.
    SDL_GetRenderDrawBlendMode(renderer_, &mode);
    long area = 0;
    const bool whole = rects.size() == 1 && rects.front().w == width_ && rects.front().h == height_;
    if (whole) {
        for (const Draw& draw : draws_) Put(draw, nullptr);
        area = Area(rects.front());
    } else {
        for (const SDL_Rect& rect : rects) {
            SDL_RenderSetClipRect(renderer_, &rect);
            // A draw that meets several rectangles is replayed for each. As they are disjoint, the
            // clip keeps blended pixels from being laid down twice.
            for (const Draw& draw : draws_)
                if (Meet(draw.bounds, rect, 0)) Put(draw, &rect);
            area += Area(rect);
        }
        // Leaves clipping off, whatever clip the renderer had before.
        SDL_RenderSetClipRect(renderer_, nullptr);
    }
    SDL_SetRenderDrawBlendMode(renderer_, mode);
    drawnRects_ = rects;
    last_.clear();
    // Just keys and bounds are needed for the next comparison, so the pixels and textures of this
    // frame may go once End returns.
    for (const Draw& draw : draws_) last_.push_back({draw.key, draw.bounds});
    known_ = true;
    const long window = static_cast<long>(width_) * height_;
    // The share of the window drawn: 0 when nothing changed, and also for a window without area,
    // which avoids dividing by zero.
    return window > 0 ? static_cast<float>(area) / static_cast<float>(window) : 0;
}

}  // namespace engine::sdl
