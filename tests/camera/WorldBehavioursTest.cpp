// The small world behaviours: the zone circle and its drawer, the
// direction arrow, the waypoint and forward movers, the turntables and the
// particle switch.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "camera/ChangeCircle.h"
#include "camera/Move.h"
#include "camera/Runner.h"
#include "camera/WorldCircle.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/graphics/LineRenderer.h"
#include "platform/graphics/ParticleSystem.h"
#include "platform/input/Input.h"
#include "support/Harness.h"

namespace ct {
namespace {

// Checks small scene components by loading a few objects from JSON, stepping frames and comparing
// the resulting transforms, line points or particle state with values worked out by hand. Frames
// last a sixtieth of a second, and the expected values for shrinking and speeding up are built
// from that step. Each test creates its own Harness, so stored state does not pass between them.
// Vectors are compared per axis through the helper here, which adds a label to tell points and
// stages apart.
void ExpectNear(Vec3 a, Vec3 b, float eps, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, eps) << what;
    EXPECT_NEAR(a.y, b.y, eps) << what;
    EXPECT_NEAR(a.z, b.z, eps) << what;
}

TEST(WorldCircle, FourSegmentsMakeFivePointsFromTwentyDegrees) {
    Harness h;
    ASSERT_TRUE(h.loadJson(R"({"objects":[{"name":"Ring","components":[{"type":"LineRenderer"}]}]})"));
    auto* line = h.get<LineRenderer>("/Ring");
    // The constructor itself writes the points into the line. Four segments are 90 degrees apart
    // starting at 20, and a fifth point at 380 repeats the first; x follows the sine and z the
    // cosine.
    WorldCircle circle(*line, 4, 5, 5);
    ASSERT_EQ(line->positionCount(), 5);
    EXPECT_FALSE(line->useWorldSpace);
    const float degrees[] = {20, 110, 200, 290, 380};
    for (int i = 0; i < 5; ++i) {
        const float a = degrees[i] * kDeg2Rad;
        ExpectNear(line->GetPosition(i), {std::sin(a) * 5, 0, std::cos(a) * 5}, 1e-4f, "point " + std::to_string(i));
    }
    // The last point closes the loop on the first.
    ExpectNear(line->GetPosition(4), line->GetPosition(0), 1e-4f, "closing point");
    EXPECT_EQ(circle.radii(), (std::array<float, 2>{5, 5}));

    // Shows the defaults, 256 segments and a radius of 5 both ways. It draws on the same line and
    // replaces the five earlier points.
    WorldCircle fine(*line);
    EXPECT_EQ(line->positionCount(), 257);
    EXPECT_EQ(fine.radii(), (std::array<float, 2>{5, 5}));

    // With no segments the old points are removed rather than left standing, and a message is
    // logged.
    WorldCircle none(*line, 0);
    EXPECT_EQ(line->positionCount(), 0);
    EXPECT_TRUE(Harness::logged("0 segments cannot make a circle"));
}

constexpr const char* kZone = R"({"objects":[
  {"name":"Zone","components":[{"type":"LineRenderer"},
    {"type":"ChangeCircle","Segments":8,"XRadius":100,"YRadius":50}]},
  {"name":"Wall","tag":"ZoneWall"}]})";

