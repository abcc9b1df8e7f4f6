// The engine's shared random source: one 32-bit Mersenne Twister for the
// whole program, drawn without bias through std::uniform_int_distribution.
// The deal does not use it (it has its own drand48 source). Pure C++; no SDL.
#pragma once

#include <cstdint>
#include <random>

namespace engine {

class SharedRandom {
public:
    // The generator, seeded from std::random_device on first use. Main
    // thread only.
    static std::mt19937& generator();
    // A uniform integer in low..high, both included; expects low <= high.
    static int uniform(int low, int high);
    // Restarts the sequence from value (tests and benches).
    static void seed(std::uint32_t value);
};

}  // namespace engine
