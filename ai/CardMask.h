// Card lists as 52-bit sets (bit = card code), for the decisions' inner
// loops: ascending code order is bit order, so a sorted list and its set
// hold the same information. Pure; no I/O, no engine.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace CardMask {

inline uint64_t Of(const std::vector<int>& cards) {
    uint64_t mask = 0;
    for (int card : cards) mask |= uint64_t{1} << card;
    return mask;
}

// Bit counting by hand: the portable x86-64 baseline has no popcount
// instruction, and the library call would sit in the innermost loops.
inline int Count(uint64_t mask) {
    mask = mask - ((mask >> 1) & 0x5555555555555555ULL);
    mask = (mask & 0x3333333333333333ULL) + ((mask >> 2) & 0x3333333333333333ULL);
    mask = (mask + (mask >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
    return static_cast<int>((mask * 0x0101010101010101ULL) >> 56);
}
// The number of cards of each rank, in that rank's four bits.
inline uint64_t RankCounts(uint64_t mask) {
    const uint64_t pairs = mask - ((mask >> 1) & 0x5555555555555555ULL);
    return (pairs & 0x3333333333333333ULL) + ((pairs >> 2) & 0x3333333333333333ULL);
}
// Cards held of one rank's four bits.
inline int NibbleCount(unsigned nibble) {
    return static_cast<int>((0x4332322132212110ULL >> (4 * nibble)) & 0xF);
}
// The cards in ascending order.
inline std::vector<int> List(uint64_t mask) {
    std::vector<int> cards;
    cards.reserve(static_cast<size_t>(Count(mask)));
    for (; mask != 0; mask &= mask - 1) cards.push_back(__builtin_ctzll(mask));
    return cards;
}

// Highest and lowest code; the mask must not be empty.
inline int Top(uint64_t mask) {
    return 63 - __builtin_clzll(mask);
}
inline int Bottom(uint64_t mask) {
    return __builtin_ctzll(mask);
}
// The four bits of one rank, shifted down.
inline unsigned Rank(uint64_t mask, int rank) {
    return static_cast<unsigned>((mask >> (4 * rank)) & 0xF);
}
inline uint64_t RankBits(uint64_t mask, int rank) {
    return mask & (uint64_t{0xF} << (4 * rank));
}

}  // namespace CardMask
