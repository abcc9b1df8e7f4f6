// Leading a turn: the first lead of a game and the lead rules.
#include <gtest/gtest.h>

#include <algorithm>

#include "ai/Hand.h"
#include "cards/CardHelper.h"
#include "tests/ai/AiFixture.h"

namespace {

CardLists Split(const Hand& hand) {
    CardLists lists;
    for (const Fragment& f : hand.GetFragments()) lists.push_back(f.GetCards());
    return lists;
}

}  // namespace

class HandLeadTest : public TableTest {
protected:
    void SetUp() override {
        TableTest::SetUp();
        table().SetLevel(100);
        table().CurrentPlayerTurn(0);
        table().setAlertCardNumber(13);
    }
};

TEST_F(HandLeadTest, FirstLeadHoldsTheCard) {
    struct Case {
        const char* name;
        std::vector<int> cards;
        const char* card;
        std::vector<int> lead;
        CardLists after;
    };
    const Case cases[] = {
        {"whole run", Cards("3s 4c 5d 6h 9s 9c"), "3s", Cards("3s 4c 5d 6h"), {Cards("9s 9c")}},
        {"whole pair", Cards("3s 3h 9s Jd"), "3s", Cards("3s 3h"), {Cards("9s"), Cards("Jd")}},
        // The rest of the cut fragment goes to the front of the list.
        {"triple out of four of a kind",
         Cards("3s 3c 3d 3h 9s Jd"),
         "3s",
         Cards("3s 3c 3d"),
         {Cards("3h"), Cards("9s"), Cards("Jd")}},
        {"pair with the fourth card",
         Cards("3s 3c 3d 3h 9s"),
         "3h",
         Cards("3d 3h"),
         {Cards("3s 3c"), Cards("9s")}},
        // Two pieces are left of the consecutive pairs; they go first, reversed.
        {"pair out of consecutive pairs",
         Cards("5s 5c 6s 6c 7s 7c 9d"),
         "5c",
         Cards("5s 5c"),
         {Cards("7s 7c"), Cards("6s 6c"), Cards("9d")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Hand hand;
        hand.InitHand(c.cards);
        const HandPower before = hand.GetPower();
        EXPECT_EQ(hand.GetStartFirstHandCards(Cards(c.card)[0]), c.lead);
        EXPECT_EQ(Split(hand), c.after);
        EXPECT_EQ(hand.GetRemainCards(), static_cast<int>(c.cards.size() - c.lead.size()));
        for (int card : c.lead) EXPECT_FALSE(hand.IsOwnCard(card));
        // The first lead does not recompute the power.
        EXPECT_EQ(hand.GetPower(), before);
    }
}

TEST_F(HandLeadTest, FirstLeadForACardNotHeldStillLeads) {
    // The engine never asks this; the last fragment leads its best play.
    Hand hand;
    hand.InitHand(Cards("3s 4c 5d 9s 9c"));
    EXPECT_EQ(hand.GetStartFirstHandCards(Cards("2h")[0]), Cards("9s 9c"));
    EXPECT_EQ(hand.GetHoleCards(), Cards("3s 4c 5d"));
    Hand empty;
    EXPECT_TRUE(empty.GetStartFirstHandCards(Cards("3s")[0]).empty());
    EXPECT_TRUE(empty.GetStartTurnCards().empty());
}

TEST_F(HandLeadTest, LeadRules) {
    struct Case {
        const char* name;
        std::vector<int> cards;
        std::vector<int> opponent;  // seat 1's cards
        int alert;
        std::vector<int> lead;
    };
    const Case cases[] = {
        // L1: one killer and one weak fragment.
        {"L1 killer when nearly out", Cards("3s 2h"), Cards("4s"), 13, Cards("2h")},
        // L3: the killer two is not a run; two weak singles, the first wins.
        {"L3 weak of the commonest kind", Cards("3s 4s 2h"), Cards("5s"), 13, Cards("3s")},
        {"L3 prefers the commonest type", Cards("3s 3c 5s 5c 9s"), Cards("6s 6c 2h"), 13,
         Cards("3s 3c")},
        // With a seat at two cards no pair is led by L3 to L7.
        {"L3 skips unsafe pairs", Cards("3s 3c 5s 5c 9s"), Cards("6s 6c 2h"), 2, Cards("9s")},
        // L2: an unbeatable run of four ending at the ten of spades, ahead of
        // the two weak singles L3 would lead.
        {"L2 long killer run", Cards("3s 5d 7s 8s 9s Ts Qd Qh 2h"), Cards("3h 4h 6h Ah"), 13,
         Cards("7s 8s 9s Ts")},
        // L4: the weak pair shaped like the killer pair of aces.
        {"L4 weak with a killer follow-up", Cards("4s 4c Kd As Ah"), Cards("5s 5c 2h"), 13,
         Cards("4s 4c")},
        // L5: one weak fragment, lowest point.
        {"L5 lowest weak", Cards("5s Ks Kh"), Cards("6s 7d 8d 9c Ah 2h 2d"), 13, Cards("5s")},
        // L6: no weak fragment, strong singles outnumber the strong pair.
        {"L6 strong of the commonest kind", Cards("9s 9c Jd Qh"), Cards("Ts Tc Ks"), 13,
         Cards("Jd")},
        // L1 before L7: one strong fragment and one killer.
        {"L1 before L7", Cards("Jd 2d 2h"), Cards("Qs"), 13, Cards("2d 2h")},
        // L7: the weak single is unsafe with a seat at one card.
        {"L7 lowest strong", Cards("3s Js Jc Qd Qh"), Cards("4s Ks Kc"), 1, Cards("Js Jc")},
        // Three weak singles with a seat at one card: L9 leads the lowest.
        {"L9 when nothing is safe", Cards("3s 6s 9s"), Cards("2h"), 1, Cards("3s")},
        // Two weak singles with a seat at one card: L8 leads the later one.
        {"L8 biggest, last among equals", Cards("3s 6s"), Cards("2h"), 1, Cards("6s")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        table().Reset();
        table().CreatePlayerCard(0, c.cards);
        table().CreatePlayerCard(1, c.opponent);
        table().setAlertCardNumber(c.alert);
        Hand hand;
        hand.InitHand(c.cards);
        EXPECT_EQ(hand.GetStartTurnCards(), c.lead);
        // Every lead takes its cards out of the hand.
        EXPECT_EQ(hand.GetRemainCards(), static_cast<int>(c.cards.size() - c.lead.size()));
    }
}

TEST_F(HandLeadTest, WholeFragmentLeadResplits) {
    table().CreatePlayerCard(1, Cards("5s"));
    Hand hand;
    hand.InitHand(Cards("3s 4s 2h"));
    EXPECT_EQ(hand.GetStartTurnCards(), Cards("3s"));
    EXPECT_EQ(Split(hand), (CardLists{Cards("4s"), Cards("2h")}));
    EXPECT_EQ(hand.GetPower(), (HandPower{1, 0, 1, 2, 0}));
}

TEST_F(HandLeadTest, FourOfAKindLowestPointLeadsItsTriple) {
    struct Case {
        const char* name;
        int level;
        int alert;
    };
    // At Normal level directly; at Pro level through L9, once the singles are
    // unsafe and three fragments keep L8 out.
    const Case cases[] = {{"normal", 10, 13}, {"pro fallback", 80, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        table().SetLevelValue(c.level);
        table().setAlertCardNumber(c.alert);
        table().CreatePlayerCard(1, Cards("2h"));
        Hand hand;
        hand.InitHand(Cards("3s 3c 3d 3h 9s Js"));
        EXPECT_EQ(hand.GetStartTurnCards(), Cards("3s 3c 3d"));
        EXPECT_EQ(Split(hand), (CardLists{Cards("3h"), Cards("9s"), Cards("Js")}));
    }
}

TEST_F(HandLeadTest, LeadNeverPasses) {
    // Every hand of up to 13 cards from a fixed walk through the deck leads
    // something at every level.
    for (int level : {10, 50, 80}) {
        table().SetLevelValue(level);
        for (int start = 0; start < 52; start += 3) {
            std::vector<int> cards;
            for (int k = 0; k < 13; ++k) cards.push_back((start + 7 * k) % 52);
            table().CreatePlayerCard(0, cards);
            Hand hand;
            hand.InitHand(cards);
            while (hand.GetRemainCards() > 0) {
                const int before = hand.GetRemainCards();
                std::vector<int> lead = hand.GetStartTurnCards();
                ASSERT_FALSE(lead.empty());
                std::sort(lead.begin(), lead.end());
                ASSERT_LT(CardHelper::sharedCardHelper()->GetCardSetsType(lead),
                          CardSetType::Invalid);
                ASSERT_EQ(hand.GetRemainCards(), before - static_cast<int>(lead.size()));
                table().RemovePlayerCards(0, lead);
            }
        }
    }
}
