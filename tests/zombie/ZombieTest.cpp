// The two kinds of zombie: the chase by distance, bullet hits and death,
// and the health bar that faces the camera.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/Engine.h"
#include "platform/graphics/Animator.h"
#include "platform/packages/minimap/MiniMapMarker.h"
#include "platform/packages/navigation/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/ui/Slider.h"
#include "support/Harness.h"
#include "zombie/Zombie.h"

namespace ct {
namespace {

using nlohmann::json;

// A zombie `distance` units up the z axis from the car, standing still
// (agent speed 0), with its health bar, a camera off to the side and a few
// bullets lying about.
std::string Yard(const std::string& kind, float distance) {
    // The kind goes straight in as the component type, so both kinds are tested in the same yard.
    // The zombie is given no collider here, and the tests deliver each hit by hand.
    json zombie = {{"name", "Zombie"},
                   {"tag", "Enemy"},
                   {"position", {0, 0, distance}},
                   {"components", json::array({{{"type", kind},
                                                {"ragdol", "template:Ragdoll"},
                                                {"bloodparticle", "template:Blood"},
                                                {"canvas", "~/Health Bar"},
                                                {"ZombieHealth", "~/Health Bar"}},
                                               {{"type", "Animator"}},
                                               {{"type", "NavMeshAgent"}, {"speed", 0}},
                                               {{"type", "MiniMapMarker"}}})},
                   {"children", json::array({{{"name", "Health Bar"},
                                              {"position", {0, 2.2, 0}},
                                              {"components", json::array({{{"type", "Slider"}, {"value", 1}}})}}})}};
    // The car has no position and so stands at the origin, which makes the zombie's z the distance
    // between them. The camera is at the height of the health bar, 2.2.
    json objects = json::array({
        {{"name", "Car"}, {"tag", "Player"}},
        {{"name", "Camera"}, {"position", {20, 2.2, distance}}},
        zombie,
    });
    // Twelve bullets are more than the ten a kill takes, so a test can use a fresh one for every
    // hit.
    for (int i = 0; i < 12; ++i)
        objects.push_back({{"name", "Bullet " + std::to_string(i)},
                           {"tag", "Bullet"},
                           {"position", {0, 1, distance - 1}},
                           {"components", json::array({{{"type", "BoxCollider"}}})}});
    // The rock carries the car's tag but has a collider, so it can stand in a contact as something
    // that is not a bullet. It is at the origin too, so the distance is the same whichever Player
    // is found.
    objects.push_back({{"name", "Rock"}, {"tag", "Player"}, {"components", json::array({{{"type", "BoxCollider"}}})}});
    json templates = json::array({{{"name", "Ragdoll"}}, {{"name", "Blood"}}});
    return json{{"objects", objects}, {"templates", templates}}.dump();
}

// Asks for Zombie, the type both kinds share, so the same helper serves either of them.
Zombie* TheZombie(Harness& h) { return h.get<Zombie>("/Zombie"); }

// Calls the collision handler directly, as one physics step of contact would. The bullet must
// still exist, because its collider is dereferenced.
void HitWith(Harness& h, const std::string& bullet) {
    Collision contact{*h.get<BoxCollider>(bullet)};
    TheZombie(h)->OnCollisionStay(contact);
}

// Counts active objects with exactly this name and leaves out those already marked to go, so the
// result does not wait for the end of the frame.
int Count(const std::string& name) {
    int n = 0;
    Engine::Get().ForEachActive([&](GameObject& go) { n += go.name() == name && !go.destroying(); });
    return n;
}

TEST(Zombie, ChasesWithinTwentyFiveAndAttacksWithinThree) {
    struct Case {
        const char* kind;
        float distance;
        enum { Attack, Chase, Stand } band;
        bool attack, walking, run;
    };
    // Both limits belong to the nearer band: 3.0 still attacks and 25.0 still chases, while 3.01
    // and 25.01 fall into the next one. Beyond 25 the walking flag is still set, even though the
    // zombie has nowhere to go.
    const Case cases[] = {
        {"Zombies", 2.0f, Case::Attack, true, false, false},  {"Zombies", 3.0f, Case::Attack, true, false, false},
        {"Zombies", 3.01f, Case::Chase, false, true, false},  {"Zombies", 25.0f, Case::Chase, false, true, false},
        {"Zombies", 25.01f, Case::Stand, false, true, false}, {"Zombie2", 3.0f, Case::Attack, true, false, false},
        {"Zombie2", 25.0f, Case::Chase, false, false, true},  {"Zombie2", 25.01f, Case::Stand, false, true, false},
    };
    // A place that is neither the car's position nor the zombie's own, so a destination left alone
    // can be told from one that was set.
    const Vec3 earlier{7, 0, 7};
    const auto check = [&](const Case& c) {
        Harness h;
        ASSERT_TRUE(h.loadJson(Yard(c.kind, c.distance)));
        auto* agent = h.get<NavMeshAgent>("/Zombie");
        agent->SetDestination(earlier);
        h.frame();
        const Vec3 dest = agent->destination();
        switch (c.band) {
            // Attacking leaves the destination as it was, chasing sets it to the car at the
            // origin, and standing sets it to the zombie's own position.
            case Case::Attack: EXPECT_EQ(dest, earlier); break;
            case Case::Chase: EXPECT_EQ(dest, Vec3{}); break;
            case Case::Stand: EXPECT_EQ(dest, (Vec3{0, 0, c.distance})); break;
        }
        const Animator* anim = h.get<Animator>("/Zombie");
        EXPECT_EQ(anim->GetBool("attack"), c.attack);
        EXPECT_EQ(anim->GetBool("walking"), c.walking);
        EXPECT_EQ(anim->GetBool("run"), c.run);
        // Only the kind with a run clip has the parameter at all.
        EXPECT_EQ(anim->bools().count("run"), std::string(c.kind) == "Zombie2" ? 1u : 0u);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " at " + std::to_string(c.distance));
        check(c);
    }
}

TEST(Zombie, TenthBulletKillsLeavingARagdollForFiveSeconds) {
    const auto check = [](const char* kind) {
        Harness h;
        ASSERT_TRUE(h.loadJson(Yard(kind, 30)));
        h.frame();
        for (int i = 0; i < 9; ++i) {
            HitWith(h, "/Bullet " + std::to_string(i));
            h.frame();
        }
        Zombie* z = TheZombie(h);
        ASSERT_NE(z, nullptr);
        EXPECT_GT(z->health, 0.0f);
        // Nine hits of 0.1 leave slightly less than 0.1, so the tenth takes the health below zero
        // instead of leaving a sliver.
        EXPECT_LT(z->health, 0.1f);  // single precision: just below
        EXPECT_FLOAT_EQ(h.get<Slider>("/Zombie/Health Bar")->value, z->health);
        EXPECT_EQ(Count("Blood(Clone)"), 9);
        EXPECT_EQ(Count("Ragdoll(Clone)"), 0);

        // A Ref reads as null once its object is gone, so it can be checked after the frame that
        // removes the zombie, when a plain pointer would dangle.
        Ref<GameObject> body = h.find("/Zombie");
        const MiniMapMarker* marker = h.get<MiniMapMarker>("/Zombie");
        ASSERT_TRUE(marker->shown);
        HitWith(h, "/Bullet 9");
        // The marker is read before the next frame, while the zombie still exists: it is hidden
        // within the hit itself, and the body leaves only when the frame ends.
        EXPECT_FALSE(marker->shown);
        EXPECT_TRUE(body->destroying());
        h.frame();
        EXPECT_EQ(body.get(), nullptr);
        EXPECT_EQ(Count("Ragdoll(Clone)"), 1);
        h.run(3.05);
        EXPECT_EQ(Count("Blood(Clone)"), 0);  // each splash lasts 3 seconds
        EXPECT_EQ(Count("Ragdoll(Clone)"), 1);
        // With the 3.05 s before it, this makes just over five seconds since the death, so the
        // ragdoll is gone now, although it outlasted the blood.
        h.run(2.0);
        EXPECT_EQ(Count("Ragdoll(Clone)"), 0);
    };
    for (const char* kind : {"Zombies", "Zombie2"}) {
        SCOPED_TRACE(kind);
        check(kind);
    }
}

TEST(Zombie, BulletThatHitGoesAtTheEndOfTheFrameOrAtOnce) {
    struct Case {
        const char* kind;
        bool goneAtOnce;
    };
    const auto check = [](Case c) {
        Harness h;
        ASSERT_TRUE(h.loadJson(Yard(c.kind, 30)));
        h.frame();
        Ref<GameObject> bullet = h.find("/Bullet 0");
        HitWith(h, "/Bullet 0");
        // In both cases the object itself lasts until the frame ends. The difference is that
        // Zombie2 makes it inactive during the hit, while Zombies leaves it active until then.
        ASSERT_NE(bullet.get(), nullptr);
        EXPECT_EQ(bullet->activeInHierarchy(), !c.goneAtOnce);
        h.frame();
        EXPECT_EQ(bullet.get(), nullptr);
    };
    for (Case c : {Case{"Zombies", false}, Case{"Zombie2", true}}) {
        SCOPED_TRACE(c.kind);
        check(c);
    }
}

TEST(Zombie, OnlyBulletsHurtAndEachBulletCountsOnce) {
    Harness h;
    ASSERT_TRUE(h.loadJson(Yard("Zombies", 30)));
    h.frame();
    // The car, or anything else, does nothing to a zombie.
    HitWith(h, "/Rock");
    h.frame();
    EXPECT_FLOAT_EQ(TheZombie(h)->health, 1.0f);
    // Something that is not a bullet is not used up by the contact either.
    EXPECT_NE(h.find("/Rock"), nullptr);
    // A bullet touching for two physics steps before it goes is one hit.
    Collision contact{*h.get<BoxCollider>("/Bullet 0")};
    TheZombie(h)->OnCollisionStay(contact);
    // No frame passes between the two calls, so the bullet still exists and the zombie has to know
    // it has been counted. Counting it twice would leave 0.8 and two splashes.
    TheZombie(h)->OnCollisionStay(contact);
    EXPECT_FLOAT_EQ(TheZombie(h)->health, 0.9f);
    EXPECT_EQ(Count("Blood(Clone)"), 1);
}

TEST(Zombie, HealthBarFacesTheCamera) {
    Harness h;
    ASSERT_TRUE(h.loadJson(Yard("Zombie2", 30)));
    h.frame();
    const Transform& bar = h.find("/Zombie/Health Bar")->transform();
    const Vec3 toCamera = (h.find("/Camera")->transform().position() - bar.position()).Normalized();
    // For two vectors of length one, a dot product of 1 means the same direction, so the bar's
    // forward axis points at the camera and not away from it.
    EXPECT_NEAR(Dot(bar.forward(), toCamera), 1, 1e-4);
    // Moving the camera after the first frame shows that the bar keeps turning with it. The new
    // place is also higher, 8 against the bar's 2.2, so the bar has to tilt as well as turn.
    h.find("/Camera")->transform().SetPosition({-5, 8, 0});
    h.frame();
    const Vec3 moved = (Vec3{-5, 8, 0} - bar.position()).Normalized();
    EXPECT_NEAR(Dot(bar.forward(), moved), 1, 1e-4);
}

}  // namespace
}  // namespace ct
