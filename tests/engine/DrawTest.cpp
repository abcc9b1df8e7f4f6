#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "TestImages.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/TextureCache.h"
#include "engine/internal/Backend.h"
#include "engine/internal/Fonts.h"
#include "engine/testing/HeadlessApp.h"

namespace {

// The 800 x 480 frame just drawn, as ARGB words.
std::vector<uint32_t> framePixels() {
    std::vector<uint32_t> pixels(800 * 480);
    EXPECT_EQ(SDL_RenderReadPixels(engine::internal::currentRenderer(), nullptr,
                                   SDL_PIXELFORMAT_ARGB8888, pixels.data(), 800 * 4),
              0);
    return pixels;
}

using engine::Color4B;
using engine::LayerColor;
using engine::testing::HeadlessApp;

std::shared_ptr<LayerColor> square(uint8_t r, uint8_t g, uint8_t b, float x, float y) {
    auto l = LayerColor::create(Color4B(r, g, b, 255), 100, 100);
    l->setPosition(x, y);
    return l;
}

TEST(DrawTest, ZOrderAndVisibilityDecideWhatThePixelsShow) {
    HeadlessApp app;
    auto red = square(255, 0, 0, 100, 100);
    auto green = square(0, 255, 0, 150, 150);
    auto blue = square(0, 0, 255, 400, 100);
    app.scene().addChild(red, 2);
    app.scene().addChild(green, 1);
    app.scene().addChild(blue, 1);
    app.step();
    engine::Color4B overlap = app.pixel(175, 175);
    EXPECT_EQ(overlap.r, 255);  // red has the higher z
    EXPECT_EQ(overlap.g, 0);
    EXPECT_EQ(app.pixel(225, 225).g, 255);  // green alone
    EXPECT_EQ(app.pixel(450, 150).b, 255);

    red->setLocalZOrder(1);  // equal z: the last re-ordered draws on top
    green->setLocalZOrder(1);
    app.step();
    EXPECT_EQ(app.pixel(175, 175).g, 255);

    green->setVisible(false);
    app.step();
    EXPECT_EQ(app.pixel(175, 175).r, 255);
    EXPECT_EQ(app.pixel(225, 225), Color4B(0, 0, 0, 255));
}

TEST(DrawTest, AFrameWithNothingDrawnIsCleared) {
    HeadlessApp app;
    auto red = square(255, 0, 0, 100, 100);
    app.scene().addChild(red);
    engine::Director& d = engine::Director::getInstance();
    d.step(app.dt());
    EXPECT_EQ(app.pixel(150, 150), Color4B(255, 0, 0, 255));
    red->setVisible(false);
    d.step(app.dt());
    EXPECT_EQ(app.pixel(150, 150), Color4B(0, 0, 0, 255));
}

TEST(DrawTest, OpacityCascadesIntoThePixels) {
    HeadlessApp app;
    auto parent = square(255, 255, 255, 0, 0);
    auto child = square(255, 255, 255, 200, 0);
    child->setPosition(200, 0);
    parent->addChild(child);
    app.scene().addChild(parent);
    parent->setOpacity(128);
    child->setOpacity(128);
    app.step();
    EXPECT_NEAR(app.pixel(50, 50).r, 128, 2);
    EXPECT_NEAR(app.pixel(250, 50).r, 64, 2);  // 128 of the parent, then its own 128 over black
}

TEST(DrawTest, ScreenshotWritesThePictureOfTheFrame) {
    HeadlessApp app(400, 240);
    app.scene().addChild(square(0, 0, 255, 0, 0));
    app.step();
    std::string dir = enginetest::makeAssetFolder("screenshot");
    std::string path = dir + "/shot.png";
    ASSERT_TRUE(app.screenshot(path));
    SDL_Surface* shot = IMG_Load(path.c_str());
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->w, 400);
    EXPECT_EQ(shot->h, 240);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGBA32, 0);
    auto at = [&](int x, int y) {
        Uint8 r, g, b, a;
        SDL_GetRGBA(
            *reinterpret_cast<Uint32*>(static_cast<Uint8*>(rgba->pixels) + y * rgba->pitch + 4 * x),
            rgba->format, &r, &g, &b, &a);
        return Color4B(r, g, b, a);
    };
    // 100 design points are 50 pixels here; y grows downwards in the file.
    EXPECT_EQ(at(10, 230).b, 255);
    EXPECT_EQ(at(100, 100), Color4B(0, 0, 0, 255));
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(shot);
    EXPECT_FALSE(app.screenshot(dir + "/no-such-folder/shot.png"));
}

