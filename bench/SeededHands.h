// Inputs of the micro-benchmarks: sorted 13-card hands dealt from a fixed seed, so
// every run measures the same work.
#pragma once

#include <algorithm>
#include <vector>

#include "cards/Deck.h"
#include "cards/RandomHelper.h"

// Four deals from seed: sixteen sorted 13-card hands, four per deal.
inline std::vector<std::vector<int>> SeededHands(long seed) {
    RandomHelper::seed(seed);
    Deck deck;
    deck.Initialize();
    std::vector<std::vector<int>> hands;
    for (int d = 0; d < 4; ++d) {
        deck.Shuffle();
        for (int seat = 0; seat < 4; ++seat) {
            std::vector<int> hand = deck.GetCards(13 * seat, 13);
            std::sort(hand.begin(), hand.end());
            hands.push_back(hand);
        }
    }
    return hands;
}
