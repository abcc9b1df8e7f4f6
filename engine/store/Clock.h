// Calendar time for the whole program, behind one function that tests can
// replace. Pure C++; no SDL.
#pragma once

#include <cstdint>
#include <functional>

namespace engine {

class Clock {
public:
    // Seconds since the epoch, whole: the replacement's value when one is set,
    // else the system's calendar time.
    static std::int64_t now();
    // Replaces the time source (tests); an empty function restores the system's.
    static void setSource(std::function<std::int64_t()> source);
};

}  // namespace engine
