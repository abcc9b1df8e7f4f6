// The split of card groups into fragments and the rank groups.
#include <gtest/gtest.h>

#include "ai/Fragment.h"
#include "cards/CardHelper.h"
#include "tests/ai/AiFixture.h"

namespace {

CardLists CardsOf(const std::vector<Fragment>& fragments) {
    CardLists lists;
    for (const Fragment& f : fragments) lists.push_back(f.GetCards());
    return lists;
}

const CardHelper& rules() {
    return *CardHelper::sharedCardHelper();
}

}  // namespace

TEST(AutoFragment, SplitsInvalidGroups) {
    struct Case {
        const char* name;
        std::vector<int> group;
        CardLists pieces;
    };
    const Case cases[] = {
        {"two levels", Cards("8s 8c 9s"), {Cards("8s 8c"), Cards("9s")}},
        // Neither end is a pair and two levels hold one card: longest run first.
        {"run of five then the rest", {0, 4, 5, 8, 9, 12, 13, 16}, {{0, 4, 8, 12, 16}, {5, 9, 13}}},
        {"paired ends peel from below",
         {8, 9, 12, 13, 16, 17, 20, 21, 24, 25},
         {{8, 9}, {12, 13}, {16, 20, 25}, {17, 21, 24}}},
        {"five consecutive pairs",
         Cards("3s 3c 4s 4c 5s 5c 6s 6c 7s 7c"),
         {Cards("3s 3c"), Cards("4s 4c"), Cards("5s 6s 7c"), Cards("5c 6c 7s")}},
        // Peeled pairs come from the top while the low end is single.
        {"high pairs peel",
         Cards("3s 4s 5s 5c 6s 6c 7s 7c"),
         {Cards("7s 7c"), Cards("6s 6c"), Cards("3s 4s 5c"), Cards("5s")}},
        {"one single level below jacks keeps levels",
         Cards("7s 7c 8s 9s 9c"),
         {Cards("7s 7c"), Cards("8s"), Cards("9s 9c")}},
        {"from jacks up the longest play comes first",
         Cards("Js Jc Qs Ks Kc"),
         {Cards("Js Qs Kc"), Cards("Jc"), Cards("Ks")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(rules().AutoFragment(c.group), c.pieces);
    }
}

TEST(FragmentCards, GroupsConsecutiveRanksAndPutsTwosLast) {
    struct Case {
        const char* name;
        std::vector<int> cards;
        CardLists fragments;
        std::vector<int> types;
    };
    const Case cases[] = {
        {"valid groups stay whole, twos last",
         Cards("2h 3s 4s 5s 9s 9c Kd 2s"),
         {Cards("3s 4s 5s"), Cards("9s 9c"), Cards("Kd"), Cards("2s 2h")},
         {2, 1, 0, 1}},
        {"an invalid group is split",
         Cards("8s 8c 9s Ah"),
         {Cards("8s 8c"), Cards("9s"), Cards("Ah")},
         {1, 0, 0}},
        {"three twos are one fragment", Cards("2s 2c 2h"), {Cards("2s 2c 2h")}, {3}},
        {"a group may run up to the aces",
         Cards("Qs Kc Ah 2d"),
         {Cards("Qs Kc Ah"), Cards("2d")},
         {2, 0}},
        {"empty", {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Fragment> fragments = rules().FragmentCards(c.cards);
        EXPECT_EQ(CardsOf(fragments), c.fragments);
        std::vector<int> types;
        for (const Fragment& f : fragments) types.push_back(f.GetType());
        EXPECT_EQ(types, c.types);
    }
}

TEST(OriginalFragment, KeepsGroupsUnsplit) {
    EXPECT_EQ(rules().OriginalFragment(Cards("2c 3s 4s 4c 5s 7h 8d 8h 9s Ad 2s")),
              (CardLists{Cards("3s 4s 4c 5s"), Cards("7h 8d 8h 9s"), Cards("Ad"), Cards("2s 2c")}));
    EXPECT_TRUE(rules().OriginalFragment({}).empty());
}
