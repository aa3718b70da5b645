// The car on its own wheels: a drive down a street through a volume and into
// a parking goal, freezing and releasing, the handling presets, the player's
// controls and the same result from the same inputs.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/packages/vehicle/VehicleController.h"
#include "platform/packages/vehicle/VehicleSettings.h"
#include "platform/packages/vehicle/VehicleSteeringWheel.h"
#include "platform/packages/vehicle/VehicleTouchButton.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "support/Harness.h"

namespace ct {
namespace {

// A straight street with buildings either side, a mission-style volume
// across it and a parking goal at its end; the car waits at the start.
constexpr const char* kStreet = R"({"objects":[
  {"name":"Road","position":[0,-0.5,100],"components":[{"type":"BoxCollider","size":[16,1,260]}]},
  {"name":"BlockLeft","position":[-12,5,100],"components":[{"type":"BoxCollider","size":[8,10,260]}]},
  {"name":"BlockRight","position":[12,5,100],"components":[{"type":"BoxCollider","size":[8,10,260]}]},
  {"name":"CarParking Mode","tag":"CarParkMode","position":[0,2,40],
   "components":[{"type":"BoxCollider","size":[14,4,6],"isTrigger":true}]},
  {"name":"Goal","tag":"Parking","position":[0,1.5,120],"components":[{"type":"BoxCollider","size":[14,3,2]}]},
  {"name":"Car","tag":"Player","position":[0,0.5,0],"components":[
    {"type":"Rigidbody","mass":1200},
    {"type":"BoxCollider","size":[1.8,0.8,4.2],"center":[0,0.75,0]},
    {"type":"VehicleController"}]}
]})";

// What the car hears, step by step.
class CarLog : public Behaviour {
public:
    std::vector<std::string> enters, exits;
    // Holds the physics step number of each contact with a goal, so gaps and doubles show up as
    // differences other than 1.
    std::vector<uint64_t> parkingSteps;
    bool freezeOnEnter = false;
    void OnTriggerEnter(Collider& c) override {
        enters.push_back(c.gameObject().name());
        // The body turns kinematic inside the trigger callback itself, before the controller has
        // another chance to drive it.
        if (freezeOnEnter) gameObject().GetComponent<Rigidbody>()->SetKinematic(true);
    }
    void OnTriggerExit(Collider& c) override { exits.push_back(c.gameObject().name()); }
    void OnCollisionStay(Collision& c) override {
        // Filtered by tag, so brushing a building or another solid does not count as reaching the
        // goal.
        if (c.gameObject().CompareTag("Parking")) parkingSteps.push_back(PhysicsWorld::Get().stats().steps);
    }
};

// GoogleTest builds a new fixture for each test, so scenes and cars are not carried from one test
// to the next.
class VehicleTest : public ::testing::Test {
protected:
    Harness h;
};

TEST_F(VehicleTest, DrivesThroughAVolumeOnceAndTouchesTheGoalEveryStep) {
    ASSERT_TRUE(h.loadJson(kStreet));
    GameObject* car = h.find("/Car");
    auto* log = car->AddComponent<CarLog>();
    auto* vc = car->GetComponent<VehicleController>();
    // Throttle is the first argument and steering the third. The input stays in force until it is
    // set again, so one call drives the whole street.
    vc->SetInput(0.6f, 0, 0, false);
    float top = 0;
    ASSERT_TRUE(h.runUntil(
        [&] {
            // The top speed is gathered on the way because the car has already hit the goal when
            // the run ends. From its nose at z 2.1 to the goal's face at z 119 it has about 117 m.
            top = std::max(top, vc->speed());
            return !log->parkingSteps.empty();
        },
        30.0, 0.02f))
        << "never reached the goal";
    EXPECT_GT(top, 50.0f);
    // The goal is solid, so it shows up as contacts and not in this list. One entry also means
    // that the car's parts do not enter separately.
    EXPECT_EQ(log->enters, std::vector<std::string>{"CarParking Mode"});
    EXPECT_EQ(log->exits, std::vector<std::string>{"CarParking Mode"});
    EXPECT_NEAR(car->transform().position().x, 0.0f, 0.5f) << "drove straight";

    // Pushed against the goal, once settled: one contact on every single step.
    h.run(0.5, 0.02f);
    const size_t before = log->parkingSteps.size();
    const uint64_t from = PhysicsWorld::Get().stats().steps;
    h.run(1.0, 0.02f);
    const uint64_t to = PhysicsWorld::Get().stats().steps;
    // Compared with the world's own step counter rather than a fixed 50, so the check does not
    // depend on how the run is cut into steps.
    ASSERT_EQ(log->parkingSteps.size() - before, to - from);
    // Equal totals could still hide one missed step and one doubled step, so neighbours are
    // compared too. Starting at before + 1 keeps both entries of a pair inside the measured
    // second.
    for (size_t i = before + 1; i < log->parkingSteps.size(); ++i)
        EXPECT_EQ(log->parkingSteps[i], log->parkingSteps[i - 1] + 1);
}

