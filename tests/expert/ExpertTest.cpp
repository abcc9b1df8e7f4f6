// The expert: it never reads the cards its seat cannot see, it decides the
// same however its thinking is sliced, and it plays legal moves.
#include "expert/Expert.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <random>
#include <vector>

#include "ai/DecisionHelper.h"
#include "expert/TableDriver.h"
#include "game/Game.h"
#include "game/LegalPlays.h"

namespace {

DecisionHelper& Knowledge() {
    return *DecisionHelper::sharedDecisionHelper();
}

class ExpertTest : public ::testing::Test {
protected:
    void SetUp() override {
        Knowledge().RestoreDefaults();
        Knowledge().SetLevel(100);
    }
    void TearDown() override { Knowledge().RestoreDefaults(); }
};

// A hand dealt from order, played by the rule-based seats for some moves.
struct Position {
    std::unique_ptr<Game> game;
    std::unique_ptr<DecisionHelper> table;
};

std::unique_ptr<Game> Deal(const std::vector<int>& order) {
    auto game = std::make_unique<Game>();
    game->Initialize(4);
    game->StartWithDeck(order);
    return game;
}

// Every seat's dealt cards: what it holds now and what it played.
std::array<std::vector<int>, 4> Dealt(const Game& game) {
    std::array<std::vector<int>, 4> dealt;
    for (int seat = 0; seat < 4; ++seat) dealt[seat] = game.GetPlayerCardsList(seat);
    for (const Game::Move& move : game.GetMoves())
        dealt[move.seat].insert(dealt[move.seat].end(), move.cards.begin(), move.cards.end());
    return dealt;
}

std::vector<int> OrderOf(const std::array<std::vector<int>, 4>& dealt) {
    std::vector<int> order;
    for (const auto& hand : dealt) order.insert(order.end(), hand.begin(), hand.end());
    return order;
}

// The same moves on a table dealt from order.
std::unique_ptr<Game> Replay(const std::vector<int>& order, const std::vector<Game::Move>& moves) {
    std::unique_ptr<Game> game = Deal(order);
    std::array<int, 4> chops{};
    for (const Game::Move& move : moves) TableDriver::Apply(*game, move.cards, chops);
    TableDriver::OpenTurnIfOver(*game, chops);
    return game;
}

// Plays a seeded deal for up to steps moves; null when the hand ends first.
std::unique_ptr<Game> Advance(std::mt19937& random, int steps) {
    std::vector<int> order(52);
    for (int code = 0; code < 52; ++code) order[code] = code;
    std::shuffle(order.begin(), order.end(), random);
    std::unique_ptr<Game> game = Deal(order);
    if (!game->GetInstantWinCards().empty()) return nullptr;
    std::array<int, 4> chops{};
    for (int i = 0; i < steps; ++i) {
        TableDriver::OpenTurnIfOver(*game, chops);
        if (game->IsHandFinished()) return nullptr;
        TableDriver::Apply(*game, TableDriver::PolicyMove(*game), chops);
    }
    TableDriver::OpenTurnIfOver(*game, chops);
    if (game->IsHandFinished()) return nullptr;
    return game;
}

ExpertOptions SmallBudget() {
    ExpertOptions options;
    options.playouts = 120;
    options.seed = 77;
    return options;
}

}  // namespace

