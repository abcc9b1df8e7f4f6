/*
 * Exercises a key-value settings store against real folders: values are set in memory, flushed to
 * a settings file with the previous save kept as a backup, and read back by another store on the
 * same folder. Many cases prepare two saved generations, damage or block a file, then check which
 * load outcome is reported and whether one whole generation comes back. A flush hook, consulted
 * before a step, lets a test fail that step or end the process there. Child processes are forked
 * where a process must die or run under a resource limit. Parsing is also checked directly on
 * text.
 */
#include "engine/store/Store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <cstdlib>
#include <limits>

#include "engine/store/Clock.h"
#include "tests/engine/store/TempFolder.h"

namespace {

using engine::Store;

// A profile whose every value is derived from one generation number, so a
// load can tell a whole old or new profile from a mixture.
void WriteGeneration(Store& store, int generation) {
    store.setInt("generation", generation);
    // Multiples of 1000.5 are exact in binary at this size, for example 3001.5 for generation 3,
    // so the load can be compared with plain equality.
    store.setDouble("total_chips_float", generation * 1000.5);
    store.setString("bluetooth_displayname", "Người chơi " + std::to_string(generation));
    store.setBool("sound_state", generation % 2 == 0);
}

// The generation of a whole profile, or -1 when the values do not agree.
int GenerationOf(const Store& store) {
    int generation = store.getInt("generation", -1);
    // With no generation stored, this compares the default -1 with -1 * 1000.5 = -1000.5, so an
    // empty store also ends in -1.
    if (store.getDouble("total_chips_float", -1) != generation * 1000.5) return -1;
    if (store.getString("bluetooth_displayname") != "Người chơi " + std::to_string(generation))
        return -1;
    // The default is the opposite of the expected value, so a missing key fails instead of passing
    // by luck: for generation 2 the default is false while true is expected.
    if (store.getBool("sound_state", generation % 2 != 0) != (generation % 2 == 0)) return -1;
    return generation;
}

// A store folder holding generation 1 as the backup and 2 as the settings file.
void PrepareTwoGenerations(const std::string& folder) {
    Store store(folder);
    WriteGeneration(store, 1);
    // A failed ASSERT returns from this helper alone; the calling test goes on with whatever is in
    // the folder.
    ASSERT_TRUE(store.flush());
    WriteGeneration(store, 2);
    ASSERT_TRUE(store.flush());
}

TEST(StoreTest, TypedValuesRoundTripExactly) {
    TempFolder temp;
    // The explicit length 3 keeps the byte after the NUL; without it the string would end at "a".
    const std::string withNul("a\0b", 3);
    // The bytes 0xff and 0xfe cannot occur in valid UTF-8, so this checks that bytes which are not
    // text still come back unchanged.
    const std::string badUtf8 = "\xff\xfe\x80 raw";
    {
        Store store(temp.path());
        EXPECT_EQ(store.outcome(), Store::LoadOutcome::Fresh);
        store.setBool("sound_state", false);
        store.setInt("min", std::numeric_limits<int>::min());
        store.setInt("max", std::numeric_limits<int>::max());
        store.setDouble("chips", 1234567890123.0);
        store.setDouble("third", 1.0 / 3.0);
        store.setDouble("whole", 20000.0);
        store.setDouble("nan", std::nan(""));
        store.setDouble("inf", -std::numeric_limits<double>::infinity());
        store.setString("tên_hiển_thị", "Trần Thị Ngọc Ánh — Đà Nẵng ✓");
        store.setString("quote\"back\\slash\n", "tab\tcontrol\x01");
        store.setString(withNul, withNul);
        store.setString(badUtf8, badUtf8);
        store.setString("empty", "");
        ASSERT_TRUE(store.flush());
    }
    // The first store has gone out of scope, so the values checked from here on can come only from
    // the file.
    Store store(temp.path());
    EXPECT_EQ(store.outcome(), Store::LoadOutcome::Loaded);
    EXPECT_FALSE(store.getBool("sound_state", true));
    EXPECT_EQ(store.getInt("min"), std::numeric_limits<int>::min());
    EXPECT_EQ(store.getInt("max"), std::numeric_limits<int>::max());
    EXPECT_EQ(store.getDouble("chips"), 1234567890123.0);
    EXPECT_EQ(store.getDouble("third"), 1.0 / 3.0);
    // A whole double stays a double: it is not read back as an integer.
    EXPECT_EQ(store.getDouble("whole"), 20000.0);
    EXPECT_EQ(store.getInt("whole", -7), -7);
    // NaN compares unequal to itself, so equality could not check this value.
    EXPECT_TRUE(std::isnan(store.getDouble("nan")));
    EXPECT_EQ(store.getDouble("inf"), -std::numeric_limits<double>::infinity());
    EXPECT_EQ(store.getString("tên_hiển_thị"), "Trần Thị Ngọc Ánh — Đà Nẵng ✓");
    EXPECT_EQ(store.getString("quote\"back\\slash\n"), "tab\tcontrol\x01");
    EXPECT_EQ(store.getString(withNul), withNul);
    EXPECT_EQ(store.getString(badUtf8), badUtf8);
    EXPECT_TRUE(store.has("empty"));
    EXPECT_EQ(store.getString("empty", "unset"), "");
    // The UTF-8 text is stored as UTF-8, not as escapes.
    EXPECT_NE(ReadBytes(store.filePath()).find("Trần Thị Ngọc Ánh"), std::string::npos);
}

TEST(StoreTest, MissingOrOtherTypedKeysGiveTheDefault) {
    TempFolder temp;
    WriteBytes(temp.file(Store::kFileName),
               R"({"text": "abc", "flag": true, "number": 7, "big": 5000000000,
                   "fraction": 2.5, "total_hands": 12})");
    Store store(temp.path());
    ASSERT_EQ(store.outcome(), Store::LoadOutcome::Loaded);
    struct Case {
        const char* name;
        bool ok;
    };
    // The reads run while the table is built; the loop below only reports them. Integers widen to
    // double, so 7 reads as 7.0, but 2.5 asked for as an int gives the default 9. The number
    // 5000000000 is above the int maximum 2147483647, so getInt gives its default -1 while
    // getDouble reads 5e9.
    const Case cases[] = {
        {"missing int", store.getInt("absent", 42) == 42},
        {"missing bool", store.getBool("absent", true)},
        {"missing double", store.getDouble("absent", 1.5) == 1.5},
        {"missing text", store.getString("absent", "Joker") == "Joker"},
        {"text as int", store.getInt("text", 3) == 3},
        {"text as bool", store.getBool("text", true)},
        {"int as bool", !store.getBool("number", false)},
        {"bool as int", store.getInt("flag", 5) == 5},
        {"int beyond 32 bits", store.getInt("big", -1) == -1},
        {"fraction as int", store.getInt("fraction", 9) == 9},
        {"int as text", store.getString("number", "d") == "d"},
        {"int as double", store.getDouble("number") == 7.0},
        {"big int as double", store.getDouble("big") == 5e9},
        {"the other keys survive", store.getInt("total_hands") == 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(c.ok);
    }
}

TEST(StoreTest, FlushKeepsThePreviousFileAsBackup) {
    TempFolder temp;
    PrepareTwoGenerations(temp.path());
    // The whole list of names is compared, so a temporary file left behind by a flush would fail
    // here too.
    EXPECT_EQ(temp.names(), (std::vector<std::string>{Store::kFileName, Store::kBackupName}));
    Store::Values values;
    ASSERT_EQ(Store::Parse(ReadBytes(temp.file(Store::kBackupName)), values),
              Store::ParseResult::Whole);
    // std::get throws when the member holds another type, so this also requires the number to be
    // kept as a 64-bit integer.
    EXPECT_EQ(std::get<std::int64_t>(values.at("generation")), 1);
    // The map still holds generation 1 from the backup, so Parse has to overwrite it for the next
    // check to pass.
    ASSERT_EQ(Store::Parse(ReadBytes(temp.file(Store::kFileName)), values),
              Store::ParseResult::Whole);
    EXPECT_EQ(std::get<std::int64_t>(values.at("generation")), 2);
}

// Damaged settings files: each is set aside byte for byte, the backup is
// used when there is one, and the next save works.
TEST(StoreTest, DamagedFilesAreSetAsideAndTheBackupLoads) {
    std::string halfWritten;
    {
        Store::Values values;
        for (int i = 0; i < 50; ++i) values["key" + std::to_string(i)] = std::int64_t{i};
        ASSERT_TRUE(Store::Serialize(values, halfWritten));
        // Cutting the text in half loses the one closing brace, so the object is never completed
        // and no member may be salvaged, not even those that are readable before the cut.
        halfWritten.resize(halfWritten.size() / 2);
    }
    // Nesting this deep could exhaust the stack of a parser that recurses without a limit. As the
    // root it makes the file unusable; as a member it costs just that member.
    const std::string deep = std::string(200000, '[') + std::string(200000, ']');
    struct Case {
        const char* name;
        std::string bytes;
        // Without a backup: the members that survive, or none.
        bool salvaged;
    };
    // Text that is not one single object is lost as a whole, while a null, object or array member
    // is dropped alone and generation 9 survives. The length 19 covers the 17 bytes of the object,
    // the NUL and the brace after it, so a parser that stopped at the NUL would wrongly accept the
    // text. The huge case is well-formed, but its padding alone fills kMaxFileSize and the rest
    // puts it over.
    const Case cases[] = {
        {"empty", "", false},
        {"truncated", R"({"generation": 9, "total_chips_float": 25)", false},
        {"half written", halfWritten, false},
        {"binary", std::string("\x00\xff\xfe\x01garbage", 11), false},
        {"array root", "[1, 2, 3]", false},
        {"number root", "42", false},
        {"text root", "\"settings\"", false},
        {"trailing garbage", R"({"generation": 9} x)", false},
        {"two documents", R"({"generation": 9}{"generation": 10})", false},
        {"embedded NUL", std::string("{\"generation\": 9}\0{", 19), false},
        {"deeply nested root", deep, false},
        {"huge", "{\"pad\": \"" + std::string(Store::kMaxFileSize, 'x') + "\"}", false},
        {"null member", R"({"generation": 9, "total_chips_float": null})", true},
        {"object member", R"({"nested": {"generation": 1}, "generation": 9})", true},
        {"deeply nested member", "{\"generation\": 9, \"n\": " + deep + "}", true},
    };
    for (const Case& c : cases) {
        for (bool withBackup : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (withBackup ? " with backup" : " alone"));
            TempFolder temp;
            if (withBackup) PrepareTwoGenerations(temp.path());
            // This replaces generation 2, so the one whole profile left is generation 1 in the
            // backup, or none when the file stands alone.
            WriteBytes(temp.file(Store::kFileName), c.bytes);
            {
                Store store(temp.path());
                // The file is set aside while the store is constructed, before anything is saved.
                // The ASSERT also guards the index 0 used below.
                ASSERT_EQ(store.setAside().size(), 1u);
                EXPECT_EQ(ReadBytes(store.setAside()[0]), c.bytes);
                if (withBackup) {
                    EXPECT_EQ(store.outcome(), Store::LoadOutcome::FromBackup);
                    EXPECT_EQ(GenerationOf(store), 1);
                } else if (c.salvaged) {
                    EXPECT_EQ(store.outcome(), Store::LoadOutcome::Salvaged);
                    EXPECT_EQ(store.getInt("generation"), 9);
                } else {
                    EXPECT_EQ(store.outcome(), Store::LoadOutcome::Reset);
                    EXPECT_FALSE(store.has("generation"));
                }
                WriteGeneration(store, 3);
                ASSERT_TRUE(store.flush());
                // Read a second time because the flush has written to the same folder since, and
                // the damaged bytes must outlive it.
                EXPECT_EQ(ReadBytes(store.setAside()[0]), c.bytes);
            }
            Store reloaded(temp.path());
            EXPECT_EQ(reloaded.outcome(), Store::LoadOutcome::Loaded);
            EXPECT_EQ(GenerationOf(reloaded), 3);
            // The copy set aside by the first store is still in the folder; setAside() lists what
            // this store moved itself, not what it finds there.
            EXPECT_TRUE(reloaded.setAside().empty());
        }
    }
}

