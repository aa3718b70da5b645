#include "stunt/replay/ReplaySession.h"

#include "platform/core/Log.h"
#include "platform/core/ResetHooks.h"
#include "platform/packages/vehicle/VehicleSettings.h"

namespace ct {
namespace {
struct State {
    std::optional<ReplayFile> run;
    std::filesystem::path file;
    ReplaySession::Result result;
    int playersPreset = 0;  // the handling preset before the replay set its own
};
State& S() {
    static State s;
    return s;
}
// An engine reset puts every setting back itself: only the replay goes.
void Forget() { S() = {}; }
}  // namespace

void ReplaySession::Begin(ReplayFile run, std::filesystem::path file) {
    const int preset = S().run ? S().playersPreset : VehicleSettings::handlingPreset();
    S() = {std::move(run), std::move(file), {}, preset};
    // A replay left running is gone after an engine reset.
    ResetHooks::Add(&Forget);
}

void ReplaySession::End() {
    if (S().run) VehicleSettings::SetHandlingPreset(S().playersPreset);
    S() = {};
}
bool ReplaySession::active() { return S().run.has_value(); }
const ReplayFile& ReplaySession::run() { return *S().run; }
const std::filesystem::path& ReplaySession::file() { return S().file; }
ReplaySession::Result& ReplaySession::result() { return S().result; }

void ReplaySession::Refuse(const std::string& reason) {
    S().result.refused = "replay " + S().file.string() + ": " + reason;
    Log::Error(S().result.refused);
}

}  // namespace ct
