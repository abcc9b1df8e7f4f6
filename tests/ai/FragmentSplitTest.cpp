// The card-set split used in the decisions' inner loops must agree with the
// card-list rules on every input, and the killer test's per-seat summary with
// the full list of answers.
#include "ai/FragmentSplit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>

#include "ai/CardMask.h"
#include "ai/Fragment.h"
#include "ai/Hand.h"
#include "cards/CardHelper.h"
#include "tests/ai/AiFixture.h"

namespace {

const CardHelper& rules() {
    return *CardHelper::sharedCardHelper();
}

// Random card sets that often hold pairs, runs and consecutive pairs: cards
// drawn from a few neighbouring ranks.
class CardSets {
public:
    explicit CardSets(unsigned seed) : random(seed) {}
    std::vector<int> Next() {
        const int size = static_cast<int>(random() % 14);
        const int lowRank = static_cast<int>(random() % 13);
        const int span = 1 + static_cast<int>(random() % 13);
        std::vector<int> pool;
        for (int code = 4 * lowRank; code < 52 && code < 4 * (lowRank + span); ++code)
            pool.push_back(code);
        std::shuffle(pool.begin(), pool.end(), random);
        pool.resize(std::min<size_t>(pool.size(), static_cast<size_t>(size)));
        std::sort(pool.begin(), pool.end());
        return pool;
    }
    std::mt19937 random;
};

// The whole-hand split written directly from the card-list rules.
std::vector<Fragment> ReferenceSplit(std::vector<int> held) {
    std::vector<Fragment> fragments;
    auto remove = [&held](const std::vector<int>& cards) {
        for (int card : cards) held.erase(std::find(held.begin(), held.end(), card));
    };
    std::vector<int> streak = rules().GetAllSequencePairs(held);
    if (rules().IsSequencePairs(streak, 4)) {
        fragments.emplace_back(streak);
        fragments.back().SetType(6);
        remove(streak);
    }
    for (const auto& four : rules().GetAllFourKinds(held)) {
        fragments.emplace_back(four);
        fragments.back().SetType(4);
        remove(four);
    }
    streak = rules().GetAllSequencePairs(held);
    if (rules().IsSequencePairs(streak, 3)) {
        fragments.emplace_back(streak);
        fragments.back().SetType(5);
        remove(streak);
    }
    for (auto& fragment : rules().FragmentCards(held)) fragments.push_back(std::move(fragment));
    return fragments;
}

void ExpectSame(const FragmentSplit& split, const std::vector<Fragment>& reference) {
    ASSERT_EQ(split.count, static_cast<int>(reference.size()));
    for (int i = 0; i < split.count; ++i) {
        EXPECT_EQ(CardMask::List(split.cards[i]), reference[i].GetCards());
        EXPECT_EQ(split.types[i], reference[i].GetType());
    }
}

}  // namespace

TEST(FragmentSplit, TypeAndStreakAgreeWithTheCardRules) {
    CardSets sets(1);
    for (int round = 0; round < 60000; ++round) {
        const std::vector<int> cards = sets.Next();
        SCOPED_TRACE(::testing::PrintToString(cards));
        const uint64_t mask = CardMask::Of(cards);
        ASSERT_EQ(FragmentSplit::TypeOf(mask), static_cast<int>(rules().GetCardSetsType(cards)));
        ASSERT_EQ(CardMask::List(FragmentSplit::FirstPairStreak(mask)),
                  rules().GetAllSequencePairs(cards));
        ASSERT_EQ(CardMask::Count(mask), static_cast<int>(cards.size()));
    }
}

TEST(FragmentSplit, GroupSplitAgreesWithFragmentCards) {
    CardSets sets(2);
    for (int round = 0; round < 30000; ++round) {
        const std::vector<int> cards = sets.Next();
        SCOPED_TRACE(::testing::PrintToString(cards));
        FragmentSplit split;
        FragmentSplit::OfCards(CardMask::Of(cards), split);
        ExpectSame(split, rules().FragmentCards(cards));
        if (HasFatalFailure()) return;
    }
}

