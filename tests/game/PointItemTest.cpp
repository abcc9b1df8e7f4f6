// Score entries: points, texts, opposites and merging.
#include "game/PointItem.h"

#include <gtest/gtest.h>

#include "game/Game.h"
#include "tests/game/GameFixture.h"

TEST(PointItemTest, PointsAndTexts) {
    struct Case {
        const char* name;
        int sign, id, multiplier;
        int point;
        const char* text;
    };
    const Case cases[] = {
        {"red two held", -1, 1, 1, -2, "-2"},
        {"black two held", -1, 2, 1, -1, "-1"},
        {"three pairs held", -1, 3, 1, -3, "-3"},
        {"four of a kind held", -1, 4, 1, -4, "-4"},
        {"four pairs held", -1, 5, 1, -6, "-6"},
        {"four pairs won", 1, 5, 1, 6, "+6"},
        {"rip penalty", -1, 6, 1, -4, "-4"},
        {"rip won", 1, 6, 1, 4, "+4"},
        {"unused id 7", 1, 7, 1, 0, "+0"},
        {"instant win per opponent", 1, 8, 4, 4, "+4"},
        {"instant win paid", -1, 8, 4, -4, "-4"},
        {"first place", 1, 9, 1, 2, "+2"},
        {"second place", 1, 10, 1, 1, "+1"},
        {"third place", -1, 11, 1, -1, "-1"},
        {"last place", -1, 12, 1, -2, "-2"},
        {"middle place", 1, 13, 1, 0, "+0"},
        // Places are fixed whatever the multiplier says.
        {"first place times three", 1, 9, 3, 2, "+2"},
        {"unknown id", -1, 42, 1, 0, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PointItem item(c.sign, c.id, c.multiplier);
        EXPECT_EQ(item.getPoint(), c.point);
        EXPECT_EQ(item.getDescriptionString(), c.text);
        EXPECT_EQ(item.getType(), c.sign);
        EXPECT_EQ(item.getID(), c.id);
    }
}

TEST(PointItemTest, OppositeAndJoin) {
    PointItem red(-1, ScoreId::RedTwoHeld, 1);
    red.Join(PointItem(-1, ScoreId::RedTwoHeld, 1));
    EXPECT_EQ(red.getPoint(), -4);
    EXPECT_EQ(red.getDescriptionString(), "-4");

    // The opposite starts afresh: the merged total does not carry over.
    PointItem won = red.getOposite();
    EXPECT_EQ(won.getType(), 1);
    EXPECT_EQ(won.getID(), 1);
    EXPECT_EQ(won.getPoint(), 2);

    PointItem bonus(1, ScoreId::InstantWinBonus, 4);
    EXPECT_EQ(bonus.getOposite().getPoint(), -4);
    EXPECT_EQ(bonus.getOposite().getMultiplier(), 4);
}

TEST_F(GameTest, BookingMergesBySignAndId) {
    game = std::make_unique<Game>();
    game->Initialize(4);
    game->AddPlayerScore(1, PointItem(-1, ScoreId::RedTwoHeld, 1));
    game->AddPlayerScore(1, PointItem(1, ScoreId::RedTwoHeld, 1));
    game->AddPlayerScore(1, PointItem(-1, ScoreId::RedTwoHeld, 1));
    game->AddPlayerScore(1, PointItem(-1, ScoreId::BlackTwoHeld, 1));

    std::array<ScoreList, 4> scores = game->GetPlayerResultScore();
    ASSERT_EQ(scores[1].size(), 3u);
    EXPECT_EQ(scores[1][0]->getPoint(), -4);
    EXPECT_EQ(scores[1][1]->getPoint(), 2);
    EXPECT_EQ(scores[1][2]->getPoint(), -1);
    EXPECT_TRUE(scores[0].empty());

    // The copies share their entries: a later merge shows through.
    game->AddPlayerScore(1, PointItem(-1, ScoreId::BlackTwoHeld, 1));
    EXPECT_EQ(scores[1][2]->getPoint(), -2);
}
