#include "platform/prefs/PreferencesStore.h"

#include "platform/core/Log.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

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
        case SQLITE_FORMAT:
            return true;
        default:
            return false;
    }
}

std::string Describe(sqlite3* db, int rc) {
    std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    return text + " (code " + std::to_string(rc) + ")";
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
            if (storage != SQLITE_INTEGER || number < 0 || number > std::numeric_limits<uint32_t>::max())
                return false;
            out.emplace<float>(std::bit_cast<float>(static_cast<uint32_t>(number)));
            return true;
        case kStoredString:
            if (storage != SQLITE_TEXT) return false;
            out.emplace<std::string>(ColumnText(s, 2));
            return true;
        default:
            return false;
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

fs::path HomeDir() {
    if (const char* home = std::getenv("HOME"); home && home[0] == '/') return home;
    std::vector<char> buf(16384);
    passwd pw{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &pw, buf.data(), buf.size(), &found) == 0 && found && found->pw_dir &&
        found->pw_dir[0] == '/')
        return found->pw_dir;
    return fs::current_path();
}

// Texts of the log lines, in one place.
std::string MovedAsideText(const fs::path& file, const std::string& reason, const fs::path& aside) {
    return "Preferences file " + file.string() + " could not be read as a store (" + reason +
           "); moved it to " + aside.string() + " and started a fresh store";
}
std::string InMemoryText(const fs::path& file, const std::string& reason, size_t loaded) {
    std::string text = "Preferences file " + file.string() + " cannot be used (" + reason +
                       "); progress is kept in memory for this run only";
    if (loaded) text += " (" + std::to_string(loaded) + " saved values were read)";
    return text;
}
std::string WriteFailedText(const fs::path& file, const std::string& key, const std::string& reason) {
    return "Preferences: could not save \"" + key + "\" to " + file.string() + " (" + reason +
           "); the game goes on, further failures like this one are not logged";
}
std::string SavingAgainText(const fs::path& file) {
    return "Preferences: saving to " + file.string() + " again";
}
std::string SkippedRowText(const fs::path& file, const std::string& key) {
    return "Preferences file " + file.string() + ": skipped \"" + key +
           "\", its stored type or value is not one the game writes";
}
std::string CheckpointText(const fs::path& file, const std::string& reason) {
    return "Preferences: could not checkpoint " + file.string() + " (" + reason + ")";
}

PreferencesStore* g_prefs = nullptr;

}  // namespace

struct PreferencesStore::Statements {
    Statement upsert;
    Statement deleteAll;
};

PreferencesStore::PreferencesStore() = default;

PreferencesStore::PreferencesStore(fs::path file) : file_(std::move(file)) {
    std::string error;
    if (!OpenDatabase(error)) Log::Error(InMemoryText(file_, error, values_.size()));
}

PreferencesStore::~PreferencesStore() { CloseDatabase(); }

bool PreferencesStore::OpenDatabase(std::string& error) {
    std::error_code ec;
    if (const fs::path dir = file_.parent_path(); !dir.empty()) {
        fs::create_directories(dir, ec);
        if (ec) {
            error = "cannot create folder " + dir.string() + ": " + ec.message();
            return false;
        }
    }
    std::string reason;
    switch (TryOpen(reason)) {
        case OpenOutcome::Ok:
            return true;
        case OpenOutcome::Unusable:
            error = reason;
            return false;
        case OpenOutcome::BadFile:
            break;
    }
    std::string moveError;
    if (!MoveAside(moveError)) {
        error = reason + "; it could not be moved aside (" + moveError + ") and is left untouched";
        return false;
    }
    Log::Error(MovedAsideText(file_, reason, *movedAside_));
    if (TryOpen(reason) == OpenOutcome::Ok) return true;
    error = reason;
    return false;
}

PreferencesStore::OpenOutcome PreferencesStore::TryOpen(std::string& reason) {
    CloseDatabase();
    values_.clear();
    int rc = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        reason = Describe(db_, rc);
        CloseDatabase();
        return IsBadFile(rc) ? OpenOutcome::BadFile : OpenOutcome::Unusable;
    }
    sqlite3_extended_result_codes(db_, 1);
    // The prefs tool may run while the game has the file open.
    sqlite3_busy_timeout(db_, 2000);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    // Until the file is known to be ours, closing it must not checkpoint:
    // a foreign or damaged file is moved aside with its bytes as they were.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    bool fresh = false;
    OpenOutcome outcome = CheckStore(fresh, reason);
    if (outcome == OpenOutcome::Ok && !fresh) outcome = LoadRows(reason);
    if (outcome == OpenOutcome::Ok) outcome = PrepareWrites(fresh, reason);
    if (outcome != OpenOutcome::Ok) {
        CloseDatabase();
        // Values read from a file we merely cannot write are still the
        // player's progress; from a bad file they mean nothing.
        if (outcome == OpenOutcome::BadFile) values_.clear();
        if (outcome == OpenOutcome::Unusable && values_.empty()) LoadReadOnly();
        return outcome;
    }
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return OpenOutcome::Ok;
}