TEST(StoreTest, DamagedBackupIsSetAsideToo) {
    TempFolder temp;
    WriteBytes(temp.file(Store::kFileName), "{");
    // Neither file is whole: the settings file yields nothing, and the backup loses its array
    // member x. The result is therefore Salvaged rather than FromBackup, with generation 4 taken
    // from what is left of the backup.
    WriteBytes(temp.file(Store::kBackupName), R"({"generation": 4, "x": [1]})");
    Store store(temp.path());
    EXPECT_EQ(store.outcome(), Store::LoadOutcome::Salvaged);
    EXPECT_EQ(store.getInt("generation"), 4);
    EXPECT_EQ(store.setAside().size(), 2u);
    EXPECT_FALSE(std::filesystem::exists(temp.file(Store::kBackupName)));
}

TEST(StoreTest, MissingSettingsFileFallsBackOnTheBackup) {
    TempFolder temp;
    PrepareTwoGenerations(temp.path());
    std::filesystem::remove(temp.file(Store::kFileName));
    Store store(temp.path());
    EXPECT_EQ(store.outcome(), Store::LoadOutcome::FromBackup);
    EXPECT_EQ(GenerationOf(store), 1);
    // A missing file is not a damaged one: the outcome is FromBackup as in the damaged cases, but
    // there is nothing to set aside.
    EXPECT_TRUE(store.setAside().empty());
}

