#pragma once
// The stunt scene's controller: shows the course of the current stunt
// level, puts the player's chosen car on the start point and serves the
// pause, complete and failed panels. The car's task component ends a run by
// showing GameCompleteMenu or GameFailedMenu through `Instance`.
#include <string>

#include "gameplay/ModeController.h"

namespace ct {

class Text;

class StuntManager : public ModeController {
public:
    StuntManager();
    static void Describe(Schema<StuntManager>& s);

    // The controller of the loaded stunt scene (null once it is gone).
    static inline Ref<StuntManager> Instance;

    // The complete panel's read-outs.
    Ref<Text> TimeText, BestText, RewardText;

    void Awake() override;
    void Start() override;
    void Update() override;

    // The course is won: the run's time is kept when it beats the stored
    // best, the complete panel shows both and what the win brings.
    void Complete();
    // The complete panel's button: the next course, after the last the first.
    void Next();

    float runSeconds() const { return runSeconds_; }
    // The stored best of `course` after a finish in `seconds` (0 = none kept);
    // a course outside the ten keeps nothing.
    static float KeepBest(int course, float seconds);
    static std::string Clock(float seconds);  // "1:05.3"

    static constexpr int kLevels = 10;

private:
    float runSeconds_ = 0;
    bool won_ = false;
};

}  // namespace ct
