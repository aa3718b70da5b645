#include "zombie/Zombie.h"

#include <array>

#include "gameplay/sound/GameSounds.h"
#include "platform/audio/ClipNames.h"
#include "platform/core/Engine.h"
#include "platform/graphics/Animator.h"
#include "platform/packages/minimap/MiniMapMarker.h"
#include "platform/packages/navigation/NavMeshAgent.h"
#include "platform/physics/Collision.h"
#include "platform/ui/Slider.h"
#include "progress/Names.h"

namespace ct {

namespace {
constexpr char kCameraName[] = "Camera";
constexpr float kBloodSeconds = 3;
constexpr float kRagdollSeconds = 5;
}  // namespace

// What the animator shows in each distance band. "run" is left alone by the
// kinds that have no run clip.
struct ZombiePose {
    bool attack = false;
    bool walking = false;
    bool run = false;
};

struct ZombieKindRow {
    const char* name;
    ZombiePose attack = {.attack = true};  // d <= 3
    ZombiePose chase = {.walking = true};  // 3 < d <= 25
    ZombiePose stand = {.walking = true};  // d > 25
    bool hasRun = false;
    bool removeBulletAtOnce = false;  // else at the end of the frame
};

namespace {
// The second kind runs at the car instead of walking, and a bullet that hits
// it goes at once.
constexpr std::array<ZombieKindRow, 2> kKinds = {{
    {.name = "Zombies"},
    {.name = "Zombie2", .chase = {.run = true}, .hasRun = true, .removeBulletAtOnce = true},
}};
}  // namespace

template <int Kind>
ZombieOfKind<Kind>::ZombieOfKind() : Zombie(kKinds[Kind]) {}

template class ZombieOfKind<0>;
template class ZombieOfKind<1>;

void Zombie::Start() {
    anim = gameObject().GetComponent<Animator>();
    agent = gameObject().GetComponent<NavMeshAgent>();
    target = Engine::Get().FindWithTag(tags::Player);
    health = 1.0f;
}

void Zombie::Update() {
    Chase();
    FaceCamera();
}

void Zombie::Chase() {
    // The car may be shown after this zombie started.
    if (!target) target = Engine::Get().FindWithTag(tags::Player);
    GameObject* car = target.get();
    if (!car) return;
    const Vec3 here = transform().position();
    const float d = Distance(here, car->transform().position());
    const ZombiePose* pose;
    if (d <= kAttackDistance) {
        pose = &row_.attack;  // the agent keeps its last destination
    } else if (d <= kChaseDistance) {
        pose = &row_.chase;
        // It groans when it first sees the car.
        if (!moaned_) GameSounds::PlayAt(clips::ZombieMoan, here, 0.8f);
        moaned_ = true;
        if (NavMeshAgent* a = agent.get()) a->SetDestination(car->transform().position());
    } else {
        pose = &row_.stand;
        if (NavMeshAgent* a = agent.get()) a->SetDestination(here);
    }
    if (Animator* a = anim.get()) {
        a->SetBool("attack", pose->attack);
        if (row_.hasRun) a->SetBool("run", pose->run);
        a->SetBool("walking", pose->walking);
    }
}

void Zombie::FaceCamera() {
    GameObject* bar = canvas.get();
    if (!bar) return;
    GameObject* cam = camera_.get();
    if (!cam || !cam->activeInHierarchy()) camera_ = cam = Engine::Get().Find(kCameraName);
    if (cam) bar->transform().LookAt(cam->transform().position());
}

void Zombie::OnCollisionStay(Collision& collision) {
    GameObject& other = collision.gameObject();
    // A bullet counts once, however many steps it stays in touch, and a
    // zombie that has died takes no more hits.
    if (!other.CompareTag(tags::Bullet) || other.destroying() || gameObject().destroying()) return;
    Hit(other);
}

void Zombie::Hit(GameObject& bullet) {
    if (GameObject* blood = bloodparticle.get()) {
        GameObject* splash = Instantiate(*blood, bullet.transform().position(), bullet.transform().rotation());
        Destroy(splash, kBloodSeconds);
    }
    GameSounds::PlayAt(clips::BulletHit, bullet.transform().position(), 0.6f);
    GameSounds::PlayAt(clips::ZombieHit, transform().position(), 0.8f);
    if (row_.removeBulletAtOnce) bullet.SetActive(false);  // out of the world this instant
    Destroy(&bullet);

    health -= kDamagePerHit;
    if (Slider* bar = ZombieHealth.get()) bar->value = health;
    if (health <= 0) Die();
}

void Zombie::Die() {
    GameSounds::PlayAt(clips::ZombieMoan, transform().position(), 0.6f);
    GameObject* body = nullptr;
    if (GameObject* doll = ragdol.get()) body = Instantiate(*doll, transform().position(), transform().rotation());
    if (auto* marker = gameObject().GetComponent<MiniMapMarker>()) marker->Hide();
    Destroy(&gameObject());
    if (body) Destroy(body, kRagdollSeconds);
}

const char* Zombie::KindName(int kind) {
    return kind >= 0 && kind < static_cast<int>(kKinds.size()) ? kKinds[static_cast<size_t>(kind)].name : "";
}

}  // namespace ct
