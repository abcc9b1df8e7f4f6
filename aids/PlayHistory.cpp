#include "aids/PlayHistory.h"

#include <algorithm>

void PlayHistory::Reset(const std::vector<int>& ownCards) {
    moves.clear();
    own = 0;
    for (int code : ownCards) own |= uint64_t{1} << code;
    played = 0;
    turn = 0;
    turnOpen = false;
}

void PlayHistory::Record(int seat, std::vector<int> cards) {
    std::sort(cards.begin(), cards.end());
    for (int code : cards) played |= uint64_t{1} << code;
    turnOpen = true;
    moves.push_back({seat, std::move(cards), turn});
}

void PlayHistory::EndTurn() {
    // Two ends in a row (a turn closed twice, or before any move) open no
    // empty turn.
    if (!turnOpen) return;
    ++turn;
    turnOpen = false;
}

std::vector<PlayHistory::Move> PlayHistory::CurrentTurnPlays() const {
    std::vector<Move> plays;
    if (!turnOpen) return plays;
    for (const Move& m : moves) {
        if (m.turn == turn && !m.cards.empty()) plays.push_back(m);
    }
    return plays;
}

bool PlayHistory::PassedThisTurn(int seat) const {
    if (!turnOpen) return false;
    for (const Move& m : moves) {
        if (m.turn == turn && m.seat == seat && m.cards.empty()) return true;
    }
    return false;
}

std::array<std::vector<int>, 4> PlayHistory::LastPlayBySeat() const {
    std::array<std::vector<int>, 4> last;
    for (const Move& m : CurrentTurnPlays()) {
        if (m.seat >= 0 && m.seat < 4) last[m.seat] = m.cards;
    }
    return last;
}

std::array<int, 13> PlayHistory::UnseenByRank() const {
    std::array<int, 13> counts{};
    for (uint64_t rest = Unseen(); rest != 0; rest &= rest - 1) {
        ++counts[__builtin_ctzll(rest) / 4];
    }
    return counts;
}

std::array<int, 13> PlayHistory::PanelRanks() {
    std::array<int, 13> ranks{};
    for (int i = 0; i < 13; ++i) ranks[i] = 12 - i;
    return ranks;
}
