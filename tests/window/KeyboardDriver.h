#pragma once
// Drives the player's car the way a person at the keyboard does: it holds
// and lets go of the arrow keys, as real window key events, to follow a
// way planned along the city's roads. It reads where the car is; it never
// sets the controls itself.
#include <map>

#include "app/RouteDriver.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/input/Input.h"

namespace ct::windowtest {

class KeyboardDriver {
public:
    // Call once a frame: holds the keys that take the car towards `goal`.
    // False while no way there can be planned.
    bool Drive(GameObject& goal, float dt);
    // Brakes to a stop and lets go of every key.
    void Stop();
    void ReleaseAll();

private:
    void Hold(Key key, bool down);
    void Apply(const RouteDriver::Controls& c);

    RouteDriver route_;
    Ref<GameObject> target_;
    float sincePlan_ = 0;
    std::map<Key, bool> held_;
};

// A tap as a quick hand makes it: down and up both before the next frame.
void TapKey(Key key);

}  // namespace ct::windowtest
