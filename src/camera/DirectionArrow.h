#pragma once
// An arrow that points where the player is to drive: in the city at the
// current objective (the next checkpoint, the parking goal or the place the
// story shows), elsewhere at whatever carries the tag "Directions".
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
