#include "screens/BetSlider.h"

#include <gtest/gtest.h>

namespace {

// The bar of the small tier is not known here; any width shows the maths.
constexpr float kCentre = 400.0f;
constexpr float kBar = 505.0f;  // usable width 500

BetSlider Opened(int percent, double chips) {
    BetSlider s(kCentre, kBar);
    const int a = BetSlider::StartIndex(percent, chips);
    s.Move((static_cast<float>(a) / 17.0f * 100.0f - 50.0f) / 100.0f * s.UsableWidth(),
           BetSlider::ChipCeiling(chips));
    return s;
}

TEST(BetSliderTest, CeilingUsesTheSinglePrecisionTenth) {
    EXPECT_DOUBLE_EQ(BetSlider::ChipCeiling(1000000.0), 1000000.0 * 0.10000000149011612);
    EXPECT_GT(BetSlider::ChipCeiling(1000000.0), 100000.0);
}

TEST(BetSliderTest, OpeningIndexFollowsPercentAndCeiling) {
    struct Case {
        const char* name;
        int percent;
        double chips;
        int index;
    } cases[] = {
        {"million chips, percent 100", 100, 1000000.0, 9},
        {"150k chips, percent 100", 100, 150000.0, 6},
        {"fewer than 1000 chips", 100, 999.0, 0},
        {"default percent, rich", 20, 1e12, 3},
        {"percent 0", 0, 1e12, 0},
        {"percent 100, rich", 100, 1e12, 17},
        {"negative balance", 50, -5000.0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(BetSlider::StartIndex(c.percent, c.chips), c.index);
        BetSlider s = Opened(c.percent, c.chips);
        EXPECT_EQ(s.Index(), c.index);
    }
}

TEST(BetSliderTest, LeavingWithoutMovingOpensAtTheSameIndex) {
    for (int a = 0; a <= 17; ++a) {
        SCOPED_TRACE(a);
        BetSlider s(kCentre, kBar);
        s.Move(s.PositionOf(a) - s.KnobX(), 1e12);
        ASSERT_EQ(s.Index(), a);
        EXPECT_EQ(BetSlider::StartIndex(s.Percent(), 1e12), a);
    }
}

TEST(BetSliderTest, DraggingRightStopsAtTheFirstValueAtOrAboveTheCeiling) {
    const double ceiling = BetSlider::ChipCeiling(150000.0);
    BetSlider s = Opened(0, 150000.0);
    ASSERT_EQ(s.Index(), 0);
    int refused = 0;
    for (int i = 0; i < 400; ++i) refused += s.Move(2.0f, ceiling) ? 0 : 1;
    EXPECT_EQ(s.Index(), 7);
    EXPECT_EQ(BetSlider::BetValue(s.Index()), 20000);
    EXPECT_GT(refused, 0);
    const float stuck = s.KnobX();
    EXPECT_FALSE(s.Move(10.0f, ceiling));
    EXPECT_EQ(s.KnobX(), stuck);
    // Left still works.
    EXPECT_TRUE(s.Move(-60.0f, ceiling));
    EXPECT_LT(s.Index(), 7);
}

TEST(BetSliderTest, OneLongJumpDoesNotPassTheCeiling) {
    const double ceiling = BetSlider::ChipCeiling(150000.0);
    BetSlider s = Opened(0, 150000.0);
    EXPECT_TRUE(s.Move(10000.0f, ceiling));
    EXPECT_EQ(s.Index(), 7);
}

TEST(BetSliderTest, DraggingPastEitherEndClampsToTheBounds) {
    BetSlider s(kCentre, kBar);
    s.Move(-10000.0f, 1e12);
    EXPECT_EQ(s.KnobX(), s.LeftBound());
    EXPECT_EQ(s.Index(), 0);
    EXPECT_EQ(BetSlider::BetValue(s.Index()), 100);
    EXPECT_EQ(s.Percent(), 0);
    s.Move(10000.0f, 1e12);
    EXPECT_EQ(s.KnobX(), s.RightBound());
    EXPECT_EQ(s.Index(), 17);
    EXPECT_EQ(BetSlider::BetValue(s.Index()), 50000000);
    EXPECT_EQ(s.Percent(), 100);
    // At the top with a ceiling above every value, right is still refused
    // only once the value reaches the ceiling.
    EXPECT_FALSE(s.Move(1.0f, 50000000.0));
}

TEST(BetSliderTest, FontFollowsTheLadder) {
    EXPECT_EQ(BetSlider::FontValue(0), 20);
    EXPECT_EQ(BetSlider::FontValue(9), 17);
    EXPECT_EQ(BetSlider::FontValue(17), 15);
}

}  // namespace
