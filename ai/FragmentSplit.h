// The split of a hand into fragments worked on card sets, without building
// card lists: the same fragments, in the same order, as the hand's split and
// CardHelper::FragmentCards make from sorted lists. The rating of answers
// runs it once per candidate answer. Pure; no I/O, no engine.
#pragma once

#include <cstdint>

struct FragmentSplit {
    // One fragment per card at most.
    static constexpr int kCapacity = 52;
    int count = 0;
    uint64_t cards[kCapacity];
    int types[kCapacity];

    // The whole hand's split: four consecutive pairs of the first streak,
    // the fours of a kind, three consecutive pairs of the next first streak,
    // then the groups of consecutive ranks and the twos.
    static void OfHand(uint64_t hand, FragmentSplit& out);
    // The same where a run all of one suit is worth more than a mixed one:
    // after the bombs, runs of one suit are kept whole wherever that leaves no
    // more fragments than the plain split of those cards.
    static void OfHandKeepingSuitedRuns(uint64_t hand, FragmentSplit& out);
    // What CardHelper::FragmentCards makes of the cards.
    static void OfCards(uint64_t cards, FragmentSplit& out);
    // The combination type of a set, as CardHelper::GetCardSetsType of its
    // sorted list.
    static int TypeOf(uint64_t cards);
    // The first streak of three or more consecutive pairs, as
    // CardHelper::GetAllSequencePairs finds it; 0 when none.
    static uint64_t FirstPairStreak(uint64_t cards);
    // Whether a set is three or more consecutive ranks below two, all of one suit.
    static bool IsSuitedRun(uint64_t cards);

private:
    // Takes the bombs out of hand into out, as OfHand does first.
    static uint64_t AddBombs(uint64_t hand, FragmentSplit& out);
    // OfCards with the suited runs of cards kept where they cost no fragment.
    static void OfCardsKeepingSuitedRuns(uint64_t cards, FragmentSplit& out);
    void Add(uint64_t fragment, int type);
    void AddAuto(uint64_t group);
};
