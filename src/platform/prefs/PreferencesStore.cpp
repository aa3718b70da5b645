#include "platform/prefs/PreferencesStore.h"

#include "platform/core/Log.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <string_view>
#include <system_error>
#include <thread>

namespace ct {
namespace fs = std::filesystem;

namespace {

// Marks a SQLite file as ours, so a database some other program left under our
// name is recognised as foreign instead of being written into.
constexpr int32_t kApplicationId = 0x43545046;  // "CTPF"
constexpr int kSchemaVersion = 1;

// The `type` column. Floats are kept as their 32-bit pattern in an INTEGER:
// a REAL column would widen them to double and could not promise that NaN
// payloads come back bit for bit.
enum StoredType : int { kStoredInt = 1, kStoredFloat = 2, kStoredString = 3 };
// By the order of the alternatives in PreferencesStore::Value.
constexpr StoredType kStoredTypeOf[] = {kStoredInt, kStoredFloat, kStoredString};
static_assert(std::size(kStoredTypeOf) == std::variant_size_v<PreferencesStore::Value>);

// Write failures that are not SQLite result codes.
constexpr int kFailureNotOpen = -1;

constexpr const char* kCreateSchema =
    "CREATE TABLE IF NOT EXISTS prefs("
    "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)";
constexpr const char* kUpsert =
    "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* kDeleteAll = "DELETE FROM prefs";
constexpr const char* kSelectAll = "SELECT key, type, value FROM prefs";

// Siblings SQLite keeps next to the file; they belong to it and move with it.
constexpr const char* kSiblingSuffixes[] = {"-wal", "-shm", "-journal"};

struct StatementDeleter {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

Statement Prepare(sqlite3* db, const char* sql, int& rc) {
    sqlite3_stmt* s = nullptr;
    rc = sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
    return Statement(s);
}

// Result codes that mean the bytes are not a store we can read, as opposed
// to a file we cannot get at right now.
bool IsBadFile(int rc) {
    switch (rc & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_FORMAT: return true;
        default: return false;
    }
}

std::string ColumnText(sqlite3_stmt* s, int column) {
    auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(s, column))) : std::string();
}

// False for a row the game could not have written; out is left alone then.
bool DecodeRow(sqlite3_stmt* s, PreferencesStore::Value& out) {
    const int storage = sqlite3_column_type(s, 2);
    const sqlite3_int64 number = sqlite3_column_int64(s, 2);
    switch (sqlite3_column_int64(s, 1)) {
        case kStoredInt:
            if (storage != SQLITE_INTEGER || number < std::numeric_limits<int32_t>::min() ||
                number > std::numeric_limits<int32_t>::max())
                return false;
            out.emplace<int32_t>(static_cast<int32_t>(number));
            return true;
        case kStoredFloat:
            if (storage != SQLITE_INTEGER || number < 0 || number > std::numeric_limits<uint32_t>::max()) return false;
            out.emplace<float>(std::bit_cast<float>(static_cast<uint32_t>(number)));
            return true;
        case kStoredString:
            if (storage != SQLITE_TEXT) return false;
            out.emplace<std::string>(ColumnText(s, 2));
            return true;
        default: return false;
    }
}

std::string Timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
    return buf;
}

bool Exists(const fs::path& p) {
    struct stat st;
    return lstat(p.c_str(), &st) == 0;
}

// A rename that never replaces an existing file: a name already taken by an
// earlier bad file must keep that file's bytes. Returns 0 or an errno value.
int RenameNoReplace(const fs::path& from, const fs::path& to) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // File systems without RENAME_NOREPLACE: check, then rename.
    if (Exists(to)) return EEXIST;
    return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

// A file name as the path of a file: URI, every byte that could read as URI
// syntax escaped.
std::string UriPath(const std::string& path) {
    std::string out;
    for (const char c : path) {
        const auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            out += c;
        } else {
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", u);
            out += buf;
        }
    }
    return out;
}

// Texts of the log lines and of what the player is told, in one place.
constexpr const char* kNotSavingPrefix = "Progress is not being saved: ";
constexpr const char* kSavedLine = "Saved";

