#pragma once
// The game's log: levelled lines, echoed to the console and kept in memory so
// tests and the headless front end can read what the game said.
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace ct {

enum class LogLevel { Debug, Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    static void Write(LogLevel level, std::string_view text);
    static void Debug(std::string_view text) { Write(LogLevel::Debug, text); }
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }

    // Captured lines (bounded ring; oldest dropped first).
    static std::vector<LogLine> Lines();
    static void Clear();
    static bool Contains(std::string_view text);
    static int Count(std::string_view text);  // lines equal to text
    static int ErrorCount();

    // Console echo: off in tests, on in the game. Debug lines are echoed
    // only when verbose.
    static void SetEcho(bool echo);
    static void SetVerbose(bool verbose);
    static void SetCapacity(size_t lines);
};

const char* ToString(LogLevel level);

}  // namespace ct
