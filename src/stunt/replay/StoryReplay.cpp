/*
 * Shows a recorded story drive by moving a GhostCar along its poses. Start clears the session's
 * result, then either refuses the replay with a reason or builds the car and points the cameras at
 * it. Update advances the clock, places the car and, once the path is used up, writes the outcome
 * back to ReplaySession.
 */
#include "stunt/replay/StoryReplay.h"

#include "gameplay/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/graphics/Camera.h"
#include "platform/packages/vehicle/VehicleCamera.h"
#include "progress/CarCatalogue.h"
#include "stunt/replay/GhostCar.h"
#include "stunt/replay/ReplayCamera.h"
#include "stunt/replay/ReplaySession.h"

namespace ct {

bool StoryReplay::Wanted() { return ReplaySession::active() && ReplaySession::run().kind == ReplayFile::Kind::Story; }

StoryReplay::StoryReplay() = default;
StoryReplay::~StoryReplay() = default;

void StoryReplay::Start() {
    if (!Wanted()) return;
    ReplaySession::result() = {};  // a restart plays it from its start
    const ReplayFile& run = ReplaySession::run();
    // Update takes the last pose and size() - 1, so an empty track must not get past here.
    if (run.track.empty()) return ReplaySession::Refuse("it holds no path of the car to show");
    const GameManager* city = gameObject().GetComponent<GameManager>();
    const GameObject* look = city ? city->CarTemplate({run.carBrand, run.carVariant, run.carGarage}) : nullptr;
    if (!look) return ReplaySession::Refuse("its car is not in this city");
    car_ = std::make_unique<GhostCar>(*look, run, 1.0f, kCarName);
    GameObject* shown = car_->object();
    if (Camera* cam = Camera::main()) {
        if (auto* chase = cam->gameObject().GetComponent<VehicleCamera>()) chase->SetTarget(shown);
        if (auto* orbit = cam->gameObject().GetComponent<ReplayCamera>()) orbit->target = shown;
    }
    seconds_ = 0;
}

void StoryReplay::Update() {
    // No car exists when Start refused the replay or none was wanted.
    if (!car_) return;
    seconds_ += Time::deltaTime;
    car_->Place(seconds_);
    const ReplayFile& run = car_->run();
    // Poses lie kPoseEvery steps of 0.02 s apart: with 5, 101 poses make 100 gaps, or 10 seconds.
    const double length = 0.02 * ReplayFile::kPoseEvery * static_cast<double>(run.track.size() - 1);
    ReplaySession::Result& result = ReplaySession::result();
    // The result is written once, although the car is still placed on later frames.
    if (!result.ended && seconds_ >= length)
        result = {true, run.outcome, run.seconds, run.track.back(), {}, static_cast<size_t>(Time::frameCount)};
}

void StoryReplay::OnDestroy() { car_.reset(); }

}  // namespace ct
