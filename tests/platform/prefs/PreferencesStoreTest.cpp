/*
 * Checks a preferences store against real SQLite files in temporary folders: values across a
 * reopen, damaged or foreign files, files swapped during a run, refused writes, and a killed
 * process. A typical path writes through one store, lets it go out of scope so that it closes,
 * changes the file from outside, then opens another store at the same path and compares values,
 * raw bytes and log lines. The log is state shared by the whole process, so it is cleared before a
 * step whose messages are counted. Stores that are blocked from saving need Maintain() called
 * repeatedly to catch up, which the frame helper does.
 */
#include "platform/core/DataDir.h"
#include "platform/prefs/PreferencesStore.h"

#include "platform/core/Log.h"
#include "platform/prefs/PrefsTempDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <chrono>
#include <climits>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <thread>

namespace ct {
namespace {

using test::PrefsTempDir;
using test::ReadBytes;
using test::WriteBytes;
namespace fs = std::filesystem;

class PreferencesStoreTest : public testing::Test {
protected:
    // The log outlives a single test, so without this the error counts would include lines left by
    // an earlier one.
    void SetUp() override { Log::Clear(); }

    // Counts matching error lines, not occurrences: a line that holds the text twice adds one.
    // Tests compare the result with 1 to show that a problem was reported and was not repeated.
    static int ErrorLinesMentioning(const std::string& text) {
        int n = 0;
        for (const auto& line : Log::Lines())
            if (line.level == LogLevel::Error && line.text.find(text) != std::string::npos) ++n;
        return n;
    }

