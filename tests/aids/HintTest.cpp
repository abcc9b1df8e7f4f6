#include "aids/Hint.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <map>
#include <random>
#include <set>

#include "ai/DecisionHelper.h"
#include "cards/CardHelper.h"
#include "cards/RandomHelper.h"
#include "game/Game.h"
#include "tests/cards/CardNotation.h"
#include "tests/game/GameFixture.h"

namespace {

// Every non-empty subset of the hand that the card rules let the human play,
// found without the hint's enumeration.
std::set<CardList> PlayableSubsets(const TableView& view) {
    const CardHelper* rules = CardHelper::sharedCardHelper();
    std::set<CardList> out;
    const size_t n = view.hand.size();
    for (uint32_t bits = 1; bits < (1u << n); ++bits) {
        CardList play;
        for (size_t i = 0; i < n; ++i)
            if (bits & (1u << i)) {
                play.push_back(view.hand[i]);
            }
        if (rules->GetCardSetsType(play) == CardSetType::Invalid) continue;
        if (view.firstTurn) {
            if (std::find(play.begin(), play.end(), view.startCard) == play.end()) continue;
        } else if (!view.leading) {
            if (!rules->IsValidBeatCard(view.table, play)) continue;
            if (!view.inTurn && !rules->IsSequencePairs(play, 4)) continue;
        }
        out.insert(play);
    }
    return out;
}

// One move of a recorded hand: who moved, what, and whether the engine asked
// the seat (a seat out of the turn is only looked at for four pairs).
struct Move {
    int seat;
    CardList cards;
    bool asked;
};

// Plays one hand of game; seat 3 takes pick(ranked hints). onHuman sees every
// view the human is given, with its hints. With stopAt >= 0 the hand stops
// when the human is given his turn for the stopAt-th time (from 0), once
// onHuman has seen it.
std::vector<Move> PlayHand(
    Game& game, const std::function<size_t(const std::vector<CardList>&)>& pick,
    const std::function<void(const TableView&, const std::vector<CardList>&)>& onHuman,
    int stopAt = -1) {
    std::vector<Move> moves;
    int humanTurns = 0;
    for (int guard = 0; guard < 400 && !game.IsHandFinished(); ++guard) {
        if (game.IsTurnFinished()) {
            game.GetScoreMessage();
            game.InitNewTurn();
        }
        const int seat = game.GetCurrentPlayerTurn();
        const bool asked = game.GetPlayer(seat).IsInCurrentTurn();
        CardList cards;
        if (game.IsHumanTurn()) {
            game.PrepareHumanTurn();
            const TableView view = TableView::OfGame(game);
            const std::vector<CardList> ranked = Hint::Ranked(view);
            if (onHuman) onHuman(view, ranked);
            if (humanTurns++ == stopAt) return moves;
            if (!ranked.empty()) cards = ranked[pick(ranked)];
            if (cards.empty()) {
                game.HumanPassTurn();
            } else {
                if (game.IsFirstTurn()) game.HumanStartFirstHand();
                if (game.IsTurnFinished()) game.HumanStartTurn();
                game.HumanPushTableCard(cards);
            }
            game.UpdatePlayerTurn();
        } else {
            game.NextStep();
            cards = game.GetLastTableCards();
        }
        EXPECT_TRUE(game.IsConsistent());
        moves.push_back({seat, cards, asked});
    }
    EXPECT_TRUE(game.IsHandFinished());
    return moves;
}

class HintTest : public ::testing::Test {
protected:
    void SetUp() override { DecisionHelper::sharedDecisionHelper()->RestoreDefaults(); }
    void TearDown() override { DecisionHelper::sharedDecisionHelper()->RestoreDefaults(); }
};

TEST_F(HintTest, OffersExactlyThePlayablePlaysInWholeHands) {
    // Seat 3 follows a random one of its hints, so the hands visit many
    // situations: leads, answers, the first play. (The engine never gives a
    // seat that has passed the turn again; the table of cases covers that.)
    std::mt19937 pick(7);
    int views = 0, withoutAnswer = 0;
    for (int players : {4, 3, 2}) {
        RandomHelper::seed(100 + players);
        DecisionHelper::sharedDecisionHelper()->SetLevel(100);
        Game game;
        game.Initialize(players);
        game.Start();
        for (int hand = 0; hand < 12; ++hand) {
            if (hand > 0) {
                game.ReStart();
                DecisionHelper::sharedDecisionHelper()->SetLevel(100);
            }
            if (!game.GetInstantWinCards().empty()) continue;
            PlayHand(
                game,
                [&](const std::vector<CardList>& ranked) {
                    return std::uniform_int_distribution<size_t>(0, ranked.size() - 1)(pick);
                },
                [&](const TableView& view, const std::vector<CardList>& ranked) {
                    ++views;
                    if (ranked.empty()) ++withoutAnswer;
                    const std::set<CardList> expected = PlayableSubsets(view);
                    const std::set<CardList> offered(ranked.begin(), ranked.end());
                    EXPECT_EQ(offered.size(), ranked.size()) << "a play offered twice";
                    EXPECT_EQ(offered, expected);
                    for (const CardList& play : ranked) {
                        EXPECT_TRUE(std::is_sorted(play.begin(), play.end()));
                    }
                    // A lead always has a hint.
                    if (view.leading) {
                        EXPECT_FALSE(ranked.empty());
                    }
                });
        }
    }
    // The hands did reach the cases that matter.
    EXPECT_GT(views, 100);
    EXPECT_GT(withoutAnswer, 10);
}

TEST_F(HintTest, CyclesThroughEveryPlayAndBack) {
    TableView view;
    view.hand = Cards("3s 3c 4d 5h 6s 9c Jd 2h");
    view.leading = true;
    const std::vector<CardList> ranked = Hint::Ranked(view);
    ASSERT_GT(ranked.size(), 3u);
    std::set<int> seen;
    int shown = -1;
    for (size_t press = 0; press < ranked.size(); ++press) {
        shown = Hint::Next(ranked, shown);
        seen.insert(shown);
    }
    EXPECT_EQ(seen.size(), ranked.size());
    EXPECT_EQ(Hint::Next(ranked, shown), 0);
    EXPECT_EQ(Hint::Next({}, -1), -1);
    EXPECT_EQ(Hint::Next({}, 3), -1);
}

TEST_F(HintTest, ChoosesAsAPlayerWould) {
    struct Case {
        const char* name;
        const char* hand;
        const char* table;  // empty: he leads
        bool inTurn;
        int cardsLeftOfSeat0;
        const char* first;  // the first hint; empty: none
    };
    const Case cases[] = {
        {"leads the run that keeps the hand whole", "3s 4c 5d Kh 2s", "", true, 13, "3s 4c 5d"},
        {"goes out when he can", "7s 7h", "", true, 13, "7s 7h"},
        {"answers with the lowest single that beats", "4s 9c Jd Kh", "8h", true, 13, "9c"},
        {"keeps the two back on a single", "4s 9c 2h", "8h", true, 13, "9c"},
        {"plays the two when nothing else beats", "4s 2h", "Ah", true, 13, "2h"},
        {"chops a two with the bomb", "4s 4c 4d 4h 9c", "2h", true, 13, "4s 4c 4d 4h"},
        {"has no answer to a higher pair", "4s 4c 9d", "Ts Th", true, 13, ""},
        {"after a pass only four pairs", "4s 4c 5d 5h 6s 6c 7d 7h Ks", "2h", false, 13,
         "4s 4c 5d 5h 6s 6c 7d 7h"},
        {"after a pass nothing else", "9c Jd", "8h", false, 13, ""},
        {"leads high to an opponent on one card", "4s 9c Kh", "", true, 1, "Kh"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TableView view;
        view.hand = Cards(c.hand);
        std::sort(view.hand.begin(), view.hand.end());
        view.table = Cards(c.table);
        std::sort(view.table.begin(), view.table.end());
        view.leading = view.table.empty();
        view.inTurn = c.inTurn;
        view.cardsLeft = {c.cardsLeftOfSeat0, 13, 13, static_cast<int>(view.hand.size())};
        const std::vector<CardList> ranked = Hint::Ranked(view);
        CardList first = Cards(c.first);
        std::sort(first.begin(), first.end());
        if (first.empty()) {
            EXPECT_TRUE(ranked.empty());
        } else {
            ASSERT_FALSE(ranked.empty());
            EXPECT_EQ(ranked.front(), first);
        }
    }
}

TEST_F(HintTest, SaysWhyAPlayIsRefused) {
    struct Case {
        const char* name;
        const char* cards;
        const char* table;  // empty: he leads
        bool firstTurn;
        bool inTurn;
        Hint::Refusal expected;
    };
    using R = Hint::Refusal;
    const Case cases[] = {
        {"nothing selected", "", "8h", false, true, R::Nothing},
        {"a playable answer", "9c", "8h", false, true, R::None},
        {"no combination", "4s 9c", "", false, true, R::NoCombination},
        {"first play without the start card", "4s 4c", "", true, true, R::MissingStart},
        {"a pair on a single", "9c 9d", "8h", false, true, R::OtherKind},
        {"a shorter run", "5s 6c 7d", "3s 4c 5d 6h", false, true, R::OtherKind},
        {"a lower single", "7c", "8h", false, true, R::NotHigher},
        {"a lower pair", "5c 5d", "8s 8h", false, true, R::NotHigher},
        {"after a pass", "9c", "8h", false, false, R::OnlyFourPairs},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TableView view;
        view.table = Cards(c.table);
        std::sort(view.table.begin(), view.table.end());
        view.leading = view.table.empty();
        view.firstTurn = c.firstTurn;
        view.startCard = Cards("3s")[0];
        view.inTurn = c.inTurn;
        EXPECT_EQ(Hint::Refuse(Cards(c.cards), view), c.expected);
    }
}

TEST_F(HintTest, FirstPlayHoldsTheStartCard) {
    TableView view;
    view.hand = Cards("3s 4c 5d 9h 9s");
    std::sort(view.hand.begin(), view.hand.end());
    view.firstTurn = true;
    view.leading = true;
    view.startCard = Cards("3s")[0];
    const std::vector<CardList> ranked = Hint::Ranked(view);
    ASSERT_FALSE(ranked.empty());
    for (const CardList& play : ranked) {
        EXPECT_NE(std::find(play.begin(), play.end(), view.startCard), play.end());
    }
}

// The hint reads no hidden card: halfway through a hand, the other seats'
// unplayed cards are shuffled among them (each keeping its count) and the
// same moves replayed; the hints up to there stay the same.
TEST_F(HintTest, ReadsNoHiddenCard) {
    int compared = 0, replays = 0, hiddenMoved = 0;
    std::mt19937 shuffle(11);
    for (long seed = 1; seed <= 30; ++seed) {
        // The seed's deal, as the bench opens it; false on an instant win.
        auto open = [seed](Game& game) {
            DecisionHelper::sharedDecisionHelper()->RestoreDefaults();
            RandomHelper::seed(seed);
            DecisionHelper::sharedDecisionHelper()->SetLevel(100);
            game.Initialize(4);
            game.Start();
            return game.GetInstantWinCards().empty();
        };
        // How often the human is to play in this hand, to cut it halfway.
        int turns = 0;
        {
            Game count;
            if (!open(count)) continue;
            PlayHand(
                count, [](const std::vector<CardList>&) { return size_t{0}; },
                [&](const TableView&, const std::vector<CardList>&) { ++turns; });
        }
        Game original;
        open(original);
        std::array<CardList, 4> dealt;
        for (int s = 0; s < 4; ++s) dealt[s] = original.GetPlayerCardsList(s);
        const int cut = turns / 2;
        std::vector<std::vector<CardList>> hints;
        const std::vector<Move> moves = PlayHand(
            original, [](const std::vector<CardList>&) { return size_t{0}; },
            [&](const TableView&, const std::vector<CardList>& r) { hints.push_back(r); }, cut);
        std::array<CardList, 4> held;
        for (int s = 0; s < 4; ++s) held[s] = original.GetPlayerCardsList(s);

        // What seats 0..2 played stays theirs; what they still hold is dealt anew.
        std::array<CardList, 4> wanted;
        std::array<std::deque<CardList>, 3> scripts;
        CardList pool;
        for (int s = 0; s < 3; ++s) {
            for (const Move& m : moves) {
                if (m.seat != s) continue;
                wanted[s].insert(wanted[s].end(), m.cards.begin(), m.cards.end());
                if (m.asked) scripts[s].push_back(m.cards);
            }
            pool.insert(pool.end(), held[s].begin(), held[s].end());
        }
        wanted[3] = dealt[3];
        std::shuffle(pool.begin(), pool.end(), shuffle);
        size_t next = 0;
        for (int s = 0; s < 3; ++s) {
            while (wanted[s].size() < 13) wanted[s].push_back(pool[next++]);
            if (wanted[s] != dealt[s]) ++hiddenMoved;
        }

        Game replay;
        replay.Initialize(4);
        for (int s = 0; s < 3; ++s) {
            auto player = std::make_unique<ScriptedPlayer>(scripts[s]);
            player->Init("Player " + std::to_string(s), static_cast<unsigned int>(s));
            replay.ReplacePlayer(s, std::move(player));
        }
        replay.StartWithDeck(DeckFor(wanted));
        std::vector<std::vector<CardList>> replayHints;
        const std::vector<Move> again = PlayHand(
            replay, [](const std::vector<CardList>&) { return size_t{0}; },
            [&](const TableView&, const std::vector<CardList>& r) { replayHints.push_back(r); },
            cut);
        // A seat out of the turn may find four pairs among its new cards and
        // cut in; such a replay is no longer the same hand.
        bool same = again.size() == moves.size();
        for (size_t i = 0; same && i < moves.size(); ++i) {
            same = again[i].seat == moves[i].seat && again[i].cards == moves[i].cards;
        }
        if (!same) continue;
        ++replays;
        ASSERT_EQ(replayHints.size(), hints.size());
        for (size_t i = 0; i < hints.size(); ++i) {
            EXPECT_EQ(replayHints[i], hints[i]) << "seed " << seed << ", human turn " << i;
            ++compared;
        }
    }
    EXPECT_GE(replays, 25);
    EXPECT_GT(compared, 100);
    // The shuffles did move hidden cards between seats.
    EXPECT_GT(hiddenMoved, 50);
}

}  // namespace
