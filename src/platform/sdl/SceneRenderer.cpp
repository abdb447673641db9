// Drawing the scene: background, world, UI.
#include "platform/sdl/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <set>
#include <typeinfo>
#include <unordered_set>

#include "platform/GameObject.h"
#include "platform/Rendering.h"
#include "platform/sdl/Digest.h"
#include "platform/sdl/KeptBackBuffer.h"
#include "platform/sdl/ParticleBurst.h"
#include "platform/sdl/RoundedBox.h"
#include "platform/sdl/TargetTexture.h"
#include "platform/sdl/WindowBlend.h"

namespace engine::sdl {

namespace {

// Without a painter of its own, no mesh is a piece.
class NoPieces : public PiecePainter {
public:
    void Prepare(const std::vector<MeshRenderer*>&, const WorldProjection&) override {}
    const RestingGroups& Resting() const override { return none_; }
    void PaintResting(const WorldProjection&, const Flush&, const std::set<const GameObject*>*) override {}
    void PaintLive(const WorldProjection&, const Flush&, const std::set<const GameObject*>*) override {}

private:
    RestingGroups none_;
};

Color Scaled(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }
Color Faded(Color c, float alpha) { return c.WithAlpha(c.a * alpha); }

// World texts need this product of all groups above them; the UI walk multiplies the same alphas
// on its way down instead.
float HierarchyAlpha(const GameObject& o) {
    float alpha = 1;
    for (const GameObject* p = &o; p; p = p->parent())
        if (auto* g = p->GetComponent<CanvasGroup>()) alpha *= g->alpha;
    return alpha;
}

// Rendered text sizes snap to a coarse ladder so animated sizes reuse textures; the draw scales
// the rest of the way.
int SnapTextSize(float pixels) {
    // Zero tells DrawText to draw nothing. Up to 32 pixels each whole size has its own texture,
    // above that each multiple of 4: 45 pixels snap to 44.
    if (pixels < 2) return 0;
    if (pixels <= 32) return static_cast<int>(std::lround(pixels));
    return static_cast<int>(std::lround(pixels / 4) * 4);
}

}  // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, const std::string& assetRoot,
                             const std::string& fontPath)
    : renderer_(renderer),
      pieces_(std::make_unique<NoPieces>()),
      texts_(std::make_unique<TextCache>(renderer, fontPath.empty() ? FindFont(assetRoot) : fontPath)),
      groupPictures_(renderer),
      uiPictures_(renderer) {}

SceneRenderer::~SceneRenderer() {
    // The textures are released through the renderer, which is not destroyed here and has to be
    // still alive at this point.
    texts_.reset();
    if (background_) SDL_DestroyTexture(background_);
    for (Layer* layer : {&board_, &resting_, &ahead_}) DestroyTargetTexture(renderer_, layer->texture);
}

// Replacing a known look in place keeps its position in the list, and that position is the paint
// order of its meshes in DrawWorld.
void SceneRenderer::SetMeshLook(const std::string& mesh, MeshLook look) {
    for (auto& [name, known] : meshLooks_)
        if (name == mesh) {
            known = std::move(look);
            return;
        }
    meshLooks_.emplace_back(mesh, std::move(look));
}

void SceneRenderer::SetPiecePainter(const std::string& mesh, std::unique_ptr<PiecePainter> painter) {
    pieceMesh_ = mesh;
    // A null painter falls back to NoPieces, so pieces_ is never null and the drawing code needs
    // no check.
    pieces_ = painter ? std::move(painter) : std::make_unique<NoPieces>();
}

void SceneRenderer::SetSprite(const std::string& name, SpritePainter painter) {
    sprites_[name] = std::move(painter);
}

void SceneRenderer::SetSky(Color bottom, Color top) {
    skyBottom_ = bottom;
    skyTop_ = top;
    // The colors are baked into both the background texture and the board layer, so changing them
    // has to drop the one and invalidate the other.
    if (background_) SDL_DestroyTexture(background_);
    background_ = nullptr;
    InvalidateLayers();
}

PiecePainter& SceneRenderer::Pieces() { return *pieces_; }

void SceneRenderer::Present() {
    SDL_Window* window = SDL_RenderGetWindow(renderer_);
    if (!kept_ || !window || !DrawsIntoWindowSurface(renderer_) || SDL_GetRenderTarget(renderer_)) {
        SDL_RenderPresent(renderer_);
        return;
    }
    // SDL's software renderer presents by sending its whole window surface; the same surface's
    // changed parts are enough.
    const std::vector<SDL_Rect>& rects = kept_->DrawnRects();
    SDL_RenderFlush(renderer_);
    if (!rects.empty()) SDL_UpdateWindowSurfaceRects(window, rects.data(), static_cast<int>(rects.size()));
}

bool SceneRenderer::OutputKeepsPixels(SDL_Renderer* renderer) {
    return DrawsIntoWindowSurface(renderer) || GlBackBufferKept(renderer);
}

bool SceneRenderer::DrawsIntoWindowSurface(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

Letterbox SceneRenderer::CurrentLetterbox() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return Letterbox({static_cast<float>(w), static_cast<float>(h)});
}

void SceneRenderer::Flush() {
    if (batch_.Empty()) return;
    if (!rasterize_) {
        batch_.Clear();
        return;
    }
    stats_.triangles += batch_.TriangleCount();
    stats_.geometryCalls += batch_.Flush(renderer_, kept_.get());
}

void SceneRenderer::CopyOut(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& target,
                            std::uint64_t look) {
    if (kept_ && kept_->Recording())
        kept_->Copy(texture, source, target, look);
    else
        SDL_RenderCopyF(renderer_, texture, source, &target);
}

void SceneRenderer::CopyText(const TextCache::Entry& text, const SDL_FRect& target, std::uint64_t look) {
    const SDL_Rect at = WholePixels(target);
    if (directBlend_ && !text.pixels.empty() && at.w > 0 && at.h > 0 && !SDL_GetRenderTarget(renderer_)) {
        Tint tint;
        SDL_GetTextureColorMod(text.texture, &tint.r, &tint.g, &tint.b);
        SDL_GetTextureAlphaMod(text.texture, &tint.a);
        const bool recording = kept_ && kept_->Recording();
        if (at.w == text.width && at.h == text.height) {
            if (recording) {
                kept_->Blend(text.pixels.data(), text.width, at, look, tint);
                return;
            }
            if (BlendIntoWindow(renderer_, text.pixels.data(), text.width, at, tint)) return;
        } else if (const Uint32* stretch = StretchText(text, at.w, at.h)) {
            // A scaled copy is the renderer's stretch of the whole text, blended.
            if (recording) {
                kept_->BlendStretch(stretch, at, look, tint, text.texture, target);
                return;
            }
            if (!SDL_RenderIsClipEnabled(renderer_) && BlendIntoWindow(renderer_, stretch, at.w, at, tint))
                return;
        }
    }
    CopyOut(text.texture, nullptr, target, look);
}

