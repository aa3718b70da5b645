/*
 * Simulates particles on the CPU in world space, so those already emitted do not follow the
 * object. OnEnable seeds the generator and may call Play; Update then ages and moves particles,
 * drops the expired and emits new ones through Emit and Spawn. Stop ends emission but lets live
 * particles finish, while disabling removes them at once.
 */
#include "platform/graphics/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/DisplaySettings.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace ct {

void ParticleSystem::Describe(Schema<ParticleSystem>& s) {
    s.field("playOnAwake", &ParticleSystem::playOnAwake)
        .field("looping", &ParticleSystem::looping)
        .field("duration", &ParticleSystem::duration)
        .field("emissionRate", &ParticleSystem::emissionRate)
        .field("burstCount", &ParticleSystem::burstCount)
        .field("startLifetime", &ParticleSystem::startLifetime)
        .field("startSpeed", &ParticleSystem::startSpeed)
        .field("startSize", &ParticleSystem::startSize)
        .field("endSize", &ParticleSystem::endSize)
        .field("startColor", &ParticleSystem::startColor)
        .field("endColor", &ParticleSystem::endColor)
        .field("gravityModifier", &ParticleSystem::gravityModifier)
        .field("coneAngle", &ParticleSystem::coneAngle)
        .field("maxParticles", &ParticleSystem::maxParticles)
        .field("randomSeed", &ParticleSystem::randomSeed)
        .method("Play", &ParticleSystem::Play)
        .method("Stop", &ParticleSystem::Stop)
        .method("Clear", &ParticleSystem::Clear)
        .method("Emit", &ParticleSystem::Emit);
}

float ParticleSystem::Random01() {
    // xorshift32: small, fast and the same on every machine.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // Keeps the low 24 bits, which a float holds exactly, so the result can be 0 but stays below
    // 1.
    return static_cast<float>(rng_ & 0xffffff) / static_cast<float>(0x1000000);
}

void ParticleSystem::Play() {
    // Calling Play while already playing changes nothing: the cycle is not restarted and no second
    // burst is emitted.
    if (!playing_) {
        cycleTime_ = 0;
        emitDebt_ = 0;
        if (burstCount > 0) Emit(burstCount);
    }
    playing_ = true;
}

void ParticleSystem::Stop() { playing_ = false; }

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Spawn() {
    // At the cap new particles are dropped, not queued, and a negative maxParticles counts as 0.
    if (static_cast<int>(particles_.size()) >= std::max(0, maxParticles)) return;
    // A direction inside the cone around the object's forward axis.
    float spread = std::clamp(coneAngle, 0.0f, 180.0f) * kDeg2Rad;
    float cosMax = std::cos(spread);
    // Picking z evenly between cosMax and 1 spreads directions evenly over the cone's cap, where
    // picking the angle evenly would crowd the axis. A coneAngle of 90 gives cosMax 0, a half
    // sphere; 180 gives -1, the whole sphere.
    float z = 1 - Random01() * (1 - cosMax);
    float r = std::sqrt(std::max(0.0f, 1 - z * z));
    float phi = Random01() * 2 * kPi;
    Vec3 local{r * std::cos(phi), r * std::sin(phi), z};
    Vec3 dir = transform().TransformDirection(local);
    // The lifetime's floor of 0.01 keeps the division by it in Update away from zero.
    particles_.push_back({transform().position(), dir * startSpeed, 0, std::max(0.01f, startLifetime), startSize,
                          startColor});
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) Spawn();
}

void ParticleSystem::OnEnable() {
    rng_ = static_cast<uint32_t>(randomSeed) * 2654435761u + 1u;
    // Xorshift never leaves zero, so a zero state would make every random number 0. Seeding must
    // precede Play, whose burst already draws numbers.
    if (rng_ == 0) rng_ = 1;
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    playing_ = false;
    particles_.clear();
}

void ParticleSystem::Update() {
    const float dt = Time::deltaTime;
    // While game time stands still, particles freeze and nothing is emitted.
    if (dt <= 0) return;
    const Vec3 g = Vec3{0, -9.81f, 0} * gravityModifier;
    for (auto& p : particles_) {
        p.age += dt;
        p.velocity += g * dt;
        p.position += p.velocity * dt;
        float t = Clamp01(p.age / p.lifetime);
        p.size = Lerp(startSize, endSize, t);
        p.color = {Lerp(startColor.r, endColor.r, t), Lerp(startColor.g, endColor.g, t),
                   Lerp(startColor.b, endColor.b, t), Lerp(startColor.a, endColor.a, t)};
    }
    // Runs before emission, so expired particles free their places under maxParticles in the same
    // frame.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!playing_) return;
    cycleTime_ += dt;
    // Lower graphics quality emits fewer, as a slower machine needs.
    emitDebt_ += std::max(0.0f, emissionRate) * DisplaySettings::particleScale() * dt;
    // Whole particles are emitted and the fraction is carried over: 10 per second at full scale
    // and a 0.02 s frame adds 0.2, so about every fifth frame emits one.
    int n = static_cast<int>(emitDebt_);
    emitDebt_ -= static_cast<float>(n);
    Emit(n);
    if (cycleTime_ >= duration) {
        if (!looping) {
            playing_ = false;
        } else {
            // Keeps the overshoot so cycles do not drift. With duration 1, a cycleTime_ of 2.3
            // becomes 0.3 and gives one burst, though two cycle ends have passed. The floor avoids
            // fmod by zero, which is NaN.
            cycleTime_ = std::fmod(cycleTime_, std::max(0.001f, duration));
            if (burstCount > 0) Emit(burstCount);
        }
    }
}

}  // namespace ct
