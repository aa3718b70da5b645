#pragma once
// A zombie: wanders, chases the player's car when it comes within 25 units,
// plays its attack when within 3, and dies on the tenth bullet, leaving a
// ragdoll behind. The two kinds, `Zombies` and `Zombie2`, differ only in
// their animator parameters and in how fast a bullet that hit them goes
// away (the table in Zombie.cpp).
#include "platform/core/Behaviour.h"
#include "platform/core/Schema.h"

namespace ct {

class Animator;
class NavMeshAgent;
class Slider;

struct ZombieKindRow;

class Zombie : public Behaviour {
public:
    // The scene name of kind `kind` (0 "Zombies", 1 "Zombie2").
    static const char* KindName(int kind);

    Ref<Animator> anim;
    float health = 1;
    Ref<GameObject> target;
    Ref<GameObject> ragdol;         // template
    Ref<GameObject> canvas;         // the health bar, turned to the camera
    Ref<GameObject> bloodparticle;  // template
    Ref<NavMeshAgent> agent;
    Ref<Slider> ZombieHealth;

    static constexpr float kChaseDistance = 25;
    static constexpr float kAttackDistance = 3;
    static constexpr float kDamagePerHit = 0.1f;

    void Start() override;
    void Update() override;
    void OnCollisionStay(Collision& collision) override;

protected:
    explicit Zombie(const ZombieKindRow& row) : row_(row) {}
    template <class T>
    static void DescribeFields(Schema<T>& s) {
        s.field("anim", &Zombie::anim)
            .field("health", &Zombie::health)
            .field("target", &Zombie::target)
            .field("ragdol", &Zombie::ragdol)
            .field("canvas", &Zombie::canvas)
            .field("bloodparticle", &Zombie::bloodparticle)
            .field("agent", &Zombie::agent)
            .field("ZombieHealth", &Zombie::ZombieHealth);
    }

private:
    void Chase();
    void FaceCamera();
    void Hit(GameObject& bullet);
    void Die();

    const ZombieKindRow& row_;
    Ref<GameObject> camera_;
    bool moaned_ = false;  // the groan when it first sees the car
};

// One member of the family per row of the table.
template <int Kind>
class ZombieOfKind : public Zombie {
public:
    static void Describe(Schema<ZombieOfKind>& s) { DescribeFields(s); }
    ZombieOfKind();
};

using Zombies = ZombieOfKind<0>;
using Zombie2 = ZombieOfKind<1>;

}  // namespace ct
