#include "engine/store/Store.h"

#include <fcntl.h>
#include <locale.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <set>

#include <rapidjson/reader.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "engine/store/Clock.h"
#include "engine/store/FileOps.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

using fileops::joinPath;
using fileops::pathExists;
using fileops::ReadResult;
using fileops::readSmallFile;

namespace {

constexpr const char* kBackupTempName = "settings.json.bak.tmp";

// JSON number text to a value: integers that fit 64 bits stay integers,
// everything else is a double, read in the "C" locale whatever the
// program's locale, correctly rounded, overflowing to an infinity.
bool ConvertNumber(const std::string& text, Store::Value& out) {
    static const locale_t cLocale = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    if (cLocale == static_cast<locale_t>(0)) return false;
    const bool integral = text.find_first_of(".eEIN") == std::string::npos;
    const char* begin = text.c_str();
    char* end = nullptr;
    if (integral) {
        std::int64_t whole = 0;
        const std::from_chars_result read = std::from_chars(begin, begin + text.size(), whole);
        if (read.ec == std::errc() && read.ptr == begin + text.size()) {
            out = whole;
            return true;
        }
    }
    errno = 0;
    double value = ::strtod_l(begin, &end, cLocale);
    if (end != begin + text.size()) return false;
    out = value;
    return true;
}

// The document is one flat object; members of other kinds (null, arrays,
// objects) are skipped and mark the document as partial.
class FlatObjectHandler
    : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, FlatObjectHandler> {
public:
    // dropped: where the stream stands after each "null" that took the place
    // of a number beyond any double (see Parse).
    FlatObjectHandler(Store::Values& out, const rapidjson::StringStream& stream,
                      const std::set<std::size_t>& dropped)
        : out_(out), stream_(stream), dropped_(dropped) {}

    bool partial = false;

    bool Null() {
        // Such a member is left out on its own; the document stays whole.
        if (depth_ == 1 && dropped_.count(stream_.Tell()) != 0) return true;
        return skipped();
    }
    bool Bool(bool b) { return put(b); }
    // Numbers arrive as their text (see Parse); the library's own conversion
    // misreads extreme exponents.
    bool RawNumber(const char* s, rapidjson::SizeType length, bool) {
        Store::Value value;
        if (!ConvertNumber(std::string(s, length), value)) return false;
        return put(std::move(value));
    }
    bool String(const char* s, rapidjson::SizeType length, bool) {
        return put(std::string(s, length));
    }
    bool Key(const char* s, rapidjson::SizeType length, bool) {
        if (depth_ == 1) key_.assign(s, length);
        return true;
    }
    bool StartObject() { return open(); }
    bool EndObject(rapidjson::SizeType) { return close(); }
    bool StartArray() {
        // An array is never the document itself.
        if (depth_ == 0) return false;
        return open();
    }
    bool EndArray(rapidjson::SizeType) { return close(); }

private:
    bool open() {
        if (depth_ == 0) {
            depth_ = 1;
            return true;
        }
        if (depth_ == 1) partial = true;
        ++depth_;
        return true;
    }
    bool close() {
        --depth_;
        return true;
    }
    bool skipped() {
        if (depth_ == 0) return false;
        if (depth_ == 1) partial = true;
        return true;
    }
    bool put(Store::Value value) {
        if (depth_ == 0) return false;
        if (depth_ > 1) return true;
        // The last of repeated keys wins, as in most readers.
        out_[key_] = std::move(value);
        return true;
    }

    Store::Values& out_;
    const rapidjson::StringStream& stream_;
    const std::set<std::size_t>& dropped_;
    std::string key_;
    int depth_ = 0;
};

// Equal values, NaN included, so storing the same NaN twice is no change.
bool SameValue(const Store::Value& a, const Store::Value& b) {
    const double* x = std::get_if<double>(&a);
    const double* y = std::get_if<double>(&b);
    if (x && y) return std::memcmp(x, y, sizeof *x) == 0;
    return a == b;
}

std::mutex& sharedMutex() {
    static std::mutex mutex;
    return mutex;
}

std::string& sharedFolderOverride() {
    static std::string folder;
    return folder;
}

std::unique_ptr<Store>& sharedInstance() {
    static std::unique_ptr<Store> store;
    return store;
}

std::string envValue(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

}  // namespace

Store::Store(std::string folder) : folder_(std::move(folder)) {
    load();
}

Store::~Store() = default;

Store& Store::shared() {
    std::lock_guard<std::mutex> lock(sharedMutex());
    std::unique_ptr<Store>& store = sharedInstance();
    if (!store) {
        std::string folder = sharedFolderOverride();
        if (folder.empty()) folder = defaultFolder();
        store.reset(new Store(folder));
    }
    return *store;
}

void Store::setSharedFolder(const std::string& folder) {
    std::lock_guard<std::mutex> lock(sharedMutex());
    sharedFolderOverride() = folder;
    std::unique_ptr<Store>& store = sharedInstance();
    std::string chosen = folder.empty() ? defaultFolder() : folder;
    if (store)
        store->reopen(chosen);
    else
        store.reset(new Store(chosen));
}

std::string Store::sharedFolder() {
    {
        std::lock_guard<std::mutex> lock(sharedMutex());
        if (!sharedFolderOverride().empty()) return sharedFolderOverride();
    }
    return defaultFolder();
}

std::string Store::defaultFolder() {
    std::string dataDir = envValue("QUORVEL_DATA_DIR");
    if (!dataDir.empty()) return dataDir;
    // Relative XDG paths are invalid by the base-directory rules and ignored.
    std::string xdg = envValue("XDG_DATA_HOME");
    if (!xdg.empty() && xdg[0] == '/') return joinPath(xdg, "quorvel");
    std::string home = envValue("HOME");
    if (home.empty()) {
        if (const passwd* entry = ::getpwuid(::getuid())) {
            if (entry->pw_dir) home = entry->pw_dir;
        }
    }
    if (home.empty()) return "quorvel-data";
    return joinPath(home, ".local/share/quorvel");
}

void Store::reopen(const std::string& folder) {
    std::lock_guard<std::mutex> lock(mutex_);
    folder_ = folder;
    values_.clear();
    setAside_.clear();
    pendingAside_.clear();
    fileIsGood_ = false;
    dirty_ = false;
    failure_ = Failure();
    failing_ = false;
    failureToShow_ = false;
    outcome_ = LoadOutcome::Fresh;
    load();
}

std::string Store::filePath() const {
    return joinPath(folder_, kFileName);
}
std::string Store::backupPath() const {
    return joinPath(folder_, kBackupName);
}

Store::FileState Store::readFile(const std::string& path, Values& out) const {
    out.clear();
    std::string text;
    switch (readSmallFile(path, kMaxFileSize, text)) {
        case ReadResult::Missing:
            return FileState::Missing;
        case ReadResult::Unreadable:
            return FileState::Unusable;
        case ReadResult::Read:
            break;
    }
    switch (Parse(text, out)) {
        case ParseResult::Whole:
            return FileState::Whole;
        case ParseResult::Partial:
            return FileState::Partial;
        case ParseResult::Unusable:
            break;
    }
    return FileState::Unusable;
}

void Store::load() {
    const std::string main = filePath();
    const std::string backup = backupPath();

    Values mainValues, backupValues;
    FileState mainState = readFile(main, mainValues);
    if (mainState == FileState::Whole) {
        values_ = std::move(mainValues);
        outcome_ = LoadOutcome::Loaded;
        fileIsGood_ = true;
        return;
    }
    // The settings file is damaged or gone: keep it for the player, never
    // let a later flush replace it, and fall back on the backup.
    if (mainState != FileState::Missing && !moveAside(main)) pendingAside_.push_back(main);

    FileState backupState = readFile(backup, backupValues);
    if (backupState != FileState::Missing && backupState != FileState::Whole && !moveAside(backup))
        pendingAside_.push_back(backup);

    if (backupState == FileState::Whole) {
        values_ = std::move(backupValues);
        outcome_ = LoadOutcome::FromBackup;
    } else if (mainState == FileState::Partial) {
        values_ = std::move(mainValues);
        outcome_ = LoadOutcome::Salvaged;
    } else if (backupState == FileState::Partial) {
        values_ = std::move(backupValues);
        outcome_ = LoadOutcome::Salvaged;
    } else if (mainState == FileState::Missing && backupState == FileState::Missing) {
        outcome_ = LoadOutcome::Fresh;
    } else {
        outcome_ = LoadOutcome::Reset;
    }
}

bool Store::moveAside(const std::string& path) {
    std::string target;
    if (!fileops::moveAside(path, target)) return false;
    setAside_.push_back(target);
    return true;
}

bool Store::clearName(const std::string& path) {
    std::string movedTo;
    if (!fileops::clearName(path, movedTo)) return false;
    if (!movedTo.empty()) setAside_.push_back(movedTo);
    return true;
}

bool Store::runStep(FlushStep step) const {
    if (!hook_ || hook_(step)) return true;
    errno = EIO;
    return false;
}

bool Store::keepBackup(Failure& failure) {
    const std::string main = filePath();
    const std::string backup = backupPath();
    const std::string backupTemp = joinPath(folder_, kBackupTempName);
    auto fail = [&failure](const std::string& path) {
        failure = {errno, path};
        return false;
    };
    if (!clearName(backupTemp)) return fail(backupTemp);
    if (::link(main.c_str(), backupTemp.c_str()) != 0) {
        // No hard links here: copy the bytes instead.
        std::string text;
        if (readSmallFile(main, kMaxFileSize, text) != ReadResult::Read) return fail(main);
        if (!fileops::writeNewFile(backupTemp, text, true)) return fail(backupTemp);
    }
    if (::rename(backupTemp.c_str(), backup.c_str()) != 0) {
        // Something that is no file (a folder) at the backup's name is kept aside.
        const bool blocked = errno == EISDIR || errno == ENOTEMPTY || errno == EEXIST;
        if (!blocked || !moveAside(backup) || ::rename(backupTemp.c_str(), backup.c_str()) != 0) {
            fail(backup);
            ::unlink(backupTemp.c_str());
            return false;
        }
    }
    return true;
}

bool Store::flush() {
    Failure failure;
    bool report = false;
    bool ok;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        ok = flushLocked(failure);
        if (ok) {
            failure_ = Failure();
            failing_ = false;
            failureToShow_ = false;
        } else {
            failure_ = failure;
            // One report for a run of failures; the next success ends the run.
            report = !failing_;
            failing_ = true;
            if (report) failureToShow_ = true;
        }
    }
    if (report) {
        std::fprintf(stderr,
                     "store: cannot save the profile (%s: %s); it stays in memory and the next "
                     "save tries again\n",
                     failure.path.c_str(), std::strerror(failure.error));
    }
    return ok;
}

