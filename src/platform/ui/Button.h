#pragma once
// A pressable UI button. A press runs its bindings in order: each names a
// method of a component on a target object, with an optional argument, as
// the scene file says.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Schema.h"
#include "platform/ui/PointerHandler.h"

namespace ct {

struct ButtonBinding {
    Ref<Component> target;
    const MethodInfo* method = nullptr;
    MethodArg arg;
};

template <>
struct FieldTraits<ButtonBinding> {
    static std::string Name() { return "binding"; }
    static std::string Load(ButtonBinding& out, const nlohmann::json& j, RefResolver& r,
                            std::function<ButtonBinding*()> where);
    static ButtonBinding Copy(const ButtonBinding& src, const ObjectRemap& remap);
};

class Button : public Component, public PointerHandler {
public:
    static void Describe(Schema<Button>& s);

    bool interactable = true;
    // Where the keyboard / gamepad focus lands when its screen opens.
    bool defaultFocus = false;
    std::vector<ButtonBinding> onClick;

    // What a click does: nothing unless the button is shown and
    // interactable. Returns whether it ran.
    bool Press();
    // Adds a binding from code.
    void AddListener(Component& target, const std::string& method, MethodArg arg = {});
    void OnPointerClick(PointerEventData&) override { Press(); }
    int pressCount() const { return pressCount_; }
    // Runs on every press that runs, before the bindings: the sound every
    // button makes is set here once, not by each scene.
    static void OnAnyPress(std::function<void(Button&)> hook);

private:
    static std::function<void(Button&)>& PressHook();
    int pressCount_ = 0;
};

}  // namespace ct
