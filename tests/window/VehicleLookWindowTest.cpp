// Trade vehicles seen from the chase camera on real frames at 1280 x 720:
// the white ambulance's back reads white (not the grey of a face turned
// from the sun), and the taxi's brake lights light up when it brakes.
// Pictures are kept for a person to look at.
#include <gtest/gtest.h>

#include "WindowTestSupport.h"
#include "platform/core/Engine.h"
#include "platform/packages/vehicle/VehicleController.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/WindowFrame.h"
#include "platform/render/WindowFrontEnd.h"
#include "support/Harness.h"

namespace ct {
namespace {

using namespace windowtest;

TEST(VehicleLookWindow, TheAmbulanceBackIsWhiteAndBrakeLightsLight) {
    Harness h(true);
    ASSERT_TRUE(h.load("3- DirorEzed"));
    Pixels ambulance[2], cruising, braking;
    GameObject* player = nullptr;
    Vec3 base;
    Quat facing;
    std::string err;
    auto drive = [&](const char* name, float turn = 0) {
        GameObject* v = h.find(std::string("/TradeVehicles/") + name);
        for (const char* other : {"Ambulance", "Truck", "Firetruck", "Taxi"})
            if (GameObject* o = h.find(std::string("/TradeVehicles/") + other)) o->SetActive(false);
        if (!v) return static_cast<VehicleController*>(nullptr);
        v->transform().SetPositionAndRotation(base + Vec3{0, 0.5f, 0}, facing * Quat::Euler(0, turn, 0));
        v->SetActive(true);
        return v->GetComponent<VehicleController>();
    };
    WindowOptions o = TestWindow(h.dataDir());
    o.seconds = 40;
    o.afterFrame = [&](WindowFrame& f) {
        const int n = f.frame();
        if (n == 5) {
            VehicleController* car = VehicleController::Current();
            if (!car) return false;
            player = &car->gameObject();
            base = player->transform().position();
            facing = player->transform().rotation();
            player->SetActive(false);
            drive("Ambulance");
        } else if (n == 70) {
            ambulance[0] = f.Capture();
            f.Save(ShotDir() / "vehicle_ambulance_back.png", err);
            drive("Ambulance", 180);  // the other way: the sun on the other side
        } else if (n == 130) {
            ambulance[1] = f.Capture();
            f.Save(ShotDir() / "vehicle_ambulance_back_turned.png", err);
            drive("Taxi");
        } else if (n == 190) {
            cruising = f.Capture();
            if (VehicleController* taxi = h.get<VehicleController>("/TradeVehicles/Taxi")) {
                taxi->body()->SetVelocity(taxi->transform().forward() * 8);
                taxi->SetInput(0, 1, 0, false);
            }
        } else if (n == 194) {
            braking = f.Capture();
            f.Save(ShotDir() / "vehicle_taxi_braking.png", err);
            return false;
        }
        return true;
    };
    ASSERT_EQ(RunWindow(o), 0);
    ASSERT_GT(braking.width, 0) << "the pictures were not all taken";

    // Below the rear windows and above the lamps, the van's back fills the
    // middle of the view.
    for (const Pixels& back : ambulance) {
        const int light = Count(back, {560, 385, 160, 35}, [](Color c) { return std::min({c.r, c.g, c.b}) > 0.66f; });
        EXPECT_GT(light, 160 * 35 * 7 / 10) << "the ambulance's back is not white";
    }
    const auto red = [](Color c) { return c.r > 0.85f && c.g < 0.3f && c.b < 0.3f; };
    const Rect rear{400, 330, 480, 260};
    EXPECT_GT(Count(braking, rear, red), Count(cruising, rear, red) + 150) << "no brake lights";
}

}  // namespace
}  // namespace ct