bool Store::flushLocked(Failure& failure) {
    // Screens save on every move between them; when nothing changed since a
    // flush that succeeded and its file is still there, the disk is spared.
    if (!dirty_ && fileIsGood_ && pendingAside_.empty() && pathExists(filePath())) return true;
    const std::string main = filePath();
    const std::string temp = joinPath(folder_, kTempName);
    auto fail = [&failure](const std::string& path) {
        failure = {errno != 0 ? errno : EIO, path};
        return false;
    };
    std::string text;
    if (!Serialize(values_, text)) {
        errno = EFBIG;
        return fail(main);
    }
    if (!fileops::makeFolders(folder_)) return fail(folder_);

    for (auto it = pendingAside_.begin(); it != pendingAside_.end();) {
        if (!pathExists(*it) || moveAside(*it))
            it = pendingAside_.erase(it);
        else
            return fail(*it);
    }

    auto failTemp = [&](const std::string& path) {
        fail(path);
        ::unlink(temp.c_str());
        return false;
    };

    // Whatever stands at the temporary name (a hard link, a folder) is taken
    // away first, and the temporary file is created exclusively.
    if (!runStep(FlushStep::WriteTemp) || !clearName(temp) ||
        !fileops::writeNewFile(temp, text, false))
        return failTemp(temp);
    if (!runStep(FlushStep::SyncTemp)) return failTemp(temp);
    {
        int fd = ::open(temp.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0) return failTemp(temp);
        bool synced = ::fsync(fd) == 0;
        const int error = errno;
        ::close(fd);
        errno = error;
        if (!synced) return failTemp(temp);
    }
    // Only a file this store read whole or wrote itself becomes the backup,
    // so the backup is always the last good profile.
    if (fileIsGood_ && pathExists(main)) {
        if (!runStep(FlushStep::KeepBackup)) return failTemp(backupPath());
        if (!keepBackup(failure)) {
            ::unlink(temp.c_str());
            return false;
        }
    }
    if (!runStep(FlushStep::RenameTemp) || ::rename(temp.c_str(), main.c_str()) != 0)
        return failTemp(main);
    fileIsGood_ = true;
    if (!runStep(FlushStep::SyncFolder) || !fileops::syncFolder(folder_)) return fail(folder_);
    dirty_ = false;
#ifdef __EMSCRIPTEN__
    // A browser keeps the file only once the page copies the folder to its storage.
    EM_ASM(if (Module["quorvelProfileWritten"]) Module["quorvelProfileWritten"]());
#endif
    return true;
}

