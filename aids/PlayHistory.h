// The public record of a hand, as the "what has been played" panel shows it:
// every move in order with its seat, the last plays of each seat in the
// current turn, and per rank how many cards the viewer has not yet seen.
// Fed only with what the table shows. Pure game logic; no I/O, no engine.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

class PlayHistory {
public:
    struct Move {
        int seat = 0;
        std::vector<int> cards;  // ascending; empty for a pass
        int turn = 0;            // counted from 0 within the hand
    };

    // A new deal: forgets every move; the viewer holds own.
    void Reset(const std::vector<int>& own);
    // A move of seat: a play, or a pass when cards is empty.
    void Record(int seat, std::vector<int> cards);
    // The turn is over; the next play leads a new one.
    void EndTurn();

    const std::vector<Move>& Moves() const { return moves; }
    // The plays (no passes) of the current turn, oldest first.
    std::vector<Move> CurrentTurnPlays() const;
    // The turn the moves being made belong to; -1 between a turn's end and
    // the next move.
    int CurrentTurn() const { return turnOpen ? turn : -1; }
    // Whether seat has passed in the current turn.
    bool PassedThisTurn(int seat) const;
    // The latest play of each seat in the current turn; empty when none.
    std::array<std::vector<int>, 4> LastPlayBySeat() const;

    // Cards neither dealt to the viewer nor played yet, per rank 0 (three)
    // .. 12 (two).
    std::array<int, 13> UnseenByRank() const;
    uint64_t Unseen() const { return ~(own | played) & kDeck; }

    // The ranks in the panel's order: twos, aces, then down to threes.
    static std::array<int, 13> PanelRanks();

private:
    static constexpr uint64_t kDeck = (uint64_t{1} << 52) - 1;
    std::vector<Move> moves;
    uint64_t own = 0;
    uint64_t played = 0;
    int turn = 0;
    bool turnOpen = false;
};
