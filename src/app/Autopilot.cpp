/*
 * Chooses which autopilot a run gets: any starting scene other than the stunt one gets the story
 * autopilot.
 */
#include "app/Autopilot.h"

#include "app/StoryAutopilot.h"
#include "app/StuntAutopilot.h"
#include "progress/Names.h"

namespace ct {

std::unique_ptr<Autopilot> Autopilot::Create(const std::string& scene, int courses) {
    if (scene == scenes::StuntMode) return std::make_unique<StuntAutopilot>(courses);
    return std::make_unique<StoryAutopilot>();
}

}  // namespace ct