TEST(StoreTest, SettingAsideNeverReplacesAnEarlierSetAsideFile) {
    TempFolder temp;
    // Time 0 fixes the stamp in the set-aside name at 19700101-000000. The file written below
    // already has that name, so the store must find another by adding -1.
    engine::Clock::setSource([] { return std::int64_t{0}; });
    const std::string earlier = temp.file("settings.json.broken-19700101-000000");
    WriteBytes(earlier, "first damaged file");
    WriteBytes(temp.file(Store::kFileName), "second damaged file");
    Store store(temp.path());
    // Setting aside is finished once the constructor returns. Restoring the clock before the
    // checks matters, since a failing ASSERT leaves the test and would otherwise keep time at 0
    // for later ones.
    engine::Clock::setSource(nullptr);
    ASSERT_EQ(store.setAside().size(), 1u);
    EXPECT_EQ(store.setAside()[0], earlier + "-1");
    EXPECT_EQ(ReadBytes(earlier), "first damaged file");
    EXPECT_EQ(ReadBytes(earlier + "-1"), "second damaged file");
}

// A process killed before any step of a flush leaves a whole profile: the old
// one up to the rename, the new one after it.
TEST(StoreTest, CrashAtAnyFlushStepLeavesAWholeProfile) {
    const Store::FlushStep steps[] = {Store::FlushStep::WriteTemp, Store::FlushStep::SyncTemp,
                                      Store::FlushStep::KeepBackup, Store::FlushStep::RenameTemp,
                                      Store::FlushStep::SyncFolder};
    for (Store::FlushStep crashAt : steps) {
        for (bool halfWrittenTemp : {false, true}) {
            // The trace number is the step's enum value times ten, plus 1 when the temporary file
            // is cut short: value 2 with a cut file shows as 21.
            SCOPED_TRACE(static_cast<int>(crashAt) * 10 + halfWrittenTemp);
            TempFolder temp;
            PrepareTwoGenerations(temp.path());
            pid_t child = ::fork();
            ASSERT_NE(child, -1);
            // The child leaves through _exit, which runs no destructors, so the parent alone
            // finishes the test and cleans up the shared folder.
            if (child == 0) {
                Store store(temp.path());
                WriteGeneration(store, 3);
                const std::string tempFile = temp.file(Store::kTempName);
                store.setFlushHook([&](Store::FlushStep step) {
                    // The hook runs before its step is carried out. At SyncTemp the temporary file
                    // therefore exists and can be cut, while at WriteTemp and after the rename the
                    // access check finds none.
                    if (step == crashAt) {
                        // A write cut short by the crash.
                        if (halfWrittenTemp && ::access(tempFile.c_str(), F_OK) == 0)
                            ::truncate(tempFile.c_str(), 20);
                        ::_exit(7);
                    }
                    return true;
                });
                store.flush();
                ::_exit(0);
            }
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            ASSERT_TRUE(WIFEXITED(status));
            // Exit code 7 proves that the flush reached the chosen step; had it skipped the step,
            // the child would have run on and ended with 0.
            ASSERT_EQ(WEXITSTATUS(status), 7);

            Store store(temp.path());
            // Loaded is expected even for a crash at RenameTemp, after the backup was kept.
            // Keeping the backup must therefore leave the settings file in its place, or the load
            // would report FromBackup.
            EXPECT_EQ(store.outcome(), Store::LoadOutcome::Loaded);
            EXPECT_EQ(GenerationOf(store), crashAt == Store::FlushStep::SyncFolder ? 3 : 2);
            WriteGeneration(store, 4);
            ASSERT_TRUE(store.flush());
            // The crash may have left a temporary file, whole or cut to 20 bytes. The next save
            // has to get past it and leave none of its own.
            EXPECT_FALSE(std::filesystem::exists(temp.file(Store::kTempName)));
            EXPECT_EQ(GenerationOf(Store(temp.path())), 4);
        }
    }
}

