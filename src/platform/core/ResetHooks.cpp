/*
 * Keeps one process-wide list of function pointers, filled by Add without duplicates and run in
 * order by RunAll.
 */
#include "platform/core/ResetHooks.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace ct {

namespace {
// A setting may first change on another thread (the clipboard).
struct HookList {
    std::mutex mutex;
    std::vector<ResetHooks::Hook> hooks;
};
HookList& List() {
    static HookList list;
    return list;
}
}  // namespace

void ResetHooks::Add(Hook hook) {
    if (!hook) return;
    auto& l = List();
    std::lock_guard lock(l.mutex);
    if (std::find(l.hooks.begin(), l.hooks.end(), hook) == l.hooks.end()) l.hooks.push_back(hook);
}

void ResetHooks::RunAll() {
    std::vector<Hook> hooks;
    {
        auto& l = List();
        std::lock_guard lock(l.mutex);
        // Copied so the hooks run with the mutex released; a hook that calls Add would otherwise
        // lock it twice on one thread.
        hooks = l.hooks;
    }
    for (Hook hook : hooks) hook();
}

}  // namespace ct
