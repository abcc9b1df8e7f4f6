#include "cards/Deck.h"

#include <utility>

#include "cards/Card.h"
#include "cards/RandomHelper.h"

void Deck::Initialize() {
    for (int code = 0; code < Card::kCount; ++code) cards.push_back(code);
}

void Deck::Shuffle() {
    // Drawing j from 0..i (not from the whole deck) makes every order equally likely.
    for (int i = static_cast<int>(cards.size()) - 1; i > 0; --i)
        std::swap(cards[i], cards[RandomHelper::nextInt(0, i + 1)]);
}

std::vector<int> Deck::GetCards(int start, int count) const {
    return std::vector<int>(cards.begin() + start, cards.begin() + start + count);
}
