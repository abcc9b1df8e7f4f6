// The calendar clock in seconds, replaceable in tests. No SDL.
#pragma once

#include <functional>

namespace engine {

class Clock {
public:
    // Seconds since 1970-01-01 UTC (whole seconds are what the game stores).
    static double now();
    // Replaces the clock (tests); nullptr restores the system clock.
    static void setSource(std::function<double()> source);
};

}  // namespace engine