Store::ParseResult Store::Parse(const std::string& input, Values& out) {
    out.clear();
    // A byte-order mark that some editors write is no part of the document.
    const bool marked = input.compare(0, 3, "\xEF\xBB\xBF") == 0;
    std::string text = marked ? input.substr(3) : input;
    // The reader refuses a number beyond any double (1e400) outright; such a
    // number becomes "null" padded with spaces and its member is left out, so
    // one such key falls back on its own instead of the whole profile. A
    // profile has a few dozen keys: past this many the text is no profile.
    constexpr int kMaxDropped = 64;
    std::set<std::size_t> dropped;
    for (;;) {
        rapidjson::StringStream stream(text.c_str());
        FlatObjectHandler handler(out, stream, dropped);
        rapidjson::Reader reader;
        // Iterative parsing: a deeply nested file must not exhaust the stack.
        constexpr unsigned kFlags = rapidjson::kParseIterativeFlag |
                                    rapidjson::kParseNanAndInfFlag |
                                    rapidjson::kParseNumbersAsStringsFlag;
        rapidjson::ParseResult result = reader.Parse<kFlags>(stream, handler);
        if (result.Code() == rapidjson::kParseErrorNumberTooBig &&
            dropped.size() < static_cast<std::size_t>(kMaxDropped)) {
            const std::size_t start = result.Offset();
            std::size_t end = start;
            while (end < text.size() && std::strchr("0123456789+-.eE", text[end]) != nullptr &&
                   text[end] != '\0')
                ++end;
            // Too big takes at least "1e309"; anything shorter is no such number.
            if (end - start >= 4) {
                text.replace(start, end - start, "null" + std::string(end - start - 4, ' '));
                dropped.insert(start + 4);
                out.clear();
                continue;
            }
        }
        // An embedded NUL ends the stream early; what follows it is not JSON.
        if (!result || stream.Tell() != text.size()) {
            out.clear();
            return ParseResult::Unusable;
        }
        return handler.partial ? ParseResult::Partial : ParseResult::Whole;
    }
}

