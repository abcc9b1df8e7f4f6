// The computer seats' hot paths: the split of a hand, the killer test, the
// lead and the answer, on fixed deals with the table knowledge of a real deal.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "ai/DecisionHelper.h"
#include "ai/Hand.h"
#include "bench/SeededHands.h"
#include "cards/CardHelper.h"

namespace {

// The table knowledge of deal d, seat 0 deciding, at the game's profile.
void SetTable(const std::vector<std::vector<int>>& hands, size_t d) {
    // One process-wide object holds this knowledge, so whatever one benchmark leaves there is
    // still in place for the next; each benchmark runs this setup before it measures.
    DecisionHelper& table = *DecisionHelper::sharedDecisionHelper();
    table.RestoreDefaults();
    table.SetLevel(100);
    table.Reset();
    // The sixteen hands lie deal by deal, so d must stay below 4: deal 2, seat 3 reads hands[11].
    for (int seat = 0; seat < 4; ++seat) table.CreatePlayerCard(seat, hands[4 * d + seat]);
    table.CurrentPlayerTurn(0);
    table.setAlertCardNumber(13);
}

void BM_FragmentHoleCards(benchmark::State& state) {
    const auto hands = SeededHands(4242);
    SetTable(hands, 0);
    // One Hand takes all sixteen hands in turn, so every InitHand after the first starts from a
    // Hand already in use.
    Hand hand;
    int fragments = 0;
    for (auto _ : state) {
        for (const auto& cards : hands) {
            hand.InitHand(cards);
            fragments += hand.GetPower().fragmentCount;
        }
        benchmark::DoNotOptimize(fragments);
    }
    state.SetItemsProcessed(state.iterations() * hands.size());
    if (fragments <= 0) state.SkipWithError("no fragments made");
}
BENCHMARK(BM_FragmentHoleCards);

void BM_IsKillerCards(benchmark::State& state) {
    const auto hands = SeededHands(4242);
    SetTable(hands, 1);
    // The moves are gathered before the timed loop, which then measures the killer test alone.
    // hands[4] is seat 0 of deal 1, the deal given to SetTable, so the two indices have to change
    // together.
    std::vector<std::vector<int>> plays;
    Hand hand;
    hand.InitHand(hands[4]);
    for (const Fragment& f : hand.GetFragments())
        for (const auto& move : f.GetAllLegalMoves()) plays.push_back(move);
    const DecisionHelper& table = *DecisionHelper::sharedDecisionHelper();
    int killers = 0;
    for (auto _ : state) {
        for (const auto& play : plays) killers += table.IsKillerCards(play);
        benchmark::DoNotOptimize(killers);
    }
    state.SetItemsProcessed(state.iterations() * plays.size());
    if (plays.empty()) state.SkipWithError("no plays to test");
}
BENCHMARK(BM_IsKillerCards);

void BM_GetStartTurnCards(benchmark::State& state) {
    const auto hands = SeededHands(4242);
    size_t led = 0;
    for (auto _ : state) {
        for (size_t d = 0; d < 4; ++d) {
            // Setup runs with the clock stopped, and a new Hand and a reset table give each deal
            // the same starting state in every iteration.
            state.PauseTiming();
            SetTable(hands, d);
            Hand hand;
            hand.InitHand(hands[4 * d]);
            state.ResumeTiming();
            led += hand.GetStartTurnCards().size();
        }
        benchmark::DoNotOptimize(led);
    }
    state.SetItemsProcessed(state.iterations() * 4);
    if (led == 0) state.SkipWithError("a lead came back empty");
}
BENCHMARK(BM_GetStartTurnCards);

// Answers to a low single, a middle pair and a low run: the rating phase tries
// every ordinary answer on the split.
void BM_GetOnTurnLoopCards(benchmark::State& state) {
    const auto hands = SeededHands(4242);
    // By the card codes, {1} is the three of clubs, {20, 22} the eights of spades and diamonds,
    // and {0, 5, 10} a run from three to five in mixed suits.
    const std::vector<std::vector<int>> tables = {{1}, {20, 22}, {0, 5, 10}};
    size_t answered = 0;
    size_t decisions = 0;
    for (auto _ : state) {
        for (size_t d = 0; d < 4; ++d) {
            for (const auto& t : tables) {
                state.PauseTiming();
                SetTable(hands, d);
                Hand hand;
                hand.InitHand(hands[4 * d]);
                state.ResumeTiming();
                // An empty answer adds nothing to answered, so decisions is counted separately:
                // four deals by three tables make twelve per iteration.
                answered += hand.GetOnTurnLoopCards(t).size();
                ++decisions;
            }
        }
        benchmark::DoNotOptimize(answered);
    }
    state.SetItemsProcessed(static_cast<int64_t>(decisions));
    if (decisions == 0) state.SkipWithError("no decision made");
}
BENCHMARK(BM_GetOnTurnLoopCards);

}  // namespace
