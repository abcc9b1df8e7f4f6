// Seats: catch, lock, place, the human's empty answers, death-card entries.
#include "game/Player.h"

#include <gtest/gtest.h>

#include "tests/game/GameFixture.h"

using PlayerTest = GameTest;

TEST_F(PlayerTest, CaughtSeatReportsNoCards) {
    Player player;
    player.Init("Player 1", 1);
    player.NewHand(Cards("3s 4c 5d 6h 7s 8c 9d Th Js Qc Kd Ah 2s"));
    EXPECT_EQ(player.GetRemainCards(), 13);
    player.Rip();
    EXPECT_EQ(player.GetRemainCards(), 0);
    EXPECT_EQ(player.GetHoleCards().size(), 13u);
    // The next deal clears the catch and the place.
    player.setResultPosition(2);
    player.NewHand(Cards("3c 4c 5d 6h 7s 8c 9d Th Js Qc Kd Ah 2s"));
    EXPECT_FALSE(player.IsRip());
    EXPECT_EQ(player.getResultPosition(), 4);
    EXPECT_EQ(player.GetRemainCards(), 13);
}

TEST_F(PlayerTest, LockLeavesTheTurnOnlyOnAChange) {
    Player player;
    EXPECT_TRUE(player.IsInCurrentTurn());
    player.setLocked(true);
    EXPECT_TRUE(player.isLocked());
    EXPECT_FALSE(player.IsInCurrentTurn());
    player.JoinCurrentTurn();
    player.setLocked(true);
    EXPECT_TRUE(player.IsInCurrentTurn());
    player.setLocked(false);
    EXPECT_FALSE(player.IsInCurrentTurn());
}

TEST_F(PlayerTest, HumanAnswersNothingAndKeepsItsCards) {
    HumanPlayer human;
    human.Init("You ", 3);
    std::vector<int> cards = Cards("3s 4s 5s 6s 7s 8s 9s Ts Js Qs Ks As 2h");
    human.NewHand(cards);
    Player& seat = human;
    EXPECT_TRUE(seat.StartTurn(HouseRules()).empty());
    EXPECT_TRUE(human.StartFirstHand().empty());
    EXPECT_TRUE(seat.OnTurnLoop(Cards("3c"), HouseRules()).empty());
    EXPECT_EQ(human.GetHoleCards(), cards);
}

TEST_F(PlayerTest, DeathCardsAreLossesPerTwoAscending) {
    Player player;
    player.Init("Player 0", 0);
    // No bomb can be made of these: only the twos count.
    player.NewHand(Cards("3s 5c 7d 9h Js Kc 4d 6h 8s 2h 2s 2d Ac"));
    std::vector<PointItem> items = player.GetDeathCardsPoint();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].getID(), static_cast<int>(ScoreId::BlackTwoHeld));
    EXPECT_EQ(items[1].getID(), static_cast<int>(ScoreId::RedTwoHeld));
    EXPECT_EQ(items[2].getID(), static_cast<int>(ScoreId::RedTwoHeld));
    for (const PointItem& item : items) {
        EXPECT_EQ(item.getType(), -1);
        EXPECT_EQ(item.getMultiplier(), 1);
    }
}

TEST_F(PlayerTest, SeatsAreNamedAndLockedByTableSize) {
    struct Case {
        int players;
        bool locked[4];
    };
    const Case cases[] = {
        {4, {false, false, false, false}},
        {3, {false, true, false, false}},
        {2, {true, false, true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.players);
        Game table;
        table.Initialize(c.players);
        for (int seat = 0; seat < 4; ++seat)
            EXPECT_EQ(table.GetPlayer(seat).isLocked(), c.locked[seat]);
        EXPECT_EQ(table.GetPlayer(0).GetName(), "Player 0");
        EXPECT_EQ(table.GetPlayer(2).GetName(), "Player 2");
        EXPECT_EQ(table.GetPlayer(3).GetName(), "You ");
        EXPECT_NE(dynamic_cast<const HumanPlayer*>(&table.GetPlayer(3)), nullptr);
    }
}
