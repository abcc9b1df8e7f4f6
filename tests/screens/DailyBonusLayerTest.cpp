#include "screens/DailyBonusLayer.h"

#include <algorithm>

#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/ParticleExplosion.h"
#include "engine/Sprite.h"
#include "shell/MainLayer.h"
#include "tests/screens/ScreenFixture.h"

namespace {

class DailyBonusLayerTest : public ScreenFixture {
protected:
    // The popup alone, with a handler that only counts.
    DailyBonusLayer* openPopup() {
        popup = std::make_shared<DailyBonusLayer>([this](engine::MenuItem* sender) {
            ++closes;
            closedBy = sender;
        });
        scene->addChild(popup, 5);
        app->step();
        return popup.get();
    }
    int bursts() const {
        int n = 0;
        for (const auto& child : popup->getChildren())
            if (dynamic_cast<engine::ParticleExplosion*>(child.get())) ++n;
        return n;
    }
    void TearDown() override {
        if (popup) popup->removeFromParent();
        popup.reset();
        ScreenFixture::TearDown();
    }

    // The main menu as launch opens it, with its popup once the delay is over.
    DailyBonusLayer* openMenuWithBonus() {
        Settings::ShowBonus = true;
        menu = open(std::make_shared<MainLayer>());
        app->advance(0.6f);
        auto* shown = dynamic_cast<DailyBonusLayer*>(menu->getDailyBonusLayer());
        return shown;
    }

    std::shared_ptr<DailyBonusLayer> popup;
    MainLayer* menu = nullptr;
    int closes = 0;
    engine::MenuItem* closedBy = nullptr;
};

TEST_F(DailyBonusLayerTest, CountdownWhileNotDue) {
    struct Case {
        const char* name;
        std::int64_t diff;
        const char* text;
    } cases[] = {
        {"one second short of 24 h", 86399, "0h:1m"},
        {"5 h 61 s", 3600 * 5 + 61, "18h:59m"},
        {"clock set back 90 s", -90, "23h:61m"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Settings::LastBonusTime = static_cast<double>(now - c.diff);
        Settings::TotalChipsFloat = 777.0;
        openPopup();
        EXPECT_EQ(popup->getBonusChips(), 0.0);
        EXPECT_EQ(popup->getLabel()->getString(), c.text);
        EXPECT_EQ(popup->getGoldBox()->getOpacity(), 128);
        EXPECT_NE(popup->findByName("okButton"), nullptr);
        EXPECT_EQ(popup->findByName("watchButton"), nullptr);
        EXPECT_EQ(bursts(), 0);
        tapNamed(popup.get(), "okButton");
        EXPECT_EQ(closes, 1);
        EXPECT_EQ(closedBy, popup->findByName("okButton"));
        EXPECT_EQ(Settings::TotalChipsFloat, 777.0);
        EXPECT_EQ(Settings::LastBonusTime, static_cast<double>(now - c.diff));
        popup->removeFromParent();
        popup.reset();
        closes = 0;
    }
}

TEST_F(DailyBonusLayerTest, DueWithoutVideo) {
    Settings::LastBonusTime = 0;
    Settings::TotalHands = 0;
    video->status["dailybonus_video"] = VideoPlugin::kZoneReady;
    openPopup();
    EXPECT_EQ(popup->getBonusChips(), 100000.0);
    EXPECT_EQ(popup->getBonusTime(), static_cast<double>(now));
    EXPECT_EQ(popup->getLabel()->getString(), "100.000$");
    EXPECT_EQ(popup->getGoldBox()->getOpacity(), 255);
    // No hand played yet: no video, even with one ready.
    EXPECT_EQ(popup->findByName("watchButton"), nullptr);
    EXPECT_NE(popup->findByName("okButton"), nullptr);
    EXPECT_EQ(bursts(), 7);
    // The bursts end and remove themselves.
    app->advance(4.0f);
    EXPECT_EQ(bursts(), 0);
}

TEST_F(DailyBonusLayerTest, DueExactlyAfterADay) {
    Settings::LastBonusTime = static_cast<double>(now - 86400);
    openPopup();
    EXPECT_EQ(popup->getBonusChips(), 100000.0);
}

TEST_F(DailyBonusLayerTest, TheMenuPaysADueBonusAndReleasesTheGifts) {
    Settings::LastBonusTime = 0;
    Settings::TotalChipsFloat = 1000.0;
    Settings::CheckGift500k = Settings::CheckGift1M = true;
    DailyBonusLayer* shown = openMenuWithBonus();
    ASSERT_NE(shown, nullptr);
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), Sound::kDailyBonus), sounds.end());
    EXPECT_TRUE(Settings::Gift500k && Settings::Gift1M);
    EXPECT_FALSE(Settings::CheckGift500k || Settings::CheckGift1M);
    tapNamed(shown, "okButton");
    app->step();
    EXPECT_EQ(menu->getDailyBonusLayer(), nullptr);
    EXPECT_EQ(Settings::TotalChipsFloat, 101000.0);
    EXPECT_EQ(storedDouble("total_chips_float"), 101000.0);
    EXPECT_EQ(storedDouble("last_bonus_time"), static_cast<double>(now));
}

