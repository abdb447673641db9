// SceneRenderer: draws an app's scene through an SDL_Renderer. In order: the background gradient
// (deep violet at the bottom to a lighter indigo at the top, over the whole window); the world
// seen by the scene's camera (board tray, cell wells, jelly, particle bursts, floating texts);
// then every root Canvas by sortingOrder, children after parents, siblings in order: images as
// rounded rectangles or built-in sprites, texts through SDL_ttf, under CanvasGroup alpha and the
// scale of each RectTransform about its pivot. The UI's 1080 x 1920 reference frame is fitted
// into the window (Letterbox) and the camera's view spans the same frame.
//
// The game gives the scene its look by name (Painters.h): the style of each mesh of the board
// layer, the painter of the pieces that rest or move, the icons of UI images and the sky's colors.
//
// What rarely changes is kept in layer textures, each reused while a digest of what decides it
// stays the same: the board layer (background, tray, wells: redrawn when the window or the board
// changes size) and the resting layer (the board layer and the jelly at rest: where a group
// starts or stops resting, or changes, the board is copied back over its cell and the group drawn
// again). A group wobbling in its cell after a slide is drawn ahead, a few a frame, as it will
// rest into a third, the settling layer, and copied from there when it comes to rest: on a full
// board every group that slid comes to rest in the same frame. Each frame copies the resting
// layer and draws only what moves, the particles, the texts and the UI on top. The UI's images
// (plates with their shadows, icons) and the texts are copied from pictures of them while they
// hold still (UiPictures). Without target textures everything is drawn each frame. Where the
// output keeps its pixels between presents (KeepFrames), a frame is put out only where it differs
// from the last one (KeptFrame).
#pragma once

#include <SDL.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/App.h"
#include "platform/sdl/GroupSprites.h"
#include "platform/sdl/KeptFrame.h"
#include "platform/sdl/Letterbox.h"
#include "platform/sdl/Painters.h"
#include "platform/sdl/SceneChanges.h"
#include "platform/sdl/ShapeBatch.h"
#include "platform/sdl/TextCache.h"
#include "platform/sdl/UiPictures.h"
#include "platform/sdl/WorldProjection.h"

namespace engine::sdl {

class SceneRenderer {
public:
    // `fontPath`: the font the texts are set in, when the caller knows it; otherwise the one
    // FindFont finds under `assetRoot`.
    SceneRenderer(SDL_Renderer* renderer, const std::string& assetRoot, const std::string& fontPath = "");
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // The look, registered before the first Draw. Board meshes are drawn in the order their looks
    // were registered, meshes without one last.
    void SetMeshLook(const std::string& mesh, MeshLook look);
    void SetPiecePainter(const std::string& mesh, std::unique_ptr<PiecePainter> painter);
    void SetSprite(const std::string& name, SpritePainter painter);
    void SetSky(Color bottom, Color top);
    // The batch every painter draws into.
    ShapeBatch& Batch() { return batch_; }

    // Draws the whole frame into the renderer's target; the caller presents it.
    void Draw(App& app);
    // Draws the frame only when it would differ from the one drawn last (SceneChanges), so an
    // idle board costs nothing; returns whether it drew, and so whether to present.
    bool DrawIfChanged(App& app);
    // Shows what the last Draw drew: where it drew into the window's own pixels, only the parts
    // it changed are sent to the screen.
    void Present();
    // The next DrawIfChanged draws: what was presented is gone (the window was uncovered).
    void ForgetDrawn() {
        changes_.Forget();
        if (kept_) kept_->Forget();
    }
    // On: the output keeps what was presented until it is drawn over (a canvas made with
    // preserveDrawingBuffer, the software renderer's window), so each frame draws only where it
    // differs from the last.
    void KeepFrames(bool on) { kept_ = on ? std::make_unique<KeptFrame>(renderer_) : nullptr; }
    // Whether what this renderer presents stays until it is drawn over: SDL's software renderer
    // draws into the window's own pixels, which a present only shows; OpenGL drawn on the CPU
    // keeps its back buffer from one swap to the next (GlBackBufferKept).
    static bool OutputKeepsPixels(SDL_Renderer* renderer);
    // While off, Draw still follows the scene (motion, fades) but puts no pixels out: for the
    // frames of a headless run before the one that is kept.
    void SetRasterize(bool on) { rasterize_ = on; }
    // The frame's fit of the reference frame into the output, as of the last Draw (or now).
    Letterbox CurrentLetterbox() const;

