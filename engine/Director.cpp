#include "engine/Director.h"

#include <SDL.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Application.h"
#include "engine/Audio.h"
#include "engine/KeyListener.h"
#include "engine/Log.h"
#include "engine/MessageBox.h"
#include "engine/Node.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextField.h"
#include "engine/TextureCache.h"
#include "engine/TouchListener.h"
#include "engine/internal/Backend.h"
#include "engine/internal/Fonts.h"
#include "engine/internal/FrameClock.h"
#include "engine/internal/ImageLibrary.h"
#include "engine/internal/LateInputMethod.h"
#include "engine/internal/MessageBoxQueue.h"
#include "engine/internal/PictureMemory.h"
#include "engine/internal/WebPage.h"
#include "engine/internal/WindowManager.h"

namespace {

// A hang-up (the terminal closed, the session ending) ends the game as SIGTERM
// does, through the frame loop, so the exit save runs.
volatile std::sig_atomic_t hangupSeen = 0;

void onHangup(int) {
    hangupSeen = 1;
}

void watchHangup() {
#ifndef __EMSCRIPTEN__
    struct sigaction old {};
    // Started under nohup, the hang-up stays ignored.
    if (::sigaction(SIGHUP, nullptr, &old) != 0 || old.sa_handler != SIG_DFL) return;
    struct sigaction action {};
    action.sa_handler = onHangup;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGHUP, &action, nullptr);
#endif
}

}  // namespace

namespace engine {

namespace {
SDL_Renderer* activeRenderer = nullptr;
SDL_Surface* activeSurface = nullptr;
SDL_Window* activeWindow = nullptr;
// Grows by one at each successful init and at each shutdown of a running director: 1 after the
// first init, 2 after its shutdown, 3 after the next init. Comparing numbers tells whether a
// texture belongs to the current renderer, which comparing pointers would not, since an address
// can be used again.
unsigned generation = 0;
}  // namespace

namespace internal {
SDL_Renderer* currentRenderer() {
    return activeRenderer;
}

namespace {
// The window's picture is memory shared with the X server: its first frame would fault
// it in a page at a time (some 2,000 at 1920 x 1080). The kernel fills it in one call.
void fillPages(SDL_Surface* surface) {
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
    if (surface == nullptr || surface->pixels == nullptr) return;
    const uintptr_t page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    const uintptr_t start = reinterpret_cast<uintptr_t>(surface->pixels) & ~(page - 1);
    const uintptr_t end = reinterpret_cast<uintptr_t>(surface->pixels) +
                          static_cast<uintptr_t>(surface->pitch) * static_cast<uintptr_t>(surface->h);
    // Older kernels refuse the advice; the pages then come at first touch as before.
    madvise(reinterpret_cast<void*>(start), end - start, MADV_POPULATE_WRITE);
#else
    (void)surface;
#endif
}
}  // namespace

SDL_Surface* frameSurface() {
    if (activeSurface != nullptr) return activeSurface;
    // The window's software renderer draws into the window's surface, made again
    // when the window changes size.
    return activeWindow != nullptr ? SDL_GetWindowSurface(activeWindow) : nullptr;
}

unsigned rendererGeneration() {
    return generation;
}

// The name in what is the key for reporting: a call that fails sixty times a second logs one line,
// and the list lasts for the whole run of the program, across shutdown and init. Only a negative
// rc counts as a failure.
void renderCheck(int rc, const char* what) {
    static std::vector<std::string> reported;
    if (rc >= 0) return;
    if (std::find(reported.begin(), reported.end(), what) != reported.end()) return;
    reported.emplace_back(what);
    Log::warn("render", std::string(what) + " failed: " + SDL_GetError());
}
}  // namespace internal

struct Director::Impl {
    bool initialized = false;
    bool noDisplay = false;  // the last init found no display
    bool headless = false;
    bool fullscreen = false;
    // Full screen made by hand (no window manager to ask), and the window it replaced.
    bool coveringDisplay = false;
    SDL_Rect windowed{0, 0, 0, 0};
    bool vsync = false;
    bool ending = false;
    // The window's close button came before the quit that follows it; a quit without it
    // is the system's (a signal, the session ending) and does not wait for the guard.
    bool windowCloseAsked = false;
    std::function<bool()> closeGuard;
    bool firstShown = false;
    std::vector<std::function<void()>> whenShown;
    bool animating = true;
    bool minimized = false;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* surface = nullptr;  // headless frame
    bool fontsReady = false;

    Size designSize{800, 480};
    ResolutionPolicy policy = ResolutionPolicy::FixedWidth;
    Size frameSize{800, 480};
    Size visibleSize{800, 480};
    // Screens lay themselves out once, for the visible size of the moment. Once a scene
    // runs in a window, a resize keeps that size and fits it whole into the frame,
    // centred, rather than cutting off or leaving unbuilt the part that changed.
    bool viewLocked = false;
#ifdef __EMSCRIPTEN__
    float touchPoints = 44;
#else
    float touchPoints = 0;
#endif
    // Something outside the scene (the window system) asks for the frame again.
    bool redraw = true;
    // In frame pixels with the origin at the top left. It is smaller than the frame when a locked
    // view has bars beside it.
    SDL_Rect viewport{0, 0, 800, 480};
    float contentScale = 1;
    // The least time a frame of run() should take, in seconds. It paces the loop; the time passed
    // to tick is measured, not taken from here.
    double interval = 1.0 / 60.0;
    float deltaTime = 0;
    uint64_t frames = 0;
    std::function<void(const Size&)> visibleChanged;

    std::shared_ptr<Scene> scene;
    std::shared_ptr<Node> overlay;
    // Inside run()'s loop: a new scene is shown once prepared.
    bool looping = false;
    // After this long a new scene is shown whatever is left to prepare.
    double preparingLimit = 0.3;
    // A new scene is being prepared; what is on screen stays until it is.
    bool preparing = false;
    Uint64 prepareStart = 0;
    int preparedFrames = 0;
    // One preparing pass over the scene and the overlay until the performance counter
    // reaches until; true when it left nothing undone.
    bool preparePass(Uint64 until);

    // The one touch in progress.
    struct Claim {
        // Weak, so a touch doesn't keep a removed node alive: once the node is gone its claim is
        // skipped. The listener is held strongly, so its call-backs stay valid while one of them
        // runs.
        std::weak_ptr<Node> node;
        std::shared_ptr<TouchListener> listener;
    };
    bool touchDown = false;
    int touchSerial = 0;
    // Meaningful only while fingerTouch is true. Events of other fingers are ignored until this
    // one lifts.
    SDL_FingerID finger = 0;
    bool fingerTouch = false;
    Touch touch;
    std::vector<Claim> claims;

    // Not owned. The field must be taken out with setTextInputTarget before it is destroyed,
    // because key and text events call it through this pointer.
    TextField* textTarget = nullptr;
    // Enter went down while a message box was showing.
    bool enterOnBox = false;

