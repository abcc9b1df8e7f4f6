#include "host/ShareLog.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

std::string nameIn(const std::string& json) {
    rapidjson::Document doc;
    doc.Parse(json.c_str());
    if (doc.HasParseError() || !doc.IsObject() || !doc.HasMember("name") || !doc["name"].IsString())
        return "<bad>";
    return doc["name"].GetString();
}

TEST(ShareLogTest, MeAnswerCarriesAnyNameSafely) {
    for (const char* name : {"Joker", "Tâm Đỗ", "a\"b", "back\\slash", "{\"name\":\"x\"}", ""}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(nameIn(ShareLog::meAnswer(name)), name);
    }
}

TEST(ShareLogTest, AppendsOnePostPerLine) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("quorvel-sharelog-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    SocialPlugin::ShareInfo post;
    post.title = "***** Quorvel Offline *****";
    post.text = "dòng 1\ndòng \"2\"";
    post.link = "https://example.org/q";
    ASSERT_TRUE(ShareLog::append(folder.string(), post, 100));
    post.title = "second";
    ASSERT_TRUE(ShareLog::append(folder.string(), post, 200));

    std::ifstream in(folder / ShareLog::kFileName);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 2u);
    rapidjson::Document first;
    first.Parse(lines[0].c_str());
    ASSERT_TRUE(first.IsObject());
    EXPECT_EQ(first["time"].GetInt64(), 100);
    EXPECT_EQ(first["kind"].GetInt(), SocialPlugin::kShareLink);
    EXPECT_STREQ(first["title"].GetString(), "***** Quorvel Offline *****");
    EXPECT_STREQ(first["text"].GetString(), "dòng 1\ndòng \"2\"");
    EXPECT_STREQ(first["link"].GetString(), "https://example.org/q");
    EXPECT_NE(lines[1].find("\"second\""), std::string::npos);

    EXPECT_FALSE(ShareLog::append((folder / "missing").string(), post, 300));
    std::filesystem::remove_all(folder);
}

}  // namespace
