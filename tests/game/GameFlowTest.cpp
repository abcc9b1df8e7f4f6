// The turn engine: leaders, turns, passes and the going-out cases.
#include "game/Game.h"

#include <gtest/gtest.h>

#include "cards/RandomHelper.h"
#include "tests/game/GameFixture.h"

using GameFlowTest = GameTest;

TEST_F(GameFlowTest, FreshEngine) {
    Game table;
    EXPECT_TRUE(table.IsTurnFinished());
    EXPECT_TRUE(table.IsFirstTurn());
    EXPECT_EQ(table.GetFirstWinPlayer(), -1);
    EXPECT_EQ(table.GetNumPlayers(), 4);
    EXPECT_TRUE(table.GetCurrentTableCards().empty());
    EXPECT_TRUE(table.IsConsistent());
    EXPECT_EQ(Game::GetNextPlayer(3), 0);
    EXPECT_EQ(Game::GetNextPlayer(1), 2);
}

// The computer seats decide here: whatever they choose, the first lead holds
// the start card, which is the lowest card in play.
TEST_F(GameFlowTest, FirstLeaderHoldsTheLowestCardInPlay) {
    struct Case {
        const char* name;
        int players;
        std::array<CardList, 4> wanted;
        int leader;
        const char* startCard;
    };
    const Case cases[] = {
        {"three of spades leads", 4, {Cards("4s"), Cards("5s"), Cards("3s"), Cards("3c")}, 2, "3s"},
        {"three of spades in a locked seat",
         3,
         {Cards("4s"), Cards("3s"), Cards("3d"), Cards("3c")},
         3,
         "3c"},
        {"two players", 2, {Cards("3s"), Cards("4s"), Cards("3c"), Cards("3d")}, 3, "3d"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game = std::make_unique<Game>();
        game->Initialize(c.players);
        game->StartWithDeck(DeckFor(c.wanted));
        EXPECT_EQ(game->GetCurrentPlayerTurn(), c.leader);
        EXPECT_EQ(game->GetLastPlayerTurn(), c.leader);
        int start = Cards(c.startCard)[0];
        EXPECT_EQ(game->GetStartFirstHandCard(), start);
        EXPECT_TRUE(game->GetCurrentTableCards().empty());
        game->InitNewTurn();
        if (c.leader == 3) {
            EXPECT_TRUE(game->IsHumanTurn());
            continue;
        }
        game->NextStep();
        CardList lead = game->GetLastTableCards();
        EXPECT_NE(std::find(lead.begin(), lead.end(), start), lead.end());
        EXPECT_FALSE(game->IsFirstTurn());
        EXPECT_EQ(game->GetCurrentTableCards(), lead);
    }
}

TEST_F(GameFlowTest, PassersAreSkippedAndTheLastPlayerLeads) {
    Open(4, {Cards("3s"), Cards("4s Ah"), Cards("5s"), Cards("6s")},
         {{{Cards("3s"), {}}, {Cards("4s"), Cards("Ah")}, {{}}}});
    human = {Cards("6s"), {}};
    Step();  // 0 leads 3s
    Step();  // 1: 4s
    Step();  // 2 passes
    EXPECT_TRUE(game->GetLastTableCards().empty());
    EXPECT_EQ(game->GetCurrentTableCards(), Cards("4s"));
    EXPECT_FALSE(game->GetPlayer(2).IsInCurrentTurn());
    EXPECT_EQ(game->GetCurrentPlayerTurn(), 3);
    Step();  // 3: 6s
    EXPECT_EQ(game->GetLastTableCards(), Cards("6s"));
    Step();  // 0 passes
    EXPECT_EQ(game->GetCurrentPlayerTurn(), 1);
    Step();  // 1: Ah; seat 2 is skipped
    EXPECT_EQ(game->GetCurrentPlayerTurn(), 3);
    EXPECT_EQ(game->GetTurnHistory(), (std::vector<int>{0, 1, 3, 1}));
    Step();  // 3 passes: the turn is over
    EXPECT_TRUE(game->IsTurnFinished());
    EXPECT_EQ(game->GetCurrentPlayerTurn(), 1);
    EXPECT_EQ(game->GetPlayerInTurn(), 1);
    // The next turn takes everyone back.
    game->InitNewTurn();
    EXPECT_EQ(game->GetPlayerInTurn(), 4);
    EXPECT_TRUE(game->GetTurnHistory().empty());
}

// Seat 0 goes out with a run: seat 1 passes, seat 2 passes, and seat 3, the
// only one left in the turn, may still answer; when it passes too, the lead
// goes to seat 1, the next holder after the seat that went out.
TEST_F(GameFlowTest, GoingOutLeavesTheLastSeatAnAnswer) {
    Open(4,
         {Cards("3s 4s 5s 6s 7s 8s 9s Ts Js Qs Ks As 2h"), Cards("4c"), Cards("5c"),
          Cards("6c 3h 4h 5h 6h 7h 8h 9h Th Jh Qh Kh 2d")},
         {{{Cards("3s"), Cards("2h"), Cards("4s 5s 6s 7s 8s 9s Ts Js Qs Ks As")},
           {Cards("4c"), {}, {}},
           {Cards("5c"), {}, {}}}});
    human = {Cards("6c"), {}};
    for (int i = 0; i < 20 && game->GetFinishOrder().empty(); ++i) Step();
    ASSERT_EQ(game->GetFinishOrder(), (std::vector<int>{0}));
    EXPECT_EQ(game->GetFirstWinPlayer(), 0);
    Step();  // 1 passes
    Step();  // 2 passes: only seat 3 is left, and it gets the answer
    EXPECT_FALSE(game->IsTurnFinished());
    EXPECT_TRUE(game->IsHumanTurn());
    EXPECT_TRUE(game->IsHumanInCurrentTurn());
    Step();  // 3 passes
    EXPECT_TRUE(game->IsTurnFinished());
    EXPECT_EQ(game->GetCurrentPlayerTurn(), 1);
}

// A hand ends; the next is led freely by its first finisher.
TEST_F(GameFlowTest, LaterHandsAreLedByTheFirstFinisher) {
    RandomHelper::seed(11);
    game = std::make_unique<Game>();
    game->Initialize(4);
    game->Start();
    for (int i = 0; i < 1000 && !game->IsHandFinished(); ++i) {
        if (game->IsTurnFinished()) game->InitNewTurn();
        if (game->IsHumanTurn()) {
            // Seat 3 passes whenever it may, and leads its lowest card.
            game->PrepareHumanTurn();
            if (game->IsTurnFinished()) {
                if (game->IsFirstTurn()) game->HumanStartFirstHand();
                game->HumanStartTurn();
                game->HumanPushTableCard({game->GetHumanCards().front()});
            } else {
                game->HumanPassTurn();
            }
            game->UpdatePlayerTurn();
        } else {
            game->NextStep();
        }
        ASSERT_TRUE(game->IsConsistent());
    }
    ASSERT_TRUE(game->IsHandFinished());
    int first = game->GetFirstWinPlayer();
    ASSERT_GE(first, 0);
    EXPECT_EQ(game->GetPlayerInResultPosition(0), first);
    EXPECT_FALSE(game->GetLosePlayer().empty());

    game->ReStart();
    EXPECT_FALSE(game->IsHandFinished());
    EXPECT_TRUE(game->IsTurnFinished());
    EXPECT_FALSE(game->IsFirstTurn());
    EXPECT_EQ(game->GetCurrentPlayerTurn(), first);
    EXPECT_TRUE(game->GetFinishOrder().empty());
    EXPECT_TRUE(game->GetCurrentTableCards().empty());
    EXPECT_TRUE(game->GetLosePlayer().empty());
    for (int seat = 0; seat < 4; ++seat) {
        EXPECT_EQ(game->GetPlayer(seat).getResultPosition(), 4);
        EXPECT_EQ(game->GetPlayerCards(seat), 13);
        EXPECT_TRUE(game->GetPlayerResultScore()[seat].empty());
    }
}

// A deal in which a seat in play holds an instant win is dealt again, so the
// call after the deal finds nothing.
TEST_F(GameFlowTest, DealsNeverStartWithAnInstantWinInPlay) {
    for (int players = 2; players <= 4; ++players) {
        SCOPED_TRACE(players);
        RandomHelper::seed(players);
        Game table;
        table.Initialize(players);
        table.Start();
        for (int hand = 0; hand < 500; ++hand) {
            for (int seat = 0; seat < 4; ++seat) {
                if (!table.GetPlayer(seat).isLocked()) {
                    EXPECT_TRUE(table.GetPlayer(seat).GetInstantWinCards().empty());
                }
            }
            EXPECT_TRUE(table.GetInstantWinCards().empty());
            table.ReStart();
        }
    }
}

// A seat that plays a card it does not hold leaves that card in two places.
TEST_F(GameFlowTest, ConsistencyCatchesACardInTwoPlaces) {
    Open(4, {Cards("3s"), Cards("4h"), {}, {}}, {{{Cards("3s 4h")}, {}, {}}});
    game->InitNewTurn();
    ASSERT_TRUE(game->IsConsistent());
    EXPECT_DEBUG_DEATH(game->NextStep(), "IsConsistent");
#ifdef NDEBUG
    EXPECT_FALSE(game->IsConsistent());
#endif
}