std::string MovedAsideText(const fs::path& file, const std::string& reason, const fs::path& aside) {
    return "Preferences file " + file.string() + " could not be read as a store (" + reason + "); moved it to " +
           aside.string() + " and started a fresh store";
}
std::string CannotUseText(const fs::path& file, const std::string& reason, size_t loaded) {
    std::string text = "Preferences file " + file.string() + " cannot be used (" + reason +
                       "); the game keeps trying it and writes everything once it can";
    if (loaded) text += " (" + std::to_string(loaded) + " saved values were read)";
    return text;
}
std::string WriteFailedText(const fs::path& file, const std::string& key, const std::string& reason) {
    return "Preferences: could not save \"" + key + "\" to " + file.string() + " (" + reason +
           "); it is kept and written once the disk takes it";
}
std::string SavingAgainText(const fs::path& file) { return "Preferences: saving to " + file.string() + " again"; }
std::string SkippedRowText(const fs::path& file, const std::string& key) {
    return "Preferences file " + file.string() + ": skipped \"" + key +
           "\", its stored type or value is not one the game writes";
}
std::string CheckpointText(const fs::path& file, const std::string& reason) {
    return "Preferences: could not checkpoint " + file.string() + " (" + reason + ")";
}
std::string ReplacedText(const fs::path& file, bool removed) {
    return "Preferences file " + file.string() +
           (removed ? " was removed while the game ran; writing the game's progress to a new one"
                    : " was replaced while the game ran; reopening it and writing this run's values onto it");
}
std::string StartedBlindText(const fs::path& file) {
    return "Preferences file " + file.string() +
           " could not be read at start; the values it holds are kept over this run's";
}

// Why a write did not land, as far as the player can do something about it.
enum class WriteProblem { Unknown, Busy, DiskFull, NoPermission };

struct CodeProblem {
    int code;
    WriteProblem problem;
};

// SQLite's primary result codes, then the system's error numbers: the first
// that names a problem says it.
constexpr CodeProblem kSqliteProblems[] = {
    {SQLITE_BUSY, WriteProblem::Busy},         {SQLITE_LOCKED, WriteProblem::Busy},
    {SQLITE_FULL, WriteProblem::DiskFull},     {SQLITE_READONLY, WriteProblem::NoPermission},
    {SQLITE_PERM, WriteProblem::NoPermission}, {SQLITE_AUTH, WriteProblem::NoPermission},
};
constexpr CodeProblem kErrnoProblems[] = {
    {ENOSPC, WriteProblem::DiskFull},     {EDQUOT, WriteProblem::DiskFull},    {EFBIG, WriteProblem::DiskFull},
    {EACCES, WriteProblem::NoPermission}, {EPERM, WriteProblem::NoPermission}, {EROFS, WriteProblem::NoPermission},
};

template <size_t N>
WriteProblem Lookup(const CodeProblem (&table)[N], int code) {
    for (const CodeProblem& row : table)
        if (row.code == code) return row.problem;
    return WriteProblem::Unknown;
}

WriteProblem ProblemOf(int rc, int sysErrno, const fs::path& file) {
    if (WriteProblem p = Lookup(kSqliteProblems, rc & 0xff); p != WriteProblem::Unknown) return p;
    if (WriteProblem p = Lookup(kErrnoProblems, sysErrno); p != WriteProblem::Unknown) return p;
    // A folder we may not write shows as a file that cannot be opened.
    if ((rc & 0xff) == SQLITE_CANTOPEN && faccessat(AT_FDCWD, file.parent_path().c_str(), W_OK, AT_EACCESS) != 0)
        return WriteProblem::NoPermission;
    return WriteProblem::Unknown;
}

// The player's words for why a write did not land.
std::string ProblemText(int rc, int sysErrno, const fs::path& file) {
    switch (ProblemOf(rc, sysErrno, file)) {
        case WriteProblem::Busy: return "the save file is busy in another program";
        case WriteProblem::DiskFull: return "the disk is full";
        case WriteProblem::NoPermission: return "no permission to write to " + file.parent_path().string();
        case WriteProblem::Unknown: break;
    }
    if (rc == kFailureNotOpen) return "the save file cannot be opened";
    return std::string("the save file cannot be written (") + sqlite3_errstr(rc) + ")";
}

bool IsBusy(int rc) { return Lookup(kSqliteProblems, rc & 0xff) == WriteProblem::Busy; }

