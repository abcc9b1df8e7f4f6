/*
 * Checks the pace multiplier: exactly 1 for the usual pace and for values outside the known ones,
 * above 1 for slow, between 0 and 1 for fast.
 */
#include "aids/TablePace.h"

#include <gtest/gtest.h>

namespace {

TEST(TablePaceTest, TheUsualPaceKeepsTheTimingsAndOddValuesAreUsual) {
    EXPECT_EQ(TablePace::Scale(TablePace::kUsual), 1.0f);
    EXPECT_GT(TablePace::Scale(TablePace::kSlow), 1.0f);
    EXPECT_LT(TablePace::Scale(TablePace::kFast), 1.0f);
    EXPECT_GT(TablePace::Scale(TablePace::kFast), 0.0f);
    for (int odd : {-1, 3, 1000}) EXPECT_EQ(TablePace::Scale(odd), 1.0f);
}

}  // namespace
