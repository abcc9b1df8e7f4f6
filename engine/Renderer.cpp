#include "engine/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>
#include <memory>
#include <tuple>

#include "engine/Texture.h"
#include "engine/TextureCache.h"
#include "engine/internal/Backend.h"

#ifdef QUORVEL_HAVE_PIXMAN
#include <pixman.h>
#endif

namespace engine {

namespace {

const uint64_t kKeyBasis = 1469598103934665603ull;

// Turned pictures on the software renderer: turning pixels costs far more than copying
// them, so a picture turned by a quarter (a frame stored turned in its atlas, a side
// seat's card) is turned once into a texture of its own and copied from then on.
// Moving it keeps the entry. Other turns are drawn directly: whether a picture goes
// one way or the other depends on the call alone, never on the frames before, so a
// part of the frame drawn again looks as it did drawn whole.
// Copies are kept by the picture's serial, not its texture: a picture whose every
// draw comes from its copies lets its own pixels go and keeps them.
struct TurnKey {
    uint64_t texture;
    int sx, sy, sw, sh;
    int dw, dh;
    // Rounded to tenths of a degree, so 90.04 and 90 share the key 900.
    int angleTenths;
    int flip;
    // Compares every field; one left out would let two different pictures share an entry.
    bool operator<(const TurnKey& o) const {
        return std::tie(texture, sx, sy, sw, sh, dw, dh, angleTenths, flip) <
               std::tie(o.texture, o.sx, o.sy, o.sw, o.sh, o.dw, o.dh, o.angleTenths, o.flip);
    }
};

struct TurnEntry {
    SDL_Texture* image = nullptr;
    int w = 0, h = 0;
    uint64_t lastFrame = 0;
    // The window's frame (Renderer::frameNumber) it was last on screen in, drawn or not.
    uint64_t lastShown = 0;
    // Of a kept copy with an alpha channel, once measured: the box outside which every
    // pixel is fully transparent, and a rectangle inside it where every pixel is opaque
    // (empty when there is none worth copying apart).
    bool measured = false;
    SDL_Rect visible{0, 0, 0, 0};
    SDL_Rect solid{0, 0, 0, 0};
    // Its colours multiplied by its alpha, for blending it with pixman: SDL's blitter
    // for straight alpha costs several times more a pixel. Never drawn by SDL then.
    bool premultiplied = false;
    // On screen lately though not drawn: a still picture beside a small change drawn
    // again and again (only the changed part of the frame is drawn). Letting its copy
    // go would have its own pixels decoded again to stand for it in the window's pass;
    // a copy off screen goes with the picture's release (TextureCache::releaseUnused).
    bool stillShown(uint64_t shown) const { return lastShown != 0 && lastShown + 120 >= shown; }
};

struct TurnCache {
    std::map<TurnKey, TurnEntry> entries;
    uint64_t frame = 0;
    SDL_Renderer* owner = nullptr;

    void clear() {
        for (auto& [key, e] : entries)
            if (e.image) SDL_DestroyTexture(e.image);
        entries.clear();
    }
    void forget(uint64_t t, uint64_t shownBefore) {
        for (auto it = entries.lower_bound(TurnKey{t, INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN,
                                                   INT_MIN, INT_MIN, INT_MIN});
             it != entries.end() && it->first.texture == t;) {
            if (it->second.lastShown < shownBefore) {
                SDL_DestroyTexture(it->second.image);
                it = entries.erase(it);
            } else {
                ++it;
            }
        }
    }
    // Copies kept for another renderer are gone with it.
    void adopt(SDL_Renderer* r) {
        if (r != owner) {
            clear();
            owner = r;
        }
    }
    // shown: the window's frame now (Renderer::frameNumber).
    void newFrame(SDL_Renderer* r, uint64_t shown) {
        adopt(r);
        ++frame;
        if (frame % 60 != 0) return;
        for (auto it = entries.begin(); it != entries.end();) {
            if (it->second.lastFrame + 120 < frame && !it->second.stillShown(shown)) {
                SDL_DestroyTexture(it->second.image);
                it = entries.erase(it);
            } else {
                ++it;
            }
        }
    }
};

// The caches live as long as the process: a texture freed while the program exits
// (a static holding one, an exit from inside the window system) still asks them to
// forget it.
TurnCache& turnCache() {
    static TurnCache* cache = new TurnCache;
    return *cache;
}

// Scaled pictures on the software renderer: a copy at another size filters every pixel
// (and goes through temporary surfaces), a copy at the same size only blends. So a
// picture is stretched once to each size it is drawn at (the tier's pictures to the
// window's scale, the table's background to the window) and copied from then on;
// moving it keeps the entry. Every scaled copy goes this way, so how a picture looks
// depends on the call alone. Entries unused for two seconds go, and past the budget
// the longest unused go first. A picture whose size changes from frame to frame (an
// effect that grows or shrinks it) would meet a new size each frame: those sizes are
// stretched into a scratch picture instead, and kept once a size comes again.
struct ScaleKey {
    uint64_t texture;
    int sx, sy, sw, sh;
    // The target size in whole pixels. Position is left out, so a moved picture finds its entry,
    // and there is no turn or flip because such draws do not come here.
    int dw, dh;
    bool operator<(const ScaleKey& o) const {
        return std::tie(texture, sx, sy, sw, sh, dw, dh) <
               std::tie(o.texture, o.sx, o.sy, o.sw, o.sh, o.dw, o.dh);
    }
};

// A region of a texture, whatever size it is stretched to.
struct SourceKey {
    uint64_t texture;
    int sx, sy, sw, sh;
    bool operator<(const SourceKey& o) const {
        return std::tie(texture, sx, sy, sw, sh) < std::tie(o.texture, o.sx, o.sy, o.sw, o.sh);
    }
};

// The frames of a source's last two stretches (0: none).
struct SourceStretches {
    uint64_t last = 0, before = 0;
};

struct Scratch {
    SDL_Texture* image = nullptr;
    int w = 0, h = 0;
    uint64_t lastFrame = 0;
    // The window's frame (Renderer::frameNumber) it was last used in.
    uint64_t lastUsed = 0;
};

// A source read back into memory, its colours multiplied by its alpha, for drawing it
// resized straight onto the frame.
struct Readback {
    std::unique_ptr<uint32_t[]> pixels;
    int w = 0, h = 0;
    uint64_t lastFrame = 0;
    uint64_t lastUsed = 0;
};

struct ScaleCache {
    static constexpr size_t kBudget = 48u << 20;
    std::map<ScaleKey, TurnEntry> entries;
    std::map<SourceKey, SourceStretches> sources;
    // Sizes drawn through a scratch picture, with the frame they last were.
    std::map<ScaleKey, uint64_t> scratched;
    std::map<SourceKey, Readback> readbacks;
    // Sizes of opaque pictures drawn once straight onto the frame, with the frame.
    std::map<ScaleKey, uint64_t> metOnce;
    // Their copies, made between frames (Director: a quiet frame's rest).
    struct Waiting {
        ScaleKey key;
        SDL_Texture* handle;
        SDL_Rect src;
        Uint32 format;
    };
    std::vector<Waiting> waiting;
    Scratch scratch[2];  // with an alpha channel, without
    size_t bytes = 0;
    uint64_t frame = 0;
    int measuredThisFrame = 0;
    SDL_Renderer* owner = nullptr;

    void drop(std::map<ScaleKey, TurnEntry>::iterator it) {
        bytes -= static_cast<size_t>(it->second.w) * static_cast<size_t>(it->second.h) * 4;
        SDL_DestroyTexture(it->second.image);
        entries.erase(it);
    }
    void clear() {
        for (auto& [key, e] : entries)
            if (e.image) SDL_DestroyTexture(e.image);
        entries.clear();
        sources.clear();
        scratched.clear();
        readbacks.clear();
        metOnce.clear();
        waiting.clear();
        for (Scratch& sc : scratch) {
            if (sc.image) SDL_DestroyTexture(sc.image);
            sc = Scratch{};
        }
        bytes = 0;
    }
    void forget(uint64_t t, uint64_t shownBefore) {
        // Its texture may be about to go.
        waiting.erase(std::remove_if(waiting.begin(), waiting.end(),
                                     [t](const Waiting& w) { return w.key.texture == t; }),
                      waiting.end());
        for (auto it = entries.lower_bound(
                 ScaleKey{t, INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN});
             it != entries.end() && it->first.texture == t;) {
            auto next = std::next(it);
            if (it->second.lastShown < shownBefore) drop(it);
            it = next;
        }
        if (shownBefore != UINT64_MAX) return;
        for (auto it = sources.begin(); it != sources.end();)
            it = it->first.texture == t ? sources.erase(it) : std::next(it);
        for (auto it = scratched.begin(); it != scratched.end();)
            it = it->first.texture == t ? scratched.erase(it) : std::next(it);
        for (auto it = readbacks.begin(); it != readbacks.end();)
            it = it->first.texture == t ? readbacks.erase(it) : std::next(it);
        for (auto it = metOnce.begin(); it != metOnce.end();)
            it = it->first.texture == t ? metOnce.erase(it) : std::next(it);
    }
    // Copies kept for another renderer are gone with it.
    void adopt(SDL_Renderer* r) {
        if (r != owner) {
            clear();
            owner = r;
        }
    }
    void newFrame(SDL_Renderer* r, uint64_t shown) {
        adopt(r);
        ++frame;
        measuredThisFrame = 0;
        if (frame % 60 != 0) return;
        for (auto it = entries.begin(); it != entries.end();) {
            auto next = std::next(it);
            if (it->second.lastFrame + 120 < frame && !it->second.stillShown(shown)) drop(it);
            it = next;
        }
        for (auto it = sources.begin(); it != sources.end();)
            it = it->second.last + 120 < frame ? sources.erase(it) : std::next(it);
        for (auto it = scratched.begin(); it != scratched.end();)
            it = it->second + 120 < frame ? scratched.erase(it) : std::next(it);
        for (auto it = readbacks.begin(); it != readbacks.end();)
            it = it->second.lastFrame + 120 < frame ? readbacks.erase(it) : std::next(it);
        for (auto it = metOnce.begin(); it != metOnce.end();)
            it = it->second + 120 < frame ? metOnce.erase(it) : std::next(it);
        for (Scratch& sc : scratch) {
            if (sc.image && sc.lastFrame + 120 < frame) {
                SDL_DestroyTexture(sc.image);
                sc = Scratch{};
            }
        }
    }
    // Whether a size not kept yet goes through the scratch picture: its source was
    // stretched to another size in one of the last few frames, and this size was not
    // met in the last half second (a size that comes again is kept).
    bool passing(const ScaleKey& key) {
        SourceStretches& s = sources[SourceKey{key.texture, key.sx, key.sy, key.sw, key.sh}];
        const uint64_t earlier = s.last < frame ? s.last : s.before;
        if (s.last != frame) {
            s.before = s.last;
            s.last = frame;
        }
        if (earlier == 0 || earlier + 4 < frame) return false;
        auto seen = scratched.find(key);
        const bool again = seen != scratched.end() && seen->second + 30 >= frame;
        if (again) {
            scratched.erase(seen);
            return false;
        }
        scratched[key] = frame;
        return true;
    }
    // Whether this is the first time the size is met (and it is remembered as met).
    bool firstMeeting(const ScaleKey& key) { return metOnce.emplace(key, frame).second; }
    // Room for bytes more, by dropping what was not drawn this frame, oldest first.
    void makeRoom(size_t more) {
        while (bytes + more > kBudget) {
            auto oldest = entries.end();
            for (auto it = entries.begin(); it != entries.end(); ++it)
                if (it->second.lastFrame < frame &&
                    (oldest == entries.end() || it->second.lastFrame < oldest->second.lastFrame))
                    oldest = it;
            if (oldest == entries.end()) return;
            drop(oldest);
        }
    }
};

ScaleCache& scaleCache() {
    static ScaleCache* cache = new ScaleCache;
    return *cache;
}

ScaleKey scaleKeyOf(uint64_t serial, const SDL_Rect& src, const SDL_FRect& dst) {
    return ScaleKey{serial,
                    src.x,
                    src.y,
                    src.w,
                    src.h,
                    static_cast<int>(std::lround(dst.w)),
                    static_cast<int>(std::lround(dst.h))};
}

TurnKey turnKeyOf(uint64_t serial, const SDL_Rect& src, const SDL_FRect& dst, double angle,
                  int flip) {
    return TurnKey{serial,
                   src.x,
                   src.y,
                   src.w,
                   src.h,
                   static_cast<int>(std::lround(dst.w)),
                   static_cast<int>(std::lround(dst.h)),
                   static_cast<int>(std::lround(angle * 10)),
                   flip};
}

// Subtrees drawn as one picture (Node::setDrawnAsOnePicture), by owner, with the
// fingerprint of what they drew. A picture that does not cover every pixel keeps no
// texture: it is drawn directly until what it draws changes.
struct PictureEntry {
    SDL_Texture* image = nullptr;
    uint64_t print = 0;
    int w = 0, h = 0;
    uint64_t lastFrame = 0;
    // Frames drawn with this print; the picture is made once it has settled, a strip
    // of rows a frame, drawn over black, then over white, and made a picture in a
    // frame of its own, so no frame pays for all of it (a 4K frame's whole making
    // cost over 100 ms).
    int settled = 0;
    std::unique_ptr<uint32_t[]> overBlack;
    SDL_Texture* target = nullptr;
    SDL_Texture* made = nullptr;
    int strip = 0;
    bool overWhite = false;
    // The pictures drawn into it while it is made (until then the subtree, and so
    // every picture in it, stays as it was: a change starts the making again).
    std::vector<const Texture*> sources;
    bool refused = false;