// Pacing of retries and of the look at the file on disk.
constexpr std::chrono::milliseconds kBusyHold{200};
constexpr std::chrono::milliseconds kRetryEvery{200};
constexpr std::chrono::milliseconds kReopenFirst{200};
constexpr std::chrono::milliseconds kReopenLongest{1000};
constexpr std::chrono::milliseconds kFileCheckEvery{100};
// Opening at start may wait a little longer on a file locked for a moment.
constexpr std::chrono::milliseconds kStartWaitBudget{100};
// The prefs tool waits for a game's write in flight.
constexpr std::chrono::milliseconds kToolWaitBudget{2000};

PreferencesStore* g_prefs = nullptr;

}  // namespace

struct PreferencesStore::Statements {
    Statement upsert;
    Statement deleteAll;
};

PreferencesStore::PreferencesStore() = default;

PreferencesStore::PreferencesStore(fs::path file, Access access) : file_(std::move(file)), access_(access) {
    switch (access_) {
        case Access::Play: OpenForPlay(); break;
        case Access::Edit: OpenForEdit(); break;
        case Access::Read: OpenForRead(); break;
    }
}

PreferencesStore::~PreferencesStore() { CloseDatabase(); }

// ---- opening ----------------------------------------------------------------

void PreferencesStore::OpenForPlay() {
    SetWaitBudget(kStartWaitBudget);
    std::string reason;
    Values loaded;
    const bool existed = Exists(file_);
    readOk_ = false;
    OpenOutcome outcome = OpenOutcome::Unusable;
    if (MakeFolder(reason)) outcome = OpenWithMoveAside(loaded, reason);
    if (outcome != OpenOutcome::Ok && loaded.empty()) LoadReadOnly(loaded);
    values_ = std::move(loaded);
    SetWaitBudget(kFrameWaitBudget);
    waited_ = {};
    if (outcome == OpenOutcome::Ok) return;
    // Only a file that was there and could not be read leaves the run blind.
    startedFromFile_ = !existed || readOk_ || movedAside_.has_value();
    ReportProblem(ProblemText(lastRc_, lastErrno_, file_), CannotUseText(file_, reason, values_.size()));
    ScheduleReopen();
}

void PreferencesStore::OpenForEdit() {
    // Looked at read-only first, so a bad file is left exactly as it is
    // (opening it for writing would already add a log beside it).
    OpenForRead();
    if (!openError_.empty()) return;
    values_.clear();
    std::string reason;
    if (!MakeFolder(reason)) {
        openError_ = reason;
        return;
    }
    Values loaded;
    switch (TryOpen(loaded, reason)) {
        case OpenOutcome::Ok: values_ = std::move(loaded); return;
        case OpenOutcome::BadFile:
            openError_ = file_.string() + " is not a readable store (" + reason + "); it was left as it is";
            return;
        case OpenOutcome::Unusable: openError_ = file_.string() + " cannot be written (" + reason + ")"; return;
    }
}

void PreferencesStore::OpenForRead() {
    SetWaitBudget(kToolWaitBudget);
    struct stat st;
    if (lstat(file_.c_str(), &st) != 0) return;  // no store yet: nothing saved
    if (!S_ISREG(st.st_mode)) {
        openError_ = file_.string() + " is not a file";
        return;
    }
    // Without a write-ahead log the main file holds everything and is read
    // as it stands; with one (a game running, or killed) the log is read
    // through its index without writing either.
    const bool log = Exists(file_.string() + "-wal");
    if (log && !Exists(file_.string() + "-shm")) {
        openError_ = file_.string() + " has a write-ahead log without its index (" + file_.string() +
                     "-shm); start the game once to take the log in";
        return;
    }
    const std::string uri = "file:" + UriPath(fs::absolute(file_).string()) +
                            (log ? "?mode=ro&readonly_shm=1" : "?immutable=1");
    int rc = sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    std::string reason;
    OpenOutcome outcome = OpenOutcome::Unusable;
    Values loaded;
    if (rc == SQLITE_OK) {
        ConfigureConnection();
        bool fresh = false;
        outcome = CheckStore(fresh, reason);
        if (outcome == OpenOutcome::Ok && !fresh) outcome = LoadRows(loaded, reason);
    } else {
        reason = Describe(rc);
    }
    CloseDatabase();
    if (outcome == OpenOutcome::Ok) {
        values_ = std::move(loaded);
        return;
    }
    openError_ = file_.string() +
                 (outcome == OpenOutcome::BadFile ? " is not a readable store (" : " cannot be read (") + reason +
                 "); it was left as it is";
}

