// Bodies, triggers, contacts and ray casts on small fixture scenes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "support/Harness.h"

namespace ct {
namespace {

// Writes down every physics callback its object receives.
class EventLog : public Behaviour {
public:
    // Names and tags are kept as strings, so an entry can still be read after the other object has
    // been hidden or destroyed.
    struct Entry {
        std::string kind;
        std::string other;  // name of the other object
        std::string tag;
        uint64_t step;
    };
    std::vector<Entry> entries;
    void OnTriggerEnter(Collider& c) override { add("enter", c.gameObject().name(), c.gameObject().tag()); }
    void OnTriggerExit(Collider& c) override { add("exit", c.gameObject().name(), c.gameObject().tag()); }
    void OnCollisionStay(Collision& c) override { add("stay", c.gameObject().name(), c.gameObject().tag()); }
    // An empty name matches any object, so count("exit") adds up the exits from all of them.
    int count(const std::string& kind, const std::string& other = "") const {
        int n = 0;
        for (auto& e : entries)
            if (e.kind == kind && (other.empty() || e.other == other)) ++n;
        return n;
    }

private:
    void add(const char* kind, const std::string& name, const std::string& tag) {
        // The step number is taken while the callback runs, which ties the entry to the step that
        // caused it.
        entries.push_back({kind, name, tag, PhysicsWorld::Get().stats().steps});
    }
};

// The ground's surface is at y 0, and the zone reaches from z 8 to 12 and from y 0 to 3. The crate
// uses the default collider size, a one metre cube.
constexpr const char* kGroundAndBox = R"({"objects":[
  {"name":"Ground","position":[0,-0.5,0],"components":[{"type":"BoxCollider","size":[100,1,100]}]},
  {"name":"Crate","position":[0,3,0],"components":[{"type":"Rigidbody","mass":10},{"type":"BoxCollider"}]},
  {"name":"Zone","tag":"Checkpoint","position":[0,1.5,10],"components":[{"type":"BoxCollider","size":[4,3,4],"isTrigger":true}]}
]})";

TEST(PhysicsBodies, FallingBoxSettlesOnGroundAndTouchesItEveryStep) {
    Harness h;
    ASSERT_TRUE(h.loadJson(kGroundAndBox));
    auto* log = h.find("/Crate")->AddComponent<EventLog>();
    h.run(3.0);
    Vec3 p = h.find("/Crate")->transform().position();
    // Half the crate's height above the ground.
    EXPECT_NEAR(p.y, 0.5f, 0.05f);
    EXPECT_NEAR(p.x, 0.0f, 0.01f);
    // Resting: one contact callback per fixed step for the last second.
    uint64_t last = PhysicsWorld::Get().stats().steps;
    int recent = 0;
    // With last at 150 this takes steps 101 to 150, exactly 50. Adding to the left side avoids
    // last - 50, which would wrap around for an unsigned count below 50.
    for (auto& e : log->entries)
        if (e.kind == "stay" && e.step + 50 > last) ++recent;
    EXPECT_EQ(recent, 50);
    // The total has to equal the ground contacts, so a stray trigger event or a contact with
    // another object fails here.
    EXPECT_EQ(log->count("stay", "Ground"), static_cast<int>(log->entries.size()));
}

TEST(PhysicsBodies, KinematicBodyFreezesAndReleases) {
    Harness h;
    ASSERT_TRUE(h.loadJson(kGroundAndBox));
    // Short enough to catch the crate in the air, with its underside 2.5 m above the ground at the
    // start.
    h.run(0.3);
    auto* rb = h.get<Rigidbody>("/Crate");
    ASSERT_NE(rb, nullptr);
    EXPECT_LT(rb->velocity().y, -1.0f);
    rb->isKinematic = true;  // written as a field, picked up before the next step
    h.frame();
    Vec3 frozen = h.find("/Crate")->transform().position();
    // Freezing clears the speed, so the crate does not resume its old fall when released.
    EXPECT_EQ(rb->velocity(), Vec3{});
    h.run(1.0);
    EXPECT_EQ(h.find("/Crate")->transform().position(), frozen);
    rb->SetKinematic(false);
    h.run(2.0);
    // The release has to wake the body as well; one left asleep would hang where it was frozen.
    EXPECT_NEAR(h.find("/Crate")->transform().position().y, 0.5f, 0.05f);
}

