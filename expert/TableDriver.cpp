#include "expert/TableDriver.h"

#include <algorithm>

#include "ai/DecisionHelper.h"
#include "ai/Hand.h"

namespace {

constexpr int kHumanSeat = 3;
// Far more moves than any hand can take.
constexpr int kMaxMoves = 2000;

DecisionHelper* Knowledge() {
    return DecisionHelper::sharedDecisionHelper();
}

void AddChops(Game& game, std::array<int, 4>& chops) {
    const std::array<int, 4> message = game.GetScoreMessage();
    for (int seat = 0; seat < 4; ++seat) chops[seat] += message[seat];
}

}  // namespace

namespace TableDriver {

std::vector<int> PolicyMove(const Game& game) {
    const int seat = game.GetCurrentPlayerTurn();
    DecisionHelper* table = Knowledge();
    const int savedSeat = table->GetCurrentSeat();
    const int savedAlert = table->getAlertCardNumber();
    // What the turn engine records before a computer seat's step.
    int fewest = 13;
    for (int s = 0; s < 4; ++s) fewest = std::min(fewest, game.GetPlayerCards(s));
    table->setAlertCardNumber(fewest);
    const int savedInHand = table->getSeatsInHand();
    table->setSeatsInHand(game.GetSeatsInHand());
    table->CurrentPlayerTurn(seat);

    Hand hand = game.GetPlayer(seat).GetHand();
    // The human's kept split may carry an older power; the computer seats'
    // is current after each of their moves.
    if (seat == kHumanSeat) hand.UpdatePower();
    std::vector<int> move;
    const HouseRules rules = game.GetRulesNow();
    if (game.IsTurnFinished()) {
        move = game.IsFirstLeadDue()
                   ? hand.GetStartFirstHandCards(game.GetStartFirstHandCard(), rules)
                   : hand.GetStartTurnCards(rules);
    } else if (game.GetPlayer(seat).IsInCurrentTurn()) {
        move = hand.GetOnTurnLoopCards(game.GetCurrentTableCards(), rules);
    } else {
        move = hand.GetFourPairs(game.GetCurrentTableCards(), rules);
    }
    std::sort(move.begin(), move.end());
    table->setAlertCardNumber(savedAlert);
    table->setSeatsInHand(savedInHand);
    table->CurrentPlayerTurn(savedSeat);
    return game.Lawful(std::move(move));
}

void OpenTurnIfOver(Game& game, std::array<int, 4>& chops) {
    if (!game.IsTurnFinished() || game.IsHandFinished()) return;
    AddChops(game, chops);
    game.InitNewTurn();
}

void Apply(Game& game, const std::vector<int>& cards, std::array<int, 4>& chops) {
    OpenTurnIfOver(game, chops);
    if (game.IsHandFinished()) return;
    if (!game.IsHumanTurn()) {
        game.NextStepWith(cards);
        return;
    }
    game.PrepareHumanTurn();
    if (!cards.empty()) {
        if (game.IsFirstTurn()) game.HumanStartFirstHand();
        if (game.IsTurnFinished()) game.HumanStartTurn();
        game.HumanPushTableCard(cards);
        game.UpdatePlayerTurn();
        return;
    }
    game.HumanPassTurn();
    game.UpdatePlayerTurn();
    // What the pass button does.
    DecisionHelper* table = Knowledge();
    if (table->IsProLevel() && game.GetPlayerRemainCards() == 4) {
        table->PlayDefenseStyle();
    } else {
        table->PlayAttackStyle();
    }
}

bool PlayOut(Game& game, std::array<int, 4>& chops) {
    for (int moves = 0; moves < kMaxMoves; ++moves) {
        OpenTurnIfOver(game, chops);
        if (game.IsHandFinished()) {
            AddChops(game, chops);
            return true;
        }
        if (game.IsHumanTurn()) {
            Apply(game, PolicyMove(game), chops);
        } else {
            game.NextStep();
        }
    }
    return false;
}

int HandUnits(const Game& game, int seat, const std::array<int, 4>& chops) {
    int units = chops[seat];
    const std::array<ScoreList, 4> scores = game.GetPlayerResultScore();
    for (const auto& item : scores[seat]) units += item->getPoint();
    return units;
}

}  // namespace TableDriver