    void dropMaking() {
        if (target) SDL_DestroyTexture(target);
        if (made) SDL_DestroyTexture(made);
        target = nullptr;
        made = nullptr;
        overBlack.reset();
        strip = 0;
        overWhite = false;
    }
    void drop() {
        if (image) SDL_DestroyTexture(image);
        image = nullptr;
        dropMaking();
    }
};

long stripPixels = 1l << 20;

struct PictureCache {
    std::map<const void*, PictureEntry> entries;
    uint64_t frame = 0;
    SDL_Renderer* owner = nullptr;

    void clear() {
        for (auto& [key, e] : entries) e.drop();
        entries.clear();
    }
    // Copies kept for another renderer are gone with it.
    void adopt(SDL_Renderer* r) {
        if (r != owner) {
            clear();
            owner = r;
        }
    }
    void newFrame(SDL_Renderer* r) {
        adopt(r);
        ++frame;
        if (frame % 60 != 0) return;
        for (auto it = entries.begin(); it != entries.end();) {
            if (it->second.lastFrame + 120 < frame) {
                it->second.drop();
                it = entries.erase(it);
            } else {
                ++it;
            }
        }
    }
};

PictureCache& pictureCache() {
    static PictureCache* cache = new PictureCache;
    return *cache;
}

bool isOpaque(SDL_Texture* t) {
    Uint32 format = 0;
    return SDL_QueryTexture(t, &format, nullptr, nullptr, nullptr) == 0 &&
           !SDL_ISPIXELFORMAT_ALPHA(format) && !SDL_ISPIXELFORMAT_INDEXED(format);
}

// A null renderer or a failed query counts as not software, which keeps the caches out of use.
bool isSoftware(SDL_Renderer* r) {
    SDL_RendererInfo info;
    return r != nullptr && SDL_GetRendererInfo(r, &info) == 0 &&
           (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

}  // namespace

namespace internal {
void forgetCopies(uint64_t serial, uint64_t shownBefore) {
    turnCache().forget(serial, shownBefore);
    scaleCache().forget(serial, shownBefore);
}
void clearRenderCaches() {
    turnCache().clear();
    scaleCache().clear();
    pictureCache().clear();
}
long setPictureStripPixels(long pixels) {
    const long previous = stripPixels;
    stripPixels = pixels > 0 ? pixels : 1;
    return previous;
}
// Multiplies each pixel's colours by its alpha, the same values as SDL_PremultiplyAlpha
// gives at a third of its cost (a copy is made inside a frame: the large tier's menu
// makes 1.2 million pixels of them in its first). No branch, so the compiler can work
// on several pixels at once; opaque and transparent pixels come out right by the same
// arithmetic.
void premultiply(uint32_t* pixels, int w, int h, int pitch) {
    for (int y = 0; y < h; ++y) {
        uint32_t* row = pixels + static_cast<size_t>(y) * (pitch / 4);
        for (int x = 0; x < w; ++x) {
            const uint32_t c = row[x], a = c >> 24;
            // Red and blue side by side, then green: v * a / 255 cut, as SDL's (rounded,
            // a kept copy strays further from SDL's own drawing of it).
            uint32_t rb = (c & 0xff00ffu) * a;
            rb = ((rb + 0x010001u + ((rb >> 8) & 0xff00ffu)) >> 8) & 0xff00ffu;
            uint32_t g = ((c >> 8) & 0xffu) * a;
            g = ((g + 1 + (g >> 8)) >> 8) & 0xffu;
            row[x] = (a << 24) | rb | (g << 8);
        }
    }
}
int picturesInUse() {
    int n = 0;
    for (const auto& [key, e] : pictureCache().entries) n += e.image != nullptr;
    return n;
}
int pictureAccess(SDL_Renderer* renderer) {
#ifdef QUORVEL_HAVE_PIXMAN
    if (isSoftware(renderer)) return SDL_TEXTUREACCESS_STREAMING;
#else
    (void)renderer;
#endif
    return SDL_TEXTUREACCESS_STATIC;
}
}  // namespace internal

Renderer::Renderer(SDL_Renderer* r, float s, int w, int h) : Renderer(r, s, w, h, false) {}

Renderer::Renderer(Preparing, SDL_Renderer* r, float s, int w, int h, uint64_t until)
    : Renderer(r, s, w, h, true) {
    preparing = true;
    deadline = until;
    if (software) {
        turnCache().adopt(r);
        scaleCache().adopt(r);
        pictureCache().adopt(r);
    }
}

bool Renderer::hasTimeToPrepare() {
    if (SDL_GetPerformanceCounter() < deadline) return true;
    left = true;
    return false;
}

namespace {
uint64_t framesDrawn = 0;
uint64_t oneOffPieces = 0;
}  // namespace

namespace internal {
uint64_t oneOffWork() {
    return oneOffPieces;
}
void countOneOffWork() {
    ++oneOffPieces;
}
}  // namespace internal

uint64_t Renderer::frameNumber() {
    return framesDrawn;
}

Renderer::Renderer(SDL_Renderer* r, float s, int w, int h, bool nested)
    : renderer(r), scale(s), width(w), height(h), software(isSoftware(r)) {
    if (!nested) ++framesDrawn;
    if (software && !nested) {
        turnCache().newFrame(r, framesDrawn);
        scaleCache().newFrame(r, framesDrawn);
        pictureCache().newFrame(r);
    }
}

bool Renderer::drawAsOnePicture(const void* owner, const std::function<void(Renderer&)>& contents) {
    if (preparing) {
        // A picture made of what it draws now stands for it: nothing to prepare (nor its
        // pictures, perhaps let go, to decode again). Else its contents are visited.
        auto kept = pictureCache().entries.find(owner);
        if (kept == pictureCache().entries.end() || kept->second.image == nullptr ||
            kept->second.w != width || kept->second.h != height)
            return false;
        uint64_t print = kKeyBasis;
        Renderer probe(&print, scale, width, height);
        probe.keptDepth = 1;
        contents(probe);
        return kept->second.print == print;
    }
    // One step of making the picture: a strip, or the picture itself.
    const auto makeStep = [&](PictureEntry& e) {
        const size_t n = static_cast<size_t>(width) * height;
        const int rows = static_cast<int>(std::clamp<long>(stripPixels / width, 1, height));
        const int strips = (height + rows - 1) / rows;
        if (e.overWhite && e.strip == strips && e.made == nullptr) {
            // Every strip agreed over black and white: nothing beneath shows through, and
            // the picture stands for the drawing wherever it lies. Without an alpha
            // channel: copied row by row, never blended. Made here, filled next frame.
            e.made = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STATIC,
                                       width, height);
            e.refused = e.made == nullptr;
            if (e.refused) e.dropMaking();
            return;
        }
        if (e.made != nullptr) {
            e.image = e.made;
            e.made = nullptr;
            if (SDL_UpdateTexture(e.image, nullptr, e.overBlack.get(), width * 4) != 0) {
                SDL_DestroyTexture(e.image);
                e.image = nullptr;
            }
            e.refused = e.image == nullptr;
            e.dropMaking();
            // Pictures drawn only into this one (on screen in neither this frame nor the
            // one before) go at the next release.
            if (e.image != nullptr)
                for (const Texture* t : e.sources) t->markKept(framesDrawn);
            return;
        }
        if (e.target == nullptr) {
            e.target = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                         SDL_TEXTUREACCESS_TARGET, width, height);
            e.overBlack.reset(new (std::nothrow) uint32_t[n]);
            if (e.target == nullptr || e.overBlack == nullptr) {
                e.refused = true;
                e.dropMaking();
                return;
            }
            e.sources.clear();
            // The target's making (cleared by SDL) is this frame's share.
            return;
        }
        const SDL_Rect strip{0, e.strip * rows, width, std::min(rows, height - e.strip * rows)};
        SDL_Texture* previous = SDL_GetRenderTarget(renderer);
        SDL_Rect clip;
        const bool clipped = SDL_RenderIsClipEnabled(renderer) == SDL_TRUE;
        SDL_RenderGetClipRect(renderer, &clip);
        SDL_Rect viewport;
        SDL_RenderGetViewport(renderer, &viewport);
        bool agreed = false;
        if (SDL_SetRenderTarget(renderer, e.target) == 0) {
            SDL_RenderSetClipRect(renderer, &strip);
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
            const Uint8 c = e.overWhite ? 255 : 0;
            SDL_SetRenderDrawColor(renderer, c, c, c, 255);
            SDL_RenderFillRect(renderer, &strip);
            {
                // What goes into the picture is not drawn on screen: kept in it, the
                // pictures drawn may go once it is made. Only this strip's rows are drawn.
                Renderer inner(renderer, scale, width, height, true);
                inner.keptDepth = 1;
                if (!e.overWhite) inner.drawnInto = &e.sources;
                const DrawRecord rowsOnly{
                    0, strip.x, strip.y, strip.x + strip.w, strip.y + strip.h, true};
                inner.setLimit(&rowsOnly);
                contents(inner);
            }
            SDL_RenderFlush(renderer);
            uint32_t* black = e.overBlack.get() + static_cast<size_t>(strip.y) * width;
            if (!e.overWhite) {
                agreed = SDL_RenderReadPixels(renderer, &strip, SDL_PIXELFORMAT_RGB888, black,
                                              width * 4) == 0;
            } else {
                const size_t m = static_cast<size_t>(strip.w) * strip.h;
                std::unique_ptr<uint32_t[]> white(new (std::nothrow) uint32_t[m]);
                agreed = white != nullptr &&
                         SDL_RenderReadPixels(renderer, &strip, SDL_PIXELFORMAT_RGB888, white.get(),
                                              width * 4) == 0;
                for (size_t i = 0; agreed && i < m; ++i)
                    agreed = ((black[i] ^ white[i]) & 0xffffffu) == 0;
            }
        }
        internal::renderCheck(SDL_SetRenderTarget(renderer, previous), "SDL_SetRenderTarget");
        internal::renderCheck(SDL_RenderSetViewport(renderer, &viewport), "SDL_RenderSetViewport");
        internal::renderCheck(SDL_RenderSetClipRect(renderer, clipped ? &clip : nullptr),
                              "SDL_RenderSetClipRect");
        if (!agreed) {
            e.refused = true;
            e.dropMaking();
            return;
        }
        if (++e.strip == strips && !e.overWhite) {
            e.overWhite = true;
            e.strip = 0;
        }
    };
    if (fingerprint != nullptr) {
        // Folded in as usual, but what it shows does not count as drawn: kept in the
        // picture, its pixels may go.
        ++keptDepth;
        contents(*this);
        --keptDepth;
        return true;
    }
    if (renderer == nullptr || !software || width <= 0 || height <= 0) return false;
    uint64_t print = kKeyBasis;
    {
        Renderer probe(&print, scale, width, height);
        probe.keptDepth = 1;
        contents(probe);
    }
    PictureCache& cache = pictureCache();
    PictureEntry& e = cache.entries[owner];
    e.lastFrame = cache.frame;
    const SDL_Rect whole{0, 0, width, height};
    if (e.print != print || e.w != width || e.h != height) {
        e.drop();
        e.print = print;
        e.w = width;
        e.h = height;
        e.settled = 0;
        e.refused = false;
    }
    // A subtree that changes from frame to frame is drawn directly; one that has
    // stood still for a few frames becomes a picture.
    constexpr int kSettle = 8;
    if (e.image == nullptr && !e.refused && ++e.settled >= kSettle) {
        clearNow();
        makeStep(e);
    }
    if (e.image == nullptr) {
        clearNow();
        return false;
    }
    if (clearPending) {
        // An opaque picture copied over the whole target leaves nothing of the clear.
        int ow = 0, oh = 0;
        SDL_Rect viewport;
        SDL_RenderGetViewport(renderer, &viewport);
        const bool covers = clipDepth == 0 && !hasLimit && viewport.x == 0 && viewport.y == 0 &&
                            SDL_GetRendererOutputSize(renderer, &ow, &oh) == 0 && ow == width &&
                            oh == height;
        if (covers)
            clearPending = false;
        else
            clearNow();
    }
    internal::renderCheck(SDL_SetTextureBlendMode(e.image, SDL_BLENDMODE_NONE),
                          "SDL_SetTextureBlendMode");
    internal::renderCheck(SDL_RenderCopy(renderer, e.image, nullptr, &whole), "SDL_RenderCopy");
    ++draws;
    return true;
}

namespace {
// Stretches region src of picture from into the rectangle at of picture into (the
// whole of it without at), replacing what was there.
bool stretchInto(SDL_Renderer* renderer, SDL_Texture* from, const SDL_Rect& src, SDL_Texture* into,
                 const SDL_Rect* at) {
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    SDL_Rect clip;
    bool clipped = SDL_RenderIsClipEnabled(renderer) == SDL_TRUE;
    SDL_RenderGetClipRect(renderer, &clip);
    SDL_Rect viewport;
    SDL_RenderGetViewport(renderer, &viewport);
    bool ok = SDL_SetRenderTarget(renderer, into) == 0;
    if (ok) {
        internal::renderCheck(SDL_SetTextureBlendMode(from, SDL_BLENDMODE_NONE),
                              "SDL_SetTextureBlendMode");
        internal::renderCheck(SDL_SetTextureColorMod(from, 255, 255, 255),
                              "SDL_SetTextureColorMod");
        internal::renderCheck(SDL_SetTextureAlphaMod(from, 255), "SDL_SetTextureAlphaMod");
        ok = SDL_RenderCopy(renderer, from, &src, at) == 0;
    }
    internal::renderCheck(SDL_SetRenderTarget(renderer, previous), "SDL_SetRenderTarget");
    internal::renderCheck(SDL_RenderSetViewport(renderer, &viewport), "SDL_RenderSetViewport");
    if (clipped)
        internal::renderCheck(SDL_RenderSetClipRect(renderer, &clip), "SDL_RenderSetClipRect");
    if (!ok) internal::renderCheck(-1, "stretching a picture");
    return ok;
}
}  // namespace

namespace {
// The box of pixels not fully transparent, and a large rectangle of opaque pixels in
// it: grown from the middle one row or column at a time while the new edge is opaque.
void measureCoverage(const uint32_t* argb, int w, int h, SDL_Rect& visible, SDL_Rect& solid) {
    auto alpha = [&](int x, int y) { return argb[static_cast<size_t>(y) * w + x] >> 24; };
    auto rowSeen = [&](int y) {
        for (int x = 0; x < w; ++x)
            if (alpha(x, y) != 0) return true;
        return false;
    };
    auto columnSeen = [&](int x, int y0, int y1) {
        for (int y = y0; y < y1; ++y)
            if (alpha(x, y) != 0) return true;
        return false;
    };
    int top = 0, bottom = h;
    while (top < bottom && !rowSeen(top)) ++top;
    while (bottom > top && !rowSeen(bottom - 1)) --bottom;
    int left = 0, right = w;
    while (left < right && !columnSeen(left, top, bottom)) ++left;
    while (right > left && !columnSeen(right - 1, top, bottom)) --right;
    visible = SDL_Rect{left, top, right - left, bottom - top};
    solid = SDL_Rect{0, 0, 0, 0};
    int x0 = w / 2, y0 = h / 2;
    if (w == 0 || h == 0 || alpha(x0, y0) != 255) return;
    int x1 = x0 + 1, y1 = y0 + 1;
    auto rowSolid = [&](int y) {
        for (int x = x0; x < x1; ++x)
            if (alpha(x, y) != 255) return false;
        return true;
    };
    auto columnSolid = [&](int x) {
        for (int y = y0; y < y1; ++y)
            if (alpha(x, y) != 255) return false;
        return true;
    };
    for (bool grew = true; grew;) {
        grew = false;
        if (y0 > 0 && rowSolid(y0 - 1)) --y0, grew = true;
        if (y1 < h && rowSolid(y1)) ++y1, grew = true;
        if (x0 > 0 && columnSolid(x0 - 1)) --x0, grew = true;
        if (x1 < w && columnSolid(x1)) ++x1, grew = true;
    }
    // Worth its own copy only where it saves blending a good share of the picture.
    const long area = static_cast<long>(x1 - x0) * (y1 - y0);
    if (area >= 1024 && area * 4 >= static_cast<long>(visible.w) * visible.h)
        solid = SDL_Rect{x0, y0, x1 - x0, y1 - y0};
}

// Reads the kept copy back and measures it.
void measure(SDL_Renderer* renderer, TurnEntry& e) {
    e.measured = true;
    internal::countOneOffWork();
    e.visible = SDL_Rect{0, 0, e.w, e.h};
    e.solid = SDL_Rect{0, 0, 0, 0};
    int access = 0;
    if (SDL_QueryTexture(e.image, nullptr, &access, nullptr, nullptr) == 0 &&
        access == SDL_TEXTUREACCESS_STREAMING) {
        // Made by pixman (below): the software renderer's lock hands out its own pixels.
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(e.image, nullptr, &pixels, &pitch) != 0) return;
        if (pitch == e.w * 4)
            measureCoverage(static_cast<const uint32_t*>(pixels), e.w, e.h, e.visible, e.solid);
        SDL_UnlockTexture(e.image);
        return;
    }
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    SDL_Rect clip;
    const bool clipped = SDL_RenderIsClipEnabled(renderer) == SDL_TRUE;
    SDL_RenderGetClipRect(renderer, &clip);
    SDL_Rect viewport;
    SDL_RenderGetViewport(renderer, &viewport);
    std::unique_ptr<uint32_t[]> pixels(new uint32_t[static_cast<size_t>(e.w) * e.h]);
    const bool ok = SDL_SetRenderTarget(renderer, e.image) == 0 &&
                    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.get(),
                                         e.w * 4) == 0;
    internal::renderCheck(SDL_SetRenderTarget(renderer, previous), "SDL_SetRenderTarget");
    internal::renderCheck(SDL_RenderSetViewport(renderer, &viewport), "SDL_RenderSetViewport");
    if (clipped)
        internal::renderCheck(SDL_RenderSetClipRect(renderer, &clip), "SDL_RenderSetClipRect");
    if (ok) measureCoverage(pixels.get(), e.w, e.h, e.visible, e.solid);
}