    // Frame pixels per scene unit: a viewport 1600 pixels wide showing 800 units gives 2. The same
    // factor serves both axes.
    float scale() const {
        return visibleSize.width > 0 ? static_cast<float>(viewport.w) / visibleSize.width : 1;
    }
    // What the scene and the overlay would draw now, folded into one number; with
    // records, each draw call too.
    uint64_t fingerprint(std::vector<DrawRecord>* records = nullptr) const;
    // The renderer draws into memory that stays as it was between frames (SDL's
    // software renderer), so a frame can be drawn again only where it changed. An
    // accelerated renderer's back buffer is undefined after present: it draws whole.
    bool keepsFrame = false;
    // The draw calls of the frame on screen, when it was drawn by show().
    std::vector<DrawRecord> shown;
    // False when the pixels in the frame are not known to match the list in shown; the next show()
    // then draws everything.
    bool shownValid = false;
    SDL_Rect shownViewport{0, 0, 0, 0};
    // Draws the frame whose calls are now: whole, or only where they differ from the
    // ones on screen; then shows it (a window). now is taken over.
    void show(std::vector<DrawRecord>& now, bool whole);
    // frameOnly: the frame changed (resize, full screen), not the design.
    void updateView(bool frameOnly = false);
    void collectTouch(const std::shared_ptr<Node>& node, std::vector<Claim>& out);
    void collectKeys(
        const std::shared_ptr<Node>& node,
        std::vector<std::pair<std::weak_ptr<Node>, std::shared_ptr<KeyListener>>>& out);
    void touchBegan(const Vec2& p);
    void touchMoved(const Vec2& p);
    void touchEnded(const Vec2& p, bool cancelled);
    void key(KeyCode code, bool down);
    void pollEvents(Application* app);
};

namespace {
KeyCode keyFromSdl(const SDL_Keysym& keysym) {
    const SDL_Keycode k = keysym.sym;
    // "?" is shift and "/" on most layouts; SDL names it so only on some.
    if (k == SDLK_SLASH && (keysym.mod & KMOD_SHIFT)) return KeyCode::Question;
    switch (k) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return KeyCode::Back;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Enter;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_LEFT:
            return KeyCode::Left;
        case SDLK_RIGHT:
            return KeyCode::Right;
        case SDLK_UP:
            return KeyCode::Up;
        case SDLK_DOWN:
            return KeyCode::Down;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_F11:
            return KeyCode::F11;
        case SDLK_F1:
            return KeyCode::F1;
        case SDLK_QUESTION:
            return KeyCode::Question;
        case SDLK_a:
            return KeyCode::A;
        case SDLK_h:
            return KeyCode::H;
        case SDLK_p:
            return KeyCode::P;
        default:
            return KeyCode::Unknown;
    }
}

SDL_Keycode sdlFromKey(KeyCode k) {
    switch (k) {
        case KeyCode::Back:
            return SDLK_ESCAPE;
        case KeyCode::Enter:
            return SDLK_RETURN;
        case KeyCode::Backspace:
            return SDLK_BACKSPACE;
        case KeyCode::Left:
            return SDLK_LEFT;
        case KeyCode::Right:
            return SDLK_RIGHT;
        case KeyCode::Up:
            return SDLK_UP;
        case KeyCode::Down:
            return SDLK_DOWN;
        case KeyCode::Space:
            return SDLK_SPACE;
        case KeyCode::F11:
            return SDLK_F11;
        case KeyCode::F1:
            return SDLK_F1;
        case KeyCode::Question:
            return SDLK_QUESTION;
        case KeyCode::A:
            return SDLK_a;
        case KeyCode::H:
            return SDLK_h;
        case KeyCode::P:
            return SDLK_p;
        case KeyCode::Tab:
            return SDLK_TAB;
        default:
            return SDLK_UNKNOWN;
    }
}

// Asked again right before delivery although the collecting walk has tested the nodes, because a
// handler called earlier in the same loop may have hidden or removed this one.
bool mayDeliver(const Node& node) {
    return node.isRunning() && node.isVisibleInTree();
}

#ifdef __EMSCRIPTEN__
// The browser reports the mouse in page points; the frame has device pixels.
void pointsToPixels(SDL_Event& e, SDL_Window* window, const Size& frame) {
    int w = 0, h = 0;
    if (window != nullptr) SDL_GetWindowSize(window, &w, &h);
    if (w <= 0 || h <= 0) return;
    // With a window 400 points wide and a frame of 1200 pixels the factor is 3, so a click at x =
    // 100 becomes 300. Finger events are left alone: their coordinates are fractions of the window
    // and are multiplied by the frame size later.
    const float sx = frame.width / static_cast<float>(w);
    const float sy = frame.height / static_cast<float>(h);
    if (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP) {
        e.button.x = static_cast<Sint32>(std::lround(static_cast<float>(e.button.x) * sx));
        e.button.y = static_cast<Sint32>(std::lround(static_cast<float>(e.button.y) * sy));
    } else if (e.type == SDL_MOUSEMOTION) {
        e.motion.x = static_cast<Sint32>(std::lround(static_cast<float>(e.motion.x) * sx));
        e.motion.y = static_cast<Sint32>(std::lround(static_cast<float>(e.motion.y) * sy));
    }
}
#endif
}  // namespace

namespace {

// A render node is what hardware-accelerated OpenGL needs on Linux.
bool hasGraphicsDevice() {
#ifdef __EMSCRIPTEN__
    return true;  // a browser draws with WebGL
#else
    // With an error code a missing directory gives an empty walk instead of an exception, and the
    // answer is then false.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
        // rfind from position 0 tests the beginning of the name: renderD128 matches, card0 does
        // not.
        if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
    }
    return false;
#endif
}

}  // namespace

Director::Director() : impl(std::make_unique<Impl>()) {}
// Stands here because unique_ptr needs the complete Impl to delete it. It frees no SDL object;
// shutdown does that.
Director::~Director() = default;

Director& Director::getInstance() {
    static Director director;
    return director;
}