bool Store::Serialize(const Values& values, std::string& out) {
    rapidjson::StringBuffer buffer;
    // NaN and infinities are written too, so no value can make every later
    // flush fail; the loader reads them back.
    rapidjson::Writer<rapidjson::StringBuffer, rapidjson::UTF8<>, rapidjson::UTF8<>,
                      rapidjson::CrtAllocator, rapidjson::kWriteNanAndInfFlag>
        writer(buffer);
    bool ok = writer.StartObject();
    for (const auto& [key, value] : values) {
        if (key.size() > std::numeric_limits<rapidjson::SizeType>::max()) return false;
        ok = ok && writer.Key(key.data(), static_cast<rapidjson::SizeType>(key.size()), true);
        if (const bool* b = std::get_if<bool>(&value)) {
            ok = ok && writer.Bool(*b);
        } else if (const std::int64_t* i = std::get_if<std::int64_t>(&value)) {
            ok = ok && writer.Int64(*i);
        } else if (const double* d = std::get_if<double>(&value)) {
            ok = ok && writer.Double(*d);
        } else {
            const std::string& s = std::get<std::string>(value);
            if (s.size() > std::numeric_limits<rapidjson::SizeType>::max()) return false;
            ok = ok && writer.String(s.data(), static_cast<rapidjson::SizeType>(s.size()), true);
        }
        if (!ok || buffer.GetSize() > kMaxFileSize) return false;
    }
    ok = ok && writer.EndObject();
    if (!ok || buffer.GetSize() > kMaxFileSize) return false;
    out.assign(buffer.GetString(), buffer.GetSize());
    out += '\n';
    return out.size() <= kMaxFileSize;
}

