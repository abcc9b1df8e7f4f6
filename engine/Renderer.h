// The drawing context of one frame: nodes draw textured and plain quads in scene
// (design) points; the renderer maps them to pixels. Nodes call it from draw().
// No SDL in this header.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/AffineTransform.h"
#include "engine/Color.h"
#include "engine/Rect.h"
#include "engine/Vec2.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;
struct SDL_FRect;
struct SDL_FPoint;

namespace engine {

class Texture;

// One draw call of a frame as the fingerprint saw it: what it draws (key) and the
// pixels it may touch, x0 ≤ x < x1, y0 ≤ y < y1 (target pixels, top-left origin).
// exact: its pixels do not depend on how far it is cut by a clip (an unscaled copy,
// a flat fill); a scaled or turned picture must be drawn whole to look the same.
struct DrawRecord {
    uint64_t key;
    int x0, y0, x1, y1;
    bool exact;
};

class Renderer {
public:
    // scale: pixels per design point; frameHeight: the target's height in pixels.
    Renderer(SDL_Renderer* renderer, float scale, int frameWidth, int frameHeight);
    // Draws nothing: every call is folded into *fingerprint instead, so two frames
    // that would draw the same pixels get the same value; with records, each call
    // that can touch a pixel is also listed there, in drawing order.
    // With pending, a picture not decoded yet is not waited for: its decode starts
    // on another thread and it is listed there (the pass is then to be run again).
    Renderer(uint64_t* fingerprint, float scale, int frameWidth, int frameHeight,
             std::vector<DrawRecord>* records = nullptr,
             std::vector<const Texture*>* pending = nullptr);

    // Draws nothing, but does ahead what the first frame of what it visits would pay once:
    // its pictures decoded (asked of the background thread first), its labels laid out,
    // the kept copies stretched or turned to the sizes they are drawn at. It works until
    // deadline (SDL's performance counter) and leaves the rest to a later pass.
    struct Preparing {};
    Renderer(Preparing, SDL_Renderer* renderer, float scale, int frameWidth, int frameHeight,
             uint64_t deadline);
    bool isPreparing() const { return preparing; }
    // In a preparing pass: whether one more piece of such work may start now; once the
    // deadline has passed, false, and the pass is left unfinished.
    bool hasTimeToPrepare();
    // Whether the pass left work undone (no time, or a picture still decoding).
    bool leftWork() const { return left; }

    // Draws only inside the rectangle (target pixels) and skips calls that cannot
    // touch it; nullptr draws everywhere again.
    void setLimit(const DrawRecord* box);

    // Clears the whole target to the colour before the first call that draws, or not
    // at all when that call is a kept picture covering every pixel of it; finish()
    // clears what nothing was drawn on.
    void clearFirst(const Color4B& color);
    void finish();

    // Draws the texture region texRect (pixels, top-left origin) onto the quad whose
    // corners in scene points are given bottom-left, bottom-right, top-right, top-left.
    // rotated: the region is stored turned 90° clockwise. color multiplies the pixels.
    void drawTexture(const Texture& texture, const Rect& texRect, bool rotated,
                     const Vec2 corners[4], const Color4B& color, bool additive = false,
                     bool flipX = false, bool flipY = false);
    // A quad of one colour (alpha blended).
    void fillQuad(const Vec2 corners[4], const Color4B& color);
    // Helper: the quad of rectangle r (node space) under transform world.
    static void quadOf(const Rect& r, const AffineTransform& world, Vec2 out[4]);

    // Limits drawing to a rectangle in scene points (nested clips intersect).
    void pushClip(const Rect& sceneRect);
    void popClip();

    // Draws what contents draws as one picture kept for owner: drawn into it when
    // first asked or when what it draws changed, copied otherwise. False (nothing
    // drawn) where that cannot stand for drawing it directly: not the software
    // renderer, or a picture that would not cover every pixel.
    bool drawAsOnePicture(const void* owner, const std::function<void(Renderer&)>& contents);

    // Counts the window's frames: each drawn one and each pass that looks for changes
    // (pictures drawn inside others and other fingerprints do not count).
    static uint64_t frameNumber();

    float getScale() const { return scale; }
    SDL_Renderer* getHandle() const { return renderer; }
    // Quads drawn this frame, for benchmarks.
    int getDrawCount() const { return draws; }

private:
    // nested: drawing inside another frame's picture, not a frame of its own.
    Renderer(SDL_Renderer* renderer, float scale, int frameWidth, int frameHeight, bool nested);
    // From the copy of texture's region src kept at dst's size (stretched, or turned
    // by a quarter), made from handle if there is none yet; without handle (the
    // picture's pixels let go) only a kept copy is drawn. False when nothing was drawn.
    bool drawScaledFromCache(const Texture& texture, SDL_Texture* handle, const SDL_Rect& src,
                             const SDL_FRect& dst, const Color4B& color, bool additive);
    // A picture turned by any angle, drawn from its pixels read back in one pass
    // (pixman); false when not drawn so.
    bool turnedInOnePass(const Texture& texture, SDL_Texture* handle, const SDL_Rect& src,
                         const SDL_FRect& dst, double angle, int flip, const Color4B& color,
                         bool additive);
    bool drawTurnedFromCache(const Texture& texture, SDL_Texture* handle, const SDL_Rect& src,
                             const SDL_FRect& dst, double angle, int flip, const Color4B& color);
    // Whether a draw of texture at px (target pixels) comes from a kept copy, which
    // then counts as on screen.
    bool shownFromCopy(const Texture& texture, const Rect& texRect, bool rotated,
                       const SDL_FPoint px[4], bool additive, bool flipX, bool flipY) const;
    // A preparing pass's share of a picture's draw.
    void prepareDraw(const Texture& texture, const Rect& texRect, bool rotated,
                     const Vec2 corners[4], const Color4B& color, bool additive, bool flipX,
                     bool flipY);

    SDL_Renderer* renderer;
    float scale;
    int width;
    int height;
    bool software;
    int draws = 0;
    uint64_t* fingerprint = nullptr;
    std::vector<DrawRecord>* records = nullptr;
    std::vector<const Texture*>* pending = nullptr;
    // Inside a subtree drawn as one picture: its pictures are not drawn by this pass
    // (or are drawn into the kept picture, not on screen).
    int keptDepth = 0;
    // Drawing into a kept picture: the pictures drawn.
    std::vector<const Texture*>* drawnInto = nullptr;
    uint64_t callKey = 0;
    bool preparing = false;
    bool left = false;
    uint64_t deadline = 0;
    bool hasLimit = false;
    bool clearPending = false;
    Color4B clearColor;
    void clearNow();
    int limit[4] = {0, 0, 0, 0};
    void mix(const void* data, size_t size);
    template <typename T>
    void mix(const T& value) {
        mix(&value, sizeof value);
    }
    // The pixels a quad (target pixels) may touch under the clip and the limit; false
    // when none.
    bool touched(const SDL_FPoint px[4], int box[4]) const;
    void record(const SDL_FPoint px[4], bool exact);
    void applyClip();
    Rect clips[16];
    int clipDepth = 0;
};

}  // namespace engine
