// One table of the shedding game without any display: the deal, the leader,
// the turns, going out and the settlement in bet units. Screens poll it; it
// never calls a screen. Pure game logic; feeds DecisionHelper; no I/O, no engine.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "cards/Deck.h"
#include "cards/HouseRules.h"
#include "game/Player.h"
#include "game/PointItem.h"

class Game {
public:
    // Four players, no seats yet, a turn that is over and a first lead to make.
    Game();
    Game& operator=(const Game&) = delete;
    // A deep copy (seats, deck, score lists, the hand's start), for a search
    // that plays imagined deals out. The table knowledge is not copied.
    std::unique_ptr<Game> Copy() const;

    // The house rules the table plays by; the default is the standard game.
    // Set before a deal: a change during a hand applies to what is asked next.
    const HouseRules& GetRules() const { return rules; }
    // The rules as they apply at this moment: those set, with going out on a
    // two allowed again once every seat left holds a lone two.
    HouseRules GetRulesNow() const {
        HouseRules now = rules;
        if (twoEndAllowed) now.noEndOnTwo = false;
        return now;
    }
    void SetRules(const HouseRules& value) { rules = value; }

    // Set-up and hands.
    // 2, 3 or 4 players: creates the deck and the seats and locks the unused
    // ones (seats 0 and 2 with two players, seat 1 with three).
    void Initialize(int numPlayers);
    // Deals a hand (repeated while a seat in play holds an instant win) and
    // chooses its leader.
    void Start();
    // The next hand: empties the score lists and the table, then Start().
    void ReStart();
    // The instant win of the first seat in play that holds one: takes its
    // cards out, books the payments and returns them; empty otherwise.
    std::vector<int> GetInstantWinCards();

    // Steps of play, one per call.
    // Before the lead of a new turn: seats holding cards join it, seat 3 is
    // re-split, the turn's stakes and chop message are cleared.
    void InitNewTurn();
    // Seat 3 moves next and is not caught.
    bool IsHumanTurn() const;
    void PrepareHumanTurn();
    // A computer seat's move (lead or answer), then the turn advance.
    void NextStep();
    // NextStep with the computer seat's move chosen elsewhere: a play it
    // holds that the rules allow now (holding the start card on the first
    // lead), or empty for a pass where passing is allowed.
    void NextStepWith(const std::vector<int>& cards);
    void HumanStartFirstHand();
    void HumanStartTurn();
    // Records seat 3's play; expects cards validated and sorted.
    void HumanPushTableCard(std::vector<int> cards);
    void HumanPassTurn();
    // Moves the right to play on after a move; closes turns, settles chops,
    // sends out a seat that has played its last card.
    void UpdatePlayerTurn();

    // Queries.
    bool IsHandFinished() const { return handFinished; }
    bool IsTurnFinished() const { return turnFinished; }
    bool IsFirstTurn() const { return firstTurn; }
    // The hand's first lead is due and must hold GetStartFirstHandCard().
    bool IsFirstLeadDue() const {
        return firstTurn && (firstWinPlayer == -1 || rules.leader == HouseRules::Leader::Lowest);
    }
    bool IsInstantWin() const { return instantWin; }
    // The cards an instant win showed to the table (empty without one), and
    // the seat that showed them (-1 without one).
    const std::vector<int>& GetInstantWinShown() const { return instantWinShown; }
    int GetInstantWinSeat() const { return instantWinSeat; }
    int GetCurrentPlayerTurn() const { return currentTurn; }
    int GetLastPlayerTurn() const { return lastPlayerTurn; }
    int GetFirstWinPlayer() const { return firstWinPlayer; }
    int GetStartFirstHandCard() const { return startCard; }
    int GetNumPlayers() const { return numPlayers; }
    bool IsHumanInCurrentTurn() const;
    // Whether the seat to move may put these cards (sorted) down now by the
    // card rules and the house rules in force.
    bool MayPlayNow(const std::vector<int>& cards) const;
    // The move itself when it may be made now; else a pass for an answer, and
    // for a lead the lowest lead the rules allow. The rule-based seats plan by
    // the rules in force; this is the net under a move decided otherwise.
    std::vector<int> Lawful(std::vector<int> cards) const;
    bool CanHumanBeatTableCards() const;
    // The play on the table; empty before the hand's first play.
    std::vector<int> GetCurrentTableCards() const;
    // The cards of the latest move; empty after a pass.
    std::vector<int> GetLastTableCards() const { return lastTableCards; }
    std::vector<int> GetHumanCards() const;
    std::vector<int> GetPlayerCardsList(int seat) const;
    // Player::GetRemainCards of the seat (0 when caught).
    int GetPlayerCards(int seat) const;
    // Seats holding at least one card, locked seats included.
    int GetPlayerRemainCards() const;
    // Seats in play (not locked, not caught) still holding cards.
    int GetSeatsInHand() const;
    // Seats taking part in the current turn.
    int GetPlayerInTurn() const;
    int GetRemainInTurnPlayer() const { return GetPlayerInTurn(); }
    std::vector<int> GetTurnHistory() const { return turnHistory; }
    // The lowest seat whose place equals place; 4 when none.
    int GetPlayerInResultPosition(int place) const;
    // The chop settlement of the turn just finished, per seat in units; once
    // the hand is over, that of its last turn. Zeroed by reading it.
    std::array<int, 4> GetScoreMessage();
    // Copies of the four score lists; the entries are shared.
    std::array<ScoreList, 4> GetPlayerResultScore() const { return scoreHistory; }
    // Caught seats in play, ascending.
    std::vector<int> GetRipPlayer() const;
    // Once the hand is over: seats in play placed last or never placed, ascending.
    std::vector<int> GetLosePlayer() const;
    // Every play of the hand so far, in order.
    const std::vector<std::vector<int>>& GetTablePlays() const { return tablePlays; }
    const std::vector<int>& GetFinishOrder() const { return finishOrder; }
    const std::vector<int>& GetStakes() const { return stakes; }
    int GetMinRemainCards() const { return minRemainCards; }
    const Player& GetPlayer(int seat) const { return *players[seat]; }

