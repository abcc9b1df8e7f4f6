#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "TestImages.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/LayerColor.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "engine/internal/Backend.h"
#include "engine/internal/TextureCrypt.h"
#include "engine/testing/HeadlessApp.h"

namespace {

using engine::SpriteFrameCache;
using engine::testing::HeadlessApp;

const char* kAtlas = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Quorvel//DTD PLIST 1.0//EN" "PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
    <key>frames</key>
    <dict>
        <key>red.png</key>
        <dict>
            <key>frame</key><string>{{0,0},{50,50}}</string>
            <key>offset</key><string>{0,0}</string>
            <key>rotated</key><false/>
            <key>sourceColorRect</key><string>{{0,0},{50,50}}</string>
            <key>sourceSize</key><string>{50,50}</string>
        </dict>
        <key>tall.png</key>
        <dict>
            <key>frame</key><string>{{50,0},{100,50}}</string>
            <key>offset</key><string>{2,-3}</string>
            <key>rotated</key><true/>
            <key>sourceColorRect</key><string>{{0,0},{100,50}}</string>
            <key>sourceSize</key><string>{110,60}</string>
        </dict>
        <key>broken.png</key>
        <dict>
            <key>frame</key><string>{{0,0}}</string>
        </dict>
        <key>outside.png</key>
        <dict>
            <key>frame</key><string>{{90,90},{50,50}}</string>
            <key>rotated</key><false/>
        </dict>
    </dict>
    <key>metadata</key>
    <dict>
        <key>format</key><integer>2</integer>
        <key>textureFileName</key><string>quads.png</string>
        <key>size</key><string>{100,100}</string>
    </dict>
</dict>
</plist>)";

class ResourcesTest : public ::testing::Test {
protected:
    HeadlessApp app;
    std::string dir;
    void SetUp() override {
        dir = enginetest::makeAssetFolder("atlas");
        enginetest::writePng(dir + "/quads.png", 100, 100, {0, 0, 0, 255}, true);
        std::ofstream(dir + "/game.plist") << kAtlas;
        engine::Log::setQuiet(true);
    }
    void TearDown() override { engine::Log::setQuiet(false); }
    // An atlas of its own of the same picture, its frames named with prefix.
    void atlasCopy(const std::string& prefix) {
        std::filesystem::copy_file(dir + "/quads.png", dir + "/" + prefix + "quads.png");
        std::string atlas(kAtlas);
        atlas.replace(atlas.find("quads.png"), 9, prefix + "quads.png");
        for (const char* name : {"red.png", "tall.png"})
            atlas.replace(atlas.find(name), std::string(name).size(), prefix + name);
        std::ofstream(dir + "/" + prefix + "game.plist") << atlas;
        EXPECT_TRUE(SpriteFrameCache::getInstance().addSpriteFramesWithFile(prefix + "game.plist"));
    }
};

TEST_F(ResourcesTest, AtlasFramesKeepRectangleRotationOffsetAndSourceSize) {
    ASSERT_TRUE(SpriteFrameCache::getInstance().addSpriteFramesWithFile("game.plist"));
    auto red = SpriteFrameCache::getInstance().getSpriteFrameByName("red.png");
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(red->getRectInPixels(), engine::Rect(0, 0, 50, 50));
    EXPECT_FALSE(red->isRotated());
    auto tall = SpriteFrameCache::getInstance().getSpriteFrameByName("tall.png");
    ASSERT_NE(tall, nullptr);
    EXPECT_TRUE(tall->isRotated());
    EXPECT_EQ(tall->getRectInPixels(), engine::Rect(50, 0, 100, 50));
    EXPECT_EQ(tall->getOffsetInPixels(), engine::Vec2(2, -3));
    EXPECT_EQ(tall->getOriginalSizeInPixels(), engine::Size(110, 60));
    // Malformed frames and frames outside the texture are skipped, the rest load.
    EXPECT_FALSE(SpriteFrameCache::getInstance().hasSpriteFrame("broken.png"));
    EXPECT_FALSE(SpriteFrameCache::getInstance().hasSpriteFrame("outside.png"));
    auto sprite = engine::Sprite::createWithSpriteFrameName("tall.png");
    EXPECT_EQ(sprite->getContentSize(), engine::Size(110, 60));
}

TEST_F(ResourcesTest, APictureDecodedAheadIsCollectedByItsFirstDraw) {
    ASSERT_TRUE(SpriteFrameCache::getInstance().addSpriteFramesWithFile("game.plist"));
    auto red = SpriteFrameCache::getInstance().getSpriteFrameByName("red.png");
    ASSERT_NE(red, nullptr);
    auto& cache = engine::TextureCache::getInstance();
    if (!engine::TextureCache::decodesAhead()) GTEST_SKIP() << "no threads here";
    EXPECT_EQ(cache.prefetch("quads.png"), 1);
    // Asked again, or for a picture no atlas gave, nothing more starts.
    EXPECT_EQ(cache.prefetch("quads.png"), 0);
    EXPECT_EQ(cache.prefetch("nowhere.png"), 0);
    EXPECT_FALSE(red->getTexture()->isLoaded());
    auto sprite = engine::Sprite::createWithSpriteFrameName("red.png");
    sprite->setPosition(400, 240);
    app.scene().addChild(sprite);
    app.step();
    EXPECT_TRUE(red->getTexture()->isLoaded());
    EXPECT_EQ(app.pixel(400, 240), engine::Color4B(255, 0, 0, 255));
    EXPECT_EQ(cache.prefetch("quads.png"), 0);
}

