/*
 * Checks how a leaderboard book ranks scores, saves them to a JSON file and recovers when that
 * file or its folder is unusable. Constructing a book loads the file and a successful submit
 * writes it, so most tests submit through one book and then open another on the same path to see
 * what was stored. Damaged input is moved aside as a whole, whereas single items of the wrong
 * shape are dropped by the parser and the rest is kept.
 */
#include "host/LeaderboardBook.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

namespace {

// Gives each test its own folder, named after the test and the run's seed, so tests running side
// by side do not share a book.
class LeaderboardBookTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("quorvel-lb-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears whatever an interrupted run left under the same name; a leftover book would
        // change the results of submit.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        file = (dir / "leaderboards.json").string();
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::filesystem::path dir;
    std::string file;
};

}  // namespace

// submit returns true only when the score beats the name's own best, so 3 and a repeated 5 are
// both refused after 5. Entries come back highest first.
TEST_F(LeaderboardBookTest, KeepsEachNamesBestScoreAcrossReloads) {
    {
        LeaderboardBook book(file);
        // The inner scope ends this book before the next one loads, so the values below can only
        // come from the file.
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
    // A board without any submitted score reads as empty.
    EXPECT_TRUE(again.entries("lb_hands").empty());
}

TEST_F(LeaderboardBookTest, KeepsTheTenBestAndEarlierHolderOfATie) {
    LeaderboardBook book(file);
    // Scores 0 to 11 plus a second 11 make 13 entries. The best ten are 11, 11, 10, 9, 8, 7, 6, 5,
    // 4 and 3, which is why the last one kept is 3 and "late" stands behind p11.
    for (int i = 0; i < 12; ++i) book.submit("lb_hands", "p" + std::to_string(i), i);
    book.submit("lb_hands", "late", 11);
    const auto list = book.entries("lb_hands");
    ASSERT_EQ(list.size(), LeaderboardBook::kMaxEntries);
    EXPECT_EQ(list[0].name, "p11");
    EXPECT_EQ(list[1].name, "late");
    EXPECT_EQ(list.back().score, 3);
}

// A damaged file is kept aside byte for byte at the start, the book starts
// empty, and the next submit writes a new file beside it.
TEST_F(LeaderboardBookTest, ADamagedFileIsKeptAsideAndTheBookStartsEmpty) {
    // Nesting as deep as the size limit allows: a recursive reader runs out of stack.
    const size_t depth = LeaderboardBook::kMaxFileSize / 2 - 16;
    // The brackets match, so this is valid JSON. The wrapper adds 6 bytes to twice the depth,
    // which with an even limit ends 26 bytes below it, so size alone cannot reject the file.
    const std::string deep = "{\"a\":" + std::string(depth, '[') + std::string(depth, ']') + "}";
    // The bytes are a std::string because one case holds a NUL. Its length of 17 is given
    // explicitly, since construction from a plain literal would stop after the first two
    // characters.
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"not json", "{ not json"},
        {"deeply nested, cut off", "{\"a\":" + std::string(depth, '[')},
        {"array root", "[{\"name\": \"Joker\", \"score\": 1}]"},
        {"embedded NUL", std::string("{}\0{\"lb_win\": []}", 17)},
        {"too large", "{\"lb_win\": [], \"pad\": \"" + std::string(LeaderboardBook::kMaxFileSize, 'x') +
                          "\"}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        {
            // Binary mode on writing and reading keeps the bytes unaltered for the comparison at
            // the end.
            std::ofstream out(file, std::ios::binary);
            out << c.bytes;
        }
        LeaderboardBook book(file);
        EXPECT_TRUE(book.entries("lb_win").empty());
        ASSERT_FALSE(book.setAside().empty());
        // The damaged file has already left its name when the constructor returns, before any
        // submit.
        EXPECT_FALSE(std::filesystem::exists(file));
        EXPECT_TRUE(book.submit("lb_win", "Joker", 1));
        LeaderboardBook again(file);
        EXPECT_EQ(again.entries("lb_win").size(), 1u);
        // The rewritten file is sound, so loading it sets nothing aside.
        EXPECT_TRUE(again.setAside().empty());
        // Writing goes through a temporary name beside the book, which must not remain afterwards.
        EXPECT_FALSE(std::filesystem::exists(file + ".tmp"));
        std::ifstream kept(book.setAside(), std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), c.bytes);
    }
    {
        // Whole JSON, only of no use: it loads as it is.
        SCOPED_TRACE("deeply nested");
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        {
            std::ofstream out(file, std::ios::binary);
            out << deep;
        }
        LeaderboardBook book(file);
        EXPECT_TRUE(book.setAside().empty());
        EXPECT_TRUE(book.entries("a").empty());
        EXPECT_TRUE(book.submit("lb_win", "Joker", 1));
        EXPECT_EQ(LeaderboardBook(file).entries("lb_win").size(), 1u);
    }
    {
        SCOPED_TRACE("a folder at the name");
        std::filesystem::remove_all(dir);
        // Creates a directory at the book's own path. It has to be moved away like a damaged file,
        // or the new book could not take the name.
        std::filesystem::create_directories(file);
        LeaderboardBook book(file);
        EXPECT_FALSE(book.setAside().empty());
        EXPECT_TRUE(book.submit("lb_win", "Joker", 1));
        EXPECT_EQ(LeaderboardBook(file).entries("lb_win").size(), 1u);
    }
}

