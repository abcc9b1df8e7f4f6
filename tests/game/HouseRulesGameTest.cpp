// The turn engine and the scoring under each house rule: the same scripted
// hand under today's game and under the switch, every amount worked out by
// hand (written beside the case).
#include <gtest/gtest.h>

#include "cards/HouseRules.h"
#include "game/Game.h"
#include "tests/game/GameFixture.h"

namespace {

HouseRules Rule(const std::string& item) {
    HouseRules rules;
    const size_t eq = item.find('=');
    EXPECT_TRUE(rules.Set(item.substr(0, eq), item.substr(eq + 1))) << item;
    return rules;
}

// Seats 0, 1, 2 go out in order with long runs; the human is left with 12
// cards: 3h, clubs 7 to ace and the twos 2s 2c 2d (4 units of twos).
const std::array<CardList, 4> kFourPlaces = {Cards("3s 4s 5s 6s 7s 8s 9s Ts Js Qs Ks As 2h"),
                                             Cards("4c 3c 4d 5d 6d 7d 8d 9d Td Jd Qd Kd Ad"),
                                             Cards("5c 3d 4h 5h 6h 7h 8h 9h Th Jh Qh Kh Ah"),
                                             Cards("6c 3h 7c 8c 9c Tc Jc Qc Kc Ac 2s 2c 2d")};
const std::array<std::deque<CardList>, 3> kFourPlacesScripts = {
    std::deque<CardList>{Cards("3s"), Cards("2h"), Cards("4s 5s 6s 7s 8s 9s Ts Js Qs Ks As")},
    std::deque<CardList>{Cards("4c"), {}, {}, Cards("3c 4d 5d 6d 7d 8d 9d Td Jd Qd Kd Ad")},
    std::deque<CardList>{Cards("5c"), {}, {}, {}, Cards("3d 4h 5h 6h 7h 8h 9h Th Jh Qh Kh Ah")}};

// Two players: the human plays all 13 cards in two leads, seat 1 never plays
// and holds 2s 2d (3 units) and three consecutive pairs 5-6-7 (3 units).
const std::array<CardList, 4> kNeverPlayed = {
    CardList{}, Cards("2s 2d 5c 5d 6c 6d 7c 7d 9c Jd Kc Kd Kh"), CardList{},
    Cards("3s 4s 5s 6s 7s 8s 9s Ts Js Qs Ks As Ac")};

struct HandCase {
    const char* name;
    const char* rule;
    int players;
    std::array<CardList, 4> wanted;
    std::array<std::deque<CardList>, 3> scripts;
    std::deque<CardList> human;
    std::array<int, 4> standardUnits;
    std::array<int, 4> ruleUnits;
};

}  // namespace

using HouseRulesGameTest = GameTest;

TEST_F(HouseRulesGameTest, HandResultsUnderEachScoringSwitch) {
    const HandCase cases[] = {
        // Places 2, 1, -1, -2; the human's twos (4) go to seat 2 today, not
        // at all without death cards.
        {"twos and bombs left in hand not charged",
         "death_cards=off",
         4,
         kFourPlaces,
         kFourPlacesScripts,
         {Cards("6c"), {}, {}, {}},
         {2, 1, 3, -6},
         {2, 1, -1, -2}},
        // Today seat 1 is caught: 4 + its twos 3 + its three pairs 3. Without
        // the catch it is simply last: 2 + 6.
        {"no catch",
         "catch=off",
         2,
         kNeverPlayed,
         {},
         {Cards("3s 4s 5s 6s 7s 8s 9s Ts Js Qs Ks As"), Cards("Ac")},
         {0, -10, 0, 10},
         {0, -8, 0, 8}},
        // On top of everything else, a unit per card held to the first out:
        // the human's 12 cards to seat 0.
        {"paying by cards left",
         "pay_by_cards=on",
         4,
         kFourPlaces,
         kFourPlacesScripts,
         {Cards("6c"), {}, {}, {}},
         {2, 1, 3, -6},
         {14, 1, 3, -18}},
        // A caught seat pays its 13 cards besides the catch.
        {"paying by cards left, caught",
         "pay_by_cards=on",
         2,
         kNeverPlayed,
         {},
         {Cards("3s 4s 5s 6s 7s 8s 9s Ts Js Qs Ks As"), Cards("Ac")},
         {0, -10, 0, 10},
         {0, -23, 0, 23}},
    };
    for (const HandCase& c : cases) {
        for (bool switched : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (switched ? " (switched)" : " (standard)"));
            Open(c.players, c.wanted, c.scripts, switched ? Rule(c.rule) : HouseRules());
            human = c.human;
            PlayOut();
            if (HasFatalFailure()) return;
            const std::array<int, 4>& expected = switched ? c.ruleUnits : c.standardUnits;
            for (int seat = 0; seat < 4; ++seat) {
                SCOPED_TRACE(seat);
                EXPECT_EQ(Units(seat), expected[seat]);
            }
            EXPECT_TRUE(human.empty());
        }
    }
}

