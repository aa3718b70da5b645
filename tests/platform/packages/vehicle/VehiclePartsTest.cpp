// The simple traffic car with its keyboard bridge, and the chase camera.
#include <gtest/gtest.h>

#include "gameplay/CarControl.h"
#include "platform/input/Input.h"
#include "platform/packages/vehicle/SimpleCarMover.h"
#include "platform/packages/vehicle/VehicleCamera.h"
#include "platform/packages/vehicle/VehicleController.h"
#include "support/Harness.h"

namespace ct {
namespace {

// Checks the simple traffic car and the chase camera on small flat scenes. Input axes go through
// CarControl to SimpleCarMover, or a test calls Move itself, and the speed and pose are read back
// after some frames. The camera test loads its own scene, because the camera follows cars with a
// VehicleController, and it swaps the active car to see the target change.
constexpr const char* kLot = R"({"objects":[
  {"name":"Lot","position":[0,-0.5,0],"components":[{"type":"BoxCollider","size":[400,1,400]}]},
  {"name":"Van","position":[0,0.5,0],"components":[{"type":"Rigidbody","mass":1500},
    {"type":"BoxCollider","size":[1.9,1.2,4.6],"center":[0,0.9,0]},{"type":"SimpleCarMover"},{"type":"CarControl"}]}]})";

class SimpleCarTest : public ::testing::Test {
protected:
    Harness h;
};

TEST_F(SimpleCarTest, CarControlDrivesBrakesAndReversesFromTheAxes) {
    ASSERT_TRUE(h.loadJson(kLot));
    auto* mover = h.get<SimpleCarMover>("/Van");
    ASSERT_EQ(h.get<CarControl>("/Van")->car(), mover) << "took its own car's mover";
    Transform& t = h.find("/Van")->transform();
    // Gives the van time to settle on the ground before the axes are used.
    h.run(0.5, 0.02f);

    Input::SetAxis("Vertical", 1);
    h.run(3.0, 0.02f);
    const float fast = mover->currentSpeed();
    EXPECT_GT(fast, 30.0f);
    EXPECT_GT(t.position().z, 10.0f);
    EXPECT_NEAR(t.position().x, 0.0f, 0.2f);

    // Back on the stick while rolling forwards: brakes, not reverse.
    Input::SetAxis("Vertical", -1);
    h.run(0.5, 0.02f);
    // With the next check this is a band: from 40, half a second of braking has to leave more than
    // 0 and less than 30.
    EXPECT_LT(mover->currentSpeed(), fast - 10);
    EXPECT_GT(mover->currentSpeed(), 0.0f);
    h.run(4.0, 0.02f);
    // The stick was not let go in between, so the change from braking to reversing happens by
    // itself. Speed is negative when going backwards.
    EXPECT_LT(mover->currentSpeed(), -3.0f) << "stopped, it reverses";

    Input::SetAxis("Vertical", 1);
    Input::SetAxis("Horizontal", 1);
    h.run(3.0, 0.02f);
    // On flat ground 0.3 is the sine of about 17 degrees of heading. The three seconds also
    // include stopping the backward roll.
    EXPECT_GT(t.forward().x, 0.3f) << "turned right";
    EXPECT_GT(mover->steerAngle(), 0.0f);
}

TEST_F(SimpleCarTest, HandbrakeStopsTheCar) {
    ASSERT_TRUE(h.loadJson(kLot));
    auto* mover = h.get<SimpleCarMover>("/Van");
    // CarControl feeds the mover from the axes, so left enabled it would compete with the direct
    // Move calls below.
    h.find("/Van")->GetComponent<CarControl>()->SetEnabled(false);
    for (int i = 0; i < 150; ++i) {
        // Move is called before each frame, 150 times 0.02 s, which makes three seconds of full
        // drive.
        mover->Move(1, 0, 0, 0);
        h.frame(0.02f);
    }
    ASSERT_GT(mover->currentSpeed(), 30.0f);
    for (int i = 0; i < 200; ++i) {
        mover->Move(0, 0, 1, 0);
        h.frame(0.02f);
    }
    EXPECT_NEAR(mover->currentSpeed(), 0.0f, 1.0f);
}

TEST(VehicleCameraTest, ChasesThePlayersCarAndCutsToTheNextOne) {
    Harness h;
    ASSERT_TRUE(h.loadJson(R"({"objects":[
      {"name":"Road","position":[0,-0.5,0],"components":[{"type":"BoxCollider","size":[400,1,400]}]},
      {"name":"Car","tag":"Player","position":[0,0.5,0],"components":[{"type":"Rigidbody","mass":1200},
        {"type":"BoxCollider","size":[1.8,0.8,4.2],"center":[0,0.75,0]},{"type":"VehicleController"}]},
      {"name":"Taxi","tag":"Player","active":false,"position":[50,0.5,50],"rotation":[0,90,0],"components":[{"type":"Rigidbody","mass":1200},
        {"type":"BoxCollider","size":[1.8,0.8,4.2],"center":[0,0.75,0]},{"type":"VehicleController"}]},
      {"name":"Camera","tag":"MainCamera","components":[{"type":"Camera"},{"type":"VehicleCamera","height":3,"distance":7}]}]})"));
    h.run(1.0);
    Transform& cam = h.find("/Camera")->transform();
    Vec3 car = h.find("/Car")->transform().position();
    // The car faces along z, so the distance of 7 puts the camera at a smaller z.
    EXPECT_NEAR(cam.position().z, car.z - 7, 0.1f);
    EXPECT_NEAR(cam.position().y, car.y + 3, 0.1f);
    EXPECT_GT(cam.forward().z, 0.9f) << "looks at the car";

    // Framed anew for a bigger vehicle: eased in, not jumped.
    auto* chase = h.get<VehicleCamera>("/Camera");
    chase->SetHeight(6);
    h.frame();
    // The target height went from 3 to 6 above the car, so a jump would already be past 5 after
    // one frame.
    EXPECT_LT(cam.position().y, car.y + 5);
    h.run(3.0);
    EXPECT_NEAR(cam.position().y, car.y + 6, 0.1f);

    // The old car is hidden before the taxi appears, so there is no moment with two player cars to
    // choose from.
    h.find("/Car")->SetActive(false);
    h.find("/Taxi")->SetActive(true);
    h.frame();
    Vec3 taxi = h.find("/Taxi")->transform().position();
    EXPECT_EQ(chase->currentTarget(), h.find("/Taxi"));
    // The taxi is turned 90 degrees and faces along x, so behind it is x 50 - 7 = 43. One frame is
    // enough only if the camera cuts there instead of easing across the lot.
    EXPECT_NEAR(cam.position().x, taxi.x - 7, 0.2f) << "behind the taxi at once";
}

}  // namespace
}  // namespace ct
