#include "zombie/GunFiring.h"

#include "gameplay/sound/GameSounds.h"
#include "platform/audio/ClipNames.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/graphics/Camera.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/ui/RectTransform.h"

namespace ct {

void GunFiring::Describe(Schema<GunFiring>& s) {
    s.field("Bullet", &GunFiring::Bullet)
        .field("BulletSpawner", &GunFiring::BulletSpawner)
        .field("isPressed", &GunFiring::isPressed)
        .field("turret", &GunFiring::turret)
        .field("cursor", &GunFiring::cursor)
        .field("nextFire", &GunFiring::nextFire)
        .field("firerate", &GunFiring::firerate)
        .method("Shoot", &GunFiring::Shoot);
}

void GunFiring::Start() {
    if (!instance) instance = this;
}

Vec2 GunFiring::CursorScreenPoint() const {
    GameObject* c = cursor.get();
    if (!c) return {};
    if (auto* rect = c->GetComponent<RectTransform>()) return rect->ScreenRect().Center();
    const Vec3 p = c->transform().position();
    return {p.x, p.y};
}

void GunFiring::FixedUpdate() {
    Camera* cam = Camera::main();
    GameObject* aim = turret.get();
    if (!cam || !aim || !cursor) return;
    RaycastHit hit;
    // Over empty sky nothing is hit and the turret keeps its aim.
    if (!Physics::Raycast(cam->ScreenPointToRay(CursorScreenPoint()), hit)) return;
    const Vec3 from = aim->transform().position();
    if ((hit.point - from).SqrLength() < 1e-8f) return;
    aim->transform().SetRotation(Quat::LookRotation(hit.point - from, Vec3::Up()));
}

void GunFiring::Update() {
    // Several inputs may ask in the same frame; the rate limit lets one
    // through. F and the pad's right shoulder fire without a mouse.
    if (Input::GetMouseButton(0)) Shoot();
    if (Input::GetKey(Key::F) || Input::GetGamepadButton(Input::kPadRightShoulder)) Shoot();
    if (isPressed) Shoot();
}

void GunFiring::Shoot() {
    // Game time in single precision, as the limit has always been kept.
    const float now = static_cast<float>(Time::time);
    if (!(now > nextFire)) return;
    nextFire = now + firerate;
    GameObject* bullet = Bullet.get();
    GameObject* muzzle = BulletSpawner.get();
    if (!bullet || !muzzle) {
        Log::Warning("GunFiring: no bullet template or muzzle to fire from");
        return;
    }
    Instantiate(*bullet, muzzle->transform().position(), muzzle->transform().rotation());
    GameSounds::PlayAt(clips::Gunshot, muzzle->transform().position(), 0.7f);
}

}  // namespace ct