bool Director::init(const DirectorConfig& config) {
    Impl& d = *impl;
    if (d.initialized) return true;
    d.headless = config.headless;
    d.ending = false;
    d.animating = true;
    d.noDisplay = false;
    watchHangup();
    // Probing for a display that is not there makes the windowing libraries print
    // their own errors; the program says it once in its own words instead.
    bool inBrowser = false;
#ifdef __EMSCRIPTEN__
    inBrowser = true;
#endif
    if (!d.headless && !inBrowser && std::getenv("SDL_VIDEODRIVER") == nullptr &&
        std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
        d.noDisplay = true;
        return false;
    }
#if defined(__GLIBC__)
    // Pictures of megabytes come from mappings of their own, so that one let go gives
    // its memory back at once (the allocator's own threshold grows past them).
    mallopt(M_MMAP_THRESHOLD, 512 * 1024);
#endif
    internal::installSdlMemory();
    Uint32 flags = SDL_INIT_EVENTS | SDL_INIT_TIMER;
    if (!d.headless) flags |= SDL_INIT_VIDEO;
    if (!d.headless) internal::LateInputMethod::get().beforeSdlInit();
    int started = SDL_Init(flags);
    internal::LateInputMethod::get().afterSdlInit();
    if (started != 0) {
        Log::warn("director", std::string("SDL could not start: ") + SDL_GetError());
        return false;
    }
    // Without a display SDL falls back to a driver that shows nothing; a window nobody
    // can see is no window, unless the driver was asked for by name (tests, automation).
    if (!d.headless && std::getenv("SDL_VIDEODRIVER") == nullptr) {
        const char* driver = SDL_GetCurrentVideoDriver();
        if (driver != nullptr &&
            (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
            d.noDisplay = true;
            SDL_Quit();
            return false;
        }
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    int width = std::max(1, config.width), height = std::max(1, config.height);
    if (d.headless) {
        d.surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (d.surface == nullptr) {
            Log::warn("director", std::string("offscreen frame failed: ") + SDL_GetError());
            SDL_Quit();
            return false;
        }
        d.renderer = SDL_CreateSoftwareRenderer(d.surface);
        if (d.renderer == nullptr) {
            Log::warn("director", std::string("software renderer failed: ") + SDL_GetError());
            SDL_FreeSurface(d.surface);
            d.surface = nullptr;
            SDL_Quit();
            return false;
        }
    } else {
        Uint32 windowFlags = SDL_WINDOW_SHOWN;
        if (config.resizable) windowFlags |= SDL_WINDOW_RESIZABLE;
        if (config.fullscreen) windowFlags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
#ifdef __EMSCRIPTEN__
        // The canvas at the device's own pixels, sharp on a phone; SDL's 2D renderer
        // (the page's choice without a graphics device) fills it only at page points.
        const char* driver = std::getenv("SDL_RENDER_DRIVER");
        if (driver == nullptr || std::strcmp(driver, "software") != 0)
            windowFlags |= SDL_WINDOW_ALLOW_HIGHDPI;
#endif
        d.window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                    SDL_WINDOWPOS_CENTERED, width, height, windowFlags);
        if (d.window == nullptr) {
            Log::warn("director", std::string("window failed: ") + SDL_GetError());
            SDL_Quit();
            return false;
        }
        d.fullscreen = config.fullscreen;
        d.coveringDisplay = false;
        Uint32 rendererFlags = SDL_RENDERER_ACCELERATED;
        if (config.vsync) rendererFlags |= SDL_RENDERER_PRESENTVSYNC;
        // Without a graphics device OpenGL would be emulated on the CPU: slower than
        // SDL's own 2D renderer and some 60 MiB of rasteriser in memory.
        if (std::getenv("SDL_RENDER_DRIVER") == nullptr && !hasGraphicsDevice()) {
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
            d.renderer = SDL_CreateRenderer(d.window, -1, SDL_RENDERER_SOFTWARE);
        } else {
            d.renderer = SDL_CreateRenderer(d.window, -1, rendererFlags);
        }
        if (d.renderer == nullptr) {
            Log::warn("director",
                      std::string("no accelerated renderer, using software: ") + SDL_GetError());
            d.renderer = SDL_CreateRenderer(d.window, -1, SDL_RENDERER_SOFTWARE);
        }
        if (d.renderer == nullptr) {
            Log::warn("director", std::string("renderer failed: ") + SDL_GetError());
            SDL_DestroyWindow(d.window);
            d.window = nullptr;
            SDL_Quit();
            return false;
        }
        SDL_RendererInfo info;
        if (SDL_GetRendererInfo(d.renderer, &info) == 0)
            d.vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    }
    if (SDL_SetRenderDrawBlendMode(d.renderer, SDL_BLENDMODE_BLEND) != 0)
        Log::warn("director", std::string("blending unavailable: ") + SDL_GetError());
    d.fontsReady = TTF_Init() == 0;
    if (!d.fontsReady) Log::warn("director", std::string("fonts unavailable: ") + TTF_GetError());
    d.initialized = true;
    if (d.window) internal::LateInputMethod::get().afterWindow(d.window);
    {
        SDL_RendererInfo info;
        d.keepsFrame = SDL_GetRendererInfo(d.renderer, &info) == 0 &&
                       (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        d.shownValid = false;
    }
    activeRenderer = d.renderer;
    activeSurface = d.surface;
    activeWindow = d.keepsFrame ? d.window : nullptr;
    if (activeWindow != nullptr) internal::fillPages(SDL_GetWindowSurface(activeWindow));
    ++generation;
    d.designSize = Size(static_cast<float>(width), static_cast<float>(height));
    d.updateView();
    d.overlay = Node::create();
    d.overlay->onEnter();
    return true;
}

bool Director::isInitialized() const {
    return impl->initialized;
}
bool Director::initFoundNoDisplay() const {
    return impl->noDisplay;
}

bool Director::isHeadless() const {
    return impl->headless;
}

void Director::shutdown() {
    Impl& d = *impl;
    MessageBox::clearAll();
    d.closeGuard = nullptr;
    d.whenShown.clear();
    d.firstShown = false;
    d.claims.clear();
    d.touchDown = false;
    d.textTarget = nullptr;
    d.preparing = false;
    if (d.scene) {
        std::shared_ptr<Scene> old = std::move(d.scene);
        if (old->isRunning()) old->onExit();
        old->cleanup();
    }
    if (d.overlay) {
        d.overlay->removeAllChildren(true);
        if (d.overlay->isRunning()) d.overlay->onExit();
        d.overlay.reset();
    }
    internal::FrameClock::releaseKept();
    SpriteFrameCache::getInstance().removeSpriteFrames();
    TextureCache::getInstance().removeAllTextures();
    Audio::getInstance().shutdown();
    if (!d.initialized) return;
    internal::clearRenderCaches();
    internal::closeAllFonts();
    if (d.fontsReady) TTF_Quit();
    internal::LateInputMethod::get().close();
    if (d.renderer) SDL_DestroyRenderer(d.renderer);
    if (d.surface) SDL_FreeSurface(d.surface);
    if (d.window) SDL_DestroyWindow(d.window);
    d.renderer = nullptr;
    activeRenderer = nullptr;
    activeSurface = nullptr;
    activeWindow = nullptr;
    ++generation;
    d.surface = nullptr;
    d.window = nullptr;
    SDL_Quit();
    d.initialized = false;
    d.viewLocked = false;
    d.fontsReady = false;
    d.frames = 0;
}

// --- view --------------------------------------------------------------------------------

Size Director::computeVisibleSize(const Size& design, const Size& frame, ResolutionPolicy) {
    // The width stays and the height follows the frame's shape: a design 800 wide in a frame of
    // 1600 x 1200 shows 800 x 600. An empty frame or a design without width returns the design
    // unchanged, which avoids the division by zero.
    if (frame.width <= 0 || frame.height <= 0 || design.width <= 0) return design;
    return Size(design.width, design.width * frame.height / frame.width);
}

// Reads the frame size, settles how much of the scene is visible, then places that area in the
// frame. Everything that converts coordinates depends on the viewport computed here, so it must
// run after each change of the frame or the design.
void Director::Impl::updateView(bool frameOnly) {
    if (renderer) {
        int w = 0, h = 0;
        if (SDL_GetRendererOutputSize(renderer, &w, &h) == 0 && w > 0 && h > 0)
            frameSize = Size(static_cast<float>(w), static_cast<float>(h));
        else
            Log::warn("view", std::string("frame size unknown: ") + SDL_GetError());
    }
    Size before = visibleSize;
    // A locked view keeps its size when only the frame changed. A new design resolution is taken
    // even then.
    if (!(frameOnly && viewLocked)) visibleSize = computeVisibleSize(designSize, frameSize, policy);
    // The smaller ratio makes both sides fit. A locked 800 x 480 in a frame of 1000 x 480 gives
    // min(1.25, 1) = 1, so the viewport is 800 x 480 at x = 100, with a bar of 100 pixels on each
    // side. Unlocked, the shapes agree and the viewport fills the frame.
    const float fit =
        std::min(frameSize.width / visibleSize.width, frameSize.height / visibleSize.height);
    viewport.w = std::max(1, static_cast<int>(std::lround(visibleSize.width * fit)));
    viewport.h = std::max(1, static_cast<int>(std::lround(visibleSize.height * fit)));
    viewport.x = (static_cast<int>(frameSize.width) - viewport.w) / 2;
    viewport.y = (static_cast<int>(frameSize.height) - viewport.h) / 2;
    if (renderer && window)
        internal::renderCheck(SDL_RenderSetViewport(renderer, &viewport), "SDL_RenderSetViewport");
    // Told only on a real change, and the scene first, so the call-back finds it already resized.
    if (before != visibleSize) {
        if (scene) scene->setContentSize(visibleSize);
        if (visibleChanged) visibleChanged(visibleSize);
    }
}

void Director::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    impl->designSize = Size(width, height);
    impl->policy = policy;
    impl->updateView();
}

Size Director::getDesignResolutionSize() const {
    return impl->designSize;
}
Size Director::getVisibleSize() const {
    return impl->visibleSize;
}
Vec2 Director::getVisibleOrigin() const {
    return Vec2(0, 0);
}
Size Director::getFrameSize() const {
    return impl->frameSize;
}
// Zero and negative factors count as 1, so a caller may divide by the stored value.
void Director::setContentScaleFactor(float f) {
    impl->contentScale = f > 0 ? f : 1;
}
float Director::getContentScaleFactor() const {
    return impl->contentScale;
}

void Director::setWindowTitle(const std::string& title) {
    if (impl->window) SDL_SetWindowTitle(impl->window, title.c_str());
}

void Director::toggleFullscreen() {
    Impl& d = *impl;
    if (d.window == nullptr) return;
    // Leaving must go back the way the window came: a window that covers its display by hand was
    // never full screen to SDL, so SDL could not restore it.
    if (d.fullscreen && d.coveringDisplay) {
        SDL_SetWindowBordered(d.window, SDL_TRUE);
        SDL_SetWindowSize(d.window, d.windowed.w, d.windowed.h);
        SDL_SetWindowPosition(d.window, d.windowed.x, d.windowed.y);
        d.coveringDisplay = false;
    } else if (d.fullscreen || internal::windowManagerTakesFullscreen(d.window)) {
        Uint32 flag = d.fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP;
        if (SDL_SetWindowFullscreen(d.window, flag) != 0) {
            Log::warn("view", std::string("full screen switch failed: ") + SDL_GetError());
            // Returns before the flag is flipped, so isFullscreen stays true to the window after a
            // failed switch. The same holds for the failure further down.
            return;
        }
    } else {
        // No window manager would answer SDL's request, yet SDL would take the window
        // for the display's size and draw at that scale into the unchanged window: the
        // window covers its display by itself instead, and comes back the same way.
        SDL_Rect bounds;
        const int display = SDL_GetWindowDisplayIndex(d.window);
        if (display < 0 || SDL_GetDisplayBounds(display, &bounds) != 0) {
            Log::warn("view", std::string("full screen switch failed: ") + SDL_GetError());
            return;
        }
        // Saved before the border, position and size change, since afterwards SDL would report the
        // covering window.
        SDL_GetWindowPosition(d.window, &d.windowed.x, &d.windowed.y);
        SDL_GetWindowSize(d.window, &d.windowed.w, &d.windowed.h);
        SDL_SetWindowBordered(d.window, SDL_FALSE);
        SDL_SetWindowPosition(d.window, bounds.x, bounds.y);
        SDL_SetWindowSize(d.window, bounds.w, bounds.h);
        SDL_RaiseWindow(d.window);
        d.coveringDisplay = true;
    }
    d.fullscreen = !d.fullscreen;
    // The frame changed and the design did not, so a running scene keeps its layout and only the
    // viewport moves.
    d.updateView(true);
}

bool Director::isFullscreen() const {
    return impl->fullscreen;
}

void Director::setVisibleSizeChangedCallback(std::function<void(const Size&)> callback) {
    impl->visibleChanged = std::move(callback);
}

// Takes off the viewport's offset, flips y and divides by the scale. With the viewport 800 x 480
// at x = 100 and scale 1, pixel (300, 80) is point (200, 400). A pixel in a bar gives a point
// outside the visible area: x = 50 becomes -50.
Vec2 Director::convertFrameToScene(const Vec2& pixel) const {
    const SDL_Rect& v = impl->viewport;
    float s = impl->scale();
    return Vec2((pixel.x - v.x) / s, (v.y + v.h - pixel.y) / s);
}

void Director::setMinimumTouchPoints(float points) {
    impl->touchPoints = std::max(0.0f, points);
}

float Director::getMinimumTouchSide() const {
    const Impl& d = *impl;
    if (d.touchPoints <= 0 || d.viewport.w <= 0) return 0;
    // Frame pixels per window point: the device's pixel ratio in a browser.
    float pixelsPerPoint = 1;
    int w = 0, h = 0;
    if (d.window != nullptr) SDL_GetWindowSize(d.window, &w, &h);
    if (w > 0) pixelsPerPoint = d.frameSize.width / static_cast<float>(w);
    return d.touchPoints * pixelsPerPoint / d.scale();
}

// The inverse of convertFrameToScene: with the same viewport, point (200, 400) is pixel (300, 80).
// y = 0 lies on the lower edge of the viewport, one past its last row.
Vec2 Director::convertSceneToFrame(const Vec2& point) const {
    const SDL_Rect& v = impl->viewport;
    float s = impl->scale();
    return Vec2(v.x + point.x * s, v.y + v.h - point.y * s);
}

// --- scene and loop ------------------------------------------------------------------------

void Director::runWithScene(std::shared_ptr<Scene> scene) {
    Impl& d = *impl;
    if (d.touchDown) d.touchEnded(d.touch.getLocation(), true);
    std::shared_ptr<Scene> old = std::move(d.scene);
    d.scene = std::move(scene);
    if (d.window) d.viewLocked = true;
    if (old && old->isRunning()) {
        old->onExit();
        old->cleanup();
    }
    if (d.scene) {
        d.scene->setContentSize(d.visibleSize);
        d.scene->onEnter();
        d.scene->onEnterTransitionDidFinish();
    }
    showWhenPrepared();
}

void Director::showWhenPrepared() {
    Impl& d = *impl;
    // In the window's loop the frame on show stays (the button pressed) for the frames
    // it takes to do the new screen's one-off work, so that its first frame only draws.
    if (d.looping && d.scene && d.renderer && !d.preparing) {
        d.preparing = true;
        d.prepareStart = SDL_GetPerformanceCounter();
        d.preparedFrames = 0;
    }
}

bool Director::Impl::preparePass(Uint64 until) {
    Renderer r(Renderer::Preparing{}, renderer, scale(), viewport.w, viewport.h, until);
    if (scene) scene->visit(r, AffineTransform::identity(), 255, Color3B::white());
    if (overlay) overlay->visit(r, AffineTransform::identity(), 255, Color3B::white());
    return !r.leftWork();
}

void Director::setPreparingLimit(double seconds) {
    impl->preparingLimit = seconds;
}

bool Director::isPreparingScene() const {
    return impl->preparing;
}

void Director::finishPreparingScene() {
    Impl& d = *impl;
    if (!d.preparing) return;
    // Without a deadline a pass stops only for a picture it has just asked for: the
    // next one collects it.
    for (int pass = 0; pass < 4 && !d.preparePass(UINT64_MAX); ++pass) {
    }
    d.preparing = false;
    d.redraw = true;
}

Scene* Director::getRunningScene() const {
    return impl->scene.get();
}
std::shared_ptr<Scene> Director::getRunningSceneShared() const {
    return impl->scene;
}
Node* Director::getOverlay() const {
    return impl->overlay.get();
}

void Director::setAnimationInterval(double s) {
    impl->interval = s > 0 ? s : 1.0 / 60.0;
}
double Director::getAnimationInterval() const {
    return impl->interval;
}
void Director::startAnimation() {
    impl->animating = true;
}
void Director::stopAnimation() {
    impl->animating = false;
}
bool Director::isAnimating() const {
    return impl->animating;
}
void Director::end() {
    impl->ending = true;
}
void Director::setCloseGuard(std::function<bool()> guard) {
    impl->closeGuard = std::move(guard);
}
void Director::whenFirstShown(std::function<void()> job) {
    if (impl->firstShown) {
        job();
        return;
    }
    impl->whenShown.push_back(std::move(job));
}
void Director::requestClose() {
    // A copy: the guard may replace itself.
    std::function<bool()> guard = impl->closeGuard;
    if (!guard || guard()) impl->ending = true;
}
bool Director::isEnding() const {
    return impl->ending;
}
float Director::getDeltaTime() const {
    return impl->deltaTime;
}
uint64_t Director::getTotalFrames() const {
    return impl->frames;
}

void Director::tick(float dt) {
    Impl& d = *impl;
    d.deltaTime = dt;
    internal::FrameClock::beginTick();
    internal::pumpMessageBoxes();
    // Copies hold both trees for the length of the tick: a scene that replaces itself from its own
    // tick would otherwise be destroyed while its code still runs. The replacement gets its first
    // tick in the next frame.
    std::shared_ptr<Node> overlay = d.overlay;
    std::shared_ptr<Scene> scene = d.scene;
    if (scene) scene->tick(dt);
    if (overlay) overlay->tick(dt);
    internal::FrameClock::endTick();
    internal::FrameClock::releaseKept();
}

uint64_t Director::Impl::fingerprint(std::vector<DrawRecord>* records) const {
    uint64_t print = 1469598103934665603ull;
    std::vector<const Texture*> pending;
    {
        // Pictures this frame shows for the first time are decoded side by side on
        // other threads; the pass then runs again with them all in hand.
        Renderer r(&print, scale(), viewport.w, viewport.h, records, &pending);
        if (scene) scene->visit(r, AffineTransform::identity(), 255, Color3B::white());
        if (overlay) overlay->visit(r, AffineTransform::identity(), 255, Color3B::white());
    }
    if (!pending.empty()) {
        for (const Texture* t : pending) t->getHandle();
        print = 1469598103934665603ull;
        if (records) records->clear();
        Renderer r(&print, scale(), viewport.w, viewport.h, records);
        if (scene) scene->visit(r, AffineTransform::identity(), 255, Color3B::white());
        if (overlay) overlay->visit(r, AffineTransform::identity(), 255, Color3B::white());
    }
    const int view[4] = {viewport.x, viewport.y, viewport.w, viewport.h};
    for (int v : view) print = (print ^ static_cast<uint64_t>(v)) * 1099511628211ull;
    return print;
}

namespace {

using Box = DrawRecord;

// The right and lower edges are outside the box, so boxes that merely touch, such as x 0 to 10 and
// x 10 to 20, do not overlap.
bool overlaps(const Box& a, const Box& b) {
    return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}
// Equal boxes contain each other, which lets the growing loop in show() come to rest once a box
// matches a call.
bool contains(const Box& a, const Box& b) {
    return a.x0 <= b.x0 && a.y0 <= b.y0 && b.x1 <= a.x1 && b.y1 <= a.y1;
}
// The smallest box around both: (0, 0)-(10, 10) and (20, 5)-(30, 15) give (0, 0)-(30, 15), which
// includes pixels that neither covered.
Box unite(const Box& a, const Box& b) {
    return Box{
        0,   std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1),
        true};
}
long area(const Box& a) {
    return static_cast<long>(a.x1 - a.x0) * (a.y1 - a.y0);
}

// Joins rectangles that overlap or cost little more drawn as one, so that no pixel is
// drawn twice and few passes remain; past a handful, one rectangle holds them all.
void joinBoxes(std::vector<Box>& boxes) {
    bool joined = true;
    // After a join the scan starts over, because the larger box may reach ones already compared.
    // Each round removes a box, so the loop ends.
    while (joined) {
        joined = false;
        for (size_t i = 0; i < boxes.size() && !joined; ++i) {
            for (size_t j = i + 1; j < boxes.size() && !joined; ++j) {
                const Box u = unite(boxes[i], boxes[j]);
                // Up to 4096 extra pixels are worth one pass less. Two boxes of 100 x 20 with a
                // gap of 30 between them unite to 230 x 20 = 4600, under 4000 + 4096, and are
                // joined. Two of 100 x 100 with a gap of 400 make 60000 against 24096 and stay
                // apart.
                if (overlaps(boxes[i], boxes[j]) ||
                    area(u) <= area(boxes[i]) + area(boxes[j]) + 64 * 64) {
                    boxes[i] = u;
                    boxes.erase(boxes.begin() + static_cast<long>(j));
                    joined = true;
                }
            }
        }
    }
    if (boxes.size() > 6) {
        for (size_t i = 1; i < boxes.size(); ++i) boxes[0] = unite(boxes[0], boxes[i]);
        boxes.resize(1);
    }
}

// Where two frames' pixels may differ: the calls of one that the other lacks, and the
// calls both have but in another order (those outside the longest run both keep in
// the same order). A pixel that no call changed, lost, gained or reordered covers is
// drawn by the same calls in the same order, so it is the same.
std::vector<Box> changedBoxes(const std::vector<Box>& before, const std::vector<Box>& now) {
    std::vector<Box> boxes;
    std::unordered_map<uint64_t, std::vector<int>> waiting;
    waiting.reserve(before.size());
    // Filled from the end so that the back of each list is the earliest call. Equal calls at 0 and
    // 2 are stored as {2, 0}, and the first one in now takes 0: duplicates pair up in order and
    // don't look reordered.
    for (int i = static_cast<int>(before.size()) - 1; i >= 0; --i)
        waiting[before[static_cast<size_t>(i)].key].push_back(i);
    std::vector<int> matched;  // index in before of each kept call of now, in now's order
    std::vector<const Box*> kept;
    matched.reserve(now.size());
    for (const Box& b : now) {
        auto it = waiting.find(b.key);
        // No unused call of the old frame has this key, so this one is new, or one more copy than
        // before.
        if (it == waiting.end() || it->second.empty()) {
            boxes.push_back(b);
            continue;
        }
        matched.push_back(it->second.back());
        kept.push_back(&b);
        it->second.pop_back();
    }
    // What is still waiting was drawn in the old frame and not in the new one; its area has to be
    // repainted to make it disappear.
    for (const auto& [key, left] : waiting)
        for (int i : left) boxes.push_back(before[static_cast<size_t>(i)]);
    // Longest increasing run of matched (patience sorting), to find the reordered.
    std::vector<int> tails, tailAt, parent(matched.size(), -1);
    // tails[k] is the smallest old index that can end an increasing run of k + 1 calls, and
    // tailAt[k] its place in matched. For matched {2, 0, 1}, tails goes {2}, {0}, {0, 1}: the run
    // is 0, 1, and the call with old index 2 counts as moved. An index occurs once at most, so the
    // runs increase strictly.
    for (size_t i = 0; i < matched.size(); ++i) {
        auto pos = std::lower_bound(tails.begin(), tails.end(), matched[i]);
        const size_t k = static_cast<size_t>(pos - tails.begin());
        if (pos == tails.end()) {
            tails.push_back(matched[i]);
            tailAt.push_back(static_cast<int>(i));
        } else {
            *pos = matched[i];
            tailAt[k] = static_cast<int>(i);
        }
        // Remembers the predecessor as it stands now, since later calls may overwrite tailAt[k -
        // 1].
        parent[i] = k > 0 ? tailAt[k - 1] : -1;
    }
    std::vector<bool> inOrder(matched.size(), false);
    // Walks one longest run back from its last member through the parents; -1 ends it, also when
    // nothing matched.
    for (int i = tailAt.empty() ? -1 : tailAt.back(); i >= 0; i = parent[static_cast<size_t>(i)])
        inOrder[static_cast<size_t>(i)] = true;
    for (size_t i = 0; i < matched.size(); ++i)
        if (!inOrder[i]) boxes.push_back(*kept[i]);
    return boxes;
}

}  // namespace

