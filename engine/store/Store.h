// The persistent key-value settings store: typed values by text key, kept in
// one JSON file that a flush replaces atomically, with a backup of the last
// good file. Pure C++ and POSIX; no SDL, no rendering.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <variant>
#include <vector>

namespace engine {

class Store {
public:
    // Names of the files inside the store's folder. No key or value ever takes
    // part in a path.
    static constexpr const char* kFileName = "settings.json";
    static constexpr const char* kBackupName = "settings.json.bak";
    static constexpr const char* kTempName = "settings.json.tmp";
    // Files larger than this are not read, and documents larger than this are
    // not written, so the store never writes a file it would refuse to load.
    static constexpr std::size_t kMaxFileSize = 4 * 1024 * 1024;

    // What opening the folder found.
    enum class LoadOutcome {
        Fresh,       // no settings file and no backup: empty store
        Loaded,      // the settings file was read
        FromBackup,  // the settings file was unusable or missing; the backup was read
        Salvaged,    // neither file was whole; the members of the right types were kept
        Reset,       // neither file could be read as a document: empty store
    };

    // The steps of a flush, in order, for the test seam below.
    enum class FlushStep {
        WriteTemp,   // create the temporary file and write the whole document
        SyncTemp,    // fsync the temporary file
        KeepBackup,  // make the current settings file the backup
        RenameTemp,  // rename the temporary file over the settings file
        SyncFolder,  // fsync the folder
    };

    // Opens the store on folder and loads it; the folder itself is created
    // (with its parents) by the first flush. A settings file that cannot be
    // read, does not parse, is larger than kMaxFileSize, is not an object or
    // holds a member of a type the store has no use for (null, array, object)
    // is set aside under a new name and the backup is tried; when neither is
    // whole, the usable members of the settings file (else of the backup) are
    // kept. See outcome() and setAside().
    explicit Store(std::string folder);
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    // The process-wide store the screens and the profile share. Created on
    // first use on sharedFolder() unless setSharedFolder() chose one before.
    static Store& shared();
    // Points the shared store at folder and reloads it from there (a command
    // line option or a test). References to shared() stay valid.
    static void setSharedFolder(const std::string& folder);
    // The folder the shared store uses: the one set above, else
    // $QUORVEL_DATA_DIR, else $XDG_DATA_HOME/quorvel (when absolute), else
    // $HOME/.local/share/quorvel.
    static std::string sharedFolder();
    // The folder chosen from the environment alone (no setSharedFolder()).
    static std::string defaultFolder();

    // Drops everything in memory and loads folder afresh.
    void reopen(const std::string& folder);

    // Typed reads. A missing key, or a value of another type, gives def.
    // Integers that do not fit a signed 32-bit int count as another type;
    // getDouble accepts a stored integer.
    bool getBool(const std::string& key, bool def = false) const;
    int getInt(const std::string& key, int def = 0) const;
    double getDouble(const std::string& key, double def = 0.0) const;
    std::string getString(const std::string& key, const std::string& def = "") const;
    bool has(const std::string& key) const;

    // Typed writes, in memory until flush(). A write replaces the key's value
    // and type. Keys and texts are kept byte for byte.
    void setBool(const std::string& key, bool value);
    void setInt(const std::string& key, int value);
    void setDouble(const std::string& key, double value);
    void setString(const std::string& key, const std::string& value);
    void remove(const std::string& key);

    // Writes every value to disk: temporary file (created exclusively, after
    // removing whatever stood at its name), fsync, the old file kept as the
    // backup, rename, fsync of the folder. Returns false when any step fails;
    // the last good file is then still in place and the values stay in memory,
    // so the next flush tries again. A crash at any moment leaves a whole file,
    // old or new. With nothing changed since a flush that succeeded, and its
    // file still in place, returns true without writing. A damaged settings
    // file that loading could not move aside is moved first; the flush fails
    // if it still cannot be, so such a file is never overwritten. A folder
    // standing at the temporary or backup names is moved aside like a damaged
    // file. The first failure after a success (or of the first flush) writes
    // one line with its reason to standard error; the failures after it in
    // the same run stay silent.
    bool flush();

    // Why a flush failed: the system's error number and the path it concerned.
    struct Failure {
        int error = 0;
        std::string path;
    };
    // The last flush's failure; error 0 after one that succeeded.
    Failure lastFailure() const;
    // The first failure of a run, once, for the player to be told (any
    // thread may flush; the window asks from its own). False when there is
    // nothing new to tell.
    bool takeFailureToShow(Failure& out);

    LoadOutcome outcome() const;
    // Files that loading (or a flush clearing a name) moved aside, full paths,
    // in the order they were moved.
    std::vector<std::string> setAside() const;
    const std::string& folder() const { return folder_; }
    std::string filePath() const;
    std::string backupPath() const;

    // Test seam: called before each flush step; returning false makes that
    // step fail as an I/O error would. A hook may also end the process to
    // simulate a crash at that point. It runs with the store locked and must
    // not call the store.
    using FlushHook = std::function<bool(FlushStep)>;
    void setFlushHook(FlushHook hook);

    // The stored value types; also what the loader accepts from a file.
    using Value = std::variant<bool, std::int64_t, double, std::string>;
    using Values = std::map<std::string, Value>;

    enum class ParseResult { Whole, Partial, Unusable };
    // Parses a settings document into out. Whole: a JSON object of bool,
    // number and text members. Partial: an object with other members too,
    // which are left out. Unusable: anything else (out is then empty). A
    // leading UTF-8 byte-order mark is skipped, and a number beyond any
    // double (1e400) is left out with its key, the rest still whole.
    static ParseResult Parse(const std::string& text, Values& out);
    // The document text for values; false when it cannot be written.
    static bool Serialize(const Values& values, std::string& out);

private:
    enum class FileState { Missing, Whole, Partial, Unusable };

    void load();
    FileState readFile(const std::string& path, Values& out) const;
    bool moveAside(const std::string& path);
    bool clearName(const std::string& path);
    bool runStep(FlushStep step) const;
    bool keepBackup(Failure& failure);
    bool flushLocked(Failure& failure);
    void assign(const std::string& key, Value value);

    mutable std::mutex mutex_;
    std::string folder_;
    Values values_;
    LoadOutcome outcome_ = LoadOutcome::Fresh;
    std::vector<std::string> setAside_;
    // The settings file on disk is one this store read whole or wrote itself,
    // so it may become the backup.
    bool fileIsGood_ = false;
    // Values changed since the last flush that succeeded.
    bool dirty_ = false;
    // Damaged files that loading found but could not move aside yet.
    std::vector<std::string> pendingAside_;
    FlushHook hook_;
    Failure failure_;
    // The last flush failed; its run has been reported.
    bool failing_ = false;
    bool failureToShow_ = false;
};

}  // namespace engine