const Uint32* SceneRenderer::StretchText(const TextCache::Entry& text, int w, int h) {
    // A text's shadow and the text itself are stretched alike.
    for (std::size_t i = 0; i < textStretchesUsed_; ++i)
        if (textStretches_[i].text == &text && textStretches_[i].w == w && textStretches_[i].h == h)
            return textStretches_[i].pixels.data();
    if (textStretchesUsed_ == textStretches_.size()) textStretches_.emplace_back();
    TextStretch& made = textStretches_[textStretchesUsed_];
    made.pixels.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    SDL_Surface* from =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Uint32*>(text.pixels.data()), text.width, text.height,
                                           32, text.width * 4, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* to =
        SDL_CreateRGBSurfaceWithFormatFrom(made.pixels.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ARGB8888);
    const bool stretched = from && to && SDL_SoftStretchLinear(from, nullptr, to, nullptr) == 0;
    SDL_FreeSurface(from);
    SDL_FreeSurface(to);
    if (!stretched) return nullptr;
    made.text = &text;
    made.w = w;
    made.h = h;
    ++textStretchesUsed_;
    return made.pixels.data();
}

SceneRenderer::Kind SceneRenderer::KindOf(const Component& c) {
    const std::type_info& type = typeid(c);
    auto it = kinds_.find(&type);
    if (it != kinds_.end()) return it->second;
    const Kind kind = dynamic_cast<const Camera*>(&c)           ? Kind::Camera
                      : dynamic_cast<const ParticleSystem*>(&c) ? Kind::Particles
                      : dynamic_cast<const MeshRenderer*>(&c)   ? Kind::Mesh
                      : dynamic_cast<const Text*>(&c)           ? Kind::Text
                      : dynamic_cast<const Canvas*>(&c)         ? Kind::Canvas
                                                                : Kind::Other;
    kinds_.emplace(&type, kind);
    return kind;
}

void SceneRenderer::GatherParts(App& app) {
    parts_.cameras.clear();
    parts_.particles.clear();
    parts_.meshes.clear();
    parts_.texts.clear();
    parts_.canvases.clear();
    for (Component* c : app.scene().ActiveComponents()) switch (KindOf(*c)) {
            case Kind::Camera:
                parts_.cameras.push_back(static_cast<Camera*>(c));
                break;
            case Kind::Particles:
                parts_.particles.push_back(static_cast<ParticleSystem*>(c));
                break;
            case Kind::Mesh:
                parts_.meshes.push_back(static_cast<MeshRenderer*>(c));
                break;
            case Kind::Text:
                parts_.texts.push_back(static_cast<Text*>(c));
                break;
            case Kind::Canvas:
                parts_.canvases.push_back(&c->gameObject());
                break;
            case Kind::Other:
                break;
        }
}

bool SceneRenderer::UnderCanvas(const GameObject& o) const {
    if (parts_.canvases.empty()) return false;
    for (const GameObject* p = &o; p; p = p->parent())
        if (std::find(parts_.canvases.begin(), parts_.canvases.end(), p) != parts_.canvases.end())
            return true;
    return false;
}

void SceneRenderer::Draw(App& app) {
    stats_ = {};
    textStretchesUsed_ = 0;
    GatherParts(app);
    letterbox_ = CurrentLetterbox();
    if (kept_ && rasterize_)
        kept_->Begin(static_cast<int>(letterbox_.WindowSize().x),
                     static_cast<int>(letterbox_.WindowSize().y));
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    Pieces().BeginFrame(app.time().time);
    DrawWorld(app);
    Pieces().EndFrame();
    if (!rasterize_) return;
    DrawUi(app);
    Flush();
    if (kept_) stats_.drawnShare = kept_->End();
    texts_->EndFrame();
    stats_.uiPicturesMade = uiPictures_.MadeThisFrame();
    stats_.uiPicturesCopied = uiPictures_.DrawnThisFrame();
    uiPictures_.EndFrame();
}

bool SceneRenderer::DrawIfChanged(App& app) {
    const Vec2 window = CurrentLetterbox().WindowSize();
    ReleaseOversizedLayers(window);
    if (!changes_.Changed(app, window, pieces_->Animating())) {
        // A still frame makes the pictures the next swipe will move, from what the last one saw.
        if (projected_ && targetsWork_ && usePictures_ && board_.texture &&
            MakePictures(lastProjection_, kPicturesPerStillFrame))
            SDL_SetRenderTarget(renderer_, nullptr);
        return false;
    }
    Draw(app);
    return true;
}

void SceneRenderer::PaintSky(SDL_Texture* texture, int w, int h) {
    // An ordered dither keeps the long, gentle gradient free of bands.
    static constexpr float kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    // In strips, so that no window-sized buffer comes and goes.
    constexpr int kStrip = 64;
    // One strip is reused for the whole height: at 1000 rows the buffer holds 64 of them, and the
    // last round fills 40.
    std::vector<Uint32> pixels(static_cast<std::size_t>(w) * std::min(h, kStrip));
    for (int top = 0; top < h; top += kStrip) {
        const int rows = std::min(kStrip, h - top);
        for (int y = top; y < top + rows; ++y) {
            // Window rows run downwards, so row 0 gets 1, the top color, and the last row 0, the
            // bottom color.
            float t = 1 - static_cast<float>(y) / static_cast<float>(std::max(h - 1, 1));
            // Mixes 70% of a smoothstep with 30% of the straight ramp, which flattens the ends
            // without stopping there: 0.25 becomes about 0.184.
            t = t * t * (3 - 2 * t) * 0.7f + t * 0.3f;
            Color c = Lerp(skyBottom_, skyTop_, t);
            // A row repeats its four dithered pixels.
            Uint32 pattern[4];
            for (int x = 0; x < 4; ++x) {
                // Shifts the value by at most half a step of an 8-bit channel. A value of 100.3
                // steps becomes 101 in the 4 of 16 cells whose entry is 12 or more, and 100 in the
                // others.
                float d = (kBayer[y & 3][x] / 16.0f - 0.5f) / 255.0f;
                auto ch = [d](float v) {
                    return static_cast<Uint32>(std::clamp(v + d, 0.0f, 1.0f) * 255.0f + 0.5f);
                };
                pattern[x] = 0xff000000u | ch(c.r) << 16 | ch(c.g) << 8 | ch(c.b);
            }
            Uint32* row = pixels.data() + static_cast<std::size_t>(y - top) * w;
            for (int x = 0; x < w; ++x) row[x] = pattern[x & 3];
        }
        const SDL_Rect strip{0, top, w, rows};
        SDL_UpdateTexture(texture, &strip, pixels.data(), w * 4);
    }
}

