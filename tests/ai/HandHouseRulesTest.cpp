// The computer seats' planning under each house rule: the same position
// decided by the standard game and under the switch, with what a sensible
// player does under it written beside the case.
#include <gtest/gtest.h>

#include "ai/CardMask.h"
#include "ai/FragmentSplit.h"
#include "ai/Hand.h"
#include "cards/HouseRules.h"
#include "tests/ai/AiFixture.h"

namespace {

HouseRules Rule(const std::string& item) {
    HouseRules rules;
    const size_t eq = item.find('=');
    EXPECT_TRUE(rules.Set(item.substr(0, eq), item.substr(eq + 1))) << item;
    return rules;
}

CardLists SplitLists(const FragmentSplit& split) {
    CardLists lists;
    for (int i = 0; i < split.count; ++i) lists.push_back(CardMask::List(split.cards[i]));
    return lists;
}

}  // namespace

class HandHouseRulesTest : public TableTest {
protected:
    void SetUp() override {
        TableTest::SetUp();
        table().SetLevel(100);
        table().CurrentPlayerTurn(0);
    }
};

TEST(FragmentSplitSuitedRuns, RunsOfOneSuitAreKeptWhereTheyCostNoFragment) {
    struct Case {
        const char* name;
        std::vector<int> cards;
        CardLists plain;
        CardLists suited;
    };
    const Case cases[] = {
        // The plain split takes the lowest card of each rank into its run.
        {"a suited run and a mixed one instead of a run and two singles",
         Cards("5s 6s 6h 7s 7h 8d"),
         {Cards("5s 6s 7s 8d"), Cards("6h"), Cards("7h")},
         {Cards("5s 6s 7s"), Cards("6h 7h 8d")}},
        {"a suited run that would cost a fragment is not kept",
         Cards("3s 4s 5s 6d"),
         {Cards("3s 4s 5s 6d")},
         {Cards("3s 4s 5s 6d")}},
        // The four sevens are a bomb before any run is looked for.
        {"bombs first",
         Cards("5s 6s 7s 7c 7d 7h 8s"),
         {Cards("7s 7c 7d 7h"), Cards("5s"), Cards("6s"), Cards("8s")},
         {Cards("7s 7c 7d 7h"), Cards("5s"), Cards("6s"), Cards("8s")}},
        {"a suited run of four among pairs",
         Cards("9d Td Jd Qd 9s Ts 4c"),
         {Cards("4c"), Cards("9s Ts Jd Qd"), Cards("9d"), Cards("Td")},
         {Cards("9d Td Jd Qd"), Cards("4c"), Cards("9s"), Cards("Ts")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FragmentSplit split;
        FragmentSplit::OfHand(CardMask::Of(c.cards), split);
        EXPECT_EQ(SplitLists(split), c.plain);
        FragmentSplit::OfHandKeepingSuitedRuns(CardMask::Of(c.cards), split);
        EXPECT_EQ(SplitLists(split), c.suited);
    }
}

TEST_F(HandHouseRulesTest, OnlyAnotherSeatsHigherSuitedRunTopsASuitedRun) {
    table().CreatePlayerCard(0, Cards("Ts Js Qs Ks"));
    table().CreatePlayerCard(1, Cards("9h Th Jh Qd Kc"));
    table().CreatePlayerCard(2, Cards("3c 4c 5c 6c"));
    table().CurrentPlayerTurn(0);
    // Seat 1's hearts top at the jack of hearts; seat 2's clubs at the six.
    EXPECT_TRUE(table().OtherSeatHoldsSuitedRunAbove(Cards("Th")[0], 3));
    EXPECT_FALSE(table().OtherSeatHoldsSuitedRunAbove(Cards("Jh")[0], 3));
    EXPECT_TRUE(table().OtherSeatHoldsSuitedRunAbove(Cards("5s")[0], 4));
    EXPECT_FALSE(table().OtherSeatHoldsSuitedRunAbove(Cards("6c")[0], 4));
    EXPECT_FALSE(table().OtherSeatHoldsSuitedRunAbove(Cards("3s")[0], 5));
    // The current seat's own run does not count.
    table().CurrentPlayerTurn(1);
    EXPECT_TRUE(table().OtherSeatHoldsSuitedRunAbove(Cards("Jh")[0], 4));
}

TEST_F(HandHouseRulesTest, AnswersUnderTheRules) {
    struct Case {
        const char* name;
        const char* rule;
        std::vector<int> cards;
        std::vector<int> opponent;
        std::vector<int> tableCards;
        int bombScore;  // the turn's stake so far: above half the others' twos is the time to chop
        int alert;
        std::vector<int> standard;
        std::vector<int> switched;
    };
    const Case cases[] = {
        // A mixed run may not answer a suited one: only the suited run does.
        {"suited runs", "suited_runs=on", Cards("9c Th Jh Qd Kd Ad 3h"), Cards("4c 5c"),
         Cards("6s 7s 8s"), 0, 13, Cards("9c Th Jh"), Cards("Qd Kd Ad")},
        // The three pairs may not chop the two: the higher two answers it.
        {"three pairs do not chop a two", "three_pairs_chop_two=off",
         Cards("3s 3c 4s 4c 5s 5c 2h 9d"), Cards("8c"), Cards("2s"), 1, 13,
         Cards("3s 3c 4s 4c 5s 5c"), Cards("2h")},
        // Not the time for a bomb: today the seat keeps its three pairs for
        // the chop; with the chop gone it has nothing to keep them for.
        {"no bomb kept for a chop it may not make",
         "three_pairs_chop_two=off",
         Cards("3s 3c 4s 4c 5s 5c 2h 9d"),
         Cards("8c 2c"),
         Cards("2s"),
         0,
         13,
         {},
         Cards("2h")},
        {"four of a kind does not chop a pair of twos", "four_kind_chops_pair=off",
         Cards("9s 9c 9d 9h 2d 2h 3c"), Cards("8c"), Cards("2s 2c"), 2, 13, Cards("9s 9c 9d 9h"),
         Cards("2d 2h")},
        // Answering the run would leave the lone two, which may not go out:
        // the seat passes and keeps its run for the end.
        {"no answer that leaves only twos",
         "no_end_on_two=on",
         Cards("9d Td Jc 2s"),
         Cards("Kc Kd Ah"),
         Cards("6c 7c 8c"),
         0,
         3,
         Cards("9d Td Jc"),
         {}},
    };
    for (const Case& c : cases) {
        for (bool switched : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (switched ? " (switched)" : " (standard)"));
            table().CurrentBombScore(c.bombScore);
            table().setAlertCardNumber(c.alert);
            Hand hand = Deal(c.cards, c.opponent);
            const std::vector<int> answer =
                hand.GetOnTurnLoopCards(c.tableCards, switched ? Rule(c.rule) : HouseRules());
            EXPECT_EQ(answer, switched ? c.switched : c.standard);
            // Whatever it plays has left the hand, and nothing else has.
            EXPECT_EQ(hand.GetRemainCards() + answer.size(), c.cards.size());
        }
    }
}

TEST_F(HandHouseRulesTest, LeadsUnderTheRules) {
    struct Case {
        const char* name;
        const char* rule;
        std::vector<int> cards;
        std::vector<int> opponent;
        std::vector<int> standard;
        std::vector<int> switched;
    };
    const Case cases[] = {
        // The hand may not end on a two: the twos go first, together, and the
        // nine is kept for the last play (the standard game keeps the twos).
        {"twos before the last card", "no_end_on_two=on", Cards("9d 2s 2c"), Cards("Kc 2d 2h"),
         Cards("9d"), Cards("2s 2c")},
        // Seat 1's higher mixed run cannot answer the suited one, so the
        // suited run is the unanswerable lead that brings the turn back.
        {"a suited run nobody can answer", "suited_runs=on", Cards("4c Ts Js Qs"),
         Cards("5c Jc Qd Kh"), Cards("4c"), Cards("Ts Js Qs")},
    };
    for (const Case& c : cases) {
        for (bool switched : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (switched ? " (switched)" : " (standard)"));
            table().setAlertCardNumber(static_cast<int>(c.cards.size()));
            Hand hand = Deal(c.cards, c.opponent);
            const std::vector<int> lead =
                hand.GetStartTurnCards(switched ? Rule(c.rule) : HouseRules());
            EXPECT_EQ(lead, switched ? c.switched : c.standard);
            EXPECT_EQ(hand.GetRemainCards() + lead.size(), c.cards.size());
        }
    }
}