TEST(ChangeCircle, StandsUntilTheFirstPressThenShrinksIntoACircle) {
    Harness h;
    ASSERT_TRUE(h.loadJson(kZone));
    h.frame();
    auto* zone = h.get<ChangeCircle>("/Zone");
    auto* line = h.get<LineRenderer>("/Zone");
    const Transform& wall = h.find("/Wall")->transform();
    const std::vector<Vec3> drawn = line->positions;
    ASSERT_EQ(drawn.size(), 9u);
    // The first point lies at 20 degrees, and its z uses YRadius: cos 20 * 50 is about 47.
    EXPECT_NEAR(drawn[0].z, std::cos(20 * kDeg2Rad) * 50, 1e-3);  // an ellipse to begin with
    // Two seconds without a press must leave the radius, the wall and the line untouched.
    h.run(2.0);
    EXPECT_EQ(zone->XRadius, 100);
    EXPECT_EQ(wall.localScale(), Vec3(1, 1, 1));
    EXPECT_EQ(line->positions, drawn);

    Input::SetPointer({10, 10}, true);
    h.frame();
    Input::SetPointer({10, 10}, false);
    EXPECT_TRUE(zone->Shrinking);
    float last = zone->XRadius;
    // The frame that sees the press already shrinks once, by half the radius per second: 100 * (1
    // - 0.5 / 60) is about 99.17.
    EXPECT_NEAR(last, 100 * (1 - 0.5f / 60), 1e-3);
    for (int i = 0; i < 120; ++i) {
        h.frame();
        EXPECT_LT(zone->XRadius, last);  // released, it goes on shrinking
        last = zone->XRadius;
        const Vec3 s = wall.localScale();
        // The wall's x and z scale is a hundredth of the radius, so radius 100 matches the initial
        // scale of 1. Its height is left alone.
        EXPECT_NEAR(s.x, last * 0.01f, 1e-5);
        EXPECT_EQ(s.y, 1);
        EXPECT_NEAR(s.z, last * 0.01f, 1e-5);
    }
    // The press frame and the 120 loop frames make 121 steps. Each takes a share of what is left,
    // so the radius falls to about 36.3 and the shrinking slows down as it goes.
    EXPECT_NEAR(last, 100 * std::pow(1 - 0.5f / 60, 121.0f), 0.05);
    for (size_t i = 0; i < line->positions.size(); ++i)
        EXPECT_NEAR(line->positions[i].Length(), last, 1e-3) << "point " << i << " on a circle";
}

// The list of targets grows when targetPos differs from the last one noted, so it records the
// route and not the frames. The mover goes through points 0, 1 and 2, then back to 0, and 4000
// frames leave it time to settle there.
TEST(Move, VisitsEachPointReturnsToTheFirstAndStaysThere) {
    Harness h;
    ASSERT_TRUE(h.loadJson(R"({"objects":[{"name":"Mover","position":[0,0,-10],"components":[
        {"type":"Move","points":[[0,0,0],[10,0,0],[10,0,10]],"orients":[[0,0,0],[0,90,0],[0,180,0]],
         "accuracy":0.01}]}]})"));
    auto* mover = h.get<Move>("/Mover");
    const Transform& t = h.find("/Mover")->transform();
    std::vector<Vec3> targets;
    for (int i = 0; i < 4000; ++i) {
        h.frame();
        if (targets.empty() || !(targets.back() == mover->targetPos)) targets.push_back(mover->targetPos);
    }
    EXPECT_EQ(targets, (std::vector<Vec3>{{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 0}}));
    // The return target is set without touching the index, which stays at the last point.
    EXPECT_EQ(mover->indexp, 2);  // not reset on the way back
    ExpectNear(t.position(), {0, 0, 0}, 0.1f, "settled on point 0");
    EXPECT_NEAR(Angle(t.rotation(), Quat::Identity()), 0, 1);
}

// The indices are public and may be written while it runs: one outside the
// lists stops the mover where it is instead of reading past them.
TEST(Move, AnIndexOutsideTheListsHoldsItStill) {
    // The lists have three entries, so -1 and 3 are the nearest values outside them. One index is
    // broken at a time while the other stays valid, showing that both are checked.
    const struct { int indexp, indexo; } cases[] = {{-1, 0}, {0, -1}, {3, 0}, {0, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "indexp " << c.indexp << ", indexo " << c.indexo);
        // A new scene per case, so an index written for one does not carry over to the next.
        Harness h;
        ASSERT_TRUE(h.loadJson(R"({"objects":[{"name":"Mover","components":[
            {"type":"Move","points":[[0,0,0],[10,0,0],[10,0,10]],"orients":[[0,0,0],[0,90,0],[0,180,0]]}]}]})"));
        auto* mover = h.get<Move>("/Mover");
        const Transform& t = h.find("/Mover")->transform();
        h.frame();
        const Vec3 at = t.position();
        mover->indexp = c.indexp;
        mover->indexo = c.indexo;
        h.frame();
        EXPECT_EQ(t.position(), at);
        // The indices must also come through the frame as written, neither clamped nor reset.
        EXPECT_EQ(mover->indexp, c.indexp);
        EXPECT_EQ(mover->indexo, c.indexo);
    }
}

