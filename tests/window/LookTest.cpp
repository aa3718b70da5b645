// The city's light and faces, checked without a GPU: where the sun's
// shadow map lies, what the scene walk marks as see-through, as a shadow
// caster and as a blob, and which sprite names are portraits.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/Portrait.h"
#include "platform/render/SceneCollector.h"
#include "platform/render/ShadowMap.h"
#include "platform/render/ShapeCatalog.h"
#include "support/Harness.h"

namespace ct {
namespace {

bool InMap(const Mat4& viewProj, Vec3 p) {
    const Vec3 c = viewProj.TransformPoint(p);  // orthographic: w stays 1
    return std::fabs(c.x) <= 1 && std::fabs(c.y) <= 1 && std::fabs(c.z) <= 1;
}

TEST(ShadowMap, CoversTheGroundRoundTheCameraAndTheTowersOverItButNotFarOff) {
    struct Case {
        const char* what;
        Vec3 eye, forward, toLight;
    };
    const Case cases[] = {
        {"a sun from the side, looking north", {3, 2.5f, -30}, {0, -0.2f, 1}, {-0.4f, 0.8f, -0.45f}},
        {"the sun overhead, looking east", {100, 2, 40}, {1, 0, 0}, {0, 1, 0}},
        {"a low sun, up on a stunt course", {-20, 40, 300}, {0.7f, 0, 0.7f}, {0.9f, 0.15f, 0}},
    };
    const ShadowMap::Tier tier = ShadowMap::TierFor(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShadowMap map;
        const Mat4& vp = map.Fit(c.eye, c.forward, c.toLight, tier);
        const Vec3 ground{c.eye.x, c.eye.y - 2.5f, c.eye.z};
        const Vec3 ahead = ground + Vec3{c.forward.x, 0, c.forward.z}.Normalized() * 40;
        EXPECT_TRUE(InMap(vp, ground));
        EXPECT_TRUE(InMap(vp, ahead));
        EXPECT_TRUE(InMap(vp, ground + Vec3{0, 70, 0})) << "a tower top over the camera";
        EXPECT_FALSE(InMap(vp, ground + Vec3{400, 0, 400}));
        // Vehicles and people: a smaller area round the camera.
        const Mat4& moving = map.FitMoving(c.eye, c.forward, c.toLight, tier);
        EXPECT_TRUE(InMap(moving, ground));
        EXPECT_TRUE(InMap(moving, ground + Vec3{c.forward.x, 0, c.forward.z}.Normalized() * 20));
        EXPECT_FALSE(InMap(moving, ground + Vec3{90, 0, 90}));
    }
}

TEST(ShadowMap, MovesInWholeTexelsSoEdgesDoNotCrawl) {
    ShadowMap map;
    const Vec3 toLight{-0.4f, 0.8f, -0.45f};
    const ShadowMap::Tier tier = ShadowMap::TierFor(2);
    // However far the camera drives, a point on the ground lands on the map
    // a whole number of texels from where it was.
    const Mat4 a = map.Fit({3, 2.5f, -30}, {0, 0, 1}, toLight, tier);
    for (Vec3 eye : {Vec3{3.0004f, 2.5f, -30.0003f}, Vec3{3.7f, 2.5f, -29.1f}, Vec3{21.3f, 2.5f, 4.9f}}) {
        SCOPED_TRACE(testing::Message() << "eye " << eye.x << " " << eye.z);
        const Mat4 b = map.Fit(eye, {0, 0, 1}, toLight, tier);
        for (Vec3 p : {Vec3{0, 0, 0}, Vec3{10, 0, -20}}) {
            const Vec3 pa = a.TransformPoint(p), pb = b.TransformPoint(p);
            for (float d : {pa.x - pb.x, pa.y - pb.y}) {
                const float texels = d * static_cast<float>(tier.size) / 2;
                EXPECT_NEAR(texels, std::round(texels), 0.02f);
            }
        }
    }
    EXPECT_EQ(ShadowMap::TierFor(0).size, 0) << "low quality draws blobs instead";
    // The city's map is drawn again only when the area would move on.
    map.Fit({3, 2.5f, -30}, {0, 0, 1}, toLight, tier);
    EXPECT_FALSE(map.Stale({3.5f, 2.5f, -29}, {0, 0, 1}, toLight, tier)) << "a metre on";
    EXPECT_FALSE(map.Stale({3, 2.5f, -30}, {0.1f, 0, 1}, toLight, tier)) << "a glance aside";
    EXPECT_TRUE(map.Stale({3, 2.5f, -10}, {0, 0, 1}, toLight, tier)) << "twenty metres on";
    EXPECT_TRUE(map.Stale({3, 2.5f, -30}, {0, 0, -1}, toLight, tier)) << "turned round";
    EXPECT_TRUE(map.Stale({3, 2.5f, -30}, {0, 0, 1}, {0.4f, 0.8f, -0.45f}, tier)) << "the sun moved";
    EXPECT_TRUE(map.Stale({3, 2.5f, -30}, {0, 0, 1}, toLight, ShadowMap::TierFor(1))) << "another quality";
    EXPECT_EQ(ShadowMap::TierFor(7).size, 0) << "out of range reads as low";
    EXPECT_EQ(ShadowMap::TierFor(-1).size, 0);
    EXPECT_GT(ShadowMap::TierFor(2).size, ShadowMap::TierFor(1).size);
}

// A glass tower, a faint wall of plain colour as wide, a small window, a
// post that casts no shadow, a car body over the ground and a person.
constexpr const char* kScene = R"({"objects": [
    {"name": "Ground", "position": [0, -0.5, 0], "scale": [200, 1, 200],
     "components": [{"type": "BoxCollider"}]},
    {"name": "Tower", "scale": [30, 60, 30],
     "components": [{"type": "MeshRenderer", "mesh": "box", "materials": [{"color": [0.3, 0.5, 0.7, 0.6], "kind": "glass"}]}]},
    {"name": "Zone", "scale": [190, 6, 190],
     "components": [{"type": "MeshRenderer", "mesh": "cylinder", "materials": [{"color": [0.9, 0.15, 0.1, 0.16]}]}]},
    {"name": "Window", "position": [5, 1, 5],
     "components": [{"type": "MeshRenderer", "mesh": "box", "materials": [{"color": [0.3, 0.5, 0.7, 0.6], "kind": "glass"}]}]},
    {"name": "Post", "position": [8, 1, 0],
     "components": [{"type": "MeshRenderer", "mesh": "box", "castShadows": false}]},
    {"name": "Car", "position": [20, 0.3, 0],
     "components": [{"type": "Rigidbody", "mass": 1000, "isKinematic": true},
                    {"type": "BoxCollider", "size": [1.8, 0.8, 4], "center": [0, 0.6, 0]}],
     "children": [{"name": "Body", "components": [{"type": "MeshRenderer", "mesh": "box"}]}]},
    {"name": "Walker", "position": [-20, 0, 0],
     "components": [{"type": "CapsuleCollider", "radius": 0.3, "height": 1.8, "center": [0, 0.9, 0]}]}]})";