// Afterwards shown describes the frame just made, so the next call can compare against it. Without
// a window nothing is presented; the pixels stay in the surface.
void Director::Impl::show(std::vector<DrawRecord>& now, bool whole) {
    Director& director = Director::getInstance();
    // Boxes are relative to the viewport, so those of another viewport can't be compared with the
    // new ones.
    const bool sameView = shownViewport.x == viewport.x && shownViewport.y == viewport.y &&
                          shownViewport.w == viewport.w && shownViewport.h == viewport.h;
    if (whole || !keepsFrame || !shownValid || !sameView) {
        director.drawFrame();
        if (window) SDL_RenderPresent(renderer);
    } else {
        // Two steps prepare the repaint: find where the frames differ, then merge and grow the
        // areas until each can be redrawn by itself.
        std::vector<Box> boxes = changedBoxes(shown, now);
        joinBoxes(boxes);
        // A scaled or turned picture cut by a rectangle would come out unlike itself
        // drawn whole: a rectangle that touches one grows to hold all of it.
        for (bool grown = true; grown && !boxes.empty();) {
            // Goes round until no box cuts such a call, because growing to hold one picture can
            // make a box touch the next. It ends because boxes only grow, and no further than the
            // calls reach.
            grown = false;
            for (const Box& call : now) {
                if (call.exact) continue;
                for (Box& b : boxes) {
                    if (overlaps(b, call) && !contains(b, call)) {
                        b = unite(b, call);
                        grown = true;
                    }
                }
            }
            // Grown boxes may overlap by now, and an area drawn twice would blend its translucent
            // parts twice.
            if (grown) joinBoxes(boxes);
        }
        // With no difference left nothing is drawn or presented; the screen already shows this
        // frame.
        if (!boxes.empty()) {
            internal::renderCheck(SDL_RenderSetViewport(renderer, &viewport),
                                  "SDL_RenderSetViewport");
            Renderer r(renderer, scale(), viewport.w, viewport.h);
            for (const Box& b : boxes) {
                // Holds all drawing of this pass to one box. The trees are visited whole for each
                // box, which is why few boxes are wanted.
                r.setLimit(&b);
                // The old pixels are replaced by black, not blended with it, so the box starts out
                // as it would after a full clear and translucent nodes don't build up on the last
                // frame.
                internal::renderCheck(SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE),
                                      "SDL_SetRenderDrawBlendMode");
                internal::renderCheck(SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255),
                                      "SDL_SetRenderDrawColor");
                SDL_Rect rect{b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0};
                internal::renderCheck(SDL_RenderFillRect(renderer, &rect), "SDL_RenderFillRect");
                if (scene) scene->visit(r, AffineTransform::identity(), 255, Color3B::white());
                if (overlay) overlay->visit(r, AffineTransform::identity(), 255, Color3B::white());
            }
            r.setLimit(nullptr);
            // SDL queues drawing commands; the pixels must be in the window surface before it is
            // copied to the screen below.
            internal::renderCheck(SDL_RenderFlush(renderer), "SDL_RenderFlush");
            if (window) {
                // Window rectangles count from the window's corner and the boxes from the
                // viewport's, hence the added offset.
                std::vector<SDL_Rect> rects;
                for (const Box& b : boxes)
                    rects.push_back(
                        SDL_Rect{viewport.x + b.x0, viewport.y + b.y0, b.x1 - b.x0, b.y1 - b.y0});
                if (SDL_UpdateWindowSurfaceRects(window, rects.data(),
                                                 static_cast<int>(rects.size())) != 0) {
                    internal::renderCheck(-1, "SDL_UpdateWindowSurfaceRects");
                    // If the partial update fails, the whole surface is presented, so the new
                    // pixels still appear.
                    SDL_RenderPresent(renderer);
                }
            }
        }
    }
    // Swapping hands the old list back to the caller, and run() clears and refills it, which saves
    // allocating a list in each frame.
    shown.swap(now);
    shownValid = keepsFrame;
    // Read again at the end because drawFrame may have updated the view on the way.
    shownViewport = viewport;
}

