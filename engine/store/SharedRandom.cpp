#include "engine/store/SharedRandom.h"

#include <ctime>

namespace engine {

namespace {

std::uint32_t startSeed() {
    // Some systems have no entropy device; the time still varies per launch.
    try {
        return std::random_device{}();
    } catch (...) {
        return static_cast<std::uint32_t>(std::time(nullptr));
    }
}

}  // namespace

std::mt19937& SharedRandom::generator() {
    static std::mt19937 engine{startSeed()};
    return engine;
}

int SharedRandom::uniform(int low, int high) {
    std::uniform_int_distribution<int> pick(low, high);
    return pick(generator());
}

void SharedRandom::seed(std::uint32_t value) {
    generator().seed(value);
}

}  // namespace engine