TEST_F(ResourcesTest, WithoutThreadsAPictureAskedForAheadIsDecodedBetweenFrames) {
    ASSERT_TRUE(SpriteFrameCache::getInstance().addSpriteFramesWithFile("game.plist"));
    auto& cache = engine::TextureCache::getInstance();
    const bool threads = engine::TextureCache::decodesAhead();
    engine::TextureCache::setDecodesAhead(false);
    EXPECT_EQ(cache.prefetch("quads.png"), 1);
    EXPECT_EQ(cache.prefetch("quads.png"), 0);
    EXPECT_TRUE(cache.decodeQueued());
    EXPECT_FALSE(cache.decodeQueued());
    auto red = SpriteFrameCache::getInstance().getSpriteFrameByName("red.png");
    ASSERT_NE(red, nullptr);
    EXPECT_FALSE(red->getTexture()->isLoaded());
    auto sprite = engine::Sprite::createWithSpriteFrameName("red.png");
    sprite->setPosition(400, 240);
    app.scene().addChild(sprite);
    app.step();
    EXPECT_EQ(app.pixel(400, 240), engine::Color4B(255, 0, 0, 255));
    engine::TextureCache::setDecodesAhead(threads);
}

TEST_F(ResourcesTest, PicturesAskedForAheadBecomeTexturesBetweenFramesAndStayUntilDrawn) {
    ASSERT_TRUE(SpriteFrameCache::getInstance().addSpriteFramesWithFile("game.plist"));
    std::filesystem::create_directories(dir + "/sub");
    enginetest::writePng(dir + "/sub/plain.png", 20, 20, {0, 0, 255, 255});
    auto& cache = engine::TextureCache::getInstance();
    const bool threads = engine::TextureCache::decodesAhead();
    for (bool withThreads : {false, true}) {
        if (withThreads && !threads) continue;
        SCOPED_TRACE(withThreads ? "on a thread" : "between frames");
        cache.removeAllTextures();
        ASSERT_TRUE(SpriteFrameCache::getInstance().addSpriteFramesWithFile("game.plist"));
        engine::TextureCache::setDecodesAhead(withThreads);
        // An atlas's picture and a picture file that addImage loads.
        EXPECT_EQ(cache.prefetch("quads.png"), 1);
        EXPECT_EQ(cache.prefetch("sub/plain.png"), 1);
        EXPECT_EQ(cache.prefetch("sub/plain.png"), 0);
        int made = 0;
        for (int i = 0; i < 5000 && made < 2; ++i) {
            if (cache.decodeQueued()) continue;
            if (cache.uploadReady())
                ++made;
            else
                SDL_Delay(1);
        }
        EXPECT_EQ(made, 2);
        auto red = SpriteFrameCache::getInstance().getSpriteFrameByName("red.png");
        ASSERT_NE(red, nullptr);
        const auto& atlas = red->getTexture();
        EXPECT_TRUE(atlas->isLoaded());
        cache.clearDecodedOnDemand();
        auto plain = engine::Sprite::create("sub/plain.png");
        // Named as addImage names it: what the page's controls report goes by it.
        EXPECT_EQ(plain->getSpriteFrame()->getTexture()->getPath(), "sub/plain.png");
        plain->setPosition(100, 100);
        app.scene().addChild(plain);
        // Frames go by without the atlas drawn: it waits for its screen.
        auto mover = engine::LayerColor::create(engine::Color4B(200, 200, 0, 255), 10, 10);
        app.scene().addChild(mover);
        for (int i = 0; i < 5; ++i) {
            mover->setPosition(200 + 12.0f * i, 400);
            app.step();
        }
        EXPECT_EQ(cache.releaseUnused(3), 0);
        EXPECT_TRUE(atlas->isLoaded());
        EXPECT_EQ(app.pixel(100, 100), engine::Color4B(0, 0, 255, 255));
        // Drawn once, it goes like any other once no longer shown.
        auto sprite = engine::Sprite::createWithSpriteFrameName("red.png");
        sprite->setPosition(400, 240);
        app.scene().addChild(sprite);
        app.step();
        EXPECT_EQ(app.pixel(400, 240), engine::Color4B(255, 0, 0, 255));
        sprite->setVisible(false);
        for (int i = 0; i < 5; ++i) {
            mover->setPosition(300 + 12.0f * i, 400);
            app.step();
        }
        EXPECT_EQ(cache.releaseUnused(3), 1);
        EXPECT_FALSE(atlas->isLoaded());
        EXPECT_EQ(cache.decodedOnDemand(), std::vector<std::string>{});
        app.scene().removeAllChildren();
    }
    engine::TextureCache::setDecodesAhead(threads);
}

