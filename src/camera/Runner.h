#pragma once
// Moves its object along world z, speeding up until it cruises at about one
// unit per frame.
#include "platform/core/Behaviour.h"
#include "platform/core/Schema.h"

namespace ct {

class Runner : public Behaviour {
public:
    static void Describe(Schema<Runner>& s);

    float speed = 0.01f;     // units per frame
    float acceleration = 1;  // speed gained per second

    void Update() override;
};

}  // namespace ct
