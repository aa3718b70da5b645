#include "zombie/BulletMove.h"

#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace ct {

void BulletMove::Describe(Schema<BulletMove>&) {}

void BulletMove::Update() {
    transform().Translate(Vec3::Forward() * (kSpeed * Time::deltaTime), false);
    if (!removalScheduled_) {
        // The first scheduling is the one that counts.
        removalScheduled_ = true;
        Destroy(&gameObject(), kLifetime);
    }
}

}  // namespace ct
