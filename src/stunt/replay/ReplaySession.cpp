#include "stunt/replay/ReplaySession.h"

#include "platform/core/Log.h"
#include "platform/core/ResetHooks.h"

namespace ct {
namespace {
struct State {
    std::optional<ReplayFile> run;
    std::filesystem::path file;
    ReplaySession::Result result;
};
State& S() {
    static State s;
    return s;
}
}  // namespace

void ReplaySession::Begin(ReplayFile run, std::filesystem::path file) {
    S() = {std::move(run), std::move(file), {}};
    // A replay left running is gone after an engine reset.
    ResetHooks::Add(&ReplaySession::End);
}

void ReplaySession::End() { S() = {}; }
bool ReplaySession::active() { return S().run.has_value(); }
const ReplayFile& ReplaySession::run() { return *S().run; }
const std::filesystem::path& ReplaySession::file() { return S().file; }
ReplaySession::Result& ReplaySession::result() { return S().result; }

void ReplaySession::Refuse(const std::string& reason) {
    S().result.refused = "replay " + S().file.string() + ": " + reason;
    Log::Error(S().result.refused);
}

}  // namespace ct