TEST(FragmentSplit, HandSplitAgreesWithTheRules) {
    CardSets sets(3);
    std::mt19937 random(4);
    std::vector<int> deck(52);
    std::iota(deck.begin(), deck.end(), 0);
    for (int round = 0; round < 30000; ++round) {
        std::vector<int> cards;
        if (round % 2 == 0) {
            cards = sets.Next();
        } else {
            std::shuffle(deck.begin(), deck.end(), random);
            cards.assign(deck.begin(), deck.begin() + 13);
            std::sort(cards.begin(), cards.end());
        }
        SCOPED_TRACE(::testing::PrintToString(cards));
        FragmentSplit split;
        FragmentSplit::OfHand(CardMask::Of(cards), split);
        ExpectSame(split, ReferenceSplit(cards));
        if (HasFatalFailure()) return;
    }
}

// GetPoint takes a shortcut for the fragments a split makes; it must give the
// best point of the listed plays for those and for any other list.
TEST(FragmentPoint, AgreesWithTheListedPlays) {
    CardSets sets(6);
    for (int round = 0; round < 20000; ++round) {
        std::vector<int> cards = sets.Next();
        std::vector<std::vector<int>> lists;
        FragmentSplit split;
        FragmentSplit::OfHand(CardMask::Of(cards), split);
        for (int i = 0; i < split.count; ++i) lists.push_back(CardMask::List(split.cards[i]));
        lists.push_back(cards);
        for (const auto& list : lists) {
            SCOPED_TRACE(::testing::PrintToString(list));
            const Fragment fragment(list);
            int best = 0;
            for (const auto& move : fragment.GetAllLegalMoves())
                best = std::max(best, rules().GetPoint(move));
            ASSERT_EQ(fragment.GetPoint(), best);
        }
    }
}

using KillerSummaryTest = TableTest;

// The killer test reads per-seat summaries; they must follow every change of
// the seats' cards and of the current seat.
TEST_F(KillerSummaryTest, AgreesWithTheFullListOfAnswers) {
    std::mt19937 random(5);
    std::vector<int> deck(52);
    std::iota(deck.begin(), deck.end(), 0);
    int killers = 0;
    int checked = 0;
    for (int round = 0; round < 300; ++round) {
        std::shuffle(deck.begin(), deck.end(), random);
        std::vector<int> seats[4];
        for (int s = 0; s < 4; ++s) {
            seats[s].assign(deck.begin() + 13 * s, deck.begin() + 13 * (s + 1));
            table().CreatePlayerCard(s, seats[s]);
        }
        for (int step = 0; step < 12; ++step) {
            const int current = static_cast<int>(random() % 4);
            table().CurrentPlayerTurn(current);
            for (int s = 0; s < 4; ++s) {
                for (const auto& group : rules().OriginalFragment(seats[s])) {
                    for (int n = 1; n <= 5; ++n) {
                        for (const auto& play : rules().GetAllLegalMoves(group, n)) {
                            bool beaten = false;
                            for (int other = 0; other < 4; ++other)
                                if (other != current &&
                                    !table().GetAllBeatCards(seats[other], play).empty())
                                    beaten = true;
                            ASSERT_EQ(table().IsKillerCards(play), !beaten);
                            ASSERT_EQ(
                                table().IsKillerSet(CardMask::Of(play),
                                                    FragmentSplit::TypeOf(CardMask::Of(play))),
                                !beaten);
                            killers += beaten ? 0 : 1;
                            ++checked;
                        }
                    }
                }
            }
            // One seat plays a card.
            const int seat = static_cast<int>(random() % 4);
            if (!seats[seat].empty()) {
                const int card = seats[seat][random() % seats[seat].size()];
                seats[seat].erase(std::find(seats[seat].begin(), seats[seat].end(), card));
                table().RemovePlayerCards(seat, {card});
            }
        }
    }
    EXPECT_GT(killers, 1000);
    EXPECT_GT(checked - killers, 1000);
}
