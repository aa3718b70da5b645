// The replay reader: any bytes are either a replay that writes back to the
// same bytes, or refused with a reason; never a crash, a hang or a huge
// allocation.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "stunt/replay/ReplayFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string reason;
    const std::optional<ct::ReplayFile> run = ct::ReplayFile::Parse(std::span(data, size), reason);
    if (!run) {
        if (reason.empty()) __builtin_trap();
        return 0;
    }
    // A run read back is written the same, save runs the writer folds
    // differently (two runs of one value are one on the way out).
    std::string again;
    const std::vector<uint8_t> bytes = run->Serialize();
    const std::optional<ct::ReplayFile> back = ct::ReplayFile::Parse(bytes, again);
    if (!back || back->steps != run->steps || back->frames != run->frames || back->track != run->track ||
        back->restarts != run->restarts)
        __builtin_trap();
    (void)run->PoseAt(static_cast<double>(size) * 0.01);
    return 0;
}
