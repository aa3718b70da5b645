#pragma once
// `citytrades --headless --replay FILE`: plays a saved run back from its
// start state, frame by frame as it was recorded, in a store of its own (the
// player's saves are never opened), and prints where and when it ended next
// to where and when the recording says it did.
#include <filesystem>
#include <iosfwd>

namespace ct {

class ReplayRun {
public:
    // kExitOk when the ends are the same to the bit; kExitReplayDiffers when
    // they are not, or the file was refused (the reason on `err`).
    static int Play(const std::filesystem::path& file, std::ostream& out, std::ostream& err);
};

}  // namespace ct
