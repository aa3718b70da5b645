#pragma once
// Turns its object about the world up axis at a steady rate (a sweeping
// beacon, a slowly wheeling sun).
#include "platform/core/Behaviour.h"
#include "platform/core/Schema.h"

namespace ct {

class LightRotate : public Behaviour {
public:
    static void Describe(Schema<LightRotate>& s);

    float speed = 10;  // degrees per second

    void Update() override;
};

}  // namespace ct
