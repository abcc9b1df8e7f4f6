// The five-number summary of a split hand. Pure game logic; no I/O, no engine.
#pragma once

struct HandPower {
    int weakCount = 0;      // fragments rated Weak
    int strongCount = 0;    // fragments rated Strong
    int killerCount = 0;    // fragments rated Killer
    int fragmentCount = 0;  // all fragments
    int bombCount = 0;      // fragments that are bombs

    bool operator==(const HandPower& other) const {
        return weakCount == other.weakCount && strongCount == other.strongCount &&
               killerCount == other.killerCount && fragmentCount == other.fragmentCount &&
               bombCount == other.bombCount;
    }
    bool operator!=(const HandPower& other) const { return !(*this == other); }
};
