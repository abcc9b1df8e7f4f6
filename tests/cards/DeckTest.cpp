/*
 * Checks that a deck starts in code order, that shuffling permutes it repeatably and without bias,
 * and that the random source keeps its ranges. The generator's state is shared through static
 * calls, so tests seed it before drawing to make their results repeatable.
 */
#include "cards/Deck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>

#include "cards/RandomHelper.h"

namespace {

std::vector<int> Range(int from, int count) {
    std::vector<int> result(count);
    std::iota(result.begin(), result.end(), from);
    return result;
}

TEST(DeckTest, InitializeFillsInCodeOrder) {
    Deck deck;
    EXPECT_TRUE(deck.cards.empty());
    deck.Initialize();
    EXPECT_EQ(deck.GetCards(0, 13), Range(0, 13));
    // The arguments are start and count, so this reads the last quarter, codes 39 to 51.
    EXPECT_EQ(deck.GetCards(39, 13), Range(39, 13));
}

TEST(DeckTest, ShuffleKeepsEveryCardOnceAndPermutesThePreviousOrder) {
    RandomHelper::seed(7);
    Deck deck;
    deck.Initialize();
    std::vector<int> previous = deck.cards;
    for (int round = 0; round < 50; ++round) {
        deck.Shuffle();
        std::vector<int> sorted = deck.cards;
        std::sort(sorted.begin(), sorted.end());
        // Equality with 0 to 51 after sorting rules out both lost and doubled cards.
        ASSERT_EQ(sorted, Range(0, 52));
        EXPECT_NE(deck.cards, previous);
        previous = deck.cards;
    }
}

TEST(DeckTest, SameSeedDealsTheSameCards) {
    Deck first, second;
    first.Initialize();
    second.Initialize();
    RandomHelper::seed(42);
    first.Shuffle();
    // The first shuffle has moved the shared generator on, so it must be seeded again to repeat
    // the draws.
    RandomHelper::seed(42);
    second.Shuffle();
    EXPECT_EQ(first.cards, second.cards);
}

// Every card must land in every position about equally often. A shuffle that
// swaps each position with one drawn from the whole deck is biased by several
// percent in some cells, far outside this bound.
TEST(DeckTest, ShuffleIsFair) {
    constexpr int kShuffles = 100000;
    RandomHelper::seed(20261223);
    // One cell per card and position, at card * 52 + position.
    std::vector<int> counts(52 * 52, 0);
    for (int s = 0; s < kShuffles; ++s) {
        Deck deck;
        deck.Initialize();
        deck.Shuffle();
        for (int position = 0; position < 52; ++position)
            ++counts[deck.cards[position] * 52 + position];
    }
    // About 1923 hits are expected per cell with a sigma near 43.4, so the worst cell may be off
    // by about 238.
    const double expected = kShuffles / 52.0;
    const double sigma = std::sqrt(expected * (1.0 - 1.0 / 52.0));
    double chiSquare = 0;
    int worst = 0;
    for (int count : counts) {
        chiSquare += (count - expected) * (count - expected) / expected;
        worst = std::max(worst, static_cast<int>(std::abs(count - expected)));
    }
    // 2704 cells: a fair shuffle stays within about 5 sigma in every cell.
    EXPECT_LT(worst, 5.5 * sigma);
    // 51 x 51 = 2601 degrees of freedom; mean 2601, sd about 72.
    EXPECT_LT(chiSquare, 2601 + 6 * 72);
}

TEST(RandomHelperTest, RangesAndFloats) {
    RandomHelper::seed(1);
    bool sawZero = false, sawTop = false;
    for (int i = 0; i < 20000; ++i) {
        int card = RandomHelper::nextInt(0, 52);
        ASSERT_GE(card, 0);
        ASSERT_LT(card, 52);
        sawZero |= card == 0;
        sawTop |= card == 51;
        // The upper bound is exclusive, which leaves 5 as the one possible result.
        ASSERT_EQ(RandomHelper::nextInt(5, 6), 5);
        float f = RandomHelper::nextFloat();
        ASSERT_GE(f, 0.0f);
        ASSERT_LE(f, 0.9f + 1e-6f);
        ASSERT_GE(RandomHelper::nextInt(), 0);
    }
    // Each end is expected about 385 times in 20000 draws, so missing one points to a wrong range
    // rather than bad luck.
    EXPECT_TRUE(sawZero && sawTop);
    EXPECT_TRUE(RandomHelper::isInitialized);
}

TEST(RandomHelperTest, SeedRepeatsTheSequence) {
    RandomHelper::seed(99);
    long a = RandomHelper::nextInt();
    RandomHelper::seed(99);
    EXPECT_EQ(RandomHelper::nextInt(), a);
}

}  // namespace