TEST_F(ResourcesTest, PicturesAskedForAheadStopWaitingOnceTheirScreenIsUp) {
    std::filesystem::create_directories(dir + "/sub");
    enginetest::writePng(dir + "/sub/plain.png", 20, 20, {0, 0, 255, 255});
    enginetest::writePng(dir + "/sub/late.png", 20, 20, {0, 255, 0, 255});
    auto& cache = engine::TextureCache::getInstance();
    const bool threads = engine::TextureCache::decodesAhead();
    engine::TextureCache::setDecodesAhead(false);
    ASSERT_TRUE(SpriteFrameCache::getInstance().addSpriteFramesWithFile("game.plist"));
    const auto atlas = SpriteFrameCache::getInstance().getSpriteFrameByName("red.png")->getTexture();
    auto makeAll = [&] {
        while (cache.decodeQueued() || cache.uploadReady()) {
        }
    };
    auto mover = engine::LayerColor::create(engine::Color4B(200, 200, 0, 255), 10, 10);
    app.scene().addChild(mover);
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            mover->setPosition(200 + 12.0f * (i % 20), 400);
            app.step();
        }
    };
    EXPECT_EQ(cache.prefetch("quads.png"), 1);
    EXPECT_EQ(cache.prefetch("sub/plain.png"), 1);
    makeAll();
    // late.png is still to be decoded when the screen comes up.
    EXPECT_EQ(cache.prefetch("sub/late.png"), 1);
    auto plain = engine::Sprite::create("sub/plain.png");
    frames(5);
    EXPECT_EQ(cache.releaseUnused(3), 0);
    cache.endWaitsAhead();
    makeAll();
    auto late = engine::Sprite::create("sub/late.png");
    ASSERT_TRUE(late->getSpriteFrame()->getTexture()->isLoaded());
    // The screen shows the picture file; the atlas and late.png it does not.
    plain->setPosition(100, 100);
    app.scene().addChild(plain);
    frames(1);
    EXPECT_EQ(cache.releaseUnused(3), 0);
    frames(2);
    EXPECT_EQ(cache.releaseUnused(3), 2);
    EXPECT_FALSE(atlas->isLoaded());
    EXPECT_FALSE(late->getSpriteFrame()->getTexture()->isLoaded());
    EXPECT_TRUE(plain->getSpriteFrame()->getTexture()->isLoaded());
    EXPECT_EQ(app.pixel(100, 100), engine::Color4B(0, 0, 255, 255));
    // Asked for again (the next table's screen before it), the atlas waits again.
    EXPECT_EQ(cache.prefetch("quads.png"), 1);
    makeAll();
    ASSERT_TRUE(atlas->isLoaded());
    frames(5);
    EXPECT_EQ(cache.releaseUnused(3), 0);
    EXPECT_TRUE(atlas->isLoaded());
    // A later moment shows what was let go: decoded then, drawn right.
    late->setPosition(300, 240);
    app.scene().addChild(late);
    app.step();
    EXPECT_EQ(app.pixel(300, 240), engine::Color4B(0, 255, 0, 255));
    app.scene().removeAllChildren();
    engine::TextureCache::setDecodesAhead(threads);
}

TEST_F(ResourcesTest, PicturesNotDrawnForAWhileAreLetGoAndComeBackWhenDrawn) {
    // Three atlases of the same picture: one hidden for a while, one kept shown, one
    // shown only through a subtree drawn as one picture; and a picture of its own
    // (its size read from the file, so decoded when asked for) hidden too.
    atlasCopy("h-");
    atlasCopy("s-");
    atlasCopy("k-");
    std::filesystem::copy_file(dir + "/quads.png", dir + "/whole.png");
    auto& cache = engine::TextureCache::getInstance();
    auto whole = engine::Sprite::create("whole.png");
    ASSERT_NE(whole, nullptr);
    whole->setPosition(300, 300);
    app.scene().addChild(whole);
    auto hidden = engine::Sprite::createWithSpriteFrameName("h-red.png");
    hidden->setPosition(400, 240);
    app.scene().addChild(hidden);
    auto shown = engine::Sprite::createWithSpriteFrameName("s-red.png");
    shown->setPosition(100, 100);
    app.scene().addChild(shown);
    auto kept = engine::Node::create();
    kept->setDrawnAsOnePicture(true);
    kept->addChild(engine::LayerColor::create(engine::Color4B(10, 20, 30, 255), 800, 480));
    auto inKept = engine::Sprite::createWithSpriteFrameName("k-red.png");
    inKept->setPosition(600, 100);
    kept->addChild(inKept);
    app.scene().addChild(kept, -1);
    app.step();
    const auto& hiddenAtlas = hidden->getSpriteFrame()->getTexture();
    const auto& shownAtlas = shown->getSpriteFrame()->getTexture();
    const auto& keptAtlas = inKept->getSpriteFrame()->getTexture();
    const auto& wholePicture = whole->getSpriteFrame()->getTexture();
    ASSERT_TRUE(hiddenAtlas->isLoaded() && shownAtlas->isLoaded() && keptAtlas->isLoaded() &&
                wholePicture->isLoaded());
    hidden->setVisible(false);
    whole->setVisible(false);
    // Frames count only when drawn: something moves, for long enough that the kept
    // picture settles.
    auto mover = engine::LayerColor::create(engine::Color4B(200, 200, 0, 255), 10, 10);
    app.scene().addChild(mover);
    for (int i = 0; i < 10; ++i) {
        mover->setPosition(200 + 12.0f * i, 400);
        app.step();
    }
    EXPECT_EQ(cache.releaseUnused(3), 3);
    EXPECT_FALSE(wholePicture->isLoaded());
    EXPECT_FALSE(hiddenAtlas->isLoaded());
    EXPECT_FALSE(keptAtlas->isLoaded());
    EXPECT_TRUE(shownAtlas->isLoaded());
    app.step();
    EXPECT_EQ(app.pixel(600, 100), engine::Color4B(255, 0, 0, 255));
    EXPECT_FALSE(keptAtlas->isLoaded());
    // Shown again, decoded again; the kept picture is drawn again when it changes.
    hidden->setVisible(true);
    whole->setVisible(true);
    inKept->setPosition(650, 100);
    app.step();
    EXPECT_TRUE(hiddenAtlas->isLoaded());
    EXPECT_TRUE(wholePicture->isLoaded());
    // The whole picture's top-left quarter is red, drawn where the sprite stands.
    EXPECT_EQ(app.pixel(290, 310), engine::Color4B(255, 0, 0, 255));
    EXPECT_EQ(app.pixel(400, 240), engine::Color4B(255, 0, 0, 255));
    EXPECT_EQ(app.pixel(650, 100), engine::Color4B(255, 0, 0, 255));
    EXPECT_EQ(app.pixel(590, 100), engine::Color4B(10, 20, 30, 255));
}

