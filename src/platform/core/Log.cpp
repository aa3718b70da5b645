/*
 * Writes, reads and settings share one state behind one mutex, so any thread may log. A line is
 * echoed first if the settings allow it, then stored, and the oldest lines are dropped beyond the
 * capacity. The mutex is not recursive, so code that holds it must not call another Log method.
 */
#include "platform/core/Log.h"

#include <cstdio>
#include <deque>

namespace ct {
namespace {
struct LogState {
    std::mutex mutex;
    std::deque<LogLine> lines;
    size_t capacity = 20000;
    bool echo = false;
    bool verbose = false;
};
LogState& State() {
    // Built on first use, so logging also works from static initialisers in other files.
    static LogState s;
    return s;
}
}  // namespace

const char* ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

void Log::Write(LogLevel level, std::string_view text) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // Filters the echo only; debug lines are stored even when verbose is off.
    if (s.echo && (level != LogLevel::Debug || s.verbose)) {
        FILE* out = level >= LogLevel::Warning ? stderr : stdout;
        // The length is passed along because a string_view need not end in a null character.
        if (level == LogLevel::Info) std::fprintf(out, "%.*s\n", static_cast<int>(text.size()), text.data());
        else std::fprintf(out, "[%s] %.*s\n", ToString(level), static_cast<int>(text.size()), text.data());
        std::fflush(out);
    }
    s.lines.push_back({level, std::string(text)});
    while (s.lines.size() > s.capacity) s.lines.pop_front();
}

std::vector<LogLine> Log::Lines() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // A copy, so the caller can walk it without the lock while others write.
    return {s.lines.begin(), s.lines.end()};
}

void Log::Clear() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.lines.clear();
}

bool Log::Contains(std::string_view text) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    for (auto& l : s.lines)
        if (l.text.find(text) != std::string::npos) return true;
    return false;
}

int Log::Count(std::string_view text) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    int n = 0;
    // Whole lines must match here, while Contains accepts a part of a line.
    for (auto& l : s.lines)
        if (l.text == text) ++n;
    return n;
}

int Log::ErrorCount() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    int n = 0;
    for (auto& l : s.lines)
        if (l.level == LogLevel::Error) ++n;
    return n;
}

void Log::SetEcho(bool echo) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.echo = echo;
}

void Log::SetVerbose(bool verbose) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.verbose = verbose;
}

void Log::SetCapacity(size_t lines) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // Zero becomes 1, so the newest line is always kept. A smaller capacity trims nothing until
    // the next Write.
    s.capacity = lines ? lines : 1;
}

}  // namespace ct