bool PreferencesStore::MakeFolder(std::string& error) {
    std::error_code ec;
    if (const fs::path dir = file_.parent_path(); !dir.empty()) {
        fs::create_directories(dir, ec);
        if (ec) {
            lastRc_ = SQLITE_CANTOPEN;
            lastErrno_ = ec.value();
            error = "cannot create folder " + dir.string() + ": " + ec.message();
            return false;
        }
    }
    return true;
}

PreferencesStore::OpenOutcome PreferencesStore::OpenWithMoveAside(Values& loaded, std::string& reason) {
    const OpenOutcome outcome = TryOpen(loaded, reason);
    if (outcome != OpenOutcome::BadFile) return outcome;
    std::string moveError;
    if (!MoveAside(moveError)) {
        reason += "; it could not be moved aside (" + moveError + ") and is left untouched";
        return OpenOutcome::BadFile;
    }
    Log::Error(MovedAsideText(file_, reason, *movedAside_));
    return TryOpen(loaded, reason);
}

PreferencesStore::OpenOutcome PreferencesStore::TryOpen(Values& loaded, std::string& reason) {
    CloseDatabase();
    loaded.clear();
    int rc = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        reason = Describe(rc);
        CloseDatabase();
        return IsBadFile(rc) ? OpenOutcome::BadFile : OpenOutcome::Unusable;
    }
    ConfigureConnection();
    // Until the file is known to be ours, closing it must not checkpoint:
    // a foreign or damaged file is moved aside with its bytes as they were.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    bool fresh = false;
    OpenOutcome outcome = CheckStore(fresh, reason);
    if (outcome == OpenOutcome::Ok && !fresh) outcome = LoadRows(loaded, reason);
    readOk_ = outcome == OpenOutcome::Ok;
    if (outcome == OpenOutcome::Ok) outcome = PrepareWrites(fresh, reason);
    if (outcome != OpenOutcome::Ok) {
        CloseDatabase();
        // Values read from a file we merely cannot write are still the
        // player's progress; from a bad file they mean nothing.
        if (outcome == OpenOutcome::BadFile) loaded.clear();
        return outcome;
    }
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    RememberFileId();
    return OpenOutcome::Ok;
}

void PreferencesStore::ConfigureConnection() {
    sqlite3_extended_result_codes(db_, 1);
    // Waits on a locked file count against a budget, so a frame never
    // stalls on another program's transaction.
    sqlite3_busy_handler(db_, &PreferencesStore::OnBusy, this);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
}

int PreferencesStore::OnBusy(void* self, int) {
    auto* store = static_cast<PreferencesStore*>(self);
    if (store->waited_ >= store->waitBudget_) return 0;
    const auto before = Clock::now();
    sqlite3_sleep(1);
    store->waited_ += Clock::now() - before;
    return 1;
}

void PreferencesStore::LoadReadOnly(Values& loaded) {
    // In a folder we cannot write, SQLite cannot make the shared-memory file
    // a write-ahead-log database needs even for reading; opened as immutable
    // it reads the main file alone, which after a clean exit holds everything.
    const std::string uri = "file:" + UriPath(fs::absolute(file_).string()) + "?immutable=1";
    if (sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK) {
        ConfigureConnection();
        bool fresh = false;
        std::string ignored;
        readOk_ = CheckStore(fresh, ignored) == OpenOutcome::Ok &&
                  (fresh || LoadRows(loaded, ignored) == OpenOutcome::Ok);
        if (!readOk_) loaded.clear();
    }
    CloseDatabase();
}