void PreferencesStore::LoadReadOnly() {
    // In a folder we cannot write, SQLite cannot make the shared-memory file
    // a write-ahead-log database needs even for reading; opened as immutable
    // it reads the main file alone, which after a clean exit holds everything.
    const std::string uri = "file:" + UriPath(fs::absolute(file_).string()) + "?immutable=1";
    if (sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK) {
        sqlite3_db_config(db_, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
        sqlite3_db_config(db_, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
        bool fresh = false;
        std::string ignored;
        if (CheckStore(fresh, ignored) != OpenOutcome::Ok || fresh || LoadRows(ignored) != OpenOutcome::Ok)
            values_.clear();
    }
    CloseDatabase();
}

PreferencesStore::OpenOutcome PreferencesStore::CheckStore(bool& fresh, std::string& reason) {
    auto fail = [&](int rc) {
        reason = Describe(db_, rc);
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
    return OpenOutcome::Ok;
}

PreferencesStore::OpenOutcome PreferencesStore::LoadRows(std::string& reason) {
    int rc;
    Statement rows = Prepare(db_, kSelectAll, rc);
    while (rc == SQLITE_OK && (rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
        const std::string key = ColumnText(rows.get(), 0);
        Value value;
        if (DecodeRow(rows.get(), value))
            values_.insert_or_assign(key, std::move(value));
        else
            // Left in the file untouched; the next write of the key replaces it.
            Log::Error(SkippedRowText(file_, key));
        rc = SQLITE_OK;
    }
    if (rc == SQLITE_DONE) return OpenOutcome::Ok;
    reason = Describe(db_, rc);
    return IsBadFile(rc) ? OpenOutcome::BadFile : OpenOutcome::Unusable;
}

PreferencesStore::OpenOutcome PreferencesStore::PrepareWrites(bool fresh, std::string& reason) {
    auto fail = [&](int rc, const char* what) {
        reason = std::string(what) + ": " + Describe(db_, rc);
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
bool PreferencesStore::SetString(const std::string& key, const std::string& value) {
    return Write(key, value);
}

bool PreferencesStore::Write(const std::string& key, const Value& value) {
    values_.insert_or_assign(key, value);
    if (!db_) {
        if (file_.empty()) return true;  // a memory store by choice
        ReportWriteFailure(kFailureNotOpen, key, "the file is not open");
        return false;
    }
    if (const int rc = Persist(key, value); rc != SQLITE_OK) {
        unsaved_.insert(key);
        ReportWriteFailure(rc, key, Describe(db_, rc));
        return false;
    }
    unsaved_.erase(key);
    if (observer_) observer_(key, value);
    if (!loggedFailures_.empty()) {
        loggedFailures_.clear();
        Log::Info(SavingAgainText(file_));
    }
    PersistUnsaved();
    return true;
}

int PreferencesStore::Persist(const std::string& key, const Value& value) {
    sqlite3_stmt* s = stmts_->upsert.get();
    int rc = sqlite3_bind_text64(s, 1, key.data(), key.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    if (rc == SQLITE_OK) rc = sqlite3_bind_int(s, 2, kStoredTypeOf[value.index()]);
    if (rc == SQLITE_OK) {
        if (const int32_t* i = std::get_if<int32_t>(&value))
            rc = sqlite3_bind_int(s, 3, *i);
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

void PreferencesStore::PersistUnsaved() {
    for (auto it = unsaved_.begin(); it != unsaved_.end();) {
        auto value = values_.find(*it);
        if (value != values_.end() && Persist(value->first, value->second) != SQLITE_OK)
            ++it;  // one key that cannot be written must not hold back the others
        else
            it = unsaved_.erase(it);
    }
}

void PreferencesStore::ReportWriteFailure(int kind, const std::string& key, const std::string& reason) {
    if (loggedFailures_.insert(kind).second) Log::Error(WriteFailedText(file_, key, reason));
}

void PreferencesStore::Save() {
    if (!db_) return;
    PersistUnsaved();
    // With synchronous=NORMAL the checkpoint syncs the log before copying it
    // and the main file after, so once this returns the main file holds
    // every write on disk by itself.
    int rc;
    Statement s = Prepare(db_, "PRAGMA wal_checkpoint(TRUNCATE)", rc);
    if (rc == SQLITE_OK) rc = sqlite3_step(s.get());
    if (rc != SQLITE_ROW)
        Log::Warning(CheckpointText(file_, Describe(db_, rc)));
    else if (sqlite3_column_int(s.get(), 0) != 0)
        Log::Warning(CheckpointText(file_, "another process is using the file"));
}

void PreferencesStore::DeleteAll() {
    if (!db_) {
        values_.clear();
        if (!file_.empty()) ReportWriteFailure(kFailureNotOpen, "*", "the file is not open");
        return;
    }
    sqlite3_stmt* s = stmts_->deleteAll.get();
    int rc = sqlite3_step(s);
    sqlite3_reset(s);
    if (rc != SQLITE_DONE) {
        // All or nothing: memory keeps matching the file.
        ReportWriteFailure(rc, "*", Describe(db_, rc));
        return;
    }
    values_.clear();
    unsaved_.clear();
}

fs::path PreferencesStore::DefaultDataDir() {
    // Only an absolute XDG_DATA_HOME counts; a relative one is to be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/')
        return fs::path(xdg) / "citytrades";
    return HomeDir() / ".local" / "share" / "citytrades";
}

PreferencesStore& Prefs() {
    if (g_prefs) return *g_prefs;
    static PreferencesStore memoryStore;
    return memoryStore;
}

void SetPrefs(PreferencesStore* store) { g_prefs = store; }

}  // namespace ct
