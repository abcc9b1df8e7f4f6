// A new scene's one-off work (decodes, label layouts, stretched and turned copies) done
// ahead by preparing passes, so that its first frame only draws.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "TestImages.h"
#include "engine/Application.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "engine/internal/Backend.h"
#include "engine/testing/HeadlessApp.h"

namespace {

using engine::Director;
using engine::testing::HeadlessApp;

constexpr int kWidth = 1600, kHeight = 960;  // two pixels a design point

std::vector<uint32_t> framePixels() {
    std::vector<uint32_t> pixels(static_cast<size_t>(kWidth) * kHeight);
    EXPECT_EQ(SDL_RenderReadPixels(engine::internal::currentRenderer(), nullptr,
                                   SDL_PIXELFORMAT_ARGB8888, pixels.data(), kWidth * 4),
              0);
    return pixels;
}

void writePictures(const std::string& dir) {
    enginetest::writePng(dir + "/see-through.png", 30, 40, {200, 60, 20, 160}, true);
    enginetest::writePng(dir + "/wall.png", 40, 24, {30, 120, 90, 255}, true);
}

// A screen with one of each kind of first-frame work: an opaque picture and a
// see-through one stretched, one turned by a quarter, one by another angle, two labels.
std::shared_ptr<engine::Node> screen() {
    auto root = engine::Node::create();
    auto wall = engine::Sprite::create("wall.png");
    wall->setPosition(400, 240);
    wall->setScale(10.0f);
    root->addChild(wall, -1);
    struct Placed {
        float x, y, scale, rotation;
    };
    const Placed placed[] = {
        {150, 300, 1.7f, 0}, {330, 300, 1.0f, 90}, {520, 300, 1.3f, 30}, {660, 120, 2.2f, 180}};
    for (const Placed& p : placed) {
        auto s = engine::Sprite::create("see-through.png");
        s->setPosition(p.x, p.y);
        s->setScale(p.scale);
        s->setRotation(p.rotation);
        root->addChild(s);
    }
    engine::Log::setQuiet(true);
    auto title = engine::Label::createWithTTF("Chơi ngay", "fonts/arial.ttf", 28);
    auto note = engine::Label::createWithTTF("Mức cược tối thiểu", "fonts/arial.ttf", 16);
    engine::Log::setQuiet(false);
    title->setPosition(200, 420);
    note->setPosition(200, 60);
    root->addChild(title);
    root->addChild(note);
    return root;
}

// Passes without a deadline, as Director::finishPreparingScene runs them; false when
// four do not finish.
bool prepareAll(engine::Node& node) {
    Director& d = Director::getInstance();
    for (int pass = 0; pass < 4; ++pass) {
        engine::Renderer r(engine::Renderer::Preparing{}, engine::internal::currentRenderer(),
                           d.getFrameSize().width / d.getVisibleSize().width, kWidth, kHeight,
                           UINT64_MAX);
        node.visit(r, engine::AffineTransform::identity(), 255, engine::Color3B::white());
        if (!r.leftWork()) return true;
    }
    return false;
}

TEST(PrepareTest, APreparedScreenDrawsItsFirstFrameAloneAndTheSame) {
    for (bool threads : {true, false}) {
        SCOPED_TRACE(threads ? "decodes on a thread" : "no threads (the browser)");
        engine::TextureCache::setDecodesAhead(threads);
        std::vector<uint32_t> unprepared;
        {
            HeadlessApp app(kWidth, kHeight);
            writePictures(enginetest::makeAssetFolder("prepare-plain"));
            app.scene().addChild(screen());
            const uint64_t before = engine::internal::oneOffWork();
            app.step();
            // The frame met the work itself: the count sees it.
            EXPECT_GE(engine::internal::oneOffWork() - before, 6u);
            unprepared = framePixels();
        }
        HeadlessApp app(kWidth, kHeight);
        writePictures(enginetest::makeAssetFolder("prepare-ahead"));
        auto node = screen();
        app.scene().addChild(node);
        engine::TextureCache::getInstance().clearDecodedOnDemand();
        {
            // Out of time: nothing done, the rest left.
            const uint64_t before = engine::internal::oneOffWork();
            Director& d = Director::getInstance();
            engine::Renderer late(
                engine::Renderer::Preparing{}, engine::internal::currentRenderer(),
                d.getFrameSize().width / d.getVisibleSize().width, kWidth, kHeight, 0);
            node->visit(late, engine::AffineTransform::identity(), 255, engine::Color3B::white());
            EXPECT_TRUE(late.leftWork());
            EXPECT_EQ(engine::internal::oneOffWork(), before);
        }
        ASSERT_TRUE(prepareAll(*node));
        const uint64_t before = engine::internal::oneOffWork();
        app.step();
        EXPECT_EQ(engine::internal::oneOffWork(), before);
        EXPECT_TRUE(engine::TextureCache::getInstance().decodedOnDemand().empty());
        const std::vector<uint32_t> prepared = framePixels();
        size_t differing = 0;
        for (size_t p = 0; p < prepared.size(); ++p) differing += prepared[p] != unprepared[p];
        EXPECT_EQ(differing, 0u);
    }
    engine::TextureCache::setDecodesAhead(true);
}

// The table's backdrop once it is one kept picture: a pass finds nothing to do there and
// leaves the pictures it let go as they are; once the backdrop changes, its contents are
// prepared again.
TEST(PrepareTest, ABackdropKeptAsOnePictureIsNotPreparedAgain) {
    HeadlessApp app(kWidth, kHeight);
    writePictures(enginetest::makeAssetFolder("prepare-backdrop"));
    auto backdrop = engine::Node::create();
    backdrop->setDrawnAsOnePicture(true);
    backdrop->addChild(engine::LayerColor::create(engine::Color4B(30, 90, 40, 255), 800, 480));
    auto wall = engine::Sprite::create("wall.png");
    wall->setPosition(400, 240);
    wall->setScale(6.0f);
    backdrop->addChild(wall, 1);
    app.scene().addChild(backdrop);
    // Drawn whole: a frame that changes nothing draws nothing, and the backdrop would
    // not settle.
    for (int i = 0; i < 40; ++i) Director::getInstance().step(app.dt());
    ASSERT_EQ(engine::internal::picturesInUse(), 1);
    std::shared_ptr<engine::Texture> picture =
        engine::TextureCache::getInstance().addImageWhenDrawn("wall.png");
    ASSERT_TRUE(picture);
    engine::TextureCache::getInstance().releaseUnused(0);
    ASSERT_FALSE(picture->isLoaded());
    const Director& d = Director::getInstance();
    const float scale = d.getFrameSize().width / d.getVisibleSize().width;
    const auto pass = [&]() {
        engine::Renderer r(engine::Renderer::Preparing{}, engine::internal::currentRenderer(),
                           scale, kWidth, kHeight, UINT64_MAX);
        app.scene().visit(r, engine::AffineTransform::identity(), 255, engine::Color3B::white());
        return r.leftWork();
    };
    const uint64_t before = engine::internal::oneOffWork();
    EXPECT_FALSE(pass());
    EXPECT_EQ(engine::internal::oneOffWork(), before);
    EXPECT_FALSE(picture->isLoaded());
    wall->setPosition(300, 240);
    EXPECT_TRUE(pass());  // the wall asked for again
    EXPECT_FALSE(pass());
    EXPECT_TRUE(picture->isLoaded());
}

// Draws nothing; notes what the frames do around the scene it is in.
class Probe : public engine::Node {
public:
    std::function<void(engine::Renderer&)> onDraw;
    void draw(engine::Renderer& r, const engine::AffineTransform&) override {
        if (onDraw) onDraw(r);
    }
};

struct NoLaunch : engine::Application {
    bool applicationDidFinishLaunching() override { return true; }
};

// In the window's loop: the screen on show stays until the new scene is prepared; the
// new one is not ticked meanwhile, and its first frame does no one-off work.
TEST(PrepareTest, TheLoopShowsANewSceneOnlyOncePrepared) {
    HeadlessApp app(kWidth, kHeight);
    writePictures(enginetest::makeAssetFolder("prepare-loop"));
    Director& d = Director::getInstance();
    auto next = engine::Scene::create();
    next->addChild(screen());
    auto first = std::make_shared<Probe>(), last = std::make_shared<Probe>();
    next->addChild(first, -100);
    next->addChild(last, 100);
    bool sawPreparing = false, shown = false, preparingAfterShown = false;
    uint64_t workAtFirstPass = 0, workAfterFirstDraw = 0;
    bool passSeen = false;
    first->onDraw = [&](engine::Renderer& r) {
        if (r.isPreparing()) {
            sawPreparing = true;
            if (shown) preparingAfterShown = true;
        } else if (r.getHandle() == nullptr && !passSeen) {
            passSeen = true;
            workAtFirstPass = engine::internal::oneOffWork();
        }
    };
    last->onDraw = [&](engine::Renderer& r) {
        if (r.isPreparing() || r.getHandle() == nullptr || shown) return;
        shown = true;
        workAfterFirstDraw = engine::internal::oneOffWork();
    };
    int ticksBeforeShown = 0;
    next->schedule(
        [&](float) {
            if (!shown) ++ticksBeforeShown;
        },
        0, "ticks");
    int framesShown = 0;
    next->schedule(
        [&](float) {
            if (shown && ++framesShown == 3) d.end();
        },
        0, "end");
    app.scene().addChild(engine::LayerColor::create(engine::Color4B(40, 40, 40, 255), 800, 480));
    app.scene().scheduleOnce([&](float) { d.replaceScene(next); }, 0.05f, "change");
    // Whatever happens, the loop ends.
    app.scene().scheduleOnce([&](float) { d.end(); }, 3.0f, "limit");
    next->scheduleOnce([&](float) { d.end(); }, 3.0f, "limit");
    // A loaded machine must not end the preparing by its time limit.
    d.setPreparingLimit(30);
    NoLaunch launch;
    const int ran = d.run(launch);
    d.setPreparingLimit(0.3);
    ASSERT_EQ(ran, 0);
    ASSERT_TRUE(shown);
    EXPECT_TRUE(sawPreparing);
    EXPECT_FALSE(preparingAfterShown);
    EXPECT_EQ(workAfterFirstDraw, workAtFirstPass);
    // At most the frame that shows it.
    EXPECT_LE(ticksBeforeShown, 1);
    EXPECT_FALSE(d.isPreparingScene());
}

}  // namespace