PreferencesStore::OpenOutcome PreferencesStore::CheckStore(bool& fresh, std::string& reason) {
    auto fail = [&](int rc) {
        reason = Describe(rc);
        return IsBadFile(rc) ? OpenOutcome::BadFile : OpenOutcome::Unusable;
    };
    auto queryInt = [&](const char* sql, sqlite3_int64& out) {
        int rc;
        Statement s = Prepare(db_, sql, rc);
        if (rc == SQLITE_OK) rc = sqlite3_step(s.get());
        if (rc != SQLITE_ROW) return rc;
        out = sqlite3_column_int64(s.get(), 0);
        return SQLITE_OK;
    };

    int rc;
    {
        Statement check = Prepare(db_, "PRAGMA quick_check(1)", rc);
        if (rc == SQLITE_OK) rc = sqlite3_step(check.get());
        if (rc != SQLITE_ROW) return fail(rc);
        const std::string result = ColumnText(check.get(), 0);
        if (result != "ok") {
            reason = "integrity check failed: " + result;
            return OpenOutcome::BadFile;
        }
    }
    sqlite3_int64 appId = 0, objects = 0;
    if ((rc = queryInt("PRAGMA application_id", appId)) != SQLITE_OK) return fail(rc);
    if ((rc = queryInt("SELECT count(*) FROM sqlite_master", objects)) != SQLITE_OK) return fail(rc);

    if (objects == 0 && (appId == 0 || appId == kApplicationId)) {
        fresh = true;
        return OpenOutcome::Ok;
    }
    if (appId != kApplicationId) {
        reason = "a database of another program (application id " + std::to_string(appId) + ")";
        return OpenOutcome::BadFile;
    }
    // Ours by its mark: the table must have the shape we write.
    Statement columns = Prepare(db_, "SELECT name, pk FROM pragma_table_info('prefs') ORDER BY cid", rc);
    if (rc != SQLITE_OK) return fail(rc);
    static constexpr std::pair<std::string_view, int> kColumns[] = {{"key", 1}, {"type", 0}, {"value", 0}};
    size_t n = 0;
    while ((rc = sqlite3_step(columns.get())) == SQLITE_ROW) {
        if (n >= std::size(kColumns) || ColumnText(columns.get(), 0) != kColumns[n].first ||
            sqlite3_column_int(columns.get(), 1) != kColumns[n].second) {
            n = std::size(kColumns) + 1;
            break;
        }
        ++n;
    }
    if (rc != SQLITE_DONE && rc != SQLITE_ROW) return fail(rc);
    if (n != std::size(kColumns)) {
        reason = "the prefs table is missing or has an unknown layout";
        return OpenOutcome::BadFile;
    }
    // Nothing else may live in the file: a trigger or a view of someone
    // else's would run inside our writes and reads.
    Statement others = Prepare(db_,
                               "SELECT type, name FROM sqlite_master WHERE NOT ((type = 'table' AND name = 'prefs') "
                               "OR (type = 'index' AND name = 'sqlite_autoindex_prefs_1')) ORDER BY type, name",
                               rc);
    if (rc != SQLITE_OK) return fail(rc);
    if ((rc = sqlite3_step(others.get())) == SQLITE_ROW) {
        reason = "it holds a " + ColumnText(others.get(), 0) + " \"" + ColumnText(others.get(), 1) +
                 "\" that the game did not create";
        return OpenOutcome::BadFile;
    }
    if (rc != SQLITE_DONE) return fail(rc);
    return OpenOutcome::Ok;
}

PreferencesStore::OpenOutcome PreferencesStore::LoadRows(Values& loaded, std::string& reason) {
    int rc;
    Statement rows = Prepare(db_, kSelectAll, rc);
    while (rc == SQLITE_OK && (rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
        const std::string key = ColumnText(rows.get(), 0);
        Value value;
        if (DecodeRow(rows.get(), value)) loaded.insert_or_assign(key, std::move(value));
        else if (skippedRows_.insert(key).second)
            // Left in the file untouched; the next write of the key replaces it.
            Log::Error(SkippedRowText(file_, key));
        rc = SQLITE_OK;
    }
    if (rc == SQLITE_DONE) return OpenOutcome::Ok;
    reason = Describe(rc);
    return IsBadFile(rc) ? OpenOutcome::BadFile : OpenOutcome::Unusable;
}

PreferencesStore::OpenOutcome PreferencesStore::PrepareWrites(bool fresh, std::string& reason) {
    auto fail = [&](int rc, const char* what) {
        reason = std::string(what) + ": " + Describe(rc);
        return IsBadFile(rc) ? OpenOutcome::BadFile : OpenOutcome::Unusable;
    };
    int rc;
    {
        Statement mode = Prepare(db_, "PRAGMA journal_mode=WAL", rc);
        if (rc == SQLITE_OK) rc = sqlite3_step(mode.get());
        if (rc != SQLITE_ROW) return fail(rc, "cannot switch to write-ahead logging");
        const std::string got = ColumnText(mode.get(), 0);
        if (got != "wal") {
            reason = "cannot switch to write-ahead logging (journal mode stays " + got + ")";
            return OpenOutcome::Unusable;
        }
    }
    if ((rc = sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr)) != SQLITE_OK)
        return fail(rc, "cannot set synchronous mode");

    // Written on every open, also for an existing store: a file we can read
    // but not write (read-only folder, full disk) shows here rather than at
    // the first write of a run.
    const std::string init = std::string("BEGIN IMMEDIATE;") + kCreateSchema +
                             ";PRAGMA application_id=" + std::to_string(kApplicationId) +
                             ";PRAGMA user_version=" + std::to_string(kSchemaVersion) + ";COMMIT";
    if ((rc = sqlite3_exec(db_, init.c_str(), nullptr, nullptr, nullptr)) != SQLITE_OK) {
        const OpenOutcome outcome = fail(rc, fresh ? "cannot create the store" : "cannot write the store");
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return outcome;
    }

    auto stmts = std::make_unique<Statements>();
    stmts->upsert = Prepare(db_, kUpsert, rc);
    if (rc != SQLITE_OK) return fail(rc, "cannot prepare writes");
    stmts->deleteAll = Prepare(db_, kDeleteAll, rc);
    if (rc != SQLITE_OK) return fail(rc, "cannot prepare writes");
    stmts_ = std::move(stmts);
    return OpenOutcome::Ok;
}

