// The table knowledge the computer seats decide with: every seat's cards and
// power, the turn's stake, the difficulty profile. One process-wide object.
// Pure game logic; no I/O, no engine.
#pragma once

#include <cstdint>
#include <vector>

#include "ai/HandPower.h"

class DecisionHelper {
public:
    static DecisionHelper* sharedDecisionHelper() { return &_instance; }

    // Feeding, by the turn engine and the seats.
    // Empties the four seats' cards; seat powers stay.
    void Reset();
    // Seats outside 0..3 are ignored by every feeding operation.
    void CreatePlayerCard(int seat, std::vector<int> cards);
    // Removes the first occurrence of each listed card the seat holds.
    void RemovePlayerCards(int seat, const std::vector<int>& cards);
    // The stake of twos and bombs played in the current turn, in bet units.
    void CurrentBombScore(int score) { currentBombScore = score; }
    // The fewest cards held by any seat.
    void setAlertCardNumber(int n) { alertCardNumber = n; }
    // The seats in play still holding cards (Game::GetSeatsInHand); 0 unknown.
    void setSeatsInHand(int n) { seatsInHand = n; }
    // The computer seat whose decision is being made.
    void CurrentPlayerTurn(int seat) {
        currentSeat = seat;
        othersValid = false;
    }
    void UpdatePlayersPowerState(int seat, HandPower power);
    // No style, and the profile of the band the level (clamped to 0..100)
    // falls in: Pro is level 80 with base and attack factor 24; Normal and
    // Hard keep the level with factors 16.
    void SetLevel(int level);
    // Attacking play: lowers the level factor from the human's (seat 3's)
    // last reported fragment count n: int(float((n - 1) / 6.0) * 16.0) at Pro
    // level while that float is below 1, else 16. No effect while the base
    // factor is 16 or less.
    void PlayAttackStyle();
    // Defensive play: level factor 32.
    void PlayDefenseStyle();
    // Neither style, as SetLevel leaves them; the level stays.
    void ClearStyles() {
        attackStyle = false;
        defenseStyle = false;
        attackFactor = baseFactor;
    }

    // The style as a value, to deal a recorded hand again with the splits
    // its seats made (a deal splits the hands with the style left from the
    // hand before). SetStyle keeps the level.
    struct Style {
        bool attack = false;
        bool defence = false;
        int attackFactor = 0;
    };
    Style GetStyle() const { return Style{attackStyle, defenseStyle, attackFactor}; }
    void SetStyle(const Style& style) {
        attackStyle = style.attack;
        defenseStyle = style.defence;
        attackFactor = style.attackFactor;
    }

    // Queries.
    int getAlertCardNumber() const { return alertCardNumber; }
    int getSeatsInHand() const { return seatsInHand; }
    int GetLevel() const { return level; }
    bool IsInAttackMode() const { return attackStyle; }
    bool IsDefenseMode() const { return defenseStyle; }
    // Level bands: float(level) against the floats of 100/3 and 200/3, so whole
    // levels 0..33 are Normal, 34..66 Hard, 67 and above Pro.
    bool IsNormalLevel() const;
    bool IsHardLevel() const;
    bool IsProLevel() const;
    // The card code above which a non-killer fragment is Strong: the attack
    // factor in attack style, else 32 in defense style, else the base factor.
    int LevelFactor() const {
        if (attackStyle) return attackFactor;
        if (defenseStyle) return 32;
        return baseFactor;
    }
    // True unless a seat holds exactly n cards and n is 2 or less.
    bool isSafeFragment(int n) const { return alertCardNumber > 2 || n != alertCardNumber; }
    // The ordinary answers holderCards contain against cards, weakest first,
    // exactly as a hand lists its own.
    std::vector<std::vector<int>> GetAllBeatCards(std::vector<int> holderCards,
                                                  std::vector<int> cards) const;
    // Room for every ordinary answer of any holder: at most one per card.
    static constexpr int kMaxAnswers = 52;
    // The same answers as card sets (bit = code) into sets, which has room
    // for kMaxAnswers; returns their number.
    static int BeatSetsOfSorted(const std::vector<int>& sortedHolder, const std::vector<int>& cards,
                                uint64_t* sets);
    // GetAllBeatCards for holder cards already in ascending order.
    static std::vector<std::vector<int>> BeatCardsOfSorted(const std::vector<int>& sortedHolder,
                                                           const std::vector<int>& cards);
    // Whether GetAllBeatCards(holderCards, cards) is not empty, without
    // building the list.
    bool HasAnyBeatCards(std::vector<int> holderCards, const std::vector<int>& cards) const;
    // No seat but the current one holds an ordinary answer to cards (sorted).
    bool IsKillerCards(const std::vector<int>& cards) const;
    // The same for a card set (bit = code) of the given combination type.
    bool IsKillerSet(uint64_t cards, int type) const;
    // Some seat but the current one holds a run of one suit of that many
    // cards whose top card is above top (the only answer to a suited run when
    // runs of one suit stand apart).
    bool OtherSeatHoldsSuitedRunAbove(int top, int length) const;
    // The turn's stake exceeds half the value of the twos the other seats hold
    // (3 per black two, 6 per red two).
    bool IsBestTimeForBomb() const;
    // Some other seat's last reported power says it is close to going out:
    // one fragment; two with a killer or bomb; two or more with at most one
    // weak. Seats that reported no fragment are skipped.
    bool HaveHades() const;
    // Always false: one or two twos are never rated as unanswerable here.
    bool Is2Killer(const std::vector<int>& cards) const;

    // Inspection for tests and tools. A seat's cards are kept ascending.
    const std::vector<int>& GetSeatCards(int seat) const { return seatCards[seat]; }
    HandPower GetSeatPower(int seat) const { return seatPower[seat]; }
    int GetCurrentSeat() const { return currentSeat; }
    int GetCurrentBombScore() const { return currentBombScore; }
    int GetAttackFactor() const { return attackFactor; }
    // Sets the level alone (factors and styles stay); the game never calls it.
    void SetLevelValue(int value) { level = value; }
    // Back to the state of a fresh process, for tests.
    void RestoreDefaults();

private:
    DecisionHelper() = default;
    static DecisionHelper _instance;

    // The best ordinary answer a seat's cards hold, per kind: the highest top
    // card of a single, pair, triple, and run of each length; -1 for none.
    // Rebuilt when the seat's cards change, since the killer test asks for
    // it once per fragment of every trial split.
    struct BestAnswers {
        int single = -1;
        int pair = -1;
        int triple = -1;
        int run[13] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
        // The twos held, 3 per black and 6 per red, for the bomb moment.
        int twosValue = 0;
    };
    static BestAnswers BestAnswersOf(const std::vector<int>& sortedCards);
    // Whether answers summarised by best beat a play of that type, top card
    // and size.
    static bool Beats(const BestAnswers& best, int type, int top, int size);
    bool AnyOtherSeatBeats(int type, int top, int size) const;

    int alertCardNumber = 0;
    int seatsInHand = 0;
    std::vector<int> seatCards[4];
    int currentSeat = 0;
    int currentBombScore = 0;
    HandPower seatPower[4];
    int level = 50;
    int baseFactor = 16;
    bool attackStyle = false;
    bool defenseStyle = false;
    int attackFactor = 16;
    BestAnswers seatBest[4];
    // The best answers over every seat but the current one, rebuilt on
    // demand after any seat's cards or the current seat change.
    mutable BestAnswers othersBest;
    mutable bool othersValid = false;
    const BestAnswers& OthersBest() const;
};