TEST(DrawTest, SpritesDrawTheirPictureTintedRotatedAndFlipped) {
    HeadlessApp app;
    std::string dir = enginetest::makeAssetFolder("sprite-draw");
    enginetest::writePng(dir + "/quads.png", 100, 100, {0, 0, 0, 255}, true);
    auto s = engine::Sprite::create("quads.png");
    ASSERT_TRUE(s->hasPicture());
    s->setPosition(400, 240);
    app.scene().addChild(s);
    app.step();
    EXPECT_EQ(app.pixel(375, 265).r, 255);  // top-left red
    EXPECT_EQ(app.pixel(425, 265).g, 255);  // top-right green
    EXPECT_EQ(app.pixel(375, 215).b, 255);  // bottom-left blue
    s->setFlippedX(true);
    app.step();
    EXPECT_EQ(app.pixel(375, 265).g, 255);
    s->setFlippedX(false);
    s->setRotation(90);  // clockwise: top-left goes to top-right
    app.step();
    EXPECT_EQ(app.pixel(425, 265).r, 255);
    s->setRotation(0);
    s->setColor(engine::Color3B(0, 0, 0));
    app.step();
    EXPECT_EQ(app.pixel(425, 215), Color4B(0, 0, 0, 255));
}

TEST(DrawTest, APictureTurnedByAnyAngleLandsWhereItsCornersGo) {
    HeadlessApp app;
    std::string dir = enginetest::makeAssetFolder("turned");
    enginetest::writePng(dir + "/quads.png", 100, 100, {0, 0, 0, 255}, true);
    struct Case {
        const char* name;
        bool flipX;
        uint8_t opacity;
        // Where the red, green, blue and white quarters' middles land (design points).
        engine::Vec2 at[4];
    };
    // 45 degrees clockwise about (400, 240): top-left goes up, top-right goes right.
    const Case cases[] = {
        {"turned", false, 255, {{400, 275}, {435, 240}, {365, 240}, {400, 205}}},
        {"turned and mirrored", true, 255, {{435, 240}, {400, 275}, {400, 205}, {365, 240}}},
        {"turned and faded", false, 128, {{400, 275}, {435, 240}, {365, 240}, {400, 205}}},
    };
    const Color4B full[4] = {Color4B(255, 0, 0, 255), Color4B(0, 255, 0, 255),
                             Color4B(0, 0, 255, 255), Color4B(255, 255, 255, 255)};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto s = engine::Sprite::create("quads.png");
        ASSERT_TRUE(s->hasPicture());
        s->setPosition(400, 240);
        s->setRotation(45);
        s->setFlippedX(c.flipX);
        s->setOpacity(c.opacity);
        app.scene().addChild(s);
        app.step();
        for (int q = 0; q < 4; ++q) {
            const Color4B got = app.pixel(c.at[q].x, c.at[q].y);
            // Over the black frame a faded quarter is its colour times the opacity.
            EXPECT_NEAR(got.r, full[q].r * c.opacity / 255, 2) << q;
            EXPECT_NEAR(got.g, full[q].g * c.opacity / 255, 2) << q;
            EXPECT_NEAR(got.b, full[q].b * c.opacity / 255, 2) << q;
        }
        // Outside the turned square's corners nothing is drawn.
        EXPECT_EQ(app.pixel(360, 280), Color4B(0, 0, 0, 255));
        s->removeFromParent();
    }
}