// A step that fails as an I/O error would: the flush says so and the last
// good file stays in place; a later flush succeeds.
TEST(StoreTest, FailedFlushStepIsReportedAndKeepsTheLastGoodFile) {
    const Store::FlushStep steps[] = {Store::FlushStep::WriteTemp, Store::FlushStep::SyncTemp,
                                      Store::FlushStep::KeepBackup, Store::FlushStep::RenameTemp,
                                      Store::FlushStep::SyncFolder};
    for (Store::FlushStep failAt : steps) {
        SCOPED_TRACE(static_cast<int>(failAt));
        TempFolder temp;
        PrepareTwoGenerations(temp.path());
        const std::string before = ReadBytes(temp.file(Store::kFileName));
        Store store(temp.path());
        WriteGeneration(store, 3);
        store.setFlushHook([failAt](Store::FlushStep step) { return step != failAt; });
        EXPECT_FALSE(store.flush());
        EXPECT_FALSE(std::filesystem::exists(temp.file(Store::kTempName)));
        // SyncFolder comes after the rename, so generation 3 is already in place although the
        // flush reported failure. A failure at any of the four earlier steps must leave the
        // settings file the same byte for byte.
        if (failAt == Store::FlushStep::SyncFolder) {
            EXPECT_EQ(GenerationOf(Store(temp.path())), 3);
        } else {
            EXPECT_EQ(ReadBytes(temp.file(Store::kFileName)), before);
        }
        store.setFlushHook(nullptr);
        // No value is set again after the failure. When the rename was not reached, generation 3
        // gets to disk here only because the failed flush left the store marked as unsaved.
        EXPECT_TRUE(store.flush());
        EXPECT_EQ(GenerationOf(Store(temp.path())), 3);
    }
}

TEST(StoreTest, RealWriteFailuresAreReported) {
    {
        SCOPED_TRACE("folder below a regular file");
        TempFolder temp;
        WriteBytes(temp.file("plain"), "x");
        // The parent is a regular file, so creating anything below it fails with ENOTDIR whatever
        // rights the user has.
        Store store(temp.file("plain") + "/quorvel");
        store.setInt("generation", 1);
        EXPECT_FALSE(store.flush());
        EXPECT_EQ(store.lastFailure().error, ENOTDIR);
    }
    // The device exists but is no directory, so it can serve neither as the store's folder nor as
    // the parent of one.
    for (const char* device : {"/dev/null", "/dev/null/quorvel"}) {
        SCOPED_TRACE(device);
        Store store(device);
        store.setInt("generation", 1);
        EXPECT_FALSE(store.flush());
        EXPECT_EQ(store.lastFailure().error, ENOTDIR);
    }
    {
        // The closest a test gets to a full disk: a file size limit.
        SCOPED_TRACE("file size limit");
        TempFolder temp;
        PrepareTwoGenerations(temp.path());
        const std::string before = ReadBytes(temp.file(Store::kFileName));
        // The size limit applies to a whole process and would reach later tests, so a child takes
        // it on. SIGXFSZ is ignored there because its default action ends the process; once
        // ignored, the write returns EFBIG, which the store can report.
        pid_t child = ::fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            ::signal(SIGXFSZ, SIG_IGN);
            rlimit limit{4096, 4096};
            ::setrlimit(RLIMIT_FSIZE, &limit);
            Store store(temp.path());
            WriteGeneration(store, 3);
            // The padding alone is far above the 4096 bytes allowed, so the write of the temporary
            // file is sure to hit the limit.
            store.setString("pad", std::string(100000, 'x'));
            // Exit codes carry the verdict, since a failed expectation in the child would not be
            // counted by the parent: 1 means the flush claimed success, 2 a wrong error or path, 0
            // that EFBIG was reported for the temporary file.
            if (store.flush()) ::_exit(1);
            ::_exit(store.lastFailure().error == EFBIG &&
                            store.lastFailure().path == temp.file(Store::kTempName)
                        ? 0
                        : 2);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "flush reported success on a full disk";
        EXPECT_FALSE(std::filesystem::exists(temp.file(Store::kTempName)));
        EXPECT_EQ(ReadBytes(temp.file(Store::kFileName)), before);
    }
    // Root is normally not held back by permission bits, so the folder would not be read-only for
    // it and the case is left out.
    if (::geteuid() != 0) {
        SCOPED_TRACE("read-only folder");
        TempFolder temp;
        PrepareTwoGenerations(temp.path());
        const std::string before = ReadBytes(temp.file(Store::kFileName));
        ::chmod(temp.path().c_str(), 0500);
        // Mode 0500 still allows listing and reading, so the load works; creating or renaming a
        // file inside is what fails.
        Store store(temp.path());
        WriteGeneration(store, 3);
        EXPECT_FALSE(store.flush());
        ::chmod(temp.path().c_str(), 0700);
        EXPECT_EQ(ReadBytes(temp.file(Store::kFileName)), before);
    }
}

