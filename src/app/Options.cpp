#include "app/Options.h"

#include "platform/core/StrictNumber.h"
#include "stunt/StuntManager.h"

namespace ct {

const char* Options::Usage() {
    return "usage:\n"
           "  citytrades [--headless] [--scene NAME] [--seconds N] [--data-dir DIR] [--assets DIR]\n"
           "             [--script FILE] [--autoplay [--courses N|all]] [--screenshot FILE [--screenshot-after S]]\n"
           "             [--verbose] [--random-play SEED [--events N]]\n"
           "  citytrades prefs list|get KEY|set KEY int|float|string VALUE|reset [--data-dir DIR]\n"
           "  citytrades check-scenes [--assets DIR]\n"
           "\n"
           "  --autoplay         plays the story by itself; with --scene StuntMode, stunt courses instead\n"
           "  --courses N|all    how many stunt courses the autoplay plays in turn, from the stored level\n"
           "                     (1 unless told; all: the ten, each once)\n";
}

namespace {

// Seconds: a plain decimal number, finite and not negative.
bool ParseSeconds(const std::string& s, double& out) {
    const std::optional<double> v = ParseStrict<double>(s);
    if (!v || *v < 0) return false;
    out = *v;
    return true;
}

// A whole number from 1, or "all" for every stunt course once.
bool ParseCourses(const std::string& s, int& out) {
    if (s == "all") {
        out = StuntManager::kLevels;
        return true;
    }
    const std::optional<int> n = ParseStrict<int>(s);
    if (!n || *n < 1 || *n > 1000000) return false;
    out = *n;
    return true;
}

}  // namespace

std::string Options::Parse(int argc, char** argv, Options& o) {
    std::vector<std::string> args(argv + 1, argv + argc);
    size_t i = 0;
    if (!args.empty() && args[0] == "prefs") {
        o.mode = Mode::Prefs;
        i = 1;
    } else if (!args.empty() && args[0] == "check-scenes") {
        o.mode = Mode::CheckScenes;
        i = 1;
    }
    auto value = [&](const std::string& flag, std::string& out) -> std::string {
        if (i + 1 >= args.size()) return flag + " needs a value";
        out = args[++i];
        return {};
    };
    for (; i < args.size(); ++i) {
        const std::string& a = args[i];
        std::string v;
        if (a == "--data-dir") {
            if (auto e = value(a, v); !e.empty()) return e;
            // An empty name would put the player's files in whatever folder
            // the game was started from.
            if (v.empty()) return "--data-dir needs a folder, not an empty name";
            o.dataDir = v;
        } else if (a == "--assets") {
            if (auto e = value(a, v); !e.empty()) return e;
            if (v.empty()) return "--assets needs a folder, not an empty name";
            o.assetsDir = v;
        } else if (o.mode == Mode::Prefs) {
            o.toolArgs.push_back(a);
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--verbose") {
            o.verbose = true;
        } else if (a == "--help" || a == "-h") {
            o.mode = Mode::Help;
        } else if (a == "--scene") {
            if (auto e = value(a, v); !e.empty()) return e;
            o.scene = v;
        } else if (a == "--script") {
            if (auto e = value(a, v); !e.empty()) return e;
            o.script = v;
        } else if (a == "--screenshot") {
            if (auto e = value(a, v); !e.empty()) return e;
            o.screenshot = v;
        } else if (a == "--ack-fd") {
            if (auto e = value(a, v); !e.empty()) return e;
            const std::optional<int> fd = ParseStrict<int>(v);
            if (!fd || *fd < 3 || *fd > 1024) return "--ack-fd: not a file descriptor from 3 to 1024: " + v;
            o.ackFd = *fd;
        } else if (a == "--courses") {
            if (auto e = value(a, v); !e.empty()) return e;
            if (!ParseCourses(v, o.courses)) return "--courses: not a number of courses or \"all\": \"" + v + "\"";
        } else if (a == "--random-play" || a == "--events") {
            if (auto e = value(a, v); !e.empty()) return e;
            const std::optional<uint64_t> n = ParseStrict<uint64_t>(v);
            if (!n) return a + ": not a whole number from 0 to 18446744073709551615: \"" + v + "\"";
            if (a == "--random-play") o.randomSeed = *n;
            else o.randomEvents = *n;
        } else if (a == "--seconds" || a == "--screenshot-after" || a == "--memory-report") {
            if (auto e = value(a, v); !e.empty()) return e;
            double d = 0;
            if (!ParseSeconds(v, d)) return a + ": not a number of seconds: \"" + v + "\"";
            if (a == "--seconds") o.seconds = d;
            else if (a == "--memory-report") o.memoryReport = d;
            else o.screenshotAfter = d;
        } else {
            return "unknown argument: " + a;
        }
    }
    return {};
}

}  // namespace ct
