/*
 * Turns the command line into an Options value, or into one line of error text. Parse walks the
 * words, looks each up in kFlags, lets TakeValue fetch a value where the flag needs one, and hands
 * both to Apply, which checks the value and sets the field. Errors travel as strings, with an
 * empty one meaning success, and the first error ends the parse. The same table supplies the flag
 * list for the help text, so a flag needs both a row in kFlags and a case in Apply.
 */
#include "app/Options.h"

#include <array>

#include "platform/core/DisplaySettings.h"
#include "platform/core/StrictNumber.h"
#include "platform/lang/Language.h"
#include "stunt/StuntManager.h"

namespace ct {
namespace {

// The count must match the rows: a missing row would leave an entry with a null name, which
// FindFlag would compare with a string. The third column decides how a flag is parsed: null makes
// it a switch, anything else makes Parse demand a value and is also the placeholder shown in the
// help.
constexpr std::array<Options::Flag, 22> kFlags{{
    {"--headless", nullptr, nullptr,
     "no window, also where there is a display: fixed frames of 1/60 s, the game's log lines on stdout"},
    {"--scene", nullptr, "NAME", "start in this scene instead of the splash (the names are listed below)"},
    {"--seconds", nullptr, "N",
     "end the run after N seconds of game time (a headless run without a script or --autoplay: 5)"},
    {"--data-dir", nullptr, "DIR", "keep the saves in DIR instead of the default folder (below)"},
    {"--assets", nullptr, "DIR", "read the game's assets from DIR (also the CT_ASSETS variable)"},
    {"--script", nullptr, "FILE",
     "feed the game the commands in FILE, one a line (the README lists them; examples/ has some)"},
    {"--autoplay", nullptr, nullptr, "play the story by itself; with --scene StuntMode, stunt courses instead"},
    {"--courses", nullptr, "N|all",
     "how many stunt courses the autoplay plays in turn, from the stored level (1 unless told; all: the ten, "
     "each once)"},
    {"--screenshot", nullptr, "FILE", "save a PNG of the window to FILE after --screenshot-after, then exit"},
    {"--screenshot-after", nullptr, "S", "seconds of play before --screenshot takes its picture (3 unless told)"},
    {"--random-play", nullptr, "SEED",
     "a seeded monkey presses what is on screen and checks after every event that the progress stays sane"},
    {"--events", nullptr, "N", "how many events --random-play runs (10000 unless told)"},
    {"--replay", nullptr, "FILE",
     "with --headless: play the saved run FILE back and print where and when it ends, beside the recorded end"},
    {"--memory-report", nullptr, "S", "print the resident memory every S seconds of game time"},
    {"--ack-fd", nullptr, "N",
     "report every value that reached the disk on file descriptor N (the kill test's side channel)"},
    {"--fullscreen", nullptr, nullptr, "this run fullscreen, whatever window.json says"},
    {"--windowed", nullptr, nullptr, "this run in a window, whatever window.json says"},
    {"--resolution", nullptr, "WxH", "this run's window size or fullscreen resolution, e.g. 1600x900"},
    {"--lang", nullptr, "CODE", "this run in a language (en, de, es, fr), whatever window.json says"},
    {"--verbose", nullptr, nullptr, "print the debug log lines too"},
    {"--help", "-h", nullptr, "this text"},
    {"--version", nullptr, nullptr, "print the version"},
}};

// Matches whole words only, so "--scene=City" is not found as --scene. The pointer refers to the
// static table and stays valid for the whole run.
const Options::Flag* FindFlag(const std::string& word) {
    for (const Options::Flag& f : kFlags)
        if (word == f.name || (f.shortName && word == f.shortName)) return &f;
    return nullptr;
}

// Any "--word", and the short flags we know; "-1" or "-.5" is a value (a
// bad one, told as such where it goes).
bool LooksLikeFlag(const std::string& word) { return word.rfind("--", 0) == 0 || FindFlag(word); }

// Seconds: a plain decimal number, finite and not negative.
bool ParseSeconds(const std::string& s, double& out) {
    // `out` is written only on success, so a refused value leaves the caller's number as it was.
    // Zero is accepted.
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
    // Zero is refused, and the top of the range is a million courses.
    if (!n || *n < 1 || *n > 1000000) return false;
    out = *n;
    return true;
}

// "1600x900": two whole numbers the window can take.
bool ParseResolution(const std::string& s, Resolution& out) {
    // Splits at the first small x, so "1600X900" has no separator and is refused. Both limits are
    // inclusive and apply to the width and the height separately.
    const size_t x = s.find('x');
    if (x == std::string::npos) return false;
    const std::optional<int> w = ParseStrict<int>(s.substr(0, x)), h = ParseStrict<int>(s.substr(x + 1));
    if (!w || !h || *w < DisplaySettings::kMinSize || *h < DisplaySettings::kMinSize ||
        *w > DisplaySettings::kMaxSize || *h > DisplaySettings::kMaxSize)
        return false;
    out = {*w, *h};
    return true;
}

// The value of the flag at `args[i]`, moving `i` onto it. A flag where the
// value should be is the value forgotten, not a value: taking it would lose
// that flag and report the wrong fault.
std::string TakeValue(const std::vector<std::string>& args, size_t& i, const Options::Flag& f, std::string& out) {
    // Built before the checks because both errors end with it. It reads f.value, so this must be
    // called only for flags that take a value.
    const std::string synopsis = std::string(" (") + f.name + " " + f.value + ")";
    if (i + 1 >= args.size()) return std::string(f.name) + " needs a value" + synopsis;
    // "--scene --headless" stops here instead of starting a scene called "--headless". It also
    // means that no value can begin with two dashes. A word such as "-1" passes, for the flag's
    // own check to judge.
    if (LooksLikeFlag(args[i + 1])) return std::string(f.name) + " needs a value before " + args[i + 1] + synopsis;
    // Leaves `i` on the value itself; the loop in Parse then steps past it.
    out = args[++i];
    return {};
}

// What a flag with its value (when it takes one) sets in `o`.
std::string Apply(const std::string& flag, const std::string& v, Options& o) {
    // Each case overwrites its field, so when a flag is repeated the last one counts, and with
    // --fullscreen and --windowed together the later one wins. Switches come in with an empty `v`.
    if (flag == "--data-dir" || flag == "--assets") {
        // An empty name would put the player's files in whatever folder
        // the game was started from.
        if (v.empty()) return flag + " needs a folder, not an empty name";
        (flag == "--data-dir" ? o.dataDir : o.assetsDir) = v;
    } else if (flag == "--headless") {
        o.headless = true;
    } else if (flag == "--autoplay") {
        o.autoplay = true;
    } else if (flag == "--fullscreen" || flag == "--windowed") {
        o.displayMode = flag == "--fullscreen" ? DisplaySettings::Fullscreen : DisplaySettings::Windowed;
    } else if (flag == "--resolution") {
        Resolution r;
        // The limits in this message are plain text, while ParseResolution takes them from
        // DisplaySettings, so a change there needs one here.
        if (!ParseResolution(v, r)) return "--resolution: not a size WxH from 320x320 to 16384x16384: \"" + v + "\"";
        o.resolution = r;
    } else if (flag == "--lang") {
        // The code is checked while parsing so that a wrong one is told as a usage error, along
        // with the list of codes that exist.
        if (!Language::Find(v)) {
            std::string known;
            for (const LanguageInfo& l : Language::All()) known += std::string(known.empty() ? "" : ", ") + l.code;
            return "--lang: no language \"" + v + "\" (the game has " + known + ")";
        }
        o.language = v;
    } else if (flag == "--verbose") {
        o.verbose = true;
    } else if (flag == "--help") {
        o.mode = Options::Mode::Help;
    } else if (flag == "--version") {
        o.mode = Options::Mode::Version;
    } else if (flag == "--scene") {
        o.scene = v;
    } else if (flag == "--script") {
        o.script = v;
    } else if (flag == "--replay") {
        o.replay = v;
    } else if (flag == "--screenshot") {
        o.screenshot = v;
    } else if (flag == "--ack-fd") {
        const std::optional<int> fd = ParseStrict<int>(v);
        // Descriptors 0 to 2 are standard input, output and error, so the lowest one accepted is
        // 3.
        if (!fd || *fd < 3 || *fd > 1024) return "--ack-fd: not a file descriptor from 3 to 1024: " + v;
        o.ackFd = *fd;
    } else if (flag == "--courses") {
        if (!ParseCourses(v, o.courses)) return "--courses: not a number of courses or \"all\": \"" + v + "\"";
    } else if (flag == "--random-play" || flag == "--events") {
        // Read as unsigned 64-bit, so the whole range of seeds can be given. randomSeed is
        // optional, which lets a seed of 0 still count as a request for random play.
        const std::optional<uint64_t> n = ParseStrict<uint64_t>(v);
        if (!n) return flag + ": not a whole number from 0 to 18446744073709551615: \"" + v + "\"";
        if (flag == "--random-play") o.randomSeed = *n;
        else o.randomEvents = *n;
    } else if (flag == "--seconds" || flag == "--screenshot-after" || flag == "--memory-report") {
        double d = 0;
        if (!ParseSeconds(v, d)) return flag + ": not a number of seconds: \"" + v + "\"";
        if (flag == "--seconds") o.seconds = d;
        else if (flag == "--memory-report") o.memoryReport = d;
        else o.screenshotAfter = d;
    } else {
        // Parse calls Apply only with names found in kFlags, so a mistyped word cannot end up
        // here.
        return "the flag " + flag + " is listed but not read";  // a row of kFlags without its case here
    }
    return {};
}

}  // namespace

std::span<const Options::Flag> Options::Flags() { return kFlags; }

// Written by hand and not built from kFlags, so a new flag has to be added here as well. The prefs
// and check-scenes forms appear only here, since they are words and not flags.
const char* Options::Usage() {
    return "usage:\n"
           "  citytrades [--headless] [--scene NAME] [--seconds N] [--data-dir DIR] [--assets DIR]\n"
           "             [--script FILE] [--autoplay [--courses N|all]] [--screenshot FILE [--screenshot-after S]]\n"
           "             [--verbose] [--random-play SEED [--events N]] [--memory-report S]\n"
           "             [--fullscreen | --windowed] [--resolution WxH] [--lang CODE]\n"
           "  citytrades --headless --replay FILE\n"
           "  citytrades prefs list|get [--typed] KEY|set [--change-type] KEY int|float|string VALUE|reset\n"
           "             [--data-dir DIR]\n"
           "  citytrades check-scenes [--assets DIR]\n"
           "  citytrades --help | --version\n";
}

// Needs argc to be at least 1, as the program's name is skipped. Fields set before an error keep
// their values, so `o` is meant to be used only when the returned text is empty.
std::string Options::Parse(int argc, char** argv, Options& o) {
    std::vector<std::string> args(argv + 1, argv + argc);
    size_t i = 0;
    // A tool's name counts only as the very first word; after a flag, as in "--headless prefs", it
    // is an unknown argument.
    if (!args.empty() && args[0] == "prefs") {
        o.mode = Mode::Prefs;
        i = 1;
    } else if (!args.empty() && args[0] == "check-scenes") {
        o.mode = Mode::CheckScenes;
        i = 1;
    }
    for (; i < args.size(); ++i) {
        const std::string& a = args[i];
        // The prefs tool reads its own words; only the folders are ours.
        if (o.mode == Mode::Prefs && a != "--data-dir" && a != "--assets") {
            o.toolArgs.push_back(a);
            continue;
        }
        const Flag* f = FindFlag(a);
        if (!f) return "unknown argument: " + a + " (citytrades --help lists the flags)";
        std::string v;
        // A switch skips this and leaves `v` empty.
        if (f->value)
            if (std::string e = TakeValue(args, i, *f, v); !e.empty()) return e;
        if (std::string e = Apply(f->name, v, o); !e.empty()) return e;
    }
    return {};
}

}  // namespace ct
