// What the preferences store costs per read and per write, next to the way
// preferences are often kept: one XML file rewritten and synced on every
// change.
#include "BenchMain.h"
#include "platform/prefs/PreferencesStore.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

namespace {
namespace fs = std::filesystem;

constexpr int kKeys = 100;

// Benchmarks write real files: TMPDIR decides which disk is measured.
class BenchDir {
public:
    BenchDir() {
        std::string pattern = (fs::temp_directory_path() / "ct-prefs-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        path_ = pattern;
    }
    ~BenchDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

std::string KeyName(int i) { return "Key" + std::to_string(i); }

void Fill(ct::PreferencesStore& store) {
    for (int i = 0; i < kKeys; ++i) store.SetInt(KeyName(i), i);
}

void BM_CachedGetInt(benchmark::State& state) {
    BenchDir dir;
    ct::PreferencesStore store(dir.path() / "prefs.sqlite");
    Fill(store);
    const std::string key = KeyName(42);
    for (auto _ : state) benchmark::DoNotOptimize(store.GetInt(key));
}
BENCHMARK(BM_CachedGetInt);

// The read a store without a cache would make: one prepared SELECT each time.
void BM_SqliteSelectPerRead(benchmark::State& state) {
    BenchDir dir;
    const fs::path file = dir.path() / "prefs.sqlite";
    ct::PreferencesStore store(file);
    Fill(store);
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* select = nullptr;
    sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &select, nullptr);
    const std::string key = KeyName(42);
    for (auto _ : state) {
        sqlite3_bind_text(select, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (sqlite3_step(select) != SQLITE_ROW) state.SkipWithError("key not found");
        benchmark::DoNotOptimize(sqlite3_column_int(select, 0));
        sqlite3_reset(select);
    }
    sqlite3_finalize(select);
    sqlite3_close(db);
}
BENCHMARK(BM_SqliteSelectPerRead);

void BM_DurableSetInt(benchmark::State& state) {
    BenchDir dir;
    ct::PreferencesStore store(dir.path() / "prefs.sqlite");
    Fill(store);
    const std::string key = KeyName(42);
    int32_t value = 0;
    for (auto _ : state)
        if (!store.SetInt(key, ++value)) state.SkipWithError("write failed");
}
BENCHMARK(BM_DurableSetInt);

// A write followed by Save(): checkpoint and sync, as after a daily-reward claim.
void BM_SetIntAndSave(benchmark::State& state) {
    BenchDir dir;
    ct::PreferencesStore store(dir.path() / "prefs.sqlite");
    Fill(store);
    const std::string key = KeyName(42);
    int32_t value = 0;
    for (auto _ : state) {
        store.SetInt(key, ++value);
        store.Save();
    }
}
BENCHMARK(BM_SetIntAndSave);

// The classic way: every change rewrites the whole file, synced, then
// renamed over the old one.
void BM_XmlRewriteWithFsync(benchmark::State& state) {
    BenchDir dir;
    const fs::path file = dir.path() / "prefs.xml";
    const fs::path temp = dir.path() / "prefs.xml.tmp";
    std::map<std::string, int> values;
    for (int i = 0; i < kKeys; ++i) values[KeyName(i)] = i;
    int32_t value = 0;
    for (auto _ : state) {
        values[KeyName(42)] = ++value;
        std::string xml = "<?xml version='1.0' encoding='utf-8' standalone='yes' ?>\n<map>\n";
        for (const auto& [k, v] : values) xml += "    <int name=\"" + k + "\" value=\"" + std::to_string(v) + "\" />\n";
        xml += "</map>\n";
        const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd < 0 || write(fd, xml.data(), xml.size()) != static_cast<ssize_t>(xml.size()) || fsync(fd) != 0)
            state.SkipWithError("write failed");
        if (fd >= 0) close(fd);
        if (std::rename(temp.c_str(), file.c_str()) != 0) state.SkipWithError("rename failed");
    }
}
BENCHMARK(BM_XmlRewriteWithFsync);

}  // namespace

int main(int argc, char** argv) { return ct::bench::Main(argc, argv); }
