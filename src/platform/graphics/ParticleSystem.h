#pragma once
// A simple particle emitter simulated in the engine's frame (game time, so
// a paused game freezes it): particles leave the object in a cone along its
// forward axis, fall with gravity and fade from `startColor` to `endColor`.
// The renderer draws `particles()`. Random numbers come from `randomSeed`,
// so the same scene gives the same particles.
#include <cstdint>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Schema.h"

namespace ct {

class ParticleSystem : public Behaviour {
public:
    static void Describe(Schema<ParticleSystem>& s);

    bool playOnAwake = true;  // play each time the object is shown
    bool looping = true;
    float duration = 5;       // seconds of emission per cycle
    float emissionRate = 20;  // particles per second
    int burstCount = 0;       // particles at the start of each cycle
    float startLifetime = 1;  // seconds
    float startSpeed = 4;     // m/s
    float startSize = 0.2f;
    float endSize = 0.2f;
    Color startColor{1, 1, 1, 1};
    Color endColor{1, 1, 1, 0};
    float gravityModifier = 0;  // x world gravity
    float coneAngle = 25;       // degrees either side of forward
    int maxParticles = 500;
    int randomSeed = 1;

    struct Particle {
        Vec3 position;  // world
        Vec3 velocity;
        float age;
        float lifetime;
        float size;
        Color color;
    };

    void Play();
    // Stops emitting; the particles in the air live out their lives.
    void Stop();
    void Clear();
    void Emit(int count);
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return playing_; }
    bool isAlive() const { return playing_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    float Random01();
    void Spawn();
    std::vector<Particle> particles_;
    bool playing_ = false;
    float cycleTime_ = 0;
    float emitDebt_ = 0;
    uint32_t rng_ = 1;
};

}  // namespace ct