TEST_F(ResourcesTest, APictureShownOnlyThroughAKeptPictureGoesOnceThatIsMade) {
    // In a subtree drawn as one picture: one atlas drawn there only, one drawn there
    // and on screen too.
    atlasCopy("k-");
    atlasCopy("b-");
    auto kept = engine::Node::create();
    kept->setDrawnAsOnePicture(true);
    kept->addChild(engine::LayerColor::create(engine::Color4B(10, 20, 30, 255), 800, 480));
    auto inKept = engine::Sprite::createWithSpriteFrameName("k-red.png");
    inKept->setPosition(600, 100);
    kept->addChild(inKept);
    auto bothInKept = engine::Sprite::createWithSpriteFrameName("b-red.png");
    bothInKept->setPosition(600, 300);
    kept->addChild(bothInKept);
    app.scene().addChild(kept, -1);
    auto onScreen = engine::Sprite::createWithSpriteFrameName("b-red.png");
    onScreen->setPosition(100, 100);
    app.scene().addChild(onScreen);
    auto mover = engine::LayerColor::create(engine::Color4B(200, 200, 0, 255), 10, 10);
    app.scene().addChild(mover);
    auto& cache = engine::TextureCache::getInstance();
    const auto& keptAtlas = inKept->getSpriteFrame()->getTexture();
    const auto& bothAtlas = onScreen->getSpriteFrame()->getTexture();
    // Still for a few frames, it is made; until then nothing goes however long the
    // frames allowed.
    app.step();
    EXPECT_EQ(cache.releaseUnused(1000), 0);
    for (int i = 0; i < 12; ++i) {
        mover->setPosition(200 + 12.0f * i, 400);
        app.step();
    }
    EXPECT_EQ(cache.releaseUnused(1000), 1);
    EXPECT_FALSE(keptAtlas->isLoaded());
    EXPECT_TRUE(bothAtlas->isLoaded());
    mover->setPosition(100, 400);
    app.step();
    EXPECT_FALSE(keptAtlas->isLoaded());
    EXPECT_EQ(app.pixel(600, 100), engine::Color4B(255, 0, 0, 255));
    EXPECT_EQ(app.pixel(600, 300), engine::Color4B(255, 0, 0, 255));
    EXPECT_EQ(app.pixel(100, 100), engine::Color4B(255, 0, 0, 255));
    EXPECT_EQ(app.pixel(560, 100), engine::Color4B(10, 20, 30, 255));
}

// A frame of 960 x 576 pixels draws the 800 x 480 points 1.2 times as large: every
// picture is drawn from a stretched copy.
class StretchedResourcesTest : public ::testing::Test {
protected:
    HeadlessApp app{960, 576};
    std::string dir;
    void SetUp() override {
        dir = enginetest::makeAssetFolder("stretched");
        enginetest::writePng(dir + "/quads.png", 100, 100, {0, 0, 0, 255}, true);
        engine::Log::setQuiet(true);
    }
    void TearDown() override { engine::Log::setQuiet(false); }
};