    // googletest builds a new fixture object for each test, so tests do not share this folder.
    // Tests that loop over cases make a local folder per case instead.
    PrefsTempDir dir_;
};

// Runs SQL over a connection of its own, behind the store's back. The assertion on opening returns
// from this helper only, and the caller carries on. The connection is closed before returning, so
// callers can read the file's bytes or open a store on it straight away.
void Exec(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

// Frames of the game until `done` or `seconds` pass: the store maintained
// once a frame, as the app does.
bool RunFrames(PreferencesStore& store, double seconds, const std::function<bool()>& done) {
    // The steady clock keeps the time limit independent of changes to the system time. Both the
    // limit and the predicate are checked between frames, so a slow Maintain() or predicate can
    // run past the deadline.
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        store.Maintain();
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // One last look after the deadline, so a condition met during the final sleep still counts.
    // With a predicate that returns false throughout, the loop simply runs for the full time.
    return done();
}

// ---------------------------------------------------------------------------
// Values

struct FloatCase {
    // Floats are listed by bit pattern because comparing values would hide differences: minus zero
    // equals zero, and a NaN does not even equal itself.
    const char* key;
    uint32_t bits;
};
// Covers patterns that a detour through text or double could change. For example, converting the
// signalling NaN 0x7f800001 to double and back normally sets the quiet bit and yields 0x7fc00001,
// while ordinary values such as 0x3dcccccd would come back unchanged.
constexpr FloatCase kFloats[] = {
    {"zero", 0x00000000},
    {"minus_zero", 0x80000000},
    {"inf", 0x7f800000},
    {"minus_inf", 0xff800000},
    {"quiet_nan", 0x7fc00000},
    {"nan_payload", 0x7fc12345},
    {"negative_nan", 0xffc00001},
    {"signalling_nan", 0x7f800001},
    {"smallest_denormal", 0x00000001},
    {"largest_denormal", 0x007fffff},
    {"max", 0x7f7fffff},
    {"tenth", 0x3dcccccd},
};

// Entries with a NUL inside pass an explicit length, since building a std::string from a plain
// literal stops at the first NUL: "a\0b" without the 3 would be just "a". The quote entry would
// break SQL that was assembled by pasting values into it.
const std::pair<std::string, std::string> kStrings[] = {
    {"empty", ""},
    {"ConfirmationMode", "Hospital Mode"},
    {"multibyte", "Grüße, 東京 🚗"},
    {"embedded_nul", std::string("a\0b", 3)},
    {"newline", "line one\nline two"},
    {"quote", "'); DROP TABLE prefs; --"},
    {"long", std::string(100000, 'x')},
    {"", "empty key"},
    {"key with spaces", "v"},
    {"ключ", "v"},
    {std::string("k\0ey", 4), "nul in key"},
};

// The first store lives in an inner scope so that it is destroyed before the second opens the
// file. What the second returns must therefore come from disk and not from the first one's memory.
TEST_F(PreferencesStoreTest, ValuesSurviveReopenBitForBit) {
    {
        PreferencesStore store(dir_.file());
        ASSERT_TRUE(store.persistent());
        EXPECT_TRUE(store.SetInt("int_min", INT32_MIN));
        EXPECT_TRUE(store.SetInt("int_max", INT32_MAX));
        EXPECT_TRUE(store.SetInt("int_minus_one", -1));
        for (const auto& f : kFloats) EXPECT_TRUE(store.SetFloat(f.key, std::bit_cast<float>(f.bits))) << f.key;
        for (const auto& [key, value] : kStrings) EXPECT_TRUE(store.SetString(key, value)) << key;
        // A key may change type: the later write wins, also on disk.
        store.SetFloat("StartMission", 1.0f);
        store.SetInt("StartMission", 0);
    }
    PreferencesStore store(dir_.file());
    ASSERT_TRUE(store.persistent());
    EXPECT_FALSE(store.movedAside());
    EXPECT_EQ(Log::ErrorCount(), 0);

    // The default of 1 differs from the expected value, so a missing key could not pass for a
    // stored one. The same idea is behind the defaults 5 and "absent" further down.
    EXPECT_EQ(store.GetInt("int_min", 1), INT32_MIN);
    EXPECT_EQ(store.GetInt("int_max"), INT32_MAX);
    EXPECT_EQ(store.GetInt("int_minus_one"), -1);
    for (const auto& f : kFloats) {
        SCOPED_TRACE(f.key);
        auto value = store.Get(f.key);
        const bool isFloat = value && std::holds_alternative<float>(*value);
        EXPECT_TRUE(isFloat);
        // Skips the rest of this case rather than the whole test: std::get would throw on the
        // wrong alternative, and the remaining patterns are still worth checking.
        if (!isFloat) continue;
        EXPECT_EQ(std::bit_cast<uint32_t>(std::get<float>(*value)), f.bits);
    }
    for (const auto& [key, value] : kStrings) EXPECT_EQ(store.GetString(key, "absent"), value) << key;
    // A stored 0 is told apart from an absent key by the default of 5. Reading the same key as a
    // float then gives its default, which shows that the earlier 1.0f is gone and not kept beside
    // the int.
    EXPECT_EQ(store.GetInt("StartMission", 5), 0);
    EXPECT_EQ(store.GetFloat("StartMission", 5.0f), 5.0f);
    // The total catches stray or duplicate rows: 3 ints, 12 floats, 11 strings and the one key
    // that changed type make 27. StartMission counts once although it was written twice.
    EXPECT_EQ(store.All().size(), 3 + std::size(kFloats) + std::size(kStrings) + 1);
}

TEST_F(PreferencesStoreTest, AbsentKeyOrOtherTypeReadsTheDefault) {
    // Built without a path, so this test touches no file. Reads do not convert between types: the
    // int 2000 read as a float gives the caller's default, not 2000.0.
    PreferencesStore store;
    store.SetInt("Coins", 2000);
    store.SetFloat("Car1status", 1.0f);
    store.SetString("ConfirmationMode", "Taxi Mode");

    EXPECT_EQ(store.GetFloat("Coins", -1.0f), -1.0f);
    EXPECT_EQ(store.GetString("Coins", "d"), "d");
    EXPECT_EQ(store.GetInt("Car1status", 7), 7);
    EXPECT_EQ(store.GetString("Car1status"), "");
    EXPECT_EQ(store.GetInt("ConfirmationMode"), 0);
    EXPECT_EQ(store.GetFloat("ConfirmationMode"), 0.0f);

    EXPECT_EQ(store.GetInt("coins"), 0);  // keys are case-sensitive
    EXPECT_EQ(store.GetInt("DriveType", 0), 0);
    EXPECT_EQ(store.GetInt("TotalLevels", 3), 3);
    EXPECT_EQ(store.GetFloat("Car7status"), 0.0f);
    EXPECT_EQ(store.GetString("Missing"), "");
    EXPECT_FALSE(store.Get("Missing"));
}

// ---------------------------------------------------------------------------
// Files that are not a store of ours

std::string StoreBytes(const fs::path& dir, int keys) {
    // The store is closed by the inner scope before its file is read. With 300 keys of 200
    // characters there are about 60,000 bytes of values, enough to spread over many database
    // pages, which the cases that cut or overwrite the file depend on.
    const fs::path file = dir / "source.sqlite";
    {
        PreferencesStore store(file);
        for (int i = 0; i < keys; ++i) store.SetString("key" + std::to_string(i), std::string(200, 'v'));
    }
    return ReadBytes(file);
}

std::string SqliteBytes(const fs::path& dir, const char* sql) {
    const fs::path file = dir / "source.sqlite";
    Exec(file, sql);
    return ReadBytes(file);
}

struct BadFileCase {
    const char* name;
    // Builds the file's contents on demand. The scratch folder keeps the source database and
    // anything SQLite puts beside it out of the folder under test, whose contents are compared.
    std::function<std::string(const fs::path& scratch)> bytes;
};

const BadFileCase kBadFiles[] = {
    {"truncated store",
     [](const fs::path& d) {
         std::string b = StoreBytes(d, 300);
         return b.substr(0, b.size() / 2);
     }},
    {"damaged page",
     [](const fs::path& d) {
         std::string b = StoreBytes(d, 300);
         // Overwrites bytes 4096 to 8191 and leaves the first 4096, including SQLite's header, as
         // they were. A check of the header alone would still accept this file.
         std::fill(b.begin() + 4096, b.begin() + 8192, '\xa5');
         return b;
     }},
    {"zero-filled", [](const fs::path&) { return std::string(8192, '\0'); }},
    {"random bytes",
     [](const fs::path&) {
         // The fixed seed gives the same bytes on every run, so a failure can be repeated.
         std::mt19937 rng(7);
         std::string b(5000, '\0');
         for (char& c : b) c = static_cast<char>(rng());
         return b;
     }},
    {"database of another program",
     [](const fs::path& d) {
         return SqliteBytes(d,
                            "CREATE TABLE highscores(name TEXT, score INT);"
                            "INSERT INTO highscores VALUES('ann', 10);");
     }},
    {"our mark on an unknown table",
     [](const fs::path& d) {
         // Carries the same application_id as the two cases below, but the table has other
         // columns. The id alone must not be enough for a file to be accepted.
         return SqliteBytes(d, "PRAGMA application_id=1129599046; CREATE TABLE prefs(k TEXT, v);");
     }},
    {"a trigger on the values table",
     [](const fs::path& d) {
         // The table has the columns that the next case also uses, but the trigger deletes the
         // Coins row after any insert into it. Coins saved through such a file would disappear
         // again, so the whole schema has to be looked at, not just the table.
         return SqliteBytes(
             d,
             "PRAGMA application_id=1129599046; CREATE TABLE prefs("
             "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);"
             "CREATE TRIGGER eat AFTER INSERT ON prefs BEGIN DELETE FROM prefs WHERE key = 'Coins'; END;");
     }},
    {"a view beside the values table",
     [](const fs::path& d) {
         return SqliteBytes(d,
                            "PRAGMA application_id=1129599046; CREATE TABLE prefs("
                            "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);"
                            "CREATE VIEW coins AS SELECT value FROM prefs WHERE key = 'Coins';");
     }},
};

TEST_F(PreferencesStoreTest, BadFileIsMovedAsideWithItsBytesAndAFreshStoreStarts) {
    // The checks sit in a lambda because a failed ASSERT returns from the enclosing function: here
    // it ends one case, and the loop goes on to the next.
    const auto check = [](const BadFileCase& c) {
        PrefsTempDir dir;
        const PrefsTempDir scratch;
        const std::string original = c.bytes(scratch.path());
        ASSERT_FALSE(original.empty());
        WriteBytes(dir.file(), original);
        // SQLite looks for a log under the database's name plus "-wal". A leftover one must move
        // together with its file, both to keep the pair complete and so that it does not end up
        // beside the new store.
        WriteBytes(dir.file().string() + "-wal", "stale log");
        Log::Clear();
        {
            PreferencesStore store(dir.file());
            ASSERT_TRUE(store.persistent());
            ASSERT_TRUE(store.movedAside());
            const fs::path aside = *store.movedAside();
            EXPECT_EQ(aside.parent_path(), dir.path());
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test. The rest of the name is left open because it has to differ between bad files.
            EXPECT_EQ(aside.filename().string().rfind("prefs.sqlite.bad-", 0), 0u) << aside;
            EXPECT_EQ(ReadBytes(aside), original);
            EXPECT_EQ(ReadBytes(aside.string() + "-wal"), "stale log");
            EXPECT_EQ(ErrorLinesMentioning(dir.file().string() + " could not be read"), 1);
            EXPECT_EQ(ErrorLinesMentioning(aside.string()), 1);

            EXPECT_TRUE(store.All().empty());
            EXPECT_TRUE(store.SetInt("Coins", 5));
        }
        Log::Clear();
        // Opens the replacement once more: it must be accepted as a good store, keep the value
        // just written and log no error, so moving aside does not repeat on the next start.
        PreferencesStore again(dir.file());
        EXPECT_FALSE(again.movedAside());
        EXPECT_EQ(again.GetInt("Coins"), 5);
        EXPECT_EQ(Log::ErrorCount(), 0);
    };
    for (const auto& c : kBadFiles) {
        SCOPED_TRACE(c.name);
        check(c);
    }
}

TEST_F(PreferencesStoreTest, SecondBadFileDoesNotReplaceTheFirst) {
    WriteBytes(dir_.file(), std::string(4096, 'a'));
    // The temporary store is destroyed at the end of this statement, so it is closed before the
    // next line overwrites the file. The result is held by value because it has to outlive that
    // store.
    const std::optional<fs::path> first = PreferencesStore(dir_.file()).movedAside();
    WriteBytes(dir_.file(), std::string(4096, 'b'));
    const std::optional<fs::path> second = PreferencesStore(dir_.file()).movedAside();
    ASSERT_TRUE(first && second);
    EXPECT_NE(*first, *second);
    EXPECT_EQ(ReadBytes(*first), std::string(4096, 'a'));
    EXPECT_EQ(ReadBytes(*second), std::string(4096, 'b'));
}

TEST_F(PreferencesStoreTest, UnreadableRowIsSkippedAndTheRestLoads) {
    {
        PreferencesStore store(dir_.file());
        store.SetInt("Coins", 10);
        store.SetString("ConfirmationMode", "Taxi Mode");
    }
    // Spoils one row and adds another from outside: 9 replaces the type the store had written, and
    // 99999999999 is larger than 2147483647, the most an int32_t can hold. The string row is left
    // alone and must still load.
    Exec(dir_.file(),
         "UPDATE prefs SET type = 9 WHERE key = 'Coins';"
         "INSERT INTO prefs VALUES('Cash', 1, 99999999999);");
    Log::Clear();
    {
        PreferencesStore store(dir_.file());
        EXPECT_FALSE(store.movedAside());
        EXPECT_EQ(store.GetString("ConfirmationMode"), "Taxi Mode");
        EXPECT_FALSE(store.Get("Coins"));
        EXPECT_FALSE(store.Get("Cash"));
        EXPECT_EQ(ErrorLinesMentioning("\"Coins\""), 1);
        EXPECT_EQ(ErrorLinesMentioning("\"Cash\""), 1);
        // A skipped row must not block its key. The write replaces the unreadable row, and the
        // last check reads 3 from a newly opened store to show that it reached the disk.
        EXPECT_TRUE(store.SetInt("Coins", 3));
    }
    EXPECT_EQ(PreferencesStore(dir_.file()).GetInt("Coins"), 3);
}

// Reading for the prefs tool leaves every file as it was: names and bytes.
// Compared as text naming the files and a digest of each, so a difference
// reads as which file changed.
std::string Snapshot(const fs::path& dir) {
    // The map sorts by name, because directory iteration has no fixed order and two snapshots are
    // compared as text. An unreadable or absent folder gives an empty text instead of an
    // exception.
    std::map<std::string, std::string> files;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec))
        files[entry.path().filename().string()] = entry.is_regular_file() ? ReadBytes(entry.path()) : "(folder)";
    std::string text;
    for (const auto& [name, bytes] : files)
        text += name + " " + std::to_string(bytes.size()) + " bytes, hash " +
                std::to_string(std::hash<std::string>{}(bytes)) + "\n";
    return text;
}

TEST_F(PreferencesStoreTest, ReadingNeverCreatesMovesOrChangesAFile) {
    for (const auto& c : kBadFiles) {
        SCOPED_TRACE(c.name);
        PrefsTempDir dir;
        const PrefsTempDir scratch;
        WriteBytes(dir.file(), c.bytes(scratch.path()));
        const auto before = Snapshot(dir.path());
        // The snapshots are compared while this store is still open, so a helper file created just
        // for the duration of the read would show up too.
        PreferencesStore store(dir.file(), PreferencesStore::Access::Read);
        EXPECT_EQ(Snapshot(dir.path()), before);
        EXPECT_NE(store.openError().find(dir.file().string() + " is not a readable store ("), std::string::npos)
            << store.openError();
        EXPECT_TRUE(store.All().empty());
    }
    {
        SCOPED_TRACE("a store closed cleanly");
        { PreferencesStore(dir_.file()).SetInt("Coins", 2000); }
        const auto before = Snapshot(dir_.path());
        PreferencesStore store(dir_.file(), PreferencesStore::Access::Read);
        EXPECT_EQ(store.openError(), "");
        EXPECT_EQ(store.GetInt("Coins"), 2000);
        EXPECT_EQ(Snapshot(dir_.path()), before);
    }
    {
        SCOPED_TRACE("a store the game has open, its latest writes only in the log");
        PreferencesStore game(dir_.file());
        game.SetInt("Coins", 2500000);
        // In one process SQLite shares the game's mapping of the log index
        // (-shm) with the reader, which marks its read there; the tool, a
        // process of its own, maps it read-only. The store and its log stay.
        const std::string file = ReadBytes(dir_.file()), log = ReadBytes(dir_.file().string() + "-wal");
        // The value 2500000 has to be found through the log while another store has the file open.
        // Reading the main file alone could return the older 2000 from the block above.
        PreferencesStore store(dir_.file(), PreferencesStore::Access::Read);
        EXPECT_EQ(store.openError(), "");
        EXPECT_EQ(store.GetInt("Coins"), 2500000);
        EXPECT_EQ(ReadBytes(dir_.file()), file);
        EXPECT_EQ(ReadBytes(dir_.file().string() + "-wal"), log);
    }
    {
        SCOPED_TRACE("no store and no folder yet");
        const fs::path file = dir_.path() / "absent" / "prefs.sqlite";
        PreferencesStore store(file, PreferencesStore::Access::Read);
        EXPECT_EQ(store.openError(), "");
        EXPECT_TRUE(store.All().empty());
        // Opening for reading must not create the parent folder either. An absent store counts as
        // an empty one and not as an error.
        EXPECT_FALSE(fs::exists(file.parent_path()));
    }
}

TEST_F(PreferencesStoreTest, EditingRefusesABadFileAndLeavesIt) {
    const PrefsTempDir scratch;
    const std::string bytes = kBadFiles[0].bytes(scratch.path());
    WriteBytes(dir_.file(), bytes);
    // Unlike the default access, which moves a bad file away and starts afresh, this one refuses
    // and leaves the bytes at the path. The search for "prefs.sqlite-" also rules out a log or
    // index file left beside it.
    PreferencesStore store(dir_.file(), PreferencesStore::Access::Edit);
    EXPECT_FALSE(store.persistent());
    EXPECT_NE(store.openError().find(dir_.file().string() + " is not a readable store ("), std::string::npos);
    EXPECT_EQ(ReadBytes(dir_.file()), bytes);
    EXPECT_EQ(Snapshot(dir_.path()).find("prefs.sqlite-"), std::string::npos) << Snapshot(dir_.path());
}

// ---------------------------------------------------------------------------
// A file put in place of the store, or taken away, while the game runs

std::vector<std::pair<std::string, PreferencesStore::Value>> g_acked;
// Collects acknowledged writes in the order they happen, across stores, so each round clears the
// list. When a key occurs more than once, its last entry is the value expected on disk.
void RecordAck(const std::string& key, const PreferencesStore::Value& value) { g_acked.emplace_back(key, value); }

TEST_F(PreferencesStoreTest, AReplacedOrRemovedFileIsNoticedAndLosesNoLaterWrite) {
    for (const bool removed : {false, true}) {
        SCOPED_TRACE(removed ? "removed" : "replaced by a backup");
        PrefsTempDir dir;
        const PrefsTempDir backupDir;
        {
            // Closed before it is copied: when the last connection closes, SQLite normally folds
            // the log into the main file, so copying that one file carries all three values.
            PreferencesStore backup(backupDir.file());
            backup.SetInt("Coins", 2500000);
            backup.SetInt("FromBackup", 7);
            backup.SetInt("StuntLevels", 1);
        }
        { PreferencesStore(dir.file()).SetInt("FromStart", 3); }
        PreferencesStore store(dir.file());
        store.SetWriteObserver(&RecordAck);
        g_acked.clear();
        store.SetInt("StuntLevels", 4);
        store.SetInt("Coins", 900);

        // A backup restore or a sync client: a whole file renamed into place.
        if (removed) {
            fs::remove(dir.file());
        } else {
            // The copy goes into the same folder first because a rename within one filesystem
            // swaps the file in a single step. The running store's open handle still refers to the
            // old file, so it can learn of the swap only by looking at the path again.
            fs::copy_file(backupDir.file(), dir.path() / "restore.tmp");
            fs::rename(dir.path() / "restore.tmp", dir.file());
        }
        const auto replacedAt = std::chrono::steady_clock::now();
        // Marks where writes after the swap begin in the list. Earlier ones are checked separately
        // by name below.
        const size_t ackedBefore = g_acked.size();
        Log::Clear();
        int frame = 0;
        double noticedMs = -1;
        // The predicate serves as the frame's body: it writes, looks for the log message and
        // returns false so that the full 1.5 seconds pass. Frames therefore go on well after the
        // swap is noticed, and their writes are checked too.
        RunFrames(store, 1.5, [&] {
            store.SetInt("Frame", ++frame);
            if (frame % 10 == 0) store.SetString("ConfirmationMode", "Frame " + std::to_string(frame));
            if (noticedMs < 0 &&
                Log::Contains(removed ? "was removed while the game ran" : "was replaced while the game ran"))
                noticedMs =
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - replacedAt).count();
            return false;
        });
        std::cout << (removed ? "removed" : "replaced") << " store: noticed after " << noticedMs << " ms, "
                  << g_acked.size() - ackedBefore << " writes acknowledged after it\n";
        EXPECT_GE(noticedMs, 0);
        EXPECT_LE(noticedMs, 1000);
        EXPECT_EQ(store.saveProblem(), "");

        // Every write acknowledged after the swap is in the file now at the path.
        std::map<std::string, PreferencesStore::Value> latest;
        for (size_t i = ackedBefore; i < g_acked.size(); ++i) latest[g_acked[i].first] = g_acked[i].second;
        store.SetWriteObserver(nullptr);
        PreferencesStore onDisk(dir.file(), PreferencesStore::Access::Read);
        EXPECT_EQ(onDisk.openError(), "");
        for (const auto& [key, value] : latest) EXPECT_EQ(onDisk.Get(key), value) << key;
        EXPECT_EQ(onDisk.GetInt("Frame"), frame);
        // This run's values go onto the file; what it never wrote stays the file's.
        EXPECT_EQ(onDisk.GetInt("Coins"), 900);
        // After a replacement, values this run wrote win over the backup's: Coins is 900 and not
        // 2500000, StuntLevels is 4 and not 1. FromBackup stays 7 because the run did not write
        // it. FromStart was only read at start, so it is not added to the backup, but it is
        // restored as 3 when the file was removed.
        EXPECT_EQ(onDisk.GetInt("StuntLevels"), 4);
        EXPECT_EQ(onDisk.GetInt("FromBackup", -1), removed ? -1 : 7);
        // A removed file takes everything the game holds, read at start or not.
        EXPECT_EQ(onDisk.GetInt("FromStart", -1), removed ? 3 : -1);
    }
}

