// The four difficulties at the table: the level the seats play at, the name
// under the bet, a whole hand played through the touch path (at "Cao thủ"
// with the seats thinking across frames) and the choice kept in the profile.
#include <gtest/gtest.h>

#include "ai/DecisionHelper.h"
#include "engine/Label.h"
#include "engine/store/Store.h"
#include "tests/table/TableFixture.h"

namespace {

using PlaySceneDifficultyTest = TableFixture;

}  // namespace

TEST_F(PlaySceneDifficultyTest, EachDifficultyPlaysAHandAndStaysInTheProfile) {
    struct Case {
        int difficulty;
        const char* label;
        bool normal, hard, pro, search;
    };
    const Case cases[] = {{0, "Độ khó: Dễ", true, false, false, false},
                          {1, "Độ khó: Vừa", false, true, false, false},
                          {2, "Độ khó: Khó", false, false, true, false},
                          {3, "Độ khó: Cao thủ", false, false, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Settings::Difficulty = c.difficulty;
        open(4);
        EXPECT_EQ(table->getDifficultyLabel()->getString(), c.label);
        const DecisionHelper& knowledge = *DecisionHelper::sharedDecisionHelper();
        EXPECT_EQ(knowledge.IsNormalLevel(), c.normal);
        EXPECT_EQ(knowledge.IsHardLevel(), c.hard);
        EXPECT_EQ(knowledge.IsProLevel(), c.pro);
        dealt();

        // A searching seat's step waits over frames; the others' never do.
        int thinkingFrames = 0;
        int moves = 0;
        ASSERT_TRUE(runUntil(
            [&] {
                if (table->isExpertThinking()) ++thinkingFrames;
                if (table->isHandEndHandled()) return true;
                if (!table->isHumanTurnActive()) return false;
                const std::vector<int> play = HumanPolicy::Choose(*table);
                if (play.empty()) {
                    press(table->getPassButton());
                } else {
                    select(play);
                    press(table->getPlayButton());
                }
                ++moves;
                return false;
            },
            900));
        EXPECT_GT(moves, 0);
        EXPECT_TRUE(game().IsHandFinished());
        if (c.search) {
            EXPECT_GT(thinkingFrames, 1);
        } else {
            EXPECT_EQ(thinkingFrames, 0);
        }
        EXPECT_EQ(table->getDifficultyLabel()->getString(), c.label);
        engine::Store again(folder.string());
        EXPECT_EQ(again.getInt("difficulty", -1), c.difficulty);
        manager().GoBack();
        app->step();
        table = nullptr;
    }
}
