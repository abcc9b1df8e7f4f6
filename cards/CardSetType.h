// The combination type of a card list, by its fixed code.
// Pure card rules; no I/O, no engine.
#pragma once

// Codes 4 to 6 are the bombs: they chop twos and each other.
enum class CardSetType : int {
    Single = 0,
    Pair = 1,
    Run = 2,
    ThreeKinds = 3,
    FourKinds = 4,
    ThreeSequencePairs = 5,
    FourSequencePairs = 6,
    Invalid = 7,
};

inline bool IsBombType(CardSetType type) {
    return type == CardSetType::FourKinds || type == CardSetType::ThreeSequencePairs ||
           type == CardSetType::FourSequencePairs;
}
