// Arranging the human's hand: in rank order, or grouped by combination as the
// hand's split finds them (bombs, runs, triples, pairs, singles), and moving
// one card within the shown order. Pure card rules; no I/O, no engine.
#pragma once

#include <vector>

class HandGroups {
public:
    // The split of the cards into the combinations the computer seats would
    // plan with, ordered bombs, runs, triples, pairs, singles; within a kind
    // by lowest card. Every card is in exactly one group; each group ascending.
    static std::vector<std::vector<int>> Of(std::vector<int> cards);

    // The cards laid out group after group.
    static std::vector<int> Flatten(const std::vector<std::vector<int>>& groups);

    // For each position of the order from Flatten, the index of its group.
    static std::vector<int> GroupIndexes(const std::vector<std::vector<int>>& groups);

    // order with the card at from taken out and put back at to (both
    // positions in order; out of range leaves it unchanged).
    static std::vector<int> Move(std::vector<int> order, int from, int to);

    // order without the cards of played, the others keeping their places.
    static std::vector<int> Without(std::vector<int> order, const std::vector<int>& played);
};
