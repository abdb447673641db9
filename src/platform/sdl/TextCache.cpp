// Text textures through SDL_ttf.
#include "platform/sdl/TextCache.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/Diagnostics.h"
#include "platform/Format.h"
#include "platform/sdl/ShapeBatch.h"
#include "platform/sdl/WindowBlend.h"

namespace engine::sdl {

namespace {

// Get looks a text up by key and, on a miss, has Render split it into colored runs, draw each run
// to its own surface, lay these out on one sheet and upload that as a texture. Font supplies the
// one open face at the wanted size. EndFrame advances the frame count that Get stamps on entries
// and frees the stale ones. An empty fontPath_ means no text can be drawn, and Get then returns at
// once.
constexpr int kKeepFrames = 90;

// A run that crosses a '\n' is cut there and both parts keep its color. Empty parts are dropped
// but their lines stay, so "a\n\nb" gives three lines, the middle one without runs, and still
// takes up its height.
std::vector<std::vector<TextRun>> SplitLines(const std::vector<TextRun>& runs) {
    std::vector<std::vector<TextRun>> lines(1);
    for (const TextRun& run : runs) {
        std::size_t start = 0;
        for (;;) {
            std::size_t nl = run.text.find('\n', start);
            std::string part =
                run.text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
            if (!part.empty()) lines.back().push_back({part, run.color});
            if (nl == std::string::npos) break;
            lines.emplace_back();
            start = nl + 1;
        }
    }
    return lines;
}

}  // namespace

std::string FindFont(const std::string& assetRoot) {
    namespace fs = std::filesystem;
    // With an error code, a missing fonts folder gives an empty loop instead of an exception.
    std::error_code ec;
    std::vector<fs::path> fonts;
    for (const auto& entry : fs::directory_iterator(fs::path(assetRoot) / "fonts", ec)) {
        auto ext = entry.path().extension().string();
        if (ext == ".ttf" || ext == ".otf") fonts.push_back(entry.path());
    }
    // Directory order is unspecified; sorting makes the choice the same on every run.
    std::sort(fonts.begin(), fonts.end());
    for (const auto& f : fonts)
        if (f.filename().string().find("Bold") != std::string::npos) return f.string();
    if (!fonts.empty()) return fonts.front().string();
    const char* system = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf";
    if (fs::exists(system, ec)) return system;
    return "";
}

TextCache::TextCache(SDL_Renderer* renderer, std::string fontPath)
    : renderer_(renderer), fontPath_(std::move(fontPath)), keepPixels_(CanBlendIntoWindow(renderer)) {
    if (!TTF_WasInit() && TTF_Init() != 0) {
        engine::ReportLine() << "quartet: text cannot be drawn: " << TTF_GetError();
        fontPath_.clear();
        return;
    }
    if (fontPath_.empty())
        engine::ReportLine() << "quartet: no font found under assets/fonts; texts stay blank";
}

// Needs the renderer still alive, as the textures belong to it. The font closes here, before the
// member fontBytes_ it reads from is released.
TextCache::~TextCache() {
    for (auto& [key, e] : entries_) SDL_DestroyTexture(e.texture);
    if (font_) TTF_CloseFont(font_);
}

TTF_Font* TextCache::Font(int pixelSize) {
    // One face, resized as needed: opening the file anew for every size costs milliseconds, and
    // texts are rendered only when their texture is not cached.
    if (!font_) {
        // From memory: read from a file, every glyph costs a seek and a read, which in the browser
        // go through its emulated file system and held back the first frame's texts.
        std::size_t size = 0;
        fontBytes_.reset(SDL_LoadFile(fontPath_.c_str(), &size));
        SDL_RWops* bytes =
            fontBytes_ ? SDL_RWFromConstMem(fontBytes_.get(), static_cast<int>(size)) : nullptr;
        // The 1 hands the stream over to SDL_ttf, which closes it; the bytes themselves stay with
        // fontBytes_.
        font_ = bytes ? TTF_OpenFontRW(bytes, 1, pixelSize) : nullptr;
        if (!font_) {
            engine::ReportLine() << "quartet: font " << fontPath_ << ": " << TTF_GetError();
            // Later calls to Get stop at the empty path, so the failure is reported once and the
            // file is not tried again.
            fontPath_.clear();
            return nullptr;
        }
        TTF_SetFontHinting(font_, TTF_HINTING_LIGHT);
        fontSize_ = pixelSize;
    }
    // fontSize_ changes only when the resize worked, so it always tells the face's real size;
    // after a failure the caller gets nullptr rather than glyphs of the wrong size.
    if (fontSize_ != pixelSize && TTF_SetFontSize(font_, pixelSize) == 0) fontSize_ = pixelSize;
    return fontSize_ == pixelSize ? font_ : nullptr;
}

SDL_Texture* TextCache::Render(const std::string& text, int pixelSize, Color base, TextAlign align,
                               Entry& entry) {
    TTF_Font* font = Font(pixelSize);
    if (!font) return nullptr;
    auto lines = SplitLines(ParseColorRuns(text, base.WithAlpha(1)));
    const int lineHeight = TTF_FontLineSkip(font);
    struct Piece {
        SDL_Surface* surface;
        int x, y;
    };
    std::vector<Piece> pieces;
    std::vector<int> lineWidths;
    int width = 0;
    for (const auto& line : lines) {
        int x = 0;
        for (const TextRun& run : line) {
            SDL_Color c = ToSdl(run.color);
            // Glyphs are drawn opaque because the key leaves alpha out: one texture serves every
            // fade step.
            c.a = 255;
            SDL_Surface* s = TTF_RenderUTF8_Blended(font, run.text.c_str(), c);
            if (!s) continue;
            pieces.push_back({s, x, static_cast<int>(lineWidths.size()) * lineHeight});
            x += s->w;
        }
        lineWidths.push_back(x);
        width = std::max(width, x);
    }
    const int height = lineHeight * static_cast<int>(lines.size());
    // Nothing visible to draw, as with a text of line breaks only; SDL cannot make a texture of
    // zero width.
    if (width == 0 || height == 0) {
        for (auto& p : pieces) SDL_FreeSurface(p.surface);
        return nullptr;
    }
    SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!sheet) {
        for (auto& p : pieces) SDL_FreeSurface(p.surface);
        return nullptr;
    }
    SDL_FillRect(sheet, nullptr, SDL_MapRGBA(sheet->format, 0, 0, 0, 0));
    int lineIndex = -1, lastY = -1;
    for (auto& p : pieces) {
        if (p.y != lastY) {
            lastY = p.y;
            lineIndex = p.y / std::max(lineHeight, 1);
        }
        // With a sheet 200 wide and a line of 120, slack is 80: centered text moves by 40,
        // right-aligned by 80, any other by 0.
        int slack = width - lineWidths[lineIndex];
        int shift = align == TextAlign::Center ? slack / 2 : align == TextAlign::Right ? slack : 0;
        SDL_Rect dst{p.x + shift, p.y, p.surface->w, p.surface->h};
        // Copies color and alpha as they are. Blending onto the transparent sheet would darken the
        // smoothed glyph edges.
        SDL_SetSurfaceBlendMode(p.surface, SDL_BLENDMODE_NONE);
        SDL_BlitSurface(p.surface, nullptr, sheet, &dst);
        SDL_FreeSurface(p.surface);
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, sheet);
    Uint32 format = 0;
    // SDL may choose another format for the texture; the copy is kept only when both agree.
    if (texture && keepPixels_ && SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr) == 0 &&
        format == SDL_PIXELFORMAT_ARGB8888) {
        // The texture holds the sheet's pixels as they are.
        entry.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
        // Row by row, since the sheet's pitch may be wider than its pixels while entry.pixels is
        // packed.
        for (int y = 0; y < height; ++y)
            std::memcpy(
                entry.pixels.data() + static_cast<std::ptrdiff_t>(y) * width,
                static_cast<const Uint8*>(sheet->pixels) + static_cast<std::ptrdiff_t>(y) * sheet->pitch,
                static_cast<std::size_t>(width) * 4);
    }
    SDL_FreeSurface(sheet);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    entry.width = width;
    entry.height = height;
    return texture;
}

