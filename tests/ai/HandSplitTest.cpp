// Splitting a whole hand, its power summary and the card-list operations.
#include <gtest/gtest.h>

#include "ai/Hand.h"
#include "tests/ai/AiFixture.h"

namespace {

CardLists Split(const Hand& hand) {
    CardLists lists;
    for (const Fragment& f : hand.GetFragments()) lists.push_back(f.GetCards());
    return lists;
}

std::vector<int> Types(const Hand& hand) {
    std::vector<int> types;
    for (const Fragment& f : hand.GetFragments()) types.push_back(f.GetType());
    return types;
}

}  // namespace

using HandSplitTest = TableTest;

TEST_F(HandSplitTest, FragmentListOrder) {
    struct Case {
        const char* name;
        std::vector<int> cards;
        CardLists fragments;
        std::vector<int> types;
    };
    const Case cases[] = {
        {"four consecutive pairs first",
         Cards("Ks 5s 5c 6s 6c 7s 7c 8s 8c 2h"),
         {Cards("5s 5c 6s 6c 7s 7c 8s 8c"), Cards("Ks"), Cards("2h")},
         {6, 0, 0}},
        {"consecutive pairs borrow from four of a kind",
         Cards("3s 3c 3d 3h 4s 4c 5s 5c 6s 6c"),
         {Cards("3d 3h 4s 4c 5s 5c 6s 6c"), Cards("3s 3c")},
         {6, 1}},
        {"four of a kind before three consecutive pairs",
         Cards("3s 3c 4s 4c 5s 5c 9s 9c 9d 9h Ah"),
         {Cards("9s 9c 9d 9h"), Cards("3s 3c 4s 4c 5s 5c"), Cards("Ah")},
         {4, 5, 0}},
        {"a second streak reaches the group split",
         Cards("3s 3c 4s 4c 5s 5c 9s 9c Ts Tc Js Jc"),
         {Cards("3s 3c 4s 4c 5s 5c"), Cards("9s 9c Ts Tc Js Jc")},
         {5, 5}},
        {"five consecutive pairs are no bomb",
         Cards("3s 3c 4s 4c 5s 5c 6s 6c 7s 7c"),
         {Cards("3s 3c"), Cards("4s 4c"), Cards("5s 6s 7c"), Cards("5c 6c 7s")},
         {1, 1, 2, 2}},
        {"four twos are four of a kind",
         Cards("2s 2c 2d 2h 9s"),
         {Cards("2s 2c 2d 2h"), Cards("9s")},
         {4, 0}},
        {"two twos close the list",
         Cards("2s 2h 9s 3c"),
         {Cards("3c"), Cards("9s"), Cards("2s 2h")},
         {0, 0, 1}},
        {"two ranks split into levels", Cards("8s 8c 9s"), {Cards("8s 8c"), Cards("9s")}, {1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Hand hand;
        hand.InitHand(c.cards);
        EXPECT_EQ(Split(hand), c.fragments);
        EXPECT_EQ(Types(hand), c.types);
        // The split never changes what the seat holds.
        std::vector<int> sorted = c.cards;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(hand.GetHoleCards(), sorted);
    }
}

TEST_F(HandSplitTest, PowerSummary) {
    // Seat 1 can beat the low single and the pair; nobody beats the two, the
    // king or the run to the ten.
    table().CreatePlayerCard(1, Cards("9s 9c 4h"));
    table().CurrentPlayerTurn(0);
    Hand hand;
    hand.InitHand(Cards("3s 8d 9d Th 5s 5c 5d 5h 7s 7c 2h Ks"));
    EXPECT_EQ(Split(hand), (CardLists{Cards("5s 5c 5d 5h"), Cards("3s"), Cards("7s 7c"),
                                      Cards("8d 9d Th"), Cards("Ks"), Cards("2h")}));
    // 3s is weak; the sevens, above the factor 16, strong.
    EXPECT_EQ(hand.GetPower(), (HandPower{1, 1, 4, 6, 1}));
    EXPECT_EQ(hand.GetKillerType(), (std::vector<int>{4, 2, 0, 0}));
    // The power is a snapshot: a new table changes it only on UpdatePower.
    table().CreatePlayerCard(1, Cards("As Ah 9h Th Jh"));
    EXPECT_EQ(hand.GetPower(), (HandPower{1, 1, 4, 6, 1}));
    hand.UpdatePower();
    EXPECT_EQ(hand.GetPower(), (HandPower{1, 3, 2, 6, 1}));
}

TEST_F(HandSplitTest, FragmentCountCountsTwosAsSingles) {
    Hand hand;
    hand.InitHand(Cards("3s 9s 2s 2h"));
    EXPECT_EQ(hand.GetFragmentCount(0), 4);
    EXPECT_EQ(hand.GetFragmentCount(1), 1);
    EXPECT_EQ(hand.GetFragmentCount(2), 0);
}

TEST_F(HandSplitTest, CardListOperations) {
    Hand hand;
    EXPECT_EQ(hand.GetPower(), HandPower());
    EXPECT_EQ(hand.GetRemainCards(), 0);
    hand.InitHand(Cards("9s 3s 5h"));
    EXPECT_EQ(hand.GetHoleCards(), Cards("3s 5h 9s"));
    EXPECT_TRUE(hand.IsOwnCard(Cards("5h")[0]));
    hand.RemoveCards(Cards("5h 2h"));
    EXPECT_EQ(hand.GetHoleCards(), Cards("3s 9s"));
    EXPECT_EQ(hand.GetRemainCards(), 2);
    // Fragments are left alone until the next split.
    EXPECT_EQ(hand.GetFragments().size(), 3u);
    hand.FragmentHoleCards();
    EXPECT_EQ(hand.GetFragments().size(), 2u);
}

TEST_F(HandSplitTest, InstantWin) {
    struct Case {
        const char* name;
        std::vector<int> cards;
        std::vector<int> win;
    };
    const Case cases[] = {
        {"six pairs", Cards("3s 3c 5s 5c 7s 7c 9s 9c Js Jc Ks Kc 2h"),
         Cards("3s 3c 5s 5c 7s 7c 9s 9c Js Jc Ks Kc")},
        {"five consecutive pairs", Cards("3s 3c 4s 4c 5s 5c 6s 6c 7s 7c 9h Jh Ah"),
         Cards("3s 3c 4s 4c 5s 5c 6s 6c 7s 7c")},
        {"four twos", Cards("2s 2c 2d 2h 3s 5s 7s 9s Js Ks 4d 6d 8d"), Cards("2s 2c 2d 2h")},
        {"dragon", Cards("3s 4s 5s 6s 7s 8s 9s Ts Js Qs Ks As 2h"),
         Cards("3s 4s 5s 6s 7s 8s 9s Ts Js Qs Ks As 2h")},
        {"no dragon with a second ace", Cards("3s 4s 5s 6s 7s 8s 9s Ts Js Qs Ks As Ah"), {}},
        {"nothing", Cards("3s 4s 5s 6s 7s 8s 9s Ts Js Qs Ks 2c 2h"), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Hand hand;
        hand.InitHand(c.cards);
        EXPECT_EQ(hand.GetInstantWinCards(), c.win);
    }
}

TEST_F(HandSplitTest, DeathCards) {
    Hand hand;
    // Two twos and three bombs: 2c black, 2h red; three pairs, four of a kind,
    // four pairs.
    hand.InitHand(Cards("2c 2h 9s 9c 9d 9h"));
    EXPECT_EQ(hand.GetDeathCardsPoint(), (std::vector<int>{2, 1, 4}));
    EXPECT_EQ(hand.GetDeathCardsScore(), 1 + 2 + 4);
    hand.InitHand(Cards("3s 3c 4s 4c 5s 5c 6s 6c 9s 9c Ts Tc Js"));
    EXPECT_EQ(hand.GetDeathCardsPoint(), (std::vector<int>{5}));
    EXPECT_EQ(hand.GetDeathCardsScore(), 6);
    hand.InitHand(Cards("9s 9c Ts Tc Js Jc 2d"));
    EXPECT_EQ(hand.GetDeathCardsPoint(), (std::vector<int>{1, 3}));
    EXPECT_EQ(hand.GetDeathCardsScore(), 2 + 3);
}
