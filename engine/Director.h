// The director: the window or headless backend, the view (design resolution, visible
// area, content scale), the one running scene and the frame loop. Screens reach SDL only
// through it and the other engine modules; this header has no SDL.
//
// Frame: events (mouse, touch, keys, text, window) → per-frame handlers and actions of
// the running scene with the frame time dt → drawing → present. The loop runs at the
// animation interval (1/60 s): with vsync where the renderer has it, else a limiter
// that sleeps. step(dt) runs one frame by hand (tests, --frames).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/Color.h"
#include "engine/KeyListener.h"
#include "engine/Size.h"
#include "engine/Vec2.h"

namespace engine {

class Application;
class Node;
class Scene;
class TextField;
class TouchListener;

// Fixed width: the design width always spans the frame; the visible height follows the
// frame's aspect ratio (800 × 480 design on a 1920 × 1080 frame shows 800 × 450).
enum class ResolutionPolicy { FixedWidth };

struct DirectorConfig {
    std::string title = "Quorvel";
    // The window's (or offscreen frame's) size in pixels.
    int width = 800;
    int height = 480;
    // Offscreen surface with the software renderer: no display needed.
    bool headless = false;
    bool resizable = true;
    bool fullscreen = false;
    bool vsync = true;
};

class Director {
public:
    static Director& getInstance();

    // Opens the backend: a window with an accelerated renderer (software when none
    // works), or the headless offscreen frame. Sets the design resolution to the frame
    // size with the fixed-width policy until told otherwise. False (one line logged)
    // when neither works; without a display nothing is logged and
    // initFoundNoDisplay() says so, for the program to tell in its own words.
    // Calling it again while open changes nothing and returns true.
    bool init(const DirectorConfig& config);
    bool initFoundNoDisplay() const;
    bool isInitialized() const;
    bool isHeadless() const;
    // Ends the scene (its nodes exit), drops message boxes, textures, frames and
    // sounds, closes the backend. The director can be initialised again afterwards.
    void shutdown();

    // --- view --------------------------------------------------------------------------
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    Size getDesignResolutionSize() const;
    // The visible area for a frame of frameSize pixels (pure maths, for tests).
    static Size computeVisibleSize(const Size& designSize, const Size& frameSize,
                                   ResolutionPolicy policy);
    // The part of the scene on screen, in design points, and its bottom-left corner
    // (0, 0 under fixed width).
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    Size getWinSize() const { return getVisibleSize(); }
    // The window's (or offscreen frame's) drawable size in pixels.
    Size getFrameSize() const;
    // Pixels of the picture files per design point: the tier's height / 480.
    void setContentScaleFactor(float factor);
    float getContentScaleFactor() const;
    void setWindowTitle(const std::string& title);
    // Window full screen on and off (F11 does the same); nothing when headless.
    void toggleFullscreen();
    bool isFullscreen() const;
    // Called after a resize changed the visible size (the screens may rebuild).
    void setVisibleSizeChangedCallback(std::function<void(const Size&)> callback);
    // The side a finger needs, in the window's points (a browser's CSS pixels; 44 there,
    // 0 elsewhere): a menu item drawn smaller takes taps in a box of that side around
    // its centre where no other item is hit. And that side in scene points now.
    void setMinimumTouchPoints(float points);
    float getMinimumTouchSide() const;
    // Pixels (top-left origin) to scene points (bottom-left origin), and back.
    Vec2 convertFrameToScene(const Vec2& pixel) const;
    Vec2 convertSceneToFrame(const Vec2& point) const;

