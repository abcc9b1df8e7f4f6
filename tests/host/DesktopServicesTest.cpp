/*
 * Drives the desktop video, sharing, leaderboard and network services through the running menu,
 * from a helper call to the overlay it opens and on to the chips, notices and files it leaves
 * behind. The fixture installs the services before the menu launches, and the tests then move the
 * app on by steps or seconds and look up overlays by name. Settings, the shared store and the
 * helpers are global state, so each test sets the values it depends on. Where persistence matters,
 * a second object is opened on the same folder to read what reached the disk.
 */
#include <fstream>

#include "engine/store/Store.h"
#include "host/BoardOverlay.h"
#include "host/DesktopLeaderboards.h"
#include "host/DesktopSocial.h"
#include "host/DesktopVideo.h"
#include "host/NetworkMonitor.h"
#include "host/ShareLog.h"
#include "host/ShareOverlay.h"
#include "host/VideoOverlay.h"
#include "tests/shell/ShellFixture.h"

namespace {

// The desktop services installed as the program installs them, on the
// running menu.
class DesktopServicesTest : public ShellFixture {
protected:
    // The services go in after the base has made the folder and before the menu launches, so the
    // menu runs with them from its start.
    void SetUp() override {
        ShellFixture::SetUp();
        // A skip in the base SetUp only leaves that function, so it has to be checked here or the
        // launch would go ahead.
        if (IsSkipped()) return;
        Plugins::setVideo(std::make_unique<DesktopVideo>());
        Plugins::setSocial(std::make_unique<DesktopSocial>(folder.string()));
        Plugins::setGameServices(std::make_unique<DesktopLeaderboards>(folder.string()));
        launchToMenu();
    }
    // The helpers are singletons that would outlive the test, so they are destroyed while the base
    // fixture is still up. gtest calls this after a skipped SetUp too.
    void TearDown() override {
        AdColonyHelper::destroyInstance();
        StoreHelper::destroyInstance();
        GameServicesHelper::destroyInstance();
        ShellFixture::TearDown();
    }
};

// The clip runs for about three seconds: the countdown shows 2 after the first second, and the
// overlay is gone after 1.0 + 2.1 seconds. The reward is 50,000 chips, taking 20,000 to 70,000.
TEST_F(DesktopServicesTest, AWatchedVideoPlaysItsClipThenPays) {
    Settings::TotalChipsFloat = 20000;
    AdColonyHelper* ads = AdColonyHelper::sharedInstance();
    EXPECT_TRUE(ads->isVideoAvailable(AdColonyHelper::FreeChips));
    ads->showVideoAd(AdColonyHelper::FreeChips);
    app->step();
    auto* clip = dynamic_cast<VideoOverlay*>(find("VideoOverlay"));
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(dynamic_cast<engine::Label*>(clip->findByName("zone"))->getString(),
              "VIDEO · adcolony_video");
    app->advance(1.0f);
    EXPECT_EQ(dynamic_cast<engine::Label*>(clip->findByName("countdown"))->getString(), "2");
    // The menu under the clip takes no touch.
    tap("playButton");
    // Still the starting sum, because nothing is paid while the clip is on screen.
    EXPECT_DOUBLE_EQ(Settings::TotalChipsFloat, 20000);
    app->advance(2.1f);
    EXPECT_EQ(find("VideoOverlay"), nullptr);
    EXPECT_DOUBLE_EQ(Settings::TotalChipsFloat, 70000);
    // Guards the back() below, which must not be called on an empty list.
    ASSERT_FALSE(notices.empty());
    EXPECT_EQ(notices.back().title, "CHÚC MỪNG");
}

// A stored outcome decides how the clip ends, and stored flags decide whether one is offered. Both
// bad outcomes must close the overlay, pay nothing and give exactly one error notice.
TEST_F(DesktopServicesTest, OutcomesAndReadinessComeFromTheStore) {
    engine::Store& store = engine::Store::shared();
    AdColonyHelper* ads = AdColonyHelper::sharedInstance();
    struct Case {
        const char* outcome;
        // How far to advance before the overlay must be gone. Both times are shorter than a full
        // clip, so neither case can pass by playing to its end.
        float seconds;
    } cases[] = {{"failed", 0.1f}, {"skipped", 1.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.outcome);
        Settings::TotalChipsFloat = 20000;
        // Cleared for each case, so that the count of one below covers this clip alone.
        notices.clear();
        store.setString(DesktopVideo::kOutcomeKey, c.outcome);
        ads->showVideoAd(AdColonyHelper::DoubleChips);
        app->advance(c.seconds);
        EXPECT_EQ(find("VideoOverlay"), nullptr);
        EXPECT_DOUBLE_EQ(Settings::TotalChipsFloat, 20000);
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_EQ(notices[0].title, "VIDEO ERROR!");
    }
    store.setBool(DesktopVideo::kReadyKey, false);
    EXPECT_FALSE(ads->isVideoAvailable(AdColonyHelper::DailyBonus));
    // A key with the zone's name appended overrides the general one: the daily bonus is ready
    // again while free chips still follows the general false.
    store.setBool(std::string(DesktopVideo::kReadyKey) + "-dailybonus_video", true);
    EXPECT_TRUE(ads->isVideoAvailable(AdColonyHelper::DailyBonus));
    EXPECT_FALSE(ads->isVideoAvailable(AdColonyHelper::FreeChips));
}

// The back key must be used up by the clip: it ends like a failed one, without a reward, and the
// exit count stays at 0.
TEST_F(DesktopServicesTest, TheBackKeySkipsTheClip) {
    Settings::TotalChipsFloat = 20000;
    AdColonyHelper::sharedInstance()->showVideoAd(AdColonyHelper::DoubleChips);
    app->advance(0.5f);
    app->pressBack();
    app->step();
    EXPECT_EQ(find("VideoOverlay"), nullptr);
    EXPECT_EQ(exits, 0);
    EXPECT_DOUBLE_EQ(Settings::TotalChipsFloat, 20000);
    EXPECT_EQ(notices.back().title, "VIDEO ERROR!");
}

// The first request only logs in and shows a message; the second, made after that message is
// dismissed, opens the dialog. The gift flag is set by posting, not by opening the dialog.
TEST_F(DesktopServicesTest, LoginThenCertificateIsPostedAndRecorded) {
    StoreHelper* store = StoreHelper::sharedStoreHelper();
    // The quotes and accented letter check that the name reaches the post text unchanged.
    engine::Store::shared().setString("bluetooth_displayname", "Tâm \"Q\"");
    Settings::BoughtIsland = 1;
    Settings::BoughtCar = 2;
    Settings::TotalChipsFloat = 1234567;
    store->ShareAssetsToFacebook();
    app->step();
    ASSERT_FALSE(notices.empty());
    EXPECT_EQ(notices.back().title, "THÔNG BÁO");
    EXPECT_EQ(find("ShareOverlay"), nullptr);
    // The player reads the login message and presses its OK.
    app->step();
    ASSERT_TRUE(engine::MessageBox::isShowing());
    engine::MessageBox::dismiss();

    store->ShareAssetsToFacebook();
    app->step();
    app->step();
    auto* dialog = dynamic_cast<ShareOverlay*>(find("ShareOverlay"));
    ASSERT_NE(dialog, nullptr);
    const std::string text =
        dynamic_cast<engine::Label*>(dialog->findByName("postText"))->getString();
    // The amount is grouped with dots, so 1234567 reads 1.234.567.
    EXPECT_EQ(text,
              "Tâm \"Q\" đã sở hữu 1 hòn đảo, 2 siêu xe và hơn 1.234.567 đô-la tiền mặt "
              "trong tài khoản! Thật không thể tin được! Thật là tuyệt vời!");
    EXPECT_FALSE(Settings::CheckGift500k);
    tap(dialog->findByName("postButton"));
    app->step();
    EXPECT_EQ(find("ShareOverlay"), nullptr);
    EXPECT_TRUE(Settings::CheckGift500k);
    // The post also leaves a line in the share log, read back here from the disk.
    std::ifstream log(folder / ShareLog::kFileName);
    std::string line;
    ASSERT_TRUE(std::getline(log, line));
    EXPECT_NE(line.find("Chứng nhận"), std::string::npos);
}

TEST_F(DesktopServicesTest, ACancelledShareEarnsNothing) {
    // Starting logged in skips the login message, so the first request opens the dialog.
    engine::Store::shared().setBool(DesktopSocial::kLoggedInKey, true);
    StoreHelper::sharedStoreHelper()->ShareAppToFacebook();
    app->step();
    auto* dialog = find("ShareOverlay");
    ASSERT_NE(dialog, nullptr);
    tap(dialog->findByName("cancelButton"));
    app->step();
    EXPECT_EQ(find("ShareOverlay"), nullptr);
    EXPECT_FALSE(Settings::CheckGift500k);
    // The back key cancels too, and does not reach the menu below.
    StoreHelper::sharedStoreHelper()->ShareAppToFacebook();
    app->step();
    ASSERT_NE(find("ShareOverlay"), nullptr);
    app->pressBack();
    EXPECT_EQ(find("ShareOverlay"), nullptr);
    EXPECT_EQ(exits, 0);
    EXPECT_FALSE(Settings::CheckGift500k);
    // Neither way of cancelling may even create the log.
    EXPECT_FALSE(std::filesystem::exists(folder / ShareLog::kFileName));
}

TEST_F(DesktopServicesTest, BoardsKeepTheSubmittedScoresAndShowThem) {
    engine::Store::shared().setString("bluetooth_displayname", "Joker");
    Settings::TotalWins = 4;
    Settings::TotalHands = 11;
    // Far beyond 2147483647, the largest signed 32-bit value, to which the submitted chip score is
    // cut.
    Settings::TotalChipsFloat = 5e15;
    GameServicesHelper* services = GameServicesHelper::sharedInstance();
    services->connect();
    services->submitscore();
    app->step();
    EXPECT_EQ(services->getConnectionStatus(), GameServicesPlugin::kConnected);
    // A second instance on the same folder shows that the scores were written to disk and not just
    // held in memory.
    DesktopLeaderboards again(folder.string());
    EXPECT_EQ(again.getBook().entries("lb_win")[0].score, 4);
    EXPECT_EQ(again.getBook().entries("lb_hands")[0].score, 11);
    EXPECT_EQ(again.getBook().entries("lb_chip")[0].score, 2147483647LL);

    services->showLeaderboard("lb_hands");
    auto* board = find("BoardOverlay");
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(dynamic_cast<engine::Label*>(board->findByName("boardTitle"))->getString(),
              "Chơi nhiều nhất");
    EXPECT_EQ(dynamic_cast<engine::Label*>(board->findByName("row0"))->getString(), "1.  Joker");
    app->pressBack();
    EXPECT_EQ(find("BoardOverlay"), nullptr);
    EXPECT_EQ(exits, 0);
}

TEST_F(DesktopServicesTest, NetworkStateIsWrittenAtStartAndOnChange) {
    bool online = true;
    // The probe captures online by reference, so changing the variable changes what the next
    // refresh finds.
    NetworkMonitor monitor([&] { return online; });
    monitor.start();
    // A fresh Store reads the folder itself, and its default is the opposite of the expected
    // value, so a missing key fails the test. The last check does the same with true.
    EXPECT_TRUE(engine::Store(folder.string()).getBool(NetworkMonitor::kKey, false));
    monitor.stop();
    online = false;
    EXPECT_FALSE(monitor.refresh());
    EXPECT_FALSE(engine::Store(folder.string()).getBool(NetworkMonitor::kKey, true));
}

}  // namespace