TEST(DrawTest, PicturesKeptPastShutdownAreLetGoSafely) {
    // Screens held by singletons die after the director: their textures went with the
    // renderer and must not be freed twice (the sanitizer build watches this).
    std::shared_ptr<engine::Sprite> sprite;
    std::shared_ptr<engine::Label> label;
    int before = engine::Node::getAliveCount();
    {
        HeadlessApp app;
        std::string dir = enginetest::makeAssetFolder("kept");
        enginetest::writePng(dir + "/p.png", 8, 8, {10, 20, 30, 255});
        sprite = engine::Sprite::create("p.png");
        engine::Log::setQuiet(true);
        label = engine::Label::createWithTTF("Bạn", "fonts/arial.ttf", 20);
        engine::Log::setQuiet(false);
        app.scene().addChild(sprite);
        app.scene().addChild(label);
        app.step(2);
        ASSERT_TRUE(sprite->hasPicture());
        EXPECT_GT(label->getContentSize().width, 0);
    }
    EXPECT_EQ(engine::Node::getAliveCount(), before + 2);
    sprite.reset();
    label.reset();
    EXPECT_EQ(engine::Node::getAliveCount(), before);
}

// A screen's labels are laid out once: a font size no label has used for a while is
// closed with its glyphs and opened again by the next label that needs it.
TEST(DrawTest, AFontSizeNoLabelUsesIsClosedAndOpensAgainWhenNeeded) {
    HeadlessApp app;
    enginetest::makeAssetFolder("fonts");
    engine::Log::setQuiet(true);
    auto still = engine::Label::createWithTTF("Bạn", "fonts/arial.ttf", 20);
    auto ticking = engine::Label::createWithTTF("0", "fonts/arial.ttf", 30);
    engine::Log::setQuiet(false);
    still->setPosition(200, 240);
    ticking->setPosition(600, 240);
    app.scene().addChild(still);
    app.scene().addChild(ticking);
    app.step();
    const auto shown = framePixels();
    const int open = engine::internal::openFonts();
    ASSERT_GE(open, 2);
    for (int i = 1; i <= 5; ++i) {
        ticking->setString(std::to_string(i % 2 == 0 ? 0 : 8));
        app.step();
    }
    EXPECT_EQ(engine::internal::closeUnusedFonts(3), open - 1);
    EXPECT_EQ(engine::internal::openFonts(), 1);
    // What was laid out stays as it was; laid out again, the text is the same.
    ticking->setString("0");
    app.step();
    EXPECT_EQ(framePixels(), shown);
    still->setString("Bạn ");
    still->setString("Bạn");
    app.step();
    EXPECT_EQ(engine::internal::openFonts(), 2);
    EXPECT_EQ(framePixels(), shown);
}

TEST(DrawTest, ATurnedSpriteLooksTheSameOnEveryFrame) {
    // Quarter turns are drawn from a turned copy, other turns directly.
    for (float angle : {30.0f, 90.0f}) {
        SCOPED_TRACE(angle);
        HeadlessApp app;
        std::string dir = enginetest::makeAssetFolder("turned");
        enginetest::writePng(dir + "/quads.png", 100, 100, {0, 0, 0, 255}, true);
        auto s = engine::Sprite::create("quads.png");
        s->setPosition(400, 240);
        s->setRotation(angle);
        app.scene().addChild(s);
        const engine::Vec2 probes[] = {{400, 280}, {440, 240}, {400, 200}, {360, 240}, {470, 300}};
        app.step();
        std::vector<Color4B> first;
        for (auto p : probes) first.push_back(app.pixel(p.x, p.y));
        app.step(5);
        for (size_t i = 0; i < first.size(); ++i) {
            SCOPED_TRACE(i);
            Color4B now = app.pixel(probes[i].x, probes[i].y);
            EXPECT_NEAR(now.r, first[i].r, 8);
            EXPECT_NEAR(now.g, first[i].g, 8);
            EXPECT_NEAR(now.b, first[i].b, 8);
        }
        // Tint and fade still apply to the turned copy; moving it keeps its look.
        s->setOpacity(0);
        app.step();
        EXPECT_EQ(app.pixel(400, 280), Color4B(0, 0, 0, 255));
        s->setOpacity(255);
        s->setPosition(300, 240);
        app.step(3);
        Color4B moved = app.pixel(300, 280);
        EXPECT_NEAR(moved.r, first[0].r, 8);
        EXPECT_NEAR(moved.g, first[0].g, 8);
    }
}

