/*
 * Rewrites the HUD labels every frame from the current vehicle and from the mission goal found
 * through the GameManager. Nothing is kept between frames: without a vehicle the speed reads 0 and
 * the objective line stays empty, which hides its box.
 */
#include "gameplay/DrivingHud.h"

#include <cmath>

#include "gameplay/GameManager.h"
#include "missions/MissionGoal.h"
#include "platform/core/Activation.h"
#include "platform/packages/vehicle/VehicleController.h"
#include "platform/ui/Text.h"

namespace ct {

namespace {

void ShowLine(const Ref<Text>& label, const Ref<GameObject>& box, const Phrase& words) {
    if (Text* t = label.get()) t->Set(words);
    if (box) SetActive(box, !words.empty());
}

// Height is left out, so a target directly above or below counts as 0 away; from (3, 9, 4) to the
// origin is 5.
float GroundDistance(Vec3 a, Vec3 b) { return Distance(Vec3{a.x, 0, a.z}, Vec3{b.x, 0, b.z}); }

}  // namespace

void DrivingHud::Describe(Schema<DrivingHud>& s) {
    s.field("Speed", &DrivingHud::Speed)
        .field("Objective", &DrivingHud::Objective)
        .field("Checkpoints", &DrivingHud::Checkpoints)
        .field("ObjectiveBox", &DrivingHud::ObjectiveBox)
        .field("CheckpointsBox", &DrivingHud::CheckpointsBox);
}

// The sign is dropped before rounding, so reversing at -10 m/s reads 36.
int DrivingHud::KilometresPerHour(float metresPerSecond) {
    return static_cast<int>(std::lround(std::fabs(metresPerSecond) * 3.6f));
}

void DrivingHud::Update() {
    VehicleController* vc = VehicleController::Current();
    if (Text* t = Speed.get()) t->Set(Say("{0} km/h").Num(vc ? KilometresPerHour(vc->forwardSpeed()) : 0));
    GameManager* gm = GameManager::instance.get();
    // Once the level is won its goal is no longer where to go.
    const bool won = gm && ActiveInHierarchy(gm->Game_Complete_Panel);
    const MissionGoal goal = gm && !won ? MissionGoal::Find(*gm) : MissionGoal{};
    Phrase line;
    if (goal.target && vc)
        line = goal.Line(GroundDistance(vc->gameObject().transform().position(), goal.target->transform().position()));
    ShowLine(Objective, ObjectiveBox, line);
    ShowLine(Checkpoints, CheckpointsBox, goal.Count());
}

}  // namespace ct