    // --- scene and loop ------------------------------------------------------------------
    // Makes scene the running scene (the previous one exits). The first call starts it.
    void runWithScene(std::shared_ptr<Scene> scene);
    void replaceScene(std::shared_ptr<Scene> scene) { runWithScene(std::move(scene)); }
    // A new screen went up (runWithScene calls it; a layer put up as a screen too): inside
    // run(), the frame on show stays while the one-off work of what the scene now shows
    // (its pictures decoded, its labels laid out, the copies it draws stretched) is done
    // a share of a frame at a time, for at most 0.3 s; events wait for it meanwhile.
    // Outside run() nothing waits; step() and stepChanged() finish a preparing first,
    // finishPreparingScene() does it at once.
    void showWhenPrepared();
    bool isPreparingScene() const;
    // The longest a new screen waits for its preparing (0.3 s unless set).
    void setPreparingLimit(double seconds);
    void finishPreparingScene();
    Scene* getRunningScene() const;
    std::shared_ptr<Scene> getRunningSceneShared() const;
    // Nodes drawn above the scene and offered touches first (message boxes).
    Node* getOverlay() const;

    void setAnimationInterval(double seconds);
    double getAnimationInterval() const;
    // Stopping the loop freezes handlers, actions and drawing (the program goes to the
    // background); events are still read, without spinning.
    void startAnimation();
    void stopAnimation();
    bool isAnimating() const;
    // The whole program: init must have succeeded; calls app's launch handler, then
    // loops until end() or the window closes, calling the background / foreground
    // handlers when the window is minimised and restored. Returns the exit code.
    int run(Application& app);
    // Leaves run() at the end of the current frame.
    void end();
    bool isEnding() const;
    // Asked when the window is closed (the window system's close, not end()): true lets
    // it close now; false keeps it open, and the guard asks the player and calls end()
    // itself if he confirms. None set: the window closes.
    void setCloseGuard(std::function<bool()> guard);
    // Runs job once the frame loop has put its first frame on screen (at once when it
    // already has): what the first screen does not need is not in its way.
    void whenFirstShown(std::function<void()> job);
    // What a close of the window does now: runs the guard, ends when it allows.
    void requestClose();
    // One frame with frame time dt seconds: events, handlers and actions, drawing.
    void step(float dt);
    // The same, drawing only what changed, as the window's loop does (drawChanged).
    void stepChanged(float dt);
    // Runs the handlers and actions of the scene by dt without reading events or drawing.
    void tick(float dt);
    // Draws the running scene and the overlay into the frame (no present).
    void drawFrame();
    // Draws again only the parts of the frame whose draw calls changed since the last
    // call (the whole frame the first time, after drawFrame(), after the view changed,
    // or with a renderer whose frame does not stay between presents), and shows them.
    // The window's frame loop draws this way.
    void drawChanged();
    // The frame time of the frame in progress (or the last one), seconds.
    float getDeltaTime() const;
    uint64_t getTotalFrames() const;
    void setDisplayStats(bool) {}

    // --- input (the same path the mouse and keyboard take) -----------------------------------
    // Queue input events as the window system would; they are handled by the next frame.
    // Coordinates are frame pixels, top-left origin.
    void pushMouseButton(bool down, float pixelX, float pixelY);
    void pushMouseMotion(float pixelX, float pixelY);
    void pushKey(KeyCode key, bool down);
    void pushTextInput(const std::string& utf8);
    // The window system's close of the window (what the close button sends).
    void pushClose();
    // The system's request to quit without a closed window (SIGTERM, the session
    // ending): the game ends at once, without asking the close guard.
    void pushQuit();
    // A scroller that watches a claimed touch takes it over: the listeners holding it get
    // onTouchCancelled, and the rest of the touch goes to listener only.
    void takeOverTouch(TouchListener* listener);
    // The text field that receives typed text (nullptr: none). Text fields call it.
    void setTextInputTarget(TextField* field);
    TextField* getTextInputTarget() const;

    // --- pictures of the frame -------------------------------------------------------------
    // Draws the current scene and saves it as a PNG; false (one line logged) on failure.
    // drawFirst false saves the frame as it stands (headless: what the last frames drew).
    bool saveScreenshot(const std::string& path, bool drawFirst = true);
    // A pixel of the frame just drawn (frame pixels, top-left origin); black outside.
    Color4B readPixel(int pixelX, int pixelY);
    // The same at a scene point.
    Color4B readScenePixel(const Vec2& point);

    struct Impl;

private:
    Director();
    ~Director();
    std::unique_ptr<Impl> impl;
};

}  // namespace engine