// Anything standing at the names a flush writes through is taken away so the
// profile is saved: a folder is kept aside like a damaged file, a hard link or
// a symbolic link at the temporary name is never written through.
TEST(StoreTest, BlockersAtTheFlushNamesAreClearedAndTheSaveWorks) {
    for (const char* name : {Store::kTempName, Store::kBackupName, "settings.json.bak.tmp"}) {
        SCOPED_TRACE(std::string("folder at ") + name);
        TempFolder temp;
        PrepareTwoGenerations(temp.path());
        // After two saves the backup is the one of these names that exists. For the others remove
        // finds nothing, which it reports by returning false, not by throwing.
        std::filesystem::remove(temp.file(name));
        std::filesystem::create_directory(temp.file(name));
        // The file inside makes the folder non-empty, so it can be neither deleted by a plain
        // remove nor replaced by a rename. Its text must turn up again in the set-aside folder.
        WriteBytes(temp.file(name) + "/inside", "kept");
        Store store(temp.path());
        WriteGeneration(store, 3);
        ASSERT_TRUE(store.flush());
        ASSERT_EQ(store.setAside().size(), 1u);
        EXPECT_EQ(ReadBytes(store.setAside()[0] + "/inside"), "kept");
        EXPECT_EQ(GenerationOf(Store(temp.path())), 3);
        WriteGeneration(store, 4);
        ASSERT_TRUE(store.flush());
        EXPECT_EQ(GenerationOf(Store(temp.path())), 4);
        // With the settings file gone, a load has to use the backup. Finding generation 3 there
        // shows that the backup step works again after the blocker was cleared, not just the main
        // file.
        std::filesystem::remove(temp.file(Store::kFileName));
        EXPECT_EQ(GenerationOf(Store(temp.path())), 3) << "the backup is the previous save";
    }
    for (bool symbolic : {false, true}) {
        SCOPED_TRACE(symbolic ? "symbolic link at the temporary name" : "hard link there");
        TempFolder temp;
        PrepareTwoGenerations(temp.path());
        const std::string outside = temp.file("outside");
        WriteBytes(outside, "not the profile");
        if (symbolic)
            std::filesystem::create_symlink(outside, temp.file(Store::kTempName));
        else
            std::filesystem::create_hard_link(outside, temp.file(Store::kTempName));
        Store store(temp.path());
        WriteGeneration(store, 3);
        ASSERT_TRUE(store.flush());
        // Both kinds of link lead to this file, so opening the temporary name and writing in place
        // would have replaced its text.
        EXPECT_EQ(ReadBytes(outside), "not the profile");
        EXPECT_EQ(GenerationOf(Store(temp.path())), 3);
    }
}

