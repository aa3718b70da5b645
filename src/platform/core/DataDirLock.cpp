/*
 * Takes an exclusive flock on the data folder, trying again until the wait runs out. The
 * constructor does all the work and ends held, in use by another, or with an error text; the
 * descriptor stays open until the destructor.
 */
#include "platform/core/DataDirLock.h"

#include "platform/core/StrictNumber.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

namespace ct {

DataDirLock::DataDirLock(const std::filesystem::path& dir, std::chrono::milliseconds wait) : dir_(dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir_, ec);
    if (ec) {
        error_ = "cannot create folder " + dir_.string() + ": " + ec.message();
        return;
    }
    // Close-on-exec keeps a program started from here from inheriting the descriptor and, with it,
    // the lock.
    fd_ = ::open(dir_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) {
        error_ = "cannot open folder " + dir_.string() + ": " + std::strerror(errno);
        return;
    }
    const auto giveUp = std::chrono::steady_clock::now() + wait;
    while (true) {
        // A blocking flock has no time limit, hence short tries. The first comes before the clock
        // is checked, so a wait of 0 still gets one; a wait of 50 ms tries at about 0, 20, 40 and
        // 60.
        if (flock(fd_, LOCK_EX | LOCK_NB) == 0) {
            held_ = true;
            return;
        }
        if (errno != EWOULDBLOCK && errno != EINTR) {
            error_ = "cannot lock folder " + dir_.string() + ": " + std::strerror(errno);
            return;
        }
        if (std::chrono::steady_clock::now() >= giveUp) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    inUse_ = true;
    struct stat st;
    if (fstat(fd_, &st) == 0) holder_ = FindHolder(st.st_dev, st.st_ino);
}

DataDirLock::~DataDirLock() {
    // Closing lets go of the lock, so there is no separate unlock.
    if (fd_ >= 0) ::close(fd_);
}

std::string DataDirLock::InUseText() const {
    return "the save in " + dir_.string() + " is in use by " +
           (holder_ > 0 ? "process " + std::to_string(holder_) : std::string("another process"));
}

// The kernel's table of locks names the process that took each one:
//   "1: FLOCK  ADVISORY  WRITE 4242 fe:00:10953256 0 EOF"
pid_t DataDirLock::FindHolder(dev_t dev, ino_t ino) {
    char id[64];
    // Written as the table writes it, device numbers in hex and inode in decimal, so the two can
    // be compared as text.
    std::snprintf(id, sizeof id, "%02x:%02x:%llu", major(dev), minor(dev), static_cast<unsigned long long>(ino));
    std::ifstream locks("/proc/locks");
    std::string line;
    while (std::getline(locks, line)) {
        std::istringstream words(line);
        std::string number, kind, advisory, mode, pid, file;
        if (!(words >> number >> kind >> advisory >> mode >> pid >> file)) continue;
        if (kind != "FLOCK" || file != id) continue;  // waiters read "->" here
        const std::optional<pid_t> holder = ParseStrict<pid_t>(pid);
        return holder && *holder > 0 ? *holder : 0;
    }
    // The holder may have let go since the last try, or the table may be unreadable; InUseText
    // then says "another process".
    return 0;
}

}  // namespace ct
