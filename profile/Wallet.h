// The chip balance's one writer. Every change to the balance
// (Settings::TotalChipsFloat, the profile's field) goes through here and
// counts one change, so a screen redraws its counter when Changes() moves
// instead of comparing doubles every frame. Pure C++; no SDL, no engine.
#pragma once

#include <cstdint>
#include <string>

class Wallet {
public:
    // The balance, in chips.
    static double Balance();
    // How many changes the balance has seen since the process started.
    static uint64_t Changes();

    // Adds chips (a negative amount takes them), up to kMaximumBalance. No
    // floor: the continue and launch rules lift a low balance where the game
    // says so.
    static void Credit(double chips);
    static void Debit(double chips);
    static void Double();
    // Takes price when the balance covers it; a balance that is no number
    // never does. True when it took it.
    static bool Spend(double price);

    // The minimum balance: a balance below kMinimumBalance, or no number,
    // becomes kMinimumBalance. True when it did.
    static bool LiftToMinimum();
    // The continue rule before a new deal: the minimum balance, and a lifted
    // balance starts again at the lowest bet.
    static bool ApplyContinueFloor();
    // The bet cap before a new deal: a bet above half the balance (and above
    // the lowest bet) becomes a tenth of the balance. True when it did.
    static bool CapBet();

    // Saves the whole profile (Settings::Saved); after names what is saved,
    // for the reader of the call. The store logs the first failure of a run
    // once with its reason, until a save succeeds again; the values stay in
    // memory and the next save writes them. Callers that must know (a hand's end, a purchase, a reward) check
    // the result.
    static bool Save(const std::string& after);

    static constexpr double kMinimumBalance = 1000.0;
    // The largest balance: 2^53 - 1, the last amount a double holds to the
    // chip, so it is shown and paid exactly. A loaded balance or a change
    // above it stops there (a larger one, an infinity included, would lose
    // chips at every payment); a balance that is no number is left to the
    // minimum-balance rule.
    static constexpr double kMaximumBalance = 9007199254740991.0;
    static constexpr double kLowestBet = 100.0;

private:
    static void Changed();
    static uint64_t changes;
};