void SceneRenderer::DrawBackground() {
    Vec2 size = letterbox_.WindowSize();
    if (size.x < 1 || size.y < 1) return;
    if (!background_ || !(size == backgroundSize_)) {
        if (background_) SDL_DestroyTexture(background_);
        const int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
        background_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
        backgroundSize_ = size;
        if (!background_) return;
        PaintSky(background_, w, h);
        SDL_SetTextureBlendMode(background_, SDL_BLENDMODE_NONE);
    }
    if (background_) {
        Digest look;
        look.Add(size.x);
        look.Add(size.y);
        CopyOut(background_, nullptr, {0, 0, size.x, size.y}, look.Value());
    }
}

void SceneRenderer::DrawWorld(App& app) {
    Camera* camera = parts_.cameras.empty() ? nullptr : parts_.cameras.front();
    if (!camera) {
        if (rasterize_) DrawBackground();
        return;
    }
    const Mat4 cameraWorld = camera->gameObject().WorldMatrix();
    WorldProjection projection(cameraWorld, camera->fieldOfView, letterbox_);

    // A particle system's renderer only gives its particles their look; it is no shape of its own.
    std::unordered_set<const MeshRenderer*> particleLooks;
    for (ParticleSystem* system : parts_.particles)
        if (system->renderer) particleLooks.insert(system->renderer);
    // Board meshes by look, in the order the looks were registered; those without one last.
    std::vector<std::vector<MeshRenderer*>> byLook(meshLooks_.size() + 1);
    std::vector<MeshRenderer*> pieces;
    for (MeshRenderer* m : parts_.meshes) {
        if (!m->enabled || particleLooks.count(m) || UnderCanvas(m->gameObject())) continue;
        if (!pieceMesh_.empty() && m->mesh == pieceMesh_) {
            pieces.push_back(m);
            continue;
        }
        std::size_t look = 0;
        while (look < meshLooks_.size() && meshLooks_[look].first != m->mesh) ++look;
        byLook[look].push_back(m);
    }
    // The piece painter follows every frame, drawn or not.
    Pieces().Prepare(pieces, projection);
    if (!rasterize_) return;

    std::vector<MeshRenderer*> meshes;
    for (const auto& list : byLook) meshes.insert(meshes.end(), list.begin(), list.end());
    Digest board;
    for (float f : {letterbox_.WindowSize().x, letterbox_.WindowSize().y, camera->fieldOfView}) board.Add(f);
    for (float f : cameraWorld.m) board.Add(f);
    for (const MeshRenderer* m : meshes) {
        board.Add(m);
        board.Add(std::string_view(m->mesh));
        for (float f : m->gameObject().WorldMatrix().m) board.Add(f);
        Color c = m->materials.empty() ? Color{} : m->materials.front().color;
        for (float f : {m->size.x, m->size.y, c.r, c.g, c.b, c.a}) board.Add(f);
    }
    DrawResting(meshes, projection, board.Value());
    lastProjection_ = projection;
    projected_ = true;
    const std::set<const GameObject*> pictured = DrawPictures(projection);
    Pieces().PaintLive(
        projection, [this] { Flush(); }, &pictured);
    DrawParticles(app, projection);
    DrawWorldTexts(projection);
}

bool SceneRenderer::PrepareLayer(Layer& layer) {
    const Vec2 size = letterbox_.WindowSize();
    const int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
    if (w <= 0 || h <= 0) return false;
    // A texture is kept while the window fits in it and fills an eighth of it at least (half,
    // once the window has kept its size a while: ReleaseOversizedLayers): each size a window
    // passes through would otherwise cost a new one (and SDL's OpenGL renderer keeps the last
    // target texture of every size it saw, attached to a framebuffer of that size).
    const bool small = 8 * static_cast<long>(w) * h < static_cast<long>(layer.width) * layer.height;
    if (!layer.texture || w > layer.width || h > layer.height || small) {
        DestroyTargetTexture(renderer_, layer.texture);
        // Grown in steps, and never narrower or lower than before while that costs at most twice
        // the window's pixels: a window dragged from tall and narrow to wide and low never gets a
        // layer as tall as the one and as wide as the other.
        constexpr int kStep = 128;
        const int fitW = (w + kStep - 1) / kStep * kStep, fitH = (h + kStep - 1) / kStep * kStep;
        const int keptW = std::max(fitW, layer.width), keptH = std::max(fitH, layer.height);
        const bool keep = !small && static_cast<long>(keptW) * keptH <= 2 * static_cast<long>(fitW) * fitH;
        layer.width = keep ? keptW : fitW;
        layer.height = keep ? keptH : fitH;
        layer.texture =
            SDL_CreateTexture(renderer_, LayerFormat(), SDL_TEXTUREACCESS_TARGET, layer.width, layer.height);
        layer.valid = false;
        if (!layer.texture) return false;
        SDL_SetTextureBlendMode(layer.texture, SDL_BLENDMODE_NONE);
    }
    if (!(layer.size == size)) layer.valid = false;
    layer.size = size;
    return true;
}

Uint32 SceneRenderer::LayerFormat() const {
    // The layers are opaque. In the software renderer's window's own format (no alpha) a copy of
    // them is a copy of rows, several times faster than the conversion from one with alpha.
    SDL_Window* window = SDL_RenderGetWindow(renderer_);
    if (window && DrawsIntoWindowSurface(renderer_) &&
        SDL_GetWindowPixelFormat(window) == SDL_PIXELFORMAT_RGB888)
        return SDL_PIXELFORMAT_RGB888;
    return SDL_PIXELFORMAT_ARGB8888;
}

