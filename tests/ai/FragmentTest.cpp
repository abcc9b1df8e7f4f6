// Plays inside a fragment, its point and its power state.
#include "ai/Fragment.h"

#include <gtest/gtest.h>

#include "tests/ai/AiFixture.h"

using FragmentTableTest = TableTest;

TEST(Fragment, BothConstructorsTakeTheType) {
    Fragment listed(Cards("5s 5c 6d 6h 7s 7c"));
    Fragment counted(6, 8, 9, 14, 15, 16, 17);
    EXPECT_EQ(listed.GetCards(), counted.GetCards());
    EXPECT_EQ(listed.GetType(), 5);
    EXPECT_EQ(counted.GetType(), 5);
    EXPECT_TRUE(counted.IsBomb());
    EXPECT_EQ(Fragment(Cards("3s 4d")).GetType(), 7);
    EXPECT_FALSE(Fragment(Cards("3s 4s 5s")).IsBomb());
}

TEST(Fragment, RemoveCardsTakesFirstOccurrencesAndIgnoresOthers) {
    Fragment f(std::vector<int>{4, 0, 4, 8});
    f.RemoveCards({4, 50});
    EXPECT_EQ(f.GetCards(), (std::vector<int>{0, 4, 8}));
    EXPECT_TRUE(f.IsOwnCard(4));
    EXPECT_FALSE(f.IsOwnCard(50));
    Fragment unsorted(std::vector<int>{9, 1, 5});
    unsorted.Sort();
    EXPECT_EQ(unsorted.GetCards(), (std::vector<int>{1, 5, 9}));
}

TEST(Fragment, LegalMovesShortestFirstWithoutBombs) {
    Fragment four(Cards("8s 8c 8d 8h"));
    const CardLists moves = four.GetAllLegalMoves();
    ASSERT_EQ(moves.size(), 4u + 6u + 1u);
    EXPECT_EQ(moves.back(), Cards("8s 8c 8d"));
    EXPECT_EQ(four.GetBestLegalMove(), Cards("8s 8c 8d"));

    Fragment pairs(Cards("5s 5c 6d 6h 7s 7c"));
    EXPECT_EQ(pairs.GetBestLegalMove(), Cards("5s 6d 7c"));
    EXPECT_TRUE(Fragment(std::vector<int>{}).GetAllLegalMoves().empty());
}