// ---------------------------------------------------------------------------
// Folders and disks that refuse writes

// Root ignores folder permissions; the read-only cases run as nobody then.
class ScopedUnprivileged {
public:
    ScopedUnprivileged() {
        if (geteuid() != 0) return;
        // The group has to change first, since a process that has given up its effective root user
        // may no longer set its group. If the second call fails, the group is put back so that no
        // half-changed identity remains.
        dropped_ = setegid(65534) == 0 && seteuid(65534) == 0;
        if (!dropped_) setegid(0);
    }
    ~ScopedUnprivileged() {
        if (!dropped_) return;
        // Undoes the change in reverse order: becoming root again is what permits the group to be
        // restored. It works because only the effective ids were changed, and the saved user id is
        // still 0.
        EXPECT_EQ(seteuid(0), 0);
        EXPECT_EQ(setegid(0), 0);
    }
    // Tests the current identity and not whether this object changed it, so it also holds for a
    // process that was not root to begin with.
    bool ok() const { return geteuid() != 0; }

private:
    bool dropped_ = false;
};

bool CanCreateIn(const fs::path& dir) {
    // Tries the real operation instead of reading permission bits, since some filesystems and
    // privileges ignore those bits. The probe is removed again so that it cannot disturb checks on
    // the folder.
    const fs::path probe = dir / "probe";
    const int fd = open(probe.c_str(), O_CREAT | O_WRONLY, 0600);
    if (fd < 0) return false;
    close(fd);
    unlink(probe.c_str());
    return true;
}

