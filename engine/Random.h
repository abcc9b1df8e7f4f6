// The engine's shared random source: a 32-bit Mersenne Twister, drawn through
// std::uniform_int_distribution (no modulo bias). No SDL.
#pragma once

#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    // The shared generator (seeded from std::random_device at first use).
    static std::mt19937& engine();
    static void seed(uint32_t value);
    // A uniform integer in [low, high], both ends included (high < low gives low).
    static int randomInt(int low, int high);
    // A uniform float in [low, high).
    static float randomFloat(float low, float high);
    // A uniform float in [-1, 1].
    static float randomMinus1To1();
};

}  // namespace engine