// Copies a kept copy with an alpha channel at its own size: only its box of pixels not
// fully transparent (blending those changes nothing), and, drawn at full colour and
// opacity, its opaque rectangle without blending (blending an opaque pixel gives the
// pixel). The same pixels as one blended copy.
void copyMeasured(SDL_Renderer* renderer, const TurnEntry& e, const SDL_FRect& dst,
                  const Color4B& color, bool additive) {
    const SDL_Rect& v = e.visible;
    if (v.w <= 0 || v.h <= 0) return;
    const int x = static_cast<int>(dst.x), y = static_cast<int>(dst.y);
    auto copy = [&](int px, int py, int pw, int ph) {
        if (pw <= 0 || ph <= 0) return;
        const SDL_Rect from{px, py, pw, ph};
        const SDL_Rect to{x + px, y + py, pw, ph};
        internal::renderCheck(SDL_RenderCopy(renderer, e.image, &from, &to), "SDL_RenderCopy");
    };
    internal::renderCheck(
        SDL_SetTextureBlendMode(e.image, additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND),
        "SDL_SetTextureBlendMode");
    internal::renderCheck(SDL_SetTextureColorMod(e.image, color.r, color.g, color.b),
                          "SDL_SetTextureColorMod");
    internal::renderCheck(SDL_SetTextureAlphaMod(e.image, color.a), "SDL_SetTextureAlphaMod");
    const SDL_Rect& o = e.solid;
    const bool plain =
        !additive && color.r == 255 && color.g == 255 && color.b == 255 && color.a == 255;
    if (!plain || o.w <= 0 || o.h <= 0) {
        copy(v.x, v.y, v.w, v.h);
        return;
    }
    copy(v.x, v.y, v.w, o.y - v.y);
    copy(v.x, o.y + o.h, v.w, v.y + v.h - (o.y + o.h));
    copy(v.x, o.y, o.x - v.x, o.h);
    copy(o.x + o.w, o.y, v.x + v.w - (o.x + o.w), o.h);
    internal::renderCheck(SDL_SetTextureBlendMode(e.image, SDL_BLENDMODE_NONE),
                          "SDL_SetTextureBlendMode");
    copy(o.x, o.y, o.w, o.h);
}
}  // namespace