// One scripted scene frame by frame: squares that move and swap places in depth,
// a picture that grows (scaled copies), one that turns, one that fades, a clip.
std::vector<std::vector<uint32_t>> scriptedFrames(bool onlyChanged) {
    HeadlessApp app;
    std::string dir = enginetest::makeAssetFolder("changed");
    enginetest::writePng(dir + "/quads.png", 64, 64, {0, 0, 0, 255}, true);
    auto back = square(30, 90, 40, 0, 0);
    back->setContentSize(engine::Size(800, 480));
    app.scene().addChild(back, -1);
    auto red = square(255, 0, 0, 100, 100);
    auto green = square(0, 255, 0, 150, 150);
    app.scene().addChild(red, 1);
    app.scene().addChild(green, 2);
    auto grows = engine::Sprite::create("quads.png");
    grows->setPosition(500, 300);
    app.scene().addChild(grows, 3);
    auto turns = engine::Sprite::create("quads.png");
    turns->setPosition(620, 140);
    app.scene().addChild(turns, 3);
    auto fades = engine::Sprite::create("quads.png");
    fades->setPosition(300, 380);
    app.scene().addChild(fades, 4);
    std::vector<std::vector<uint32_t>> frames;
    engine::Director& d = engine::Director::getInstance();
    for (int i = 0; i < 40; ++i) {
        red->setPosition(100 + 7.3f * i, 100 + 2.1f * i);
        if (i == 10) red->setLocalZOrder(3);  // now above green, where they overlap
        if (i == 25) green->removeFromParent();
        grows->setScale(1 + 0.037f * i);
        turns->setRotation(i < 20 ? 9.0f * i : 90.0f);
        fades->setOpacity(static_cast<uint8_t>(255 - 6 * i));
        if (i == 30) fades->setVisible(false);
        if (onlyChanged)
            d.stepChanged(app.dt());
        else
            d.step(app.dt());
        frames.push_back(framePixels());
    }
    return frames;
}

TEST(DrawTest, DrawingOnlyWhatChangedGivesTheFramesDrawnWhole) {
    const auto whole = scriptedFrames(false);
    const auto changed = scriptedFrames(true);
    ASSERT_EQ(whole.size(), changed.size());
    for (size_t i = 0; i < whole.size(); ++i) {
        SCOPED_TRACE(i);
        size_t differing = 0;
        for (size_t p = 0; p < whole[i].size(); ++p) differing += whole[i][p] != changed[i][p];
        EXPECT_EQ(differing, 0u);
    }
    // And the frames did change: the script is no still picture.
    EXPECT_NE(whole.front(), whole.back());
}

// Frames of two pictures (one opaque, one see-through and faded) drawn at one scale
// after another, one scale a frame.
std::vector<std::vector<uint32_t>> scaledFrames(const std::vector<float>& scales) {
    HeadlessApp app;
    std::string dir = enginetest::makeAssetFolder("scaled");
    enginetest::writePng(dir + "/quads.png", 64, 64, {0, 0, 0, 255}, true);
    enginetest::writePng(dir + "/veil.png", 40, 40, {200, 220, 255, 90});
    auto back = square(30, 90, 40, 0, 0);
    back->setContentSize(engine::Size(800, 480));
    app.scene().addChild(back, -1);
    auto quads = engine::Sprite::create("quads.png");
    quads->setPosition(300, 240);
    app.scene().addChild(quads);
    auto veil = engine::Sprite::create("veil.png");
    veil->setPosition(520, 250);
    veil->setOpacity(170);
    app.scene().addChild(veil);
    std::vector<std::vector<uint32_t>> frames;
    for (float scale : scales) {
        quads->setScale(scale);
        veil->setScale(scale * 1.7f);
        app.step();
        frames.push_back(framePixels());
    }
    return frames;
}