void SceneRenderer::ReleaseOversizedLayers(Vec2 window) {
    framesAtSize_ = window == lastWindow_ ? framesAtSize_ + 1 : 0;
    lastWindow_ = window;
    // Half a second at one size: the drag is over. A window that fills less than half of the
    // layers then gives them back; the next frame drawn makes them at its size.
    constexpr int kSettledFrames = 30;
    const long pixels = static_cast<long>(window.x) * static_cast<long>(window.y);
    if (framesAtSize_ != kSettledFrames || !board_.texture || 2 * pixels >= LayerPixels()) return;
    ReleaseLayers();
}

void SceneRenderer::ReleaseLayers() {
    for (Layer* layer : {&board_, &resting_, &ahead_}) {
        DestroyTargetTexture(renderer_, layer->texture);
        *layer = {};
    }
    prepared_.clear();
    groupPictures_.Release();
    GiveBackFreedPixels();
}

bool SceneRenderer::LayersPayOff() {
    // A window far taller or wider than the game (200 x 16000) shows the frame in a sliver of it:
    // three textures of the window's size would cost far more than drawing the sliver each frame.
    const Vec2 window = letterbox_.WindowSize(), frame = letterbox_.ReferenceSize();
    const float framePixels = frame.x * frame.y * letterbox_.Scale() * letterbox_.Scale();
    if (8 * framePixels >= window.x * window.y) return true;
    if (board_.texture) ReleaseLayers();
    return false;
}

void SceneRenderer::GiveBackFreedPixels() {
#ifdef __GLIBC__
    // The software renderer's textures are heap blocks, which malloc would otherwise keep for
    // blocks to come.
    malloc_trim(0);
#endif
}

SDL_Rect SceneRenderer::WindowRect() const {
    const Vec2 size = letterbox_.WindowSize();
    return {0, 0, static_cast<int>(size.x), static_cast<int>(size.y)};
}

// Paints the sky and then the meshes onto the current target. A caller with a board texture must
// have made it the target; without one, the background goes to the window.
void SceneRenderer::DrawBoard(const std::vector<MeshRenderer*>& meshes, const WorldProjection& projection) {
    if (board_.texture) {
        // Into the board layer, which holds the sky from then on.
        const SDL_Rect window = WindowRect();
        PaintSky(board_.texture, window.w, window.h);
    } else {
        DrawBackground();
    }
    for (MeshRenderer* m : meshes) {
        DrawWorldMesh(*m, projection);
        // One flush per mesh, so that a later mesh with its shadow and soft edges lies wholly over
        // the earlier ones.
        Flush();
    }
}

void SceneRenderer::DrawResting(const std::vector<MeshRenderer*>& meshes, const WorldProjection& projection,
                                std::uint64_t boardDigest) {
    const bool payOff = LayersPayOff();
    const bool kept = targetsWork_ && payOff && LayersFitWindow() &&
                      UpdateBoardLayer(meshes, projection, boardDigest) && UpdateRestingLayer(projection) &&
                      DrawSettlingAhead(projection);
    SDL_SetRenderTarget(renderer_, nullptr);
    if (!kept) {
        // Layers that pay off and still fail: this renderer cannot draw into textures.
        if (payOff) targetsWork_ = false;
        DrawWithoutLayers(meshes, projection);
        return;
    }
    // The layers hold the sky now: a sky drawn for a sliver window is given back.
    if (background_) {
        SDL_DestroyTexture(background_);
        background_ = nullptr;
    }
    const SDL_Rect window = WindowRect();
    // Its pixels change where it was patched, which UpdateRestingLayer tells the kept frame.
    CopyOut(resting_.texture, &window, {0, 0, static_cast<float>(window.w), static_cast<float>(window.h)}, 0);
}

namespace {

// The window pixels that hold all a group draws, with its feather and a little more.
SDL_Rect CoverOf(const PiecePainter::RestingGroup& g) {
    // Rounds outwards: a group from 10.4 to 20.2 is covered from 8 to 23, a width of 15.
    constexpr float kMargin = 2;
    const int x0 = static_cast<int>(std::floor(g.x0 - kMargin)),
              y0 = static_cast<int>(std::floor(g.y0 - kMargin));
    const int x1 = static_cast<int>(std::ceil(g.x1 + kMargin)),
              y1 = static_cast<int>(std::ceil(g.y1 + kMargin));
    return SDL_Rect{x0, y0, x1 - x0, y1 - y0};
}

// The left and top edges belong to the rectangle, the right and bottom ones do not, so a point on
// the border of two adjoining rectangles is in one of them.
bool Holds(const SDL_Rect& r, int x, int y) { return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h; }

}  // namespace

bool SceneRenderer::LayersFitWindow() {
    // A layer made again is drawn again: the board's digest holds the window size.
    const int w = board_.width, h = board_.height;
    const bool fit = PrepareLayer(board_) && PrepareLayer(resting_) && PrepareLayer(ahead_);
    // Only a replaced board texture leaves freed pixels behind; at the first creation the old
    // width is 0.
    if (w > 0 && (board_.width != w || board_.height != h)) GiveBackFreedPixels();
    return fit;
}

bool SceneRenderer::UpdateBoardLayer(const std::vector<MeshRenderer*>& meshes,
                                     const WorldProjection& projection, std::uint64_t boardDigest) {
    if (board_.valid && board_.digest == boardDigest) return true;
    // A target that cannot be set is reported as failure, which sends DrawResting to the path
    // without layers.
    if (SDL_SetRenderTarget(renderer_, board_.texture) != 0) return false;
    DrawBoard(meshes, projection);
    board_.valid = true;
    board_.digest = boardDigest;
    // The resting layer begins as a copy of the board, so a new board makes it stale.
    resting_.valid = false;
    prepared_.clear();  // drawn over the old board
    stats_.boardRedrawn = true;
    return true;
}