namespace {
// The scratch picture of the given kind, at least w x h: grown in steps, so a picture
// that keeps growing does not make a new one each frame.
SDL_Texture* scratchFor(ScaleCache& cache, SDL_Renderer* renderer, bool opaque, int w, int h) {
    Scratch& sc = cache.scratch[opaque ? 1 : 0];
    if (sc.image == nullptr || sc.w < w || sc.h < h) {
        const int gw = std::max(sc.w, (w + 255) / 256 * 256);
        const int gh = std::max(sc.h, (h + 255) / 256 * 256);
        if (sc.image) SDL_DestroyTexture(sc.image);
        sc = Scratch{};
        sc.image =
            SDL_CreateTexture(renderer, opaque ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888,
                              SDL_TEXTUREACCESS_TARGET, gw, gh);
        if (sc.image == nullptr) {
            internal::renderCheck(-1, "SDL_CreateTexture");
            return nullptr;
        }
        sc.w = gw;
        sc.h = gh;
    }
    sc.lastFrame = cache.frame;
    sc.lastUsed = framesDrawn;
    return sc.image;
}

}  // namespace

namespace internal {
size_t releaseWorkingPictures(uint64_t usedBefore) {
    ScaleCache& cache = scaleCache();
    size_t bytes = 0;
    for (auto it = cache.readbacks.begin(); it != cache.readbacks.end();) {
        if (it->second.lastUsed < usedBefore) {
            bytes += static_cast<size_t>(it->second.w) * static_cast<size_t>(it->second.h) * 4;
            it = cache.readbacks.erase(it);
        } else {
            ++it;
        }
    }
    for (Scratch& sc : cache.scratch) {
        if (sc.image && sc.lastUsed < usedBefore) {
            bytes += static_cast<size_t>(sc.w) * static_cast<size_t>(sc.h) * 4;
            SDL_DestroyTexture(sc.image);
            sc = Scratch{};
        }
    }
    return bytes;
}
size_t workingPictureBytes() {
    const ScaleCache& cache = scaleCache();
    size_t bytes = 0;
    for (const auto& [key, rb] : cache.readbacks)
        bytes += static_cast<size_t>(rb.w) * static_cast<size_t>(rb.h) * 4;
    for (const Scratch& sc : cache.scratch)
        bytes += static_cast<size_t>(sc.w) * static_cast<size_t>(sc.h) * 4;
    return bytes;
}
}  // namespace internal

namespace {
#ifdef QUORVEL_HAVE_PIXMAN
// The pixels of a texture's region read back once, colours multiplied by alpha.
Readback* readBack(ScaleCache& cache, SDL_Renderer* renderer, uint64_t serial, SDL_Texture* handle,
                   const SDL_Rect& src, bool opaque) {
    const SourceKey source{serial, src.x, src.y, src.w, src.h};
    auto found = cache.readbacks.find(source);
    if (found != cache.readbacks.end()) {
        found->second.lastFrame = cache.frame;
        found->second.lastUsed = framesDrawn;
        return &found->second;
    }
    // Without the picture's pixels there is nothing to read.
    if (handle == nullptr) return nullptr;
    internal::countOneOffWork();
    Readback& rb = cache.readbacks[source];
    rb.lastFrame = cache.frame;
    rb.lastUsed = framesDrawn;
    SDL_Texture* scratch = scratchFor(cache, renderer, opaque, src.w, src.h);
    const SDL_Rect same{0, 0, src.w, src.h};
    if (scratch == nullptr || !stretchInto(renderer, handle, src, scratch, &same)) {
        cache.readbacks.erase(source);
        return nullptr;
    }
    std::unique_ptr<uint32_t[]> pixels(new uint32_t[static_cast<size_t>(src.w) * src.h]);
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    SDL_Rect clip;
    const bool clipped = SDL_RenderIsClipEnabled(renderer) == SDL_TRUE;
    SDL_RenderGetClipRect(renderer, &clip);
    SDL_Rect viewport;
    SDL_RenderGetViewport(renderer, &viewport);
    const bool ok =
        SDL_SetRenderTarget(renderer, scratch) == 0 &&
        SDL_RenderReadPixels(renderer, &same, SDL_PIXELFORMAT_ARGB8888, pixels.get(), src.w * 4) ==
            0 &&
        SDL_PremultiplyAlpha(src.w, src.h, SDL_PIXELFORMAT_ARGB8888, pixels.get(), src.w * 4,
                             SDL_PIXELFORMAT_ARGB8888, pixels.get(), src.w * 4) == 0;
    internal::renderCheck(SDL_SetRenderTarget(renderer, previous), "SDL_SetRenderTarget");
    internal::renderCheck(SDL_RenderSetViewport(renderer, &viewport), "SDL_RenderSetViewport");
    if (clipped)
        internal::renderCheck(SDL_RenderSetClipRect(renderer, &clip), "SDL_RenderSetClipRect");
    if (!ok) {
        cache.readbacks.erase(source);
        return nullptr;
    }
    rb.pixels = std::move(pixels);
    rb.w = src.w;
    rb.h = src.h;
    return &rb;
}

bool drawable(Uint32 format) {
    return format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888;
}

// Draws the read-back picture onto the renderer's target inside box (target pixels,
// cut by the viewport and the clip as the renderer's own copies are), each target
// pixel taken from the picture where toSource maps its centre (relative to the box), filtered
// between the picture's pixels and blended (added, or copied for an opaque picture at full opacity)
// in the same pass. Onto the frame straight; onto a picture being drawn into, through the pixels of
// the part it covers.
struct PixelsView {
    uint32_t* pixels;
    int w, h, pitch;
};

// Without toSource the picture lies on the box pixel for pixel. A tint multiplies its
// colours as SDL's colour modulation does.
bool compositeOnto(SDL_Renderer* renderer, const PixelsView& rb, bool opaque,
                   const pixman_f_transform* toSource, bool pad, const SDL_Rect& box,
                   const Color4B& color, bool additive) {
    SDL_Texture* target = SDL_GetRenderTarget(renderer);
    SDL_Surface* frame = target == nullptr ? internal::frameSurface() : nullptr;
    int tw = 0, th = 0;
    Uint32 format = 0;
    if (target != nullptr) {
        if (SDL_QueryTexture(target, &format, nullptr, &tw, &th) != 0) return false;
    } else {
        if (frame == nullptr || SDL_MUSTLOCK(frame)) return false;
        format = frame->format->format;
        tw = frame->w;
        th = frame->h;
    }
    if (!drawable(format)) return false;
    SDL_Rect viewport;
    SDL_RenderGetViewport(renderer, &viewport);
    SDL_Rect area = viewport;
    if (SDL_RenderIsClipEnabled(renderer) == SDL_TRUE) {
        SDL_Rect clip;
        SDL_RenderGetClipRect(renderer, &clip);
        clip.x += viewport.x;
        clip.y += viewport.y;
        if (SDL_IntersectRect(&area, &clip, &area) == SDL_FALSE) return true;
    }
    const SDL_Rect bounds{0, 0, tw, th};
    SDL_Rect part;
    if (SDL_IntersectRect(&area, &bounds, &area) == SDL_FALSE ||
        SDL_IntersectRect(&area, &box, &part) == SDL_FALSE)
        return true;
    internal::renderCheck(SDL_RenderFlush(renderer), "SDL_RenderFlush");
    const pixman_format_code_t kind =
        format == SDL_PIXELFORMAT_ARGB8888 ? PIXMAN_a8r8g8b8 : PIXMAN_x8r8g8b8;
    std::unique_ptr<uint32_t[]> under;
    pixman_image_t* onto = nullptr;
    int ox = part.x, oy = part.y;
    if (target == nullptr) {
        onto = pixman_image_create_bits(kind, frame->w, frame->h,
                                        static_cast<uint32_t*>(frame->pixels), frame->pitch);
    } else {
        under.reset(new uint32_t[static_cast<size_t>(part.w) * part.h]);
        if (SDL_RenderReadPixels(renderer, &part, format, under.get(), part.w * 4) != 0)
            return false;
        onto = pixman_image_create_bits(kind, part.w, part.h, under.get(), part.w * 4);
        ox = 0;
        oy = 0;
    }
    pixman_image_t* from = pixman_image_create_bits(opaque ? PIXMAN_x8r8g8b8 : PIXMAN_a8r8g8b8,
                                                    rb.w, rb.h, rb.pixels, rb.pitch);
    pixman_image_t* fade = nullptr;
    if (color.a != 255) {
        const pixman_color_t alpha{0, 0, 0, static_cast<uint16_t>(color.a * 257)};
        fade = pixman_image_create_solid_fill(&alpha);
    }
    // Tinted: each colour channel weighed by its own factor (component alpha).
    const bool tinted = color.r != 255 || color.g != 255 || color.b != 255;
    pixman_image_t* tint = nullptr;
    if (tinted) {
        auto weigh = [&](uint8_t c) {
            return static_cast<uint16_t>((c * color.a * 257 + 127) / 255);
        };
        const pixman_color_t factors{weigh(color.r), weigh(color.g), weigh(color.b),
                                     static_cast<uint16_t>(color.a * 257)};
        tint = pixman_image_create_solid_fill(&factors);
        if (tint) pixman_image_set_component_alpha(tint, 1);
    }
    pixman_transform_t transform;
    bool ok =
        from != nullptr && onto != nullptr && (color.a == 255 || fade != nullptr) &&
        (!tinted || tint != nullptr) &&
        (toSource == nullptr || pixman_transform_from_pixman_f_transform(&transform, toSource));
    if (ok) {
        if (toSource != nullptr) {
            pixman_image_set_transform(from, &transform);
            pixman_image_set_filter(from, PIXMAN_FILTER_BILINEAR, nullptr, 0);
        }
        // Padded, its edge pixels stretch out to its edges, as a stretch does; else
        // what lies outside it is transparent.
        pixman_image_set_repeat(from, pad ? PIXMAN_REPEAT_PAD : PIXMAN_REPEAT_NONE);
        // The transform is of pixels of the box: the source origin is where the part
        // starts in it.
        const int sx = part.x - box.x, sy = part.y - box.y;
        if (tinted) {
            // Blended, what lies beneath keeps as much as the picture's alpha leaves, as
            // under an untinted one; the tinted colours are then added.
            if (!additive)
                pixman_image_composite32(PIXMAN_OP_OUT_REVERSE, from, fade, onto, sx, sy, 0, 0, ox,
                                         oy, part.w, part.h);
            pixman_image_composite32(PIXMAN_OP_ADD, from, tint, onto, sx, sy, 0, 0, ox, oy, part.w,
                                     part.h);
        } else {
            const pixman_op_t op = additive                            ? PIXMAN_OP_ADD
                                   : (opaque && pad && color.a == 255) ? PIXMAN_OP_SRC
                                                                       : PIXMAN_OP_OVER;
            pixman_image_composite32(op, from, fade, onto, sx, sy, 0, 0, ox, oy, part.w, part.h);
        }
    }
    if (tint) pixman_image_unref(tint);
    if (fade) pixman_image_unref(fade);
    if (onto) pixman_image_unref(onto);
    if (from) pixman_image_unref(from);
    if (ok && target != nullptr)
        ok = SDL_UpdateTexture(target, &part, under.get(), part.w * 4) == 0;
    return ok;
}

// A kept copy made by pixman's filtered scaling straight from the picture's pixels into
// the copy's: SDL's stretch goes through a render target and is slower. Only pictures
// made streaming (TextureCache on the software renderer) can be read; nullptr otherwise,
// and SDL's stretch makes it.
// premultiply: its colours are then multiplied by its alpha (for drawKept).
SDL_Texture* stretchedCopy(SDL_Renderer* renderer, SDL_Texture* from, const SDL_Rect& src,
                           Uint32 format, int w, int h, bool premultiply = false) {
    Uint32 fromFormat = 0;
    int access = 0;
    if (from == nullptr || SDL_QueryTexture(from, &fromFormat, &access, nullptr, nullptr) != 0 ||
        access != SDL_TEXTUREACCESS_STREAMING || fromFormat != format || !drawable(format))
        return nullptr;
    SDL_Texture* into = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STREAMING, w, h);
    if (into == nullptr) return nullptr;
    void *source = nullptr, *copy = nullptr;
    int sourcePitch = 0, copyPitch = 0;
    if (SDL_LockTexture(from, &src, &source, &sourcePitch) != 0) {
        SDL_DestroyTexture(into);
        return nullptr;
    }
    bool ok = SDL_LockTexture(into, nullptr, &copy, &copyPitch) == 0;
    if (ok) {
        const pixman_format_code_t kind =
            format == SDL_PIXELFORMAT_ARGB8888 ? PIXMAN_a8r8g8b8 : PIXMAN_x8r8g8b8;
        pixman_image_t* a = pixman_image_create_bits(kind, src.w, src.h,
                                                     static_cast<uint32_t*>(source), sourcePitch);
        pixman_image_t* b =
            pixman_image_create_bits(kind, w, h, static_cast<uint32_t*>(copy), copyPitch);
        pixman_f_transform toSource;
        pixman_f_transform_init_scale(&toSource, double(src.w) / w, double(src.h) / h);
        pixman_transform_t transform;
        ok = a != nullptr && b != nullptr &&
             pixman_transform_from_pixman_f_transform(&transform, &toSource);
        if (ok) {
            pixman_image_set_transform(a, &transform);
            pixman_image_set_filter(a, PIXMAN_FILTER_BILINEAR, nullptr, 0);
            // Its edge pixels stretch out to the copy's edges, as SDL's stretch does.
            pixman_image_set_repeat(a, PIXMAN_REPEAT_PAD);
            // Copied, not blended: the copy keeps the picture's alpha as it is.
            pixman_image_composite32(PIXMAN_OP_SRC, a, nullptr, b, 0, 0, 0, 0, 0, 0, w, h);
            if (premultiply) internal::premultiply(static_cast<uint32_t*>(copy), w, h, copyPitch);
        }
        if (a) pixman_image_unref(a);
        if (b) pixman_image_unref(b);
        SDL_UnlockTexture(into);
    }
    SDL_UnlockTexture(from);
    if (!ok) {
        SDL_DestroyTexture(into);
        return nullptr;
    }
    return into;
}

