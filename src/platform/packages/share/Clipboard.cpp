#include "platform/packages/share/Clipboard.h"

#include <mutex>

#include "platform/core/ResetHooks.h"

namespace ct {

namespace {
struct ClipboardState {
    std::mutex mutex;
    Clipboard::SetHook set = nullptr;
    Clipboard::GetHook get = nullptr;
    std::string text;
};
ClipboardState& State() {
    static ClipboardState s;
    return s;
}
// The in-memory text is forgotten at an engine reset; the hooks belong to
// the window front end, which takes them away when it closes.
void ForgetText() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.text.clear();
}
}  // namespace

void Clipboard::SetHooks(SetHook set, GetHook get) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.set = set;
    s.get = get;
}

bool Clipboard::SetText(const std::string& text) {
    auto& s = State();
    SetHook set = nullptr;
    {
        std::lock_guard lock(s.mutex);
        s.text = text;
        set = s.set;
    }
    ResetHooks::Add(&ForgetText);
    return set ? set(text) : true;
}

std::string Clipboard::GetText() {
    auto& s = State();
    GetHook get = nullptr;
    {
        std::lock_guard lock(s.mutex);
        get = s.get;
        if (!get) return s.text;
    }
    return get();
}

}  // namespace ct
