// How bodies are assembled and kept in step with the scene: compound bodies,
// static geometry moved by scripts, cars replaced in place, big static cities.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "support/Harness.h"
#include "support/SceneBuilder.h"

namespace ct {
namespace {

class Heard : public Behaviour {
public:
    std::vector<std::string> triggers;  // name of the other collider's object
    std::vector<std::string> contacts;  // Collision::gameObject() of the other side
    void OnTriggerEnter(Collider& c) override { triggers.push_back(c.gameObject().name()); }
    void OnCollisionStay(Collision& c) override { contacts.push_back(c.gameObject().name()); }
};

TEST(PhysicsCompound, ChildCollidersMakeOneBodyThatReportsToRootAndChild) {
    Harness h;
    ASSERT_TRUE(h.loadJson(R"({"objects":[
      {"name":"Ground","position":[0,-0.5,0],"components":[{"type":"BoxCollider","size":[100,1,100]}]},
      {"name":"Zone","position":[0,1,0],"components":[{"type":"BoxCollider","size":[10,2,10],"isTrigger":true}]},
      {"name":"Car","tag":"Player","position":[0,1,0],"components":[{"type":"Rigidbody","mass":100}],
       "children":[{"name":"Body","position":[0,0,0.8],"components":[{"type":"BoxCollider","size":[1.6,0.6,2]}]},
                   {"name":"Cab","position":[0,0,-0.8],"components":[{"type":"BoxCollider","size":[1.6,0.6,1]}]}]}
    ]})"));
    auto* root = h.find("/Car")->AddComponent<Heard>();
    auto* body = h.find("/Car/Body")->AddComponent<Heard>();
    auto* zone = h.find("/Zone")->AddComponent<Heard>();
    h.run(2.0, 0.02f);
    // One body: it fell as one and stands level on both parts.
    EXPECT_NEAR(h.find("/Car")->transform().position().y, 0.3f, 0.05f);
    EXPECT_GT(h.find("/Car")->transform().up().y, 0.999f);
    EXPECT_EQ(h.get<Rigidbody>("/Car")->mass, 100.0f);
    EXPECT_EQ(h.get<BoxCollider>("/Car/Cab")->attachedRigidbody(), h.get<Rigidbody>("/Car"));

