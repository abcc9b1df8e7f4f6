#include "profile/Wallet.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "profile/Settings.h"

uint64_t Wallet::changes = 0;
bool Wallet::failureLogged = false;

double Wallet::Balance() {
    return Settings::TotalChipsFloat;
}

uint64_t Wallet::Changes() {
    return changes;
}

void Wallet::Credit(double chips) {
    Settings::TotalChipsFloat += chips;
    ++changes;
}

void Wallet::Debit(double chips) {
    Settings::TotalChipsFloat -= chips;
    ++changes;
}

void Wallet::Double() {
    Settings::TotalChipsFloat *= 2;
    ++changes;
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

bool Wallet::Save(const std::string& after) {
    errno = 0;
    if (Settings::Saved()) {
        failureLogged = false;
        return true;
    }
    const int reason = errno;
    if (!failureLogged) {
        failureLogged = true;
        std::fprintf(stderr, "wallet: the profile was not saved after %s (%s); the next save tries again\n",
                     after.c_str(), reason ? std::strerror(reason) : "the store refused the write");
    }
    return false;
}
