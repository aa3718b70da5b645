#pragma once
// A screenshot asked for by the game or a script, saved by the window front
// end once the frame is drawn (as F12 saves one). A headless run draws
// nothing, so it has no taker and the request is refused.
#include <filesystem>
#include <optional>

namespace ct {

class ScreenshotRequest {
public:
    // False (nothing asked) when no window is there to draw the frame.
    static bool Ask(const std::filesystem::path& file);
    // The file asked for since the last call, if any.
    static std::optional<std::filesystem::path> Take();
    static void SetTaker(bool present);
    static bool HasTaker() { return taker_; }

private:
    static inline bool taker_ = false;
    static inline std::optional<std::filesystem::path> pending_;
};

}  // namespace ct
