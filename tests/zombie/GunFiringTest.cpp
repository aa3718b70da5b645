// The turret gun: its fire-rate limit however the inputs combine, its aim
// through the crosshair, and the bullets it makes.
#include <gtest/gtest.h>

#include <functional>

#include <cmath>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/graphics/Camera.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/ui/RectTransform.h"
#include "support/Harness.h"
#include "zombie/GunFiring.h"

namespace ct {
namespace {

// A camera at the origin looking down +z, a wall ahead on the right half of
// the view only, the gun between them and a crosshair on the canvas.
constexpr const char* kRange = R"({"objects":[
  {"name":"Camera","tag":"MainCamera","components":[{"type":"Camera","fieldOfView":60}]},
  {"name":"Wall","position":[10,0,30],"components":[{"type":"BoxCollider","size":[20,40,1]}]},
  {"name":"Gun","position":[0,-2,5],"components":[
    {"type":"GunFiring","Bullet":"template:Bullet","BulletSpawner":"/Gun/Turret/Muzzle",
     "turret":"/Gun/Turret","cursor":"/Canvas/CrossHair"}],
   "children":[{"name":"Turret","children":[{"name":"Muzzle","position":[0,0,1.5]}]}]},
  {"name":"Canvas","components":[{"type":"Canvas"},{"type":"RectTransform"}],"children":[
    {"name":"CrossHair","components":[
      {"type":"RectTransform","anchorMin":[0.5,0.5],"anchorMax":[0.5,0.5],"offsetMin":[-40,-40],"offsetMax":[40,40]},
      {"type":"Image","sprite":"crosshair"}]}]}],
 "templates":[{"name":"Bullet","tag":"Bullet","components":[{"type":"BulletMove"}]}]})";

// A difference between two counts equals the bullets made only while none expire, so the tests
// that subtract them finish within a bullet's five-second life.
int Bullets() { return static_cast<int>(Engine::Get().FindAllWithTag("Bullet").size()); }

class GunTest : public ::testing::Test {
protected:
    // A fatal failure here makes gtest skip the test body, so no test runs against a range that
    // did not load.
    void SetUp() override { ASSERT_TRUE(h.loadJson(kRange)); }
    GunFiring& gun() { return *h.get<GunFiring>("/Gun"); }
    // Shifts both corners by the same amount, which keeps the crosshair 80 units square. With the
    // anchors in the middle of the canvas, `offset` is the distance of its centre from there.
    void MoveCrossHair(Vec2 offset) {
        auto* rect = h.get<RectTransform>("/Canvas/CrossHair");
        rect->offsetMin = offset - Vec2{40, 40};
        rect->offsetMax = offset + Vec2{40, 40};
    }
    Harness h;
};

TEST_F(GunTest, HeldFireNeverMakesMoreThanTwentyBulletsASecond) {
    h.frame();
    EXPECT_EQ(GunFiring::instance.get(), &gun());
    // Both inputs at once, at frame rates either side of the limit.
    for (float dt : {1.0f / 30, 1.0f / 60, 1.0f / 144, 1.0f / 1000}) {
        // Clears the bullets of the previous frame rate, and the frame that follows lets them
        // leave before the new count starts.
        for (GameObject* b : Engine::Get().FindAllWithTag("Bullet")) Destroy(b);
        h.frame(dt);
        // Both inputs are held together, so a gun that timed each one separately would go over the
        // limit.
        gun().isPressed = true;
        Input::SetPointer({100, 100}, true);
        const int before = Bullets();
        h.run(1.0, dt);
        const int made = Bullets() - before;
        EXPECT_LE(made, 20) << "frame " << dt;
        // Twenty a second means a gap of 0.05 s, but shots fall on whole frames. At 1/30 s a frame
        // the gap becomes two frames, 0.067 s, or about 15 shots, and 14 leaves one to spare.
        EXPECT_GE(made, 14) << "frame " << dt;
        gun().isPressed = false;
        Input::SetPointer({100, 100}, false);
        h.run(0.5, dt);
        EXPECT_EQ(Bullets() - before, made) << "released, the gun stops";
    }
}

TEST_F(GunTest, TheMouseTheFKeyAndTheRightShoulderEachFire) {
    const std::pair<const char*, std::function<void(bool)>> inputs[] = {
        {"mouse",
         [](bool d) {
             Input::SetPointer({100, 100}, d);
         }},
        {"F", [](bool d) { Input::SetKey(Key::F, d); }},
        {"right shoulder", [](bool d) { Input::SetGamepadButton(Input::kPadRightShoulder, d); }},
    };
    for (auto& [name, hold] : inputs) {
        // Half a second of rest lets the limit run out, so the last shot of one input cannot delay
        // the first of the next.
        h.run(0.5);
        const int before = Bullets();
        hold(true);
        h.run(0.5);
        hold(false);
        EXPECT_GE(Bullets() - before, 7) << name;
        // Counted after the release with no frame in between, so the very next frame must already
        // make no bullet.
        const int made = Bullets();
        h.run(0.3);
        EXPECT_EQ(Bullets(), made) << name << " released";
    }
}