// A picture whose size changes every frame, drawn resized in one pass: stretching it
// first and blending the stretch cost twice, and a faded one went through SDL's
// slowest blending.
bool drawResized(ScaleCache& cache, SDL_Renderer* renderer, uint64_t serial, SDL_Texture* handle,
                 const SDL_Rect& src, const SDL_FRect& dst, const Color4B& color, bool additive,
                 bool opaque) {
    if (color.r != 255 || color.g != 255 || color.b != 255) return false;
    Readback* rb = readBack(cache, renderer, serial, handle, src, opaque);
    if (rb == nullptr) return false;
    // Where the renderer would put it, as its own copy does.
    SDL_Rect viewport;
    SDL_RenderGetViewport(renderer, &viewport);
    const SDL_Rect box{viewport.x + static_cast<int>(dst.x), viewport.y + static_cast<int>(dst.y),
                       static_cast<int>(dst.w), static_cast<int>(dst.h)};
    if (box.w <= 0 || box.h <= 0) return true;
    pixman_f_transform toSource;
    pixman_f_transform_init_scale(&toSource, double(rb->w) / box.w, double(rb->h) / box.h);
    return compositeOnto(renderer, PixelsView{rb->pixels.get(), rb->w, rb->h, rb->w * 4}, opaque,
                         &toSource, true, box, color, additive);
}

// An opaque picture at full opacity stretched straight onto the frame from its own pixels
// (streaming, as stretchedCopy reads them), the same pixels its kept copy gives there.
bool drawStretchedStraight(SDL_Renderer* renderer, SDL_Texture* handle, const SDL_Rect& src,
                           const SDL_FRect& dst, Uint32 format) {
    internal::countOneOffWork();
    Uint32 fromFormat = 0;
    int access = 0;
    if (handle == nullptr || SDL_GetRenderTarget(renderer) != nullptr ||
        SDL_QueryTexture(handle, &fromFormat, &access, nullptr, nullptr) != 0 ||
        access != SDL_TEXTUREACCESS_STREAMING || fromFormat != format || !drawable(format))
        return false;
    void* source = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(handle, &src, &source, &pitch) != 0) return false;
    SDL_Rect viewport;
    SDL_RenderGetViewport(renderer, &viewport);
    const SDL_Rect box{viewport.x + static_cast<int>(dst.x), viewport.y + static_cast<int>(dst.y),
                       static_cast<int>(dst.w), static_cast<int>(dst.h)};
    pixman_f_transform toSource;
    pixman_f_transform_init_scale(&toSource, double(src.w) / box.w, double(src.h) / box.h);
    const bool ok =
        compositeOnto(renderer, PixelsView{static_cast<uint32_t*>(source), src.w, src.h, pitch},
                      true, &toSource, true, box, Color4B(255, 255, 255, 255), false);
    SDL_UnlockTexture(handle);
    return ok;
}

// Whether pictures can be drawn onto the frame with pixman (the window's surface in
// a layout it reads and writes in place).
bool frameDrawable() {
    SDL_Surface* frame = internal::frameSurface();
    return frame != nullptr && !SDL_MUSTLOCK(frame) && drawable(frame->format->format);
}

// A premultiplied kept copy blended at dst (at its own size: only its box of pixels
// not fully transparent, which is all that blending changes).
bool drawKept(SDL_Renderer* renderer, const TurnEntry& e, const SDL_FRect& dst,
              const Color4B& color, bool additive) {
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(e.image, nullptr, &pixels, &pitch) != 0) return false;
    SDL_Rect viewport;
    SDL_RenderGetViewport(renderer, &viewport);
    // Where the renderer would put it, as its own copy does.
    const SDL_Rect at{viewport.x + static_cast<int>(dst.x), viewport.y + static_cast<int>(dst.y),
                      static_cast<int>(dst.w), static_cast<int>(dst.h)};
    bool ok = true;
    if (at.w == e.w && at.h == e.h) {
        const SDL_Rect v = e.measured ? e.visible : SDL_Rect{0, 0, e.w, e.h};
        if (v.w > 0 && v.h > 0) {
            auto* first =
                static_cast<uint32_t*>(pixels) + static_cast<size_t>(v.y) * (pitch / 4) + v.x;
            ok = compositeOnto(renderer, PixelsView{first, v.w, v.h, pitch}, false, nullptr, false,
                               SDL_Rect{at.x + v.x, at.y + v.y, v.w, v.h}, color, additive);
        }
    } else if (at.w > 0 && at.h > 0) {
        pixman_f_transform toSource;
        pixman_f_transform_init_scale(&toSource, double(e.w) / at.w, double(e.h) / at.h);
        ok = compositeOnto(renderer, PixelsView{static_cast<uint32_t*>(pixels), e.w, e.h, pitch},
                           false, &toSource, true, at, color, additive);
    }
    SDL_UnlockTexture(e.image);
    return ok;
}

// A picture turned by any angle, drawn in one pass: SDL turns it into a new surface
// first, pixel by pixel, then blends that. dst is the unturned picture's rectangle
// (target pixels, as for SDL_RenderCopyEx), turned clockwise by angle degrees about
// its centre.
bool drawTurned(ScaleCache& cache, SDL_Renderer* renderer, uint64_t serial, SDL_Texture* handle,
                const SDL_Rect& src, const SDL_FRect& dst, double angle, int flip,
                const Color4B& color, bool additive) {
    if (handle == nullptr || color.r != 255 || color.g != 255 || color.b != 255 || dst.w <= 0 ||
        dst.h <= 0)
        return false;
    const bool opaque = isOpaque(handle);
    Readback* rb = readBack(cache, renderer, serial, handle, src, opaque);
    if (rb == nullptr) return false;
    SDL_Rect viewport;
    SDL_RenderGetViewport(renderer, &viewport);
    // Placed as the renderer places it: the rectangle at whole pixels (cut towards zero),
    // turned about a centre half its unrounded size from there.
    const int w = static_cast<int>(dst.w), h = static_cast<int>(dst.h);
    if (w <= 0 || h <= 0) return true;
    const double cx = viewport.x + static_cast<int>(dst.x) + dst.w / 2.0;
    const double cy = viewport.y + static_cast<int>(dst.y) + dst.h / 2.0;
    const double r = angle * 3.14159265358979 / 180.0, c = std::cos(r), s = std::sin(r);
    // The turned rectangle's box, a pixel wider for the filtering at its edges.
    const double hw = (std::fabs(dst.w * c) + std::fabs(dst.h * s)) / 2;
    const double hh = (std::fabs(dst.w * s) + std::fabs(dst.h * c)) / 2;
    const int x0 = static_cast<int>(std::floor(cx - hw)) - 1;
    const int y0 = static_cast<int>(std::floor(cy - hh)) - 1;
    const int x1 = static_cast<int>(std::ceil(cx + hw)) + 1;
    const int y1 = static_cast<int>(std::ceil(cy + hh)) + 1;
    const SDL_Rect box{x0, y0, x1 - x0, y1 - y0};
    // A pixel of the box -> the unturned rectangle (turned back about the centre) ->
    // the picture.
    pixman_f_transform toSource;
    pixman_f_transform_init_translate(&toSource, x0 - cx, y0 - cy);
    pixman_f_transform back;
    pixman_f_transform_init_rotate(&back, c, -s);
    pixman_f_transform_multiply(&toSource, &back, &toSource);
    pixman_f_transform step;
    pixman_f_transform_init_translate(&step, dst.w / 2.0, dst.h / 2.0);
    pixman_f_transform_multiply(&toSource, &step, &toSource);
    if (flip != 0) {
        pixman_f_transform mirror;
        pixman_f_transform_init_scale(&mirror, (flip & SDL_FLIP_HORIZONTAL) ? -1 : 1,
                                      (flip & SDL_FLIP_VERTICAL) ? -1 : 1);
        pixman_f_transform_init_translate(&step, (flip & SDL_FLIP_HORIZONTAL) ? w : 0,
                                          (flip & SDL_FLIP_VERTICAL) ? h : 0);
        pixman_f_transform_multiply(&mirror, &step, &mirror);
        pixman_f_transform_multiply(&toSource, &mirror, &toSource);
    }
    pixman_f_transform_init_scale(&step, rb->w / double(w), rb->h / double(h));
    pixman_f_transform_multiply(&toSource, &step, &toSource);
    return compositeOnto(renderer, PixelsView{rb->pixels.get(), rb->w, rb->h, rb->w * 4}, opaque,
                         &toSource, false, box, color, additive);
}
#endif
}  // namespace

bool Renderer::turnedInOnePass(const Texture& texture, SDL_Texture* handle, const SDL_Rect& src,
                               const SDL_FRect& dst, double angle, int flip, const Color4B& color,
                               bool additive) {
#ifdef QUORVEL_HAVE_PIXMAN
    return software && drawTurned(scaleCache(), renderer, texture.getSerial(), handle, src, dst,
                                  angle, flip, color, additive);
#else
    (void)texture, (void)handle, (void)src, (void)dst, (void)angle, (void)flip, (void)color,
        (void)additive;
    return false;
#endif
}