TEST_F(HouseRulesGameTest, ChopsUnderEachChopSwitch) {
    struct Case {
        const char* name;
        const char* rule;
        CardList seat0Lead, seat1, seat2, seat3;
        std::array<int, 4> standard;
        std::array<int, 4> switched;
    };
    const Case cases[] = {
        // Red two (2), three pairs (3), four pairs: the last chopper takes 5
        // from the three pairs' seat, doubled as a chop of a chop.
        {"a chop of a chop doubled",
         "chop_multiplier=2",
         Cards("3s"),
         Cards("2h"),
         Cards("5c 5d 6c 6d 7c 7d"),
         Cards("8s 8c 9s 9c Ts Tc Js Jc"),
         {0, 0, -5, 5},
         {0, 0, -10, 10}},
        // A single chop is not multiplied.
        {"a plain chop is not",
         "chop_multiplier=3",
         Cards("3s"),
         Cards("2d"),
         {},
         Cards("8s 8c 9s 9c Ts Tc Js Jc"),
         {0, -2, 0, 2},
         {0, -2, 0, 2}},
        // Seat 2's four nines on seat 1's red pair of twos (4): forbidden by
        // the switch, the seat passes and keeps them; no chop.
        {"four of a kind may not chop a pair of twos",
         "four_kind_chops_pair=off",
         Cards("3s 3c"),
         Cards("2d 2h"),
         Cards("9s 9c 9d 9h"),
         {},
         {0, -4, 4, 0},
         {0, 0, 0, 0}},
        // Seat 2's three pairs on seat 1's black two (1).
        {"three pairs may not chop a two",
         "three_pairs_chop_two=off",
         Cards("3s"),
         Cards("2s"),
         Cards("5c 5d 6c 6d 7c 7d"),
         {},
         {0, -1, 1, 0},
         {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        for (bool switched : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (switched ? " (switched)" : " (standard)"));
            CardList seat0 = c.seat0Lead;
            Open(4, {seat0, c.seat1, c.seat2, c.seat3}, {{{c.seat0Lead}, {c.seat1}, {c.seat2}}},
                 switched ? Rule(c.rule) : HouseRules());
            human = {c.seat3};
            Step();
            while (!game->IsTurnFinished()) Step();
            EXPECT_EQ(game->GetScoreMessage(), switched ? c.switched : c.standard);
            EXPECT_TRUE(game->IsConsistent());
            // A forbidden answer is taken back whole: the seat still holds it.
            if (switched && c.switched == std::array<int, 4>{}) {
                const CardList held = game->GetPlayerCardsList(2);
                for (int code : c.seat2)
                    EXPECT_NE(std::find(held.begin(), held.end(), code), held.end());
            }
        }
    }
}

TEST_F(HouseRulesGameTest, WhoLeadsTheNextHand) {
    // The human wins the first hand (seat 1 is caught); in the second seat 1
    // holds the three of spades. Today the winner leads anything; with the
    // lowest card leading every hand, seat 1 leads and must play it.
    const std::array<CardList, 4> second = {CardList{}, Cards("3s 9h"), CardList{},
                                            Cards("4s 5c 6d")};
    for (bool switched : {false, true}) {
        SCOPED_TRACE(switched ? "leader=lowest" : "standard");
        Open(2, kNeverPlayed, {}, switched ? Rule("leader=lowest") : HouseRules());
        human = {Cards("3s 4s 5s 6s 7s 8s 9s Ts Js Qs Ks As"), Cards("Ac")};
        PlayOut();
        ASSERT_EQ(game->GetFirstWinPlayer(), 3);
        game->StartWithDeck(DeckFor(second));
        game->InitNewTurn();
        EXPECT_EQ(game->GetCurrentPlayerTurn(), switched ? 1 : 3);
        EXPECT_EQ(game->IsFirstLeadDue(), switched);
        if (switched) {
            EXPECT_EQ(game->GetStartFirstHandCard(), Cards("3s")[0]);
            EXPECT_FALSE(game->MayPlayNow(Cards("9h")));
            EXPECT_TRUE(game->MayPlayNow(Cards("3s")));
        }
    }
}

TEST_F(HouseRulesGameTest, InstantWinsNotRecognised) {
    // Seat 2 holds a dragon.
    const std::array<CardList, 4> dealt = {Cards("3s 3c 5s 5c 7s 7c Td Ts Js Qs Ks As 2s"),
                                           Cards("4s 4c 6s 6c 8s 8c 9c Tc Jc Qc Kc Ac 2c"),
                                           Cards("3h 4h 5h 6h 7h 8h 9h Th Jh Qh Kh Ah 2h"),
                                           Cards("3d 4d 5d 6d 7d 8d 9d 9s Jd Qd Kd Ad 2d")};
    for (bool switched : {false, true}) {
        SCOPED_TRACE(switched ? "instant_wins=off" : "standard");
        Open(4, dealt, {}, switched ? Rule("instant_wins=off") : HouseRules());
        EXPECT_EQ(game->GetInstantWinCards().empty(), switched);
        EXPECT_EQ(game->IsInstantWin(), !switched);
        EXPECT_EQ(game->GetPlayerCardsList(2).size(), switched ? 13u : 0u);
    }
}

TEST_F(HouseRulesGameTest, NoGoingOutOnATwo) {
    // The human leads a run with the three of spades, then the ace of
    // diamonds; seat 1 passes both. He is left with the two of hearts alone.
    const std::array<CardList, 4> dealt = {CardList{}, CardList{}, CardList{},
                                           Cards("3s 4s 5s 6s 7s 8s 9s Ts Js Qs Ks Ad 2h")};
    for (bool switched : {false, true}) {
        SCOPED_TRACE(switched ? "no_end_on_two=on" : "standard");
        Open(2, dealt, {{{}, {{}, {}}, {}}}, switched ? Rule("no_end_on_two=on") : HouseRules());
        human = {Cards("3s 4s 5s 6s 7s 8s 9s Ts Js Qs Ks"), Cards("Ad")};
        while (game->GetHumanCards().size() > 1 || !game->IsTurnFinished()) {
            Step();
            if (HasFatalFailure()) return;
        }
        if (!switched) {
            // Today he leads the two and goes out.
            EXPECT_EQ(game->GetCurrentPlayerTurn(), 3);
            EXPECT_TRUE(game->MayPlayNow(Cards("2h")));
            continue;
        }
        // His lone two cannot lead: the lead passes to seat 1, and he cannot
        // answer with it either.
        EXPECT_EQ(game->GetCurrentPlayerTurn(), 1);
        game->InitNewTurn();
        game->NextStep();
        ASSERT_EQ(game->GetCurrentPlayerTurn(), 3);
        EXPECT_FALSE(game->MayPlayNow(Cards("2h")));
        // Seat 1 plays its cards out one by one; he stays with the two and is
        // last: 2 for the place and 2 for the red two.
        PlayOut();
        EXPECT_EQ(game->GetFinishOrder(), (std::vector<int>{1}));
        EXPECT_EQ(Units(1), 4);
        EXPECT_EQ(Units(3), -4);
    }
}

TEST_F(HouseRulesGameTest, NoGoingOutOnATwoJudgesAnAnswerByTheCardsHeld) {
    // Three players. Seat 0 answers the human's twelve-card run with its own
    // and is left with the two of spades alone; its lead passes to seat 2,
    // who leads the four of hearts, and seat 0's answer with its lone two
    // would be its last card: taken back, a pass. (Seat 0's dragon is played
    // out, not paid.)
    HouseRules rules = Rule("no_end_on_two=on");
    rules.instantWins = HouseRules::InstantWins::Off;
    const std::array<CardList, 4> dealt = {Cards("3c 4c 5c 6c 7c 8c 9c Tc Jc Qc Kc Ac 2s"),
                                           CardList{}, Cards("4h"),
                                           Cards("3s 4s 5s 6s 7s 8s 9s Ts Js Qs Ks As Kd")};
    Open(3, dealt,
         {{{Cards("3c 4c 5c 6c 7c 8c 9c Tc Jc Qc Kc Ac"), Cards("2s")}, {}, {{}, Cards("4h")}}},
         rules);
    human = {Cards("3s 4s 5s 6s 7s 8s 9s Ts Js Qs Ks As"), {}, {}};
    while (game->GetTablePlays().size() < 3 || game->GetCurrentPlayerTurn() != 0) {
        Step();
        if (HasFatalFailure()) return;
        ASSERT_LT(game->GetTablePlays().size(), 4u);
    }
    ASSERT_EQ(game->GetTablePlays().back(), Cards("4h"));
    ASSERT_EQ(game->GetPlayerCardsList(0), Cards("2s"));
    Step();
    EXPECT_EQ(game->GetPlayerCardsList(0), Cards("2s"));
    EXPECT_EQ(game->GetTablePlays().back(), Cards("4h"));
    EXPECT_TRUE(game->GetFinishOrder().empty());
    EXPECT_TRUE(game->IsConsistent());
}

TEST_F(HouseRulesGameTest, TheSeatsKnowHowManySeatsAreLeftInTheHand) {
    // Seats 0, 1, 2 go out in turn with their runs; the human keeps his cards.
    // The computer seats are told, at each of their steps, how many seats in
    // play still hold cards (paying by cards plans by it).
    Open(4, kFourPlaces, kFourPlacesScripts, Rule("pay_by_cards=on"));
    human = {Cards("6c"), {}, {}, {}};
    DecisionHelper& table = *DecisionHelper::sharedDecisionHelper();
    size_t out = 0;
    for (int i = 0; i < 400 && !game->IsHandFinished(); ++i) {
        const bool computer = !game->IsHumanTurn() && !game->IsTurnFinished();
        Step();
        if (HasFatalFailure()) return;
        if (computer) {
            EXPECT_EQ(table.getSeatsInHand(), 4 - static_cast<int>(out));
        }
        out = game->GetFinishOrder().size();
        EXPECT_EQ(game->GetSeatsInHand(), game->IsHandFinished() ? 1 : 4 - static_cast<int>(out));
    }
    EXPECT_EQ(game->GetFinishOrder(), (std::vector<int>{0, 1, 2}));
}

TEST_F(HouseRulesGameTest, NoGoingOutOnATwoIsLiftedWhenNobodyElseCould) {
    // The human leads a twelve-card run, seat 1 beats it with its own; both
    // are left with a lone two and the human passes. Nobody could go out:
    // the rule is lifted and seat 1, leading, goes out on its two.
    const std::array<CardList, 4> dealt = {
        CardList{}, Cards("3c 4c 5c 6c 7c 8c 9c Tc Jc Qc Kc Ac 2s"), CardList{},
        Cards("3s 4s 5s 6s 7s 8s 9s Ts Js Qs Ks As 2h")};
    Open(2, dealt, {{{}, {Cards("3c 4c 5c 6c 7c 8c 9c Tc Jc Qc Kc Ac"), Cards("2s")}, {}}},
         Rule("no_end_on_two=on"));
    human = {Cards("3s 4s 5s 6s 7s 8s 9s Ts Js Qs Ks As"), {}};
    PlayOut();
    EXPECT_FALSE(game->GetRulesNow().noEndOnTwo);
    EXPECT_TRUE(game->GetRules().noEndOnTwo);
    EXPECT_EQ(game->GetFinishOrder(), (std::vector<int>{1}));
    // The human last: 2, and his red two 2.
    EXPECT_EQ(Units(1), 4);
    EXPECT_EQ(Units(3), -4);
    EXPECT_TRUE(human.empty());
}

TEST_F(HouseRulesGameTest, NoGoingOutOnATwoSeatsSpendTheirTwosFirst) {
    // After the runs seat 1 holds the nine of diamonds and the two of spades
    // and leads. By the standard game it leads the nine and keeps the two for
    // last; a seat that may not go out on a two leads the two first.
    const std::array<CardList, 4> dealt = {
        CardList{}, Cards("3c 4c 5c 6c 7c 8c 9c Tc Jc Qc Kc 9d 2s"), CardList{},
        Cards("3s 4s 5s 6s 7s 8s 9s Ts Js Qs Ks Ad 2h")};
    for (bool switched : {false, true}) {
        SCOPED_TRACE(switched ? "no_end_on_two=on" : "standard");
        Open(2, dealt, {{{}, {Cards("3c 4c 5c 6c 7c 8c 9c Tc Jc Qc Kc"), Cards("9d")}, {}}},
             switched ? Rule("no_end_on_two=on") : HouseRules());
        human = {Cards("3s 4s 5s 6s 7s 8s 9s Ts Js Qs Ks"), {}};
        while (game->GetTablePlays().size() < 3) {
            Step();
            if (HasFatalFailure()) return;
        }
        EXPECT_EQ(game->GetTablePlays().back(), switched ? Cards("2s") : Cards("9d"));
        EXPECT_EQ(game->GetPlayerCardsList(1), switched ? Cards("9d") : Cards("2s"));
    }
}

TEST_F(HouseRulesGameTest, FourPairsCutInAfterAPass) {
    // Seat 0 leads the three of spades; seat 1 passes on it though it holds
    // four consecutive pairs; seat 2 plays the two of hearts, the human passes.
    // Today the turn is seat 2's. With the cut-in, seat 1 is offered the move
    // and chops the two: 2 units from seat 2.
    const std::array<CardList, 4> dealt = {
        Cards("3s"), Cards("8s 8c 9s 9c Ts Tc Js Jc 4s 4c 4d Ah Ad"),
        Cards("2h 7s 7c 7d 7h Qs Qc Ks Kc Ac 3c 3d 5s"), CardList{}};
    for (bool switched : {false, true}) {
        SCOPED_TRACE(switched ? "four_pairs_cut_in=on" : "standard");
        Open(4, dealt, {{{Cards("3s")}, {{}, Cards("8s 8c 9s 9c Ts Tc Js Jc")}, {Cards("2h")}}},
             switched ? Rule("four_pairs_cut_in=on") : HouseRules());
        human = {{}, {}};
        Step();
        while (!game->IsTurnFinished()) Step();
        if (!switched) {
            EXPECT_EQ(game->GetScoreMessage(), (std::array<int, 4>{}));
            EXPECT_EQ(game->GetCurrentPlayerTurn(), 2);
            EXPECT_EQ(game->GetPlayerCardsList(1).size(), 13u);
            continue;
        }
        EXPECT_EQ(game->GetScoreMessage(), (std::array<int, 4>{0, 2, -2, 0}));
        EXPECT_EQ(game->GetCurrentPlayerTurn(), 1);
        EXPECT_EQ(game->GetPlayerCardsList(1), Cards("4s 4c 4d Ad Ah"));
        EXPECT_TRUE(game->IsConsistent());
    }
}