TEST(DrawTest, APictureResizedEveryFrameLooksAsDrawnAtEachSizeAlone) {
    // Grows, shrinks to a size it never had, then comes back to one it had.
    const std::vector<float> scales = {1.3f, 1.55f, 1.8f, 2.45f, 2.1f, 1.55f, 0.7f};
    const auto resized = scaledFrames(scales);
    ASSERT_EQ(resized.size(), scales.size());
    for (size_t i = 0; i < scales.size(); ++i) {
        SCOPED_TRACE(scales[i]);
        const auto alone = scaledFrames({scales[i]});
        // Drawn resized in one pass it is filtered with other rounding than a kept copy:
        // a level at most, in these pictures without transparent edges.
        int most = 0;
        for (size_t p = 0; p < alone[0].size(); ++p)
            for (int shift = 0; shift < 24; shift += 8)
                most = std::max(most, std::abs(static_cast<int>((resized[i][p] >> shift) & 255) -
                                               static_cast<int>((alone[0][p] >> shift) & 255)));
        EXPECT_LE(most, 1);
    }
    EXPECT_NE(resized[0], resized[3]);
}

// A card-like picture: a transparent margin, a see-through rim, rounded corners and
// an opaque middle of four colours with a see-through stripe across one of them.
void writeCardPng(const std::string& path, int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int edge = std::min(std::min(x, w - 1 - x), std::min(y, h - 1 - y));
            const int dx = std::max(0, std::max(12 - x, x - (w - 13)));
            const int dy = std::max(0, std::max(12 - y, y - (h - 13)));
            SDL_Color c{static_cast<Uint8>(x < w / 2 ? 220 : 30), static_cast<Uint8>(4 * y),
                        static_cast<Uint8>(y < h / 2 ? 40 : 200), 255};
            if (edge < 5 || dx * dx + dy * dy > 81)
                c = SDL_Color{255, 255, 255, 0};
            else if (edge < 8 || dx * dx + dy * dy > 49)
                c.a = 120;
            else if (x > w / 2 && y >= h / 3 && y < h / 3 + 3)
                c.a = 200;
            Uint32* p =
                reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch) + x;
            *p = SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a);
        }
    ASSERT_EQ(IMG_SavePNG(s, path.c_str()), 0);
    SDL_FreeSurface(s);
}

// Kept copies are looked at once they have been drawn; from then on they are copied
// in parts. The parts give the frame drawn before, at full opacity, faded and tinted.
TEST(DrawTest, AKeptCopyCopiedInPartsGivesTheSamePixels) {
    HeadlessApp app;
    std::string dir = enginetest::makeAssetFolder("parts");
    writeCardPng(dir + "/card.png", 60, 80);
    auto back = square(90, 140, 200, 0, 0);
    back->setContentSize(engine::Size(800, 480));
    app.scene().addChild(back, -1);
    auto stripes = square(250, 250, 0, 0, 0);
    stripes->setContentSize(engine::Size(800, 30));
    stripes->setPosition(0, 225);
    app.scene().addChild(stripes, 0);
    struct Case {
        float x, y, scale;
        uint8_t opacity;
        engine::Color3B tint;
    };
    const Case cases[] = {
        {150, 240, 1.7f, 255, engine::Color3B::white()},
        {330, 240, 2.3f, 255, engine::Color3B::white()},
        {500, 250, 1.7f, 170, engine::Color3B::white()},
        {660, 230, 1.7f, 255, engine::Color3B(255, 120, 60)},
        {-20, 60, 2.3f, 255, engine::Color3B::white()},  // partly off the frame
    };
    for (const Case& c : cases) {
        auto card = engine::Sprite::create("card.png");
        card->setPosition(c.x, c.y);
        card->setScale(c.scale);
        card->setOpacity(c.opacity);
        card->setColor(c.tint);
        app.scene().addChild(card, 1);
    }
    engine::Director& d = engine::Director::getInstance();
    std::vector<std::vector<uint32_t>> frames;
    for (int i = 0; i < 3; ++i) {
        d.step(app.dt());
        std::vector<uint32_t> pixels(800 * 480);
        ASSERT_EQ(SDL_RenderReadPixels(engine::internal::currentRenderer(), nullptr,
                                       SDL_PIXELFORMAT_ARGB8888, pixels.data(), 800 * 4),
                  0);
        frames.push_back(std::move(pixels));
    }
    size_t differing = 0;
    for (size_t p = 0; p < frames[0].size(); ++p) differing += frames[0][p] != frames[2][p];
    EXPECT_EQ(differing, 0u);
    // The top-left of the first card's middle shows its own colour, not the background.
    const Color4B middle = app.pixel(140, 260);
    EXPECT_EQ(middle.r, 220);
    EXPECT_EQ(middle.b, 40);
}

