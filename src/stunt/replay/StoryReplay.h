#pragma once
// A story mission drive watched in the city. The city cannot be played
// again as it was (its traffic, pedestrians and mission state are not in
// the recording), so the drive is shown as the path the car took: a
// shapes-only copy of the car (no body, collider, tag or controller, so no
// mission place, pickup or checkpoint reacts to it) moves through the
// recorded poses, eased between them, in game time, so the replay bar's
// pause and speed hold it and speed it up with the city around it. The
// chase and the orbit camera follow it. The city controller adds it when a
// story replay is being watched; no player's car is made meanwhile.
#include <memory>

#include "platform/core/Behaviour.h"

namespace ct {

class GhostCar;

class StoryReplay : public Behaviour {
public:
    static constexpr char kCarName[] = "ReplayCar";
    // A story replay is being watched (and the city should show it).
    static bool Wanted();

    StoryReplay();
    ~StoryReplay() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    double seconds() const { return seconds_; }

private:
    std::unique_ptr<GhostCar> car_;
    double seconds_ = 0;
};

}  // namespace ct
