// The report scripts read: what each rewrite holds.
#include <gtest/gtest.h>

#include <vector>

#include "shell/StateReport.h"

namespace {

class StateReportTest : public ::testing::Test {
protected:
    void SetUp() override {
        StateReport::watch([this](const StateReport::Facts& facts) { writes.push_back(facts); });
    }
    void TearDown() override { StateReport::watch(nullptr); }

    std::vector<StateReport::Facts> writes;
};

}  // namespace

TEST_F(StateReportTest, FactsSetTogetherGoOutInOneRewriteWhenTheOutermostEnds) {
    StateReport::set("report_test_a", "0");
    ASSERT_EQ(writes.size(), 1u);
    {
        StateReport::Together outer;
        StateReport::set("report_test_a", "1");
        {
            StateReport::Together inner;
            StateReport::set("report_test_b", "1");
        }
        EXPECT_EQ(writes.size(), 1u) << "written before the outer batch ended";
        StateReport::set("report_test_c", 1);
    }
    ASSERT_EQ(writes.size(), 2u);
    EXPECT_EQ(writes[1].at("report_test_a"), "1");
    EXPECT_EQ(writes[1].at("report_test_b"), "1");
    EXPECT_EQ(writes[1].at("report_test_c"), "1");
    // Nothing new, nothing written; outside a batch each change goes at once.
    {
        StateReport::Together unchanged;
        StateReport::set("report_test_a", "1");
    }
    StateReport::set("report_test_b", "2");
    ASSERT_EQ(writes.size(), 3u);
    EXPECT_EQ(writes[2].at("report_test_b"), "2");
}
