/*
 * Plays a saved stunt run back through the engine without a window and judges whether it ends
 * exactly as recorded. The file is loaded and its kind and scene checked first, so a refused
 * replay leaves the engine's scene and store untouched. Then a private store is installed, the
 * replay session begun and the scene loaded, in that order, and the recorded frames are fed to the
 * engine until the session reports an end or a refusal, or the frames run out. The session's
 * result is compared with the recording, and the session and engine are shut down while the
 * private store is still in place.
 */
#include "app/ReplayRun.h"

#include <algorithm>
#include <bit>
#include <iomanip>
#include <ostream>
#include <sstream>

#include "app/ExitCode.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/prefs/PreferencesStore.h"
#include "stunt/replay/ReplaySession.h"

namespace ct {
namespace {

const char* OutcomeWord(ReplayFile::Outcome o) {
    switch (o) {
        case ReplayFile::Outcome::Finished: return "finished";
        case ReplayFile::Outcome::Failed: return "failed";
        default: return "unfinished";
    }
}

std::string Describe(const Pose& p, float seconds, ReplayFile::Outcome o) {
    std::ostringstream s;
    // Nine significant digits tell any two different finite floats apart, so a last-bit difference
    // that makes the verdict DIFFERENT also shows in the printed numbers.
    s << std::setprecision(9) << p.position.x << " " << p.position.y << " " << p.position.z << ", rotation "
      << p.rotation.x << " " << p.rotation.y << " " << p.rotation.z << " " << p.rotation.w << ", after " << seconds
      << " s (" << OutcomeWord(o) << ")";
    return s.str();
}

// Compares bit patterns, not values: 0.0 and -0.0 count as different, and a NaN equals a NaN with
// the same bits.
bool Same(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }
bool Same(const Pose& a, const Pose& b) {
    return Same(a.position.x, b.position.x) && Same(a.position.y, b.position.y) && Same(a.position.z, b.position.z) &&
           Same(a.rotation.x, b.rotation.x) && Same(a.rotation.y, b.rotation.y) && Same(a.rotation.z, b.rotation.z) &&
           Same(a.rotation.w, b.rotation.w);
}

std::string CarName(const ReplayFile& r) {
    // Brand 0 marks a garage car, whose index counts from 0 but is printed from 1. For the others
    // the digits are joined: brand 2, variant 1 gives "special car 201".
    if (r.carBrand == 0) return "garage car " + std::to_string(r.carGarage + 1);
    return "special car " + std::to_string(r.carBrand) + "0" + std::to_string(r.carVariant);
}

// A store of the replay's own: what the scene writes (trade flags) goes
// nowhere, and the player's store stays closed.
class OwnStore {
public:
    OwnStore() { SetPrefs(&store_); }
    // Runs before store_ is destroyed, so the global pointer does not outlive the store. A copy
    // would clear it while the first owner is still in use, hence the deleted copy operations.
    ~OwnStore() { SetPrefs(nullptr); }
    OwnStore(const OwnStore&) = delete;
    OwnStore& operator=(const OwnStore&) = delete;

private:
    PreferencesStore store_;
};

}  // namespace

int ReplayRun::Play(const std::filesystem::path& file, std::ostream& out, std::ostream& err) {
    std::string error;
    std::optional<ReplayFile> run = ReplayFile::Load(file, error);
    if (!run) {
        err << "citytrades: " << error << "\n";
        return kExitReplayDiffers;
    }
    if (run->kind != ReplayFile::Kind::Stunt) {
        err << "citytrades: replay " << file.string()
            << ": a story drive is shown in the window as the car's path; it cannot be played again headless\n";
        return kExitReplayDiffers;
    }
    Engine& engine = Engine::Get();
    const std::vector<std::string> names = engine.sceneManager().sceneNames();
    if (std::find(names.begin(), names.end(), run->scene) == names.end()) {
        err << "citytrades: replay " << file.string() << ": its scene \"" << run->scene << "\" is not in this game\n";
        return kExitReplayDiffers;
    }
    out << "replay: " << file.string() << ": " << run->scene << " course " << run->course + 1 << ", " << CarName(*run)
        << ", preset " << run->preset << ", " << run->frames.size() << " frames, " << run->steps.size() << " steps, "
        << run->restarts.size() << " quick restarts" << std::endl;

    // Must stand before the session and the scene load, so that whatever they write already lands
    // here. As a local it is also destroyed after the Reset at the end.
    OwnStore store;
    engine.sceneManager().SetWaitForBackgroundLoads(true);
    ReplaySession::Begin(*run, file);
    int code = kExitOk;
    if (!engine.sceneManager().LoadNow(run->scene)) {
        code = kExitStartError;
    } else {
        // Frame by frame as recorded, from the frame the playing scene is
        // at; a run that never gets there gives up after as many frames again.
        const ReplaySession::Result& now = ReplaySession::result();
        for (size_t guard = 0; guard < 2 * run->frames.size() + 600; ++guard) {
            // The last test keeps the index below inside the recording. The session's own frame
            // count picks the frame, not the loop counter, so the same recorded frame is fed again
            // while that count stands still. A recording of 1000 frames gets at most 2600 turns.
            if (now.ended || !now.refused.empty() || now.frames >= run->frames.size()) break;
            engine.Frame(run->frames[now.frames]);
        }
        // A copy, so the verdict rests on the state at the moment the loop stopped.
        const ReplaySession::Result result = ReplaySession::result();
        if (!result.refused.empty()) {
            err << "citytrades: " << result.refused << "\n";
            code = kExitReplayDiffers;
        } else if (!result.ended) {
            out << "replay: the run did not end where it was recorded to: it never reached its end" << std::endl;
            code = kExitReplayDiffers;
        } else {
            // Pose, time and outcome must all match; the same spot reached one frame later is
            // still a difference.
            const bool same = Same(result.end, run->end) && Same(result.seconds, run->seconds) &&
                              result.outcome == run->outcome;
            out << "replay: ended at " << Describe(result.end, result.seconds, result.outcome) << std::endl;
            out << "replay: recorded " << Describe(run->end, run->seconds, run->outcome) << ": "
                << (same ? "identical" : "DIFFERENT") << std::endl;
            if (!same) code = kExitReplayDiffers;
        }
    }
    // Reached after a failed scene load too, since the session was begun before it.
    ReplaySession::End();
    engine.Reset();
    return code;
}

}  // namespace ct
