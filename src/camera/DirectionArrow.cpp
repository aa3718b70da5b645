#include "camera/DirectionArrow.h"

#include "gameplay/GameManager.h"
#include "missions/MissionGoal.h"
#include "platform/core/Engine.h"
#include "progress/Names.h"

namespace ct {

void DirectionArrow::Describe(Schema<DirectionArrow>& s) { s.field("Direction", &DirectionArrow::Direction); }

void DirectionArrow::Update() {
    // Looked up every frame: the target changes as places are shown and
    // hidden and as checkpoints are passed. During a level the arrow follows
    // the checkpoint or goal the HUD names; otherwise the tagged marker (a
    // mission place carries one).
    GameObject* goal = nullptr;
    if (GameManager* gm = GameManager::instance.get()) goal = MissionGoal::Find(*gm, false).target;
    Direction = goal ? goal : Engine::Get().FindWithTag(tags::Directions);
    if (GameObject* target = Direction.get()) transform().LookAt(target->transform().position());
}

}  // namespace ct