TEST_F(GunTest, TapFiresOnlyWhenThePreviousBulletIsOldEnough) {
    struct Case {
        float gap;
        int bullets;
    };
    for (Case c : {Case{0.03f, 0}, Case{0.049f, 0}, Case{0.07f, 1}, Case{1.0f, 1}}) {
        h.run(0.5);
        // Shoot() is called directly, with no input held, so the limit has to be kept inside it.
        // The rest before it means this first shot always goes, and only the gap decides the
        // second.
        gun().Shoot();
        const int first = Bullets();
        // One single frame as long as the gap: 0.049 s falls just short of 0.05 s, and 0.07 s is
        // clearly past it, away from rounding at the limit itself.
        h.frame(c.gap);
        gun().Shoot();
        EXPECT_EQ(Bullets() - first, c.bullets) << "gap " << c.gap;
    }
}

TEST_F(GunTest, PausedGameMakesNoMoreBulletsAndBulletsStandStill) {
    h.run(0.5);
    gun().isPressed = true;
    h.frame();
    h.frame();
    const int made = Bullets();
    ASSERT_GE(made, 1);
    // isPressed stays true through the pause, so it is the stopped clock that holds the gun, not a
    // released trigger.
    Time::timeScale = 0;
    const Vec3 at = Engine::Get().FindWithTag("Bullet")->transform().position();
    h.run(1.0);
    EXPECT_EQ(Bullets(), made);
    EXPECT_EQ(Engine::Get().FindWithTag("Bullet")->transform().position(), at);
}

TEST_F(GunTest, TurretAimsAtThePointUnderTheCrossHairAndHoldsOverEmptySky) {
    GameObject* turret = h.find("/Gun/Turret");
    // Right of centre the ray meets the wall.
    MoveCrossHair({200, 0});
    h.run(0.1);
    // The wall is 20 wide around x = 10, so it covers x from 0 to 20 and only aims to the right of
    // centre can meet it.
    const Vec3 aim = turret->transform().forward();
    EXPECT_GT(aim.x, 0.1f);
    EXPECT_GT(aim.z, 0.5f);
    RaycastHit hit;
    // Through the muzzle's line the shot lands on the wall.
    ASSERT_TRUE(Physics::Raycast(turret->transform().position(), aim, hit));
    EXPECT_EQ(hit.gameObject()->name(), "Wall");
    // The crosshair's offset of 200 canvas units is used as 200 pixels, which holds at canvas
    // scale 1.
    const Vec2 screen = {Screen::width * 0.5f + 200, Screen::height * 0.5f};
    const Ray ray = Camera::main()->ScreenPointToRay(screen);
    RaycastHit viaCamera;
    ASSERT_TRUE(Physics::Raycast(ray, viaCamera));
    // The camera is at the origin and the turret near (0, -2, 5), so their lines differ and cross
    // only at the target. Copying the direction of the camera's ray would miss this point.
    EXPECT_LT(Distance(hit.point, viaCamera.point), 0.05f);

    // Left of centre there is only sky: the turret keeps its aim.
    const Quat held = turret->transform().rotation();
    MoveCrossHair({-300, -200});
    h.run(0.2);
    // Compared exactly, so the turret may not even drift back a little while the ray hits nothing.
    EXPECT_EQ(turret->transform().rotation(), held);
}

TEST_F(GunTest, BulletFliesStraightFromTheMuzzleAndGoesAfterFiveSeconds) {
    h.run(0.2);
    GameObject* muzzle = h.find("/Gun/Turret/Muzzle");
    gun().Shoot();
    GameObject* bullet = Engine::Get().FindWithTag("Bullet");
    ASSERT_NE(bullet, nullptr);
    // Checked before a frame runs, while the bullet has had no time to move.
    EXPECT_EQ(bullet->transform().position(), muzzle->transform().position());
    const Vec3 start = bullet->transform().position();
    const Vec3 dir = muzzle->transform().forward();
    h.run(1.0);
    const Vec3 flown = bullet->transform().position() - start;
    EXPECT_NEAR(flown.Length(), 150, 0.5f);
    EXPECT_NEAR(Dot(flown.Normalized(), dir), 1, 1e-4);
    // Together with the second above this makes 4.8 s, just inside the bullet's life; the next 0.3
    // s takes it to 5.1 s, just past it.
    h.run(3.8);
    EXPECT_EQ(Bullets(), 1);
    h.run(0.3);
    EXPECT_EQ(Bullets(), 0);
}

}  // namespace
}  // namespace ct