// A run of failed saves is told once, with its reason; the values stay in
// memory, and the first save after the cause is gone writes them.
TEST(StoreTest, ARunOfFailedSavesIsToldOnceAndTheNextSaveWritesTheValues) {
    TempFolder temp;
    const std::string folder = temp.file("data");
    WriteBytes(folder, "a file where the folder should be");
    Store store(folder);
    Store::Failure shown;
    // Nothing has been flushed yet. Opening a store on an unusable path is not a failure to show
    // by itself.
    EXPECT_FALSE(store.takeFailureToShow(shown));

    ::testing::internal::CaptureStderr();
    WriteGeneration(store, 1);
    EXPECT_FALSE(store.flush());
    WriteGeneration(store, 2);
    EXPECT_FALSE(store.flush());
    const std::string logged = ::testing::internal::GetCapturedStderr();
    // One newline stands for one logged line: the second failed flush belongs to the same run and
    // adds nothing. That line must name the folder and the system's text for the error.
    EXPECT_EQ(std::count(logged.begin(), logged.end(), '\n'), 1) << logged;
    EXPECT_NE(logged.find(folder), std::string::npos) << logged;
    EXPECT_NE(logged.find(std::strerror(ENOTDIR)), std::string::npos) << logged;

    ASSERT_TRUE(store.takeFailureToShow(shown));
    EXPECT_EQ(shown.error, ENOTDIR);
    EXPECT_EQ(shown.path, folder);
    EXPECT_FALSE(store.takeFailureToShow(shown)) << "told twice";
    // Another failure in the same run must not make the notice available again once it has been
    // taken.
    EXPECT_FALSE(store.flush());
    EXPECT_FALSE(store.takeFailureToShow(shown)) << "told twice";

    std::filesystem::remove(folder);
    EXPECT_TRUE(store.flush()) << "nothing changed, but nothing was saved";
    EXPECT_EQ(store.lastFailure().error, 0);
    // Generation 2 was set while saving was impossible, so it could reach the disk only from the
    // values kept in memory. The flush also had to create the folder, since the file in its place
    // was removed.
    EXPECT_EQ(GenerationOf(Store(folder)), 2);

    // A new run after a success is told again.
    std::filesystem::remove_all(folder);
    WriteBytes(folder, "in the way again");
    WriteGeneration(store, 3);
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(store.flush());
    EXPECT_FALSE(::testing::internal::GetCapturedStderr().empty());
    EXPECT_TRUE(store.takeFailureToShow(shown));
}

TEST(StoreTest, KeysAndValuesNeverChooseTheFile) {
    TempFolder temp;
    // The store sits one level below the temporary folder, so a key like ../escape used as a path
    // would land beside "data" and show up in temp.names().
    const std::string folder = temp.file("data");
    const char* names[] = {"../escape",
                           "/tmp/quorvel-absolute",
                           "sub/dir",
                           "settings.json.bak",
                           "settings.json.tmp",
                           "..",
                           "~/x",
                           "%s%n"};
    {
        Store store(folder);
        for (const char* name : names) {
            store.setString(name, name);
            store.setString(std::string(name) + "-value", "../../escape");
        }
        ASSERT_TRUE(store.flush());
        // An unchanged store is not written again, so a value must change for the second flush to
        // produce the backup expected in the file list.
        store.setInt("generation", 2);
        ASSERT_TRUE(store.flush());
    }
    EXPECT_EQ(temp.names(), std::vector<std::string>{"data"});
    Store store(folder);
    EXPECT_EQ(store.outcome(), Store::LoadOutcome::Loaded);
    for (const char* name : names) EXPECT_EQ(store.getString(name), name);
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        files.push_back(entry.path().filename().string());
    // directory_iterator gives entries in no particular order, so they are sorted before the
    // comparison.
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{Store::kFileName, Store::kBackupName}));
}

// Screens save on every move; an unchanged store is not written again, but
// a settings file that went missing is.
TEST(StoreTest, UnchangedFlushSparesTheDisk) {
    TempFolder temp;
    Store store(temp.path());
    WriteGeneration(store, 1);
    ASSERT_TRUE(store.flush());
    int steps = 0;
    // The comma expression counts the step, then returns true so that the flush carries it out.
    store.setFlushHook([&steps](Store::FlushStep) { return ++steps, true; });
    WriteGeneration(store, 1);
    store.setDouble("nan", std::nan(""));
    ASSERT_TRUE(store.flush());
    steps = 0;
    // NaN differs from itself, so a plain comparison would see a change here and write the file on
    // every save. Zero steps shows that NaN over NaN counts as unchanged.
    store.setDouble("nan", std::nan(""));
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(steps, 0);
    store.setDouble("nan", 0.0);
    store.setDouble("nan", std::nan(""));
    EXPECT_TRUE(store.flush());
    // Going to 0.0 and back counts as a change even though the final values match the file, so the
    // flush goes through its five steps.
    EXPECT_EQ(steps, 5);

    std::filesystem::remove(temp.file(Store::kFileName));
    steps = 0;
    EXPECT_TRUE(store.flush());
    EXPECT_GT(steps, 0);
    EXPECT_EQ(GenerationOf(Store(temp.path())), 1);

    // A failed flush leaves the store to be written by the next one.
    store.remove("nan");
    // A failure at the first step means nothing of the removal reaches the disk, so the missing
    // key in the fresh load below is the work of the second flush.
    store.setFlushHook([](Store::FlushStep step) { return step != Store::FlushStep::WriteTemp; });
    EXPECT_FALSE(store.flush());
    store.setFlushHook(nullptr);
    EXPECT_TRUE(store.flush());
    EXPECT_FALSE(Store(temp.path()).has("nan"));
}

TEST(StoreTest, TheFolderIsCreatedByTheFirstFlush) {
    TempFolder temp;
    Store store(temp.file("a/b/quorvel"));
    // Opening a store on a missing folder creates nothing; the flush then has to make all three
    // levels, a, b and quorvel.
    EXPECT_FALSE(std::filesystem::exists(temp.file("a")));
    store.setInt("generation", 1);
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(Store(temp.file("a/b/quorvel")).getInt("generation"), 1);
}

