// A person's limbs and what a car means to them, without a window.
#include <gtest/gtest.h>

#include "gameplay/pedestrians/CarDanger.h"
#include "gameplay/pedestrians/FigurePose.h"
#include "platform/core/GameObject.h"
#include "platform/graphics/MeshRenderer.h"
#include "support/Harness.h"

namespace ct::test {
namespace {

// A figure as the generator builds it: limb pivots with their renderers.
constexpr char kFigure[] = R"({"objects": [{"name": "Figure", "components": [
    {"type": "FigurePose", "arms": ["/Figure/Arm L", "/Figure/Arm R"], "legs": ["/Figure/Leg L", "/Figure/Leg R"],
     "torso": "/Figure/Torso", "head": "/Figure/Head", "strideLength": 1.4}],
  "children": [
    {"name": "Leg L", "position": [-0.1, 0.92, 0], "components": [{"type": "MeshRenderer", "mesh": "figure_leg"}]},
    {"name": "Leg R", "position": [0.1, 0.92, 0], "components": [{"type": "MeshRenderer", "mesh": "figure_leg"}]},
    {"name": "Arm L", "position": [-0.26, 1.44, 0],
     "components": [{"type": "MeshRenderer", "mesh": "figure_arm", "materials": ["#ff0000", "#00ff00"]}]},
    {"name": "Arm R", "position": [0.26, 1.44, 0],
     "components": [{"type": "MeshRenderer", "mesh": "figure_arm", "materials": ["#ff0000", "#00ff00"]}]},
    {"name": "Torso", "position": [0, 1.18, 0], "components": [{"type": "MeshRenderer", "mesh": "figure_torso"}]},
    {"name": "Head", "position": [0, 1.62, 0], "components": [{"type": "MeshRenderer", "mesh": "figure_head"}]}
  ]}]})";

// Where a limb's far end points: forward (+z) positive.
float Reach(Harness& h, const char* path) {
    // Turns a unit vector pointing down by the limb's rotation and keeps its z. A hanging limb
    // gives 0, and one swung 30 degrees forward gives sin 30 = 0.5.
    const Transform& t = h.find(path)->transform();
    return (t.rotation() * Vec3{0, -1, 0}).z;
}

TEST(FigurePose, LegsAndArmsSwingAgainstEachOtherWithThePaceAndHangWhenStill) {
    Harness h;
    ASSERT_TRUE(h.loadJson(kFigure));
    GameObject* fig = h.find("/Figure");
    auto* pose = fig->GetComponent<FigurePose>();
    float walkMax = 0, runMax = 0;
    bool opposite = true, armsAgainst = true;
    // Moves the figure by hand, one sixtieth of a second's distance per frame: at 1.3 m/s for 3 s
    // that is 180 steps of about 0.022 m. The pose is never told the speed, so its pace has to
    // come from the movement itself.
    auto go = [&](float speed, double seconds, float& widest) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            fig->transform().Translate({0, 0, speed / 60.0f}, true);
            h.frame();
            const float l = Reach(h, "/Figure/Leg L"), r = Reach(h, "/Figure/Leg R");
            const float al = Reach(h, "/Figure/Arm L");
            widest = std::max(widest, std::fabs(l));
            // Near the vertical the values are close to zero and their signs say little, so
            // directions are compared only once the leg is clearly swung.
            if (std::fabs(l) > 0.05f) {
                // A negative product means the two limbs point to opposite sides. The flag stays
                // false after a single wrong frame, so the whole walk and run must hold.
                opposite = opposite && l * r < 0;
                armsAgainst = armsAgainst && l * al < 0;
            }
        }
    };
    go(1.3f, 3, walkMax);
    // Read before the run starts, while the figure's last movement is still the walk.
    EXPECT_NEAR(pose->pace(), 1.3f, 0.05f);
    go(4.0f, 3, runMax);
    EXPECT_TRUE(opposite) << "one leg forward, the other back";
    EXPECT_TRUE(armsAgainst) << "each arm swings against its leg";
    EXPECT_GT(walkMax, 0.3f);
    EXPECT_GT(runMax, walkMax + 0.15f) << "a run strides wider";
    // The figure is not moved during these 2 s, so the swing has to die away by itself.
    h.run(2);
    EXPECT_LT(std::fabs(Reach(h, "/Figure/Leg L")), 0.02f) << "standing, the limbs hang";
    EXPECT_LT(std::fabs(Reach(h, "/Figure/Arm R")), 0.02f);
}

