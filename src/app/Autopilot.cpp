#include "app/Autopilot.h"

#include "app/StoryAutopilot.h"
#include "app/StuntAutopilot.h"

namespace ct {

std::unique_ptr<Autopilot> Autopilot::Create(const std::string& scene) {
    if (scene == "StuntMode") return std::make_unique<StuntAutopilot>();
    return std::make_unique<StoryAutopilot>();
}

}  // namespace ct
