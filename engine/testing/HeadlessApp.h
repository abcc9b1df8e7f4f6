// A headless director for UI tests: fixed time step, frames by hand, touches and keys
// through the same event path the mouse and keyboard use, pixels of the last frame.
// Header only; links against quorvel_engine.
//
//   engine::testing::HeadlessApp app;         // 800 × 480 frame, dt = 1/60 s
//   app.scene().addChild(myLayer);
//   app.step();                               // onEnter has run, one frame drawn
//   app.tap(400, 240);                        // design points
//   app.advance(0.25f);
//   EXPECT_EQ(app.pixel(10, 10).r, 255);
#pragma once

#include <cmath>
#include <memory>
#include <string>

#include "engine/Color.h"
#include "engine/Director.h"
#include "engine/KeyListener.h"
#include "engine/Scene.h"
#include "engine/Vec2.h"

namespace engine {
namespace testing {

class HeadlessApp {
public:
    explicit HeadlessApp(int frameWidth = 800, int frameHeight = 480, float dt = 1.0f / 60.0f)
        : timeStep(dt) {
        DirectorConfig config;
        config.headless = true;
        config.width = frameWidth;
        config.height = frameHeight;
        Director& d = Director::getInstance();
        started = d.init(config);
        d.setDesignResolutionSize(800, 480, ResolutionPolicy::FixedWidth);
        root = Scene::create();
        d.runWithScene(root);
    }
    ~HeadlessApp() {
        root.reset();
        Director::getInstance().shutdown();
    }
    HeadlessApp(const HeadlessApp&) = delete;
    HeadlessApp& operator=(const HeadlessApp&) = delete;

    bool ok() const { return started; }
    Scene& scene() { return *root; }
    const std::shared_ptr<Scene>& sceneShared() const { return root; }
    float dt() const { return timeStep; }

    // Runs frames with the fixed time step, drawing only what changed as the window does
    // (the same pixels as drawn whole, at a fraction of the cost on the large tier).
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) Director::getInstance().stepChanged(timeStep);
    }
    // Runs as many frames as it takes for seconds to pass (rounded to whole frames).
    void advance(float seconds) { step(static_cast<int>(std::lround(seconds / timeStep))); }

    // Touches at design points, delivered by the next frame (each call steps one frame).
    void press(float x, float y) {
        Vec2 p = Director::getInstance().convertSceneToFrame(Vec2(x, y));
        Director::getInstance().pushMouseButton(true, p.x, p.y);
        step();
    }
    void move(float x, float y) {
        Vec2 p = Director::getInstance().convertSceneToFrame(Vec2(x, y));
        Director::getInstance().pushMouseMotion(p.x, p.y);
        step();
    }
    void release(float x, float y) {
        Vec2 p = Director::getInstance().convertSceneToFrame(Vec2(x, y));
        Director::getInstance().pushMouseButton(false, p.x, p.y);
        step();
    }
    void tap(float x, float y) {
        press(x, y);
        release(x, y);
    }
    // Press at from, move in steps straight to to, release there.
    void drag(const Vec2& from, const Vec2& to, int steps = 8) {
        press(from.x, from.y);
        for (int i = 1; i <= steps; ++i) {
            Vec2 p = from + (to - from) * (static_cast<float>(i) / steps);
            move(p.x, p.y);
        }
        release(to.x, to.y);
    }

    // A key pressed and released (Escape for KeyCode::Back).
    void key(KeyCode code) {
        Director::getInstance().pushKey(code, true);
        Director::getInstance().pushKey(code, false);
        step();
    }
    void pressBack() { key(KeyCode::Back); }
    // Typed text, as the keyboard's text input delivers it.
    void type(const std::string& utf8) {
        Director::getInstance().pushTextInput(utf8);
        step();
    }

    // A pixel of the last frame at a design point.
    Color4B pixel(float x, float y) { return Director::getInstance().readScenePixel(Vec2(x, y)); }
    bool screenshot(const std::string& path) {
        return Director::getInstance().saveScreenshot(path);
    }

private:
    float timeStep;
    bool started = false;
    std::shared_ptr<Scene> root;
};

}  // namespace testing
}  // namespace engine