TEST_F(StretchedResourcesTest, APictureDrawnOnlyFromItsCopiesLetsItsPixelsGoAndKeepsThem) {
    struct Case {
        const char* name;
        float rotation;
    } cases[] = {{"stretched", 0}, {"stretched and turned a quarter", 90}};
    auto& cache = engine::TextureCache::getInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = "q" + std::to_string(static_cast<int>(c.rotation)) + ".png";
        std::filesystem::copy_file(dir + "/quads.png", dir + "/" + file);
        auto sprite = engine::Sprite::create(file);
        ASSERT_NE(sprite, nullptr);
        sprite->setPosition(400, 240);
        sprite->setRotation(c.rotation);
        app.scene().addChild(sprite);
        app.step(5);
        const auto& picture = sprite->getSpriteFrame()->getTexture();
        ASSERT_TRUE(picture->isLoaded());
        auto points = [this]() {
            std::vector<engine::Color4B> seen;
            for (float x : {365.0f, 400.0f, 435.0f})
                for (float y : {205.0f, 240.0f, 275.0f}) seen.push_back(app.pixel(x, y));
            return seen;
        };
        const std::vector<engine::Color4B> before = points();
        // All four quarters of the picture show, whichever way it is turned.
        for (const engine::Color4B& quarter :
             {engine::Color4B(255, 0, 0, 255), engine::Color4B(0, 255, 0, 255),
              engine::Color4B(0, 0, 255, 255), engine::Color4B(255, 255, 255, 255)})
            EXPECT_NE(std::find(before.begin(), before.end(), quarter), before.end());
        app.step(5);
        cache.releaseUnused(3);
        EXPECT_FALSE(picture->isLoaded());
        // Drawn whole, and again after a release: from the copy, not decoded again.
        engine::Director::getInstance().step(app.dt());
        EXPECT_EQ(points(), before);
        app.step(5);
        cache.releaseUnused(3);
        engine::Director::getInstance().step(app.dt());
        EXPECT_FALSE(picture->isLoaded());
        EXPECT_EQ(points(), before);
        // A size it has no copy of needs its pixels.
        sprite->setScale(1.5f);
        app.step();
        EXPECT_TRUE(picture->isLoaded());
        // Hidden, its copies go with its pixels: shown again, it is decoded again.
        sprite->setVisible(false);
        app.step(5);
        cache.releaseUnused(3);
        EXPECT_FALSE(picture->isLoaded());
        sprite->setVisible(true);
        app.step();
        EXPECT_TRUE(picture->isLoaded());
        sprite->removeFromParent();
    }
}

// Only the changed part of a frame is drawn: a stretched picture beside a small change
// is on screen frame after frame without being drawn again.
TEST_F(StretchedResourcesTest, ACopyStaysWhileOnScreenBesideAChangeDrawnEveryFrame) {
    struct Case {
        const char* name;
        float rotation;
    } cases[] = {{"stretched", 0}, {"stretched and turned a quarter", 90}};
    auto& cache = engine::TextureCache::getInstance();
    auto mover = engine::LayerColor::create(engine::Color4B(200, 200, 0, 255), 10, 10);
    app.scene().addChild(mover);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = "s" + std::to_string(static_cast<int>(c.rotation)) + ".png";
        std::filesystem::copy_file(dir + "/quads.png", dir + "/" + file);
        auto sprite = engine::Sprite::create(file);
        sprite->setPosition(400, 240);
        sprite->setRotation(c.rotation);
        app.scene().addChild(sprite);
        app.step(5);
        const std::vector<engine::Color4B> before = {app.pixel(380, 220), app.pixel(420, 260)};
        cache.releaseUnused(3);
        const auto& picture = sprite->getSpriteFrame()->getTexture();
        ASSERT_FALSE(picture->isLoaded());
        // Ten seconds of frames, the releases as the window's loop runs them.
        for (int i = 0; i < 600; ++i) {
            mover->setPosition(20 + (i % 30), 20);
            app.step();
            if (i % 10 == 0) cache.releaseUnused(60);
        }
        EXPECT_FALSE(picture->isLoaded());
        engine::Director::getInstance().step(app.dt());
        EXPECT_EQ((std::vector<engine::Color4B>{app.pixel(380, 220), app.pixel(420, 260)}), before);
        EXPECT_FALSE(picture->isLoaded());
        sprite->removeFromParent();
    }
}

// A picture drawn at a new size each frame (an effect growing it) is read back and
// stretched through a scratch picture; once it stands still they go.
TEST_F(StretchedResourcesTest, WorkingPicturesOfAGrowingPictureGoOnceItStandsStill) {
    auto& cache = engine::TextureCache::getInstance();
    auto sprite = engine::Sprite::create("quads.png");
    sprite->setPosition(400, 240);
    app.scene().addChild(sprite);
    for (float scale : {1.3f, 1.55f, 1.8f, 2.1f, 2.45f}) {
        sprite->setScale(scale);
        app.step();
    }
    EXPECT_GT(engine::internal::workingPictureBytes(), 0u);
    const engine::Color4B middle = app.pixel(380, 220);
    auto mover = engine::LayerColor::create(engine::Color4B(200, 200, 0, 255), 10, 10);
    app.scene().addChild(mover);
    for (int i = 0; i < 3; ++i) {
        mover->setPosition(20 + 12.0f * i, 20);
        app.step();
    }
    cache.releaseUnused(10);
    EXPECT_GT(engine::internal::workingPictureBytes(), 0u);
    for (int i = 0; i < 5; ++i) {
        mover->setPosition(80 + 12.0f * i, 20);
        app.step();
    }
    cache.releaseUnused(10);
    EXPECT_EQ(engine::internal::workingPictureBytes(), 0u);
    engine::Director::getInstance().step(app.dt());
    EXPECT_EQ(app.pixel(380, 220), middle);
    // Growing again, it is read back again.
    for (float scale : {2.6f, 2.8f, 3.0f}) {
        sprite->setScale(scale);
        app.step();
    }
    EXPECT_GT(engine::internal::workingPictureBytes(), 0u);
}