bool SceneRenderer::UpdateRestingLayer(const WorldProjection& projection) {
    const PiecePainter::RestingGroups& now = Pieces().Resting();
    if (!resting_.valid) {
        if (SDL_SetRenderTarget(renderer_, resting_.texture) != 0) return false;
        const SDL_Rect window = WindowRect();
        SDL_RenderCopy(renderer_, board_.texture, &window, &window);
        Pieces().PaintResting(projection, [this] { Flush(); });
        resting_.valid = true;
        drawnGroups_ = now;
        stats_.restingRedrawn = true;
        if (kept_) kept_->ChangedAll();
        return true;
    }
    // Patch the groups that changed: the board shows again where they were, and those that rest
    // now are copied from the settling layer, where they were drawn ahead, or drawn where they are.
    std::vector<SDL_Rect> uncover, copy;
    std::set<const GameObject*> redraw;
    for (const auto& [group, was] : drawnGroups_) {
        auto it = now.find(group);
        if (it == now.end() || it->second.digest != was.digest) uncover.push_back(CoverOf(was));
    }
    for (const auto& [group, is] : now) {
        auto it = drawnGroups_.find(group);
        if (it != drawnGroups_.end() && it->second.digest == is.digest) continue;
        auto ahead = prepared_.find(group);
        if (ahead != prepared_.end() && ahead->second.digest == is.digest) {
            copy.push_back(CoverOf(is));
        } else {
            redraw.insert(group);
            uncover.push_back(CoverOf(is));
        }
    }
    if (uncover.empty() && copy.empty()) return true;
    if (SDL_SetRenderTarget(renderer_, resting_.texture) != 0) return false;
    // No group draws outside its own cell and cells do not overlap, so the order of these
    // rectangles loses nothing, as long as drawing comes last.
    for (const SDL_Rect& r : uncover) SDL_RenderCopy(renderer_, board_.texture, &r, &r);
    for (const SDL_Rect& r : copy) SDL_RenderCopy(renderer_, ahead_.texture, &r, &r);
    if (kept_)
        for (const auto* rects : {&uncover, &copy})
            for (const SDL_Rect& r : *rects) kept_->Changed(r);
    if (!redraw.empty())
        Pieces().PaintResting(
            projection, [this] { Flush(); }, &redraw);
    drawnGroups_ = now;
    stats_.restingPatched = static_cast<int>(redraw.size() + copy.size());
    stats_.restingCopied = static_cast<int>(copy.size());
    return true;
}

bool SceneRenderer::DrawSettlingAhead(const WorldProjection& projection) {
    // A few groups a frame: on a full board every group that slid wobbles for the same 0.6 s and
    // comes to rest in the same frame, which then only copies them. Enough a frame that all are
    // drawn in the first 0.4 s of the wobble, two at least.
    constexpr std::size_t kFramesToDrawAll = 24;
    const std::size_t kGroupsPerFrame =
        std::max<std::size_t>(2, (Pieces().Settling().size() + kFramesToDrawAll - 1) / kFramesToDrawAll);
    std::set<const GameObject*> draw;
    std::vector<SDL_Rect> covers;
    if (!drawAhead_) return true;
    for (const auto& [group, will] : Pieces().Settling()) {
        if (draw.size() == kGroupsPerFrame) break;
        auto it = prepared_.find(group);
        if (it != prepared_.end() && it->second.digest == will.digest) continue;
        draw.insert(group);
        covers.push_back(CoverOf(will));
    }
    if (draw.empty()) return true;
    if (SDL_SetRenderTarget(renderer_, ahead_.texture) != 0) return false;
    // What was drawn ahead in these cells is drawn over.
    for (auto it = prepared_.begin(); it != prepared_.end();) {
        const SDL_Rect r = CoverOf(it->second);
        const int cx = r.x + r.w / 2, cy = r.y + r.h / 2;
        bool over =
            std::any_of(covers.begin(), covers.end(), [&](const SDL_Rect& c) { return Holds(c, cx, cy); });
        it = over ? prepared_.erase(it) : std::next(it);
    }
    for (const SDL_Rect& r : covers) SDL_RenderCopy(renderer_, board_.texture, &r, &r);
    Pieces().PaintSettling(
        projection, [this] { Flush(); }, &draw);
    for (const GameObject* group : draw) prepared_[group] = Pieces().Settling().at(group);
    stats_.settlingDrawn = static_cast<int>(draw.size());
    return true;
}

std::set<const GameObject*> SceneRenderer::DrawPictures(const WorldProjection& projection) {
    std::set<const GameObject*> drawn;
    // Without layers nothing is kept from frame to frame, pictures neither.
    if (!usePictures_ || !targetsWork_ || !board_.texture || !MakePictures(projection, kPicturesPerFrame))
        return drawn;
    std::vector<std::pair<const GameObject*, const PiecePainter::GroupPicture*>> moving;
    for (const auto& [group, picture] : Pieces().Pictures())
        if (picture.live && groupPictures_.Has(group, picture.look) && GroupSprites::Upright(picture))
            moving.emplace_back(group, &picture);
    groupPictures_.Stretch(moving);
    for (const auto& [group, picture] : moving) {
        groupPictures_.Draw(group, *picture, kept_.get());
        drawn.insert(group);
    }
    stats_.picturesDrawn = static_cast<int>(drawn.size());
    stats_.stretchesMade = groupPictures_.StretchesMade();
    stats_.stretchesReused = groupPictures_.StretchesReused();
    return drawn;
}

bool SceneRenderer::MakePictures(const WorldProjection& projection, std::size_t most) {
    const PiecePainter::GroupPictures& pictures = Pieces().Pictures();
    int side = 0;
    for (const auto& [group, picture] : pictures) {
        if (!GroupSprites::Upright(picture)) continue;
        const SDL_Rect cover = GroupSprites::CoverOf(picture);
        side = std::max({side, cover.w, cover.h});
    }
    if (side == 0 || !groupPictures_.Fit(side, pictures.size())) return false;
    groupPictures_.KeepOnly(pictures);
    std::vector<std::pair<const GameObject*, const PiecePainter::GroupPicture*>> make;
    for (const bool moving : {true, false})
        for (const auto& [group, picture] : pictures) {
            if (make.size() == most) break;
            if (picture.live == moving && GroupSprites::Upright(picture) &&
                !groupPictures_.Has(group, picture.look))
                make.emplace_back(group, &picture);
        }
    if (make.empty()) return true;
    groupPictures_.Make(make, [&](const std::set<const GameObject*>& only, Vec2 shift) {
        batch_.SetShift(shift);
        Pieces().PaintPictures(
            projection, [this] { Flush(); }, only);
        Flush();
        batch_.SetShift({});
    });
    SDL_SetRenderTarget(renderer_, nullptr);
    stats_.picturesMade = static_cast<int>(make.size());
    return true;
}

