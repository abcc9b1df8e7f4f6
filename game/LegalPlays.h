// Every combination a set of cards allows, for the bench's simple seat-3
// policies and the soak checks. Pure card rules; no I/O, no engine.
#pragma once

#include <vector>

class LegalPlays {
public:
    // Every valid combination of the cards (sorted), each sorted, once, in a
    // fixed order: by kind (singles, pairs, triples, fours, runs, consecutive
    // pairs), then by lowest rank and suit choice.
    static std::vector<std::vector<int>> All(std::vector<int> cards);
    // The plays of All that may go on table: beating it by the card rules, or
    // any play when table is empty; when mustHold is 0..51, only plays holding it.
    static std::vector<std::vector<int>> Beating(const std::vector<int>& cards,
                                                 const std::vector<int>& table, int mustHold = -1);
};
