/*
 * Draws every number from one std::mt19937 held in a function, so one seed() call fixes the
 * sequence that all the draws share.
 */
#include "engine/Random.h"

namespace engine {

std::mt19937& Random::engine() {
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}

void Random::seed(uint32_t value) {
    engine().seed(value);
}

int Random::randomInt(int low, int high) {
    // An empty or reversed range takes no number from the generator.
    if (high <= low) return low;
    std::uniform_int_distribution<int> pick(low, high);
    return pick(engine());
}

float Random::randomFloat(float low, float high) {
    if (high <= low) return low;
    std::uniform_real_distribution<float> pick(low, high);
    return pick(engine());
}

float Random::randomMinus1To1() {
    return randomFloat(-1.0f, 1.0f);
}

}  // namespace engine
