#pragma once
// What the command line asked for.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/core/DisplaySettings.h"

namespace ct {

struct Options {
    enum class Mode { Play, Prefs, CheckScenes, Help, Version };
    Mode mode = Mode::Play;
    bool headless = false;
    bool autoplay = false;
    int courses = 1;  // --courses N|all: stunt courses the autoplay plays in turn
    bool verbose = false;
    std::optional<std::string> scene;
    std::optional<double> seconds;
    std::optional<std::string> dataDir;
    std::optional<std::string> assetsDir;
    std::optional<std::string> script;
    std::optional<std::string> replay;  // --replay FILE
    std::optional<std::string> screenshot;
    double screenshotAfter = 3.0;
    std::optional<uint64_t> randomSeed;    // --random-play SEED
    uint64_t randomEvents = 10000;         // --events N
    double memoryReport = 0;               // --memory-report S: resident memory every S s of game time
    int ackFd = -1;                        // --ack-fd N: durable writes are reported there
    std::optional<int> displayMode;        // --fullscreen / --windowed: DisplaySettings::Mode, this run only
    std::optional<Resolution> resolution;  // --resolution WxH, this run only
    std::optional<std::string> language;   // --lang CODE, this run only
    std::vector<std::string> toolArgs;     // words after "prefs"

    // One flag the game takes: its name (and short form), the value it
    // needs (none for a switch) and what it does, for the parser and --help.
    struct Flag {
        const char* name;
        const char* shortName;  // or null
        const char* value;      // e.g. "NAME"; null for a switch
        const char* help;
    };
    static std::span<const Flag> Flags();

    // Fills `out` or returns an error text.
    static std::string Parse(int argc, char** argv, Options& out);
    // The synopsis, shown under a usage error.
    static const char* Usage();
};

}  // namespace ct
