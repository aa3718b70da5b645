// A car's sound from what its controller does: the note against the
// throttle and the gears, the pause, the engine dying, a wall.
#include "gameplay/sound/EngineSound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/audio/ClipNames.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/core/Time.h"
#include "platform/packages/vehicle/VehicleController.h"
#include "support/Harness.h"

namespace ct {
namespace {

// A straight road with a wall across it 120 m on; the car waits at the start.
std::string Street(int mass) {
    // The road's top lies at y = 0 and runs from z = -30 to 230. The wall's near face is at z =
    // 119, and the car's box reaches 2.1 m ahead of its origin, so they meet with the car at about
    // z = 117.
    return R"({"objects":[
  {"name":"Road","position":[0,-0.5,100],"components":[{"type":"BoxCollider","size":[16,1,260]}]},
  {"name":"Wall","position":[0,2,120],"components":[{"type":"BoxCollider","size":[16,4,2]}]},
  {"name":"Car","position":[0,0.5,0],"components":[
    {"type":"Rigidbody","mass":)" +
           std::to_string(mass) + R"(},
    {"type":"BoxCollider","size":[1.8,0.8,4.2],"center":[0,0.75,0]},
    {"type":"VehicleController"},
    {"type":"EngineSound"}]}
]})";
}

// Each test calls Load before using car or sound. Both point into the scene held by h, so a
// further Load has to fetch them again.
class EngineSoundTest : public ::testing::Test {
protected:
    void Load(int mass = 1200) {
        // The backend is one shared instance, so it is reset before the scene loads to keep
        // earlier shots out of Heard.
        SilentAudioBackend::Instance().Reset();
        ASSERT_TRUE(h.loadJson(Street(mass)));
        car = h.get<VehicleController>("/Car");
        sound = h.get<EngineSound>("/Car");
        ASSERT_TRUE(car && sound);
        h.run(0.3);
    }
    // Searches the one-shots recorded so far, so it tells whether a clip was ever started, not
    // whether it is sounding now.
    bool Heard(const char* clip) const {
        const auto& shots = SilentAudioBackend::Instance().oneShotClips();
        return std::find(shots.begin(), shots.end(), clip) != shots.end();
    }
    Harness h;
    VehicleController* car = nullptr;
    EngineSound* sound = nullptr;
};

TEST_F(EngineSoundTest, TheNoteClimbsThroughTheGearsAndFallsWhenTheThrottleLifts) {
    struct Case {
        int mass;
        bool heavy;
    };
    // The same drive at two masses: 1200 must count as light and 3000 as heavy, and the pitch must
    // behave alike for both.
    for (const Case c : {Case{1200, false}, Case{3000, true}}) {
        SCOPED_TRACE(c.mass);
        Load(c.mass);
        EXPECT_EQ(sound->heavy(), c.heavy);
        const float idle = sound->enginePitch();
        EXPECT_GT(sound->engineVolume(), 0) << "a running engine idles";
        car->SetInput(1, 0, 0, false);
        h.run(1);
        const float early = sound->enginePitch();
        // speed() is in km/h, so this waits for about 16.7 m/s.
        ASSERT_TRUE(h.runUntil([&] { return car->speed() > 60; }, 20));
        const float later = sound->enginePitch();
        EXPECT_GT(early, idle);
        EXPECT_GT(later, early);
        EXPECT_GE(sound->gear(), 2) << "at " << car->speed() << " km/h";
        car->SetInput(0, 0, 0, false);
        h.run(0.5);
        // Half a second off the throttle must lower the pitch by over a tenth, for example from
        // 2.0 to below 1.8.
        EXPECT_LT(sound->enginePitch(), later * 0.9f);
    }
}

TEST_F(EngineSoundTest, ThePauseSilencesItAndAnEngineThatDiesCoughsAndFallsQuiet) {
    Load();
    car->SetInput(1, 0, 0, false);
    h.run(1);
    ASSERT_GT(sound->engineVolume(), 0);
    Time::timeScale = 0;
    h.frame();
    EXPECT_EQ(sound->engineVolume(), 0);
    // The time scale is global, so it is put back before the engine is expected to sound again.
    Time::timeScale = 1;
    h.frame();
    EXPECT_GT(sound->engineVolume(), 0);
    // Shows that the pause made no cough, so the one heard next comes from KillEngine.
    EXPECT_FALSE(Heard(clips::Cough));
    car->KillEngine();
    h.frame();
    EXPECT_TRUE(Heard(clips::Cough));
    h.run(1.5);
    EXPECT_EQ(sound->engineVolume(), 0);
}

TEST_F(EngineSoundTest, DrivingIntoAWallCrashes) {
    Load();
    car->SetInput(1, 0, 0, false);
    // Waits for either sound, so a soft impact also ends the wait and the check below can tell the
    // two apart.
    ASSERT_TRUE(h.runUntil([&] { return Heard(clips::Crash) || Heard(clips::Thump); }, 20))
        << "no impact heard; the car stopped at " << car->transform().position().z << " m";
    EXPECT_TRUE(Heard(clips::Crash)) << "at full throttle over 100 m it is a crash, not a thump";
}

}  // namespace
}  // namespace ct