void SceneRenderer::DrawWithoutLayers(const std::vector<MeshRenderer*>& meshes,
                                      const WorldProjection& projection) {
    // Everything, every frame.
    for (Layer* layer : {&board_, &resting_, &ahead_}) {
        DestroyTargetTexture(renderer_, layer->texture);
        *layer = {};
    }
    prepared_.clear();
    groupPictures_.Release();
    uiPictures_.Release();
    DrawBoard(meshes, projection);
    Pieces().PaintResting(projection, [this] { Flush(); });
    stats_.boardRedrawn = stats_.restingRedrawn = true;
}

// A registered look is asked afresh at each call. Otherwise the mesh becomes a box centred on its
// origin with one color throughout, no rim and no shadow.
MeshStyle SceneRenderer::StyleOf(const MeshRenderer& mesh) const {
    for (const auto& [name, look] : meshLooks_)
        if (name == mesh.mesh) return look(mesh);
    const Color set = mesh.materials.empty() ? Color{} : mesh.materials.front().color;
    const float w = mesh.size.x, h = mesh.size.y;
    return {{-w / 2, -h / 2, w / 2, h / 2, {}, {}}, 0.1f, set, set, set, 0, false};
}

// Builds the outlines in the mesh's own space, projects each point and fills the rings between
// them, so that a tilted camera shapes the box correctly. A point that cannot be projected drops
// the part it belongs to.
void SceneRenderer::DrawWorldMesh(const MeshRenderer& mesh, const WorldProjection& projection) {
    const Mat4 toWorld = mesh.gameObject().WorldMatrix();
    Color set = mesh.materials.empty() ? Color{} : mesh.materials.front().color;
    const float h = mesh.size.y;
    MeshStyle style = StyleOf(mesh);
    RoundedBox box = style.box;
    const float radius = style.radius, rimWidth = style.rimWidth;
    const Color top = style.top, bottom = style.bottom, rim = style.rim;
    const bool shadow = style.shadow;
    box.radius.fill(radius);
    Vec2 a, b;
    if (!projection.Project(toWorld.TransformPoint({0, 0, 0}), a) ||
        !projection.Project(toWorld.TransformPoint({1, 0, 0}), b))
        return;
    // The projected length of one local unit along x, so the object's scale is included. At 100
    // pixels a unit, a radius of 0.1 is 10 pixels and gets 4 segments.
    const float ppu = (b - a).Length();
    const int k = SegmentsFor(radius * ppu);
    const std::array<int, 4> segments{k, k, k, k};

    // Stops at the first point that cannot be projected and leaves the rest of the output unset,
    // so the points may be used only after true.
    auto project = [&](const std::vector<Vec2>& local, std::vector<Vec2>& out) {
        out.resize(local.size());
        for (std::size_t i = 0; i < local.size(); ++i)
            if (!projection.Project(toWorld.TransformPoint({local[i].x, local[i].y, 0}), out[i]))
                return false;
        return true;
    };
    std::vector<Vec2> outer, inner, outerWindow, innerWindow;
    AppendOutline(box, segments, outer);
    if (shadow && set.a >= 1) {
        // Only the shadow's rim shows below the opaque tray; its middle is never drawn.
        constexpr float kDrop = 0.1f;
        RoundedBox s = box, hidden = box;
        s.ymin -= kDrop;
        s.ymax -= kDrop;
        // Puts the inner ring 0.1 inside the shadow on every side: a tray from y 0 to 1 has its
        // shadow from -0.1 to 0.9 and the ring from 0 to 0.8.
        hidden.xmin += kDrop;
        hidden.xmax -= kDrop;
        hidden.ymax -= 2 * kDrop;
        for (float& r : hidden.radius) r = std::max(r - kDrop, 0.0f);
        std::vector<Vec2> local, localHidden;
        AppendOutline(s, segments, local);
        AppendOutline(hidden, segments, localHidden);
        if (project(local, outerWindow) && project(localHidden, innerWindow)) {
            batch_.FillShadowBand(innerWindow, outerWindow, Color{0.03f, 0.0f, 0.08f, 0.35f}, 0.3f * ppu);
            Flush();  // the shadow lies under the tray
        }
    }
    RoundedBox in = box;
    in.xmin += rimWidth;
    in.ymin += rimWidth;
    in.xmax -= rimWidth;
    in.ymax -= rimWidth;
    // Taking the rim width off the radius keeps the rim equally wide around the corners; a radius
    // smaller than the rim ends as a sharp inner corner.
    for (float& r : in.radius) r = std::max(r - rimWidth, 0.0f);
    // The same segment counts as for the outer outline, so that the points of both rings pair up
    // by index.
    AppendOutline(in, segments, inner);
    if (!project(outer, outerWindow) || !project(inner, innerWindow)) return;
    // Maps y from -h/2 to h/2 onto the bottom and top colors. The lower limit on the height
    // prevents a division by zero for a flat mesh.
    auto shade = [&](float y) {
        return Lerp(bottom, top, std::clamp((y + h / 2) / std::max(h, 1e-3f), 0.0f, 1.0f));
    };
    std::vector<Color> outerColors(outer.size()), innerColors(inner.size());
    for (std::size_t i = 0; i < outer.size(); ++i) {
        // The rim is darker along the top of a well (an inner shadow) and lighter on the tray.
        float t = std::clamp((outer[i].y + h / 2) / std::max(h, 1e-3f), 0.0f, 1.0f);
        // With a rim its color counts 30% at the bottom edge and fully at the top; without one the
        // edge keeps the plain shade.
        outerColors[i] = Lerp(shade(outer[i].y), rim, rimWidth > 0 ? 0.3f + 0.7f * t : 0.0f);
        innerColors[i] = shade(inner[i].y);
    }
    Vec2 centre;
    if (!projection.Project(toWorld.TransformPoint({0, 0, 0}), centre)) return;
    std::span<const Vec2> rings[] = {innerWindow, outerWindow};
    std::span<const Color> colors[] = {innerColors, outerColors};
    batch_.FillRings(centre, shade(0), rings, colors);
}

void SceneRenderer::DrawParticles(App& app, const WorldProjection& projection) {
    std::vector<Particle> particles;
    const double now = app.time().time;
    for (ParticleSystem* system : parts_.particles) {
        if (UnderCanvas(system->gameObject())) continue;
        BurstParticles(*system, system->gameObject().position(), now, particles);
        for (const Particle& p : particles) {
            Vec2 centre;
            if (!projection.Project(p.position, centre)) continue;
            float r = p.size / 2 * projection.PixelsPerUnit(projection.Depth(p.position));
            if (r < 0.3f) continue;
            scratch_.clear();
            AppendEllipse(centre, {r, r}, std::clamp(static_cast<int>(r * 1.5f), 6, 16), scratch_);
            Color c = system->startColor;
            batch_.FillPolygon(scratch_, c.WithAlpha(c.a * p.alpha));
        }
    }
}