TEST_F(DailyBonusLayerTest, TheMenuPaysNothingWhileNotDue) {
    Settings::LastBonusTime = static_cast<double>(now - 60);
    Settings::TotalChipsFloat = 1000.0;
    Settings::CheckGift500k = true;
    DailyBonusLayer* shown = openMenuWithBonus();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(std::find(sounds.begin(), sounds.end(), Sound::kDailyBonus), sounds.end());
    tapNamed(shown, "okButton");
    app->step();
    EXPECT_EQ(menu->getDailyBonusLayer(), nullptr);
    EXPECT_EQ(Settings::TotalChipsFloat, 1000.0);
    EXPECT_EQ(Settings::LastBonusTime, static_cast<double>(now - 60));
    EXPECT_TRUE(Settings::CheckGift500k);
    EXPECT_FALSE(Settings::Gift500k);
}

TEST_F(DailyBonusLayerTest, WatchingTheVideoThenSkippingGivesTwoHundredThousand) {
    Settings::LastBonusTime = 0;
    Settings::TotalHands = 3;
    Settings::TotalChipsFloat = 0.0;
    video->status["dailybonus_video"] = VideoPlugin::kZoneReady;
    DailyBonusLayer* shown = openMenuWithBonus();
    ASSERT_NE(shown, nullptr);
    ASSERT_NE(shown->findByName("watchButton"), nullptr);
    EXPECT_EQ(shown->findByName("okButton"), nullptr);
    EXPECT_NE(shown->findByName("extraContent"), nullptr);
    EXPECT_FLOAT_EQ(shown->getGoldBox()->getScale(), 0.75f);
    tapNamed(shown, "watchButton");
    ASSERT_EQ(video->shown, (std::vector<std::string>{"dailybonus_video"}));
    video->finish(true);
    ASSERT_FALSE(notices.empty());
    EXPECT_EQ(notices.back().text, "Chúc mừng! Bạn vừa nhận thêm 100.000 chip!");
    // The popup stays open until skip.
    EXPECT_EQ(menu->getDailyBonusLayer(), shown);
    tapNamed(shown, "skipButton");
    app->step();
    EXPECT_EQ(menu->getDailyBonusLayer(), nullptr);
    EXPECT_EQ(Settings::TotalChipsFloat, 200000.0);
    EXPECT_EQ(storedDouble("total_chips_float"), 200000.0);
}

TEST_F(DailyBonusLayerTest, BackKeyDoesNotClose) {
    Settings::LastBonusTime = static_cast<double>(now);
    openPopup();
    app->pressBack();
    EXPECT_EQ(closes, 0);
    EXPECT_EQ(popup->findByName("turnBackButton"), nullptr);
}

}  // namespace