bool Store::getBool(const std::string& key, bool def) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    if (const bool* b = std::get_if<bool>(&it->second)) return *b;
    return def;
}

int Store::getInt(const std::string& key, int def) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    if (const std::int64_t* i = std::get_if<std::int64_t>(&it->second)) {
        if (*i >= std::numeric_limits<int>::min() && *i <= std::numeric_limits<int>::max())
            return static_cast<int>(*i);
    }
    return def;
}

double Store::getDouble(const std::string& key, double def) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    if (const double* d = std::get_if<double>(&it->second)) return *d;
    if (const std::int64_t* i = std::get_if<std::int64_t>(&it->second))
        return static_cast<double>(*i);
    return def;
}

std::string Store::getString(const std::string& key, const std::string& def) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    if (const std::string* s = std::get_if<std::string>(&it->second)) return *s;
    return def;
}

bool Store::has(const std::string& key) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return values_.count(key) != 0;
}

void Store::setBool(const std::string& key, bool value) {
    std::lock_guard<std::mutex> lock(mutex_);
    assign(key, Value(value));
}

void Store::setInt(const std::string& key, int value) {
    std::lock_guard<std::mutex> lock(mutex_);
    assign(key, Value(static_cast<std::int64_t>(value)));
}

void Store::setDouble(const std::string& key, double value) {
    std::lock_guard<std::mutex> lock(mutex_);
    assign(key, Value(value));
}

void Store::setString(const std::string& key, const std::string& value) {
    std::lock_guard<std::mutex> lock(mutex_);
    assign(key, Value(value));
}

void Store::remove(const std::string& key) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (values_.erase(key) != 0) dirty_ = true;
}

void Store::assign(const std::string& key, Value value) {
    auto it = values_.find(key);
    if (it != values_.end() && SameValue(it->second, value)) return;
    values_[key] = std::move(value);
    dirty_ = true;
}

Store::Failure Store::lastFailure() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return failure_;
}

bool Store::takeFailureToShow(Failure& out) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!failureToShow_) return false;
    failureToShow_ = false;
    out = failure_;
    return true;
}

Store::LoadOutcome Store::outcome() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return outcome_;
}

std::vector<std::string> Store::setAside() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return setAside_;
}

void Store::setFlushHook(FlushHook hook) {
    std::lock_guard<std::mutex> lock(mutex_);
    hook_ = std::move(hook);
}

}  // namespace engine
