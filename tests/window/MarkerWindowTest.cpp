// The mission markers on real frames at 1280 x 720, seen from the player's
// chase camera: each one set down far up the street and then right at the
// car. From afar it must show; up close it must leave most of the view
// clear (a beam or pad that floods the screen hides the road). Pictures are
// kept for a person to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "WindowTestSupport.h"
#include "platform/core/Engine.h"
#include "platform/packages/vehicle/VehicleController.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/WindowFrame.h"
#include "platform/render/WindowFrontEnd.h"
#include "support/Harness.h"

namespace ct {
namespace {

using namespace windowtest;

// The share of the picture that differs between the two frames.
float Changed(const Pixels& a, const Pixels& b) {
    if (a.width != b.width || a.height != b.height || a.width == 0) return -1;
    int changed = 0;
    for (size_t i = 0; i + 3 < a.rgba.size(); i += 4) {
        int d = 0;
        for (size_t k = 0; k < 3; ++k) d = std::max(d, std::abs(int(a.rgba[i + k]) - int(b.rgba[i + k])));
        if (d > 30) ++changed;
    }
    return static_cast<float>(changed) / static_cast<float>(a.width * a.height);
}

TEST(MarkerWindow, MarkersShowFromAfarAndLeaveTheViewClearUpClose) {
    struct Marker {
        const char* name;
        const char* path;  // in the city
        bool copy;         // a level's marker is copied, without its trigger
        float nearAt;      // metres ahead of the car for the close picture
    };
    const Marker markers[] = {
        {"mission_place", "/MissionPlaces/CarParking Mode", false, 2},
        {"checkpoint", "/Missions/AmbulanceMissions/Level 1/Route/Checkpoint 1", true, 3},
        {"pickup_pad", "/Missions/AmbulanceMissions/Level 1/Route/Parking 1", true, 0},
    };
    constexpr float kFar = 70;
    Harness h(true);
    ASSERT_TRUE(h.load("3- DirorEzed"));
    struct Shot {
        std::string name;
        float changed = -1;
    };
    std::vector<Shot> shots;
    size_t marker = 0;
    int step = 0, at = 10;
    GameObject* shown = nullptr;
    Pixels hidden;
    Vec3 base, ahead;
    Quat facing;
    std::string err;

    WindowOptions o = TestWindow(h.dataDir());
    o.seconds = 60;
    o.afterFrame = [&](WindowFrame& f) {
        if (f.frame() < at) return true;
        if (marker >= std::size(markers)) return false;
        const Marker& m = markers[marker];
        if (!shown) {
            VehicleController* car = VehicleController::Current();
            GameObject* original = h.find(m.path);
            if (!car || !original) return false;
            base = car->transform().position();
            facing = car->transform().rotation();
            ahead = car->transform().forward();
            shown = m.copy ? Instantiate(*original, {}, Quat{}) : original;
            if (auto* trigger = shown->GetComponent<BoxCollider>()) trigger->SetEnabled(false);
        }
        const bool far = step < 2;
        shown->transform().SetPositionAndRotation(Vec3{base.x, 0, base.z} + ahead * (far ? kFar : m.nearAt), facing);
        shown->SetActive(step % 2 == 1);
        // Each picture a few frames after the marker was shown or hidden.
        if (f.frame() == at + 4) {
            if (step % 2 == 0) {
                hidden = f.Capture();
            } else {
                const std::string name = std::string("marker_") + m.name + (far ? "_far" : "_near");
                shots.push_back({name, Changed(hidden, f.Capture())});
                f.Save(ShotDir() / (name + ".png"), err);
            }
            ++step;
            at = f.frame() + 1;
            if (step == 4) {
                shown->SetActive(false);
                shown = nullptr;
                step = 0;
                ++marker;
            }
        }
        return true;
    };
    ASSERT_EQ(RunWindow(o), 0);
    ASSERT_EQ(shots.size(), 2 * std::size(markers));
    for (const Shot& s : shots) {
        SCOPED_TRACE(s.name);
        if (s.name.ends_with("_far")) EXPECT_GT(s.changed, 0.0005f) << "too small to see from afar";
        else EXPECT_LT(s.changed, 0.35f) << "fills the view up close";
    }
}

}  // namespace
}  // namespace ct