namespace {
// The kept copy of a picture's region at key's size, made and counted; nullptr when it
// could not be made.
TurnEntry* makeScaledCopy(ScaleCache& cache, SDL_Renderer* renderer, const ScaleKey& key,
                          SDL_Texture* handle, const SDL_Rect& src, Uint32 format, uint64_t shown) {
    internal::countOneOffWork();
    cache.makeRoom(static_cast<size_t>(key.dw) * static_cast<size_t>(key.dh) * 4);
    SDL_Texture* image = nullptr;
    bool premultiplied = false;
#ifdef QUORVEL_HAVE_PIXMAN
    premultiplied = format != SDL_PIXELFORMAT_RGB888 && frameDrawable();
    image = stretchedCopy(renderer, handle, src, format, key.dw, key.dh, premultiplied);
#endif
    if (image == nullptr) {
        premultiplied = false;
        image = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_TARGET, key.dw, key.dh);
        if (image == nullptr) {
            internal::renderCheck(-1, "SDL_CreateTexture");
            return nullptr;
        }
        if (!stretchInto(renderer, handle, src, image, nullptr)) {
            SDL_DestroyTexture(image);
            return nullptr;
        }
    }
    cache.bytes += static_cast<size_t>(key.dw) * static_cast<size_t>(key.dh) * 4;
    TurnEntry& made =
        cache.entries.emplace(key, TurnEntry{image, key.dw, key.dh, cache.frame, shown})
            .first->second;
    made.premultiplied = premultiplied;
    return &made;
}
}  // namespace

bool Renderer::drawScaledFromCache(const Texture& texture, SDL_Texture* handle, const SDL_Rect& src,
                                   const SDL_FRect& dst, const Color4B& color, bool additive) {
    ScaleCache& cache = scaleCache();
    const ScaleKey key = scaleKeyOf(texture.getSerial(), src, dst);
    if (key.dw <= 0 || key.dh <= 0) return false;
    auto it = cache.entries.find(key);
    // Without the picture's pixels only a kept copy stands for it.
    if (handle == nullptr && it == cache.entries.end()) return false;
    // The copy of an opaque picture has no alpha channel either, so it is copied row by
    // row onto the frame rather than blended.
    const bool opaqueSource = isOpaque(it != cache.entries.end() ? it->second.image : handle);
    const Uint32 format = opaqueSource ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888;
    SDL_Texture* image = nullptr;
    const SDL_Rect part{0, 0, key.dw, key.dh};
    const SDL_Rect* from = nullptr;
    if (it != cache.entries.end()) {
        TurnEntry& e = it->second;
        // Measured when first drawn in a later frame than it was made, a few a frame,
        // so a frame that meets many new pictures does not read them all back.
        const bool placed = dst.x == std::floor(dst.x) && dst.y == std::floor(dst.y) &&
                            static_cast<int>(dst.w) == e.w && static_cast<int>(dst.h) == e.h;
        if (!opaqueSource && !e.measured && e.lastFrame < cache.frame &&
            cache.measuredThisFrame < 4) {
            ++cache.measuredThisFrame;
            measure(renderer, e);
        }
        e.lastFrame = cache.frame;
        if (keptDepth == 0) e.lastShown = framesDrawn;
#ifdef QUORVEL_HAVE_PIXMAN
        // SDL's blending would darken a premultiplied copy: the picture's own pixels then.
        if (e.premultiplied) return drawKept(renderer, e, dst, color, additive);
#endif
        if (e.measured && placed) {
            copyMeasured(renderer, e, dst, color, additive);
            return true;
        }
        image = e.image;
    } else if (cache.passing(key)) {
#ifdef QUORVEL_HAVE_PIXMAN
        if (drawResized(cache, renderer, key.texture, handle, src, dst, color, additive,
                        opaqueSource))
            return true;
#endif
        image = scratchFor(cache, renderer, opaqueSource, key.dw, key.dh);
        if (image == nullptr || !stretchInto(renderer, handle, src, image, &part)) return false;
        from = &part;
    } else {
#ifdef QUORVEL_HAVE_PIXMAN
        // An opaque picture met at a size for the first time goes straight onto the frame:
        // a screen's first frame does not make its copies (the table background's is
        // 8 MB at the large tier); the next frame that meets the size makes it.
        const bool whole = dst.x == std::floor(dst.x) && dst.y == std::floor(dst.y) &&
                           dst.w == key.dw && dst.h == key.dh;
        if (opaqueSource && color.a == 255 && !additive && whole && cache.firstMeeting(key) &&
            drawStretchedStraight(renderer, handle, src, dst, format)) {
            cache.waiting.push_back(ScaleCache::Waiting{key, handle, src, format});
            return true;
        }
#endif
        TurnEntry* made = makeScaledCopy(cache, renderer, key, handle, src, format,
                                         keptDepth == 0 ? framesDrawn : 0);
        if (made == nullptr) return false;
#ifdef QUORVEL_HAVE_PIXMAN
        if (made->premultiplied) return drawKept(renderer, *made, dst, color, additive);
#endif
        image = made->image;
    }
    const bool opaque = opaqueSource && color.a == 255 && !additive;
    internal::renderCheck(SDL_SetTextureBlendMode(image, additive ? SDL_BLENDMODE_ADD
                                                                  : (opaque ? SDL_BLENDMODE_NONE
                                                                            : SDL_BLENDMODE_BLEND)),
                          "SDL_SetTextureBlendMode");
    internal::renderCheck(SDL_SetTextureColorMod(image, color.r, color.g, color.b),
                          "SDL_SetTextureColorMod");
    internal::renderCheck(SDL_SetTextureAlphaMod(image, color.a), "SDL_SetTextureAlphaMod");
    internal::renderCheck(SDL_RenderCopyF(renderer, image, from, &dst), "SDL_RenderCopyF");
    return true;
}

Renderer::Renderer(uint64_t* print, float s, int w, int h, std::vector<DrawRecord>* list,
                   std::vector<const Texture*>* waiting)
    : renderer(nullptr),
      scale(s),
      width(w),
      height(h),
      software(false),
      fingerprint(print),
      records(list),
      pending(waiting) {
    // The window's pass over every frame, drawn or not (a still screen draws once a
    // second): what it meets is on screen.
    if (waiting != nullptr) ++framesDrawn;
}

// Works on raw bytes, so a type with padding would give unsteady hashes.
void Renderer::mix(const void* data, size_t size) {
    // FNV-1a: cheap, and a changed frame is all it has to notice. The call's own key
    // is folded alongside the frame's.
    const auto* bytes = static_cast<const unsigned char*>(data);
    // The frame's hash goes on from what *fingerprint holds: the caller sets its start, and the
    // order of the calls counts.
    uint64_t h = *fingerprint, k = callKey;
    for (size_t i = 0; i < size; ++i) {
        h = (h ^ bytes[i]) * 1099511628211ull;
        k = (k ^ bytes[i]) * 1099511628211ull;
    }
    *fingerprint = h;
    callKey = k;
}

// Works out the pixel box a quad can change, cut to the window, the current clip and the limit.
// Left and top are inside, right and bottom are not. box is filled even when the result is false,
// which means no pixel is touched.
bool Renderer::touched(const SDL_FPoint px[4], int box[4]) const {
    float x0 = px[0].x, x1 = px[0].x, y0 = px[0].y, y1 = px[0].y;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, px[i].x);
        x1 = std::max(x1, px[i].x);
        y0 = std::min(y0, px[i].y);
        y1 = std::max(y1, px[i].y);
    }
    // Filtering and the renderer's rounding reach a little past the quad's edges.
    int b[4] = {static_cast<int>(std::floor(x0)) - 2, static_cast<int>(std::floor(y0)) - 2,
                static_cast<int>(std::ceil(x1)) + 2, static_cast<int>(std::ceil(y1)) + 2};
    auto cut = [&b](int cx0, int cy0, int cx1, int cy1) {
        b[0] = std::max(b[0], cx0);
        b[1] = std::max(b[1], cy0);
        b[2] = std::min(b[2], cx1);
        b[3] = std::min(b[3], cy1);
    };
    cut(0, 0, width, height);
    if (clipDepth > 0) {
        const Rect& r = clips[clipDepth - 1];
        // Has to stay the same arithmetic as in applyClip, or recorded boxes would no longer match
        // the pixels SDL lets through.
        const int cx = static_cast<int>(std::floor(r.getMinX() * scale));
        const int cy = static_cast<int>(std::floor(height - r.getMaxY() * scale));
        cut(cx, cy, cx + static_cast<int>(std::ceil(r.size.width * scale)),
            cy + static_cast<int>(std::ceil(r.size.height * scale)));
    }
    if (hasLimit) cut(limit[0], limit[1], limit[2], limit[3]);
    for (int i = 0; i < 4; ++i) box[i] = b[i];
    return b[0] < b[2] && b[1] < b[3];
}

// Adds the current call to the list. The caller must have mixed all of the call into callKey
// first; exact means that drawing it in parts gives the same pixels.
void Renderer::record(const SDL_FPoint px[4], bool exact) {
    if (records == nullptr) return;
    int b[4];
    if (!touched(px, b)) return;
    // The clip decides which pixels the call touches, so it is part of what it draws.
    uint64_t k = callKey;
    // Folded into a local copy, so callKey itself stays the key of the bare call.
    if (clipDepth > 0) {
        const Rect& r = clips[clipDepth - 1];
        const auto* bytes = reinterpret_cast<const unsigned char*>(&r);
        for (size_t i = 0; i < sizeof r; ++i) k = (k ^ bytes[i]) * 1099511628211ull;
    }
    records->push_back(DrawRecord{k, b[0], b[1], b[2], b[3], exact});
}

void Renderer::applyClip() {
    if (renderer == nullptr || preparing) return;
    SDL_Rect px;
    bool any = clipDepth > 0 || hasLimit;
    if (clipDepth > 0) {
        const Rect& r = clips[clipDepth - 1];
        px.x = static_cast<int>(std::floor(r.getMinX() * scale));
        px.y = static_cast<int>(std::floor(height - r.getMaxY() * scale));
        px.w = static_cast<int>(std::ceil(r.size.width * scale));
        px.h = static_cast<int>(std::ceil(r.size.height * scale));
    }
    if (hasLimit) {
        SDL_Rect l{limit[0], limit[1], limit[2] - limit[0], limit[3] - limit[1]};
        if (clipDepth > 0) {
            SDL_Rect both;
            if (SDL_IntersectRect(&px, &l, &both) == SDL_FALSE) both = SDL_Rect{l.x, l.y, 0, 0};
            px = both;
        } else {
            px = l;
        }
    }
    internal::renderCheck(SDL_RenderSetClipRect(renderer, any ? &px : nullptr),
                          "SDL_RenderSetClipRect");
}

void Renderer::clearFirst(const Color4B& color) {
    clearPending = renderer != nullptr;
    clearColor = color;
}

void Renderer::clearNow() {
    if (!clearPending) return;
    clearPending = false;
    internal::renderCheck(
        SDL_SetRenderDrawColor(renderer, clearColor.r, clearColor.g, clearColor.b, clearColor.a),
        "SDL_SetRenderDrawColor");
    internal::renderCheck(SDL_RenderClear(renderer), "SDL_RenderClear");
}

void Renderer::finish() {
    clearNow();
}

// Confines drawing to one box, or lifts that with null. The corners are copied, so box need not
// outlive the call. While a limit is set, the draw calls also skip quads that do not touch it.
void Renderer::setLimit(const DrawRecord* box) {
    hasLimit = box != nullptr;
    if (box != nullptr) {
        limit[0] = box->x0;
        limit[1] = box->y0;
        limit[2] = box->x1;
        limit[3] = box->y1;
    }
    applyClip();
}