TEST_F(VehicleTest, FrozenInsideAVolumeStaysUntilReleasedThenDrivesOn) {
    ASSERT_TRUE(h.loadJson(kStreet));
    GameObject* car = h.find("/Car");
    auto* log = car->AddComponent<CarLog>();
    log->freezeOnEnter = true;  // as the mission places freeze the car
    auto* vc = car->GetComponent<VehicleController>();
    auto* rb = car->GetComponent<Rigidbody>();
    vc->SetInput(1, 0, 0, false);
    ASSERT_TRUE(h.runUntil([&] { return !log->enters.empty(); }, 20.0, 0.02f));
    // One more frame lets the freeze take hold before the position is taken as the reference.
    h.frame(0.02f);
    const Vec3 frozen = car->transform().position();
    h.run(2.0, 0.02f);  // throttle still held
    // Exact equality is meant: a kinematic body is not moved by the simulation, so even a tiny
    // creep is a failure.
    EXPECT_EQ(car->transform().position(), frozen);
    EXPECT_EQ(rb->velocity(), Vec3{});
    EXPECT_TRUE(log->exits.empty()) << "a frozen car is still inside";
    EXPECT_EQ(log->enters.size(), 1u);

    log->freezeOnEnter = false;
    // The car is released while still inside the volume. That must not count as a new entry, which
    // the last check of this test confirms.
    rb->SetKinematic(false);
    h.run(3.0, 0.02f);
    EXPECT_GT(car->transform().position().z, frozen.z + 10);
    // The volume ends at z 43 and the car reaches 2.1 m behind its origin, so the origin has to
    // pass z 45.1 before the exit comes.
    EXPECT_EQ(log->exits, std::vector<std::string>{"CarParking Mode"});
    EXPECT_EQ(log->enters.size(), 1u);
}

// A skid pad: up to speed, then full lock and full throttle for four seconds.
struct PadResult {
    float maxYawRate;  // degrees per second
    float meanSlip;    // degrees between heading and travel
};

PadResult SkidPad(Harness& h, int preset) {
    // Must come before the scene is loaded, since a car takes its handling from the preset in
    // force when it is built.
    VehicleSettings::SetHandlingPreset(preset);
    // EXPECT rather than ASSERT, because the ASSERT macros return without a value and this
    // function has to return a result.
    EXPECT_TRUE(h.loadJson(R"({"objects":[
      {"name":"Pad","position":[0,-0.5,0],"components":[{"type":"BoxCollider","size":[600,1,600]}]},
      {"name":"Car","tag":"Player","position":[0,0.5,-200],"components":[{"type":"Rigidbody","mass":1200},
        {"type":"BoxCollider","size":[1.8,0.8,4.2],"center":[0,0.75,0]},{"type":"VehicleController"}]}]})"));
    auto* vc = h.get<VehicleController>("/Car");
    auto* rb = h.get<Rigidbody>("/Car");
    Transform& t = h.find("/Car")->transform();
    vc->SetInput(1, 0, 0, false);
    h.run(3.0, 0.02f);
    PadResult r{0, 0};
    vc->SetInput(1, 0, 1, false);
    for (int i = 0; i < 200; ++i) {
        h.frame(0.02f);
        // The absolute value makes left and right turns count alike; the engine's radians become
        // degrees.
        r.maxYawRate = std::max(r.maxYawRate, std::fabs(rb->angularVelocity().y) * kRad2Deg);
        Vec3 v = rb->velocity();
        // Near standstill the direction of travel means little, so frames at 2 m/s or less add
        // nothing, though the sum is still divided by all 200. Sliding at 30 degrees for 100
        // frames and running straight for the rest gives 15. The clamp keeps a dot product rounded
        // just above 1 from turning acos into NaN.
        if (v.Length() > 2) r.meanSlip += std::acos(Clamp(Dot(v.Normalized(), t.forward()), -1, 1)) * kRad2Deg / 200;
    }
    // The y of the up vector is the cosine of the tilt, so 0.9 allows about 26 degrees.
    EXPECT_GT(t.up().y, 0.9f) << "preset " << preset << " rolled over";
    return r;
}

