// Test helpers for the turn engine: seats that play a script, a deal built
// from the cards each seat must hold, and a driver that steps the engine the
// way the play table does.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <deque>
#include <memory>
#include <vector>

#include "ai/DecisionHelper.h"
#include "game/Game.h"
#include "game/Player.h"
#include "tests/cards/CardNotation.h"

using CardList = std::vector<int>;

// A computer seat whose moves are written in advance; an empty entry is a
// pass, and an exhausted script passes (or leads its lowest card).
class ScriptedPlayer : public Player {
public:
    explicit ScriptedPlayer(std::deque<CardList> moves) : script(std::move(moves)) {}

    CardList StartTurn(const HouseRules&) override { return Next(true); }
    CardList StartFirstHand(int, const HouseRules&) override { return Next(true); }
    CardList OnTurnLoop(CardList, const HouseRules&) override { return Next(false); }

    int asked = 0;

private:
    CardList Next(bool leading) {
        ++asked;
        CardList move;
        if (!script.empty()) {
            move = script.front();
            script.pop_front();
        } else if (leading && hand.GetRemainCards() > 0) {
            move = {hand.GetHoleCards().front()};
        }
        hand.RemoveCards(move);
        return move;
    }
    std::deque<CardList> script;
};

// The 52-card deck order that gives each seat its wanted cards; the other
// cards fill the seats in ascending order up to 13 each.
inline CardList DeckFor(const std::array<CardList, 4>& wanted) {
    std::array<CardList, 4> hands = wanted;
    std::vector<bool> used(52, false);
    for (const CardList& cards : wanted) {
        for (int code : cards) used[code] = true;
    }
    int next = 0;
    for (CardList& cards : hands) {
        while (cards.size() < 13) {
            while (used[next]) ++next;
            used[next] = true;
            cards.push_back(next);
        }
    }
    CardList order;
    for (const CardList& cards : hands) order.insert(order.end(), cards.begin(), cards.end());
    return order;
}

class GameTest : public ::testing::Test {
protected:
    void SetUp() override { DecisionHelper::sharedDecisionHelper()->RestoreDefaults(); }
    void TearDown() override { DecisionHelper::sharedDecisionHelper()->RestoreDefaults(); }

    // A table of the given size whose computer seats play their scripts,
    // dealt the given cards.
    void Open(int players, const std::array<CardList, 4>& wanted,
              std::array<std::deque<CardList>, 3> scripts, const HouseRules& rules = HouseRules()) {
        game = std::make_unique<Game>();
        game->SetRules(rules);
        game->Initialize(players);
        for (int seat = 0; seat < 3; ++seat) {
            auto player = std::make_unique<ScriptedPlayer>(scripts[seat]);
            seats[seat] = player.get();
            player->Init("Player " + std::to_string(seat), static_cast<unsigned int>(seat));
            game->ReplacePlayer(seat, std::move(player));
        }
        game->StartWithDeck(DeckFor(wanted));
    }

    // One step as the play table takes it; seat 3 takes the next of its moves.
    void Step() {
        if (game->IsTurnFinished()) {
            std::array<int, 4> message = game->GetScoreMessage();
            for (int seat = 0; seat < 4; ++seat) chops[seat] += message[seat];
            game->InitNewTurn();
        }
        if (game->IsHumanTurn()) {
            game->PrepareHumanTurn();
            CardList move;
            if (!human.empty()) {
                move = human.front();
                human.pop_front();
            }
            if (move.empty()) {
                game->HumanPassTurn();
            } else {
                if (game->IsFirstTurn()) game->HumanStartFirstHand();
                if (game->IsTurnFinished()) game->HumanStartTurn();
                game->HumanPushTableCard(move);
            }
            game->UpdatePlayerTurn();
        } else {
            game->NextStep();
        }
        ASSERT_TRUE(game->IsConsistent());
    }

    // Steps until the hand is over (or a bound is hit, which fails the test).
    void PlayOut() {
        for (int i = 0; i < 400 && !game->IsHandFinished(); ++i) Step();
        ASSERT_TRUE(game->IsHandFinished());
    }

    // Sum of the points of a seat's score entries.
    int Units(int seat) const {
        int total = 0;
        std::array<ScoreList, 4> scores = game->GetPlayerResultScore();
        for (const auto& item : scores[seat]) total += item->getPoint();
        return total;
    }

    std::unique_ptr<Game> game;
    std::array<ScriptedPlayer*, 3> seats{};
    std::deque<CardList> human;
    std::array<int, 4> chops{};
};
