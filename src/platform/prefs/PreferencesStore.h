#pragma once
// The player's saved progress: typed int / float / string values by key.
// Reads come from memory; every write goes to SQLite at once so a killed
// process loses no write that returned.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string_view>
#include <unordered_map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;

namespace ct {

class PreferencesStore {
public:
    using Value = std::variant<int32_t, float, std::string>;

    // Opens (or creates) the store file. A file that exists but cannot be
    // opened or read as a store is moved aside under a new name with an
    // error line, and a fresh store is started; it is never overwritten in
    // place. If even a fresh file cannot be made (read-only directory, full
    // disk) the store runs in memory and says so in the log.
    explicit PreferencesStore(std::filesystem::path file);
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
    // a store made without a file, stored in memory). False when the disk
    // write failed, also while a store that could not open its file runs in
    // memory; the value is still visible to reads for this run.
    bool SetInt(const std::string& key, int32_t value);
    bool SetFloat(const std::string& key, float value);
    bool SetString(const std::string& key, const std::string& value);

    // Checkpoints the write-ahead log into the main file and syncs it.
    void Save();
    // Removes every key (the "prefs reset" tool command; the game never calls it).
    void DeleteAll();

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

    // Default store location: $XDG_DATA_HOME/citytrades (or
    // ~/.local/share/citytrades) unless a data directory is given.
    static std::filesystem::path DefaultDataDir();

    // Called after each write that reached the disk (the kill test's side
    // channel of acknowledged writes). Null by default.
    using WriteObserver = void (*)(const std::string& key, const Value& value);
    void SetWriteObserver(WriteObserver observer) { observer_ = observer; }
    static constexpr const char* kFileName = "prefs.sqlite";

private:
    // Why an open attempt failed decides what happens to the file: only a
    // file that is not a readable store of ours is moved aside; one we just
    // cannot reach (permissions, full disk, locked) is left alone.
    enum class OpenOutcome { Ok, BadFile, Unusable };

    bool Write(const std::string& key, const Value& value);
    bool OpenDatabase(std::string& error);
    void CloseDatabase();
    OpenOutcome TryOpen(std::string& reason);
    void LoadReadOnly();
    OpenOutcome CheckStore(bool& fresh, std::string& reason);
    OpenOutcome LoadRows(std::string& reason);
    OpenOutcome PrepareWrites(bool fresh, std::string& reason);
    bool MoveAside(std::string& error);
    int Persist(const std::string& key, const Value& value);
    void PersistUnsaved();
    void ReportWriteFailure(int kind, const std::string& key, const std::string& reason);

    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    struct Statements;
    std::unique_ptr<Statements> stmts_;
    Values values_;
    WriteObserver observer_ = nullptr;
    std::optional<std::filesystem::path> movedAside_;
    // Keys whose last write did not reach the disk; retried after the next
    // write that does, so a disk that fills up and frees again loses nothing.
    std::set<std::string> unsaved_;
    // Kinds of write failure already logged during the current run of failures.
    std::set<int> loggedFailures_;
};

// The store the running game uses (set by the app at start).
PreferencesStore& Prefs();
void SetPrefs(PreferencesStore* store);

}  // namespace ct
