#pragma once
// A run of steps, one after another, each tried after every drawn frame
// until it says it is done: waits, clicks as a person makes them, shots,
// notes of what was seen. What the steps saw is kept for the checks.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/render/Screenshot.h"
#include "platform/render/WindowFrame.h"

namespace ct {

class Harness;

namespace windowtest {

class Steps {
public:
    using Step = std::function<bool(WindowFrame&)>;

    Step Wait(int frames);
    // Down on one frame and up two frames later, as a person clicks.
    Step Click(const std::string& path);
    Step Shoot(const std::string& name);
    Step Note(const std::string& key, std::function<std::string()> read);
    Step Do(std::function<void()> act);
    static Step SceneIs(const std::string& name);
    static Step Until(std::function<bool()> done);

    // Runs the window until every step is done (false when it got stuck).
    bool Run(Harness& h, std::vector<Step> steps);

    std::map<std::string, Pixels> shots;
    std::map<std::string, std::string> seen;

private:
    int since_ = -1;
};

}  // namespace windowtest
}  // namespace ct