TEST_F(ResourcesTest, AnAtlasPictureIsDecodedWhenFirstDrawn) {
    ASSERT_TRUE(SpriteFrameCache::getInstance().addSpriteFramesWithFile("game.plist"));
    auto red = SpriteFrameCache::getInstance().getSpriteFrameByName("red.png");
    ASSERT_NE(red, nullptr);
    EXPECT_FALSE(red->getTexture()->isLoaded());
    auto sprite = engine::Sprite::createWithSpriteFrameName("red.png");
    sprite->setPosition(400, 240);
    app.scene().addChild(sprite);
    app.step();
    EXPECT_TRUE(red->getTexture()->isLoaded());
    EXPECT_EQ(app.pixel(400, 240), engine::Color4B(255, 0, 0, 255));

    // A picture that turns out damaged draws nothing and says so once.
    std::ofstream(dir + "/damaged.png") << "not a picture";
    std::string atlas(kAtlas);
    atlas.replace(atlas.find("quads.png"), 9, "damaged.png");
    for (const char* name : {"red.png", "tall.png"}) {
        const size_t at = atlas.find(name);
        atlas.replace(at, std::string(name).size(), std::string("d-") + name);
    }
    std::ofstream(dir + "/damaged.plist") << atlas;
    ASSERT_TRUE(SpriteFrameCache::getInstance().addSpriteFramesWithFile("damaged.plist"));
    const int warnings = engine::Log::warningCount();
    auto bad = engine::Sprite::createWithSpriteFrameName("d-red.png");
    bad->setPosition(200, 240);
    app.scene().addChild(bad);
    app.step(3);
    EXPECT_EQ(engine::Log::warningCount(), warnings + 1);
    EXPECT_EQ(app.pixel(200, 240), engine::Color4B(0, 0, 0, 255));
}

TEST_F(ResourcesTest, OlderAndNewerAtlasFormatsAndDamagedTextsAreRead) {
    auto texture = engine::TextureCache::getInstance().addImage("quads.png");
    ASSERT_NE(texture, nullptr);
    auto wrap = [](const std::string& frames, int format) {
        return "<plist><dict><key>frames</key><dict>" + frames +
               "</dict><key>metadata</key><dict><key>format</key><integer>" +
               std::to_string(format) + "</integer></dict></dict></plist>";
    };
    struct Case {
        const char* name;
        std::string text;
        bool loads;
        const char* frame;  // expected present, or nullptr
        engine::Rect rect;
        bool rotated;
    } cases[] = {
        {"format 3",
         wrap("<key>f3.png</key><dict><key>textureRect</key><string>{{10,20},{30,40}}</string>"
              "<key>spriteOffset</key><string>{1,2}</string><key>spriteSourceSize</"
              "key><string>{32,44}</string>"
              "<key>textureRotated</key><true/></dict>",
              3),
         true, "f3.png", engine::Rect(10, 20, 30, 40), true},
        {"format 0",
         wrap("<key>f0.png</key><dict><key>x</key><real>5</real><key>y</key><real>6</real>"
              "<key>width</key><real>7</real><key>height</key><real>8</real></dict>",
              0),
         true, "f0.png", engine::Rect(5, 6, 7, 8), false},
        {"format 1 ignores the rotated flag",
         wrap("<key>f1.png</key><dict><key>frame</key><string>{{0,0},{9,9}}</string><key>rotated</"
              "key><true/></dict>",
              1),
         true, "f1.png", engine::Rect(0, 0, 9, 9), false},
        {"not xml", "\x01\x02garbage<<", false, nullptr, {}, false},
        {"frames is not a dict",
         "<plist><dict><key>frames</key><string>x</string></dict></plist>",
         false,
         nullptr,
         {},
         false},
        {"negative size",
         wrap("<key>neg.png</key><dict><key>frame</key><string>{{0,0},{-5,9}}</string></dict>", 2),
         true,
         nullptr,
         {},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SpriteFrameCache::getInstance().removeSpriteFrames();
        EXPECT_EQ(SpriteFrameCache::getInstance().addSpriteFramesWithData(c.text, texture, c.name),
                  c.loads);
        if (c.frame == nullptr) {
            EXPECT_EQ(SpriteFrameCache::getInstance().getFrameCount(), 0u);
            continue;
        }
        auto f = SpriteFrameCache::getInstance().getSpriteFrameByName(c.frame);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->getRectInPixels(), c.rect);
        EXPECT_EQ(f->isRotated(), c.rotated);
    }
}

TEST_F(ResourcesTest, ARotatedFrameIsDrawnUpright) {
    ASSERT_TRUE(SpriteFrameCache::getInstance().addSpriteFramesWithFile("game.plist"));
    // "tall.png" is stored turned clockwise in the right half (green over white):
    // upright it is 100 wide, 50 high, green on its left and white on its right.
    auto s = engine::Sprite::createWithSpriteFrameName("tall.png");
    s->setPosition(400, 240);
    app.scene().addChild(s);
    app.step();
    // Offset (2, -3) inside a 110 × 60 box: the picture spans x 352..452, y 207..257.
    engine::Color4B left = app.pixel(370, 232), right = app.pixel(430, 232);
    EXPECT_EQ(left, engine::Color4B(0, 255, 0, 255));
    EXPECT_EQ(right, engine::Color4B(255, 255, 255, 255));
}

