// Every screen of this folder drawn on the headless backend at the small and
// the large tier, saved under the build's screenshots folder for a look.
#include "engine/Director.h"
#include "screens/AssetsLayer.h"
#include "screens/BetLimitLayer.h"
#include "screens/CharactersLayer.h"
#include "screens/DailyBonusLayer.h"
#include "screens/FreeChipLayer.h"
#include "tests/screens/ScreenFixture.h"

namespace {

struct Tier {
    const char* name;
    int width, height;
};

class ScreenshotsTest : public ScreenFixture, public ::testing::WithParamInterface<Tier> {
protected:
    const char* tier() const override { return GetParam().name; }
    int frameWidth() const override { return GetParam().width; }
    int frameHeight() const override { return GetParam().height; }

    // The frame is not one flat colour: the screen drew something.
    void expectDrawn() {
        const engine::Size v = engine::Director::getInstance().getVisibleSize();
        const engine::Color4B corner = app->pixel(v.width - 2, 2);
        int differing = 0;
        for (int i = 1; i < 10; ++i) {
            const engine::Color4B p = app->pixel(v.width * i / 10, v.height * i / 10);
            if (!(p == corner)) ++differing;
        }
        EXPECT_GT(differing, 0);
    }
};

TEST_P(ScreenshotsTest, EveryScreen) {
    Settings::TotalChipsFloat = 2500000.0;
    Settings::TotalHands = 5;
    Settings::BoughtCar = 2;
    Settings::Gift500k = Settings::LuckyGift = true;
    engine::Store::shared().setInt("aiplayer0", 1);
    engine::Store::shared().setInt("aiplayer1", 6);

    open(std::make_shared<BetLimitLayer>());
    ASSERT_TRUE(shot("bet-limit"));
    expectDrawn();
    manager().GoBack();

    open(std::make_shared<CharactersLayer>());
    ASSERT_TRUE(shot("characters"));
    expectDrawn();
    manager().GoBack();

    open(std::make_shared<FreeChipLayer>());
    ASSERT_TRUE(shot("free-chips"));
    expectDrawn();
    manager().GoBack();

    open(std::make_shared<AssetsLayer>());
    ASSERT_TRUE(shot("assets"));
    expectDrawn();
    manager().GoBack();

    const struct {
        const char* name;
        double lastBonus;
        bool video;
    } bonuses[] = {
        {"daily-bonus-wait", static_cast<double>(now - 3600), false},
        {"daily-bonus-due", 0.0, false},
        {"daily-bonus-video", 0.0, true},
    };
    for (const auto& b : bonuses) {
        Settings::LastBonusTime = b.lastBonus;
        video->status["dailybonus_video"] = b.video ? VideoPlugin::kZoneReady : 0;
        auto popup = std::make_shared<DailyBonusLayer>(nullptr);
        scene->addChild(popup, 5);
        app->advance(0.3f);
        ASSERT_TRUE(shot(b.name));
        expectDrawn();
        popup->removeFromParent();
    }
}

INSTANTIATE_TEST_SUITE_P(Tiers, ScreenshotsTest,
                         ::testing::Values(Tier{"small", 800, 480}, Tier{"large", 1920, 1080}),
                         [](const ::testing::TestParamInfo<Tier>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
