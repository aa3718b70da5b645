#pragma once
// The turret gun of the zombie mode: turns towards the point under the
// crosshair every physics step and fires bullets from its muzzle, at most
// one per `firerate` seconds of game time however the fire inputs combine.
#include "platform/core/Behaviour.h"
#include "platform/core/Schema.h"

namespace ct {

class GunFiring : public Behaviour {
public:
    static void Describe(Schema<GunFiring>& s);

    // The gun of the loaded zombie scene (null once it is gone).
    static inline Ref<GunFiring> instance;

    Ref<GameObject> Bullet;         // template, carries BulletMove and the tag "Bullet"
    Ref<GameObject> BulletSpawner;  // muzzle
    bool isPressed = false;
    Ref<GameObject> turret;
    Ref<GameObject> cursor;  // the crosshair, on a screen-space canvas
    float nextFire = 0;
    float firerate = 0.05f;

    void Start() override;
    void FixedUpdate() override;
    void Update() override;

    // One bullet, if the game time is past `nextFire`.
    void Shoot();
    // Where the crosshair points on the screen (pixels, top-left origin).
    Vec2 CursorScreenPoint() const;
};

}  // namespace ct