    struct Stats {
        std::size_t triangles = 0;
        int geometryCalls = 0;
        int textDraws = 0;
        bool boardRedrawn = false;    // the board layer was drawn anew this frame
        bool restingRedrawn = false;  // the resting layer was drawn anew this frame
        int restingPatched = 0;       // groups put anew into the kept resting layer
        int restingCopied = 0;        // of those, copied from the settling layer
        int settlingDrawn = 0;        // wobbling groups drawn ahead into the settling layer
        int picturesMade = 0;         // group pictures drawn into the atlas
        int picturesDrawn = 0;        // moving groups copied from their pictures
        int stretchesMade = 0;        // of those, stretched anew into the second atlas
        int stretchesReused = 0;      // and copied from a stretch made in an earlier frame
        int uiPicturesMade = 0;       // UI images and texts drawn into pictures of them
        int uiPicturesCopied = 0;     // UI images and texts copied from their pictures
        float drawnShare = 1;         // of the window, where frames are kept: what differed
    };
    const Stats& LastStats() const { return stats_; }
    // Forgets the resting layer's pixels, as when a move has just settled (for measuring).
    void InvalidateRestingLayer() { resting_.valid = false; }
    // Off: groups are drawn only where they come to rest (to measure what drawing ahead saves).
    void SetDrawAhead(bool on) { drawAhead_ = on; }
    // Off: moving groups are drawn shape by shape, not copied from pictures of them.
    void SetPictures(bool on) { usePictures_ = on; }
    // Off: stretched groups are copied stretched from their pictures, not from stretches of them
    // kept in a second atlas.
    void SetKeptStretches(bool on) {
        groupPictures_.KeepStretches(on);
        groupPictures_.Release();
    }
    // Off: where the software renderer draws into a window, moving groups and texts are still
    // copied through the renderer rather than blended straight into the window's pixels
    // (WindowBlend).
    void SetDirectBlend(bool on) {
        directBlend_ = on;
        groupPictures_.BlendDirectly(on);
        groupPictures_.Release();
    }
    // Off: the UI's images and all texts are drawn shape by shape every frame, not copied from
    // pictures of them.
    void SetUiPictures(bool on) {
        useUiPictures_ = on;
        if (!on) uiPictures_.Release();
    }
    // The pixels of one layer texture (0 while there is none), for measuring.
    long LayerPixels() const { return static_cast<long>(board_.width) * board_.height; }
    // Forgets the layers: after the renderer lost its target textures.
    void InvalidateLayers() {
        board_.valid = resting_.valid = false;
        prepared_.clear();
        groupPictures_.Forget();
        uiPictures_.Release();
    }

private:
    // SDL's software renderer: the window's pixels are its own surface's.
    static bool DrawsIntoWindowSurface(SDL_Renderer* renderer);
    void Flush();
    // A texture copied into the output (or recorded for it, where frames are kept); `look`
    // digests what decides the texture's pixels there.
    void CopyOut(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& target, std::uint64_t look);
    // The frame's cameras, particle systems, meshes, texts and canvases, in scene order: sorted
    // out once a frame by each component's type, which is looked at once per type, not once per
    // component and frame.
    enum class Kind { Other, Camera, Particles, Mesh, Text, Canvas };
    Kind KindOf(const Component& c);
    void GatherParts(App& app);
    bool UnderCanvas(const GameObject& o) const;
    void DrawBackground();
    void DrawWorld(App& app);
    // A layer is drawn in the upper left window-sized part of its texture.
    struct Layer {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;  // of the texture
        Vec2 size;                  // of the window it was drawn for
        bool valid = false;
        std::uint64_t digest = 0;
    };
    // Makes the layer's texture hold the output; false when the renderer cannot draw into it.
    bool PrepareLayer(Layer& layer);
    Uint32 LayerFormat() const;
    SDL_Rect WindowRect() const;
    // The sky of a w x h window into the upper left of the texture.
    void PaintSky(SDL_Texture* texture, int w, int h);
    void DrawBoard(const std::vector<MeshRenderer*>& meshes, const WorldProjection& projection);
    // Puts out the background, the meshes and the resting jelly, through the layers when it can.
    // Its steps, in order; each is false when the renderer cannot draw into a texture.
    void DrawResting(const std::vector<MeshRenderer*>& meshes, const WorldProjection& projection,
                     std::uint64_t boardDigest);
    bool LayersFitWindow();
    // The game's frame fills an eighth of the window at least; otherwise the layers are given
    // back and the frame is drawn without them.
    bool LayersPayOff();
    void ReleaseLayers();
    // Frees layers far larger than a window that has kept its size for a while.
    void ReleaseOversizedLayers(Vec2 window);
    // Returns the pages of layers just destroyed to the system.
    static void GiveBackFreedPixels();
    // The board layer, drawn again when what decides it changed.
    bool UpdateBoardLayer(const std::vector<MeshRenderer*>& meshes, const WorldProjection& projection,
                          std::uint64_t boardDigest);
    // The resting layer, drawn again over a new board, else patched where groups changed.
    bool UpdateRestingLayer(const WorldProjection& projection);
    // A few wobbling groups, drawn as they will rest into the settling layer.
    bool DrawSettlingAhead(const WorldProjection& projection);
    // Pictures of the groups: a few made each frame, moving ones first; returns the moving
    // groups drawn from theirs.
    std::set<const GameObject*> DrawPictures(const WorldProjection& projection);
    // At most `most` of them; each costs about as much as drawing its group once. A still frame
    // draws nothing else.
    static constexpr std::size_t kPicturesPerFrame = 4, kPicturesPerStillFrame = 12;
    bool MakePictures(const WorldProjection& projection, std::size_t most);
    void DrawWithoutLayers(const std::vector<MeshRenderer*>& meshes, const WorldProjection& projection);
    void DrawWorldMesh(const MeshRenderer& mesh, const WorldProjection& projection);
    void DrawParticles(App& app, const WorldProjection& projection);
    void DrawWorldTexts(const WorldProjection& projection);
    void DrawUi(App& app);
    void DrawUiNode(GameObject& object, float alpha);
    void DrawImage(const Image& image, const RectTransform& rect, float alpha);
    // A rounded (or sharp) rectangle in window pixels with a gentle gloss, and a soft drop shadow
    // when it is big enough to read as a panel or a button; cornerRadius in reference pixels.
    // Puts out what `paint` draws at its window place through a picture of it (UiPictures);
    // false when there is none: the caller paints it itself.
    bool Pictured(std::uint64_t look, const SDL_Rect& cover, const std::function<void()>& paint);
    void PaintPlate(float x0, float y0, float x1, float y1, float cornerRadius, Color color, float scale);
    void DrawText(const Text& text, Vec2 anchor, float scale, float maxWidth, float alpha);
    // A text's texture copied out as it is tinted now; where it lands unscaled in the software
    // window, blended straight into the window's pixels from the text's own.
    void CopyText(const TextCache::Entry& text, const SDL_FRect& target, std::uint64_t look);
    // The text stretched to w x h as the renderer stretches a scaled copy, kept until the next
    // frame begins; nullptr when it cannot be made.
    const Uint32* StretchText(const TextCache::Entry& text, int w, int h);

