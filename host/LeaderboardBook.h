// The desktop's leaderboards: for each board the best score of each player
// name, kept in one JSON file in the data folder. Pure C++ on the store's
// file steps; no rendering.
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

    // Files larger than this are not read, and books larger are not written.
    static constexpr size_t kMaxFileSize = 1024 * 1024;

    // Reads the file when it exists. A file that cannot be read, is too large
    // or does not parse is kept aside as "<path>.broken-<time>" and the book
    // starts empty; if it cannot be moved, it is never written over.
    explicit LeaderboardBook(std::string path);
    // Reads a book's text into out, best first and at most kMaxEntries a
    // board; false (out empty) when it is no book. Items of another shape
    // are left out.
    static bool Parse(const std::string& text, std::map<std::string, std::vector<Entry>>& out);

    // Keeps the score when it beats that name's best on the board, then writes
    // the file (through a temporary file and a rename; a run of failed writes
    // is told once on standard error). Returns whether the board changed.
    bool submit(const std::string& board, const std::string& name, long long score);
    // Best first; ties keep the earlier entry first.
    std::vector<Entry> entries(const std::string& board) const;
    const std::string& path() const { return filePath; }
    // Where loading kept a damaged file, or empty.
    const std::string& setAside() const { return aside; }

private:
    void load();
    bool save();
    bool setAsideDamaged();
    void fail(const std::string& what);

    std::string filePath;
    std::string aside;
    bool damaged = false;  // a damaged file still stands at filePath
    bool failing = false;  // the last save failed, and said so
    std::map<std::string, std::vector<Entry>> boards;
};