// Draws outside run(), with the same partial repaint. The list of calls is gathered only for a
// renderer that keeps its pixels; otherwise show() draws the whole frame and needs none.
void Director::drawChanged() {
    Impl& d = *impl;
    if (d.renderer == nullptr) return;
    std::vector<DrawRecord> now;
    d.fingerprint(d.keepsFrame ? &now : nullptr);
    d.show(now, false);
}

void Director::drawFrame() {
    Impl& d = *impl;
    if (d.renderer == nullptr) return;
    d.shownValid = false;
    if (d.window) {
        // A full-screen switch can change the drawable before its event arrives.
        int w = 0, h = 0;
        if (SDL_GetRendererOutputSize(d.renderer, &w, &h) == 0 &&
            (w != static_cast<int>(d.frameSize.width) || h != static_cast<int>(d.frameSize.height)))
            d.updateView(true);
        // The renderer resets its viewport when the window changes size.
        internal::renderCheck(SDL_RenderSetViewport(d.renderer, &d.viewport),
                              "SDL_RenderSetViewport");
    }
    internal::renderCheck(SDL_RenderSetClipRect(d.renderer, nullptr), "SDL_RenderSetClipRect");
    Renderer r(d.renderer, d.scale(), d.viewport.w, d.viewport.h);
    r.clearFirst(Color4B(0, 0, 0, 255));
    if (d.scene) d.scene->visit(r, AffineTransform::identity(), 255, Color3B::white());
    if (d.overlay) d.overlay->visit(r, AffineTransform::identity(), 255, Color3B::white());
    r.finish();
    internal::renderCheck(SDL_RenderFlush(d.renderer), "SDL_RenderFlush");
}