TEST_F(HandHouseRulesTest, PayingByCardsHeadsUpAnswersRatherThanPasses) {
    // Seat 1, the only other seat left, is one piece from going out. Every
    // answer to the run breaks the three pairs, so the standard game passes;
    // when the cards left are paid for, two seats left fight on and shed three
    // (keeping the run 5d 6h 7s). With a third seat still in the hand the
    // seat keeps its pairs as in the standard game.
    struct Case {
        const char* name;
        const char* rule;
        int seatsInHand;
        std::vector<int> answer;
    };
    const Case cases[] = {
        {"standard game", "pay_by_cards=off", 2, {}},
        {"paying by cards, heads up", "pay_by_cards=on", 2, Cards("5c 6d 7c")},
        {"paying by cards, three seats left", "pay_by_cards=on", 3, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        table().setAlertCardNumber(4);
        table().setSeatsInHand(c.seatsInHand);
        Hand hand = Deal(Cards("5c 5d 6h 6d 7s 7c 9h Jd"), Cards("Ks Kh 2h 2d"));
        HandPower nearlyOut;
        nearlyOut.fragmentCount = 1;
        nearlyOut.weakCount = 1;
        table().UpdatePlayersPowerState(1, nearlyOut);
        EXPECT_EQ(hand.GetOnTurnLoopCards(Cards("3s 4s 5h"), Rule(c.rule)), c.answer);
    }
}