    // The root hears about both of its parts; each part about itself.
    EXPECT_EQ(root->triggers, (std::vector<std::string>{"Zone", "Zone"}));
    EXPECT_EQ(body->triggers, std::vector<std::string>{"Zone"});
    EXPECT_EQ(zone->triggers, (std::vector<std::string>{"Body", "Cab"}));
    ASSERT_FALSE(root->contacts.empty());
    EXPECT_EQ(root->contacts.front(), "Ground");
    // Seen from the ground, the other side is the car, not its part.
    auto* ground = h.find("/Ground")->AddComponent<Heard>();
    h.run(0.1, 0.02f);
    ASSERT_FALSE(ground->contacts.empty());
    EXPECT_EQ(ground->contacts.front(), "Car");
}

using Obj = test::SceneBuilder::Object;

Obj Box(const std::string& name, Vec3 position, Vec3 size = {1, 1, 1}) {
    return Obj(name).at(position).with("BoxCollider", {{"size", test::SceneBuilder::Array(size)}});
}

// 101 static boxes in a row and one box a script moves around.
std::string Row() {
    test::SceneBuilder scene;
    for (int i = 0; i < 100; ++i) scene.add(Box("Box" + std::to_string(i), {i * 3.0f, 0.5f, 50.0f}));
    scene.add(Box("Door", {0, 1, 0}, {2, 2, 0.5f}));
    return scene.text();
}

bool DoorAt(float x) {
    RaycastHit hit;
    return Physics::Raycast({x, 1, -10}, {0, 0, 1}, hit, 20) && hit.gameObject()->name() == "Door";
}

TEST(PhysicsStatic, ScriptMovedGeometryIsPickedUpSoonAndFollowedOnceMoving) {
    Harness h;
    ASSERT_TRUE(h.loadJson(Row()));
    h.frame(0.02f);
    ASSERT_TRUE(DoorAt(0));
    Transform& door = h.find("/Door")->transform();
    door.SetPosition({40, 1, 0});
    Physics::SyncTransforms();
    EXPECT_TRUE(DoorAt(40)) << "picked up at once when asked";

    door.SetPosition({80, 1, 0});
    int steps = 0;
    while (!DoorAt(80) && steps < 100) {
        h.frame(0.02f);
        ++steps;
    }
    EXPECT_LE(steps, 5) << "a still static is re-checked within a few steps";
    // Moving now: followed on every step.
    for (int i = 1; i <= 20; ++i) {
        door.SetPosition({80.0f + i * 4, 1, 0});
        h.frame(0.02f);
        EXPECT_TRUE(DoorAt(80.0f + i * 4)) << "step " << i;
    }
    // Resized from a script as well.
    h.get<BoxCollider>("/Door")->size = {20, 2, 0.5f};
    h.run(0.2, 0.02f);
    EXPECT_TRUE(DoorAt(168));
    EXPECT_TRUE(DoorAt(152));
}

TEST(PhysicsStatic, StaticGeometryNeverPairsWithItself) {
    // Blocks of a city touch and overlap; none of that is simulated.
    test::SceneBuilder scene;
    scene.add(Box("Ground", {0, -0.5f, 0}, {500, 1, 500}));
    for (int i = 0; i < 2000; ++i)
        scene.add(Box("B" + std::to_string(i), {(i % 50) * 4.0f - 100, 2, (i / 50) * 4.0f - 100}, {4.5f, 4, 4.5f}));
    scene.add(Obj("Ball").at({0, 10, 150}).with("Rigidbody").with("SphereCollider"));
    Harness h;
    ASSERT_TRUE(h.loadJson(scene.text()));
    h.run(3.0, 0.02f);
    PhysicsWorld::Stats st = PhysicsWorld::Get().stats();
    EXPECT_EQ(st.staticColliders, 2001);
    EXPECT_EQ(st.rigidbodies, 1);
    EXPECT_EQ(st.touchingPairs, 1) << "only the ball on the ground";
    EXPECT_NEAR(h.find("/Ball")->transform().position().y, 0.5f, 0.05f);
}

TEST(PhysicsLifecycle, CarReplacedInPlaceNeverMeetsTheOldOne) {
    // What a drive-type change does: destroy the car, make a new one at its pose.
    Harness h;
    ASSERT_TRUE(h.loadJson(R"({"objects":[
      {"name":"Ground","position":[0,-0.5,0],"components":[{"type":"BoxCollider","size":[100,1,100]}]},
      {"name":"Car","position":[0,0.6,0],"components":[{"type":"Rigidbody","mass":1200},{"type":"BoxCollider","size":[2,1,4],"center":[0,0.5,0]}]}],
      "templates":[{"name":"CarTemplate","components":[{"type":"Rigidbody","mass":1200},{"type":"BoxCollider","size":[2,1,4],"center":[0,0.5,0]}]}]})"));
    h.run(1.0, 0.02f);
    class Replace : public Behaviour {
    public:
        GameObject* made = nullptr;
        void FixedUpdate() override {
            if (made) return;
            GameObject* old = Engine::Get().Find("Car");
            made = Instantiate(*Engine::Get().scene().FindTemplate("CarTemplate"), old->transform().position(),
                               old->transform().rotation());
            Destroy(old);
        }
    };
    auto* r = h.find("/Ground")->AddComponent<Replace>();
    h.run(1.0, 0.02f);
    ASSERT_NE(r->made, nullptr);
    EXPECT_EQ(h.find("/Car"), nullptr);
    EXPECT_NEAR(r->made->transform().position().x, 0.0f, 0.01f);
    EXPECT_NEAR(r->made->transform().position().y, 0.0f, 0.05f);
    EXPECT_LT(r->made->GetComponent<Rigidbody>()->velocity().Length(), 0.1f);
    EXPECT_EQ(PhysicsWorld::Get().stats().rigidbodies, 1);
}

TEST(PhysicsLifecycle, KinematicFromTheSceneFileStaysPut) {
    Harness h;
    ASSERT_TRUE(h.loadJson(R"({"objects":[
      {"name":"Lift","position":[0,5,0],"components":[{"type":"Rigidbody","mass":50,"isKinematic":true},{"type":"BoxCollider"}]},
      {"name":"Crate","position":[0,7,0],"components":[{"type":"Rigidbody","mass":5},{"type":"BoxCollider"}]}]})"));
    h.run(2.0, 0.02f);
    EXPECT_EQ(h.find("/Lift")->transform().position(), (Vec3{0, 5, 0}));
    EXPECT_NEAR(h.find("/Crate")->transform().position().y, 6.0f, 0.05f) << "rests on the lift";
    // A kinematic body moved by MovePosition carries what stands on it.
    auto* lift = h.get<Rigidbody>("/Lift");
    for (int i = 1; i <= 50; ++i) {
        lift->MovePosition({0, 5 + i * 0.02f, 0});
        h.frame(0.02f);
    }
    EXPECT_NEAR(h.find("/Lift")->transform().position().y, 6.0f, 0.03f);
    EXPECT_NEAR(h.find("/Crate")->transform().position().y, 7.0f, 0.1f);
}

}  // namespace
}  // namespace ct
