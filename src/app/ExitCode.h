/*
 * Ties each process exit status to the text that explains it. The help text prints kExitCodes row
 * by row in the order given, so a new enumerator shows up there only once it has a row of its own.
 */
#pragma once
// The program's exit codes, each with the words `--help` and the README
// give it: a script or CI job tells its failures apart by them.
#include <array>

namespace ct {

// Callers compare the bare numbers, so each one is written out and keeps its meaning; a new code
// takes the next free number.
enum ExitCode : int {
    kExitOk = 0,
    kExitStartError = 1,
    kExitUsage = 2,
    kExitScriptFailed = 3,
    kExitAutopilotUnfinished = 4,
    kExitRandomPlayViolation = 5,
    kExitUnsaved = 6,
    kExitInUse = 7,
    kExitAutopilotStuck = 8,
    kExitReplayDiffers = 9,
};

struct ExitCodeMeaning {
    ExitCode code;
    const char* meaning;
};

// The size is fixed by hand: one row too many does not compile, but one too few leaves a last
// entry whose meaning is null, which cannot be made into a string for the help.
inline constexpr std::array<ExitCodeMeaning, 10> kExitCodes{{
    {kExitOk, "done"},
    {kExitStartError,
     "an error at start (the assets, a scene file, the window, a screenshot not saved); check-scenes found a "
     "scene that does not load; the prefs tool could not read or change the store"},
    {kExitUsage, "a usage error: an unknown flag or scene name, a missing or bad value, a script syntax error"},
    {kExitScriptFailed, "a script command named something that does not exist"},
    {kExitAutopilotUnfinished, "the autopilot had not finished when the run ended (--seconds ran out, or a quit)"},
    {kExitRandomPlayViolation, "random play found a violation"},
    {kExitUnsaved, "a headless run ended with progress that could not be written (the log says how many values)"},
    {kExitInUse, "the data folder is in use by another game (nothing was written)"},
    {kExitAutopilotStuck, "the autopilot got stuck (the log says where)"},
    {kExitReplayDiffers, "a replay did not end where and when it was recorded, or its file was refused"},
}};

}  // namespace ct