TEST_F(VehicleTest, DriftSlidesAndFunGrips) {
    PadResult drift = SkidPad(h, VehicleSettings::kDrift);
    PadResult fun = SkidPad(h, VehicleSettings::kFun);
    EXPECT_GT(drift.meanSlip, 10.0f);
    EXPECT_LT(fun.meanSlip, 5.0f);
    // The ratio matters when both cars slide: with 4 degrees for the fun preset, drift needs more
    // than 16, not just the 10 asked above.
    EXPECT_GT(drift.meanSlip, 4 * fun.meanSlip);
    EXPECT_GT(drift.maxYawRate, 1.5f * fun.maxYawRate);
}

// Throttle, steering and handbrake changing every half second.
Vec3 ScriptedDrive(Harness& h, Quat& rotation) {
    EXPECT_TRUE(h.loadJson(kStreet));
    auto* vc = h.get<VehicleController>("/Car");
    const float script[][4] = {{1, 0, 0, 0}, {1, 0, 0.4f, 0}, {1, 0, -0.6f, 0},   {0.5f, 0, 1, 1},
                               {0, 1, 0, 0}, {1, 0, -1, 0},   {0.3f, 0, 0.2f, 0}, {0, 0.5f, 0, 1}};
    for (auto& s : script) {
        // The table holds floats only, so the handbrake column is turned into a bool here.
        vc->SetInput(s[0], s[1], s[2], s[3] > 0);
        // Half a second is 30 frames at this rate but 25 physics steps of 0.02 s, so frames and
        // steps do not line up. The repeat has to match even so.
        h.run(0.5, 1.0f / 60);
    }
    rotation = h.find("/Car")->transform().rotation();
    return h.find("/Car")->transform().position();
}

TEST_F(VehicleTest, SameInputsSamePose) {
    Quat r1, r2;
    Vec3 p1 = ScriptedDrive(h, r1);
    // The second drive reloads the street in the same harness, so this also shows that nothing
    // from the first drive leaks into the next.
    Vec3 p2 = ScriptedDrive(h, r2);
    // Two cars that stayed at the start would match as well, so the drive has to have gone
    // somewhere.
    EXPECT_GT(p1.z, 10.0f);
    EXPECT_EQ(p1, p2);
    EXPECT_EQ(r1, r2);
}