void PreferencesStore::CloseDatabase() {
    stmts_.reset();
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

void PreferencesStore::RememberFileId() {
    struct stat st;
    if (stat(file_.c_str(), &st) != 0) return;
    fileDev_ = st.st_dev;
    fileIno_ = st.st_ino;
    nextFileCheck_ = Clock::now() + kFileCheckEvery;
}

bool PreferencesStore::MoveAside(std::string& error) {
    const std::string base = file_.string() + ".bad-" + Timestamp();
    for (int n = 0; n < 1000; ++n) {
        const fs::path aside = n == 0 ? base : base + "-" + std::to_string(n);
        bool taken = Exists(aside);
        for (const char* suffix : kSiblingSuffixes) taken = taken || Exists(aside.string() + suffix);
        if (taken) continue;
        // Siblings first: a write-ahead log left behind would be replayed
        // into the fresh store created under the old name.
        for (const char* suffix : kSiblingSuffixes) {
            const fs::path sibling = file_.string() + suffix;
            if (!Exists(sibling)) continue;
            if (int e = RenameNoReplace(sibling, aside.string() + suffix)) {
                error = "renaming " + sibling.string() + ": " + std::strerror(e);
                return false;
            }
        }
        const int e = RenameNoReplace(file_, aside);
        if (e == EEXIST) continue;
        if (e) {
            error = "renaming to " + aside.string() + ": " + std::strerror(e);
            return false;
        }
        movedAside_ = aside;
        return true;
    }
    error = "no free name next to it";
    return false;
}

// ---- keeping the file -------------------------------------------------------

void PreferencesStore::Maintain() {
    if (access_ != Access::Play || file_.empty()) return;
    maintained_ = true;
    waited_ = {};
    const auto now = Clock::now();
    if (!db_) {
        if (now >= reopenAt_) Reopen();
        return;
    }
    if (now >= nextFileCheck_) CheckFileStillThere();
    if (db_ && !unsaved_.empty() && now >= holdUntil_ && now >= nextRetry_) {
        nextRetry_ = now + kRetryEvery;
        FlushUnsaved();
    }
}

void PreferencesStore::ScheduleReopen() {
    reopenBackoff_ = reopenBackoff_ == Clock::duration{}
                         ? Clock::duration(kReopenFirst)
                         : std::min<Clock::duration>(reopenBackoff_ * 2, kReopenLongest);
    reopenAt_ = Clock::now() + reopenBackoff_;
}

void PreferencesStore::Reopen() {
    const std::optional<fs::path> asideBefore = movedAside_;
    std::string reason;
    Values loaded;
    OpenOutcome outcome = OpenOutcome::Unusable;
    if (MakeFolder(reason)) outcome = OpenWithMoveAside(loaded, reason);
    if (outcome != OpenOutcome::Ok) {
        ReportProblem(ProblemText(lastRc_, lastErrno_, file_), CannotUseText(file_, reason, 0));
        ScheduleReopen();
        return;
    }
    reopenBackoff_ = {};
    if (movedAside_ != asideBefore) {
        // What was there is not a store: all the game holds is the progress.
        for (const auto& [key, value] : values_) unsaved_.insert(key);
    }
    if (!startedFromFile_ && !loaded.empty()) Log::Warning(StartedBlindText(file_));
    // What the file holds, with this run's unsaved values on top; a run that
    // started without reading the file yields to it.
    for (auto it = unsaved_.begin(); it != unsaved_.end();) {
        auto mine = values_.find(*it);
        if (mine == values_.end()) {
            ++it;
        } else if (!startedFromFile_ && loaded.count(*it)) {
            it = unsaved_.erase(it);
        } else {
            loaded.insert_or_assign(*it, mine->second);
            ++it;
        }
    }
    values_ = std::move(loaded);
    startedFromFile_ = true;
    FlushUnsaved();
}

void PreferencesStore::CheckFileStillThere() {
    nextFileCheck_ = Clock::now() + kFileCheckEvery;
    struct stat st;
    bool removed = false;
    if (stat(file_.c_str(), &st) != 0) {
        if (errno != ENOENT) return;  // cannot tell now; look again later
        removed = true;
    } else if (fileIno_ == 0 || (st.st_dev == fileDev_ && st.st_ino == fileIno_)) {
        return;
    }
    Log::Warning(ReplacedText(file_, removed));
    if (removed) {
        for (const auto& [key, value] : values_) unsaved_.insert(key);
    } else {
        unsaved_.insert(written_.begin(), written_.end());
    }
    // Our write-ahead log still sits at the path, where the new file would
    // take it for its own: it is copied into the file we had and emptied
    // first (closing alone leaves it, as SQLite will not checkpoint a file
    // that has moved).
    if (const int rc = sqlite3_exec(db_, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr); rc != SQLITE_OK)
        Log::Warning(CheckpointText(file_, Describe(rc)));
    CloseDatabase();
    fileDev_ = 0;
    fileIno_ = 0;
    reopenBackoff_ = {};
    Reopen();
}

// ---- reads and writes -------------------------------------------------------

int32_t PreferencesStore::GetInt(std::string_view key, int32_t defaultValue) const {
    auto it = values_.find(key);
    const int32_t* v = it == values_.end() ? nullptr : std::get_if<int32_t>(&it->second);
    return v ? *v : defaultValue;
}

float PreferencesStore::GetFloat(std::string_view key, float defaultValue) const {
    auto it = values_.find(key);
    const float* v = it == values_.end() ? nullptr : std::get_if<float>(&it->second);
    return v ? *v : defaultValue;
}

std::string PreferencesStore::GetString(std::string_view key, const std::string& defaultValue) const {
    auto it = values_.find(key);
    const std::string* v = it == values_.end() ? nullptr : std::get_if<std::string>(&it->second);
    return v ? *v : defaultValue;
}

std::optional<PreferencesStore::Value> PreferencesStore::Get(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

bool PreferencesStore::SetInt(const std::string& key, int32_t value) { return Write(key, value); }
bool PreferencesStore::SetFloat(const std::string& key, float value) { return Write(key, value); }
bool PreferencesStore::SetString(const std::string& key, const std::string& value) { return Write(key, value); }

void PreferencesStore::StartCall() {
    // A store nobody steps frame by frame (the prefs tool) has the budget
    // for each call.
    if (!maintained_) waited_ = {};
}

bool PreferencesStore::WritableNow() const { return db_ && access_ != Access::Read && Clock::now() >= holdUntil_; }

bool PreferencesStore::Write(const std::string& key, const Value& value) {
    values_.insert_or_assign(key, value);
    if (file_.empty()) return true;  // a memory store by choice
    written_.insert(key);
    unsaved_.insert(key);
    if (!WritableNow()) return false;
    StartCall();
    if (!FlushKey(key)) return false;
    FlushUnsaved();
    return true;
}

bool PreferencesStore::FlushKey(const std::string& key) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        unsaved_.erase(key);
        return true;
    }
    if (const int rc = Persist(key, it->second); rc != SQLITE_OK) return !Failed(rc, key);
    unsaved_.erase(key);
    if (observer_) observer_(key, it->second);
    return true;
}

