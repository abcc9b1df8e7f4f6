#include "host/LeaderboardBook.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

class LeaderboardBookTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("quorvel-lb-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        file = (dir / "leaderboards.json").string();
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::filesystem::path dir;
    std::string file;
};

}  // namespace

TEST_F(LeaderboardBookTest, KeepsEachNamesBestScoreAcrossReloads) {
    {
        LeaderboardBook book(file);
        EXPECT_TRUE(book.submit("lb_win", "Joker", 5));
        EXPECT_FALSE(book.submit("lb_win", "Joker", 3));
        EXPECT_FALSE(book.submit("lb_win", "Joker", 5));
        EXPECT_TRUE(book.submit("lb_win", "Joker", 9));
        EXPECT_TRUE(book.submit("lb_win", "Tâm", 7));
        EXPECT_TRUE(book.submit("lb_chip", "Joker", 2147483647LL));
    }
    LeaderboardBook again(file);
    const auto wins = again.entries("lb_win");
    ASSERT_EQ(wins.size(), 2u);
    EXPECT_EQ(wins[0].name, "Joker");
    EXPECT_EQ(wins[0].score, 9);
    EXPECT_EQ(wins[1].name, "Tâm");
    EXPECT_EQ(wins[1].score, 7);
    ASSERT_EQ(again.entries("lb_chip").size(), 1u);
    EXPECT_EQ(again.entries("lb_chip")[0].score, 2147483647LL);
    EXPECT_TRUE(again.entries("lb_hands").empty());
}

TEST_F(LeaderboardBookTest, KeepsTheTenBestAndEarlierHolderOfATie) {
    LeaderboardBook book(file);
    for (int i = 0; i < 12; ++i) book.submit("lb_hands", "p" + std::to_string(i), i);
    book.submit("lb_hands", "late", 11);
    const auto list = book.entries("lb_hands");
    ASSERT_EQ(list.size(), LeaderboardBook::kMaxEntries);
    EXPECT_EQ(list[0].name, "p11");
    EXPECT_EQ(list[1].name, "late");
    EXPECT_EQ(list.back().score, 3);
}

TEST_F(LeaderboardBookTest, AFileThatDoesNotParseIsLeftAloneUntilTheNextSubmit) {
    {
        std::ofstream out(file);
        out << "{ not json";
    }
    LeaderboardBook book(file);
    EXPECT_TRUE(book.entries("lb_win").empty());
    EXPECT_TRUE(book.submit("lb_win", "Joker", 1));
    LeaderboardBook again(file);
    EXPECT_EQ(again.entries("lb_win").size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(file + ".tmp"));
}
