#include <benchmark/benchmark.h>

#include "game/Game.h"
#include "session/SelfPlay.h"

namespace {

// Whole self-played hands at a table of four, seat 3 on the computer's
// decisions: the figure the bench reports, under the micro-benchmark's timer.
void BM_SelfPlayHand(benchmark::State& state) {
    SelfPlay::Options options;
    options.players = static_cast<int>(state.range(0));
    SelfPlay play(options);
    for (auto _ : state) play.PlayHand();
    state.SetItemsProcessed(play.hands());
    state.counters["decisions/hand"] =
        static_cast<double>(play.decisions()) / static_cast<double>(play.hands());
    if (play.hands() != static_cast<long>(state.iterations()))
        state.SkipWithError("a hand was not played");
}
BENCHMARK(BM_SelfPlayHand)->Arg(2)->Arg(3)->Arg(4);

// The merge scan of booking, over a seat's typical end-of-hand entries.
void BM_AddPlayerScore(benchmark::State& state) {
    Game game;
    game.Initialize(4);
    const PointItem items[] = {
        PointItem(-1, ScoreId::LastPlace, 1), PointItem(-1, ScoreId::BlackTwoHeld, 1),
        PointItem(-1, ScoreId::RedTwoHeld, 1), PointItem(-1, ScoreId::FourKindsHeld, 1),
        PointItem(-1, ScoreId::RedTwoHeld, 1)};
    for (auto _ : state) {
        for (const PointItem& item : items) game.AddPlayerScore(1, item);
    }
    std::array<ScoreList, 4> scores = game.GetPlayerResultScore();
    benchmark::DoNotOptimize(scores);
    if (scores[1].size() != 4) state.SkipWithError("entries did not merge");
}
BENCHMARK(BM_AddPlayerScore);

}  // namespace
