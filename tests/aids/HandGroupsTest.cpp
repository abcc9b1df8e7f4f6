#include "aids/HandGroups.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "ai/DecisionHelper.h"
#include "ai/Hand.h"
#include "cards/CardHelper.h"
#include "tests/cards/CardNotation.h"

namespace {

using CardList = std::vector<int>;

CardList Sorted(CardList cards) {
    std::sort(cards.begin(), cards.end());
    return cards;
}

TEST(HandGroupsTest, GroupsByKindInTheOrderBombsRunsTriplesPairsSingles) {
    struct Case {
        const char* name;
        const char* hand;
        std::vector<const char*> groups;
    };
    const Case cases[] = {
        {"run, pair and singles", "3s 4c 5d 9h 9s Kc 2d", {"3s 4c 5d", "9s 9h", "Kc", "2d"}},
        {"four of a kind first", "7s 7c 7d 7h 9s Jc Qd", {"7s 7c 7d 7h", "9s", "Jc", "Qd"}},
        {"three pairs are a bomb", "4s 4c 5d 5h 6s 6c Ah", {"4s 4c 5d 5h 6s 6c", "Ah"}},
        {"triple of twos among triples", "8s 8c 8d 2s 2c 2h Ts", {"8s 8c 8d", "2s 2c 2h", "Ts"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<CardList> expected;
        for (const char* g : c.groups) expected.push_back(Sorted(Cards(g)));
        EXPECT_EQ(HandGroups::Of(Cards(c.hand)), expected);
    }
}

TEST(HandGroupsTest, KeepsEveryCardAndFollowsTheHandsSplit) {
    DecisionHelper::sharedDecisionHelper()->RestoreDefaults();
    std::mt19937 random(3);
    CardList deck(52);
    for (int i = 0; i < 52; ++i) deck[i] = i;
    for (int trial = 0; trial < 500; ++trial) {
        std::shuffle(deck.begin(), deck.end(), random);
        const size_t n = 1 + trial % 13;
        const CardList cards(deck.begin(), deck.begin() + n);
        const std::vector<CardList> groups = HandGroups::Of(cards);
        EXPECT_EQ(Sorted(HandGroups::Flatten(groups)), Sorted(cards));
        // The same combinations as the computer's split of those cards.
        Hand hand;
        hand.InitHand(cards);
        std::vector<CardList> split;
        for (const Fragment& f : hand.GetFragments()) split.push_back(Sorted(f.GetCards()));
        std::vector<CardList> ours = groups;
        std::sort(split.begin(), split.end());
        std::sort(ours.begin(), ours.end());
        EXPECT_EQ(ours, split);
        // Kinds never go back: bombs, runs, triples, pairs, singles.
        const CardHelper* rules = CardHelper::sharedCardHelper();
        auto order = [&](const CardList& g) {
            switch (rules->GetCardSetsType(g)) {
                case CardSetType::Run:
                    return 1;
                case CardSetType::ThreeKinds:
                    return 2;
                case CardSetType::Pair:
                    return 3;
                case CardSetType::Single:
                    return 4;
                default:
                    return 0;
            }
        };
        for (size_t i = 1; i < groups.size(); ++i)
            EXPECT_LE(order(groups[i - 1]), order(groups[i]));
        const std::vector<int> indexes = HandGroups::GroupIndexes(groups);
        ASSERT_EQ(indexes.size(), cards.size());
        EXPECT_TRUE(std::is_sorted(indexes.begin(), indexes.end()));
    }
}

TEST(HandGroupsTest, MovesAndDropsCardsKeepingTheRestInPlace) {
    const CardList order = {10, 20, 30, 40, 50};
    EXPECT_EQ(HandGroups::Move(order, 0, 4), (CardList{20, 30, 40, 50, 10}));
    EXPECT_EQ(HandGroups::Move(order, 3, 1), (CardList{10, 40, 20, 30, 50}));
    EXPECT_EQ(HandGroups::Move(order, 2, 2), order);
    EXPECT_EQ(HandGroups::Move(order, -1, 2), order);
    EXPECT_EQ(HandGroups::Move(order, 1, 5), order);
    EXPECT_EQ(HandGroups::Without(order, {40, 10}), (CardList{20, 30, 50}));
    EXPECT_EQ(HandGroups::Without(order, {}), order);
}

}  // namespace
