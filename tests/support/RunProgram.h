#pragma once
// Runs the game's own program with arguments and collects what it printed
// (stdout and stderr together) and its exit code, for tests that check the
// program from the outside.
#include <string>

namespace ct {

struct ProgramRun {
    int code = -1;  // -1: it did not exit normally
    std::string out;
};

ProgramRun RunProgram(const std::string& args);
// Any shell command line, collected the same way (the scripts around the
// program).
ProgramRun RunShell(const std::string& command);

}  // namespace ct
