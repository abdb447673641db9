// KeptFrame: for an output that keeps its pixels from one present to the next (the page's WebGL
// canvas, made with preserveDrawingBuffer), a frame's draws aimed at the output are recorded
// instead of issued, set against the last frame's, and put out only inside the rectangles where
// the two differ: what looks as it did is not drawn again. A browser that draws WebGL on the CPU
// then fills a slide's board, or a blast's cell, instead of the whole canvas.
//
// Each draw is known by a digest of all that decides its pixels and the window rectangle that
// holds them; a draw in one frame and not in the other marks its rectangle. What changes inside a
// texture that a draw copies (the resting layer patched where a group came to rest) is told with
// Changed. Draws into other targets (layers, pictures) go on as they come.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <span>
#include <vector>

#include "platform/sdl/WindowBlend.h"

namespace engine::sdl {

class KeptFrame {
public:
    explicit KeptFrame(SDL_Renderer* renderer) : renderer_(renderer) {}

    // A frame's draws begin, for an output of this size (another size is drawn whole).
    void Begin(int width, int height);
    // True between Begin and End while the renderer draws into the output: draws are recorded.
    bool Recording() const;
    // Triangles over these vertices, each list with its blend mode (either may be empty).
    void Geometry(std::span<const SDL_Vertex> vertices, std::span<const int> opaque,
                  std::span<const int> blended);
    // A copy of a texture, its color and alpha modulation as they are now; `look` digests what
    // decides the texture's pixels there (its text, the picture's look).
    void Copy(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& target, std::uint64_t look);
    // A picture blended straight into the window's pixels (BlendIntoWindow), `pitch` pixels a row,
    // tinted; they must stay as they are until End.
    void Blend(const Uint32* pixels, int pitch, const SDL_Rect& target, std::uint64_t look, Tint tint = {});
    // A texture's scaled copy to `scaledTarget`, blended likewise from `pixels`, its stretch to
    // `target` as the renderer makes one (target.w pixels a row). Where a drawn rectangle cuts a
    // copy that lies inside the window, the renderer stretches only the part it keeps, with
    // roundings of its own: there the texture is copied through the renderer instead.
    void BlendStretch(const Uint32* pixels, const SDL_Rect& target, std::uint64_t look, Tint tint,
                      SDL_Texture* texture, const SDL_FRect& scaledTarget);
    // Pixels changed under the draws: this part of the window, or all of it.
    void Changed(const SDL_Rect& rect);
    void ChangedAll() { all_ = true; }
    // Puts out the frame where it differs from the last; returns the share of the window drawn.
    float End();
    // Where the last frame was put out (the whole window when it was drawn whole).
    const std::vector<SDL_Rect>& DrawnRects() const { return drawnRects_; }
    // The output's pixels are lost (the page was hidden, the context remade): the next frame is
    // drawn whole.
    void Forget() { known_ = false; }

private:
    struct Draw {
        std::uint64_t key = 0;  // the look and the rectangle
        SDL_Rect bounds{};
        enum class Kind { Geometry, Copy, Picture } kind = Kind::Geometry;
        // Geometry: its vertices and indices in the frame's arrays.
        int firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
        // A copy.
        SDL_Texture* texture = nullptr;
        bool hasSource = false;
        SDL_Rect source{};
        SDL_FRect target{};
        Tint tint;  // a copy's and a picture's
        // A picture.
        const Uint32* pixels = nullptr;
        int pitch = 0;
        SDL_Rect at{};
        bool stretch = false;  // of `texture` to `target`
    };
    struct Seen {
        std::uint64_t key;
        SDL_Rect bounds;
    };
    void Add(Draw draw, std::uint64_t look);
    std::vector<SDL_Rect> DirtyRects() const;
    // Inside `clip`, when the frame is put out in parts.
    void Put(const Draw& draw, const SDL_Rect* clip) const;

    SDL_Renderer* renderer_;
    bool active_ = false, known_ = false, all_ = false;
    int width_ = 0, height_ = 0;
    std::vector<Draw> draws_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<SDL_Rect> changed_;
    std::vector<Seen> last_;  // the last frame's draws
    std::vector<SDL_Rect> drawnRects_;
};

}  // namespace engine::sdl
