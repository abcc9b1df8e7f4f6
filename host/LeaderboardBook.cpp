#include "host/LeaderboardBook.h"

#include <rapidjson/document.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <utility>

LeaderboardBook::LeaderboardBook(std::string path) : filePath(std::move(path)) {
    load();
}

void LeaderboardBook::load() {
    std::ifstream in(filePath, std::ios::binary);
    if (!in) return;
    std::stringstream text;
    text << in.rdbuf();
    rapidjson::Document doc;
    doc.Parse(text.str().c_str());
    if (doc.HasParseError() || !doc.IsObject()) {
        std::fprintf(stderr, "leaderboards: %s does not parse; starting empty\n", filePath.c_str());
        return;
    }
    for (auto board = doc.MemberBegin(); board != doc.MemberEnd(); ++board) {
        if (!board->value.IsArray()) continue;
        std::vector<Entry>& list = boards[board->name.GetString()];
        for (const auto& item : board->value.GetArray()) {
            if (!item.IsObject() || !item.HasMember("name") || !item.HasMember("score")) continue;
            if (!item["name"].IsString() || !item["score"].IsInt64()) continue;
            list.push_back({item["name"].GetString(), item["score"].GetInt64()});
        }
        std::stable_sort(list.begin(), list.end(),
                         [](const Entry& a, const Entry& b) { return a.score > b.score; });
        if (list.size() > kMaxEntries) list.resize(kMaxEntries);
    }
}

bool LeaderboardBook::submit(const std::string& board, const std::string& name, long long score) {
    std::vector<Entry>& list = boards[board];
    auto mine =
        std::find_if(list.begin(), list.end(), [&](const Entry& e) { return e.name == name; });
    if (mine != list.end()) {
        if (mine->score >= score) return false;
        list.erase(mine);
    }
    // After every entry of an equal score, so the earlier holder stays ahead.
    auto at =
        std::find_if(list.begin(), list.end(), [&](const Entry& e) { return e.score < score; });
    list.insert(at, {name, score});
    if (list.size() > kMaxEntries) list.resize(kMaxEntries);
    save();
    return std::any_of(list.begin(), list.end(),
                       [&](const Entry& e) { return e.name == name && e.score == score; });
}

std::vector<LeaderboardBook::Entry> LeaderboardBook::entries(const std::string& board) const {
    auto found = boards.find(board);
    return found == boards.end() ? std::vector<Entry>() : found->second;
}

bool LeaderboardBook::save() const {
    rapidjson::StringBuffer buffer;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    for (const auto& [board, list] : boards) {
        writer.Key(board.c_str(), static_cast<rapidjson::SizeType>(board.size()));
        writer.StartArray();
        for (const Entry& e : list) {
            writer.StartObject();
            writer.Key("name");
            writer.String(e.name.c_str(), static_cast<rapidjson::SizeType>(e.name.size()));
            writer.Key("score");
            writer.Int64(e.score);
            writer.EndObject();
        }
        writer.EndArray();
    }
    writer.EndObject();

    const std::string temp = filePath + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) {
            std::fprintf(stderr, "leaderboards: cannot write %s\n", temp.c_str());
            return false;
        }
        out.write(buffer.GetString(), static_cast<std::streamsize>(buffer.GetSize()));
        if (!out.flush()) {
            std::fprintf(stderr, "leaderboards: cannot write %s\n", temp.c_str());
            return false;
        }
    }
    if (std::rename(temp.c_str(), filePath.c_str()) != 0) {
        std::fprintf(stderr, "leaderboards: cannot replace %s\n", filePath.c_str());
        std::remove(temp.c_str());
        return false;
    }
    return true;
}
