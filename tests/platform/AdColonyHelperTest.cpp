/*
 * Drives the rewarded video helper through a whole round: a kind is requested, the fake service
 * records the zone, and the fake then reports the end of the video, which pays or refuses the
 * reward. Settings and the pending reward carry the state between request and report, so each test
 * shows a video before finishing it. Outcomes are read from the chip balance, the flags, the
 * stored profile and the collected notices.
 */
#include "platform/AdColonyHelper.h"

#include "tests/platform/ServiceFixture.h"

namespace {

class AdColonyHelperTest : public ServiceFixture {
protected:
    // Looked up at each use because TearDown destroys the instance; the first call in a test
    // builds a new one against that test's fakes.
    AdColonyHelper& helper() { return *AdColonyHelper::sharedInstance(); }
};

TEST_F(AdColonyHelperTest, RegistersWithTheServiceWhenCreated) {
    // The call matters for its side effect: creating the helper is what registers it as listener
    // and initialises the service.
    helper();
    EXPECT_EQ(video->listener, &helper());
    EXPECT_EQ(video->initialised, 1);
}

TEST_F(AdColonyHelperTest, EachKindPaysItsRewardSavesAndCongratulates) {
    struct Case {
        const char* name;
        int kind;
        const char* zone;
        double chipsBefore, chipsAfter;
        const char* message;
    } cases[] = {
        {"double chips", 0, "doublechip_video", 20000, 40000,
         "Chúc mừng! Bạn vừa được nhân đôi số chíp!"},
        {"double next hand", 1, "doublechip_video", 20000, 20000,
         "Chúc mừng! Số chíp mà bạn thắng trong ván sau sẽ được nhân đôi!"},
        {"daily bonus", 2, "dailybonus_video", 20000, 120000,
         "Chúc mừng! Bạn vừa nhận thêm 100.000 chip!"},
        {"free chips", 3, "adcolony_video", 20000, 70000,
         "Chúc mừng! Bạn vừa nhận được 50.000 chip!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one fixture, so each starts from known values. The bonus flag starts
        // true and the stamps at 5, so a cleared flag or a stamp moved to now can be told from an
        // untouched one.
        Settings::TotalChipsFloat = c.chipsBefore;
        Settings::DoubleNextHand = false;
        Settings::GetDailyBonusChip = false;
        Settings::VideoChipBonus = true;
        Settings::LastVideoTime = 5;
        Settings::LastDoubleNextHandTime = 5;
        notices.clear();
        video->shown.clear();

        helper().showVideoAd(c.kind);
        // Kinds 0 and 1 share a zone, so the zone alone does not identify the reward; the pending
        // kind checked next does.
        ASSERT_EQ(video->shown, std::vector<std::string>{c.zone});
        EXPECT_EQ(helper().getPendingReward(), c.kind);
        video->finish(true);

        // Kind 0 turns 20000 into 40000 at once, while kind 1 leaves 20000 and only sets the flag
        // for the next hand. The stored value must match too, which shows that the payout was
        // saved.
        EXPECT_DOUBLE_EQ(Settings::TotalChipsFloat, c.chipsAfter);
        EXPECT_DOUBLE_EQ(storedDouble("total_chips_float"), c.chipsAfter);
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_EQ(notices[0].text, c.message);
        EXPECT_EQ(notices[0].title, "CHÚC MỪNG");
        EXPECT_EQ(Settings::DoubleNextHand, c.kind == 1);
        EXPECT_EQ(Settings::LastDoubleNextHandTime, c.kind == 1 ? now : 5);
        EXPECT_EQ(Settings::GetDailyBonusChip, c.kind == 2);
        EXPECT_EQ(Settings::VideoChipBonus, c.kind != 3);
        EXPECT_EQ(Settings::LastVideoTime, c.kind == 3 ? now : 5);
    }
}

TEST_F(AdColonyHelperTest, AVideoThatWasNotShownPaysNothing) {
    Settings::TotalChipsFloat = 20000;
    helper().showVideoAd(AdColonyHelper::FreeChips);
    video->finish(false);
    EXPECT_DOUBLE_EQ(Settings::TotalChipsFloat, 20000);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].text, "Đã có lỗi xảy ra hoặc không tải được video lúc này!");
    EXPECT_EQ(notices[0].title, "VIDEO ERROR!");
}

TEST_F(AdColonyHelperTest, ASecondEndReportPaysNothingAgain) {
    Settings::TotalChipsFloat = 20000;
    helper().showVideoAd(AdColonyHelper::DoubleChips);
    video->finish(true);
    // The fake repeats the same zone and result. The first report already cleared the pending
    // reward, so the balance stays at 40000 instead of reaching 80000.
    video->finish(true);
    EXPECT_DOUBLE_EQ(Settings::TotalChipsFloat, 40000);
    EXPECT_EQ(notices.size(), 1u);
    EXPECT_EQ(helper().getPendingReward(), AdColonyHelper::kNothingPending);
}

TEST_F(AdColonyHelperTest, OneDailyBonusVideoPerRun) {
    helper().showVideoAd(AdColonyHelper::DailyBonus);
    video->finish(true);
    notices.clear();
    video->shown.clear();
    const double chips = Settings::TotalChipsFloat;

    helper().showVideoAd(AdColonyHelper::DailyBonus);
    EXPECT_TRUE(video->shown.empty());
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].text,
              "Không còn video của ngày hôm nay, vui lòng đợi đến lần nhận thưởng kế tiếp!");
    EXPECT_EQ(notices[0].title, "THÔNG BÁO");
    // An end report arriving after the refusal must not pay either, as no video was started for
    // it.
    video->finish(true);
    EXPECT_DOUBLE_EQ(Settings::TotalChipsFloat, chips);
}

TEST_F(AdColonyHelperTest, ReadinessIsTheZoneStatusThree) {
    // One zone is ready, one has a status just below ready, and the daily bonus zone is left out
    // of the map, which the fake reports as 0.
    video->status["adcolony_video"] = VideoPlugin::kZoneReady;
    video->status["doublechip_video"] = 2;
    EXPECT_TRUE(helper().isVideoAvailable(3));
    EXPECT_FALSE(helper().isVideoAvailable(0));
    EXPECT_FALSE(helper().isVideoAvailable(1));
    EXPECT_FALSE(helper().isVideoAvailable(2));
    // Kinds outside 0 to 3 count as unavailable, and asking to show one reaches no zone.
    EXPECT_FALSE(helper().isVideoAvailable(7));
    EXPECT_FALSE(helper().isVideoAvailable(-1));
    helper().showVideoAd(7);
    EXPECT_TRUE(video->shown.empty());
}

}  // namespace