// Solids nothing can push (static and kinematic, in any mix) meet without
// contacts; a body the simulation moves still reports touching either.
TEST(PhysicsBodies, OnlyPairsWithAMovableBodyReportContacts) {
    Harness h;
    // The post and the gate are half a metre apart and one metre wide, so they overlap, and both
    // reach 0.1 m into the ground. Each pair really does intersect, and only the rule on movable
    // bodies keeps it silent.
    ASSERT_TRUE(h.loadJson(R"({"objects":[
      {"name":"Ground","position":[0,-0.5,0],"components":[{"type":"BoxCollider","size":[100,1,100]}]},
      {"name":"Post","position":[0,0.4,0],"components":[{"type":"Rigidbody","isKinematic":true},{"type":"BoxCollider"}]},
      {"name":"Gate","position":[0.5,0.4,0],"components":[{"type":"Rigidbody","isKinematic":true},{"type":"BoxCollider"}]},
      {"name":"Crate","position":[0,2,0],"components":[{"type":"Rigidbody","mass":10},{"type":"BoxCollider"}]}
    ]})"));
    auto* post = h.find("/Post")->AddComponent<EventLog>();
    auto* gate = h.find("/Gate")->AddComponent<EventLog>();
    h.run(2.0);
    EXPECT_EQ(post->count("stay", "Ground"), 0) << "kinematic sunk into static ground";
    EXPECT_EQ(post->count("stay", "Gate"), 0) << "two kinematic bodies overlapping";
    EXPECT_EQ(gate->count("stay", "Post"), 0);
    // The post gets this callback although it is kinematic itself: one movable body in the pair is
    // enough, and both sides are told.
    EXPECT_GT(post->count("stay", "Crate"), 0) << "the crate resting on the post";
}

