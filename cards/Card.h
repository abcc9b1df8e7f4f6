// Card codes: 0..51, rank = code / 4 (0 = three .. 12 = two), suit = code % 4
// (spade, club, diamond, heart). Code order is card strength. Pure; no I/O.
#pragma once

namespace Card {

constexpr int kCount = 52;
constexpr int kRankCount = 13;
constexpr int kTwoRank = 12;
constexpr int kThreeOfSpades = 0;

constexpr int Rank(int code) {
    return code / 4;
}
constexpr int Suit(int code) {
    return code % 4;
}
constexpr bool IsTwo(int code) {
    return Rank(code) == kTwoRank;
}
// Diamonds and hearts have bit 1 set; scoring treats red and black twos apart.
constexpr bool IsRed(int code) {
    return (code & 2) != 0;
}

}  // namespace Card