    PiecePainter& Pieces();
    MeshStyle StyleOf(const MeshRenderer& mesh) const;

    SDL_Renderer* renderer_;
    ShapeBatch batch_;
    std::vector<std::pair<std::string, MeshLook>> meshLooks_;
    std::string pieceMesh_;
    std::unique_ptr<PiecePainter> pieces_;
    std::unordered_map<std::string, SpritePainter> sprites_;
    Color skyBottom_{0, 0, 0, 1}, skyTop_{0, 0, 0, 1};
    SceneChanges changes_;
    std::unique_ptr<TextCache> texts_;
    Letterbox letterbox_;
    SDL_Texture* background_ = nullptr;
    Vec2 backgroundSize_;
    // The settling layer (ahead_) holds, over the board, groups drawn ahead as they will rest.
    Layer board_, resting_, ahead_;
    PiecePainter::RestingGroups drawnGroups_;  // what the resting layer shows
    PiecePainter::RestingGroups prepared_;     // what the settling layer holds
    bool targetsWork_ = true;
    Vec2 lastWindow_;       // the window's size at the last DrawIfChanged
    int framesAtSize_ = 0;  // how many frames in a row it has had that size
    struct Parts {
        std::vector<Camera*> cameras;
        std::vector<ParticleSystem*> particles;
        std::vector<MeshRenderer*> meshes;
        std::vector<Text*> texts;
        std::vector<const GameObject*> canvases;
    };
    Parts parts_;
    std::unordered_map<const std::type_info*, Kind> kinds_;
    GroupSprites groupPictures_;
    UiPictures uiPictures_;
    Vec2 pictureShift_;               // where what is painted goes while a picture of it is made
    WorldProjection lastProjection_;  // of the last frame drawn
    bool projected_ = false;
    Stats stats_;
    std::vector<Vec2> scratch_;
    bool rasterize_ = true;
    bool drawAhead_ = true;
    bool usePictures_ = true;
    bool useUiPictures_ = true;
    bool directBlend_ = true;
    struct TextStretch {
        const TextCache::Entry* text = nullptr;
        int w = 0, h = 0;
        std::vector<Uint32> pixels;
    };
    // This frame's stretched texts: the first textStretchesUsed_, the rest room kept for them.
    std::vector<TextStretch> textStretches_;
    std::size_t textStretchesUsed_ = 0;
    std::unique_ptr<KeptFrame> kept_;
};

}  // namespace engine::sdl