TEST_F(ResourcesTest, APictureFileIsMeasuredAtOnceAndDecodedOnlyWhenDrawn) {
    enginetest::writePng(dir + "/panel.png", 40, 30, {255, 0, 0, 255});
    auto panel = engine::Sprite::create("panel.png");
    ASSERT_TRUE(panel->hasPicture());
    EXPECT_EQ(panel->getContentSize(), engine::Size(40, 30));
    auto texture = engine::TextureCache::getInstance().addImageWhenDrawn("panel.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_FALSE(texture->isLoaded());
    panel->setPosition(400, 240);
    panel->setVisible(false);
    app.scene().addChild(panel);
    app.step();
    EXPECT_FALSE(texture->isLoaded());
    panel->setVisible(true);
    app.step();
    EXPECT_TRUE(texture->isLoaded());
    EXPECT_EQ(app.pixel(400, 240), engine::Color4B(255, 0, 0, 255));

    // A header that promises a picture the rest of the file does not hold: measured,
    // then drawing nothing, said once.
    std::string bytes;
    {
        std::ifstream in(dir + "/panel.png", std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    std::ofstream(dir + "/cut.png", std::ios::binary) << bytes.substr(0, 40);
    // What states no size is decoded at once, as before: refused at once.
    std::ofstream(dir + "/text.png") << "not a picture";
    const int warnings = engine::Log::warningCount();
    auto cut = engine::Sprite::create("cut.png");
    EXPECT_EQ(cut->getContentSize(), engine::Size(40, 30));
    EXPECT_EQ(engine::Log::warningCount(), warnings);
    auto text = engine::Sprite::create("text.png");
    EXPECT_FALSE(text->hasPicture());
    EXPECT_EQ(engine::Log::warningCount(), warnings + 1);
    panel->setVisible(false);
    cut->setPosition(400, 240);
    app.scene().addChild(cut);
    app.step(3);
    EXPECT_EQ(engine::Log::warningCount(), warnings + 2);
    EXPECT_EQ(app.pixel(400, 240), engine::Color4B(0, 0, 0, 255));
}

TEST_F(ResourcesTest, AFolderListsItsFilesUnderEverySearchPathOnce) {
    const std::string other = enginetest::makeAssetFolder("atlas-other");
    std::filesystem::create_directories(dir + "/sounds/inner");
    std::filesystem::create_directories(other + "/sounds");
    std::ofstream(dir + "/sounds/b.wav") << "b";
    std::ofstream(dir + "/sounds/a.wav") << "a";
    std::ofstream(other + "/sounds/a.wav") << "a again";
    std::ofstream(other + "/sounds/c.wav") << "c";
    engine::FileUtils::getInstance().setSearchPaths({dir, other});
    struct Case {
        const char* folder;
        std::vector<std::string> names;
    } cases[] = {
        {"sounds", {"a.wav", "b.wav", "c.wav"}},
        {"sounds/inner", {}},
        {"nowhere", {}},
        {"../atlas/sounds", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        EXPECT_EQ(engine::FileUtils::getInstance().listFolder(c.folder), c.names);
    }
}

TEST_F(ResourcesTest, MissingPicturesGiveEmptySpritesAndOneWarning) {
    int before = engine::Log::warningCount();
    auto a = engine::Sprite::create("no/such.png");
    EXPECT_FALSE(a->hasPicture());
    EXPECT_EQ(a->getContentSize(), engine::Size(0, 0));
    EXPECT_EQ(engine::Log::warningCount(), before + 1);
    auto again = engine::Sprite::create("no/such.png");
    EXPECT_EQ(engine::Log::warningCount(), before + 1);
    auto b = engine::Sprite::createWithSpriteFrameName("no-frame.png");
    EXPECT_FALSE(b->hasPicture());
    app.scene().addChild(a);
    app.scene().addChild(b);
    app.step();  // draws nothing, does not crash
    EXPECT_FALSE(SpriteFrameCache::getInstance().addSpriteFramesWithFile("missing.plist"));
    std::ofstream(dir + "/bad.plist") << "<plist><dict><key>frames</key>";
    EXPECT_FALSE(SpriteFrameCache::getInstance().addSpriteFramesWithFile("bad.plist"));
    std::ofstream(dir + "/notexture.plist")
        << "<plist><dict><key>frames</key><dict/></dict></plist>";
    EXPECT_FALSE(SpriteFrameCache::getInstance().addSpriteFramesWithFile("notexture.plist"));
}

// An atlas is read within a size limit, and nesting of any depth neither
// crashes the reader nor yields frames.
TEST_F(ResourcesTest, OversizedOrDeeplyNestedAtlasesAreRefused) {
    {
        // A whole atlas padded past the limit with a comment.
        std::string padded(kAtlas);
        padded += "<!--" + std::string(SpriteFrameCache::kMaxAtlasSize, 'x') + "-->";
        std::ofstream(dir + "/huge.plist") << padded;
        EXPECT_FALSE(SpriteFrameCache::getInstance().addSpriteFramesWithFile("huge.plist"));
        EXPECT_FALSE(SpriteFrameCache::getInstance().hasSpriteFrame("red.png"));
    }
    const size_t depth = SpriteFrameCache::kMaxAtlasSize / 16;
    std::string deep = "<plist><dict><key>frames</key><dict><key>a.png</key>";
    for (size_t i = 0; i < depth; ++i) deep += "<dict>";
    for (size_t i = 0; i < depth; ++i) deep += "</dict>";
    deep +=
        "</dict><key>metadata</key><dict><key>textureFileName</key><string>quads.png</string>"
        "</dict></dict></plist>";
    std::ofstream(dir + "/deep.plist") << deep;
    EXPECT_TRUE(SpriteFrameCache::getInstance().addSpriteFramesWithFile("deep.plist"));
    EXPECT_FALSE(SpriteFrameCache::getInstance().hasSpriteFrame("a.png"));
}

TEST_F(ResourcesTest, SearchPathsAreTriedInOrderAndNamesCannotLeaveThem) {
    std::string second = dir + "/second";
    std::filesystem::create_directories(second);
    enginetest::writePng(second + "/only-here.png", 4, 4, {1, 2, 3, 255});
    auto& files = engine::FileUtils::getInstance();
    files.setSearchPaths({dir, second});
    EXPECT_EQ(files.fullPathForFilename("only-here.png"), second + "/only-here.png");
    EXPECT_EQ(files.fullPathForFilename("quads.png"), dir + "/quads.png");
    EXPECT_EQ(files.fullPathForFilename("../atlas/quads.png"), "");
    EXPECT_EQ(files.fullPathForFilename("second/../quads.png"), "");
    EXPECT_EQ(files.fullPathForFilename(""), "");
}

TEST_F(ResourcesTest, ANewSearchPathFindsItsOwnPictureOfTheSameName) {
    std::string small = dir + "/small", large = dir + "/large";
    std::filesystem::create_directories(small);
    std::filesystem::create_directories(large);
    enginetest::writePng(small + "/logo.png", 10, 10, {255, 0, 0, 255});
    enginetest::writePng(large + "/logo.png", 30, 30, {0, 255, 0, 255});
    engine::FileUtils::getInstance().setSearchPaths({small});
    EXPECT_EQ(engine::Sprite::create("logo.png")->getContentSize(), engine::Size(10, 10));
    engine::FileUtils::getInstance().setSearchPaths({large});
    EXPECT_EQ(engine::Sprite::create("logo.png")->getContentSize(), engine::Size(30, 30));
    // A miss in one folder does not hide the picture once another folder has it.
    engine::FileUtils::getInstance().setSearchPaths({dir});
    EXPECT_FALSE(engine::Sprite::create("logo.png")->hasPicture());
    engine::FileUtils::getInstance().setSearchPaths({dir, small});
    EXPECT_TRUE(engine::Sprite::create("logo.png")->hasPicture());
}

TEST_F(ResourcesTest, ARelativeResourceRootFindsPicturesAndAtlases) {
    // The game sets a root beside the program and the tier folder as its search path.
    std::filesystem::path rel = std::filesystem::relative(dir, std::filesystem::current_path());
    engine::FileUtils::getInstance().setResourceRoot(rel.parent_path().string());
    engine::FileUtils::getInstance().setSearchPaths({rel.filename().string()});
    EXPECT_TRUE(engine::Sprite::create("quads.png")->hasPicture());
    EXPECT_TRUE(SpriteFrameCache::getInstance().addSpriteFramesWithFile("game.plist"));
    EXPECT_TRUE(engine::Sprite::createWithSpriteFrameName("red.png")->hasPicture());
    engine::FileUtils::getInstance().setResourceRoot("");
}

TEST_F(ResourcesTest, ContentScaleTurnsPixelsIntoPoints) {
    engine::Director::getInstance().setContentScaleFactor(2);
    auto s = engine::Sprite::create("quads.png");
    EXPECT_EQ(s->getContentSize(), engine::Size(50, 50));
    engine::Director::getInstance().setContentScaleFactor(1);
}

TEST_F(ResourcesTest, EncryptedTexturesLoadWithTheirKey) {
    std::string plain;
    ASSERT_TRUE(engine::FileUtils::getInstance().getContents("quads.png", plain));
    std::array<uint32_t, 4> key{0x12345678, 0x9abcdef0, 0x0fedcba9, 0x87654321};
    std::ofstream(dir + "/secret.png", std::ios::binary)
        << engine::internal::encryptTexture(plain, key);
    engine::TextureCache::getInstance().setEncryptionKey({1, 2, 3, 4});
    EXPECT_FALSE(engine::Sprite::create("secret.png")->hasPicture());
    engine::TextureCache::getInstance().removeAllTextures();
    engine::TextureCache::getInstance().setEncryptionKey(key);
    auto s = engine::Sprite::create("secret.png");
    EXPECT_TRUE(s->hasPicture());
    EXPECT_EQ(s->getContentSize(), engine::Size(100, 100));
    engine::TextureCache::getInstance().setEncryptionKey({});
}

}  // namespace
