/*
 * Places a camera behind the player's car each frame. StartUp runs first: it sets the resolution,
 * handles the second scene load, then finds the car and its body at the end of the frame. Update
 * needs both; it smooths heading and height separately and builds the position from them. Rotate
 * is a separate routine that turns from the orientation StartUp recorded.
 */
#include "camera/SmoothFollow.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PreferencesStore.h"
#include "progress/Keys.h"
#include "progress/Names.h"

namespace ct {

namespace {

// The fixed resolutions the store may name; anything else leaves the
// screen alone.
struct FixedResolution {
    int key;
    int width;
    int height;
};
constexpr FixedResolution kResolutions[] = {{506, 900, 506}, {720, 1280, 720}, {1080, 1920, 1080}};

// "Loaded" marks how far the double load of this entry has got.
constexpr int kReloadRequested = 3;
constexpr int kReloadDone = 7;

constexpr float kMaxRotationDamping = 3;
// Speed (units per second) times this gives the damping blend; full damping
// from 40/3 units per second on.
constexpr float kDampingPerSpeed = 3.0f / 40.0f;
// Quaternion equality as the turn routine needs it (dot product close to 1).
constexpr float kSameRotationDot = 1.0f - 1e-6f;

}  // namespace

void SmoothFollow::Describe(Schema<SmoothFollow>& s) {
    s.field("target", &SmoothFollow::target)
        .field("CarRigidBody", &SmoothFollow::CarRigidBody)
        .field("distance", &SmoothFollow::distance)
        .field("height", &SmoothFollow::height)
        .field("heightDamping", &SmoothFollow::heightDamping)
        .field("rotationDamping", &SmoothFollow::rotationDamping)
        .field("offset", &SmoothFollow::offset)
        .field("speed", &SmoothFollow::speed);
}

float SmoothFollow::LerpAngle(float from, float to, float t) {
    // Brings the difference into -180..180 before blending. From 350 to 10 the raw difference is
    // -340, which becomes 20, so half way gives 360. The result is not wrapped back into 0..360.
    float delta = std::fmod(to - from, 360.0f);
    if (delta < 0) delta += 360.0f;
    if (delta > 180.0f) delta -= 360.0f;
    return from + delta * Clamp01(t);
}

void SmoothFollow::Start() { StartRoutine(StartUp()); }

Routine SmoothFollow::StartUp() {
    instance = this;

    const int resolution = Prefs().GetInt(keys::Resolution);
    for (const FixedResolution& r : kResolutions)
        if (r.key == resolution) {
            // All three are 16:9, which is the aspect the camera then shows.
            Screen::SetResolution(r.width, r.height, true);
            break;
        }

    // The stored mark keeps the reload from looping: the first pass stores 3 and loads again, the
    // second finds 3 and stores 7. The next entry finds 7, so it reloads once more.
    if (Prefs().GetInt(keys::Loaded) == kReloadRequested) {
        Prefs().SetInt(keys::Loaded, kReloadDone);
    } else {
        SceneManager& scenes = Engine::Get().sceneManager();
        scenes.LoadScene(scenes.activeSceneName());
        Prefs().SetInt(keys::Loaded, kReloadRequested);
    }

    co_await EndOfFrame();

    // Cleared first because the car's angles are applied on top of it. Without a car the starting
    // rotation stays identity.
    transform().SetRotation(Quat::Identity());
    if (GameObject* car = Engine::Get().FindWithTag(tags::Player)) {
        target = car;
        CarRigidBody = car->GetComponent<Rigidbody>();
        transform().Rotate(car->transform().eulerAngles(), false);
    }
    startingRotation = transform().rotation();
}

void SmoothFollow::Update() {
    GameObject* car = target.get();
    Rigidbody* body = CarRigidBody.get();
    if (!car || !body) return;

    const float wantedHeading = car->transform().eulerAngles().y;
    // Only the car's heading turns the offset, so pitch and roll don't swing the followed point
    // about.
    const Vec3 followed = car->transform().position() + Quat::Euler(0, wantedHeading, 0) * offset;

    float heading = transform().eulerAngles().y;
    float camHeight = transform().position().y;

    const float carSpeed = body->velocity().Length();
    // At 20/3 units per second the blend is 0.5 and the damping 1.5. A standing car gives 0, which
    // leaves the camera's heading alone.
    rotationDamping = Lerp(0.0f, kMaxRotationDamping, Clamp01(carSpeed * kDampingPerSpeed));

    heading = LerpAngle(heading, wantedHeading, rotationDamping * Time::deltaTime);
    camHeight = Lerp(camHeight, followed.y + height, Clamp01(heightDamping * Time::deltaTime));

    // Steps back horizontally along the smoothed heading; the height is then replaced by its own
    // smoothed value.
    Vec3 pos = followed - Quat::Euler(0, heading, 0) * Vec3::Forward() * distance;
    pos.y = camHeight;
    transform().SetPosition(pos);
    transform().LookAt(followed);
}

Routine SmoothFollow::Rotate(float rotationAmount) {
    const Quat finalRotation = Quat::AngleAxis(rotationAmount, Vec3::Up()) * startingRotation;
    auto same = [](Quat a, Quat b) {
        // The absolute value matters: a quaternion and its negative are the same rotation.
        return std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w) > kSameRotationDot;
    };
    while (!same(transform().rotation(), finalRotation)) {
        transform().SetRotation(Quat::Slerp(transform().rotation(), finalRotation, Time::deltaTime * speed));
        co_await NextFrame();
    }
    // Each step covers only a share of the remaining turn, so the last small gap is closed here.
    transform().SetRotation(finalRotation);
    StopAllRoutines();
}

}  // namespace ct
