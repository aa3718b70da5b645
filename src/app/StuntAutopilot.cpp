/*
 * Plays stunt levels frame by frame through a small state machine in Step. Each call finds the
 * current manager and saved level, builds a pilot once that level's course is active, and lets the
 * pilot drive until a result panel shows. A completed level is counted once and its Next button
 * pressed; the flag for that press holds until a different manager appears. Finish is the one way
 * out, for success and for being stuck alike.
 */
#include "app/StuntAutopilot.h"

#include "app/ExitCode.h"

#include <ostream>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/packages/vehicle/VehicleController.h"
#include "platform/prefs/PreferencesStore.h"
#include "platform/ui/Button.h"
#include "progress/Keys.h"
#include "progress/Names.h"
#include "stunt/StuntManager.h"

namespace ct {
namespace {

constexpr double kGiveUpSeconds = 120;  // a course a player would have finished long before

// The shown button under `panel` whose press calls `method`.
Button* ButtonCalling(GameObject& panel, const std::string& method) {
    // Takes the first interactable match and returns null when there is none, which the caller
    // treats as being stuck.
    std::vector<Button*> buttons;
    panel.GetComponentsInChildren(buttons);
    for (Button* b : buttons)
        for (auto& binding : b->onClick)
            if (binding.method && binding.method->name == method && b->interactable) return b;
    return nullptr;
}

}  // namespace

std::string StuntAutopilot::progress() const {
    return std::to_string(done_) + " of " + std::to_string(levels_) + " stunt level(s) finished";
}

// Clears both axes first so the car is not left with the pilot's last steering and throttle.
void StuntAutopilot::Finish(int code, std::ostream& out, const char* why) {
    Input::ClearAxis("Horizontal");
    Input::ClearAxis("Vertical");
    End(code);
    out << "autopilot: " << why << ", " << done_ << " stunt level(s) finished" << std::endl;
}

void StuntAutopilot::Step(float frameSeconds, std::ostream& out) {
    if (finished()) return;
    StuntManager* sm = StuntManager::Instance.get();
    if (!sm || Engine::Get().scene().name() != scenes::StuntMode) {
        pilot_.reset();  // between loads
        return;
    }
    // The stored level counts from 0 and messages add 1, so a stored 2 is reported as stunt level
    // 3.
    const int level = Prefs().GetInt(keys::StuntLevels);
    // A new manager or a new level each restart the clock and drop the pilot, which was built for
    // the earlier course.
    if (sm != manager_.get() || level != level_) {
        manager_ = sm;
        level_ = level;
        runTime_ = 0;
        pilot_.reset();
    }
    // The course shows once the stunt controller has started.
    if (!pilot_ && level >= 0 && level < static_cast<int>(sm->Levels.size()))
        if (GameObject* course = sm->Levels[level].get(); course && course->activeInHierarchy())
            pilot_ = std::make_unique<CoursePilot>(*course);
    // The message is a temporary string that lives until Finish returns, so Finish may print the
    // pointer but must not keep it.
    if (sm->GameFailedMenu && sm->GameFailedMenu->activeInHierarchy())
        return Finish(kExitAutopilotStuck, out,
                      ("stuck: stunt level " + std::to_string(level + 1) + " failed").c_str());
    if (sm->GameCompleteMenu && sm->GameCompleteMenu->activeInHierarchy()) {
        Input::ClearAxis("Horizontal");
        Input::ClearAxis("Vertical");
        // The panel stays up for further frames after the press; this guard keeps the level from
        // being counted again.
        if (!pressedNext_) {
            ++done_;
            const VehicleController* car = VehicleController::Current();
            out << "stunt level " << level + 1 << " complete in " << static_cast<int>(runTime_) << " s by "
                << (car ? car->gameObject().name() : "no car") << std::endl;
        }
        if (pressedNext_) return;  // the next level is loading
        // Next, as a player would; the run ends once the next course is up.
        Button* next = ButtonCalling(*sm->GameCompleteMenu, "Next");
        if (!next || !next->Press())
            return Finish(kExitAutopilotStuck, out, "stuck: no Next button on the complete panel");
        pressedNext_ = true;
        nextFrom_ = sm;
        return;
    }
    if (sm != nextFrom_.get() && pressedNext_) pressedNext_ = false;
    // Asking for a pilot as well delays success until the next course is active, not merely until
    // enough levels are done.
    if (done_ >= levels_ && pilot_) {
        out << "now on stunt level " << level + 1 << std::endl;
        return Finish(0, out, "stunt run complete");
    }
    if (!pilot_) return;
    // Time counts only while there is a pilot to drive, so waiting for a course does not use up
    // the limit.
    runTime_ += frameSeconds;
    if (runTime_ > kGiveUpSeconds)
        return Finish(7, out, ("stuck: stunt level " + std::to_string(level + 1) + " took too long").c_str());
    pilot_->Step();
}

}  // namespace ct
