#include "platform/core/ScreenshotRequest.h"

#include "platform/core/Log.h"

namespace ct {

bool ScreenshotRequest::Ask(const std::filesystem::path& file) {
    if (!taker_) return false;
    // Two in one frame would be the same picture: the later name wins and
    // the earlier is said to be dropped, not silently lost.
    if (pending_) Log::Warning("screenshot: " + pending_->string() + " replaced by " + file.string() + " in one frame");
    pending_ = file;
    return true;
}

std::optional<std::filesystem::path> ScreenshotRequest::Take() {
    std::optional<std::filesystem::path> f = std::move(pending_);
    pending_.reset();
    return f;
}

void ScreenshotRequest::SetTaker(bool present) {
    taker_ = present;
    if (!present) pending_.reset();
}

}  // namespace ct
