// A group of cards a computer seat means to play as one combination, and the
// plays it offers. Pure game logic on card lists; no I/O, no engine.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "ai/FragmentPower.h"

class Fragment {
public:
    // Copies the list (expected sorted) and takes its combination type.
    explicit Fragment(std::vector<int> cards);
    // count, then that many card codes (ints).
    Fragment(int count, ...);
    // Sorted cards whose combination type is already known.
    Fragment(std::vector<int> cards, int type) : cards(std::move(cards)), type(type) {}
    // Becomes the fragment of a card set (bit = code) of a known type, reusing
    // its storage; the hand's split refills its list this way.
    void Assign(uint64_t cardSet, int typeCode);

    // Copy of the cards, ascending.
    std::vector<int> GetCards() const { return cards; }
    // The cards without a copy, for the decisions' inner loops.
    const std::vector<int>& Cards() const { return cards; }
    int GetRemainCards() const { return static_cast<int>(cards.size()); }
    // The CardSetType code; 7 until computed.
    int GetType() const { return type; }
    void SetType(int value) { type = value; }
    // Four of a kind, three or four consecutive pairs.
    bool IsBomb() const { return type >= 4 && type <= 6; }
    bool IsOwnCard(int card) const;
    // Removes the first occurrence of each listed card; absent cards are ignored.
    void RemoveCards(const std::vector<int>& list);
    void Sort();

    // Every play of 1 .. size cards the group allows, shortest first, in the
    // enumeration order of the card rules. Bombs offer only their ordinary plays.
    std::vector<std::vector<int>> GetAllLegalMoves() const;
    // The last play listed: the longest, the last listed among equals.
    std::vector<int> GetBestLegalMove() const;
    // The last-listed play that holds card; empty when none does.
    std::vector<int> GetBestLegalMove(int card) const;
    // The highest point of the fragment's plays; 0 when empty.
    int GetPoint() const;
    // Rated now, against the current table knowledge (never stored).
    FragmentPower GetPowerState() const;
    // The same rating for a fragment given as a card set (bit = code) with
    // its type field.
    static FragmentPower PowerStateOf(uint64_t cards, int type);
    // The same, when type is known to be the combination type of cards.
    static FragmentPower PowerStateOfTyped(uint64_t cards, int type);

    // Splits an invalid group without runs into triples, pairs and singles.
    void AutoFragment();
    // Copy of the sub-fragments made by AutoFragment.
    std::vector<Fragment> GetAutoFragment() const { return subFragments; }
    // The first play that beats tableCards by kind, size and top card and
    // leaves the rest as at most one fragment; empty when none.
    std::vector<int> GetBeatCards(std::vector<int> tableCards) const;

private:
    // GetPoint of a fragment shaped as a split makes them; -1 for any other.
    int ShapedPoint() const;
    // The rating past the bomb test; combination is the type of cards.
    static FragmentPower Rate(uint64_t cards, int type, int combination);

    std::vector<int> cards;
    std::vector<Fragment> subFragments;
    int type = 7;
};
