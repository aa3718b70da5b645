#pragma once
// Plays the particle system on its object while the object is shown and
// stops it when the object is hidden (goal fireworks, pickups).
#include "platform/core/Component.h"
#include "platform/core/Schema.h"

namespace ct {

class PartilceSettings : public Component {
public:
    static void Describe(Schema<PartilceSettings>& s);
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace ct