const TextCache::Entry* TextCache::Get(const std::string& text, int pixelSize, Color base, TextAlign align) {
    if (text.empty() || fontPath_.empty() || pixelSize < 2) return nullptr;
    SDL_Color c = ToSdl(base);
    std::string key = text;
    key += '\x1f';
    key += FormatInt(pixelSize);
    key += '\x1f';
    // Red, green and blue packed into one number: 255, 128, 0 gives 16744448.
    key += FormatInt((c.r << 16) | (c.g << 8) | c.b);
    key += static_cast<char>('0' + static_cast<int>(align));
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        Entry e;
        e.texture = Render(text, pixelSize, base, align, e);
        // Failures are not cached, so the next call tries again.
        if (!e.texture) return nullptr;
        it = entries_.emplace(std::move(key), std::move(e)).first;
    }
    // Hits and new entries are both stamped. The returned pointer stays valid as other texts are
    // added, until EndFrame erases the entry.
    it->second.lastUse = frame_;
    return &it->second;
}

void TextCache::EndFrame() {
    ++frame_;
    // An entry last used in frame 10 survives while frame_ is at most 100 and goes when it reaches
    // 101.
    std::erase_if(entries_, [this](auto& e) {
        if (frame_ - e.second.lastUse <= kKeepFrames) return false;
        SDL_DestroyTexture(e.second.texture);
        return true;
    });
}

}  // namespace engine::sdl