namespace {
// The kept copy of a picture's region turned by a quarter (or a half), made; nullptr
// when it could not be made.
TurnEntry* makeTurnedCopy(TurnCache& cache, SDL_Renderer* renderer, const TurnKey& key,
                          SDL_Texture* handle, const SDL_Rect& src, double angle, int flip) {
    internal::countOneOffWork();
    double r = angle * 3.14159265358979 / 180.0;
    int bw = static_cast<int>(
                 std::ceil(std::fabs(key.dw * std::cos(r)) + std::fabs(key.dh * std::sin(r)))) +
             2;
    int bh = static_cast<int>(
                 std::ceil(std::fabs(key.dw * std::sin(r)) + std::fabs(key.dh * std::cos(r)))) +
             2;
    SDL_Texture* image =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, bw, bh);
    if (image == nullptr) {
        internal::renderCheck(-1, "SDL_CreateTexture");
        return nullptr;
    }
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    SDL_Rect clip;
    bool clipped = SDL_RenderIsClipEnabled(renderer) == SDL_TRUE;
    SDL_RenderGetClipRect(renderer, &clip);
    bool ok = SDL_SetRenderTarget(renderer, image) == 0;
    if (ok) {
        internal::renderCheck(SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE),
                              "SDL_SetRenderDrawBlendMode");
        internal::renderCheck(SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0),
                              "SDL_SetRenderDrawColor");
        internal::renderCheck(SDL_RenderClear(renderer), "SDL_RenderClear");
        internal::renderCheck(SDL_SetTextureBlendMode(handle, SDL_BLENDMODE_NONE),
                              "SDL_SetTextureBlendMode");
        SDL_FRect at{(bw - key.dw) / 2.0f, (bh - key.dh) / 2.0f, static_cast<float>(key.dw),
                     static_cast<float>(key.dh)};
        ok = SDL_RenderCopyExF(renderer, handle, &src, &at, angle, nullptr,
                               static_cast<SDL_RendererFlip>(flip)) == 0;
        internal::renderCheck(SDL_SetTextureBlendMode(handle, SDL_BLENDMODE_BLEND),
                              "SDL_SetTextureBlendMode");
    }
    internal::renderCheck(SDL_SetRenderTarget(renderer, previous), "SDL_SetRenderTarget");
    if (clipped)
        internal::renderCheck(SDL_RenderSetClipRect(renderer, &clip), "SDL_RenderSetClipRect");
    if (!ok || SDL_SetTextureBlendMode(image, SDL_BLENDMODE_BLEND) != 0) {
        internal::renderCheck(-1, "turning a picture");
        SDL_DestroyTexture(image);
        return nullptr;
    }
    return &cache.entries.emplace(key, TurnEntry{image, bw, bh, cache.frame}).first->second;
}
}  // namespace

bool Renderer::drawTurnedFromCache(const Texture& texture, SDL_Texture* handle, const SDL_Rect& src,
                                   const SDL_FRect& dst, double angle, int flip,
                                   const Color4B& color) {
    TurnCache& cache = turnCache();
    const TurnKey key = turnKeyOf(texture.getSerial(), src, dst, angle, flip);
    auto it = cache.entries.find(key);
    if (it == cache.entries.end()) {
        if (handle == nullptr || key.angleTenths % 900 != 0 || cache.entries.size() >= 512)
            return false;
        TurnEntry* made = makeTurnedCopy(cache, renderer, key, handle, src, angle, flip);
        if (made == nullptr) return false;
        it = cache.entries.find(key);
    }
    TurnEntry& e = it->second;
    e.lastFrame = cache.frame;
    if (keptDepth == 0) e.lastShown = framesDrawn;
    internal::renderCheck(SDL_SetTextureColorMod(e.image, color.r, color.g, color.b),
                          "SDL_SetTextureColorMod");
    internal::renderCheck(SDL_SetTextureAlphaMod(e.image, color.a), "SDL_SetTextureAlphaMod");
    float cx = dst.x + dst.w / 2, cy = dst.y + dst.h / 2;
    SDL_FRect box{cx - e.w / 2.0f, cy - e.h / 2.0f, static_cast<float>(e.w),
                  static_cast<float>(e.h)};
    internal::renderCheck(SDL_RenderCopyF(renderer, e.image, nullptr, &box), "SDL_RenderCopyF");
    return true;
}

// The order is bottom-left, bottom-right, top-right, top-left; boxOf and the texture corners in
// drawTexture count on it.
void Renderer::quadOf(const Rect& r, const AffineTransform& world, Vec2 out[4]) {
    out[0] = world.apply(Vec2(r.getMinX(), r.getMinY()));
    out[1] = world.apply(Vec2(r.getMaxX(), r.getMinY()));
    out[2] = world.apply(Vec2(r.getMaxX(), r.getMaxY()));
    out[3] = world.apply(Vec2(r.getMinX(), r.getMaxY()));
}

namespace {
// Two triangles that share the diagonal from corner 0 to corner 2.
const int kQuadIndices[6] = {0, 1, 2, 0, 2, 3};
}

namespace {
// A quad (in pixels, y down) that is a rectangle, perhaps turned: its size, turn
// (degrees, clockwise on screen) and centre. False for skewed or mirrored quads.
struct Box {
    float w, h, angle, cx, cy;
};

// An upright rectangle with its edges on whole pixels, so pieces laid edge to edge (a
// nine-slice, a row of tiles) neither overlap nor leave a seam.
SDL_FRect snapped(const Box& b) {
    // The edges are rounded, not the size: pieces spanning 10.4 to 20.6 and 20.6 to 30.8 become 10
    // to 21 and 21 to 31, meeting at 21 with widths 11 and 10.
    float x0 = std::round(b.cx - b.w / 2), x1 = std::round(b.cx + b.w / 2);
    float y0 = std::round(b.cy - b.h / 2), y1 = std::round(b.cy + b.h / 2);
    return SDL_FRect{x0, y0, x1 - x0, y1 - y0};
}

bool boxOf(const SDL_FPoint p[4], Box& out) {
    float ex = p[1].x - p[0].x, ey = p[1].y - p[0].y;  // along the bottom edge
    float fx = p[3].x - p[0].x, fy = p[3].y - p[0].y;  // up the left edge
    float w = std::sqrt(ex * ex + ey * ey), h = std::sqrt(fx * fx + fy * fy);
    if (w < 0.01f || h < 0.01f) return false;
    // Right angle, and not mirrored (y down: up the left edge turns counter-clockwise).
    if (std::fabs(ex * fx + ey * fy) > 0.001f * w * h) return false;
    if (ex * fy - ey * fx >= 0) return false;
    float dx = p[2].x - p[1].x - fx, dy = p[2].y - p[1].y - fy;
    if (std::fabs(dx) > 0.01f || std::fabs(dy) > 0.01f) return false;
    out.w = w;
    out.h = h;
    out.angle = std::atan2(ey, ex) * 180.0f / 3.14159265358979f;
    out.cx = (p[0].x + p[2].x) / 2;
    out.cy = (p[0].y + p[2].y) / 2;
    return true;
}

// A rectangle's draw, perhaps turned: the region of the picture, where it goes, its
// turn and mirroring. False for a quad that is none (drawn as triangles).
struct Placement {
    SDL_Rect src;
    SDL_FRect dst;
    double angle;
    int flip;
    bool upright() const { return std::fabs(angle) < 0.01 && flip == 0; }
    bool scaled() const {
        return static_cast<int>(dst.w) != src.w || static_cast<int>(dst.h) != src.h;
    }
};

bool placementOf(const Rect& texRect, bool rotated, bool flipX, bool flipY, const SDL_FPoint px[4],
                 Placement& out) {
    Box box;
    if ((rotated && (flipX || flipY)) || !boxOf(px, box)) return false;
    const float x = texRect.origin.x, y = texRect.origin.y, w = texRect.size.width,
                h = texRect.size.height;
    double angle = box.angle;
    if (!rotated) {
        out.src = SDL_Rect{static_cast<int>(x), static_cast<int>(y), static_cast<int>(w),
                           static_cast<int>(h)};
        out.dst = std::fabs(angle) < 0.01
                      ? snapped(box)
                      : SDL_FRect{box.cx - box.w / 2, box.cy - box.h / 2, box.w, box.h};
    } else {
        // Stored turned clockwise: draw the stored region turned back.
        out.src = SDL_Rect{static_cast<int>(x), static_cast<int>(y), static_cast<int>(h),
                           static_cast<int>(w)};
        out.dst = SDL_FRect{box.cx - box.h / 2, box.cy - box.w / 2, box.h, box.w};
        angle -= 90;
    }
    out.angle = angle;
    out.flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    return true;
}
}  // namespace

bool Renderer::shownFromCopy(const Texture& texture, const Rect& texRect, bool rotated,
                             const SDL_FPoint px[4], bool additive, bool flipX, bool flipY) const {
    Placement at;
    if (!placementOf(texRect, rotated, flipX, flipY, px, at)) return false;
    TurnEntry* e = nullptr;
    if (at.upright()) {
        if (!at.scaled()) return false;
        auto& entries = scaleCache().entries;
        auto it = entries.find(scaleKeyOf(texture.getSerial(), at.src, at.dst));
        if (it != entries.end()) e = &it->second;
    } else if (!additive) {
        auto& entries = turnCache().entries;
        auto it = entries.find(turnKeyOf(texture.getSerial(), at.src, at.dst, at.angle, at.flip));
        if (it != entries.end()) e = &it->second;
    }
    if (e == nullptr) return false;
    if (keptDepth == 0) e->lastShown = framesDrawn;
    return true;
}