TEST(FigurePose, DressingColoursEachPartItsOwnWay) {
    Harness h;
    ASSERT_TRUE(h.loadJson(kFigure));
    const Color skin{0.9f, 0.7f, 0.5f}, hair{0.1f, 0.1f, 0.1f}, shirt{0.8f, 0.1f, 0.1f}, trousers{0.1f, 0.2f, 0.4f};
    // The colours are matched by position: skin, hair, shirt, trousers.
    h.find("/Figure")->GetComponent<FigurePose>()->Dress({skin, hair, shirt, trousers});
    // Reads the colour of material slot k. Slot 0 is the garment on torso, arms and legs but the
    // skin on the head; slot 1 is the skin on torso and arms and the hair on the head.
    auto slot = [&](const char* path, size_t k) { return h.get<MeshRenderer>(path)->material(k)->color; };
    EXPECT_EQ(slot("/Figure/Torso", 0), shirt);
    EXPECT_EQ(slot("/Figure/Torso", 1), skin);
    EXPECT_EQ(slot("/Figure/Head", 0), skin);
    EXPECT_EQ(slot("/Figure/Head", 1), hair);
    EXPECT_EQ(slot("/Figure/Arm R", 0), shirt);
    EXPECT_EQ(slot("/Figure/Arm R", 1), skin);
    EXPECT_EQ(slot("/Figure/Leg L", 0), trousers);
}

// The verdict depends on more than distance. At 12 m/s a car 20 m off arrives in about 1.7 s and
// is a threat, while one 60 m off needs 5 s and is ignored. A car 1 m away is a hit at 12 m/s but
// only a threat at 1 m/s, and a standing one beside them is nothing.
TEST(CarDanger, TellsAPassingCarFromOneComingAtThemAndOneOnThem) {
    struct Case {
        const char* what;
        Vec3 car, velocity;
        CarDanger::Kind kind;
    };
    // The walker stands at the origin; cars head along their velocity.
    const Case cases[] = {
        {"coming straight at them", {-20, 0, 0}, {12, 0, 0}, CarDanger::Kind::Threat},
        {"coming, a lane off", {-20, 0, 2}, {12, 0, 0}, CarDanger::Kind::Threat},
        {"passing on the far side of the road", {-20, 0, 6}, {12, 0, 0}, CarDanger::Kind::None},
        {"going away", {-6, 0, 0}, {-12, 0, 0}, CarDanger::Kind::None},
        {"too far off to matter yet", {-60, 0, 0}, {12, 0, 0}, CarDanger::Kind::None},
        {"on them, fast", {-1, 0, 0}, {12, 0, 0}, CarDanger::Kind::Hit},
        {"on them, creeping", {-1, 0, 0}, {1, 0, 0}, CarDanger::Kind::Threat},
        {"parked beside them", {0, 0, 1.5f}, {0, 0, 0}, CarDanger::Kind::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MovingCar car;
        car.position = c.car;
        car.velocity = c.velocity;
        // A parked car has no velocity to take a direction from, so it is given +x as its heading.
        car.forward = c.velocity.SqrLength() > 0 ? c.velocity.Normalized() : Vec3{1, 0, 0};
        // The walker is at the origin, so each car position is also its offset from the walker.
        const CarDanger::Verdict v = CarDanger::Assess(car, {0, 0, 0});
        EXPECT_EQ(v.kind, c.kind);
        // A car aimed straight at the walker has z = 0 and favours neither side, so either way out
        // is accepted. For the car at z = 2, away.z must be negative to make the product negative.
        if (v.kind == CarDanger::Kind::Threat && c.car.z != 0) {
            EXPECT_LT(v.away.z * c.car.z, 0) << "out of the way is away from the car's side";
        }
    }
}

}  // namespace
}  // namespace ct::test
