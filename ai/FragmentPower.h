// How hard a fragment is to answer, as the computer seats rate it.
// Pure game logic; no I/O, no engine.
#pragma once

enum class FragmentPower : int {
    Weak = 0,
    Strong = 1,
    Killer = 2,
};
