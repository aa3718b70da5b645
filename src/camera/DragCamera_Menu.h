#pragma once
// The showroom's drag area: pressing it hands the camera to the player's
// drag (CameraMove_Menu), letting go hands it back to the idle circling
// (Rotate_Around). It finds the main camera itself.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Schema.h"
#include "platform/ui/PointerHandler.h"

namespace ct {

class CameraMove_Menu;

class DragCamera_Menu : public Behaviour, public PointerHandler {
public:
    static void Describe(Schema<DragCamera_Menu>& s);

    Ref<CameraMove_Menu> cm;

    void Start() override;
    void FixedUpdate() override;

    void EnableDrag(bool state);
    void voke();

    // The area's own pointer events: press starts the drag, release ends it.
    void OnPointerDown(PointerEventData&) override { EnableDrag(true); }
    void OnPointerUp(PointerEventData&) override { voke(); }

private:
    Routine FindCamera();
    void LookUpCamera();
    void SetCircling(bool on);
};

}  // namespace ct
