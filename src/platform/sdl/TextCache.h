// TextCache: renders texts with SDL_ttf into textures and keeps them while they are in use. A
// text's color markup becomes colored runs (ParseColorRuns); lines split at '\n' and are aligned
// within the texture. Textures are keyed by text, pixel size, base color and alignment; alpha is
// applied when drawing, so fades reuse them. Entries unused for a few frames are freed.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Math.h"
#include "platform/Rendering.h"

namespace engine::sdl {

class TextCache {
public:
    TextCache(SDL_Renderer* renderer, std::string fontPath);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    struct Entry {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        long long lastUse = 0;
        // The texture's pixels (ARGB8888, straight colors), where the renderer can blend them
        // straight into its window (WindowBlend).
        std::vector<Uint32> pixels;
    };
    // nullptr for an empty text or when no font could be opened.
    const Entry* Get(const std::string& text, int pixelSize, Color base, TextAlign align);
    // Frees what was not used in the last few frames.
    void EndFrame();
    bool HasFont() const { return !fontPath_.empty(); }
    std::size_t Size() const { return entries_.size(); }

private:
    TTF_Font* Font(int pixelSize);
    SDL_Texture* Render(const std::string& text, int pixelSize, Color base, TextAlign align, Entry& entry);

    SDL_Renderer* renderer_;
    std::string fontPath_;
    // The font file's bytes, which the font reads its glyphs from for as long as it is open.
    std::unique_ptr<void, decltype(&SDL_free)> fontBytes_{nullptr, &SDL_free};
    TTF_Font* font_ = nullptr;
    int fontSize_ = 0;
    std::unordered_map<std::string, Entry> entries_;
    bool keepPixels_;
    long long frame_ = 0;
};

// The game's font: the bold face under assets/fonts, else any font there, else the system's
// Comfortaa. Empty when none is found.
std::string FindFont(const std::string& assetRoot);

}  // namespace engine::sdl
