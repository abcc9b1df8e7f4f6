/*
 * Pins down the replaceable clock and the seeded random generator, comparing the latter draw by
 * draw with the standard library.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <random>

#include "engine/store/Clock.h"
#include "engine/store/SharedRandom.h"

namespace {

TEST(ClockTest, ReplaceableSource) {
    engine::Clock::setSource([] { return std::int64_t{43200}; });
    EXPECT_EQ(engine::Clock::now(), 43200);
    // A null source brings the system clock back; the two seconds allowed below cover a tick
    // between the two reads.
    engine::Clock::setSource(nullptr);
    const std::int64_t system = static_cast<std::int64_t>(std::time(nullptr));
    EXPECT_LE(std::llabs(engine::Clock::now() - system), 2);
}

TEST(SharedRandomTest, MersenneTwisterThroughUniformDistribution) {
    engine::SharedRandom::seed(99);
    std::mt19937 reference(99);
    for (int i = 0; i < 1000; ++i) {
        // Built anew for each draw, so it carries no state from one to the next.
        std::uniform_int_distribution<int> pick(-3, 17);
        ASSERT_EQ(engine::SharedRandom::uniform(-3, 17), pick(reference)) << i;
    }
    // Both ends of the range are reachable.
    bool seen[2] = {false, false};
    for (int i = 0; i < 200; ++i) seen[engine::SharedRandom::uniform(0, 1)] = true;
    EXPECT_TRUE(seen[0] && seen[1]);
}

}  // namespace