TEST_F(PreferencesStoreTest, ReadOnlyFolderKeepsWritesAndSavesThemOnceWritable) {
    struct Case {
        const char* name;
        const char* relativeFile;
        bool existingStore;
    };
    const Case cases[] = {
        {"no store yet", "prefs.sqlite", false},
        {"folder to create", "sub/prefs.sqlite", false},
        {"existing store", "prefs.sqlite", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PrefsTempDir dir;
        const fs::path file = dir.path() / c.relativeFile;
        if (c.existingStore) {
            PreferencesStore store(file);
            store.SetInt("Coins", 1234);
        }
        const std::string before = c.existingStore ? ReadBytes(file) : "";
        fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                        fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
        Log::Clear();
        // Declared outside the block so that the same store lives on after the identity and the
        // permissions are restored. The test is about a running game recovering without a restart.
        std::optional<PreferencesStore> store;
        {
            ScopedUnprivileged nobody;
            if (!nobody.ok() || CanCreateIn(dir.path())) GTEST_SKIP() << "cannot make a folder read-only here";
            store.emplace(file);
            EXPECT_FALSE(store->persistent());
            EXPECT_EQ(store->saveProblem(), "no permission to write to " + file.parent_path().string());
            EXPECT_EQ(ErrorLinesMentioning("Progress is not being saved: no permission to write to "), 1);
            EXPECT_EQ(store->GetInt("Coins"), c.existingStore ? 1234 : 0);

            EXPECT_FALSE(store->SetInt("Coins", 1));
            EXPECT_FALSE(store->SetInt("Coins", 2));
            EXPECT_FALSE(store->SetString("ConfirmationMode", "Taxi Mode"));
            EXPECT_EQ(store->GetInt("Coins"), 2);
            // Unsaved changes are counted per key: three refused writes to two keys give 2, and
            // only the latest Coins value is pending. Reads already return that value from memory.
            EXPECT_EQ(store->unsavedCount(), 2u);
            EXPECT_TRUE(RunFrames(*store, 0.5, [] { return false; }) == false);
            EXPECT_EQ(ErrorLinesMentioning("Progress is not being saved"), 1);  // said once, not every retry
            if (c.existingStore) {
                EXPECT_EQ(ReadBytes(file), before);
            }
            EXPECT_FALSE(fs::exists(dir.path() / "prefs.sqlite-wal"));
        }
        // The folder is writable again: what the run did reaches the disk.
        fs::permissions(dir.path(), fs::perms::owner_all);
        // No further value is set here, so Maintain() alone has to notice that the folder is
        // writable, create the store if there was none and save both keys.
        EXPECT_TRUE(RunFrames(*store, 3.0, [&] { return store->unsavedCount() == 0; }));
        EXPECT_TRUE(store->persistent());
        EXPECT_EQ(store->saveProblem(), "");
        EXPECT_EQ(Log::Count("Saved"), 1);
        store.reset();
        PreferencesStore reopened(file);
        EXPECT_EQ(reopened.GetInt("Coins"), 2);
        EXPECT_EQ(reopened.GetString("ConfirmationMode"), "Taxi Mode");
    }
}

// A second connection that holds the write lock, as another program's long
// transaction would.
class WriteLockHolder {
public:
    explicit WriteLockHolder(const fs::path& file) {
        EXPECT_EQ(sqlite3_open(file.c_str(), &db_), SQLITE_OK);
        // BEGIN IMMEDIATE takes the write lock at once, without waiting for a first write. In
        // SQLite's write-ahead log mode others can still read meanwhile, which lets the store load
        // its values under the lock.
        EXPECT_EQ(sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    ~WriteLockHolder() { Release(); }
    void Release() {
        // Makes a second call harmless: the destructor runs this again after a test has already
        // let the lock go.
        if (!db_) return;
        sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
        db_ = nullptr;
    }

private:
    sqlite3* db_ = nullptr;
};

TEST_F(PreferencesStoreTest, LockedFileNeverStallsAFrameAndEverythingLandsOnceItIsFree) {
    for (const bool atStart : {true, false}) {
        SCOPED_TRACE(atStart ? "locked when the game starts" : "locked during the run");
        PrefsTempDir dir;
        { PreferencesStore(dir.file()).SetInt("Cash", 77); }
        std::optional<WriteLockHolder> lock;
        std::optional<PreferencesStore> store;
        if (atStart) lock.emplace(dir.file());
        Log::Clear();
        const auto opened = std::chrono::steady_clock::now();
        store.emplace(dir.file());
        const double openMs =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - opened).count();
        EXPECT_LT(openMs, 500.0);
        EXPECT_EQ(store->GetInt("Cash"), 77);  // what the file held is read all the same
        if (!atStart) lock.emplace(dir.file());

        // Two seconds of frames, each with a Maintain() and a few writes.
        double worstMs = 0;
        int32_t coins = 0;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (std::chrono::steady_clock::now() < end) {
            // Timing starts before Maintain() and ends after the writes, leaving out the sleep, so
            // the worst value covers all of the store's work in a frame. Retries that each wait
            // for the lock would add up here.
            const auto t0 = std::chrono::steady_clock::now();
            store->Maintain();
            store->SetInt("Coins", ++coins);
            store->SetInt("GameMission", coins % 15);
            store->SetString("ConfirmationMode", "Taxi Mode");
            worstMs =
                std::max(worstMs,
                         std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
            std::this_thread::sleep_for(std::chrono::milliseconds(16));
        }
        std::cout << "locked store: worst frame " << worstMs << " ms over " << coins << " frames\n";
        // The store gives up waiting on the lock after 30 ms a frame; a
        // store that waited for the lock would stall for seconds. The bound
        // leaves room for a busy machine's scheduling.
        EXPECT_LE(worstMs, 250.0);
        EXPECT_EQ(store->saveProblem(), "the save file is busy in another program");
        EXPECT_EQ(ErrorLinesMentioning("Progress is not being saved: the save file is busy in another program"), 1);
        EXPECT_GT(store->unsavedCount(), 0u);

        lock->Release();
        const auto released = std::chrono::steady_clock::now();
        EXPECT_TRUE(RunFrames(*store, 5.0, [&] { return store->unsavedCount() == 0; }));
        std::cout << "locked store: saved "
                  << std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - released).count()
                  << " ms after the lock was let go\n";
        EXPECT_EQ(store->saveProblem(), "");
        EXPECT_EQ(Log::Count("Saved"), 1);
        store.reset();
        PreferencesStore reopened(dir.file());
        // Only the final state must arrive, not each step: with 120 frames, for example, Coins
        // would be 120 and GameMission 120 % 15 = 0. Cash was not touched during the run and must
        // keep its 77.
        EXPECT_EQ(reopened.GetInt("Coins"), coins);
        EXPECT_EQ(reopened.GetInt("GameMission"), coins % 15);
        EXPECT_EQ(reopened.GetString("ConfirmationMode"), "Taxi Mode");
        EXPECT_EQ(reopened.GetInt("Cash"), 77);
    }
}

// Reports which check failed as the exit code of a forked child.
int ExpectInChild(const std::function<int()>& body) {
    const pid_t pid = fork();
    // _exit ends the child without running exit handlers or the rest of the test program it was
    // copied from. Objects local to the body are already destroyed by then, so a store inside it
    // has closed.
    if (pid == 0) _exit(body());
    int status = 0;
    waitpid(pid, &status, 0);
    // A signal is reported as 100 plus its number, which keeps it apart from the small numbers the
    // checks return: a child ended by signal 11 gives 111.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

TEST_F(PreferencesStoreTest, FullDiskFailsWritesOnceLoggedAndCatchesUpLater) {
    const fs::path file = dir_.file();
    const std::string big(20000, 'z');
    // Runs in a child because the file-size limit and the signal setting apply to a whole process
    // and would otherwise affect later tests. The returned number tells which check failed, and 0
    // means that all passed.
    const int failedCheck = ExpectInChild([&] {
        PreferencesStore store(file);
        if (!store.SetInt("Coins", 1)) return 1;
        // The file-size limit stands in for a full disk: the log cannot grow.
        struct stat st;
        if (stat((file.string() + "-wal").c_str(), &st) != 0) return 2;
        rlimit old;
        getrlimit(RLIMIT_FSIZE, &old);
        // By default, exceeding the file-size limit ends the process with this signal. With the
        // signal ignored, the write call fails with an error instead, and the store has to handle
        // that.
        signal(SIGXFSZ, SIG_IGN);
        rlimit tight = old;
        // Sets the limit to the log's present size, so any write that would extend the log fails.
        // Only the soft limit is lowered, because an unprivileged process may raise that again but
        // not the hard one.
        tight.rlim_cur = static_cast<rlim_t>(st.st_size);
        setrlimit(RLIMIT_FSIZE, &tight);
        if (store.SetInt("Coins", 2)) return 3;
        if (store.SetString("Name", big)) return 4;
        if (store.SetInt("Coins", 3)) return 5;
        if (store.GetInt("Coins") != 3 || store.GetString("Name") != big) return 6;
        if (ErrorLinesMentioning("Progress is not being saved: the disk is full") != 1) return 7;
        setrlimit(RLIMIT_FSIZE, &old);
        // One successful write must also bring along what failed before it. The parent later finds
        // Coins 3 and the 20,000-character Name on disk as well as Cash.
        if (!store.SetInt("Cash", 10)) return 8;
        if (!Log::Contains("saving to " + file.string() + " again") || Log::Count("Saved") != 1) return 9;
        return 0;
    });
    ASSERT_EQ(failedCheck, 0);
    PreferencesStore store(file);
    EXPECT_EQ(store.GetInt("Coins"), 3);
    EXPECT_EQ(store.GetString("Name"), big);
    EXPECT_EQ(store.GetInt("Cash"), 10);
}

// ---------------------------------------------------------------------------
// A killed process keeps every write that returned

constexpr int kBurstKeys = 500;

TEST_F(PreferencesStoreTest, KillMidBurstLosesNoAcknowledgedWrite) {
    const auto check = [](int killAfter) {
        PrefsTempDir dir;
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // Each process closes the pipe end it does not use. If the parent kept the write end
            // open, its draining loop would wait forever, because a read reports the end of data
            // only once no writer is left.
            close(pipeFds[0]);
            PreferencesStore store(dir.file());
            for (int32_t i = 0; i < 10000000; ++i) {
                // The number goes into the pipe only after both writes have returned true, so
                // whatever the parent receives must be on disk. Each turn writes a slot and then
                // "last", so a kill between them can leave the slot one step ahead.
                if (!store.SetInt("burst" + std::to_string(i % kBurstKeys), i) || !store.SetInt("last", i)) _exit(2);
                if (write(pipeFds[1], &i, sizeof i) != sizeof i) _exit(3);
                if (i % 97 == 0) store.Save();  // also be killed inside checkpoints
            }
            _exit(1);
        }
        close(pipeFds[1]);
        int32_t acked = -1, got = 0;
        int received = 0;
        while (received < killAfter && read(pipeFds[0], &got, sizeof got) == sizeof got) acked = got, ++received;
        kill(pid, SIGKILL);
        // Acknowledgements already in the pipe were writes that had returned.
        while (read(pipeFds[0], &got, sizeof got) == sizeof got) acked = got;
        close(pipeFds[0]);
        int status = 0;
        waitpid(pid, &status, 0);
        // The child must have died from the kill. Exit codes 2 and 3 mean that a store write or a
        // pipe write failed, and 1 that the loop ran out, so the result would say nothing about a
        // sudden end.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child ended on its own: " << status;
        ASSERT_GE(acked, 0);

        Log::Clear();
        PreferencesStore store(dir.file());
        ASSERT_TRUE(store.persistent());
        EXPECT_FALSE(store.movedAside());
        EXPECT_EQ(Log::ErrorCount(), 0);
        // The write after the last acknowledged one may or may not have landed.
        const int32_t inFlight = acked + 1;
        EXPECT_TRUE(store.GetInt("last", -1) == acked || store.GetInt("last", -1) == inFlight);
        for (int r = 0; r < kBurstKeys; ++r) {
            const std::string key = "burst" + std::to_string(r);
            const int32_t value = store.GetInt(key, -1);
            // Finds the newest acknowledged number that falls into slot r. With acked 1234 and r
            // 300, (1234 - 300) % 500 is 434, and 1234 - 434 = 800, which is indeed 300 modulo
            // 500. A slot beyond acked was not yet acknowledged and reads -1.
            const int32_t expected = acked >= r ? acked - (acked - r) % kBurstKeys : -1;
            // Allows the one write under way at the kill, and only in its own slot. With acked
            // 1234, slot 235 may hold 1235 instead of 735.
            if (value != expected && !(value == inFlight && inFlight % kBurstKeys == r))
                ADD_FAILURE() << key << " = " << value << ", acknowledged " << expected;
        }
    };
    // The counts are minimums, since the child may run ahead of the reader. Small ones can leave
    // slots unwritten, while 700 and 2500 are past the 500 slots, so older values must have been
    // overwritten.
    for (const int killAfter : {1, 60, 700, 2500}) {
        SCOPED_TRACE("killed after " + std::to_string(killAfter) + " acknowledged writes");
        check(killAfter);
    }
}

// ---------------------------------------------------------------------------
// Where the store lives and which one the game uses

class ScopedEnv {
public:
    explicit ScopedEnv(const char* name) : name_(name) {
        // Copies the value because the pointer from getenv may stop being valid once the variable
        // is changed. The optional keeps a variable that was unset apart from one that was set to
        // nothing, so each is restored as it was.
        if (const char* v = std::getenv(name)) old_ = v;
    }
    ~ScopedEnv() { Set(old_ ? old_->c_str() : nullptr); }
    void Set(const char* value) const {
        if (value) setenv(name_, value, 1);
        else unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive this object; the callers pass string
    // literals.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(PreferencesStoreLocation, FollowsXdgDataHomeOnlyWhenAbsolute) {
    // Both variables are saved first, so they return to their old values when the test ends, also
    // after a failed check. HOME is then fixed to make the expected fallback path the same on any
    // machine.
    const ScopedEnv xdg("XDG_DATA_HOME"), home("HOME");
    home.Set("/home/player");
    const std::pair<const char*, const char*> cases[] = {
        {"/data/xdg", "/data/xdg/citytrades"},
        {nullptr, "/home/player/.local/share/citytrades"},
        {"", "/home/player/.local/share/citytrades"},
        {"relative/dir", "/home/player/.local/share/citytrades"},
    };
    for (const auto& [value, expected] : cases) {
        xdg.Set(value);
        EXPECT_EQ(DefaultDataDir(), fs::path(expected)) << (value ? value : "(unset)");
    }
}

TEST(PreferencesStoreGlobal, PrefsFallsBackToAMemoryStore) {
    SetPrefs(nullptr);
    PreferencesStore& fallback = Prefs();
    EXPECT_FALSE(fallback.persistent());
    // A memory store accepts writes and reports success although it is not persistent. That
    // differs from a store with a path it cannot write to, where the same call returns false.
    EXPECT_TRUE(fallback.SetInt("PrefsGlobalTest", 4));
    EXPECT_EQ(Prefs().GetInt("PrefsGlobalTest"), 4);

    PreferencesStore mine;
    SetPrefs(&mine);
    EXPECT_EQ(&Prefs(), &mine);
    EXPECT_EQ(Prefs().GetInt("PrefsGlobalTest"), 0);
    // The global holds the address of the local store, as the comparison above shows, so it must
    // be reset before that store goes out of scope. The next check shows that the fallback is the
    // same object as before and not a new one.
    SetPrefs(nullptr);
    EXPECT_EQ(&Prefs(), &fallback);
}

}  // namespace
}  // namespace ct
