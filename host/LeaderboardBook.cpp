#include "host/LeaderboardBook.h"

#include <rapidjson/prettywriter.h>
#include <rapidjson/reader.h>
#include <rapidjson/stringbuffer.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <utility>

#include "engine/store/FileOps.h"

namespace {

namespace fileops = engine::fileops;

// Reads {"board": [{"name": text, "score": integer}, ...], ...} as a stream,
// so no nesting can exhaust the stack: members of other shapes are skipped,
// however deep they go.
class BookHandler : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, BookHandler> {
public:
    using Boards = std::map<std::string, std::vector<LeaderboardBook::Entry>>;
    explicit BookHandler(Boards& out) : out_(out) {}

    bool StartObject() {
        if (skipping()) return enter();
        if (depth_ == 0) return enter();
        if (depth_ == 2) {
            item_ = Item();
            return enter();
        }
        skipFrom_ = depth_;
        return enter();
    }
    bool EndObject(rapidjson::SizeType) {
        leave();
        if (!skipping() && depth_ == 2 && item_.hasName && item_.scoreValid)
            board_->push_back({item_.name, item_.score});
        return true;
    }
    bool StartArray() {
        if (depth_ == 0) return false;  // the document is an object
        if (!skipping() && depth_ == 1) {
            board_ = &out_[key_];
            return enter();
        }
        if (!skipping()) skipFrom_ = depth_;
        return enter();
    }
    bool EndArray(rapidjson::SizeType) {
        leave();
        return true;
    }
    bool Key(const char* s, rapidjson::SizeType length, bool) {
        if (!skipping()) key_.assign(s, length);
        return true;
    }
    bool String(const char* s, rapidjson::SizeType length, bool) {
        if (depth_ == 0) return false;
        if (inItem() && key_ == "name") {
            item_.name.assign(s, length);
            item_.hasName = true;
        } else {
            scalar(false, 0);
        }
        return true;
    }
    bool Int(int i) { return scalar(true, i); }
    bool Int64(std::int64_t i) { return scalar(true, i); }
    bool Uint(unsigned u) { return scalar(true, u); }
    bool Uint64(std::uint64_t u) {
        if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            return scalar(false, 0);
        return scalar(true, static_cast<std::int64_t>(u));
    }
    bool Double(double) { return scalar(false, 0); }
    bool Null() { return scalar(false, 0); }
    bool Bool(bool) { return scalar(false, 0); }

private:
    struct Item {
        std::string name;
        long long score = 0;
        bool hasName = false, hasScore = false, scoreValid = false;  // the last of each counts
    };

    bool skipping() const { return skipFrom_ >= 0; }
    bool inItem() const { return !skipping() && depth_ == 3; }
    bool enter() {
        ++depth_;
        return true;
    }
    void leave() {
        --depth_;
        if (depth_ == skipFrom_) skipFrom_ = -1;
    }
    // A number or another scalar: only an item's integer "score" counts, and
    // an item whose "name" is no text is left out.
    bool scalar(bool integer, std::int64_t value) {
        if (depth_ == 0) return false;
        if (inItem() && key_ == "score") {
            item_.hasScore = true;
            item_.scoreValid = integer;
            item_.score = value;
        } else if (inItem() && key_ == "name") {
            item_.hasName = false;
        }
        return true;
    }

    Boards& out_;
    std::vector<LeaderboardBook::Entry>* board_ = nullptr;
    std::string key_;
    Item item_;
    int depth_ = 0;
    int skipFrom_ = -1;  // the depth where skipping a member of another shape began
};

}  // namespace

LeaderboardBook::LeaderboardBook(std::string path) : filePath(std::move(path)) {
    load();
}

bool LeaderboardBook::Parse(const std::string& text,
                            std::map<std::string, std::vector<Entry>>& out) {
    out.clear();
    BookHandler handler(out);
    rapidjson::Reader reader;
    rapidjson::StringStream stream(text.c_str());
    rapidjson::ParseResult result =
        reader.Parse<rapidjson::kParseIterativeFlag>(stream, handler);
    // An embedded NUL ends the stream early; what follows it is not JSON.
    if (!result || stream.Tell() != text.size()) {
        out.clear();
        return false;
    }
    for (auto& [board, list] : out) {
        std::stable_sort(list.begin(), list.end(),
                         [](const Entry& a, const Entry& b) { return a.score > b.score; });
        if (list.size() > kMaxEntries) list.resize(kMaxEntries);
    }
    return true;
}

void LeaderboardBook::load() {
    std::string text;
    switch (fileops::readSmallFile(filePath, kMaxFileSize, text)) {
        case fileops::ReadResult::Missing:
            return;
        case fileops::ReadResult::Read:
            if (Parse(text, boards)) return;
            break;
        case fileops::ReadResult::Unreadable:
            break;
    }
    damaged = true;
    setAsideDamaged();
}

bool LeaderboardBook::setAsideDamaged() {
    if (!damaged) return true;
    if (!fileops::pathExists(filePath)) {
        damaged = false;
        return true;
    }
    std::string target;
    if (fileops::moveAside(filePath, target)) {
        std::fprintf(stderr, "leaderboards: %s is damaged; kept as %s, starting empty\n",
                     filePath.c_str(), target.c_str());
        aside = target;
        damaged = false;
        return true;
    }
    fail(filePath + " is damaged and cannot be moved aside (" + std::strerror(errno) +
         "); it is not written");
    return false;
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

bool LeaderboardBook::save() {
    // A damaged file is the player's until it is kept aside.
    if (!setAsideDamaged()) return false;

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
    const std::string text(buffer.GetString(), buffer.GetSize());

    // Whatever stands at the temporary name is taken away, never written through.
    const std::string temp = filePath + ".tmp";
    std::string movedTo;
    if (text.size() > kMaxFileSize || !fileops::clearName(temp, movedTo) ||
        !fileops::writeNewFile(temp, text, true)) {
        fail("cannot write " + temp + ": " +
             (text.size() > kMaxFileSize ? "too large" : std::strerror(errno)));
        return false;
    }
    if (std::rename(temp.c_str(), filePath.c_str()) != 0) {
        fail("cannot replace " + filePath + ": " + std::strerror(errno));
        std::remove(temp.c_str());
        return false;
    }
    failing = false;
    return true;
}

void LeaderboardBook::fail(const std::string& what) {
    // One line for a run of failed saves; a save that works ends the run.
    if (!failing) std::fprintf(stderr, "leaderboards: %s\n", what.c_str());
    failing = true;
}