// Holds the state of one environment variable and puts it back on leaving the scope. The name is
// kept as a pointer, not copied, so it must outlive the object, as a string literal does.
class ScopedEnv {
public:
    explicit ScopedEnv(const char* name) : name_(name) {
        // The text is copied because the pointer from getenv may become invalid once the variable
        // is changed.
        if (const char* value = std::getenv(name)) saved_ = value, had_ = true;
    }
    ~ScopedEnv() {
        if (had_)
            ::setenv(name_, saved_.c_str(), 1);
        else
            ::unsetenv(name_);
    }
    void set(const char* value) {
        // Null removes the variable, which lets a test case tell an absent variable from an empty
        // one.
        if (value)
            ::setenv(name_, value, 1);
        else
            ::unsetenv(name_);
    }

private:
    const char* name_;
    std::string saved_;
    // Tells a variable that was empty from one that was absent, since saved_ is empty in both
    // cases.
    bool had_ = false;
};

TEST(StoreTest, DefaultFolderFollowsTheEnvironment) {
    // The three guards are created before any case changes the environment, so the old values
    // return even when a check fails.
    ScopedEnv dataDir("QUORVEL_DATA_DIR"), xdg("XDG_DATA_HOME"), home("HOME");
    struct Case {
        const char* dataDir;
        const char* xdg;
        const char* home;
        const char* folder;
    };
    // The sources are tried in order. QUORVEL_DATA_DIR is used as it stands, but an empty value
    // counts as unset. XDG_DATA_HOME gets /quorvel appended without doubling a trailing slash, and
    // a relative value is passed over in favour of HOME with /.local/share/quorvel.
    const Case cases[] = {
        {"/d/override", "/x", "/h", "/d/override"},
        {nullptr, "/x/data", "/h", "/x/data/quorvel"},
        {"", "/x/data/", "/h", "/x/data/quorvel"},
        {nullptr, "relative", "/h", "/h/.local/share/quorvel"},
        {nullptr, nullptr, "/home/người", "/home/người/.local/share/quorvel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        dataDir.set(c.dataDir);
        xdg.set(c.xdg);
        home.set(c.home);
        EXPECT_EQ(Store::defaultFolder(), c.folder);
    }
}

TEST(StoreTest, SharedStoreMovesToTheChosenFolder) {
    TempFolder first, second;
    {
        Store store(second.path());
        store.setInt("generation", 2);
        ASSERT_TRUE(store.flush());
    }
    Store::setSharedFolder(first.path());
    Store& shared = Store::shared();
    EXPECT_EQ(Store::sharedFolder(), first.path());
    EXPECT_EQ(shared.folder(), first.path());
    shared.setInt("generation", 1);
    // Saved before the move, so the return to this folder at the end has generation 1 to read;
    // values left unsaved at a move are not covered here.
    ASSERT_TRUE(shared.flush());

    Store::setSharedFolder(second.path());
    // The shared store stays the same object, so references taken earlier remain usable and show
    // the values of the new folder.
    EXPECT_EQ(&Store::shared(), &shared);
    EXPECT_EQ(shared.getInt("generation"), 2);
    Store::setSharedFolder(first.path());
    EXPECT_EQ(shared.getInt("generation"), 1);
}

TEST(StoreTest, ParseAcceptsOnlyAFlatObject) {
    struct Case {
        const char* text;
        Store::ParseResult result;
        std::size_t members;
    };
    // A repeated key leaves one member, and an array costs its own key and turns the result into
    // Partial. A trailing comma, single quotes or a leading zero is a syntax error that makes the
    // whole text unusable. The 20-digit number is too big for a signed 64-bit integer but still
    // counts as a member.
    const Case cases[] = {
        {"{}", Store::ParseResult::Whole, 0},
        {" {\"a\": 1, \"b\": -2.5e3, \"c\": \"x\", \"d\": false}\n", Store::ParseResult::Whole, 4},
        {"{\"a\": 1, \"a\": 2}", Store::ParseResult::Whole, 1},
        {"{\"a\": NaN, \"b\": -Infinity}", Store::ParseResult::Whole, 2},
        {"{\"a\": 18446744073709551615}", Store::ParseResult::Whole, 1},
        {"{\"a\": [], \"b\": 1}", Store::ParseResult::Partial, 1},
        {"{\"a\": 1,}", Store::ParseResult::Unusable, 0},
        {"{'a': 1}", Store::ParseResult::Unusable, 0},
        {"null", Store::ParseResult::Unusable, 0},
        {"{\"a\": 01}", Store::ParseResult::Unusable, 0},
        // Beyond any double: the key is left out, not the document.
        {"{\"a\": 1e309}", Store::ParseResult::Whole, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Store::Values values;
        EXPECT_EQ(Store::Parse(c.text, values), c.result);
        EXPECT_EQ(values.size(), c.members);
    }
}

// Numbers outside the 64-bit range are read as doubles, correctly rounded,
// so saving them again does not drift.
TEST(StoreTest, DoublesKeepTheirValueThroughASave) {
    const std::string text =
        R"({"n": 18448744073709551615, "m": -92238744073709551615,
            "k": -9223372372036854775808, "x": 1e308, "y": 0.1, "z": 4.35, "w": 2.2250738585072014e-308})";
    Store::Values first;
    ASSERT_EQ(Store::Parse(text, first), Store::ParseResult::Whole);
    std::string written;
    ASSERT_TRUE(Store::Serialize(first, written));
    Store::Values second;
    ASSERT_EQ(Store::Parse(written, second), Store::ParseResult::Whole);
    // Values compare by stored type as well as by number, so a double that came back as an
    // integer, or lost a digit in the written text, would fail.
    EXPECT_EQ(first, second);
    EXPECT_EQ(std::get<double>(first.at("y")), 0.1);
    // The compiler rounds this literal to the nearest double, which gives the reference for
    // correct rounding.
    EXPECT_EQ(std::get<double>(first.at("n")), 18448744073709551615.0);
}

