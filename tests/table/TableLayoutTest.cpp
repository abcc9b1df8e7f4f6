/*
 * Pins down the table geometry as plain numbers, with no scene or window: seat, light, result and
 * score points from a screen and plate size, centred card rows, and fan angles. The tests share no
 * state and can run in any order.
 */
#include "table/TableLayout.h"

#include <gtest/gtest.h>

using engine::Size;
using engine::Vec2;

namespace {

void ExpectPoint(const Vec2& got, float x, float y) {
    EXPECT_FLOAT_EQ(got.x, x);
    EXPECT_FLOAT_EQ(got.y, y);
}

}  // namespace

TEST(TableLayoutTest, PointTablesFollowThePlate) {
    TableLayout t = TableLayout::Compute(Size(800, 480), Size(100, 60));
    ExpectPoint(t.seatPositions[0], 750, 240);
    ExpectPoint(t.seatPositions[1], 400, 450);
    ExpectPoint(t.seatPositions[2], 50, 240);
    ExpectPoint(t.seatPositions[3], 400, 30);
    ExpectPoint(t.turnLightPositions[1], 400, 450);
    ExpectPoint(t.turnLightPositions[3], 400, 0);
    // The top seat's result and score offsets are in plate heights.
    ExpectPoint(t.resultPositions[0], 650, 240);
    // With a plate 60 high, 400 + 1.5 * 60 = 490; counting in plate widths of 100 would give 550.
    ExpectPoint(t.resultPositions[1], 490, 450);
    ExpectPoint(t.resultPositions[2], 150, 240);
    ExpectPoint(t.resultPositions[3], 400, 51);
    ExpectPoint(t.scorePositions[0], 650, 195);
    ExpectPoint(t.scorePositions[1], 445, 420);
    ExpectPoint(t.scorePositions[2], 100, 195);
    ExpectPoint(t.scorePositions[3], 400, 15);
}

TEST(TableLayoutTest, RowsAreCentredAndSqueezedOnlyWhenNeeded) {
    struct Case {
        const char* name;
        int n;
        float span;
        // Centre of the first card, half the row's steps left of the middle: five cards give 400 -
        // 2 * 60 = 280.
        float x0;
        // Card width, or span / n when that is smaller: thirteen cards would need 780 of the 720,
        // so they stand about 55.4 apart.
        float spacing;
    };
    // Card width 60, centre 400.
    const Case cases[] = {
        {"one card in the middle", 1, 400, 400, 60},
        {"two cards either side", 2, 400, 370, 60},
        {"five side by side", 5, 720, 280, 60},
        {"thirteen squeezed into the span", 13, 720, 400 - 6 * 720.0f / 13, 720.0f / 13},
        {"a long play on half the width", 12, 400, 400 + 400.0f / 24 - 6 * 400.0f / 12,
         400.0f / 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TableLayout::Row row = TableLayout::CenteredRow(400, 60, c.span, c.n);
        EXPECT_FLOAT_EQ(row.spacing, c.spacing);
        EXPECT_FLOAT_EQ(row.x0, c.x0);
        // The row is symmetric about the centre.
        EXPECT_NEAR(row.x0 + (c.n - 1) * row.spacing / 2, 400, 1e-3);
    }
}

// Angle i is 12 * (i - (n - 1) / 2), so four cards start at -18 and an even count has no upright
// card. No cards give an empty list.
TEST(TableLayoutTest, FanIsSymmetricTwelveDegreesApart) {
    EXPECT_EQ(TableLayout::FanAngles(1), std::vector<float>({0}));
    EXPECT_EQ(TableLayout::FanAngles(2), std::vector<float>({-6, 6}));
    EXPECT_EQ(TableLayout::FanAngles(3), std::vector<float>({-12, 0, 12}));
    EXPECT_EQ(TableLayout::FanAngles(4), std::vector<float>({-18, -6, 6, 18}));
    EXPECT_TRUE(TableLayout::FanAngles(0).empty());
}
