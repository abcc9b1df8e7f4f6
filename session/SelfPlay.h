// Whole hands without a screen: drives the table session exactly as the play
// table does, with seat 3 moved by a chosen policy in place of the player's
// clicks, and checks the rules after every move. Used by the bench and the
// soak test. Pure game logic; no I/O, no engine.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ai/Hand.h"
#include "game/Game.h"
#include "session/TableSession.h"

enum class SeatPolicy : int {
    Ai = 0,      // the computer seats' own decisions on seat 3's cards
    Random = 1,  // a uniformly random legal move, passing included when allowed
    Greedy = 2,  // the lowest play that beats the table; the lowest card to lead
};

// A seat's move chosen outside the rule-based opponents (a search, say), for
// the seat to move in the game given; empty is a pass.
using SeatDecider = std::function<std::vector<int>(const Game&)>;

class SelfPlay {
public:
    struct Options {
        int players = 4;
        SeatPolicy policy = SeatPolicy::Ai;
        long seed = 1;
        // Check the rules after every move (counted in violations()).
        bool audit = false;
        // Measure every decision's time (decisionNanos()).
        bool timeDecisions = false;
        // The table knowledge's level for the computer seats (SetLevel).
        int level = 100;
        // Seat 3's Ai policy decides at the Pro level whatever the seats' level.
        // Seats with a decider set move by it instead (seat 3 whatever its policy).
        std::array<SeatDecider, 4> deciders;
        // Duplicate deals: each deal is played once per rotation of the seats
        // (seat s holds the cards of seat (s + r) % 4 in rotation r), every
        // hand on a fresh table led by the lowest card. A deal that gives a
        // seat in play an instant win is drawn again, as the table deals.
        bool duplicate = false;
        // The house rules of the table.
        HouseRules rules;
        // Seat 3's Ai policy plans by the standard card rules and is only held
        // to the rules in force (Game::Lawful), as the computer seats did
        // before they planned by the rules: the baseline they are compared with.
        bool seat3PlansStandard = false;
        // Every hand is this recorded deal again (TableSession::DealRecord);
        // players should be its players.
        std::shared_ptr<const HandRecord> deal;
    };

    // Seeds the deal, sets the level and opens the table.
    explicit SelfPlay(const Options& options);

    // Deals the next hand (Start for the first, ReStart after) and plays it
    // to its end. A hand that does not end within a generous number of moves
    // is cut off and counted as a violation.
    void PlayHand();

    // One line per event ("deal", "move", "chop", "end"), when set.
    std::function<void(const std::string&)> log;

    const Game& game() const { return session->game(); }
    // The last hand as a record (its code deals it again).
    HandRecord LastHand() const { return session->Record(2); }
    long hands() const { return handCount; }
    long decisions() const { return decisionCount; }
    long seat3Firsts() const { return seat3FirstCount; }
    // The last hand's result per seat: units (score lists and chops) and place.
    const std::array<int, 4>& lastUnits() const { return handUnits; }
    const std::array<int, 4>& lastPlaces() const { return handPlaces; }
    // FNV-1a (64 bit) over every move of every hand.
    uint64_t signature() const { return hash; }
    long violations() const { return violationCount; }
    // The first few violations, described.
    const std::vector<std::string>& violationNotes() const { return notes; }
    // Decision times up to 2 ms in 50 ns bins; longer ones are kept as they are.
    static constexpr int kBinNanos = 50;
    static constexpr int kBins = 40000;
    const std::vector<uint64_t>& decisionHistogram() const { return histogram; }
    // The time (ns) that the given fraction of decisions stay within.
    double DecisionPercentileNanos(double fraction) const;
    // Whether one of a deck's four 13-card hands holds an instant win: in
    // duplicate deals every hand reaches a seat in play in some rotation.
    static bool DeckHoldsInstantWin(const std::vector<int>& deck);

private:
    struct Before {
        int seat;
        bool leading;
        bool firstLead;
        bool inTurn;
        bool locked;
        bool rip;
        int startCard;
        std::vector<int> table;
        size_t held;     // the mover's cards
        bool twoMayEnd;  // going out on a two is allowed now
    };

    void LogDeal();
    // A "chop" line when the settlement moves any units.
    void LogChop(const TableSession::Settlement& chop);
    std::vector<int> DecideSeat3();
    void DealNext();
    std::vector<int> AiMove();
    // Seat 3's move by the computer seats' decisions on the given Hand.
    std::vector<int> AiDecision(Hand& hand) const;
    std::vector<int> RandomMove();
    std::vector<int> GreedyMove();
    uint64_t NextRandom();
    void RecordMove(int seat, const std::vector<int>& cards);
    void AuditMove(const Before& before, const std::vector<int>& cards);
    void AuditEnd();
    void Violation(const std::string& what);

    Options options;
    std::unique_ptr<TableSession> session;
    long handCount = 0;
    long decisionCount = 0;
    long seat3FirstCount = 0;
    uint64_t hash = 14695981039346656037ull;
    uint64_t randomState;
    long violationCount = 0;
    std::vector<std::string> notes;
    std::vector<uint64_t> histogram;
    std::vector<long long> longDecisions;
    std::array<int, 4> handUnits{};
    std::array<int, 4> handPlaces{};
    std::array<int, 4> handChops{};
    std::vector<int> duplicateDeck;
};
