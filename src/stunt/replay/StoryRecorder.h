#pragma once
// Records the story's mission drives in the city: from the moment a mission
// is accepted (the stored StartMission goes to 1) to the moment it is over
// (back to 0), what the player's car drove with, saved under replays/ as a
// story run of that mission, finished when the story moved on. The city
// controller adds it at its start.
#include <memory>

#include "platform/core/Behaviour.h"

namespace ct {

class RunRecorder;

class StoryRecorder : public Behaviour {
public:
    StoryRecorder();
    ~StoryRecorder() override;
    void Update() override;
    void OnDestroy() override;
    bool recording() const { return recorder_ != nullptr; }

private:
    void Begin();
    void End();

    std::unique_ptr<RunRecorder> recorder_;
    int missionAtStart_ = 0;
    float seconds_ = 0;
};

}  // namespace ct
