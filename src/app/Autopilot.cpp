#include "app/Autopilot.h"

#include "app/StoryAutopilot.h"

namespace ct {

std::unique_ptr<Autopilot> Autopilot::Create() { return std::make_unique<StoryAutopilot>(); }

}  // namespace ct
