#pragma once
// An arrow that always points at whatever currently carries the tag
// "Directions" (the mission place or goal that is shown now).
#include "platform/core/Behaviour.h"
#include "platform/core/Schema.h"

namespace ct {

class DirectionArrow : public Behaviour {
public:
    static void Describe(Schema<DirectionArrow>& s);

    Ref<GameObject> Direction;

    void Update() override;
};

}  // namespace ct
