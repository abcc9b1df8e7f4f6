// The 52 card codes in deal order, and their shuffle.
// Pure card rules; draws from RandomHelper only.
#pragma once

#include <vector>

class Deck {
public:
    // Deal order; empty until Initialize.
    std::vector<int> cards;

    // Appends the codes 0..51 in order; called once per table.
    void Initialize();
    // Permutes the current order in place (Fisher-Yates), so each deal
    // shuffles what the previous one left.
    void Shuffle();
    // Entries start .. start+count-1; the range must lie inside the deck.
    std::vector<int> GetCards(int start, int count) const;
};
