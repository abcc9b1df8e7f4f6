// A seat at the table as the turn engine sees it: its Hand, its part in the
// current turn, its lock, catch and place. Seat 3 is the human.
// Pure game logic; reports to DecisionHelper; no I/O, no engine.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ai/Hand.h"
#include "ai/HandPower.h"
#include "game/PointItem.h"

class Player {
public:
    Player() = default;
    Player& operator=(const Player&) = delete;

    // The engine asks a seat for its moves through these, in this order.
    virtual ~Player();
    // The lead of a new turn, taken out of the hand; non-empty while cards are held.
    // The computer seats plan by the house rules in force (Game::GetRulesNow).
    virtual std::vector<int> StartTurn(const HouseRules& rules);
    // The first lead of the table; contains startCard.
    virtual std::vector<int> StartFirstHand(int startCard, const HouseRules& rules);
    // The answer to tableCards (sorted), taken out of the hand; empty is a pass.
    virtual std::vector<int> OnTurnLoop(std::vector<int> tableCards, const HouseRules& rules);

    // A deep copy of the seat, of its own kind.
    virtual std::unique_ptr<Player> Clone() const;
    // A move chosen elsewhere (sorted; every card held): taken out of the
    // hand, which is split again and reported. Empty is a pass.
    std::vector<int> PlayChosen(std::vector<int> cards);
    // Other cards in the same seat, for a deal imagined by a searching seat:
    // split, reported, nothing else of the seat changes.
    void ReplaceCards(std::vector<int> cards);

    // Stores both and gives the seat a fresh, empty Hand.
    void Init(const std::string& name, unsigned int seatIndex);
    // A deal: clears the catch and the place, sorts and splits the cards,
    // finds an instant win and reports the power. The turn flag is untouched.
    void NewHand(std::vector<int> cards);

    // 0 for a caught seat (its Hand still holds 13), else the cards held.
    int GetRemainCards() const;
    bool IsInCurrentTurn() const { return inCurrentTurn; }
    void JoinCurrentTurn() { inCurrentTurn = true; }
    void OutOfCurrentTurn() { inCurrentTurn = false; }
    bool IsRip() const { return rip; }
    void Rip() { rip = true; }
    bool isLocked() const { return locked; }
    // A change of the lock also takes the seat out of the current turn.
    void setLocked(bool flag);
    int getResultPosition() const { return resultPosition; }
    void setResultPosition(int place) { resultPosition = place; }
    std::string GetName() const { return name; }
    unsigned int GetSeatIndex() const { return seatIndex; }

    bool IsOwnCard(int code) const { return hand.IsOwnCard(code); }
    // The held cards, sorted.
    std::vector<int> GetHoleCards() const { return hand.GetHoleCards(); }
    // Removes each listed card the seat holds.
    void RemoveCards(const std::vector<int>& cards) { hand.RemoveCards(cards); }
    // Whether the held cards contain any play that beats tableCards (sorted).
    bool CanBeatCards(const std::vector<int>& tableCards) const {
        return hand.CanBeatCards(tableCards);
    }
    // Four consecutive pairs that beat tableCards, taken out of the hand, or empty.
    std::vector<int> GetFourPairs(const std::vector<int>& tableCards, const HouseRules& rules) {
        return hand.GetFourPairs(tableCards, rules);
    }
    // The instant-win cards found at the deal, or empty.
    std::vector<int> GetInstantWinCards() const { return hand.GetInstantWinCards(); }
    // One loss entry (sign -1, multiplier 1) per two held, ascending, then one
    // per bomb of the current split.
    std::vector<PointItem> GetDeathCardsPoint() const;
    HandPower GetCardsPower() const { return hand.GetPower(); }
    // Re-splits the held cards and reports the power; a human hand close to
    // going out turns the opponents to attacking play at the hardest level.
    void FragmentHumanCards();

    // Read access to the planning, for tests and tools.
    const Hand& GetHand() const { return hand; }

protected:
    // For Clone.
    Player(const Player&) = default;
    // DecisionHelper::UpdatePlayersPowerState with this seat's power.
    void ReportPower() const;

    Hand hand;
    unsigned int seatIndex = 0;
    std::string name = "Player";
    bool inCurrentTurn = true;
    bool rip = false;
    bool locked = false;
    int resultPosition = 4;
};

// Seat 3. Its moves come from the play table through the Game's human
// operations, so the engine's questions get an empty answer.
class HumanPlayer : public Player {
public:
    HumanPlayer() = default;
    std::unique_ptr<Player> Clone() const override;
    // Re-splits the held cards; plays nothing.
    std::vector<int> StartTurn(const HouseRules& rules) override;
    // Plays nothing.
    std::vector<int> OnTurnLoop(std::vector<int> tableCards, const HouseRules& rules) override;
    using Player::StartFirstHand;
    // Re-splits the held cards; plays nothing.
    virtual std::vector<int> StartFirstHand();
};
