/*
 * Checks PlayHistory from two sides. One test plays whole hands with SelfPlay, turns the text log
 * back into Reset and Record calls, and after each logged move compares the unseen counts with the
 * hands the live game still holds. The other records a short hand-written sequence and checks how
 * moves are grouped into turns. Counts are indexed by card code divided by 4, so 0 is the threes
 * and 12 the twos.
 */
#include "aids/PlayHistory.h"

#include <gtest/gtest.h>

#include <sstream>

#include "ai/DecisionHelper.h"
#include "session/SelfPlay.h"
#include "tests/cards/CardNotation.h"

namespace {

using CardList = std::vector<int>;

// "12,47" gives {12, 47}; empty text gives an empty list because the first getline fails. A part
// that is not a number makes stoi throw.
CardList Codes(const std::string& text) {
    CardList codes;
    std::stringstream in(text);
    std::string item;
    while (std::getline(in, item, ',')) codes.push_back(std::stoi(item));
    return codes;
}

// The truth the panel must match: the cards the other seats still hold,
// locked seats included (they were dealt too, and nobody sees them).
std::array<int, 13> HiddenByRank(const Game& game) {
    std::array<int, 13> counts{};
    // Seat 3 is left out: the history is reset with that seat's deal, so its cards never count as
    // unseen.
    for (int seat = 0; seat < 3; ++seat) {
        for (int code : game.GetPlayerCardsList(seat)) ++counts[code / 4];
    }
    return counts;
}

TEST(PlayHistoryTest, UnseenCountsAreRightAfterEveryPlayOfSelfPlayedHands) {
    for (int players : {4, 3, 2}) {
        SCOPED_TRACE(players);
        // The helper is shared by the whole process, so settings left by an earlier test or player
        // count would change how the hands are played.
        DecisionHelper::sharedDecisionHelper()->RestoreDefaults();
        SelfPlay::Options options;
        options.players = players;
        options.seed = 5 + players;
        SelfPlay play(options);
        PlayHistory history;
        int checked = 0;
        bool instantWin = false;
        // Must be set before PlayHand, which drives it. The comparison relies on the game having
        // taken the played cards out of the hand by the time the line is logged.
        play.log = [&](const std::string& line) {
            std::stringstream in(line);
            std::string event, seatWord, what;
            int hand = 0, seat = 0;
            in >> event >> hand >> seatWord >> seat >> what;
            if (event == "deal" && seat == 3) {
                std::string cards;
                in >> cards;
                history.Reset(Codes(cards));
                instantWin = false;
            } else if (event == "move") {
                std::string cards;
                in >> cards;
                history.Record(seat, what == "pass" ? CardList{} : Codes(cards));
                EXPECT_EQ(history.UnseenByRank(), HiddenByRank(play.game())) << line;
                ++checked;
            }
            (void)instantWin;
        };
        for (int h = 0; h < 20; ++h) play.PlayHand();
        // Guards against a log format change that would leave the comparison above unreached and
        // the test passing.
        EXPECT_GT(checked, 200);
    }
    DecisionHelper::sharedDecisionHelper()->RestoreDefaults();
}

TEST(PlayHistoryTest, KeepsTheTurnsPlaysPerSeat) {
    PlayHistory history;
    history.Reset(Cards("3s 4s 5s"));
    EXPECT_EQ(history.UnseenByRank()[0], 3);
    history.Record(0, Cards("7h"));
    history.Record(1, {});
    history.Record(2, Cards("9c"));
    history.Record(0, Cards("Ks"));
    std::array<CardList, 4> last = history.LastPlayBySeat();
    EXPECT_EQ(last[0], Cards("Ks"));
    EXPECT_TRUE(last[1].empty());
    EXPECT_EQ(last[2], Cards("9c"));
    // Four records but three plays: the pass of seat 1 is not counted.
    EXPECT_EQ(history.CurrentTurnPlays().size(), 3u);
    EXPECT_TRUE(history.PassedThisTurn(1));
    EXPECT_EQ(history.CurrentTurn(), 0);
    EXPECT_FALSE(history.PassedThisTurn(0));
    history.EndTurn();
    EXPECT_FALSE(history.PassedThisTurn(1));
    EXPECT_EQ(history.CurrentTurn(), -1);
    // Ending a turn twice must not use up a number: the next move below still lands in turn 1.
    history.EndTurn();
    EXPECT_TRUE(history.CurrentTurnPlays().empty());
    history.Record(3, Cards("3s"));
    ASSERT_EQ(history.Moves().size(), 5u);
    EXPECT_EQ(history.Moves().back().turn, 1);
    // His own card was never unseen; the played ones are seen now.
    const std::array<int, 13> unseen = history.UnseenByRank();
    // Four threes less the one held at Reset. Playing that 3s later must not subtract it again.
    EXPECT_EQ(unseen[0], 3);
    EXPECT_EQ(unseen[Cards("7h")[0] / 4], 3);
    EXPECT_EQ(unseen[12], 4);
    EXPECT_EQ(PlayHistory::PanelRanks().front(), 12);
    EXPECT_EQ(PlayHistory::PanelRanks()[1], 11);
    EXPECT_EQ(PlayHistory::PanelRanks().back(), 0);
}

}  // namespace
