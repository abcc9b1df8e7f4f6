/*
 * Checks what the leaderboard helper sends to the game service and when it refuses to. Wins, hands
 * and chips are taken from Settings and submitted in a fixed order, with chips reduced to
 * thousands. Connection reports enter through the listener the helper registered, and decide
 * whether a board is shown or an error notice appears.
 */
#include "platform/GameServicesHelper.h"

#include <limits>

#include "tests/platform/ServiceFixture.h"

namespace {

class GameServicesHelperTest : public ServiceFixture {
protected:
    GameServicesHelper& helper() { return *GameServicesHelper::sharedInstance(); }
};

TEST_F(GameServicesHelperTest, SubmitsTheThreeBoardsInOrder) {
    Settings::TotalWins = 12;
    Settings::TotalHands = 40;
    Settings::TotalChipsFloat = 1999999;
    helper().connect();
    helper().submitscore();
    EXPECT_EQ(games->calls, (std::vector<std::string>{"connect", "submit lb_win", "submit lb_hands",
                                                      "submit lb_chip"}));
    EXPECT_EQ(games->scores, (std::vector<std::pair<std::string, long long>>{
                                 {"lb_win", 12}, {"lb_hands", 40}, {"lb_chip", 1999}}));
}

// Chips are divided by 1000, cut, and capped at the largest int. 2147483647000 gives exactly that
// limit, 2147483646999 falls one below it after cutting, and 2.5e12 would give 2500000000, so it
// is capped.
TEST_F(GameServicesHelperTest, ChipScoreIsThousandsHeldToThirtyTwoBits) {
    const int most = std::numeric_limits<int>::max();
    struct Case {
        double chips;
        int score;
    } cases[] = {{0, 0},
                 {999, 0},
                 {1000, 1},
                 {1999999, 1999},
                 {2.5e12, most},
                 {1e300, most},
                 {2147483647000.0, most},
                 {2147483646999.0, most - 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chips);
        EXPECT_EQ(GameServicesHelper::chipScore(c.chips), c.score);
    }
}

TEST_F(GameServicesHelperTest, ShowsABoardOnlyWhileConnected) {
    // No status has been reported yet, and the board is still shown; it takes a report of another
    // status to block it.
    helper().showLeaderboard("lb_chip");
    EXPECT_EQ(games->calls, std::vector<std::string>{"show lb_chip"});
    EXPECT_TRUE(notices.empty());

    games->listener->onConnectionStatusChanged(0);
    helper().showLeaderboard("lb_win");
    // Still one call: the refused board never reached the service.
    EXPECT_EQ(games->calls.size(), 1u);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].text, "Đã có lỗi xảy ra! Vui lòng kiểm tra kết nối mạng của thiết bị!");
    EXPECT_EQ(notices[0].title, "ERROR");

    games->listener->onConnectionStatusChanged(GameServicesPlugin::kConnected);
    helper().showLeaderboard("lb_win");
    EXPECT_EQ(games->calls.back(), "show lb_win");
}

}  // namespace