void Director::step(float dt) {
    Impl& d = *impl;
    if (!d.initialized) return;
    finishPreparingScene();
    d.pollEvents(nullptr);
    tick(dt);
    drawFrame();
    if (d.window) SDL_RenderPresent(d.renderer);
    ++d.frames;
}

void Director::stepChanged(float dt) {
    Impl& d = *impl;
    if (!d.initialized) return;
    finishPreparingScene();
    d.pollEvents(nullptr);
    tick(dt);
    drawChanged();
    ++d.frames;
}

int Director::run(Application& app) {
    Impl& d = *impl;
    if (!d.initialized) {
        Log::warn("director", "run without a view");
        return 1;
    }
    if (!app.applicationDidFinishLaunching()) return 1;
    // The first screen's pictures are decoded (side by side) before its frame starts:
    // nothing is on screen yet that could stall.
    d.fingerprint();
    Uint64 freq = SDL_GetPerformanceFrequency();
    Uint64 last = SDL_GetPerformanceCounter();
    // QUORVEL_FRAME_STATS=1 reports the frame rate once a second (measuring, not playing).
    const bool frameStats = std::getenv("QUORVEL_FRAME_STATS") != nullptr;
    // QUORVEL_TIME_SCALE=N runs the game's clock N times as fast (tests that drive the
    // real window, not players): every wait and animation is a sum of frame times.
    double timeScale = 1;
    if (const char* text = std::getenv("QUORVEL_TIME_SCALE")) {
        const double v = std::atof(text);
        if (v >= 0.1 && v <= 10) timeScale = v;
    }
    Uint64 statsStart = last;
    int statsFrames = 0, statsDrawn = 0;
    bool screenChanged = false;
    double statsSlowest = 0;
    // The first second is told on its own line: a one-off cost (a decode, a first
    // glyph) shows there and would hide among the later lines' averages.
    const Uint64 runStart = last;
    bool firstSecondTold = false, firstFrame = true;
    double firstSlowest = 0;
    // A frame that would draw exactly what is on screen is not drawn again: a still
    // screen then costs almost nothing. Once a second it is drawn anyway.
    uint64_t shownPrint = 0;
    double sinceDrawn = 0;
    std::vector<DrawRecord> records;
#if defined(__GLIBC__)
    Uint64 lastTrim = last;
#endif
    // A new scene's preparing takes at most a share of each frame and gives up (the first
    // frame then does the rest) after this long, so a slow machine still changes screen.
    const Uint64 prepareSlice = static_cast<Uint64>(freq * d.interval * 0.6);
    const Uint64 prepareMost = static_cast<Uint64>(freq * d.preparingLimit);
    d.looping = true;
    // One frame; false once the loop is to end.
    auto frame = [&]() -> bool {
        Uint64 frameStart = SDL_GetPerformanceCounter();
        // While a new scene is prepared, events wait in the queue for it.
        if (!d.preparing) d.pollEvents(&app);
        if (d.ending) return false;
        if (!d.animating && !d.preparing) {
#ifndef __EMSCRIPTEN__
            // In the background: wait for events without spinning.
            SDL_WaitEventTimeout(nullptr, 100);
#endif
            last = SDL_GetPerformanceCounter();
            return true;
        }
        Uint64 now = SDL_GetPerformanceCounter();
        double dt = static_cast<double>(now - last) / freq;
        last = now;
        // After a stall (a dragged window, a debugger) the game moves on, not leaps.
        if (dt > 0.25) dt = 0.25;
        // Handlers that change the scene make this frame one of its preparing. The frame on
        // show stays as drawn, so the new one's is drawn only where it differs.
        bool ticked = false, drawNow = true;
        if (!d.preparing) {
            tick(static_cast<float>(dt * timeScale));
            ticked = true;
        }
        if (d.preparing) {
            ++d.preparedFrames;
            const bool done = d.preparePass(frameStart + prepareSlice);
            const Uint64 at = SDL_GetPerformanceCounter();
            if (done || at - d.prepareStart >= prepareMost) {
                d.preparing = false;
                // Drawn now if this frame has its time yet, else by the next one.
                drawNow = at - frameStart < prepareSlice / 3;
                screenChanged = true;
                if (frameStats)
                    std::fprintf(stderr, "new screen: prepared in %.1f ms over %d frames%s\n",
                                 static_cast<double>(SDL_GetPerformanceCounter() - d.prepareStart) /
                                     freq * 1000,
                                 d.preparedFrames, done ? "" : " (the rest left to its first)");
            }
        }
        if (!d.preparing && drawNow) {
            if (!ticked) tick(static_cast<float>(dt * timeScale));
            records.clear();
            const uint64_t print = d.fingerprint(d.keepsFrame ? &records : nullptr);
            sinceDrawn += dt;
            if (d.redraw || print != shownPrint || sinceDrawn >= 1.0) {
                d.show(records, d.redraw || sinceDrawn >= 1.0);
                d.redraw = false;
                shownPrint = print;
                sinceDrawn = 0;
                ++statsDrawn;
                if (!d.firstShown) {
                    d.firstShown = true;
                    std::vector<std::function<void()>> jobs = std::move(d.whenShown);
                    d.whenShown.clear();
                    for (auto& job : jobs) job();
                }
            }
            ++d.frames;
            // Without threads, a picture asked for ahead is decoded between frames, one a frame;
            // one decoded ahead becomes a texture between frames too, so no frame waits for it.
            // A frame already busy (a screen's first) leaves them to a quieter one.
            const double busy =
                static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / freq;
            if (busy < d.interval / 2 && !TextureCache::getInstance().decodeQueued() &&
                !internal::makeWaitingCopies())
                TextureCache::getInstance().uploadReady();
            // A picture no screen has shown for about half a second of frames (30 to 60
            // frames: a drawn frame counts twice) is let go, one that only a kept picture
            // shows too.
            if (d.frames % 10 == 0) TextureCache::getInstance().releaseUnused(60);
            // A font no label has used for some seconds of frames goes with its glyphs.
            if (d.frames % 60 == 0) internal::closeUnusedFonts(600);
        }
        if (frameStats) {
            ++statsFrames;
            // A frame lasts from its start to the next one's; the first from its own
            // start to its end, since nothing came before it.
            const double own = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / freq;
            const double slow = std::max(dt, firstFrame ? own : 0.0);
            firstFrame = false;
            statsSlowest = std::max(statsSlowest, slow);
            if (!firstSecondTold) {
                firstSlowest = std::max(firstSlowest, slow);
                if (static_cast<double>(now - runStart) / freq >= 1.0) {
                    std::fprintf(stderr, "first second: slowest frame %.1f ms\n",
                                 firstSlowest * 1000);
                    firstSecondTold = true;
                }
            }
            const double window = static_cast<double>(now - statsStart) / freq;
            // A window ends where a new screen shows, so the next one's figures are its own.
            if (window >= 1.0 || (screenChanged && window > 0)) {
                std::fprintf(stderr, "frames: %.1f fps, %.1f drawn a second, slowest %.1f ms\n",
                             statsFrames / window, statsDrawn / window, statsSlowest * 1000);
                statsStart = now;
                statsFrames = statsDrawn = 0;
                statsSlowest = 0;
            }
            screenChanged = false;
        }
#ifndef __EMSCRIPTEN__
        double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / freq;
        double rest = d.interval - spent;
#if defined(__GLIBC__)
        // Memory freed inside the allocator's heap (small pictures and their copies,
        // labels, the nodes of a screen gone) goes back to the system about once a
        // second, in a frame's spare time; a trim costs well under a millisecond.
        if (rest > 0.003 && now - lastTrim >= freq) {
            malloc_trim(0);
            lastTrim = now;
            spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / freq;
            rest = d.interval - spent;
        }
#endif
        // Vsync paces most frames; the limiter sleeps when it does not (or runs faster).
        if (rest > 0.001) SDL_Delay(static_cast<Uint32>(rest * 1000));
#else
        (void)frameStart;
#endif
        return !d.ending;
    };
#ifdef __EMSCRIPTEN__
    // The page must get its thread back after every frame.
    internal::pageWatchVisibility([&d, &app](bool hidden) {
        if (hidden == d.minimized) return;
        d.minimized = hidden;
        if (hidden && d.touchDown) d.touchEnded(d.touch.getLocation(), true);
        if (hidden)
            app.applicationDidEnterBackground();
        else
            app.applicationWillEnterForeground();
    });
    internal::pageRunFrames(frame);
#else
    while (!d.ending && frame()) {
    }
    d.looping = false;
    d.preparing = false;
    return 0;
#endif
}