TEST(PhysicsBodies, TeleportByTransformMovesTheBody) {
    Harness h;
    ASSERT_TRUE(h.loadJson(kGroundAndBox));
    h.run(2.0);
    GameObject* crate = h.find("/Crate");
    crate->transform().SetPosition({20, 0.5f, 0});
    RaycastHit hit;
    // No frame runs between the move and this ray, so queries have to see the new transform
    // straight away. The crate's top is at 0.5 + 0.5 = 1.
    ASSERT_TRUE(Physics::Raycast({20, 5, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.gameObject(), crate);
    EXPECT_NEAR(hit.point.y, 1.0f, 0.01f);
    h.run(1.0);
    // Running on shows that the simulation took over the new place and did not pull the crate back
    // to where it was.
    EXPECT_NEAR(crate->transform().position().x, 20.0f, 0.01f);
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.05f);
}

TEST(PhysicsTriggers, EnterAndExitOnceEachWaySideBySide) {
    Harness h;
    ASSERT_TRUE(h.loadJson(kGroundAndBox));
    GameObject* crate = h.find("/Crate");
    auto* crateLog = crate->AddComponent<EventLog>();
    auto* zoneLog = h.find("/Zone")->AddComponent<EventLog>();
    auto* rb = crate->GetComponent<Rigidbody>();
    rb->SetKinematic(true);
    // Walk the kinematic crate through the zone and out the far side.
    for (int i = 0; i <= 200; ++i) {
        // Steps of 0.1 m lead from z 0 to 20. The crate overlaps the zone from about z 7.5 to
        // 12.5, some 50 frames, and still only one entry and one exit may be reported.
        crate->transform().SetPosition({0, 1, i * 0.1f});
        h.frame(0.02f);
    }
    EXPECT_EQ(crateLog->count("enter", "Zone"), 1);
    EXPECT_EQ(crateLog->count("exit", "Zone"), 1);
    EXPECT_EQ(zoneLog->count("enter", "Crate"), 1);
    EXPECT_EQ(zoneLog->count("exit", "Crate"), 1);
    // The first entry is the zone's, and it carries the tag of the other object, not the crate's
    // own.
    EXPECT_EQ(crateLog->entries.front().tag, "Checkpoint");
    EXPECT_EQ(crateLog->count("stay"), 0) << "kinematic against static sends no contacts";
}

TEST(PhysicsTriggers, HiddenOrDestroyedObjectsSendNothingMore) {
    Harness h;
    ASSERT_TRUE(h.loadJson(kGroundAndBox));
    GameObject* crate = h.find("/Crate");
    auto* log = crate->AddComponent<EventLog>();
    crate->GetComponent<Rigidbody>()->SetKinematic(true);
    crate->transform().SetPosition({0, 1, 10});
    h.frame(0.02f);
    ASSERT_EQ(log->count("enter"), 1);
    h.find("/Zone")->SetActive(false);
    h.run(0.5);
    // Code that counts on an exit to undo an entry gets none when the volume is hidden.
    EXPECT_EQ(log->count("exit"), 0) << "a hidden volume leaves without an exit";
    h.find("/Zone")->SetActive(true);
    h.frame(0.02f);
    EXPECT_EQ(log->count("enter"), 2) << "shown again around the crate: a new entry";
    // The frame after this call lets the removal take effect before the checks.
    Destroy(h.find("/Zone"));
    h.frame(0.02f);
    h.run(0.5);
    EXPECT_EQ(log->count("exit"), 0);
    // The zone's top at y 3 would be met after 7 m, well within the 8.5 m ray, so a miss shows
    // that its collider is gone as well.
    EXPECT_FALSE(Physics::Raycast({0, 10, 10}, {0, -1, 0}, 8.5f, QueryTriggers::Collide));
}

TEST(PhysicsTriggers, CallbackThatHidesItsOwnVolumeStopsFurtherEvents) {
    // The mission places do this: hide the place on entry.
    class HideOnEnter : public Behaviour {
    public:
        void OnTriggerEnter(Collider& c) override {
            // This hides the zone while its entry event is still being delivered. The sender has
            // to check again before it tells the zone's own behaviours.
            c.gameObject().SetActive(false);
            ++hits;
        }
        int hits = 0;
    };
    Harness h;
    ASSERT_TRUE(h.loadJson(kGroundAndBox));
    GameObject* crate = h.find("/Crate");
    auto* hider = crate->AddComponent<HideOnEnter>();
    auto* log = h.find("/Zone")->AddComponent<EventLog>();
    crate->GetComponent<Rigidbody>()->SetKinematic(true);
    crate->transform().SetPosition({0, 1, 10});
    h.run(0.5);
    // The crate stays in place for half a second of steps, but a hidden zone cannot be entered
    // again.
    EXPECT_EQ(hider->hits, 1);
    EXPECT_EQ(log->count("enter"), 0) << "the zone's own behaviours come after the crate's and it is hidden by then";
    EXPECT_FALSE(h.active("/Zone"));
}

TEST(PhysicsQueries, RaycastLengthTriggersAndCompoundChildren) {
    Harness h;
    ASSERT_TRUE(h.loadJson(R"({"objects":[
      {"name":"Ground","position":[0,-0.5,0],"components":[{"type":"BoxCollider","size":[100,1,100]}]},
      {"name":"Car","tag":"Player","position":[0,2,20],"components":[{"type":"Rigidbody","mass":100,"isKinematic":true}],
       "children":[{"name":"Body","components":[{"type":"BoxCollider","size":[2,1,4]}]},
                   {"name":"Roof","position":[0,1,0],"components":[{"type":"BoxCollider","size":[1.5,0.5,2]}]}]},
      {"name":"Zone","position":[0,1.5,-10],"components":[{"type":"BoxCollider","size":[4,3,4],"isTrigger":true}]}
    ]})"));
    RaycastHit hit;
    EXPECT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.gameObject()->name(), "Ground");
    EXPECT_NEAR(hit.distance, 10.0f, 1e-3f);
    // From y 10 a ray of 9.5 m ends half a metre above the ground.
    EXPECT_FALSE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, 9.5f));
    EXPECT_FALSE(Physics::Raycast({0, 10, 0}, {0, 0, 0}, hit)) << "no direction, no hit";

    ASSERT_TRUE(Physics::Raycast({0, 10, 20}, {0, -1, 0}, hit));
    // The roof sits 1 m above the car's origin at y 2, so its top is at 3.25, above the body's
    // 2.5, and is met first.
    EXPECT_EQ(hit.gameObject()->name(), "Roof");
    // The collider belongs to a child, yet the hit names the rigidbody of the parent that carries
    // it.
    EXPECT_EQ(hit.rigidbody, h.get<Rigidbody>("/Car"));
    // At x 0.9 the ray passes the roof, which is 0.75 wide to each side, but still meets the body,
    // which reaches to 1.
    ASSERT_TRUE(Physics::Raycast({0.9f, 10, 20}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.gameObject()->name(), "Body");

    ASSERT_TRUE(Physics::Raycast({0, 10, -10}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.gameObject()->name(), "Ground") << "volumes are skipped by default";
    // The length is spelled out only because the trigger option comes after it.
    ASSERT_TRUE(Physics::Raycast({0, 10, -10}, {0, -1, 0}, hit, Physics::Infinity, QueryTriggers::Collide));
    EXPECT_EQ(hit.gameObject()->name(), "Zone");
}

}  // namespace
}  // namespace ct