void PreferencesStore::FlushUnsaved() {
    if (!db_) return;
    for (auto it = unsaved_.begin(); it != unsaved_.end();) {
        const std::string key = *it++;
        // One key that cannot be written must not hold back the others; a
        // busy file holds back all of them until the next try.
        if (!FlushKey(key) && Clock::now() < holdUntil_) return;
    }
    if (unsaved_.empty()) ReportSaved();
}

// Always true: the write failed. Busy files pause writes for a moment, so
// one frame never waits on them twice.
bool PreferencesStore::Failed(int rc, const std::string& key) {
    const std::string detail = Describe(rc);
    if (IsBusy(rc)) holdUntil_ = Clock::now() + kBusyHold;
    ReportProblem(ProblemText(rc, lastErrno_, file_), WriteFailedText(file_, key, detail));
    return true;
}

int PreferencesStore::Persist(const std::string& key, const Value& value) {
    sqlite3_stmt* s = stmts_->upsert.get();
    int rc = sqlite3_bind_text64(s, 1, key.data(), key.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    if (rc == SQLITE_OK) rc = sqlite3_bind_int(s, 2, kStoredTypeOf[value.index()]);
    if (rc == SQLITE_OK) {
        if (const int32_t* i = std::get_if<int32_t>(&value)) rc = sqlite3_bind_int(s, 3, *i);
        else if (const float* f = std::get_if<float>(&value))
            rc = sqlite3_bind_int64(s, 3, std::bit_cast<uint32_t>(*f));
        else {
            const std::string& text = std::get<std::string>(value);
            rc = sqlite3_bind_text64(s, 3, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
        }
    }
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(s);
        if (rc == SQLITE_DONE) rc = SQLITE_OK;
    }
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return rc;
}

std::string PreferencesStore::Describe(int rc) {
    // SQLite keeps the system error of some failures only; the one of the
    // call that just failed is still in errno for the others.
    const int osErrno = errno;
    lastRc_ = rc;
    lastErrno_ = db_ ? sqlite3_system_errno(db_) : 0;
    if (lastErrno_ == 0) lastErrno_ = osErrno;
    std::string text = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    return text + " (code " + std::to_string(rc) + ")";
}

void PreferencesStore::ReportProblem(const std::string& problem, const std::string& detail) {
    if (problem == problem_) return;
    problem_ = problem;
    Log::Error(kNotSavingPrefix + problem);
    Log::Warning(detail);
}

void PreferencesStore::ReportSaved() {
    if (problem_.empty()) return;
    problem_.clear();
    Log::Info(kSavedLine);
    Log::Info(SavingAgainText(file_));
}

void PreferencesStore::Save() {
    if (!db_ || access_ == Access::Read) return;
    StartCall();
    if (Clock::now() >= holdUntil_) FlushUnsaved();
    // With synchronous=NORMAL the checkpoint syncs the log before copying it
    // and the main file after, so once this returns the main file holds
    // every write on disk by itself.
    int rc;
    Statement s = Prepare(db_, "PRAGMA wal_checkpoint(TRUNCATE)", rc);
    if (rc == SQLITE_OK) rc = sqlite3_step(s.get());
    if (rc != SQLITE_ROW) Log::Warning(CheckpointText(file_, Describe(rc)));
    else if (sqlite3_column_int(s.get(), 0) != 0)
        Log::Warning(CheckpointText(file_, "another process is using the file"));
}

size_t PreferencesStore::FlushBeforeExit(std::chrono::milliseconds wait) {
    if (access_ != Access::Play || file_.empty()) return 0;
    SetWaitBudget(wait);
    maintained_ = false;
    waited_ = {};
    holdUntil_ = {};
    if (!db_) Reopen();
    Save();
    return unsaved_.size();
}

void PreferencesStore::DeleteAll() {
    if (!db_ || access_ == Access::Read) {
        values_.clear();
        if (!file_.empty()) ReportProblem(ProblemText(kFailureNotOpen, 0, file_), "Preferences: nothing was reset");
        return;
    }
    StartCall();
    sqlite3_stmt* s = stmts_->deleteAll.get();
    int rc = sqlite3_step(s);
    sqlite3_reset(s);
    if (rc != SQLITE_DONE) {
        // All or nothing: memory keeps matching the file.
        Failed(rc, "*");
        return;
    }
    values_.clear();
    unsaved_.clear();
}

PreferencesStore& Prefs() {
    if (g_prefs) return *g_prefs;
    static PreferencesStore memoryStore;
    return memoryStore;
}

void SetPrefs(PreferencesStore* store) { g_prefs = store; }

}  // namespace ct
