// The first mission place can be reached on the streets: a car driven from
// the start along the lanes (the way a player would, two turns) arrives in
// the hospital's mission place and the offer begins.
#include <cmath>

#include "gameplay/CityFixture.h"
#include "platform/packages/vehicle/VehicleController.h"

namespace ct::test {
namespace {

// Steers for the next lane point and holds a city speed.
void DriveTowards(VehicleController& car, Vec3 target, float kmh) {
    const Transform& t = car.gameObject().transform();
    Vec3 to = target - t.position();
    to.y = 0;
    const Vec3 f = t.forward();
    const float angle = std::atan2(f.x * to.z - f.z * to.x, f.x * to.x + f.z * to.z);  // + = target to the left
    const float steer = Clamp(-angle / 0.5f, -1, 1);
    const float speed = car.speed();
    car.SetInput(speed < kmh ? 0.6f : 0, speed > kmh + 8 ? 0.5f : 0, steer, false);
}

TEST(DriveToPlace, TheHospitalPlaceIsReachedFromTheStartAlongTheStreets) {
    City c;
    GameManager& gm = c.gm();
    gm.AmbulancePlace->SetActive(true);  // as the first dialogue does at its end
    const Vec3 place = gm.AmbulancePlace->transform().position();
    auto* car = c.car()->GetComponent<VehicleController>();
    ASSERT_NE(car, nullptr);

    // North up the avenue, right at the first crossing, left at the next one.
    const Vec3 start = c.car()->transform().position();
    const Vec3 route[] = {{start.x, 0, -10}, {10, 0, -3}, {44, 0, -3}, {55, 0, 8}, {55, 0, place.z + 10}};
    size_t next = 0;
    bool arrived = false;
    for (int frame = 0; frame < 60 * 90 && !arrived; ++frame) {
        Vec3 p = c.car()->transform().position();
        p.y = 0;
        if (next + 1 < std::size(route) && Distance(p, route[next]) < 5) ++next;
        DriveTowards(*car, route[next], next == 0 || next == 2 ? 30 : 15);
        c.h.frame();
        arrived = c.prefs().GetString(keys::ConfirmationMode) == "Hospital Mode";
    }
    ASSERT_TRUE(arrived) << "stopped at " << c.car()->transform().position().x << ", "
                         << c.car()->transform().position().z;
    EXPECT_EQ(c.prefs().GetInt(keys::HospitalMode), 1);
    EXPECT_FALSE(gm.AmbulancePlace->activeSelf()) << "the place hides once entered";
    EXPECT_LT(Distance(c.car()->transform().position(), place), 10);
    c.h.run(3.2);
    EXPECT_TRUE(gm.Mission_Confirmation_Panel->activeInHierarchy());
    EXPECT_EQ(c.h.text("/Canvas/Mission_Confirmation_Panel/Box/Mission_Confirmation_Text"),
              "Are you Sure You WAnt To Play Hospital Mode");
}

}  // namespace
}  // namespace ct::test
