#include "game/Player.h"

#include <algorithm>

#include "ai/DecisionHelper.h"

Player::~Player() = default;

std::unique_ptr<Player> Player::Clone() const {
    return std::unique_ptr<Player>(new Player(*this));
}

std::unique_ptr<Player> HumanPlayer::Clone() const {
    return std::unique_ptr<Player>(new HumanPlayer(*this));
}

std::vector<int> Player::PlayChosen(std::vector<int> cards) {
    if (cards.empty()) return cards;
    std::sort(cards.begin(), cards.end());
    hand.RemoveCards(cards);
    hand.FragmentHoleCards();
    ReportPower();
    return cards;
}

void Player::ReplaceCards(std::vector<int> cards) {
    hand.InitHand(std::move(cards));
    ReportPower();
}

std::vector<int> Player::StartTurn(const HouseRules& rules) {
    std::vector<int> cards = hand.GetStartTurnCards(rules);
    ReportPower();
    return cards;
}

std::vector<int> Player::StartFirstHand(int startCard, const HouseRules& rules) {
    std::vector<int> cards = hand.GetStartFirstHandCards(startCard, rules);
    ReportPower();
    return cards;
}

std::vector<int> Player::OnTurnLoop(std::vector<int> tableCards, const HouseRules& rules) {
    std::vector<int> cards = hand.GetOnTurnLoopCards(tableCards, rules);
    ReportPower();
    return cards;
}

void Player::Init(const std::string& newName, unsigned int newSeatIndex) {
    name = newName;
    seatIndex = newSeatIndex;
    hand = Hand();
}

void Player::NewHand(std::vector<int> cards) {
    rip = false;
    hand.InitHand(std::move(cards));
    ReportPower();
    resultPosition = 4;
}

int Player::GetRemainCards() const {
    return rip ? 0 : hand.GetRemainCards();
}

void Player::setLocked(bool flag) {
    if (flag == locked) return;
    locked = flag;
    inCurrentTurn = false;
}

std::vector<PointItem> Player::GetDeathCardsPoint() const {
    std::vector<PointItem> items;
    for (int id : hand.GetDeathCardsPoint()) items.emplace_back(-1, id, 1);
    return items;
}

void Player::FragmentHumanCards() {
    hand.FragmentHoleCards();
    ReportPower();
    DecisionHelper* knowledge = DecisionHelper::sharedDecisionHelper();
    if (knowledge->IsInAttackMode()) return;
    HandPower p = hand.GetPower();
    bool closeToOut =
        (p.weakCount <= p.strongCount + p.killerCount + p.bombCount && p.weakCount <= 2) ||
        p.fragmentCount <= 3;
    if (closeToOut && knowledge->IsProLevel()) knowledge->PlayAttackStyle();
}

void Player::ReportPower() const {
    DecisionHelper::sharedDecisionHelper()->UpdatePlayersPowerState(static_cast<int>(seatIndex),
                                                                    hand.GetPower());
}

std::vector<int> HumanPlayer::StartTurn(const HouseRules&) {
    hand.FragmentHoleCards();
    return {};
}

std::vector<int> HumanPlayer::OnTurnLoop(std::vector<int>, const HouseRules&) {
    return {};
}

std::vector<int> HumanPlayer::StartFirstHand() {
    hand.FragmentHoleCards();
    return {};
}
