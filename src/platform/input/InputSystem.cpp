/*
 * Ties Input to the engine's frame and reset; the first Get() registers the one shared system, and
 * later calls return it.
 */
#include "platform/input/InputSystem.h"

#include "platform/core/Engine.h"
#include "platform/input/Input.h"

namespace ct {

InputSystem& InputSystem::Get() {
    static InputSystem system;
    static bool added = (Engine::Get().AddSystem(&system), true);
    (void)added;
    return system;
}

void InputSystem::ReadInput() { Input::BeginFrame(); }

void InputSystem::EngineReset() { Input::Reset(); }

}  // namespace ct
