/*
 * Holds the viewer's choices (speed step, pause, camera) and pushes them all out through Apply to
 * the time scale, the frame pacer, the cameras and the labels. The buttons change one choice and
 * apply it at once, and Update applies them again each frame while a run is watched.
 */
#include "stunt/replay/ReplayControls.h"

#include <cstdio>
#include <iterator>

#include "camera/SmoothFollow.h"
#include "platform/core/Activation.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/lang/Phrase.h"
#include "platform/packages/vehicle/VehicleCamera.h"
#include "platform/ui/Text.h"
#include "progress/Names.h"
#include "stunt/replay/ReplayCamera.h"
#include "stunt/replay/ReplayPacer.h"
#include "stunt/replay/ReplaySession.h"

namespace ct {

void ReplayControls::Describe(Schema<ReplayControls>& s) {
    s.field("Bar", &ReplayControls::Bar)
        .field("DrivingHud", &ReplayControls::DrivingHud)
        .field("SpeedText", &ReplayControls::SpeedText)
        .field("ChaseCamera", &ReplayControls::ChaseCamera)
        .field("VehicleChase", &ReplayControls::VehicleChase)
        .field("OrbitCamera", &ReplayControls::OrbitCamera)
        .method("Toggle", &ReplayControls::Toggle)
        .method("Slower", &ReplayControls::Slower)
        .method("Faster", &ReplayControls::Faster)
        .method("Again", &ReplayControls::Again)
        .method("SwitchCamera", &ReplayControls::SwitchCamera)
        .method("Back", &ReplayControls::Back);
}

void ReplayControls::Start() {
    // Read once for the life of the scene; the other methods go by this copy, not by the session.
    watching_ = ReplaySession::active();
    SetActive(Bar, watching_);
    SetActive(DrivingHud, !watching_);
    if (watching_) Apply();
}

void ReplayControls::Update() {
    if (!watching_) return;
    // A run that cannot be played says why; Back is still there.
    if (!ReplaySession::result().refused.empty()) {
        // Returning before Apply keeps the reason on show, since Apply writes the speed line into
        // the same text.
        if (Text* t = SpeedText.get()) t->text = ReplaySession::result().refused;
        return;
    }
    // The run's panels (level complete, failed) set their own time scale;
    // the bar's choice wins while the bar is shown.
    Apply();
}

void ReplayControls::Toggle() {
    paused_ = !paused_;
    Apply();
}

void ReplayControls::Slower() {
    if (speed_ > 0) --speed_;
    Apply();
}

void ReplayControls::Faster() {
    // Stops at the last step, index 4 (4x), so speed() never reads past `kSpeeds`.
    if (speed_ < static_cast<int>(std::size(kSpeeds)) - 1) ++speed_;
    Apply();
}

// The scene again, with the session still set: the run plays from its start.
void ReplayControls::Again() {
    // The time scale is static and outlives the scene's objects, so a paused 0 or a fast 4 is
    // cleared before the load.
    Time::timeScale = 1;
    Engine::Get().sceneManager().LoadScene(Engine::Get().sceneManager().activeSceneName());
}

void ReplayControls::SwitchCamera() {
    orbit_ = !orbit_;
    Apply();
}

void ReplayControls::Back() {
    // Unlike Again, this drops the session, so the next stunt scene is driven by the player.
    ReplaySession::End();
    Time::timeScale = 1;
    Engine::Get().sceneManager().LoadScene(scenes::MainMenu);
}

void ReplayControls::Apply() {
    if (!watching_) return;
    // Pausing leaves `speed_` alone, so play resumes at the step chosen before, or changed during
    // the pause.
    Time::timeScale = paused_ ? 0.0f : speed();
    // A window paces the recorded frames by these; headless runs them as given.
    if (auto* pacer = dynamic_cast<ReplayPacer*>(Engine::Get().framePacer())) {
        pacer->SetSpeed(speed());
        pacer->SetPaused(paused_);
    }
    // Apply runs every frame, so each camera is switched only when its state differs.
    // ReplayCamera's OnEnable puts the yaw back behind the car, which must not happen in the
    // middle of an orbit.
    if (SmoothFollow* b = ChaseCamera.get(); b && b->enabled() == orbit_) b->SetEnabled(!orbit_);
    if (VehicleCamera* b = VehicleChase.get(); b && b->enabled() == orbit_) b->SetEnabled(!orbit_);
    if (ReplayCamera* b = OrbitCamera.get(); b && b->enabled() != orbit_) b->SetEnabled(orbit_);
    char factor[16];
    std::snprintf(factor, sizeof factor, "%g", speed());
    if (Text* t = SpeedText.get()) t->Set((paused_ ? Say("Paused  {0}x") : Say("Playing  {0}x")).Name(factor));
    // The label names what a press will do, not the present state: "Play" while paused.
    if (GameObject* bar = Bar.get())
        if (GameObject* toggle = bar->FindChild("Toggle"))
            if (GameObject* label = toggle->FindChild("Label"))
                if (Text* t = label->GetComponent<Text>()) t->Set(paused_ ? Say("Play") : Say("Pause"));
}

}  // namespace ct