// Items of another shape are left out, however deep they go; the rest loads.
TEST_F(LeaderboardBookTest, ItemsOfAnotherShapeAreLeftOut) {
    // Deep enough to exhaust the stack of a parser that recurses per bracket. It appears inside an
    // entry, as a list item and under an unknown key, so skipping has to cope with it in each
    // place.
    const std::string deep = std::string(200000, '[') + std::string(200000, ']');
    const std::string text = R"({"lb_win": [{"name": "A", "score": 5, "x": )" + deep +
                             R"(}, {"name": "B", "score": "7"}, {"name": 3, "score": 9},
        {"name": "C", "score": 2.5}, {"score": 4}, 17, )" +
                             deep + R"(, {"name": "D", "score": 2}],
        "other": {"n": )" + deep + R"(}, "lb_chip": 5, "lb_hands": [{"name": "E", "score": 18446744073709551615}]})";
    std::map<std::string, std::vector<LeaderboardBook::Entry>> boards;
    // Dropped items do not make Parse fail; it still returns true for the text as a whole.
    ASSERT_TRUE(LeaderboardBook::Parse(text, boards));
    // A stays although it carries an unknown deep member. B has a text score, the next a numeric
    // name, C a fraction, another no name, and 17 and the deep array are not objects, which leaves
    // only A and D.
    ASSERT_EQ(boards["lb_win"].size(), 2u);
    EXPECT_EQ(boards["lb_win"][0].name, "A");
    EXPECT_EQ(boards["lb_win"][0].score, 5);
    EXPECT_EQ(boards["lb_win"][1].name, "D");
    // The score of E is 2^64 - 1, more than a signed 64-bit number can hold, so the entry is
    // dropped.
    EXPECT_TRUE(boards["lb_hands"].empty());
    // A board must be a list: one key holds a number and the other an object, so neither gets an
    // entry in the map.
    EXPECT_EQ(boards.count("lb_chip"), 0u);
    EXPECT_EQ(boards.count("other"), 0u);
}

TEST_F(LeaderboardBookTest, ALinkAtTheTemporaryNameIsNotWrittenThrough) {
    const std::string outside = (dir / "outside").string();
    {
        std::ofstream out(outside);
        out << "not the book";
    }
    // Both names now refer to the same data, so opening the temporary name and writing in place
    // would change the outside file. The book has to replace the name instead.
    std::filesystem::create_hard_link(outside, file + ".tmp");
    LeaderboardBook book(file);
    EXPECT_TRUE(book.submit("lb_win", "Joker", 1));
    std::ifstream kept(outside);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "not the book");
    EXPECT_EQ(LeaderboardBook(file).entries("lb_win").size(), 1u);
}

// submit reports whether the score is a new best, not whether it was saved, so it stays true while
// the disk refuses. Only the first failure of the run is logged.
TEST_F(LeaderboardBookTest, ARunOfFailedWritesIsToldOnce) {
    LeaderboardBook book((dir / "plain" / "leaderboards.json").string());
    {
        // A plain file where the folder belongs makes each write fail.
        std::ofstream out(dir / "plain");
        out << "a file where the folder should be";
    }
    ::testing::internal::CaptureStderr();
    EXPECT_TRUE(book.submit("lb_win", "Joker", 1));
    EXPECT_TRUE(book.submit("lb_win", "Joker", 2));
    const std::string logged = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(logged.begin(), logged.end(), '\n'), 1) << logged;
    EXPECT_NE(logged.find("cannot write"), std::string::npos) << logged;
    // With a real folder in place the same book object saves again, without being reopened.
    std::filesystem::remove(dir / "plain");
    std::filesystem::create_directory(dir / "plain");
    ::testing::internal::CaptureStderr();
    EXPECT_TRUE(book.submit("lb_win", "Joker", 3));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(LeaderboardBook(book.path()).entries("lb_win")[0].score, 3);
}
