// Kills the game with SIGKILL at random moments while it plays, then checks
// that the store opens cleanly and holds every write the game had reported
// as durable (the game reports them on a pipe of the test's own).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <chrono>
#include <filesystem>
#include <map>
#include <random>
#include <sstream>
#include <thread>

#include "platform/core/Log.h"
#include "platform/prefs/PreferencesStore.h"

namespace ct {
namespace {

using Value = PreferencesStore::Value;

// Accepts digits and lower-case letters only: '7' gives 7 and 'c' gives 12. The digits come before
// the letters in ASCII, so one comparison tells them apart.
int Hex(char c) { return c <= '9' ? c - '0' : c - 'a' + 10; }

// Parses the acknowledgement lines; the last value per key wins.
std::map<std::string, Value> ParseAcks(const std::string& text, int& lines) {
    std::map<std::string, Value> acked;
    std::istringstream in(text);
    std::string line;
    lines = 0;
    while (std::getline(in, line)) {
        if (in.eof()) break;  // a torn last line (no newline) does not count
        // A line is key, type and value, separated by tabs. Lines with fewer than two tabs are
        // skipped and not counted.
        size_t t1 = line.find('\t'), t2 = line.find('\t', t1 + 1);
        if (t1 == std::string::npos || t2 == std::string::npos) continue;
        std::string key = line.substr(0, t1), type = line.substr(t1 + 1, t2 - t1 - 1), v = line.substr(t2 + 1);
        if (type == "i") acked[key] = static_cast<int32_t>(std::stol(v));
        else if (type == "f") acked[key] = std::bit_cast<float>(static_cast<uint32_t>(std::stoul(v)));
        else {
            std::string s;
            // Strings arrive as two hex digits per byte, which lets them contain tabs and line
            // breaks: "4142" becomes "AB".
            for (size_t i = 0; i + 1 < v.size(); i += 2) s += static_cast<char>(Hex(v[i]) * 16 + Hex(v[i + 1]));
            acked[key] = s;
        }
        ++lines;
    }
    return acked;
}

// The types must agree before the values do. Floats are compared by their bits, so a NaN equals
// itself and 0.0 differs from -0.0.
bool Same(const Value& a, const Value& b) {
    if (a.index() != b.index()) return false;
    if (auto* f = std::get_if<float>(&a))
        return std::bit_cast<uint32_t>(*f) == std::bit_cast<uint32_t>(std::get<float>(b));
    return a == b;
}

TEST(KillTest, AKilledGameLosesNoAcknowledgedWrite) {
    const int trials = std::getenv("CT_KILL_TRIALS") ? std::atoi(std::getenv("CT_KILL_TRIALS")) : 40;
    // The fixed seed repeats the same delays in each run, though where the game is at the kill
    // still depends on the machine.
    std::mt19937 rng(20261223);
    const auto dir = std::filesystem::temp_directory_path() / ("ct-kill-" + std::to_string(getpid()));
    int lost = 0, corrupt = 0, totalAcks = 0;
    for (int trial = 0; trial < trials; ++trial) {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            // Descriptor 9 is the number handed to the game as --ack-fd below, and it stays open
            // across exec.
            dup2(fds[1], 9);
            int devnull = ::open("/dev/null", O_WRONLY);
            dup2(devnull, 1);
            dup2(devnull, 2);
            std::string seed = std::to_string(trial + 1);
            std::string data = dir.string();
            // The event count is far more than the game can play before the kill; a game that
            // ended by itself would fail the trial.
            execl(CT_BINARY, CT_BINARY, "--headless", "--random-play", seed.c_str(), "--events", "100000000",
                  "--data-dir", data.c_str(), "--ack-fd", "9", static_cast<char*>(nullptr));
            // Reached only if exec fails. _exit leaves at once, without running the test program's
            // own exit handlers in the child.
            _exit(127);
        }
        // The parent must give up its copy of the write end, or the reader would never see the end
        // of the pipe and join would hang.
        close(fds[1]);
        std::string acks;
        // The pipe is emptied while the game plays, since a full pipe would block the game's
        // writes.
        std::thread reader([&] {
            char buf[4096];
            ssize_t n;
            while ((n = read(fds[0], buf, sizeof buf)) > 0) acks.append(buf, static_cast<size_t>(n));
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(std::uniform_int_distribution<int>(20, 400)(rng)));
        kill(pid, SIGKILL);
        int status = 0;
        // Waiting here makes sure the game is gone before its store is opened.
        waitpid(pid, &status, 0);
        // The thread fills acks, so it must have finished before the text is parsed.
        reader.join();
        close(fds[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "trial " << trial << ": the game ended before it was killed";

        int lines = 0;
        auto acked = ParseAcks(acks, lines);
        totalAcks += lines;
        Log::Clear();
        PreferencesStore store(dir / PreferencesStore::kFileName);
        if (store.movedAside() || !store.persistent()) {
            ++corrupt;
            continue;
        }
        // Only the one write that was in flight at the kill may differ.
        int differing = 0;
        for (auto& [key, value] : acked) {
            auto stored = store.Get(key);
            // A key that is missing altogether counts the same as one with another value.
            if (!stored || !Same(*stored, value)) ++differing;
        }
        // The first difference is forgiven in each trial: three differing keys count as two lost.
        if (differing > 1) lost += differing - 1;
    }
    std::filesystem::remove_all(dir);
    std::cout << "kill test: " << trials << " trials, " << totalAcks << " acknowledged writes, " << lost << " lost, "
              << corrupt << " corrupt stores\n";
    EXPECT_EQ(lost, 0);
    EXPECT_EQ(corrupt, 0);
    EXPECT_GT(totalAcks, trials);  // the game really was writing
}

}  // namespace
}  // namespace ct