// --- input ----------------------------------------------------------------------------------

void Director::Impl::collectTouch(const std::shared_ptr<Node>& node, std::vector<Claim>& out) {
    // A hidden or stopped node shuts out its whole subtree. Listeners come out back to front:
    // children with negative z, then the node's own, then the other children. The two loops rely
    // on sorted children, hence the sort first.
    if (!node->isVisible() || !node->isRunning()) return;
    node->sortChildren();
    const auto& kids = node->getChildren();
    size_t i = 0;
    for (; i < kids.size() && kids[i]->getLocalZOrder() < 0; ++i) collectTouch(kids[i], out);
    for (auto& l : node->getTouchListeners()) out.push_back({node, l});
    for (; i < kids.size(); ++i) collectTouch(kids[i], out);
}

// The same walk as collectTouch, for key listeners; the orders must stay alike so keys and touches
// agree on what lies in front.
void Director::Impl::collectKeys(
    const std::shared_ptr<Node>& node,
    std::vector<std::pair<std::weak_ptr<Node>, std::shared_ptr<KeyListener>>>& out) {
    if (!node->isVisible() || !node->isRunning()) return;
    node->sortChildren();
    const auto& kids = node->getChildren();
    size_t i = 0;
    for (; i < kids.size() && kids[i]->getLocalZOrder() < 0; ++i) collectKeys(kids[i], out);
    for (auto& l : node->getKeyListeners()) out.push_back({node, l});
    for (; i < kids.size(); ++i) collectKeys(kids[i], out);
}

void Director::Impl::touchBegan(const Vec2& p) {
    // One touch at a time: a second button or finger is ignored until the first is over.
    if (touchDown) return;
    // Set before any listener runs, so a handler that takes over the touch or changes the scene
    // finds it in progress.
    touchDown = true;
    touch = Touch(++touchSerial, p);
    claims.clear();
    std::vector<Claim> order;
    if (overlay) collectTouch(overlay, order);
    // A modal box on screen hides the scene from every touch.
    if (scene && !MessageBox::isShowing()) collectTouch(scene, order);
    // Gathered back to front, asked front to back. As the overlay was gathered first, the scene's
    // listeners are asked ahead of the overlay's.
    std::reverse(order.begin(), order.end());
    // Nodes whose listeners claimed and swallowed the touch. A scroller still watches a
    // swallowed touch, but only one swallowed inside it (its own pages' buttons), never
    // one taken by something drawn over it from elsewhere (a popup).
    std::vector<std::shared_ptr<Node>> swallowers;
    auto inside = [](const Node* n, const Node* ancestor) {
        for (; n != nullptr; n = n->getParent())
            if (n == ancestor) return true;
        return false;
    };
    for (auto& c : order) {
        // An earlier listener in this loop may have destroyed the node, so it is looked up only
        // now.
        std::shared_ptr<Node> node = c.node.lock();
        if (!node || !c.listener->isEnabled() || !c.listener->onTouchBegan) continue;
        // Once the touch is swallowed, only listeners that watch claimed touches are considered,
        // and each of them has to contain all the swallowers. A node counts as inside itself.
        if (!swallowers.empty()) {
            if (!c.listener->isWatchingClaimedTouches()) continue;
            bool allInside = std::all_of(
                swallowers.begin(), swallowers.end(),
                [&](const std::shared_ptr<Node>& s) { return inside(s.get(), node.get()); });
            if (!allInside) continue;
        }
        if (!mayDeliver(*node)) continue;
        // Returning true claims the touch; only claimants hear of its moves and its end. A claim
        // that doesn't swallow leaves the touch open to the listeners behind it.
        if (c.listener->onTouchBegan(touch)) {
            claims.push_back(c);
            if (c.listener->isSwallowTouches()) swallowers.push_back(node);
        }
    }
}

void Director::Impl::touchMoved(const Vec2& p) {
    if (!touchDown) return;
    touch.moveTo(p);
    // Handlers may change claims through takeOverTouch, which would break a loop over the vector
    // itself. The copy is walked and each entry checked against the live list.
    std::vector<Claim> copy = claims;
    for (auto& c : copy) {
        std::shared_ptr<Node> node = c.node.lock();
        if (!node || !c.listener->onTouchMoved) continue;
        // Taken over by a scroller during this loop.
        if (std::none_of(claims.begin(), claims.end(),
                         [&c](const Claim& x) { return x.listener == c.listener; }))
            continue;
        c.listener->onTouchMoved(touch);
    }
}

void Director::Impl::touchEnded(const Vec2& p, bool cancelled) {
    if (!touchDown) return;
    touch.moveTo(p);
    // The touch is over before the handlers hear of it. A button that starts a new scene from
    // onTouchEnded would otherwise make runWithScene cancel the same touch again, and emptying
    // claims first keeps the loop apart from any new touch.
    touchDown = false;
    std::vector<Claim> copy;
    copy.swap(claims);
    for (auto& c : copy) {
        std::shared_ptr<Node> node = c.node.lock();
        if (!node) continue;
        auto& handler = cancelled ? c.listener->onTouchCancelled : c.listener->onTouchEnded;
        if (handler) handler(touch);
    }
}

// Leaves the touch to one listener, as when a scroller starts to drag, and cancels the rest. The
// claims are cut down before any cancel handler runs, so touchMoved stops serving the others at
// once. If the listener holds no claim, nobody is left with the touch.
void Director::takeOverTouch(TouchListener* listener) {
    Impl& d = *impl;
    if (!d.touchDown) return;
    std::vector<Impl::Claim> others, kept;
    for (auto& c : d.claims) (c.listener.get() == listener ? kept : others).push_back(c);
    d.claims = kept;
    for (auto& c : others) {
        std::shared_ptr<Node> node = c.node.lock();
        if (node && c.listener->onTouchCancelled) c.listener->onTouchCancelled(d.touch);
    }
}

void Director::Impl::key(KeyCode code, bool down) {
    if (code == KeyCode::Unknown) return;
    if (down && code == KeyCode::F11) {
        Director::getInstance().toggleFullscreen();
        return;
    }
    if (MessageBox::isShowing()) {
        // Enter closes the box like its OK, but only a press made while the box was up:
        // the release of the Enter that opened it (a text field's return) must not.
        if (code == KeyCode::Enter) {
            if (down)
                enterOnBox = true;
            else if (enterOnBox)
                MessageBox::dismiss();
        }
        if (!down) enterOnBox = false;
        if (!down && code == KeyCode::Back) MessageBox::cancel();
        return;
    }
    enterOnBox = false;
    if (textTarget != nullptr && textTarget->isEditing()) {
        if (down && code == KeyCode::Backspace) textTarget->deleteBackward();
        if (down && code == KeyCode::Enter) textTarget->pressReturn();
        if (!down && code == KeyCode::Back) textTarget->endEditing();
        if (code == KeyCode::Backspace || code == KeyCode::Enter || code == KeyCode::Back) return;
        // Typed letters are text, not commands.
        if (code == KeyCode::A || code == KeyCode::H || code == KeyCode::P ||
            code == KeyCode::Question || code == KeyCode::Tab)
            return;
    }
    std::vector<std::pair<std::weak_ptr<Node>, std::shared_ptr<KeyListener>>> order;
    if (scene) collectKeys(scene, order);
    std::reverse(order.begin(), order.end());
    for (auto& [weak, listener] : order) {
        std::shared_ptr<Node> node = weak.lock();
        if (!node || !listener->isEnabled() || !mayDeliver(*node)) continue;
        auto& handler = down ? listener->onKeyPressed : listener->onKeyReleased;
        if (handler && handler(code)) break;
    }
}

