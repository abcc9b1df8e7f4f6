/*
 * Times the shared card rules: naming a set, testing a play against the table, finding a chain of
 * pairs and listing moves. Inputs are built before each timed loop, and the results are summed
 * into a total passed to DoNotOptimize so that the calls cannot be dropped. The rule methods take
 * their lists by value, so a copy of each argument is part of the measured time.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "bench/SeededHands.h"
#include "cards/CardHelper.h"

namespace {

void BM_GetCardSetsType(benchmark::State& state) {
    const auto hands = SeededHands(12345);
    // The last entry is a whole hand of 13 cards, which the size test alone turns away; the others
    // are a single, a pair, a run of four, three consecutive pairs and four of a kind.
    const std::vector<std::vector<int>> plays = {
        {20}, {20, 21}, {8, 12, 16, 20}, {8, 9, 12, 13, 16, 17}, {4, 5, 6, 7}, hands[0]};
    int sum = 0;
    for (auto _ : state) {
        for (const auto& play : plays)
            sum += static_cast<int>(CardHelper::sharedCardHelper()->GetCardSetsType(play));
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * plays.size());
    if (sum < 0) state.SkipWithError("impossible type sum");
}
BENCHMARK(BM_GetCardSetsType);

void BM_IsValidBeatCard(benchmark::State& state) {
    // Each pair is a table and the play that answers it, and all six answers win, two of them as
    // bombs on twos.
    const std::vector<std::pair<std::vector<int>, std::vector<int>>> cases = {
        {{48}, {51}},           {{50}, {8, 9, 12, 13, 16, 17}}, {{48, 49}, {4, 5, 6, 7}},
        {{0, 4, 8}, {1, 5, 9}}, {{4, 5, 6, 7}, {8, 9, 10, 11}}, {{20, 21}, {24, 25}}};
    int beats = 0;
    for (auto _ : state) {
        for (const auto& c : cases)
            beats += CardHelper::sharedCardHelper()->IsValidBeatCard(c.first, c.second);
        benchmark::DoNotOptimize(beats);
    }
    state.SetItemsProcessed(state.iterations() * cases.size());
    if (beats == 0) state.SkipWithError("no play beat its table");
}
BENCHMARK(BM_IsValidBeatCard);

void BM_GetAllSequencePairs(benchmark::State& state) {
    const auto hands = SeededHands(12345);
    // Zero is a legitimate total here, as a hand without three consecutive pairs gives an empty
    // list.
    size_t total = 0;
    for (auto _ : state) {
        for (const auto& hand : hands)
            total += CardHelper::sharedCardHelper()->GetAllSequencePairs(hand).size();
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * hands.size());
}
BENCHMARK(BM_GetAllSequencePairs);

void BM_GetAllLegalMoves(benchmark::State& state) {
    // A fragment-shaped list: consecutive ranks with repeats.
    const std::vector<int> fragment = {0, 1, 4, 5, 6, 8, 12, 13, 16, 20, 21, 22, 23};
    size_t total = 0;
    for (auto _ : state) {
        // The list covers six ranks, three to eight, so six is the longest run it can give; size 4
        // finds three runs, size 5 two and size 6 one.
        for (int size = 1; size <= 6; ++size)
            total += CardHelper::sharedCardHelper()->GetAllLegalMoves(fragment, size).size();
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * 6);
    if (total == 0) state.SkipWithError("no moves found");
}
BENCHMARK(BM_GetAllLegalMoves);

}  // namespace