void SceneRenderer::DrawWorldTexts(const WorldProjection& projection) {
    for (Text* text : parts_.texts) {
        if (!text->enabled || text->text.empty() || UnderCanvas(text->gameObject())) continue;
        const GameObject& o = text->gameObject();
        Vec3 at = o.position();
        Vec2 anchor;
        if (!projection.Project(at, anchor)) continue;
        Mat4 m = o.WorldMatrix();
        float worldScale = Vec3{m.at(0, 1), m.at(1, 1), m.at(2, 1)}.Length();
        // World text sizes are in hundredths of a world unit.
        float pixels = text->fontSize / 100 * worldScale * projection.PixelsPerUnit(projection.Depth(at));
        DrawText(*text, anchor, pixels / std::max(text->fontSize, 1e-3f), 0, HierarchyAlpha(o));
    }
}

void SceneRenderer::DrawUi(App& app) {
    std::vector<GameObject*> canvases;
    for (GameObject* r : app.scene().Roots())
        if (r->activeSelf() && !r->IsDestroyed() && r->GetComponent<Canvas>()) canvases.push_back(r);
    // A stable sort keeps canvases of equal sortingOrder in scene order, so they do not swap
    // places between frames.
    std::stable_sort(canvases.begin(), canvases.end(), [](GameObject* a, GameObject* b) {
        return a->GetComponent<Canvas>()->sortingOrder < b->GetComponent<Canvas>()->sortingOrder;
    });
    for (GameObject* c : canvases) DrawUiNode(*c, 1);
}

// Draws a node before its children, in their order, so that later and deeper nodes lie on top. The
// alpha arrives as the product of the groups above, and an inactive or nearly invisible node takes
// its whole subtree with it.
void SceneRenderer::DrawUiNode(GameObject& object, float alpha) {
    if (!object.activeSelf() || object.IsDestroyed()) return;
    if (auto* group = object.GetComponent<CanvasGroup>()) alpha *= group->alpha;
    if (alpha <= 0.002f) return;
    if (auto* rect = object.GetComponent<RectTransform>()) {
        if (auto* image = object.GetComponent<Image>(); image && image->enabled) {
            // UI images overlap freely: each is its own layer.
            DrawImage(*image, *rect, alpha);
            Flush();
        }
        if (auto* text = object.GetComponent<Text>(); text && text->enabled && !text->text.empty()) {
            Rect r = rect->CanvasRect();
            float x = text->align == TextAlign::Left    ? r.x
                      : text->align == TextAlign::Right ? r.x + r.w
                                                        : r.x + r.w / 2;
            // The anchor is the left edge, right edge or centre of the rectangle, at half its
            // height; DrawText places the text around it by the same alignment.
            Vec2 anchor = letterbox_.ToWindow(rect->ToScreen({x, r.y + r.h / 2}));
            float scale = rect->EffectiveScale() * letterbox_.Scale();
            DrawText(*text, anchor, scale, r.w > 0 ? r.w * scale : 0, alpha);
        }
    }
    for (GameObject* child : object.children()) DrawUiNode(*child, alpha);
}

void SceneRenderer::DrawImage(const Image& image, const RectTransform& rect, float alpha) {
    Color color = Faded(image.color, alpha);
    if (color.a <= 0.002f) return;
    Rect r = rect.CanvasRect();
    Vec2 lowLeft = letterbox_.ToWindow(rect.ToScreen({r.x, r.y}));
    Vec2 upRight = letterbox_.ToWindow(rect.ToScreen({r.x + r.w, r.y + r.h}));
    float x0 = std::min(lowLeft.x, upRight.x), x1 = std::max(lowLeft.x, upRight.x);
    float y0 = std::min(lowLeft.y, upRight.y), y1 = std::max(lowLeft.y, upRight.y);
    if (x1 - x0 < 0.5f || y1 - y0 < 0.5f) return;
    if (image.fillsWindow && image.sprite.empty()) {
        const Vec2 window = letterbox_.WindowSize();
        batch_.FillRect({0, 0}, window, color, color, color, color);
        return;
    }
    const float scale = std::fabs(rect.EffectiveScale()) * letterbox_.Scale();
    auto sprite = image.sprite.empty() ? sprites_.end() : sprites_.find(image.sprite);
    const float turn = rect.gameObject().localEulerAngles().z * kDegToRad;
    auto paint = [&] {
        if (sprite != sprites_.end()) {
            const SpriteBox box{{(x0 + x1) / 2, (y0 + y1) / 2}, std::min(x1 - x0, y1 - y0), turn};
            if (image.cornerRadius > 0) {
                // A sprite with a corner radius is an icon on a rounded plate of the image's color.
                PaintPlate(x0, y0, x1, y1, image.cornerRadius, color, scale);
                Flush();
                sprite->second(batch_, {box.centre, box.side * 0.62f, turn}, Color{1, 1, 1, color.a},
                               [this] { Flush(); });
                return;
            }
            sprite->second(batch_, box, color, [this] { Flush(); });
            return;
        }
        PaintPlate(x0, y0, x1, y1, image.cornerRadius, color, scale);
    };
    // All the image draws: feathers, a plate's shadow dropped below it, an icon turned in its box.
    const float margin = 14 * scale + 2 * kFeather + 1 +
                         (sprite != sprites_.end() ? 0.25f * std::min(x1 - x0, y1 - y0) : 0),
                drop = 8 * scale;
    const int cx0 = static_cast<int>(std::floor(x0 - margin)),
              cy0 = static_cast<int>(std::floor(y0 - margin));
    const int cx1 = static_cast<int>(std::ceil(x1 + margin)),
              cy1 = static_cast<int>(std::ceil(y1 + margin + drop));
    // Its look where it stands, from the corner of its cover: the same look whole pixels away is
    // the same pixels.
    Digest look;
    look.Add(std::string_view(sprite != sprites_.end() ? image.sprite : std::string()));
    for (float f : {x0 - static_cast<float>(cx0), y0 - static_cast<float>(cy0), x1 - static_cast<float>(cx0),
                    y1 - static_cast<float>(cy0), image.cornerRadius, color.r, color.g, color.b, color.a,
                    scale, letterbox_.Scale(), turn})
        look.Add(f);
    if (!Pictured(look.Value(), {cx0, cy0, cx1 - cx0, cy1 - cy0}, paint)) paint();
}