void Director::Impl::pollEvents(Application* app) {
    if (hangupSeen) ending = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
#ifdef __EMSCRIPTEN__
        pointsToPixels(e, window, frameSize);
#endif
        switch (e.type) {
            case SDL_QUIT:
                if (windowCloseAsked) {
                    windowCloseAsked = false;
                    Director::getInstance().requestClose();
                } else {
                    ending = true;
                }
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                if (!minimized) {
                    minimized = true;
                    if (touchDown) touchEnded(touch.getLocation(), true);
                    if (app) app->applicationDidEnterBackground();
                }
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                if (minimized) {
                    minimized = false;
                    if (app) app->applicationWillEnterForeground();
                }
                break;
            case SDL_WINDOWEVENT:
                redraw = true;
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    updateView(true);
                } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    // The button may come up where we never hear of it.
                    if (touchDown) touchEnded(touch.getLocation(), true);
                } else if (e.window.event == SDL_WINDOWEVENT_MINIMIZED && !minimized) {
                    minimized = true;
                    if (touchDown) touchEnded(touch.getLocation(), true);
                    if (app) app->applicationDidEnterBackground();
                } else if (e.window.event == SDL_WINDOWEVENT_RESTORED && minimized) {
                    minimized = false;
                    if (app) app->applicationWillEnterForeground();
                } else if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
                    windowCloseAsked = true;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
                    touchBegan(Director::getInstance().convertFrameToScene(
                        Vec2(static_cast<float>(e.button.x), static_cast<float>(e.button.y))));
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID && touchDown && !fingerTouch)
                    touchMoved(Director::getInstance().convertFrameToScene(
                        Vec2(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y))));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID &&
                    !fingerTouch)
                    touchEnded(Director::getInstance().convertFrameToScene(Vec2(
                                   static_cast<float>(e.button.x), static_cast<float>(e.button.y))),
                               false);
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                Vec2 px(e.tfinger.x * frameSize.width, e.tfinger.y * frameSize.height);
                Vec2 p = Director::getInstance().convertFrameToScene(px);
                if (e.type == SDL_FINGERDOWN && !touchDown) {
                    finger = e.tfinger.fingerId;
                    fingerTouch = true;
                    touchBegan(p);
                } else if (fingerTouch && e.tfinger.fingerId == finger) {
                    if (e.type == SDL_FINGERMOTION) {
                        touchMoved(p);
                    } else if (e.type == SDL_FINGERUP) {
                        fingerTouch = false;
                        touchEnded(p, false);
                    }
                }
                break;
            }
            case SDL_KEYDOWN:
                if (!e.key.repeat || keyFromSdl(e.key.keysym) == KeyCode::Backspace)
                    key(keyFromSdl(e.key.keysym), true);
                break;
            case SDL_KEYUP:
                key(keyFromSdl(e.key.keysym), false);
                break;
            case SDL_SYSWMEVENT: {
                std::string text;
                if (internal::LateInputMethod::get().textOf(e, text) && textTarget != nullptr &&
                    textTarget->isEditing() && !MessageBox::isShowing())
                    textTarget->insertText(text);
                break;
            }
            case SDL_TEXTINPUT:
                if (internal::LateInputMethod::get().replacesSdlText(e)) break;
                if (textTarget != nullptr && textTarget->isEditing() && !MessageBox::isShowing())
                    textTarget->insertText(e.text.text);
                break;
            default:
                break;
        }
    }
}

namespace {
// SDL returns 0 when a filter dropped the event and a negative value on an error; only the error
// is worth a warning.
void pushOrWarn(SDL_Event& e) {
    if (SDL_PushEvent(&e) < 0) Log::warn("input", std::string("event lost: ") + SDL_GetError());
}
}  // namespace

// Takes frame pixels with y down, as a real mouse reports them. The event waits in the queue until
// the next poll, and the zeroed device id keeps it from being taken for a finger's mouse event.
void Director::pushMouseButton(bool down, float x, float y) {
    SDL_Event e;
    SDL_zero(e);
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = static_cast<Sint32>(std::lround(x));
    e.button.y = static_cast<Sint32>(std::lround(y));
    pushOrWarn(e);
}

void Director::pushMouseMotion(float x, float y) {
    SDL_Event e;
    SDL_zero(e);
    e.type = SDL_MOUSEMOTION;
    e.motion.state = SDL_BUTTON_LMASK;
    e.motion.x = static_cast<Sint32>(std::lround(x));
    e.motion.y = static_cast<Sint32>(std::lround(y));
    pushOrWarn(e);
}

// Goes the way of a real key: it is handled at the next poll and never counts as a repeat. A code
// without an SDL key is dropped there.
void Director::pushKey(KeyCode code, bool down) {
    SDL_Event e;
    SDL_zero(e);
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = sdlFromKey(code);
    pushOrWarn(e);
}

void Director::pushClose() {
    // As SDL sends it: the window's close, then the quit of its last window.
    SDL_Event e;
    SDL_zero(e);
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_CLOSE;
    pushOrWarn(e);
    // The close event has to come first: it makes the following quit ask the guard.
    pushQuit();
}

// Alone, without a close event before it, this ends the program without asking the guard.
void Director::pushQuit() {
    SDL_Event e;
    SDL_zero(e);
    e.type = SDL_QUIT;
    pushOrWarn(e);
}

void Director::pushTextInput(const std::string& utf8) {
    // One event holds fewer than 32 bytes: cut between characters.
    size_t i = 0;
    while (i < utf8.size()) {
        size_t n = 0;
        while (i + n < utf8.size()) {
            size_t len = 1;
            unsigned char c = static_cast<unsigned char>(utf8[i + n]);
            // The first byte of a UTF-8 character tells its length: below 0xC0 one byte, 0xC3 two,
            // 0xE2 three, 0xF0 four.
            if (c >= 0xF0)
                len = 4;
            else if (c >= 0xE0)
                len = 3;
            else if (c >= 0xC0)
                len = 2;
            // Stops before a character that would pass 28 bytes; the zeroed rest of the event ends
            // the string. Ten characters of three bytes go out as nine (27 bytes) and then one.
            if (n + len > 28) break;
            n += len;
        }
        if (n == 0) break;
        SDL_Event e;
        SDL_zero(e);
        e.type = SDL_TEXTINPUT;
        // The limit matters when the text ends in the middle of a character, whose first byte
        // promises more bytes than are left.
        std::copy(utf8.begin() + i, utf8.begin() + i + std::min(n, utf8.size() - i), e.text.text);
        pushOrWarn(e);
        i += n;
    }
}

void Director::setTextInputTarget(TextField* field) {
    impl->textTarget = field;
    if (field != nullptr) internal::LateInputMethod::get().openForText();
#ifdef __EMSCRIPTEN__
    internal::pageEditText(field);
#endif
}
TextField* Director::getTextInputTarget() const {
    return impl->textTarget;
}

// --- pictures ----------------------------------------------------------------------------------

bool Director::saveScreenshot(const std::string& path, bool drawFirst) {
    Impl& d = *impl;
    if (d.renderer == nullptr) {
        Log::warn("screenshot", "no frame to save");
        return false;
    }
    if (drawFirst || d.window) drawFrame();
    int w = static_cast<int>(d.frameSize.width), h = static_cast<int>(d.frameSize.height);
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (shot == nullptr) {
        Log::warn("screenshot", std::string("no memory for the picture: ") + SDL_GetError());
        return false;
    }
    bool ok = SDL_RenderReadPixels(d.renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels,
                                   shot->pitch) == 0;
    if (!ok) Log::warn("screenshot", std::string("reading the frame failed: ") + SDL_GetError());
    const internal::ImageLibrary* library = ok ? internal::imageLibrary() : nullptr;
    if (ok && (library == nullptr || library->savePng(shot, path.c_str()) != 0)) {
        Log::warn("screenshot", "cannot write " + path + ": " + SDL_GetError());
        ok = false;
    }
    SDL_FreeSurface(shot);
    if (d.window) SDL_RenderPresent(d.renderer);
    return ok;
}

// x and y are frame pixels counted from the top left. Outside the frame, without a renderer or
// when reading fails, the answer is opaque black, the same as a black pixel.
Color4B Director::readPixel(int x, int y) {
    Impl& d = *impl;
    if (d.renderer == nullptr || x < 0 || y < 0 || x >= d.frameSize.width ||
        y >= d.frameSize.height)
        return Color4B(0, 0, 0, 255);
    // A window's back buffer is gone after present: draw the frame again to read it.
    if (d.window) drawFrame();
    SDL_Rect r{x, y, 1, 1};
    Uint32 pixel = 0;
    if (SDL_RenderReadPixels(d.renderer, &r, SDL_PIXELFORMAT_ARGB8888, &pixel, 4) != 0) {
        Log::warn("screenshot", std::string("reading a pixel failed: ") + SDL_GetError());
        return Color4B(0, 0, 0, 255);
    }
    // The pixel is laid out as alpha, red, green, blue from the top byte down: 0xFF3366CC gives
    // red 0x33, green 0x66, blue 0xCC and alpha 0xFF.
    return Color4B(static_cast<uint8_t>(pixel >> 16), static_cast<uint8_t>(pixel >> 8),
                   static_cast<uint8_t>(pixel), static_cast<uint8_t>(pixel >> 24));
}

Color4B Director::readScenePixel(const Vec2& point) {
    Vec2 p = convertSceneToFrame(point);
    // y is flipped, so a point on the border between two rows belongs to the upper one. In a frame
    // 480 high at scale 1, y = 0 maps to 480, past the last row; less a half and rounded down it
    // is row 479.
    return readPixel(static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y - 0.5f)));
}

}  // namespace engine
