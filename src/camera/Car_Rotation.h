#pragma once
// A turntable: spins its object about its own up axis at 60 degrees a
// second (the showroom stand).
#include "platform/core/Behaviour.h"
#include "platform/core/Schema.h"

namespace ct {

class Car_Rotation : public Behaviour {
public:
    static void Describe(Schema<Car_Rotation>& s);
    void Update() override;
};

}  // namespace ct
