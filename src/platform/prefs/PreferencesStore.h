#pragma once
// The player's saved progress: typed int / float / string values by key.
// Reads come from memory; every write goes to SQLite at once so a killed
// process loses no write that returned. A write the disk refuses (busy, full,
// no permission, the file not open yet) is kept and retried until it lands,
// and the store says why saving stopped so the player can be told.
#include <sys/types.h>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

struct sqlite3;

namespace ct {

class PreferencesStore {
public:
    using Value = std::variant<int32_t, float, std::string>;

    // What a store opened on a file may do to it.
    enum class Access {
        // The game: creates the store when there is none, moves a file that
        // is not a readable store aside (never overwriting it) and starts
        // fresh, and keeps trying a file it cannot write yet.
        Play,
        // The prefs tool's changes: creates the store when there is none; a
        // bad or unusable file is an error (openError) and is left as it is.
        Edit,
        // The prefs tool's reads: never creates, moves or changes a file; a
        // bad file is an error (openError).
        Read,
    };

    explicit PreferencesStore(std::filesystem::path file, Access access = Access::Play);
    // A store that lives in memory only (tests, tools).
    PreferencesStore();
    ~PreferencesStore();
    PreferencesStore(const PreferencesStore&) = delete;
    PreferencesStore& operator=(const PreferencesStore&) = delete;

    // Reads take a view, so a key written as a literal is looked up without
    // building a string (every frame reads about twenty keys).
    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, const std::string& defaultValue = {}) const;

    // Each returns once the value is durable in the write-ahead log (or, for
    // a store made without a file, stored in memory). False when it did not
    // reach the disk yet: the value is visible to reads at once and is
    // written by a later write or Maintain() once the disk takes it.
    bool SetInt(const std::string& key, int32_t value);
    bool SetFloat(const std::string& key, float value);
    bool SetString(const std::string& key, const std::string& value);

    // Checkpoints the write-ahead log into the main file and syncs it.
    void Save();
    // Removes every key (the "prefs reset" tool command; the game never calls it).
    void DeleteAll();

    // Once a frame: retries what is not on disk yet, opens a file that could
    // not be opened before, and notices a file replaced or removed under the
    // game (then writes this run's values onto the file now at the path).
    // Cheap when there is nothing to do.
    void Maintain();
    // At exit: one last try, waiting up to `wait` on a busy file, then a
    // checkpoint. Returns how many values are still not on disk.
    size_t FlushBeforeExit(std::chrono::milliseconds wait);

    // Why saving fails right now, in words for the player ("the disk is
    // full"); empty while every write reaches the disk.
    const std::string& saveProblem() const { return problem_; }
    // Keys whose latest value is not on disk yet.
    size_t unsavedCount() const { return unsaved_.size(); }
    // Why the file could not be used (Edit and Read; names the file and the
    // fault); empty when it was.
    const std::string& openError() const { return openError_; }

    // The longest the store may wait on a file another program has locked,
    // added up over one frame (from one Maintain() to the next), or over one
    // call for a store nobody maintains (the prefs tool).
    void SetWaitBudget(std::chrono::milliseconds budget) { waitBudget_ = budget; }
    static constexpr std::chrono::milliseconds kFrameWaitBudget{30};

    std::optional<Value> Get(std::string_view key) const;
    // Hashed by key, looked up by view without a copy; not in key order.
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using Values = std::unordered_map<std::string, Value, KeyHash, std::equal_to<>>;
    const Values& All() const { return values_; }

    const std::filesystem::path& file() const { return file_; }
    bool persistent() const { return db_ != nullptr; }
    // Where a bad file was moved to at open, if one was.
    const std::optional<std::filesystem::path>& movedAside() const { return movedAside_; }

    // Called after each write that reached the disk (the kill test's side
    // channel of acknowledged writes), retried ones included. Null by default.
    using WriteObserver = void (*)(const std::string& key, const Value& value);
    void SetWriteObserver(WriteObserver observer) { observer_ = observer; }
    static constexpr const char* kFileName = "prefs.sqlite";

private:
    using Clock = std::chrono::steady_clock;
    // Why an open attempt failed decides what happens to the file: only a
    // file that is not a readable store of ours is moved aside; one we just
    // cannot reach (permissions, full disk, locked) is left alone.
    enum class OpenOutcome { Ok, BadFile, Unusable };

    bool Write(const std::string& key, const Value& value);
    bool WritableNow() const;
    void StartCall();

    void OpenForPlay();
    void OpenForEdit();
    void OpenForRead();
    bool MakeFolder(std::string& error);
    OpenOutcome OpenWithMoveAside(Values& loaded, std::string& reason);
    OpenOutcome TryOpen(Values& loaded, std::string& reason);
    void ConfigureConnection();
    void LoadReadOnly(Values& loaded);
    OpenOutcome CheckStore(bool& fresh, std::string& reason);
    OpenOutcome LoadRows(Values& loaded, std::string& reason);
    OpenOutcome PrepareWrites(bool fresh, std::string& reason);
    void CloseDatabase();
    bool MoveAside(std::string& error);
    void RememberFileId();

    void Reopen();
    void CheckFileStillThere();
    void ScheduleReopen();

    int Persist(const std::string& key, const Value& value);
    bool FlushKey(const std::string& key);
    void FlushUnsaved();
    bool Failed(int rc, const std::string& key);
    std::string Describe(int rc);
    void ReportProblem(const std::string& problem, const std::string& detail);
    void ReportSaved();

    static int OnBusy(void* self, int attempts);

    std::filesystem::path file_;
    Access access_ = Access::Play;
    sqlite3* db_ = nullptr;
    struct Statements;
    std::unique_ptr<Statements> stmts_;
    Values values_;
    WriteObserver observer_ = nullptr;
    std::optional<std::filesystem::path> movedAside_;
    std::string openError_;

    // Keys whose last write did not reach the disk; retried after the next
    // write that does and by Maintain(), so a disk that fills up and frees
    // again, or a lock that is let go, loses nothing.
    std::set<std::string> unsaved_;
    // Every key this run wrote: what goes onto a file put in place of ours.
    std::set<std::string> written_;
    // False when the file existed at start but could not be read: the run's
    // values then rest on defaults, and must not overwrite what the file
    // turns out to hold.
    bool startedFromFile_ = true;
    bool readOk_ = false;  // the last open read the file's rows (or found none)
    std::string problem_;
    // Rows already reported as skipped (a file retried often says it once).
    std::set<std::string> skippedRows_;

    // Retry pacing: after a busy file, writes are only kept until holdUntil_;
    // an unopened file is tried again at reopenAt_, backing off up to a few
    // seconds so a long-held lock costs little.
    Clock::time_point holdUntil_{};
    Clock::time_point reopenAt_{};
    Clock::time_point nextRetry_{};
    Clock::duration reopenBackoff_{};
    Clock::time_point nextFileCheck_{};
    // The file the connection has open, to notice another one put in its place.
    dev_t fileDev_ = 0;
    ino_t fileIno_ = 0;

    std::chrono::milliseconds waitBudget_ = kFrameWaitBudget;
    Clock::duration waited_{};
    bool maintained_ = false;
    // The last failure's result code and system error, for the player's words.
    int lastRc_ = 0;
    int lastErrno_ = 0;
};

// The store the running game uses (set by the app at start).
PreferencesStore& Prefs();
void SetPrefs(PreferencesStore* store);

}  // namespace ct