TEST(SceneCollector, SeeThroughCastersAndBlobsFollowWhatEachThingIs) {
    Harness h;
    ASSERT_TRUE(h.loadJson(kScene));
    h.frame();
    ShapeCatalog shapes;
    SceneCollector collector(shapes);
    collector.Collect();
    EXPECT_TRUE(collector.blobs().empty()) << "blobs are only looked for when asked";
    struct Expect {
        float x;  // tells the items apart
        bool transparent, castsShadow, moving;
    };
    const Expect expect[] = {
        {0, false, true, false},   // the glass tower is drawn solid and casts (the zone sits at x 0 too)
        {5, true, false, false},   // a car-sized window stays see-through and casts nothing
        {8, false, false, false},  // as its renderer says
        {20, false, true, true},   // under a body: drawn into the moving map
    };
    for (const Expect& e : expect) {
        SCOPED_TRACE(testing::Message() << "x " << e.x);
        bool seen = false;
        for (const DrawItem& it : collector.items()) {
            if (std::fabs(it.centre.x - e.x) > 0.01f || it.radius > 100) continue;
            seen = true;
            EXPECT_EQ(it.transparent, e.transparent);
            EXPECT_EQ(it.castsShadow, e.castsShadow);
            EXPECT_EQ(it.moving, e.moving);
        }
        EXPECT_TRUE(seen);
    }
    bool zoneSeen = false;
    for (const DrawItem& it : collector.items())
        if (it.radius > 100) {
            zoneSeen = true;
            EXPECT_TRUE(it.transparent) << "a faint plain wall stays see-through at any size";
            EXPECT_FALSE(it.castsShadow);
        }
    EXPECT_TRUE(zoneSeen);

    collector.SetBlobs(true);
    collector.Collect();
    ASSERT_EQ(collector.blobs().size(), 2u);
    for (const BlobItem& b : collector.blobs()) {
        const bool car = b.centre.x > 0;
        SCOPED_TRACE(car ? "car" : "walker");
        EXPECT_NEAR(b.centre.x, car ? 20 : -20, 0.01f);
        EXPECT_GT(b.centre.y, 0.0f);
        EXPECT_LT(b.centre.y, 0.2f) << "on the ground, not at the body";
        EXPECT_GT(b.halfWidth, car ? 0.9f : 0.3f) << "wider than what casts it";
        if (car) {
            EXPECT_GT(b.halfLength, 2.0f);
        }
    }
}

TEST(Portrait, OnlyAWellFormedNameIsAPortrait) {
    struct Case {
        const char* name;
        bool portrait;
    };
    const Case cases[] = {
        {"portrait/e8b896/5a3422/bun/f4f4f0/headset", true},
        {"portrait/E8B896/5A3422/curly/3A7AD0/glasses", true},
        {"portrait/e8b896/5a3422/bun/f4f4f0", false},            // a part short
        {"portrait/e8b896/5a3422/bun/f4f4f0/headset/x", false},  // a part over
        {"portrait/e8b89/5a3422/bun/f4f4f0/none", false},        // a colour too short
        {"portrait/e8b8960/5a3422/bun/f4f4f0/none", false},      // too long
        {"portrait/zzzzzz/5a3422/bun/f4f4f0/none", false},       // not hex
        {"portrait/e8b896/5a3422/mohawk/f4f4f0/none", false},    // no such hair
        {"portrait/e8b896/5a3422/bun/f4f4f0/crown", false},      // no such extra
        {"portrait//5a3422/bun/f4f4f0/none", false},
        {"portraits/e8b896/5a3422/bun/f4f4f0/none", false},
        {"coin", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(Portrait::Parse(c.name).has_value(), c.portrait) << c.name;
    const auto look = Portrait::Parse("portrait/ff0000/00ff00/long/0000ff/beard");
    ASSERT_TRUE(look);
    EXPECT_FLOAT_EQ(look->skin.r, 1);
    EXPECT_FLOAT_EQ(look->hair.g, 1);
    EXPECT_FLOAT_EQ(look->clothes.b, 1);
    EXPECT_EQ(look->style, Portrait::Hair::Long);
    EXPECT_EQ(look->extra, Portrait::Extra::Beard);
}

}  // namespace
}  // namespace ct