    // Every card in exactly one place (a hand, the table or a shown instant
    // win) and every seat and turn field in range. Debug builds assert it
    // after each step.
    bool IsConsistent() const;

    // Scoring, also called by the steps above.
    // Books item for the seat, merged into an entry of the same sign and id.
    void AddPlayerScore(int seat, const PointItem& item);
    // Books the going out of the seat: places, catches, losers, end of hand.
    void PlayerFinishHand(int seat);

    // Order of play: the seat after seat.
    static int GetNextPlayer(int seat) { return seat == 3 ? 0 : seat + 1; }

    // Tests and tools only: replaces a seat after Initialize (keeping its
    // lock), and deals a fixed deck order (13 cards per seat in seat order,
    // no shuffle, no repeat on an instant win) before choosing the leader;
    // after a finished hand that is its winner, as in ReStart.
    void ReplacePlayer(int seat, std::unique_ptr<Player> player);
    void StartWithDeck(const std::vector<int>& order);
    // The same as the hand after another on a fresh table: previousWinner (a
    // seat in play) leads, as the last hand's first finisher does, with no
    // start card to play; -1 is StartWithDeck(order).
    void StartWithDeck(const std::vector<int>& order, int previousWinner);
    // Gives a seat other cards without any other change (a deal a search
    // imagines), and reports them to the table knowledge.
    void ReplaceSeatCards(int seat, std::vector<int> cards);

    // What every seat at the table saw of the hand so far: each move in
    // order, a pass as an empty play, with the play it answered (empty for
    // a lead). Kept from the deal; off in copies that will not need it.
    struct Move {
        int seat;
        std::vector<int> cards;
        bool leading;
    };
    const std::vector<Move>& GetMoves() const { return moves; }
    // Off also forgets the moves and the hand's start.
    void KeepMoves(bool keep) {
        keepMoves = keep;
        if (keep) return;
        moves.clear();
        handStart.reset();
    }
    // The table as it was dealt, before the hand's first move, with every
    // seat's dealt cards; null before the first deal or with moves not kept.
    const Game* GetHandStart() const { return handStart.get(); }

private:
    Game(const Game& other);
    void NewHand();
    void StepComputer(const std::vector<int>* chosen);
    void RecordMove(int seat, const std::vector<int>& cards, bool leading);
    void KeepHandStart();
    void DealFromDeck();
    bool SeatInPlayHasInstantWin() const;
    void StartNewHand();
    int GetFirstTurn();
    void JoinPlayerIntoNewTurn();
    void StartTurn(const std::vector<int>* chosen);
    void ChangeTurn(const std::vector<int>* chosen);
    void PlayingPlayerCards(std::vector<int> cards);
    int GetNextInTurnPlayerIndex(int seat) const;
    int GetNextPlayerRemainCards(int seat) const;
    void SettleChops();
    // Books entry for loser and its opposite for winner, per death card of loser.
    void ChargeDeathCards(int loser, int winner);
    // At the hand's end, by the rules: each seat holding cards pays the first
    // finisher a unit per card.
    void ChargeCardsLeft();
    // After a turn: a leader whose lone card is a two passes the lead on.
    void PassLeadFromLoneTwo();
    // Under fourPairsCutIn, when the play on the table is about to win the
    // turn: the first seat after its player that passed in the turn, has not
    // been offered this play yet and holds four consecutive pairs beating it;
    // -1 when none.
    int SeatCuttingIn() const;
    // The lowest lead (GetPoint) the seat to move may make by the rules now.
    std::vector<int> LowestLawfulLead() const;
    // Under no_end_on_two, when leading lead out of held would leave only
    // twos: the highest two, spent while another card is still held (a seat
    // keeping its twos for last could never go out); else empty.
    std::vector<int> TwoBeforeLast(const std::vector<int>& held,
                                   const std::vector<int>& lead) const;
    // The highest seat in play holding 1 to 12 cards (13 too without the catch), or -1.
    int FindLoser() const;
    void CheckConsistency() const;

    HouseRules rules;
    // Every seat left held a lone two: it may go out on it this hand.
    bool twoEndAllowed = false;
    // Seats offered the cut-in on the play on the table (bit = seat).
    unsigned cutInOffers = 0;
    int numPlayers = 4;
    int startCard = 0;
    bool turnFinished = true;
    bool firstTurn = true;
    bool handFinished = false;
    bool instantWin = false;
    std::unique_ptr<Deck> deck;
    int currentTurn = 0;
    int lastPlayerTurn = 0;
    int firstWinPlayer = -1;
    std::array<std::unique_ptr<Player>, 4> players;
    std::vector<std::vector<int>> tablePlays;
    std::vector<int> lastTableCards;
    std::array<ScoreList, 4> scoreHistory;
    std::vector<int> finishOrder;
    std::vector<int> stakes;
    // Per stake: the play was a bomb.
    std::vector<bool> stakeBombs;
    std::vector<int> turnHistory;
    std::array<int, 4> scoreMessage{};
    int minRemainCards = 13;
    // Cards shown by an instant win; out of every hand, not on the table.
    std::vector<int> instantWinShown;
    int instantWinSeat = -1;
    bool keepMoves = true;
    std::vector<Move> moves;
    std::shared_ptr<const Game> handStart;
};
