// The program from the outside, where saves could be lost: a second game on
// a folder in use, a store busy for a whole run, the prefs tool and its
// types, and command lines that must be refused.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <string>
#include <thread>

#include "platform/prefs/PreferencesStore.h"
#include "support/RunProgram.h"

namespace ct {
namespace {

// Each test gets a folder of its own under the system's temporary directory, with a random number
// in its name so that runs side by side do not share saves. data() begins with a space and quotes
// the path, so it can be glued straight onto any command line.
class SaveGuard : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device rd;
        dir_ = std::filesystem::temp_directory_path() / ("ct-guard-" + std::to_string(rd()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::string data() const { return " --data-dir '" + dir_.string() + "'"; }
    std::filesystem::path dir_;
};

// A headless game with its durable writes reported on a pipe.
struct Game {
    pid_t pid = -1;
    int acks = -1;
};

// Forks and execs the game rather than using RunProgram, which returns only when the program is
// done: the caller needs a live pid to kill. The caller owns both results, waiting on pid and
// handing acks to ReadAcks, which closes it. If pipe or fork fails, pid is -1.
Game StartGame(const std::filesystem::path& dir, const char* seed) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        // Descriptor 9 survives the exec and matches the number given to --ack-fd below.
        dup2(fds[1], 9);
        const int devnull = ::open("/dev/null", O_WRONLY);
        dup2(devnull, 1);
        dup2(devnull, 2);
        execl(CT_BINARY, CT_BINARY, "--headless", "--random-play", seed, "--events", "100000000", "--data-dir",
              dir.c_str(), "--ack-fd", "9", static_cast<char*>(nullptr));
        // Reached only if the exec failed. _exit skips the test process's own exit handlers and
        // buffered output, which the child has copies of.
        _exit(127);
    }
    // The parent must drop its write end, or ReadAcks would never see the end of the stream after
    // the game dies.
    close(fds[1]);
    return {pid, fds[0]};
}

// The last acknowledged value per key: "key<TAB>type<TAB>value" lines.
std::map<std::string, std::string> ReadAcks(int fd, size_t& lines) {
    std::string text;
    char buf[4096];
    ssize_t n;
    while ((n = read(fd, buf, sizeof buf)) > 0) text.append(buf, static_cast<size_t>(n));
    close(fd);
    std::map<std::string, std::string> last;
    lines = 0;
    size_t start = 0, end;
    // A last line cut off by a kill has no newline and is not counted. "Coins\ti\t5\n" then
    // "Coins\ti\t7\n" leaves Coins as "i\t7" with lines at 2, so lines counts writes, not keys.
    while ((end = text.find('\n', start)) != std::string::npos) {
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        const size_t tab = line.find('\t');
        if (tab == std::string::npos) continue;
        last[line.substr(0, tab)] = line.substr(tab + 1);
        ++lines;
    }
    return last;
}

// Spells a stored value as the acknowledgements do, so the two compare as text. Floats go by their
// bits, which avoids rounding: 1.0f gives "f\t1065353216". Strings go as hex, so a tab or newline
// inside one cannot break the line format: "A\n" gives "s\t410a".
std::string AsAck(const PreferencesStore::Value& v) {
    if (auto* i = std::get_if<int32_t>(&v)) return "i\t" + std::to_string(*i);
    if (auto* f = std::get_if<float>(&v)) return "f\t" + std::to_string(std::bit_cast<uint32_t>(*f));
    static const char* kHex = "0123456789abcdef";
    std::string s = "s\t";
    for (unsigned char c : std::get<std::string>(v)) s += {kHex[c >> 4], kHex[c & 15]};
    return s;
}

TEST_F(SaveGuard, ASecondGameOnAFolderInUseExitsAndWritesNothing) {
    Game first = StartGame(dir_, "1");
    ASSERT_GT(first.pid, 0);
    // Until the first game is surely playing (and so holds the folder).
    for (int i = 0; i < 100 && !std::filesystem::exists(dir_ / "prefs.sqlite-wal"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // More time for writes to build up, as over 100 are expected below.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));

    Game second = StartGame(dir_, "2");
    int status = 0;
    waitpid(second.pid, &status, 0);
    size_t secondAcks = 0;
    ReadAcks(second.acks, secondAcks);
    // Death by a signal counts as -1, so a crash is not taken for a refusal.
    const int secondCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    EXPECT_EQ(secondCode, 7) << status;
    EXPECT_EQ(secondAcks, 0u);
    // A third launch, because StartGame sends the game's output to /dev/null and the message has
    // to be read here.
    const ProgramRun said = RunProgram("--headless --seconds 1" + data());
    EXPECT_EQ(said.code, 7);
    EXPECT_NE(said.out.find("is in use by process " + std::to_string(first.pid)), std::string::npos) << said.out;

    // SIGKILL cannot be caught, so the game gets no chance to save on its way out. The pipe still
    // holds the acknowledgements already written, which are read after the wait.
    kill(first.pid, SIGKILL);
    waitpid(first.pid, &status, 0);
    size_t firstAcks = 0;
    const auto acked = ReadAcks(first.acks, firstAcks);
    ASSERT_GT(firstAcks, 100u);
    // Everything the first game made durable is in the store (the one
    // write in flight at the kill aside).
    PreferencesStore store(dir_ / PreferencesStore::kFileName, PreferencesStore::Access::Read);
    ASSERT_EQ(store.openError(), "");
    // One key may differ: a value can reach the store just before the kill cuts off its
    // acknowledgement. If the last line says 7 and the store holds 8, differing is 1 and the
    // printed loss is 0.
    int differing = 0;
    for (const auto& [key, value] : acked) {
        const auto stored = store.Get(key);
        if (!stored || AsAck(*stored) != value) ++differing;
    }
    std::cout << "second game: exit " << secondCode << ", " << secondAcks << " writes; first game: " << firstAcks
              << " acknowledged writes over " << acked.size() << " keys, " << std::max(differing - 1, 0) << " lost\n";
    EXPECT_LE(differing, 1) << "of " << acked.size() << " keys";
}

TEST_F(SaveGuard, AStoreBusyForAWholeRunSaysSoAndExitsSix) {
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((dir_ / "prefs.sqlite").c_str(), &other), SQLITE_OK);
    // IMMEDIATE takes the write lock at once, where a plain BEGIN would wait for a first write and
    // leave the game free to save. RunProgram returns before the COMMIT, so the lock outlasts the
    // run.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    const ProgramRun r = RunProgram("--headless --seconds 3" + data());
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(r.code, 6) << r.out;
    EXPECT_NE(r.out.find("Progress is not being saved: the save file is busy in another program"), std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("saved values could not be written to"), std::string::npos) << r.out;
}

TEST_F(SaveGuard, ThePrefsToolKeepsAKeysTypeUnlessAsked) {
    ASSERT_EQ(RunProgram("prefs set Coins int 2000" + data()).code, 0);
    const ProgramRun refused = RunProgram("prefs set Coins string 5" + data());
    EXPECT_NE(refused.code, 0);
    EXPECT_NE(refused.out.find("\"Coins\" holds an int (2000)"), std::string::npos) << refused.out;
    // The refused command must also have left the old value in place.
    EXPECT_EQ(RunProgram("prefs get --typed Coins" + data()).out, "int 2000\n");
    EXPECT_EQ(RunProgram("prefs set --change-type Coins string 5" + data()).code, 0);
    EXPECT_EQ(RunProgram("prefs get --typed Coins" + data()).out, "string 5\n");
}

TEST_F(SaveGuard, BadCommandLinesAreRefusedWithTheReason) {
    const std::string folder = "'" + dir_.string() + "'";
    struct Case {
        std::string args;
        const char* said;
    };
    const Case cases[] = {
        {"--headless --random-play 1 --events ' -5' --seconds 1" + data(), "--events: not a whole number"},
        {"--headless --seconds 1 --speed 2" + data(), "unknown argument: --speed"},
        {"--headless --seconds 1 --data-dir ''", "--data-dir needs a folder"},
        {"--headless --seconds 1 --script " + folder + data(), "is a folder, not a file"},
        // A stream with no end in sight, like /dev/zero, but one that stops
        // after 4 MB so that a reader without a limit does not eat memory.
        {"--headless --script '" + (dir_ / "zeros").string() + "'" + data(), "is larger than 1 MB"},
    };
    ASSERT_EQ(mkfifo((dir_ / "zeros").c_str(), 0600), 0);
    // The game may stop reading before the 4 MB are through. With the signal ignored, write fails
    // and ends the loop instead of killing the test process.
    signal(SIGPIPE, SIG_IGN);
    // Opening a fifo for writing blocks until someone reads it, so this needs a thread: it waits
    // through the earlier cases until the last one opens the fifo. Without a case that does, the
    // join below would not return. 64 chunks of 65536 bytes make the 4 MB.
    std::thread zeros([&] {
        const int fd = ::open((dir_ / "zeros").c_str(), O_WRONLY);
        const std::string chunk(65536, '\0');
        for (int i = 0; fd >= 0 && i < 64 && ::write(fd, chunk.data(), chunk.size()) > 0; ++i) {
        }
        if (fd >= 0) ::close(fd);
    });
    for (const Case& c : cases) {
        const ProgramRun r = RunProgram(c.args);
        EXPECT_EQ(r.code, 2) << c.args << "\n" << r.out;
        EXPECT_NE(r.out.find(c.said), std::string::npos) << c.args << "\n" << r.out;
    }
    zeros.join();
}

}  // namespace
}  // namespace ct
