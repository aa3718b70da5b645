// One game per data folder: the lock is exclusive, names its holder, waits
// a moment for one that is closing, and goes with the process.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

#include "platform/core/DataDirLock.h"
#include "platform/prefs/PrefsTempDir.h"

namespace ct {
namespace {

using std::chrono::milliseconds;

TEST(DataDirLock, OneHolderAtATimeAndTheOthersLearnWho) {
    test::PrefsTempDir dir;
    const auto folder = dir.path() / "new" / "citytrades";
    {
        const DataDirLock first(folder, milliseconds(0));
        EXPECT_TRUE(first.held());
        EXPECT_TRUE(std::filesystem::is_directory(folder));
        const DataDirLock second(folder, milliseconds(0));
        EXPECT_FALSE(second.held());
        EXPECT_TRUE(second.inUse());
        EXPECT_EQ(second.holder(), getpid());
        EXPECT_EQ(second.InUseText(),
                  "the save in " + folder.string() + " is in use by process " + std::to_string(getpid()));
    }
    EXPECT_TRUE(DataDirLock(folder, milliseconds(0)).held());  // let go with the object

    // Held by a process that is then killed: free again at once.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    if (child == 0) {
        const DataDirLock mine(folder, milliseconds(0));
        const char ok = mine.held() ? 'y' : 'n';
        if (write(ready[1], &ok, 1) != 1) _exit(1);
        pause();
        _exit(0);
    }
    char ok = 0;
    ASSERT_EQ(read(ready[0], &ok, 1), 1);
    ASSERT_EQ(ok, 'y');
    const auto asked = std::chrono::steady_clock::now();
    const DataDirLock waiting(folder, milliseconds(300));
    EXPECT_GE(std::chrono::steady_clock::now() - asked, milliseconds(300));
    EXPECT_EQ(waiting.holder(), child);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    EXPECT_TRUE(DataDirLock(folder, milliseconds(0)).held());
    close(ready[0]);
    close(ready[1]);
}

}  // namespace
}  // namespace ct
