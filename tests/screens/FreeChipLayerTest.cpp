#include "screens/FreeChipLayer.h"

#include "engine/Sprite.h"
#include "shell/MainLayer.h"
#include "tests/screens/ScreenFixture.h"

namespace {

class FreeChipLayerTest : public ScreenFixture {
protected:
    FreeChipLayer* openFreeChips() {
        screen = open(std::make_shared<FreeChipLayer>());
        return screen;
    }
    // The y of a card as a fraction of the visible height; -1 without one.
    float slotOf(engine::Sprite* card) const {
        if (!card) return -1.0f;
        return card->getPositionY() / engine::Director::getInstance().getVisibleSize().height;
    }
    void claim(engine::Sprite* card) {
        ASSERT_NE(card, nullptr);
        tap(card->findByName("claimButton"));
    }

    FreeChipLayer* screen = nullptr;
};

TEST_F(FreeChipLayerTest, CardsFollowTheRules) {
    video->status["adcolony_video"] = VideoPlugin::kZoneReady;
    struct Case {
        const char* name;
        bool gift500k, gift1M, lucky, videoBonus;
        float lucky_, g500k, g1M, vid;
    } cases[] = {
        {"both start-up gifts", true, true, true, true, -1, 0.35f, 0.65f, -1},
        {"500k and lucky", true, false, true, false, 0.35f, 0.65f, -1, -1},
        {"1M and lucky", false, true, true, false, 0.35f, -1, 0.65f, -1},
        {"lucky only", false, false, true, true, 0.5f, -1, -1, -1},
        {"500k only", true, false, false, true, -1, 0.5f, -1, -1},
        {"1M only", false, true, false, false, -1, -1, 0.5f, -1},
        {"video only", false, false, false, true, -1, -1, -1, 0.5f},
        {"nothing", false, false, false, false, -1, -1, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Settings::Gift500k = c.gift500k;
        Settings::Gift1M = c.gift1M;
        Settings::LuckyGift = c.lucky;
        Settings::VideoChipBonus = c.videoBonus;
        openFreeChips();
        EXPECT_FLOAT_EQ(slotOf(screen->getLuckyCard()), c.lucky_);
        EXPECT_FLOAT_EQ(slotOf(screen->getGift500kCard()), c.g500k);
        EXPECT_FLOAT_EQ(slotOf(screen->getGift1MCard()), c.g1M);
        EXPECT_FLOAT_EQ(slotOf(screen->getVideoCard()), c.vid);
        manager().GoBack();
        app->step();
    }
}

TEST_F(FreeChipLayerTest, NoVideoReadyShowsNoVideoCard) {
    Settings::VideoChipBonus = true;
    openFreeChips();
    EXPECT_EQ(screen->getVideoCard(), nullptr);
    EXPECT_NE(screen->findByName("turnBackButton"), nullptr);
}

TEST_F(FreeChipLayerTest, EachGiftIsClaimedOnce) {
    struct Case {
        const char* name;
        bool* flag;
        engine::Sprite* (FreeChipLayer::*card)() const;
        double chips;
        const char* message;
    } cases[] = {
        {"lucky", &Settings::LuckyGift, &FreeChipLayer::getLuckyCard, 1000.0,
         "Chúc Mừng! Bạn vừa nhận được 1.000 chíp may mắn!"},
        {"500k", &Settings::Gift500k, &FreeChipLayer::getGift500kCard, 500000.0,
         "Chúc Mừng! Bạn vừa nhận được 500.000 chíp khởi nghiệp!"},
        {"1M", &Settings::Gift1M, &FreeChipLayer::getGift1MCard, 1000000.0,
         "Chúc Mừng! Bạn vừa nhận được 1.000.000 chíp khởi nghiệp!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Settings::TotalChipsFloat = 2000.0;
        *c.flag = true;
        openFreeChips();
        engine::Sprite* card = (screen->*c.card)();
        ASSERT_NE(card, nullptr);
        const engine::Vec2 button = centreOf(card->findByName("claimButton"));
        sounds.clear();
        claim(card);
        EXPECT_TRUE(sounds.empty());
        EXPECT_EQ(engine::MessageBox::currentTitle(), "CHÚC MỪNG");
        EXPECT_EQ(dismissMessage(), c.message);
        EXPECT_EQ((screen->*c.card)(), nullptr);
        EXPECT_FALSE(*c.flag);
        EXPECT_EQ(Settings::TotalChipsFloat, 2000.0 + c.chips);
        EXPECT_EQ(storedDouble("total_chips_float"), 2000.0 + c.chips);
        // The same spot again claims nothing.
        app->tap(button.x, button.y);
        app->advance(0.3f);
        EXPECT_EQ(dismissMessage(), "");
        EXPECT_EQ(Settings::TotalChipsFloat, 2000.0 + c.chips);
        manager().GoBack();
        app->step();
    }
}

TEST_F(FreeChipLayerTest, TheLuckyGiftWaitsWhileBothStartUpGiftsArePending) {
    Settings::Gift500k = Settings::Gift1M = Settings::LuckyGift = true;
    Settings::TotalChipsFloat = 1000.0;
    openFreeChips();
    EXPECT_EQ(screen->getLuckyCard(), nullptr);
    claim(screen->getGift500kCard());
    dismissMessage();
    claim(screen->getGift1MCard());
    dismissMessage();
    EXPECT_EQ(Settings::TotalChipsFloat, 1000.0 + 1500000.0);
    sounds.clear();
    tapNamed(screen, "turnBackButton");
    app->step();
    EXPECT_NE(dynamic_cast<MainLayer*>(top()), nullptr);
    EXPECT_EQ(sounds, (std::vector<std::string>{Sound::kBubble}));
    EXPECT_EQ(manager().getLayers().size(), 1u);
    openFreeChips();
    EXPECT_NE(screen->getLuckyCard(), nullptr);
}

TEST_F(FreeChipLayerTest, AFailedVideoBringsTheCardBack) {
    Settings::VideoChipBonus = true;
    video->status["adcolony_video"] = VideoPlugin::kZoneReady;
    openFreeChips();
    claim(screen->getVideoCard());
    EXPECT_EQ(screen->getVideoCard(), nullptr);
    EXPECT_EQ(video->shown, (std::vector<std::string>{"adcolony_video"}));
    video->finish(false);
    EXPECT_TRUE(Settings::VideoChipBonus);
    manager().GoBack();
    app->step();
    openFreeChips();
    EXPECT_NE(screen->getVideoCard(), nullptr);
}

}  // namespace
