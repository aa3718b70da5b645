#include "platform/packages/vehicle/VehicleTouchButton.h"

#include <vector>

#include "platform/core/GameObject.h"

namespace ct {

void VehicleTouchButton::Describe(Schema<VehicleTouchButton>& s) {
    s.field("role", &VehicleTouchButton::role).method("SetHeld", &VehicleTouchButton::SetHeld);
}

namespace {
// Shown buttons, in the order they were shown.
std::vector<Ref<VehicleTouchButton>>& Shown() {
    static std::vector<Ref<VehicleTouchButton>> list;
    return list;
}
}  // namespace

void VehicleTouchButton::SetHeld(bool held) { held_ = held && isActiveAndEnabled(); }

bool VehicleTouchButton::AnyHeld(int role) {
    auto& list = Shown();
    std::erase_if(list, [](const Ref<VehicleTouchButton>& r) { return !r; });
    for (auto& r : list)
        if (r->role == role && r->held_ && r->isActiveAndEnabled()) return true;
    return false;
}

void VehicleTouchButton::OnEnable() {
    auto& list = Shown();
    for (auto& r : list)
        if (r == this) return;
    list.emplace_back(this);
}

void VehicleTouchButton::OnDisable() {
    // A finger lifted off a button that vanished must not keep the car going.
    held_ = false;
    std::erase_if(Shown(), [this](const Ref<VehicleTouchButton>& r) { return !r || r == this; });
}

}  // namespace ct
