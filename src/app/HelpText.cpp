/*
 * Builds the `--help` text as one string from the flag table, the exit code table and the facts
 * the caller has gathered. Full joins the sections in order, and each section function returns
 * finished lines ending in a newline. Those with long text pass it through Wrap, which needs to
 * know the column where that text starts. Nothing here reads the disk or prints.
 */
#include "app/HelpText.h"

#include <sstream>

#include "app/ExitCode.h"
#include "app/Options.h"

#ifndef CT_VERSION
#define CT_VERSION "unknown"
#endif

namespace ct {
namespace {

constexpr size_t kWidth = 100;
constexpr size_t kFlagColumn = 26;

std::string FlagWords(const Options::Flag& f) {
    std::string words = f.shortName ? std::string(f.shortName) + ", " + f.name : f.name;
    if (f.value) words += std::string(" ") + f.value;
    return words;
}

std::string Flags() {
    std::string out = "options:\n";
    for (const Options::Flag& f : Options::Flags()) {
        std::string line = "  " + FlagWords(f);
        // Help starts at column 26 with at least two spaces before it: "  --scene NAME" is 14
        // characters, so 12 spaces follow. A longer flag gets a line to itself and its help starts
        // on the next, at the same column.
        line += line.size() + 2 <= kFlagColumn ? std::string(kFlagColumn - line.size(), ' ')
                                               : "\n" + std::string(kFlagColumn, ' ');
        out += line + HelpText::Wrap(f.help, kFlagColumn, kWidth) + "\n";
    }
    return out;
}

std::string Scenes(const HelpText::Facts& facts) {
    if (!facts.scenesProblem.empty()) return "scenes: none known (" + facts.scenesProblem + ")\n";
    std::string list;
    for (const std::string& name : facts.scenes) {
        if (!list.empty()) list += ", ";
        list += "\"" + name + "\"";
        if (name == facts.startScene) list += " (the start)";
    }
    return "scenes for --scene:\n  " + HelpText::Wrap(list, 2, kWidth) + "\n";
}

std::string Saves(const HelpText::Facts& facts) {
    const std::string where = facts.saves.string();
    std::string out = "saves: prefs.sqlite (the progress) in\n  " + where + "\n";
    if (facts.savesFromFlag) return out + "  (from --data-dir)\n";
    return out +
           "  (--data-dir DIR for another folder; the default is $XDG_DATA_HOME/citytrades, else\n"
           "  ~/.local/share/citytrades)\n";
}

std::string Settings(const HelpText::Facts& facts) {
    // Full puts no newline of its own after this section, so a filled one ends in a blank line and
    // an empty one leaves no gap before the exit codes.
    if (facts.settingsWrite.empty()) return {};
    std::string out = "settings: " + facts.settingsWrite.filename().string() +
                      " (the display, the controls and the sound) in\n  " + facts.settingsWrite.parent_path().string() +
                      "\n";
    if (facts.settingsRead != facts.settingsWrite)
        out += "  (read from " + facts.settingsRead.string() +
               ", where earlier builds kept it, until the game\n"
               "  next saves them)\n";
    if (facts.savesFromFlag) return out + "  (from --data-dir)\n\n";
    return out +
           "  (the default is $XDG_CONFIG_HOME/citytrades, else ~/.config/citytrades; with --data-dir\n"
           "  DIR, in DIR)\n\n";
}

std::string ExitCodes() {
    std::string out = "exit codes:\n";
    // The indent of 5 is two spaces, one digit and two spaces; a code of two digits would put the
    // wrapped lines one column out.
    for (const ExitCodeMeaning& e : kExitCodes)
        out += "  " + std::to_string(e.code) + "  " + HelpText::Wrap(e.meaning, 5, kWidth) + "\n";
    return out;
}

}  // namespace

// Expects the caller to have already written `indent` columns of the first line, so that line gets
// no indent here. Runs of spaces and newlines in the text shrink to one space, and empty text
// gives an empty string.
std::string HelpText::Wrap(const std::string& text, size_t indent, size_t width) {
    std::istringstream words(text);
    std::string out, word;
    size_t column = indent;
    bool first = true;
    while (words >> word) {
        // The 1 is the space before the word: at column 95 with width 100 a word of 4 still fits,
        // and one of 5 moves down. A word longer than the line is not split but runs past the
        // width.
        if (!first && column + 1 + word.size() > width) {
            out += "\n" + std::string(indent, ' ');
            column = indent;
        } else if (!first) {
            out += ' ';
            ++column;
        }
        out += word;
        column += word.size();
        first = false;
    }
    return out;
}

std::string HelpText::Version() { return std::string("citytrades ") + CT_VERSION; }

std::string HelpText::Full(const Facts& facts) {
    return Version() +
           ": City Trades, a 3D city driving game. With a display it opens a window;\n"
           "without one (or with --headless) it runs headless.\n\n" +
           Options::Usage() + "\n" + Flags() + "\n" + Scenes(facts) + "\n" + Saves(facts) + "\n" + Settings(facts) +
           ExitCodes();
}

}  // namespace ct