TEST(StoreTest, NumberTextsBecomeTheRightValues) {
    struct Case {
        const char* text;
        Store::Value value;
    };
    // The lowest 64-bit integer is still an integer, while 9223372036854775808, one above the
    // highest, becomes a double. A fraction or exponent also makes a double, as with 25000.0.
    // Values too small to represent end as 0.0, even when the exponent itself has more digits than
    // an integer can hold. In the long fraction, leading zeros and e41 cancel to 1.0.
    const Case cases[] = {
        {"-0", std::int64_t{0}},
        {"-9223372036854775808", std::numeric_limits<std::int64_t>::min()},
        {"9223372036854775808", 9223372036854775808.0},
        {"1.5E+3", 1500.0},
        {"25000.0", 25000.0},
        {"1e-400", 0.0},
        {"4.9e-324", 4.9e-324},
        {"1e-99999999999999999999", 0.0},
        {"0.00000000000000000000000000000000000000001e41", 1.0},
        {"99999e308", std::numeric_limits<double>::infinity()},
        {"-Infinity", -std::numeric_limits<double>::infinity()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Store::Values values;
        ASSERT_EQ(Store::Parse(std::string("{\"v\": ") + c.text + "}", values),
                  Store::ParseResult::Whole);
        // The stored type has to match too: for 25000.0 an integer 25000 would not be equal.
        EXPECT_EQ(values.at("v"), c.value);
    }
}

}  // namespace

namespace {

// A number beyond any double, or the byte-order mark an editor may write,
// costs at most its own key: the rest of the profile loads whole.
TEST(StoreTest, AnOutOfRangeNumberOrAByteOrderMarkSparesTheRest) {
    // A 1 followed by 400 zeros is as large as 1e400 but has no exponent, so the size has to be
    // noticed from the digits.
    const std::string zeros(400, '0');
    struct Case {
        const char* name;
        std::string text;
        Store::ParseResult result;
        std::vector<std::string> keys;
    };
    // Dropping a number keeps the result Whole, even when no key is left; an array member still
    // makes it Partial, whatever it contains. One byte-order mark is skipped at the start, while a
    // second stays in front of the brace and makes the text unusable.
    const Case cases[] = {
        {"huge exponent", R"({"total_chips_float": 1e400, "generation": 9})",
         Store::ParseResult::Whole, {"generation"}},
        {"negative", R"({"a": -1.5e999, "generation": 9, "b": 2E+400})", Store::ParseResult::Whole,
         {"generation"}},
        {"long mantissa", "{\"a\": 1" + zeros + ", \"generation\": 9}", Store::ParseResult::Whole,
         {"generation"}},
        {"every number", R"({"a": 1e400, "b": 1e401, "c": 1e402})", Store::ParseResult::Whole, {}},
        {"inside an array", R"({"n": [1, 1e400], "generation": 9})", Store::ParseResult::Partial,
         {"generation"}},
        {"as the document", "1e400", Store::ParseResult::Unusable, {}},
        {"byte-order mark", "\xEF\xBB\xBF{\"generation\": 9}", Store::ParseResult::Whole,
         {"generation"}},
        {"two marks", "\xEF\xBB\xBF\xEF\xBB\xBF{\"generation\": 9}", Store::ParseResult::Unusable,
         {}},
        {"mark and huge number", "\xEF\xBB\xBF{\"generation\": 9, \"a\": 1e400}",
         Store::ParseResult::Whole, {"generation"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Store::Values values;
        EXPECT_EQ(Store::Parse(c.text, values), c.result);
        std::vector<std::string> keys;
        for (const auto& [key, value] : values) keys.push_back(key);
        // Each expected list has at most one key, so the order in which the map is walked does not
        // matter.
        EXPECT_EQ(keys, c.keys);
    }
    std::string many = "{";
    for (int i = 0; i < 100; ++i) many += "\"k" + std::to_string(i) + "\": 1e400, ";
    many += "\"generation\": 9}";
    Store::Values values;
    // Apart from its 100 numbers out of range the text is well-formed. Three such numbers were
    // accepted above, so there is a bound on how many are dropped before the whole text is
    // refused.
    EXPECT_EQ(Store::Parse(many, values), Store::ParseResult::Unusable) << "no profile";

    TempFolder temp;
    WriteBytes(temp.file(Store::kFileName),
               "\xEF\xBB\xBF{\"total_chips_float\": 1e400, \"generation\": 9}");
    Store store(temp.path());
    // The same leniency must hold for a real load: a dropped number or a mark is not damage, so
    // the file stays where it is and the lost key reads as its default, -1.
    EXPECT_EQ(store.outcome(), Store::LoadOutcome::Loaded);
    EXPECT_TRUE(store.setAside().empty());
    EXPECT_EQ(store.getInt("generation"), 9);
    EXPECT_EQ(store.getDouble("total_chips_float", -1), -1);
}

}  // namespace
