/*
 * Runs a shell command through a pipe and returns its output and exit code.
 */
#include "support/RunProgram.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>

namespace ct {

ProgramRun RunProgram(const std::string& args) { return RunShell(std::string(CT_BINARY) + " " + args); }

ProgramRun RunShell(const std::string& command) {
    ProgramRun r;
    // The braces make the redirect cover every command in a line such as "a; b", not just the
    // last.
    const std::string cmd = "{ " + command + "; } 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf{};
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
    const int status = pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

}  // namespace ct
