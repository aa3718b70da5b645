#pragma once
// The system clipboard as the engine layer sees it. The window front end
// plugs in the real one; without a window (headless, tests) the text is
// kept in memory, so a share can still be read back (until the next
// Engine::Reset).
#include <string>

namespace ct {

class Clipboard {
public:
    using SetHook = bool (*)(const std::string& text);
    using GetHook = std::string (*)();

    // Null hooks fall back to the in-memory clipboard.
    static void SetHooks(SetHook set, GetHook get);
    // False when the system clipboard refused the text (it is still kept
    // in memory).
    static bool SetText(const std::string& text);
    static std::string GetText();
};

}  // namespace ct