TEST(Fragment, BestLegalMoveHoldingACard) {
    struct Case {
        const char* name;
        std::vector<int> fragment;
        int card;
        std::vector<int> move;
    };
    const Case cases[] = {
        {"four of a kind, card among the first three", Cards("8s 8c 8d 8h"), Cards("8c")[0],
         Cards("8s 8c 8d")},
        {"four of a kind, the fourth card", Cards("8s 8c 8d 8h"), Cards("8h")[0], Cards("8d 8h")},
        {"run", Cards("3s 4s 5s 6s"), Cards("5s")[0], Cards("3s 4s 5s 6s")},
        {"card not held", Cards("3s 4s 5s"), Cards("2h")[0], {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Fragment(c.fragment).GetBestLegalMove(c.card), c.move);
    }
}

TEST(Fragment, PointIsTheBestPlay) {
    EXPECT_EQ(Fragment(Cards("3s 4s 5s 6s 7s")).GetPoint(), 16 + 10);
    EXPECT_EQ(Fragment(Cards("8s 8c 8d 8h")).GetPoint(), 22 + 6);
    EXPECT_EQ(Fragment(Cards("5d 5h")).GetPoint(), 15);
    EXPECT_EQ(Fragment(std::vector<int>{}).GetPoint(), 0);
}

TEST_F(FragmentTableTest, PowerState) {
    struct Case {
        const char* name;
        std::vector<int> fragment;
        std::vector<int> opponent;
        FragmentPower state;
    };
    const Case cases[] = {
        {"bomb", Cards("3s 3c 3d 3h"), Cards("2h"), FragmentPower::Killer},
        {"unbeatable low run", Cards("7s 8s 9s"), Cards("3h"), FragmentPower::Weak},
        {"unbeatable run from tens", Cards("8s 9s Ts"), Cards("3h"), FragmentPower::Killer},
        {"unbeatable single", Cards("5s"), Cards("3h 4h"), FragmentPower::Killer},
        {"beatable above the factor", Cards("7c"), Cards("2h"), FragmentPower::Strong},
        {"beatable at the factor", Cards("7s"), Cards("2h"), FragmentPower::Weak},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        table().CreatePlayerCard(1, c.opponent);
        EXPECT_EQ(Fragment(c.fragment).GetPowerState(), c.state);
    }
    // Rated anew on each call: the same single turns strong in defense play.
    table().CreatePlayerCard(1, Cards("2h"));
    Fragment jack(Cards("Js"));
    table().SetLevel(100);
    EXPECT_EQ(jack.GetPowerState(), FragmentPower::Strong);
    table().PlayDefenseStyle();
    EXPECT_EQ(jack.GetPowerState(), FragmentPower::Weak);
}

TEST(Fragment, AutoFragmentSplitsInvalidGroupsWithoutRuns) {
    // Three ranks always give GetAllLegalRuns a window, so only two-rank
    // groups are split.
    Fragment threeRanks(Cards("3s 3c 3d 3h 4s 4c 5s 5c"));
    threeRanks.AutoFragment();
    EXPECT_TRUE(threeRanks.GetAutoFragment().empty());

    Fragment twoRanks(Cards("3s 3c 3d 3h 4s 4c 4d"));
    twoRanks.AutoFragment();
    CardLists subs;
    std::vector<int> types;
    for (const Fragment& s : twoRanks.GetAutoFragment()) {
        subs.push_back(s.GetCards());
        types.push_back(s.GetType());
    }
    EXPECT_EQ(subs, (CardLists{Cards("3s 3c 3d"), Cards("4s 4c 4d"), Cards("3h")}));
    EXPECT_EQ(types, (std::vector<int>{3, 3, 0}));
    Fragment pairs(Cards("3s 3c 4s 4c 4d 4h"));
    pairs.AutoFragment();
    ASSERT_EQ(pairs.GetAutoFragment().size(), 3u);
    EXPECT_EQ(pairs.GetAutoFragment()[0].GetCards(), Cards("4s 4c 4d"));
    EXPECT_EQ(pairs.GetAutoFragment()[1].GetCards(), Cards("3s 3c"));
    EXPECT_EQ(pairs.GetAutoFragment()[1].GetType(), 1);
    EXPECT_EQ(pairs.GetAutoFragment()[2].GetCards(), Cards("4h"));

    Fragment withRun(Cards("3s 4s 5s 5c 9h"));
    withRun.AutoFragment();
    EXPECT_TRUE(withRun.GetAutoFragment().empty());
    Fragment valid(Cards("5s 5c"));
    valid.AutoFragment();
    EXPECT_TRUE(valid.GetAutoFragment().empty());
}

TEST(Fragment, BeatCardsLeaveAtMostOneFragment) {
    // 5-6-7-8: beating a run of three with 6-7-8 leaves the single 5.
    Fragment run(Cards("5s 6s 7s 8s"));
    EXPECT_EQ(run.GetBeatCards(Cards("3s 4s 5c")), Cards("5s 6s 7s"));
    EXPECT_EQ(run.GetBeatCards(Cards("5h 6h 7h")), Cards("6s 7s 8s"));
    EXPECT_TRUE(run.GetBeatCards(Cards("6h 7h 8h")).empty());
    // Any single out of a three-card run leaves two fragments behind.
    EXPECT_TRUE(Fragment(Cards("5s 6s 7s")).GetBeatCards(Cards("4h")).empty());
    EXPECT_EQ(Fragment(Cards("8s 8c")).GetBeatCards(Cards("7h")), Cards("8s"));
    EXPECT_TRUE(Fragment(Cards("5s")).GetBeatCards(Cards("5s 6s")).empty());
}