void Renderer::drawTexture(const Texture& texture, const Rect& texRect, bool rotated,
                           const Vec2 corners[4], const Color4B& color, bool additive, bool flipX,
                           bool flipY) {
    if (fingerprint != nullptr) {
        if (color.a == 0) return;
        SDL_FPoint px[4];
        for (int i = 0; i < 4; ++i)
            px[i] = SDL_FPoint{corners[i].x * scale, height - corners[i].y * scale};
        // Drawn from a kept copy (stretched or turned), a picture needs no pixels of
        // its own: they may go, or stay let go.
        const bool fromCopy = shownFromCopy(texture, texRect, rotated, px, additive, flipX, flipY);
        // Inside a kept picture only what was never decoded is (the picture's first
        // drawing needs it); what it let go stays let go.
        if (!fromCopy && pending != nullptr && (keptDepth == 0 || !texture.wasLoaded()) &&
            !texture.isLoaded() && texture.prefetch()) {
            pending->push_back(&texture);
            return;
        }
        // Not decoded here: a picture let go while only a kept picture of it is shown
        // stays let go.
        if (!texture.canDraw()) return;
        if (keptDepth == 0 && !fromCopy) texture.markDrawn(framesDrawn);
        callKey = kKeyBasis;
        mix(texture.getSerial());
        mix(texRect);
        for (int i = 0; i < 4; ++i) mix(corners[i]);
        mix(color);
        const unsigned char flags =
            (rotated ? 1 : 0) | (additive ? 2 : 0) | (flipX ? 4 : 0) | (flipY ? 8 : 0);
        mix(flags);
        ++draws;
        if (records != nullptr) {
            // An upright copy is the same however cut: at the picture's own size, or
            // from its stretched copy (the software renderer, the only one that draws
            // in parts).
            Box box;
            const bool exact =
                !rotated && !flipX && !flipY && boxOf(px, box) && std::fabs(box.angle) < 0.01;
            record(px, exact);
        }
        return;
    }
    if (renderer == nullptr || color.a == 0) return;
    if (preparing) {
        prepareDraw(texture, texRect, rotated, corners, color, additive, flipX, flipY);
        return;
    }
    clearNow();
    float tw = static_cast<float>(texture.getPixelsWide());
    float th = static_cast<float>(texture.getPixelsHigh());
    if (tw <= 0 || th <= 0) return;
    SDL_FPoint px[4];
    for (int i = 0; i < 4; ++i)
        px[i] = SDL_FPoint{corners[i].x * scale, height - corners[i].y * scale};
    if (hasLimit) {
        int b[4];
        if (!touched(px, b)) return;
    }
    if (drawnInto != nullptr) drawnInto->push_back(&texture);
    Placement at;
    const bool rectangle = placementOf(texRect, rotated, flipX, flipY, px, at);
    // A kept copy stands for the picture without its pixels (perhaps let go).
    if (software && rectangle &&
        (at.upright()
             ? at.scaled() && drawScaledFromCache(texture, nullptr, at.src, at.dst, color, additive)
             : !additive && drawTurnedFromCache(texture, nullptr, at.src, at.dst, at.angle, at.flip,
                                                color))) {
        ++draws;
        return;
    }
    SDL_Texture* handle = texture.getHandle();
    if (handle == nullptr) return;
    // Its pixels are needed: drawn from, or a copy made of them.
    if (keptDepth == 0) texture.markDrawn(framesDrawn);
    // A picture without an alpha channel at full opacity is copied, not blended.
    const bool opaque = isOpaque(handle) && color.a == 255 && !additive;
    internal::renderCheck(
        SDL_SetTextureBlendMode(handle, additive
                                            ? SDL_BLENDMODE_ADD
                                            : (opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND)),
        "SDL_SetTextureBlendMode");
    float x = texRect.origin.x, y = texRect.origin.y, w = texRect.size.width,
          h = texRect.size.height;

    // Rectangles go through the renderer's copy, far cheaper than triangles on the
    // software renderer.
    if (rectangle) {
        internal::renderCheck(SDL_SetTextureColorMod(handle, color.r, color.g, color.b),
                              "SDL_SetTextureColorMod");
        internal::renderCheck(SDL_SetTextureAlphaMod(handle, color.a), "SDL_SetTextureAlphaMod");
        const SDL_Rect& src = at.src;
        const SDL_FRect& dst = at.dst;
        if (at.upright()) {
            if (!(at.scaled() && software &&
                  drawScaledFromCache(texture, handle, src, dst, color, additive)))
                internal::renderCheck(SDL_RenderCopyF(renderer, handle, &src, &dst),
                                      "SDL_RenderCopyF");
        } else if (!(software && !additive &&
                     drawTurnedFromCache(texture, handle, src, dst, at.angle, at.flip, color)) &&
                   !turnedInOnePass(texture, handle, src, dst, at.angle, at.flip, color, additive))
            internal::renderCheck(SDL_RenderCopyExF(renderer, handle, &src, &dst, at.angle, nullptr,
                                                    static_cast<SDL_RendererFlip>(at.flip)),
                                  "SDL_RenderCopyExF");
        internal::renderCheck(SDL_SetTextureColorMod(handle, 255, 255, 255),
                              "SDL_SetTextureColorMod");
        internal::renderCheck(SDL_SetTextureAlphaMod(handle, 255), "SDL_SetTextureAlphaMod");
        ++draws;
        return;
    }

    // Texture pixels of the picture's corners: bottom-left, bottom-right, top-right, top-left.
    Vec2 src[4];
    if (!rotated) {
        src[0] = Vec2(x, y + h);
        src[1] = Vec2(x + w, y + h);
        src[2] = Vec2(x + w, y);
        src[3] = Vec2(x, y);
    } else {
        // Stored turned 90° clockwise: picture (u, v) lies at (x + h - v, y + u).
        src[0] = Vec2(x, y);
        src[1] = Vec2(x, y + w);
        src[2] = Vec2(x + h, y + w);
        src[3] = Vec2(x + h, y);
    }
    if (flipX) {
        std::swap(src[0], src[1]);
        std::swap(src[2], src[3]);
    }
    if (flipY) {
        std::swap(src[0], src[3]);
        std::swap(src[1], src[2]);
    }
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        v[i].position = px[i];
        v[i].color = SDL_Color{color.r, color.g, color.b, color.a};
        v[i].tex_coord.x = src[i].x / tw;
        v[i].tex_coord.y = src[i].y / th;
    }
    internal::renderCheck(SDL_RenderGeometry(renderer, handle, v, 4, kQuadIndices, 6),
                          "SDL_RenderGeometry");
    ++draws;
}

void Renderer::prepareDraw(const Texture& texture, const Rect& texRect, bool rotated,
                           const Vec2 corners[4], const Color4B& color, bool additive, bool flipX,
                           bool flipY) {
    if (!texture.isLoaded()) {
        if (!texture.canDraw()) return;
        // Asked of the background thread first: it decodes while the frames sleep, and a
        // later pass takes what is left (or waits for the one it is decoding).
        if (texture.prefetch()) {
            left = true;
            return;
        }
        if (!hasTimeToPrepare()) return;
        // Without threads it waits in the queue of decodes asked for ahead: taken from there.
        TextureCache::getInstance().decodeQueued(texture.getFile());
        if (texture.getHandle() == nullptr) return;
    }
    if (!software || texture.getPixelsWide() <= 0 || texture.getPixelsHigh() <= 0) return;
    SDL_FPoint px[4];
    for (int i = 0; i < 4; ++i)
        px[i] = SDL_FPoint{corners[i].x * scale, height - corners[i].y * scale};
    Placement at;
    if (!placementOf(texRect, rotated, flipX, flipY, px, at)) return;
    SDL_Texture* handle = texture.getHandle();
    if (at.upright()) {
        if (!at.scaled()) return;
        ScaleCache& cache = scaleCache();
        const ScaleKey key = scaleKeyOf(texture.getSerial(), at.src, at.dst);
        if (key.dw <= 0 || key.dh <= 0) return;
        auto it = cache.entries.find(key);
        TurnEntry* e = it != cache.entries.end() ? &it->second : nullptr;
        if (e == nullptr) {
            if (!hasTimeToPrepare()) return;
            const Uint32 format =
                isOpaque(handle) ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888;
            e = makeScaledCopy(cache, renderer, key, handle, at.src, format, 0);
            if (e == nullptr) return;
        }
        // What a first draw would read back to copy it in parts.
        if (!e->measured && !isOpaque(e->image) && hasTimeToPrepare()) measure(renderer, *e);
        return;
    }
    if (additive) return;
    TurnCache& turns = turnCache();
    const TurnKey key = turnKeyOf(texture.getSerial(), at.src, at.dst, at.angle, at.flip);
    if (key.angleTenths % 900 == 0) {
        if (turns.entries.count(key) != 0 || turns.entries.size() >= 512 || !hasTimeToPrepare())
            return;
        makeTurnedCopy(turns, renderer, key, handle, at.src, at.angle, at.flip);
        return;
    }
#ifdef QUORVEL_HAVE_PIXMAN
    // Any other angle is drawn from the picture's pixels read back once.
    const SourceKey source{texture.getSerial(), at.src.x, at.src.y, at.src.w, at.src.h};
    if (color.r != 255 || color.g != 255 || color.b != 255 ||
        scaleCache().readbacks.count(source) != 0 || !hasTimeToPrepare())
        return;
    readBack(scaleCache(), renderer, texture.getSerial(), handle, at.src, isOpaque(handle));
#else
    (void)color;
#endif
}

void Renderer::fillQuad(const Vec2 corners[4], const Color4B& color) {
    if (fingerprint != nullptr) {
        if (color.a == 0) return;
        callKey = kKeyBasis;
        for (int i = 0; i < 4; ++i) mix(corners[i]);
        mix(color);
        ++draws;
        if (records != nullptr) {
            SDL_FPoint px[4];
            for (int i = 0; i < 4; ++i)
                px[i] = SDL_FPoint{corners[i].x * scale, height - corners[i].y * scale};
            Box box;
            record(px, boxOf(px, box) && std::fabs(box.angle) < 0.01);
        }
        return;
    }
    if (renderer == nullptr || color.a == 0 || preparing) return;
    clearNow();
    SDL_FPoint px[4];
    for (int i = 0; i < 4; ++i)
        px[i] = SDL_FPoint{corners[i].x * scale, height - corners[i].y * scale};
    if (hasLimit) {
        int b[4];
        if (!touched(px, b)) return;
    }
    Box box;
    if (boxOf(px, box) && std::fabs(box.angle) < 0.01) {
        internal::renderCheck(
            SDL_SetRenderDrawBlendMode(renderer,
                                       color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND),
            "SDL_SetRenderDrawBlendMode");
        internal::renderCheck(SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, color.a),
                              "SDL_SetRenderDrawColor");
        SDL_FRect r = snapped(box);
        internal::renderCheck(SDL_RenderFillRectF(renderer, &r), "SDL_RenderFillRectF");
        ++draws;
        return;
    }
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        v[i].position = px[i];
        v[i].color = SDL_Color{color.r, color.g, color.b, color.a};
        v[i].tex_coord.x = 0;
        v[i].tex_coord.y = 0;
    }
    internal::renderCheck(SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND),
                          "SDL_SetRenderDrawBlendMode");
    internal::renderCheck(SDL_RenderGeometry(renderer, nullptr, v, 4, kQuadIndices, 6),
                          "SDL_RenderGeometry");
    ++draws;
}

namespace {
// Rectangles that lie apart give size 0, not a negative one: 0 to 10 against 20 to 30 gives x0 =
// 20, x1 = 10 and width 0.
Rect intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.getMinX(), b.getMinX()), y0 = std::max(a.getMinY(), b.getMinY());
    float x1 = std::min(a.getMaxX(), b.getMaxX()), y1 = std::min(a.getMaxY(), b.getMaxY());
    return Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
}
}  // namespace

// The clip is mixed into the frame's hash, so a moved clip counts as a change even when the draws
// inside it stay the same.
void Renderer::pushClip(const Rect& sceneRect) {
    if (fingerprint != nullptr) mix(sceneRect);
    if (clipDepth >= 16) return;
    // Each stored clip is already cut by the ones around it, which is why applyClip, touched and
    // record look at the top one alone.
    Rect r = clipDepth > 0 ? intersect(clips[clipDepth - 1], sceneRect) : sceneRect;
    clips[clipDepth++] = r;
    applyClip();
}

void Renderer::popClip() {
    if (fingerprint != nullptr) mix(clipDepth);
    if (clipDepth == 0) return;
    --clipDepth;
    // Brings back the enclosing clip, or the bare limit, or no clipping when neither is left.
    applyClip();
}

namespace internal {
bool makeWaitingCopies() {
#ifdef QUORVEL_HAVE_PIXMAN
    ScaleCache& cache = scaleCache();
    if (cache.waiting.empty() || cache.owner == nullptr) return false;
    const ScaleCache::Waiting w = cache.waiting.back();
    cache.waiting.pop_back();
    if (cache.entries.count(w.key) != 0) return true;
    countOneOffWork();
    cache.makeRoom(static_cast<size_t>(w.key.dw) * static_cast<size_t>(w.key.dh) * 4);
    SDL_Texture* image = stretchedCopy(cache.owner, w.handle, w.src, w.format, w.key.dw, w.key.dh);
    if (image == nullptr) return true;
    cache.bytes += static_cast<size_t>(w.key.dw) * static_cast<size_t>(w.key.dh) * 4;
    cache.entries.emplace(w.key, TurnEntry{image, w.key.dw, w.key.dh, cache.frame, framesDrawn});
    return true;
#else
    return false;
#endif
}

}  // namespace internal

}  // namespace engine