// Permuting the cards the deciding seat cannot see among the other seats
// (each keeping its count, the cards it played and its moves) leaves the
// expert's decision as it was, over many positions and every seat. The
// rule-based seats, which read every hand, change their minds on some of the
// same positions, so the permutations do reach the decisions.
TEST_F(ExpertTest, DecisionIgnoresWhereTheUnseenCardsAre) {
    std::mt19937 random(2024);
    int positions = 0;
    int cheaterChanged = 0;
    for (int attempt = 0; attempt < 400 && positions < 40; ++attempt) {
        std::unique_ptr<Game> real = Advance(random, static_cast<int>(random() % 36));
        if (!real) continue;
        const int seat = real->GetCurrentPlayerTurn();
        const DecisionHelper realTable = Knowledge();

        // The other seats' current cards, shuffled among them.
        std::array<std::vector<int>, 4> dealt = Dealt(*real);
        std::vector<int> hidden;
        for (int s = 0; s < 4; ++s)
            if (s != seat) {
                const std::vector<int> held = real->GetPlayerCardsList(s);
                hidden.insert(hidden.end(), held.begin(), held.end());
            }
        std::shuffle(hidden.begin(), hidden.end(), random);
        std::array<std::vector<int>, 4> other = dealt;
        size_t next = 0;
        for (int s = 0; s < 4; ++s) {
            if (s == seat) continue;
            other[s].clear();
            for (const Game::Move& move : real->GetMoves())
                if (move.seat == s) other[s].insert(other[s].end(), move.cards.begin(), move.cards.end());
            const size_t held = real->GetPlayerCardsList(s).size();
            other[s].insert(other[s].end(), hidden.begin() + static_cast<long>(next),
                            hidden.begin() + static_cast<long>(next + held));
            next += held;
        }
        std::unique_ptr<Game> permuted = Replay(OrderOf(other), real->GetMoves());
        ASSERT_EQ(permuted->GetCurrentPlayerTurn(), seat);
        ASSERT_EQ(permuted->GetPlayerCardsList(seat), real->GetPlayerCardsList(seat));
        ASSERT_EQ(permuted->GetTablePlays(), real->GetTablePlays());
        const DecisionHelper permutedTable = Knowledge();
        ++positions;
        SCOPED_TRACE(positions);

        Knowledge() = realTable;
        const std::vector<int> cheatReal = TableDriver::PolicyMove(*real);
        Expert expertReal(SmallBudget());
        const std::vector<int> moveReal = expertReal.Decide(*real);
        Knowledge() = permutedTable;
        const std::vector<int> cheatPermuted = TableDriver::PolicyMove(*permuted);
        Expert expertPermuted(SmallBudget());
        const std::vector<int> movePermuted = expertPermuted.Decide(*permuted);

        EXPECT_EQ(moveReal, movePermuted) << "seat " << seat;
        if (cheatReal != cheatPermuted) ++cheaterChanged;
    }
    EXPECT_EQ(positions, 40);
    EXPECT_GT(cheaterChanged, 0);
}

// Thinking one playout at a time, as the table does across frames, ends in
// the move of one long think; every move is one the rules allow, and the
// table knowledge is left as it was found.
TEST_F(ExpertTest, SlicedThinkingDecidesTheSameLegalMove) {
    std::mt19937 random(99);
    int positions = 0;
    for (int attempt = 0; attempt < 200 && positions < 12; ++attempt) {
        std::unique_ptr<Game> game = Advance(random, static_cast<int>(random() % 30));
        if (!game) continue;
        ++positions;
        SCOPED_TRACE(positions);
        const DecisionHelper before = Knowledge();

        Expert whole(SmallBudget());
        const std::vector<int> move = whole.Decide(*game);
        Expert sliced(SmallBudget());
        sliced.Begin(*game);
        int slices = 0;
        while (!sliced.Think(1)) ++slices;
        EXPECT_EQ(sliced.Move(), move);
        // A single possible move needs no thinking.
        if (sliced.CandidateCount() > 1) {
            EXPECT_GT(slices, 10);
        }
        EXPECT_LE(whole.PlayoutsDone(), SmallBudget().playouts);
        EXPECT_EQ(Knowledge().GetSeatCards(0), before.GetSeatCards(0));
        EXPECT_EQ(Knowledge().GetCurrentSeat(), before.GetCurrentSeat());

        const int seat = game->GetCurrentPlayerTurn();
        const std::vector<int> held = game->GetPlayerCardsList(seat);
        if (game->IsTurnFinished()) {
            ASSERT_FALSE(move.empty());
            const int mustHold = game->IsFirstTurn() && game->GetFirstWinPlayer() == -1
                                     ? game->GetStartFirstHandCard()
                                     : -1;
            const auto plays = LegalPlays::Beating(held, {}, mustHold);
            EXPECT_NE(std::find(plays.begin(), plays.end(), move), plays.end());
        } else if (!move.empty()) {
            const auto plays = LegalPlays::Beating(held, game->GetCurrentTableCards());
            EXPECT_NE(std::find(plays.begin(), plays.end(), move), plays.end());
        }
    }
    EXPECT_EQ(positions, 12);
}
