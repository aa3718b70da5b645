#include "camera/DirectionArrow.h"

#include "platform/core/Engine.h"
#include "progress/Names.h"

namespace ct {

void DirectionArrow::Describe(Schema<DirectionArrow>& s) { s.field("Direction", &DirectionArrow::Direction); }

void DirectionArrow::Update() {
    // Looked up every frame: the target changes as places are shown and
    // hidden, and the tag index makes this cheap.
    Direction = Engine::Get().FindWithTag(tags::Directions);
    if (GameObject* target = Direction.get()) transform().LookAt(target->transform().position());
}

}  // namespace ct
