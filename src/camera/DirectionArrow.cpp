#include "camera/DirectionArrow.h"

#include "platform/core/Engine.h"

namespace ct {

namespace {
constexpr char kDirectionsTag[] = "Directions";
}  // namespace

void DirectionArrow::Describe(Schema<DirectionArrow>& s) { s.field("Direction", &DirectionArrow::Direction); }

void DirectionArrow::Update() {
    // Looked up every frame: the target changes as places are shown and
    // hidden, and the tag index makes this cheap.
    Direction = Engine::Get().FindWithTag(kDirectionsTag);
    if (GameObject* target = Direction.get()) transform().LookAt(target->transform().position());
}

}  // namespace ct