TEST_F(VehicleTest, PlayerVehicleIsTheEnabledControllerOnTheActivePlayerCar) {
    ASSERT_TRUE(h.loadJson(R"({"objects":[
      {"name":"Road","position":[0,-0.5,0],"components":[{"type":"BoxCollider","size":[200,1,200]}]},
      {"name":"Mine","tag":"Player","position":[0,0.5,0],"components":[{"type":"Rigidbody","mass":1200},
        {"type":"BoxCollider","size":[1.8,0.8,4.2],"center":[0,0.75,0]},{"type":"VehicleController"}]},
      {"name":"Ambulance","tag":"Player","active":false,"position":[10,0.5,0],"components":[{"type":"Rigidbody","mass":2000},
        {"type":"BoxCollider","size":[2,1.5,5],"center":[0,1,0]},{"type":"VehicleController"}]},
      {"name":"Traffic","tag":"Traffic","position":[-10,0.5,0],"components":[{"type":"Rigidbody","mass":1200},
        {"type":"BoxCollider","size":[1.8,0.8,4.2],"center":[0,0.75,0]},{"type":"VehicleController"}]}]})"));
    auto* mine = h.get<VehicleController>("/Mine");
    auto* amb = h.get<VehicleController>("/Ambulance");
    // The ambulance has the right tag but is inactive, and the traffic car is active but has
    // another tag, which leaves one candidate.
    EXPECT_EQ(VehicleController::Current(), mine);
    // Handed over to the ambulance as the mission flow does it.
    mine->SetEnabled(false);
    h.find("/Ambulance")->SetActive(true);
    EXPECT_EQ(VehicleController::Current(), amb);
    h.find("/Ambulance")->SetActive(false);
    // The ambulance is hidden and the first car still disabled, so no controller qualifies and the
    // result is null.
    EXPECT_EQ(VehicleController::Current(), nullptr);
    mine->SetEnabled(true);
    ASSERT_EQ(VehicleController::Current(), mine);

    // The keys drive the player's car only.
    h.run(0.5, 0.02f);
    // The axis stays at 1 to the end of the test. The engine checks below depend on it: the car
    // must slow down although the key is held.
    Input::SetAxis("Vertical", 1);
    h.run(2.0, 0.02f);
    EXPECT_GT(h.find("/Mine")->transform().position().z, 3.0f);
    EXPECT_NEAR(h.find("/Traffic")->transform().position().z, 0.0f, 0.05f);

    // Out of fuel: the engine dies and the car coasts to a stop, throttle or not.
    VehicleController::KillEngineOfCurrent();
    EXPECT_FALSE(mine->engineOn());
    h.run(12.0, 0.02f);
    EXPECT_NEAR(mine->speed(), 0.0f, 1.0f);
    // A car that only passes through zero speed would fail here, as it has to stay in place for
    // another second.
    const float stoppedAt = h.find("/Mine")->transform().position().z;
    h.run(1.0, 0.02f);
    EXPECT_NEAR(h.find("/Mine")->transform().position().z, stoppedAt, 0.3f);
    VehicleController::StartEngineOfCurrent();
    h.run(1.0, 0.02f);
    // No new input was given, so the pull comes from the axis that was held all along.
    EXPECT_GT(mine->speed(), 10.0f);
}

TEST_F(VehicleTest, DisabledControllerRollsWithoutDriveOrSteering) {
    ASSERT_TRUE(h.loadJson(kStreet));
    auto* vc = h.get<VehicleController>("/Car");
    vc->SetInput(1, 0, 0, false);
    h.run(3.0, 0.02f);
    const float cruising = vc->speed();
    vc->SetEnabled(false);
    // Full throttle and full steering are set after disabling, to show that a disabled controller
    // does not act on them.
    vc->SetInput(1, 0, 1, false);
    h.run(1.0, 0.02f);
    EXPECT_LT(vc->speed(), cruising);
    // With the line above this gives a band: a car cruising at 40 has to end between 28 and 40,
    // slowed by rolling but not braked.
    EXPECT_GT(vc->speed(), cruising * 0.7f) << "rolls on";
    EXPECT_NEAR(h.find("/Car")->transform().position().x, 0.0f, 0.3f) << "no steering";
    // The road's surface is at y 0. A car whose suspension stopped working along with the
    // controller would sink towards it.
    EXPECT_GT(h.find("/Car")->transform().position().y, 0.05f) << "still on its wheels";
}

TEST_F(VehicleTest, SteeringModesReadTheirOwnControls) {
    struct Case {
        int mode;
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing; the harness is
        // passed in instead.
        void (*set)(Harness&);
    };
    const Case cases[] = {
        {VehicleSettings::TouchButtons, "right button",
         [](Harness& h) { h.get<VehicleTouchButton>("/Canvas/Right")->SetHeld(true); }},
        {VehicleSettings::Tilt, "device tilt",
         [](Harness&) {
             Input::SetAcceleration({0.4f, 0, 0});
         }},
        {VehicleSettings::Tilt, "pointer on the right",
         [](Harness&) {
             Input::SetPointerPosition({1200, 360});
         }},
        {VehicleSettings::SteeringWheel, "wheel turned",
         [](Harness& h) { h.get<VehicleSteeringWheel>("/Canvas/Wheel")->SetAngle(200); }},
    };
    // A failed ASSERT inside this lambda leaves only the lambda, so the remaining cases still run.
    const auto check = [&](const Case& c) {
        // Clears the tilt or pointer of the case before, which could otherwise steer the car and
        // let this case pass for the wrong reason.
        Input::Reset();
        VehicleSettings::SetSteeringMode(c.mode);
        // The button and the wheel are both present in each case, so it is the mode that decides
        // which control counts.
        ASSERT_TRUE(h.loadJson(R"({"objects":[
          {"name":"Road","position":[0,-0.5,0],"components":[{"type":"BoxCollider","size":[200,1,200]}]},
          {"name":"Car","tag":"Player","position":[0,0.5,0],"components":[{"type":"Rigidbody","mass":1200},
            {"type":"BoxCollider","size":[1.8,0.8,4.2],"center":[0,0.75,0]},{"type":"VehicleController"}]},
          {"name":"Canvas","components":[{"type":"Canvas"}],"children":[
            {"name":"Right","components":[{"type":"VehicleTouchButton","role":3}]},
            {"name":"Wheel","components":[{"type":"VehicleSteeringWheel"}]}]}]})"));
        // Puts the pointer in a neutral place before the case sets its own control. Done
        // afterwards, it would overwrite the 1200 of the pointer case.
        Input::SetPointerPosition({640, 360});
        c.set(h);
        h.run(0.1, 0.02f);
        EXPECT_GT(h.get<VehicleController>("/Car")->steerInput(), 0.3f);
        // The pedals are the buttons in every mode.
        EXPECT_EQ(h.get<VehicleController>("/Car")->throttleInput(), 0.0f);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        check(c);
    }
}