bool SceneRenderer::Pictured(std::uint64_t look, const SDL_Rect& cover, const std::function<void()>& paint) {
    // Pictures are kept only where the layers are.
    if (!useUiPictures_ || !targetsWork_ || !board_.texture || !rasterize_) return false;
    Flush();
    return uiPictures_.Draw(
        look, cover,
        [&](Vec2 shift) {
            batch_.SetShift(shift);
            pictureShift_ = shift;
            paint();
            Flush();
            batch_.SetShift({});
            pictureShift_ = {};
        },
        kept_.get());
}

void SceneRenderer::PaintPlate(float x0, float y0, float x1, float y1, float cornerRadius, Color color,
                               float scale) {
    // Window frame, y down: the box's "ymin" is the top edge here.
    float radius = std::min(cornerRadius * scale, std::min(x1 - x0, y1 - y0) / 2);
    RoundedBox box{x0, y0, x1, y1, {radius, radius, radius, radius}, {}};
    const int k = radius > 0 ? SegmentsFor(radius) : 0;
    const std::array<int, 4> segments{k, k, k, k};
    scratch_.clear();
    AppendOutline(box, segments, scratch_);
    const bool panel = radius > 0 && color.a > 0.5f && (y1 - y0) > 40 * letterbox_.Scale();
    if (panel) {
        // A soft drop shadow lifts panels and buttons off what lies behind.
        float drop = 8 * scale;
        std::vector<Vec2> shadow(scratch_);
        for (Vec2& p : shadow) p.y += drop;
        const Color shade{0.05f, 0.0f, 0.12f, 0.28f * color.a};
        if (color.a >= 1) {
            // An opaque panel hides the shadow's middle: draw only the rim that shows.
            RoundedBox hidden{x0 + drop, y0 + 2 * drop, x1 - drop, y1, {}, {}};
            for (float& r : hidden.radius) r = std::max(radius - drop, 0.0f);
            std::vector<Vec2> inner;
            AppendOutline(hidden, segments, inner);
            batch_.FillShadowBand(inner, shadow, shade, 14 * scale);
        } else {
            std::vector<Color> colors(shadow.size(), shade);
            std::span<const Vec2> rings[] = {shadow};
            std::span<const Color> ringColors[] = {colors};
            batch_.FillRings({(x0 + x1) / 2, (y0 + y1) / 2 + drop}, shade, rings, ringColors, 14 * scale);
        }
        Flush();
    }
    if (radius <= 0) {
        // Sharp rectangles (veils, bars) reach their edges exactly; no feather needed.
        batch_.FillRect({x0, y0}, {x1 - x0, y1 - y0}, color, color, color, color);
        return;
    }
    // Rounded controls get a gentle gloss: lighter at the top.
    Color top = Lerp(color, Color{1, 1, 1, color.a}, 0.08f), bottom = Scaled(color, 0.94f);
    std::vector<Color> colors(scratch_.size());
    for (std::size_t i = 0; i < scratch_.size(); ++i)
        colors[i] = Lerp(top, bottom, (scratch_[i].y - y0) / std::max(y1 - y0, 1.0f));
    std::span<const Vec2> rings[] = {scratch_};
    std::span<const Color> ringColors[] = {colors};
    batch_.FillRings({(x0 + x1) / 2, (y0 + y1) / 2}, Lerp(top, bottom, 0.5f), rings, ringColors);
}

void SceneRenderer::DrawText(const Text& text, Vec2 anchor, float scale, float maxWidth, float alpha) {
    if (!rasterize_) return;
    const float pixels = text.fontSize * scale;
    const int size = SnapTextSize(pixels);
    if (size <= 0) return;
    const TextCache::Entry* e = texts_->Get(text.text, size, text.color, text.align);
    if (!e) return;
    float k = pixels / static_cast<float>(size);
    float w = static_cast<float>(e->width) * k, h = static_cast<float>(e->height) * k;
    if (maxWidth > 0 && w > maxWidth) {
        // Too long for its box: shrink to fit rather than spill over.
        h *= maxWidth / w;
        w = maxWidth;
    }
    float x = text.align == TextAlign::Left    ? anchor.x
              : text.align == TextAlign::Right ? anchor.x - w
                                               : anchor.x - w / 2;
    const SDL_FRect dst{x, anchor.y - h / 2, w, h};
    Uint8 a = static_cast<Uint8>(std::clamp(text.color.a * alpha, 0.0f, 1.0f) * 255 + 0.5f);
    if (a == 0) return;
    const float drop = std::max(1.0f, h * 0.05f);
    // What decides the text texture's pixels, for a kept frame.
    Digest content;
    content.Add(std::string_view(text.text));
    for (float f : {text.color.r, text.color.g, text.color.b}) content.Add(f);
    content.Add(size);
    content.Add(static_cast<int>(text.align));
    auto paint = [&] {
        // Under it, a soft dark copy a little lower.
        const SDL_FRect at{dst.x + pictureShift_.x, dst.y + pictureShift_.y, dst.w, dst.h};
        const SDL_FRect shadow{at.x, at.y + drop, at.w, at.h};
        SDL_SetTextureColorMod(e->texture, 20, 8, 40);
        SDL_SetTextureAlphaMod(e->texture, static_cast<Uint8>(a * 0.35f));
        CopyText(*e, shadow, content.Value());
        SDL_SetTextureColorMod(e->texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(e->texture, a);
        CopyText(*e, at, content.Value());
    };
    Flush();
    const int cx0 = static_cast<int>(std::floor(dst.x)) - 1, cy0 = static_cast<int>(std::floor(dst.y)) - 1;
    const int cx1 = static_cast<int>(std::ceil(dst.x + dst.w)) + 1,
              cy1 = static_cast<int>(std::ceil(dst.y + dst.h + drop)) + 1;
    Digest look;
    look.Add(std::string_view(text.text));
    look.Add(size);
    look.Add(static_cast<int>(text.align));
    look.Add(a);
    for (float f : {dst.x - static_cast<float>(cx0), dst.y - static_cast<float>(cy0), dst.w, dst.h,
                    text.color.r, text.color.g, text.color.b})
        look.Add(f);
    if (!Pictured(look.Value(), {cx0, cy0, cx1 - cx0, cy1 - cy0}, paint)) paint();
    ++stats_.textDraws;
}

}  // namespace engine::sdl
