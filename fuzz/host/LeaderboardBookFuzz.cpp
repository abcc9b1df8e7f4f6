// Feeds arbitrary bytes to the desktop's leaderboards reader. Whatever it
// reads must be ordered best first, at most the board size, and survive a
// write and a read back unchanged; nothing may crash, however deep the
// nesting. Built with QUORVEL_FUZZ (see fuzz/store/StoreLoaderFuzz.cpp):
//   build-fuzz/quorvel-fuzz-leaderboardbook -max_len=65536 -max_total_time=300 CORPUS
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "host/LeaderboardBook.h"

namespace {

using Boards = std::map<std::string, std::vector<LeaderboardBook::Entry>>;

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "leaderboards fuzz: %s\n", what);
    std::abort();
}

const std::string& Folder() {
    static const std::string folder = [] {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "quorvel-fuzz-lb-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) Fail("no temporary folder");
        return pattern;
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    Boards boards;
    const bool read = LeaderboardBook::Parse(text, boards);
    if (!read && !boards.empty()) Fail("boards from junk");
    for (const auto& [name, list] : boards) {
        if (list.size() > LeaderboardBook::kMaxEntries) Fail("board too long");
        for (size_t i = 1; i < list.size(); ++i)
            if (list[i - 1].score < list[i].score) Fail("board not best first");
    }

    // The same bytes as the file: a book that read them writes them back.
    const std::string& folder = Folder();
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ignored))
        std::filesystem::remove_all(entry.path(), ignored);
    const std::string file = folder + "/leaderboards.json";
    std::ofstream(file, std::ios::binary) << text;
    LeaderboardBook book(file);
    if (read != book.setAside().empty()) Fail("a file read and set aside, or neither");
    book.submit("fuzz", "fuzz", 1);
    std::ifstream in(file, std::ios::binary);
    const std::string written((std::istreambuf_iterator<char>(in)), {});
    Boards again;
    if (!LeaderboardBook::Parse(written, again)) Fail("own file rejected");
    boards["fuzz"];  // the submit's board
    for (auto& [name, list] : boards) {
        const auto& other = again[name];
        std::vector<LeaderboardBook::Entry> expected = list;
        if (name == "fuzz") continue;
        if (other.size() != expected.size()) Fail("a board changed on the way back");
        for (size_t i = 0; i < other.size(); ++i)
            if (other[i].name != expected[i].name || other[i].score != expected[i].score)
                Fail("an entry changed on the way back");
    }
    return 0;
}
