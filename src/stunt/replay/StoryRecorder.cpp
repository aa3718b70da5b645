/*
 * Polls the stored mission flag and turns its changes into the start and end of a recording. In
 * between, a RunRecorder gathers the driving steps through the vehicle hook while Update feeds it
 * frame times. When the flag drops, the run is copied out, stamped with the time and handed to
 * ReplayLibrary.
 */
#include "stunt/replay/StoryRecorder.h"

#include <chrono>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/packages/vehicle/VehicleSettings.h"
#include "platform/prefs/PreferencesStore.h"
#include "progress/CarCatalogue.h"
#include "progress/Keys.h"
#include "progress/Names.h"
#include "stunt/replay/ReplayLibrary.h"
#include "stunt/replay/RunRecorder.h"

namespace ct {

// Defined here because the unique_ptr needs the complete RunRecorder, which the header only
// forward-declares.
StoryRecorder::StoryRecorder() = default;
StoryRecorder::~StoryRecorder() = default;

// The stored flag is the one thing every way into and out of a mission
// writes (accepting; finishing, failing, leaving).
void StoryRecorder::Update() {
    const bool running = Prefs().GetFloat(keys::StartMission, 0.0f) == 1.0f;
    if (running && !recorder_) Begin();
    else if (!running && recorder_) End();
    // The frame that starts a recording is counted in it; the one that ends it is not, as End has
    // already cleared the recorder.
    if (recorder_) {
        recorder_->Frame(Time::deltaTime);
        seconds_ += Time::deltaTime;
    }
}

// Leaving in mid-mission discards the drive without saving it.
void StoryRecorder::OnDestroy() { recorder_.reset(); }

void StoryRecorder::Begin() {
    missionAtStart_ = Prefs().GetInt(keys::GameMission);
    const PlayerCarChoice car = ChoosePlayerCar(Prefs());
    ReplayFile start;
    start.kind = ReplayFile::Kind::Story;
    start.scene = scenes::City;
    start.course = missionAtStart_;
    start.carBrand = car.brand, start.carVariant = car.variant, start.carGarage = car.garageIndex;
    start.preset = VehicleSettings::handlingPreset();
    start.startAccumulator = Engine::Get().fixedAccumulator();
    recorder_ = std::make_unique<RunRecorder>(std::move(start));
    seconds_ = 0;
}

void StoryRecorder::End() {
    // Success is read from the mission number: 3 at the start and 4 now means Finished, still 3
    // means Failed.
    const bool done = Prefs().GetInt(keys::GameMission) > missionAtStart_;
    Pose end;
    if (const VehicleController* vc = VehicleController::Current())
        end = {vc->transform().position(), vc->transform().rotation()};
    // Must be read before the reset below destroys the recorder.
    const bool full = recorder_->full();
    ReplayFile run = recorder_->Snapshot(done ? ReplayFile::Outcome::Finished : ReplayFile::Outcome::Failed, seconds_,
                                         end);
    recorder_.reset();
    if (full) return Log::Warning("this mission drive ran longer than a replay can hold; it is not saved");
    using namespace std::chrono;
    run.recordedAt = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    std::string error;
    if (!ReplayLibrary::Keep(run, false, error)) Log::Warning(error + "; the mission drive is not saved");
}

}  // namespace ct
