// The desktop's leaderboards: for each board the best score of each player
// name, kept in one JSON file in the data folder. Pure C++, no engine.
#pragma once

#include <map>
#include <string>
#include <vector>

class LeaderboardBook {
public:
    struct Entry {
        std::string name;
        long long score = 0;
    };
    static constexpr size_t kMaxEntries = 10;

    // Reads the file when it exists; a file that does not parse is left in
    // place and the book starts empty.
    explicit LeaderboardBook(std::string path);

    // Keeps the score when it beats that name's best on the board, then writes
    // the file (through a temporary file and a rename). Returns whether the
    // board changed.
    bool submit(const std::string& board, const std::string& name, long long score);
    // Best first; ties keep the earlier entry first.
    std::vector<Entry> entries(const std::string& board) const;
    const std::string& path() const { return filePath; }

private:
    void load();
    bool save() const;

    std::string filePath;
    std::map<std::string, std::vector<Entry>> boards;
};
