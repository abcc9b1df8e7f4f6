#include "profile/Wallet.h"

#include "profile/Settings.h"

uint64_t Wallet::changes = 0;

double Wallet::Balance() {
    return Settings::TotalChipsFloat;
}

uint64_t Wallet::Changes() {
    return changes;
}

void Wallet::Changed() {
    if (Settings::TotalChipsFloat > kMaximumBalance) Settings::TotalChipsFloat = kMaximumBalance;
    ++changes;
}

void Wallet::Credit(double chips) {
    Settings::TotalChipsFloat += chips;
    Changed();
}

void Wallet::Debit(double chips) {
    Settings::TotalChipsFloat -= chips;
    Changed();
}

void Wallet::Double() {
    Settings::TotalChipsFloat *= 2;
    Changed();
}

bool Wallet::Spend(double price) {
    if (!(Settings::TotalChipsFloat >= price)) return false;
    Debit(price);
    return true;
}

bool Wallet::LiftToMinimum() {
    // The negated test also lifts a balance that is not a number.
    if (Settings::TotalChipsFloat >= kMinimumBalance) return false;
    Settings::TotalChipsFloat = kMinimumBalance;
    ++changes;
    return true;
}

bool Wallet::ApplyContinueFloor() {
    if (!LiftToMinimum()) return false;
    Settings::BetLimit = kLowestBet;
    return true;
}

bool Wallet::CapBet() {
    const double balance = Settings::TotalChipsFloat;
    if (!(Settings::BetLimit > balance / 2 && Settings::BetLimit > kLowestBet)) return false;
    // The tenth is the float 0.1 widened, as the bet has always been cut.
    Settings::BetLimit = balance * static_cast<double>(0.1f);
    return true;
}

bool Wallet::Save(const std::string& /*after*/) {
    // The store logs the first failure of a run with its reason, whoever saved.
    return Settings::Saved();
}