TEST_F(VehicleTest, TouchButtonsHoldOnlyWhileShown) {
    ASSERT_TRUE(h.loadJson(R"({"objects":[{"name":"Canvas","components":[{"type":"Canvas"}],"children":[
        {"name":"Race","components":[{"type":"VehicleTouchButton","role":0}]}]}]})"));
    auto* race = h.get<VehicleTouchButton>("/Canvas/Race");
    PointerEventData e;
    race->OnPointerDown(e);
    EXPECT_TRUE(race->held());
    EXPECT_TRUE(VehicleTouchButton::AnyHeld(VehicleTouchButton::Accelerate));
    EXPECT_FALSE(VehicleTouchButton::AnyHeld(VehicleTouchButton::Brake));
    // A hidden button may not receive the pointer's release, so hiding has to end the hold itself
    // or the pedal would stay pressed.
    h.find("/Canvas/Race")->SetActive(false);
    EXPECT_FALSE(race->held());
    EXPECT_FALSE(VehicleTouchButton::AnyHeld(VehicleTouchButton::Accelerate));
    // The press and release that follow check the ordinary way to end a hold, on a button that has
    // been hidden and shown.
    h.find("/Canvas/Race")->SetActive(true);
    race->OnPointerDown(e);
    race->OnPointerUp(e);
    EXPECT_FALSE(race->held());
}

TEST_F(VehicleTest, PresetsAreTakenWhenTheCarIsBuiltAndBadIndicesRefused) {
    VehicleSettings::SetHandlingPreset(VehicleSettings::kFun);
    ASSERT_TRUE(h.loadJson(kStreet));
    auto* vc = h.get<VehicleController>("/Car");
    EXPECT_EQ(vc->builtWithPreset(), VehicleSettings::kFun);
    VehicleSettings::SetHandlingPreset(VehicleSettings::kDrift);
    EXPECT_EQ(vc->builtWithPreset(), VehicleSettings::kFun) << "a preset change needs a new car";
    // Switching the object off and on builds the car again, and that is when the new preset is
    // read.
    h.find("/Car")->SetActive(false);
    h.find("/Car")->SetActive(true);
    EXPECT_EQ(vc->builtWithPreset(), VehicleSettings::kDrift);

    for (int bad : {-1, 4, 99}) {
        SCOPED_TRACE(testing::Message() << "index " << bad);
        VehicleSettings::SetHandlingPreset(bad);
        // A bad index is refused, not clamped, so the drift preset chosen above stays.
        EXPECT_EQ(VehicleSettings::handlingPreset(), VehicleSettings::kDrift);
        VehicleSettings::SetSteeringMode(bad);
        // This test sets no valid steering mode, so the expected value is the one it began with.
        EXPECT_EQ(VehicleSettings::steeringMode(), VehicleSettings::TouchButtons);
        EXPECT_EQ(VehicleSettings::Preset(bad), nullptr);
    }
    EXPECT_TRUE(Harness::logged("no handling preset 99"));
    EXPECT_TRUE(Harness::logged("no steering mode 4"));
}

}  // namespace
}  // namespace ct
