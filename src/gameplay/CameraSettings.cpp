/*
 * Pushes this car's framing, and the car itself as minimap target, to the GameManager on enable;
 * without a manager it does nothing.
 */
#include "gameplay/CameraSettings.h"

#include "gameplay/GameManager.h"

namespace ct {

void CameraSettings::Describe(Schema<CameraSettings>& s) {
    s.field("Height", &CameraSettings::Height).field("Distance", &CameraSettings::Distance);
}

void CameraSettings::OnEnable() {
    GameManager* gm = GameManager::instance.get();
    if (!gm) return;
    gm->SetCamera(Height, Distance);
    gm->SetMinimapTarget(&gameObject());
}

}  // namespace ct
