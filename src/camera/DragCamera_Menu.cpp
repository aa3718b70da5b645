/*
 * Switches the main camera between player drag and idle circling. Pointer events reach EnableDrag,
 * which sets canDrag and the circling to opposite values so the two don't turn the camera at once.
 * Both depend on cm, and do nothing while it is null.
 */
#include "camera/DragCamera_Menu.h"

#include "camera/CameraMove_Menu.h"
#include "camera/Rotate_Around.h"
#include "platform/core/Engine.h"
#include "progress/Names.h"

namespace ct {

namespace {}

void DragCamera_Menu::Describe(Schema<DragCamera_Menu>& s) {
    s.method("EnableDrag", &DragCamera_Menu::EnableDrag).method("voke", &DragCamera_Menu::voke);
}

void DragCamera_Menu::Start() { StartRoutine(FindCamera()); }

Routine DragCamera_Menu::FindCamera() {
    // The camera may start later in the same frame.
    co_await EndOfFrame();
    LookUpCamera();
    SetCircling(true);
}

void DragCamera_Menu::FixedUpdate() { LookUpCamera(); }

// Runs again on each physics step, so cm follows whichever object carries the camera tag now and
// turns null when there is none.
void DragCamera_Menu::LookUpCamera() {
    GameObject* camera = Engine::Get().FindWithTag(tags::MainCamera);
    cm = camera ? camera->GetComponent<CameraMove_Menu>() : nullptr;
}

void DragCamera_Menu::SetCircling(bool on) {
    if (!cm) return;
    if (auto* rotate = cm->gameObject().GetComponent<Rotate_Around>()) rotate->SetEnabled(on);
}

void DragCamera_Menu::EnableDrag(bool state) {
    if (!cm) return;
    cm->canDrag = state;
    SetCircling(!state);
}

void DragCamera_Menu::voke() { EnableDrag(false); }

}  // namespace ct