// A picture drawn larger comes from its copy at that size (an opaque one goes straight
// onto the first frame that meets the size); either looks like SDL's own filtered stretch
// of the picture (or of the part of it a frame shows), blended where it is see-through,
// faded, tinted or added as SDL's own blending does it.
TEST(DrawTest, AKeptCopyLooksLikeTheRenderersOwnStretch) {
    HeadlessApp app;
    std::string dir = enginetest::makeAssetFolder("keptcopy");
    enginetest::writePng(dir + "/quads.png", 64, 64, {0, 0, 0, 255}, true);
    {
        // Without an alpha channel in the file: an opaque picture.
        SDL_Surface* rgba = IMG_Load((dir + "/quads.png").c_str());
        ASSERT_NE(rgba, nullptr);
        SDL_Surface* rgb = SDL_ConvertSurfaceFormat(rgba, SDL_PIXELFORMAT_RGB24, 0);
        SDL_FreeSurface(rgba);
        ASSERT_NE(rgb, nullptr);
        ASSERT_EQ(IMG_SavePNG(rgb, (dir + "/solid.png").c_str()), 0);
        SDL_FreeSurface(rgb);
    }
    writeCardPng(dir + "/card.png", 60, 80);
    const Color4B ground(90, 140, 200, 255);
    auto back = square(ground.r, ground.g, ground.b, 0, 0);
    back->setContentSize(engine::Size(800, 480));
    app.scene().addChild(back, -1);
    struct Case {
        const char* file;
        SDL_Rect part;  // of the picture, in its pixels
        float x, y, scale;
        uint8_t opacity = 255;
        engine::Color3B tint = engine::Color3B::white();
        bool additive = false;
    };
    // Centres and sizes on whole pixels, so the copy lands where the reference does.
    const Case cases[] = {
        {"solid.png", {0, 0, 64, 64}, 150, 240, 1.75f},
        {"solid.png", {16, 8, 40, 48}, 700, 300, 2.5f},
        {"quads.png", {0, 0, 64, 64}, 250, 100, 1.75f},
        {"card.png", {0, 0, 60, 80}, 350, 240, 1.5f},
        {"card.png", {10, 15, 40, 50}, 560, 200, 1.8f},
        {"card.png", {0, 0, 60, 80}, 460, 400, 1.5f, 255, engine::Color3B(255, 120, 60)},
        {"card.png", {0, 0, 60, 80}, 600, 400, 1.5f, 150},
        {"card.png", {0, 0, 60, 80}, 600, 60, 1.5f, 170, engine::Color3B(60, 200, 120)},
        {"card.png", {0, 0, 60, 80}, 460, 60, 1.5f, 200, engine::Color3B(120, 200, 255), true},
        {"card.png", {0, 0, 60, 80}, 740, 60, 1.5f, 255, engine::Color3B::white(), true},
    };
    for (const Case& c : cases) {
        auto texture = engine::TextureCache::getInstance().addImage(c.file);
        ASSERT_NE(texture, nullptr);
        auto frame = std::make_shared<engine::SpriteFrame>(
            texture, engine::Rect(c.part.x, c.part.y, c.part.w, c.part.h), false,
            engine::Vec2(0, 0), engine::Size(c.part.w, c.part.h));
        auto sprite = engine::Sprite::createWithSpriteFrame(frame);
        sprite->setPosition(c.x, c.y);
        sprite->setScale(c.scale);
        sprite->setOpacity(c.opacity);
        sprite->setColor(c.tint);
        sprite->setAdditiveBlending(c.additive);
        app.scene().addChild(sprite, 1);
    }
    // The reference: each part stretched by SDL and blended onto the ground (faded,
    // tinted, added) by SDL.
    SDL_Surface* expected =
        SDL_CreateRGBSurfaceWithFormat(0, 800, 480, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(expected, nullptr);
    SDL_FillRect(expected, nullptr,
                 SDL_MapRGBA(expected->format, ground.r, ground.g, ground.b, 255));
    for (const Case& c : cases) {
        SDL_Surface* loaded = IMG_Load((dir + "/" + c.file).c_str());
        ASSERT_NE(loaded, nullptr);
        SDL_Surface* picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(loaded);
        ASSERT_NE(picture, nullptr);
        const int w = static_cast<int>(c.part.w * c.scale),
                  h = static_cast<int>(c.part.h * c.scale);
        SDL_Surface* stretched =
            SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(stretched, nullptr);
        SDL_Rect to{0, 0, w, h};
        ASSERT_EQ(SDL_SoftStretchLinear(picture, &c.part, stretched, &to), 0);
        SDL_SetSurfaceBlendMode(stretched, c.additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
        SDL_SetSurfaceAlphaMod(stretched, c.opacity);
        SDL_SetSurfaceColorMod(stretched, c.tint.r, c.tint.g, c.tint.b);
        SDL_Rect at{static_cast<int>(c.x) - w / 2, 480 - static_cast<int>(c.y) - h / 2, w, h};
        ASSERT_EQ(SDL_BlitSurface(stretched, nullptr, expected, &at), 0);
        SDL_FreeSurface(stretched);
        SDL_FreeSurface(picture);
    }
    engine::Director& d = engine::Director::getInstance();
    std::vector<std::vector<uint32_t>> frames;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        d.step(app.dt());
        std::vector<uint32_t> pixels(800 * 480);
        ASSERT_EQ(SDL_RenderReadPixels(engine::internal::currentRenderer(), nullptr,
                                       SDL_PIXELFORMAT_ARGB8888, pixels.data(), 800 * 4),
                  0);
        int most = 0;
        for (int y = 0; y < 480; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(
                static_cast<const uint8_t*>(expected->pixels) + y * expected->pitch);
            for (int x = 0; x < 800; ++x)
                for (int shift = 0; shift < 24; shift += 8)
                    most = std::max(
                        most, std::abs(static_cast<int>((pixels[y * 800 + x] >> shift) & 255) -
                                       static_cast<int>((row[x] >> shift) & 255)));
        }
        // The two filters round their weights differently: a few levels at most, beside
        // sharp edges; a copy shifted by half a pixel or taken from the wrong part is off
        // by a hundred or more there.
        EXPECT_LE(most, 3);
        frames.push_back(std::move(pixels));
        if (i == 0) {
            // The two opaque ones went straight onto the frame; their copies are made
            // between frames.
            int made = 0;
            while (engine::internal::makeWaitingCopies()) ++made;
            EXPECT_EQ(made, 2);
        }
    }
    // Drawn straight the first time, from their copies after: the same pixels.
    for (size_t f = 1; f < frames.size(); ++f) {
        size_t differing = 0;
        for (size_t p = 0; p < frames[0].size(); ++p) differing += frames[0][p] != frames[f][p];
        EXPECT_EQ(differing, 0u) << f;
    }
    SDL_FreeSurface(expected);
}

// The renderer's own premultiplying gives SDL's values for every colour value and alpha,
// row by row in a picture whose rows are wider than it, the margins left alone.
TEST(DrawTest, PremultiplyingGivesSDLsValues) {
    const int w = 256, h = 256, stride = w + 3;
    std::vector<uint32_t> mine(static_cast<size_t>(stride) * h, 0xdeadbeefu);
    for (int a = 0; a < h; ++a)
        for (int v = 0; v < w; ++v)
            mine[static_cast<size_t>(a) * stride + v] =
                static_cast<uint32_t>(a) << 24 | static_cast<uint32_t>(v) << 16 |
                static_cast<uint32_t>(255 - v) << 8 | static_cast<uint32_t>((v * 7) & 255);
    std::vector<uint32_t> sdl = mine;
    engine::internal::premultiply(mine.data(), w, h, stride * 4);
    ASSERT_EQ(SDL_PremultiplyAlpha(w, h, SDL_PIXELFORMAT_ARGB8888, sdl.data(), stride * 4,
                                   SDL_PIXELFORMAT_ARGB8888, sdl.data(), stride * 4),
              0);
    size_t differing = 0;
    for (int a = 0; a < h; ++a)
        for (int v = 0; v < stride; ++v) differing += mine[a * stride + v] != sdl[a * stride + v];
    EXPECT_EQ(differing, 0u);
    EXPECT_EQ(mine[w], 0xdeadbeefu);
    // Colours 200, 55, 120 at alpha 128: 100.4, 27.6, 60.2, cut.
    EXPECT_EQ(mine[static_cast<size_t>(128) * stride + 200], 0x80641b3cu);
}

// A backdrop (a full-frame square or only part of the frame, a translucent stretched
// picture, a square that moves now and then, a dimming layer shown halfway) under a
// square that moves every frame; the backdrop drawn as one picture or not, its picture
// made a strip of `stripPixels` a frame (0: as the game does). *used: a picture of it
// was in use in some frame.
std::vector<std::vector<uint32_t>> backdropFrames(bool asOnePicture, bool covering, bool whole,
                                                  long stripPixels = 0, bool* used = nullptr) {
    HeadlessApp app;
    const long strips = engine::internal::setPictureStripPixels(stripPixels);
    if (stripPixels == 0) engine::internal::setPictureStripPixels(strips);
    std::string dir = enginetest::makeAssetFolder("onepicture");
    enginetest::writePng(dir + "/quads.png", 64, 64, {0, 0, 0, 255}, true);
    enginetest::writePng(dir + "/veil.png", 40, 40, {200, 220, 255, 90});
    auto backdrop = engine::Node::create();
    backdrop->setDrawnAsOnePicture(asOnePicture);
    auto floor = square(30, 90, 40, 0, 0);
    floor->setContentSize(covering ? engine::Size(800, 480) : engine::Size(500, 300));
    backdrop->addChild(floor, 0);
    auto veil = engine::Sprite::create("veil.png");
    veil->setPosition(380, 220);
    veil->setScale(3.3f);
    backdrop->addChild(veil, 1);
    auto step = square(200, 40, 40, 50, 50);
    backdrop->addChild(step, 2);
    auto dim = LayerColor::create(Color4B(0, 0, 0, 100), 800, 480);
    dim->setVisible(false);
    backdrop->addChild(dim, 3);
    app.scene().addChild(backdrop, 0);
    auto mover = engine::Sprite::create("quads.png");
    app.scene().addChild(mover, 1);
    std::vector<std::vector<uint32_t>> frames;
    if (used) *used = false;
    for (int i = 0; i < 80; ++i) {
        mover->setPosition(100 + 13.7f * i, 200 + 3.1f * i);
        if (i % 40 == 5) step->setPosition(50 + 5.0f * i, 50);
        if (i == 45) dim->setVisible(true);
        if (whole)
            engine::Director::getInstance().step(app.dt());
        else
            app.step();
        frames.push_back(framePixels());
        if (used && engine::internal::picturesInUse() > 0) *used = true;
    }
    engine::internal::setPictureStripPixels(strips);
    return frames;
}

TEST(DrawTest, ASubtreeDrawnAsOnePictureLooksAsDrawnDirectly) {
    // Strips of the game's size (the whole frame at once here) and of a tenth of the
    // frame, so the picture is made over several frames, strip edges included.
    for (long strip : {0l, 800l * 48 + 100})
        for (bool covering : {true, false})
            for (bool whole : {false, true}) {
                SCOPED_TRACE(strip == 0 ? "strips as the game's" : "strips of a tenth");
                SCOPED_TRACE(covering ? "covering the frame" : "covering part of it");
                SCOPED_TRACE(whole ? "frames drawn whole" : "what changed drawn");
                const auto direct = backdropFrames(false, covering, whole);
                bool used = false;
                const auto one = backdropFrames(true, covering, whole, strip, &used);
                // Only a picture that covers every pixel stands for the drawing.
                EXPECT_EQ(used, covering);
                ASSERT_EQ(direct.size(), one.size());
                for (size_t i = 0; i < direct.size(); ++i) {
                    SCOPED_TRACE(i);
                    size_t differing = 0;
                    // The colours; the frame's own alpha is never shown (blending onto
                    // the offscreen frame leaves it a little under 255 here and there).
                    for (size_t p = 0; p < direct[i].size(); ++p)
                        differing += ((direct[i][p] ^ one[i][p]) & 0xffffffu) != 0;
                    EXPECT_EQ(differing, 0u);
                }
                // The backdrop's own changes reach the frame.
                EXPECT_NE(direct[4], direct[6]);
            }
}

}  // namespace