TEST(Runner, DefaultsSpeedUpByTheTimeStepUntilPastOne) {
    Harness h;
    ASSERT_TRUE(h.loadJson(R"({"objects":[{"name":"Runner","rotation":[0,90,0],"components":[{"type":"Runner"}]}]})"));
    auto* runner = h.get<Runner>("/Runner");
    const Transform& t = h.find("/Runner")->transform();
    float speed = 0.01f, z = 0;
    for (int i = 0; i < 90; ++i) {
        h.frame();
        // The speed rises before the move, so the first step already uses 0.01 + 1/60. The speed
        // is added whole as units per frame, without the time step. After 60 frames it is 1.01 and
        // stops rising, leaving 30 frames at constant speed.
        if (speed < 1) speed += 1.0f / 60;
        z += speed;
        ASSERT_NEAR(runner->speed, speed, 1e-4) << "frame " << i;
        // World z, whatever way the object faces.
        ASSERT_NEAR(t.position().z, z, 1e-3) << "frame " << i;
        ASSERT_NEAR(t.position().x, 0, 1e-5);
    }
    EXPECT_GE(runner->speed, 1);
    EXPECT_LT(runner->speed, 1 + 1.0f / 60);
}

TEST(DirectionArrow, PointsAtANewlyTaggedTargetFromTheFirstFrame) {
    Harness h;
    ASSERT_TRUE(h.loadJson(R"({"objects":[
        {"name":"Arrow","components":[{"type":"DirectionArrow"}]},
        {"name":"Place A","position":[10,0,0]},
        {"name":"Place B","position":[0,0,-10]}]})"));
    const Transform& arrow = h.find("/Arrow")->transform();
    h.frame();
    EXPECT_EQ(arrow.rotation(), Quat::Identity());  // nothing to point at yet
    // Tagged after the scene has started, so the arrow has to search again while it has no target.
    h.find("/Place A")->SetTag("Directions");
    h.frame();
    ExpectNear(arrow.forward(), {1, 0, 0}, 1e-4f, "towards A");
    // A keeps its tag but is hidden, and within one frame the arrow must drop it and take B.
    h.find("/Place A")->SetActive(false);
    h.find("/Place B")->SetTag("Directions");
    h.frame();
    ExpectNear(arrow.forward(), {0, 0, -1}, 1e-4f, "towards B");
}

TEST(Turntables, LightTurnsAboutTheWorldUpAndTheCarStandAboutItsOwn) {
    Harness h;
    ASSERT_TRUE(h.loadJson(R"({"objects":[
        {"name":"Light","rotation":[30,0,0],"components":[{"type":"LightRotate"}]},
        {"name":"Stand","rotation":[30,0,0],"components":[{"type":"Car_Rotation"}]}]})"));
    const Quat tilted = Quat::Euler(30, 0, 0);
    h.run(1.0);
    // The turn stands left of the tilt for the light, so it is about the world's up axis, and
    // right of it for the stand, so it is about the stand's own. The 30 degree tilt is what makes
    // the two orders differ. One second gives 10 and 60 degrees.
    EXPECT_NEAR(Angle(h.find("/Light")->transform().rotation(), Quat::AngleAxis(10, Vec3::Up()) * tilted), 0, 0.05);
    EXPECT_NEAR(Angle(h.find("/Stand")->transform().rotation(), tilted * Quat::AngleAxis(60, Vec3::Up())), 0, 0.05);
}

TEST(PartilceSettings, PlaysWhileShownAndStopsWhenHidden) {
    Harness h;
    // With playOnAwake off, the particle system does not start by itself, so the playing seen
    // below comes from the switch.
    ASSERT_TRUE(h.loadJson(R"({"objects":[{"name":"Fireworks","components":[
        {"type":"ParticleSystem","playOnAwake":false},{"type":"PartilceSettings"}]}]})"));
    auto* ps = h.get<ParticleSystem>("/Fireworks");
    h.frame();
    EXPECT_TRUE(ps->isPlaying());
    h.find("/Fireworks")->SetActive(false);
    // Checked without a frame in between: hiding and showing act at once.
    EXPECT_FALSE(ps->isPlaying());
    h.find("/Fireworks")->SetActive(true);
    EXPECT_TRUE(ps->isPlaying());
}

}  // namespace
}  // namespace ct
