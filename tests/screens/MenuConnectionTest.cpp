// This folder's screens reached from the main menu of a real launch, and back.
#include "screens/AssetsLayer.h"
#include "screens/CharactersLayer.h"
#include "screens/DailyBonusLayer.h"
#include "screens/FreeChipLayer.h"
#include "tests/shell/ShellFixture.h"

namespace {

class MenuConnectionTest : public ShellFixture {
protected:
    // A tap, then long enough for a scaling button's handler to run.
    void press(const std::string& name) {
        tap(name);
        app->advance(0.3f);
        app->step();
    }
    BaseGameLayer* top() { return manager().currentLayer(); }
};

TEST_F(MenuConnectionTest, TheDailyBonusOpensAtLaunch) {
    Settings::LastBonusTime = 0;
    launch();
    app->advance(0.6f);
    ASSERT_NE(mainLayer(), nullptr);
    auto* popup = dynamic_cast<DailyBonusLayer*>(mainLayer()->getDailyBonusLayer());
    ASSERT_NE(popup, nullptr);
    const double before = Settings::TotalChipsFloat;
    press("okButton");
    EXPECT_EQ(mainLayer()->getDailyBonusLayer(), nullptr);
    EXPECT_EQ(Settings::TotalChipsFloat, before + 100000.0);
}

TEST_F(MenuConnectionTest, EveryScreenOpensAndComesBack) {
    launchToMenu();
    ASSERT_NE(mainLayer(), nullptr);

    press("charactersButton");
    ASSERT_NE(dynamic_cast<CharactersLayer*>(top()), nullptr);
    app->pressBack();
    app->step();
    ASSERT_NE(mainLayer(), nullptr);
    EXPECT_TRUE(mainLayer()->isVisible());

    press("assetsButton");
    ASSERT_NE(dynamic_cast<AssetsLayer*>(top()), nullptr);
    press("turnBackButton");
    ASSERT_NE(mainLayer(), nullptr);
    EXPECT_TRUE(mainLayer()->isVisible());

    press("freeChipsButton");
    ASSERT_NE(dynamic_cast<FreeChipLayer*>(top()), nullptr);
    EXPECT_EQ(manager().getLayers().size(), 1u);
    app->pressBack();
    app->step();
    ASSERT_NE(mainLayer(), nullptr);
    EXPECT_EQ(manager().getLayers().size(), 1u);
}

}  // namespace
