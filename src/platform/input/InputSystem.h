#pragma once
// Input's place in the engine's frame: it takes what the front end fed
// since the last frame first thing in each frame, and forgets everything
// when the engine is reset.
#include "platform/core/EngineSystem.h"

namespace ct {

class InputSystem : public EngineSystem {
public:
    static InputSystem& Get();  // registers itself with the engine

    void ReadInput() override;
    void EngineReset() override;
};

}  // namespace ct
