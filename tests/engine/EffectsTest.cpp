#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "TestImages.h"
#include "engine/Audio.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/ParticleExplosion.h"
#include "engine/testing/HeadlessApp.h"

namespace {

using engine::testing::HeadlessApp;

// A short silent WAV: 16-bit mono, 8000 Hz, 800 samples.
void writeSilentWav(const std::string& path) {
    std::string wav = "RIFF";
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) wav.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    auto u16 = [&](uint16_t v) {
        wav.push_back(static_cast<char>(v & 0xff));
        wav.push_back(static_cast<char>(v >> 8));
    };
    u32(36 + 1600);
    wav += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(8000);
    u32(16000);
    u16(2);
    u16(16);
    wav += "data";
    u32(1600);
    wav.append(1600, '\0');
    std::ofstream(path, std::ios::binary) << wav;
}

TEST(EffectsTest, ExplosionEmitsItsCountFallsAndRemovesItself) {
    HeadlessApp app;
    std::string dir = enginetest::makeAssetFolder("particles");
    enginetest::writePng(dir + "/chip.png", 20, 20, {255, 200, 0, 255});
    auto burst = engine::ParticleExplosion::create(15);
    burst->setSpeed(200);
    burst->setSpeedVar(150);
    burst->setGravity(engine::Vec2(0, -125));
    burst->setStartColor(engine::Color4F(1, 1, 1, 1));
    burst->setEndColor(engine::Color4F(1, 1, 1, 1));
    burst->setStartSize(15);
    burst->setTexture("chip.png");
    burst->setAutoRemoveOnFinish(true);
    burst->setPosition(400, 240);
    std::weak_ptr<engine::Node> watch = burst;
    app.scene().addChild(burst);
    burst.reset();
    app.advance(0.2f);
    ASSERT_FALSE(watch.expired());
    EXPECT_EQ(std::static_pointer_cast<engine::ParticleExplosion>(watch.lock())->getParticleCount(),
              15);
    app.advance(3);  // the preset's longest life is 2 s
    EXPECT_TRUE(watch.expired());
}

TEST(EffectsTest, SoundsPlayOnceAndFailQuietly) {
    HeadlessApp app;
    std::string dir = enginetest::makeAssetFolder("sounds");
    writeSilentWav(dir + "/click.wav");
    engine::Log::setQuiet(true);
    auto& audio = engine::Audio::getInstance();
    int before = audio.getPlayCount();
    bool played = audio.playEffect("click.wav");
    if (audio.isDeviceOpen()) {
        EXPECT_TRUE(played);
        EXPECT_EQ(audio.getPlayCount(), before + 1);
        EXPECT_EQ(audio.getLastEffect(), "click.wav");
    }
    EXPECT_FALSE(audio.playEffect("sounds/none.wav"));
    audio.setEnabled(false);
    EXPECT_FALSE(audio.playEffect("click.wav"));
    audio.setEnabled(true);
    engine::Log::setQuiet(false);
}

TEST(EffectsTest, PreparedSoundsLoadOnTheirOwnThreadAndPlaysWaitForThem) {
    HeadlessApp app;
    std::string dir = enginetest::makeAssetFolder("prepared");
    std::filesystem::create_directories(dir + "/sounds");
    writeSilentWav(dir + "/sounds/click.wav");
    writeSilentWav(dir + "/sounds/deal.wav");
    std::ofstream(dir + "/sounds/notes.txt") << "not a sound";
    std::ofstream(dir + "/sounds/broken.wav") << "not a sound either";
    engine::Log::setQuiet(true);
    auto& audio = engine::Audio::getInstance();
    audio.shutdown();
    const int warnings = engine::Log::warningCount();

    audio.setEnabled(false);
    audio.prepare("sounds");
    EXPECT_FALSE(audio.isPreparing());
    audio.setEnabled(true);

    audio.prepare("sounds");
    // Asked for while the device opens: queued, and played once it is open.
    EXPECT_TRUE(audio.playEffect("sounds/deal.wav"));
    for (int i = 0; i < 500 && audio.isPreparing(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_FALSE(audio.isPreparing());
    if (audio.isDeviceOpen()) {
        EXPECT_EQ(audio.getPlayCount(), 1);
        EXPECT_EQ(audio.getLastEffect(), "sounds/deal.wav");
        // The unreadable one said so once, on its own thread; the text file was no sound.
        EXPECT_EQ(engine::Log::warningCount(), warnings + 1);
        EXPECT_TRUE(audio.playEffect("sounds/click.wav"));
        EXPECT_EQ(audio.getPlayCount(), 2);
        EXPECT_FALSE(audio.playEffect("sounds/broken.wav"));
        EXPECT_EQ(engine::Log::warningCount(), warnings + 1);
    }
    // Tried once: a second prepare starts nothing.
    audio.prepare("sounds");
    EXPECT_FALSE(audio.isPreparing());
    audio.shutdown();
    engine::Log::setQuiet(false);
}

TEST(EffectsTest, VietnameseLabelsRenderAndFollowTheirText) {
    HeadlessApp app;
    enginetest::makeAssetFolder("labels");
    engine::Log::setQuiet(true);  // the game's font is not here: the system font stands in
    auto label =
        engine::Label::createWithTTF("Bạn chỉ được chọn tối đa 3 nhân vật!", "fonts/arial.ttf", 24);
    engine::Log::setQuiet(false);
    label->setPosition(400, 240);
    label->setTextColor(engine::Color4B(255, 255, 0, 255));
    app.scene().addChild(label);
    app.step();
    engine::Size wide = label->getContentSize();
    EXPECT_GT(wide.width, 300);
    EXPECT_GT(wide.height, 20);
    // Some pixel inside the text is yellow.
    bool yellow = false;
    for (int x = static_cast<int>(400 - wide.width / 2); x < 400 + wide.width / 2 && !yellow; ++x)
        for (int y = 230; y < 250 && !yellow; ++y) {
            engine::Color4B c = app.pixel(static_cast<float>(x), static_cast<float>(y));
            yellow = c.r > 200 && c.g > 200 && c.b < 60;
        }
    EXPECT_TRUE(yellow);
    label->setString("3");
    EXPECT_LT(label->getContentSize().width, wide.width / 5);
    auto wrapped =
        engine::Label::createWithTTF("một hai ba bốn năm sáu bảy tám", "fonts/arial.ttf", 20,
                                     engine::Size(120, 0), engine::TextHAlignment::Center);
    EXPECT_EQ(wrapped->getContentSize().width, 120);
    EXPECT_GT(wrapped->getContentSize().height, 2 * label->getContentSize().height);
}

}  // namespace
