#pragma once
// One game at a time on a data folder: an exclusive lock on the folder
// itself, held for as long as the object lives. Two games on one folder would
// each keep their own picture of the progress and write over each other; the
// second one learns who has it and can say so. The prefs tool takes the same
// lock for its changes. The lock goes with the process, also when killed.
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>

namespace ct {

class DataDirLock {
public:
    // Creates the folder when it is missing, then tries for the lock for up
    // to `wait` (a game that is just closing lets go of it in a moment).
    DataDirLock(const std::filesystem::path& dir, std::chrono::milliseconds wait);
    ~DataDirLock();
    DataDirLock(const DataDirLock&) = delete;
    DataDirLock& operator=(const DataDirLock&) = delete;

    bool held() const { return fd_ >= 0 && held_; }
    // Another process has the folder: its id, or 0 when that cannot be told.
    bool inUse() const { return inUse_; }
    pid_t holder() const { return holder_; }
    // Why no lock could be taken other than its being in use (no folder,
    // no permission); empty otherwise.
    const std::string& error() const { return error_; }
    // "the save in DIR is in use by process N"
    std::string InUseText() const;

private:
    static pid_t FindHolder(dev_t dev, ino_t ino);

    std::filesystem::path dir_;
    int fd_ = -1;
    bool held_ = false;
    bool inUse_ = false;
    pid_t holder_ = 0;
    std::string error_;
};

}  // namespace ct
