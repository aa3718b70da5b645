#pragma once
// The stunt scene's controller: shows the course of the current stunt
// level, puts the player's chosen car on the start point and serves the
// pause, complete and failed panels. The car's task component ends a run by
// showing GameCompleteMenu or GameFailedMenu through `Instance`.
#include "gameplay/ModeController.h"

namespace ct {

class StuntManager : public ModeController {
public:
    StuntManager();
    static void Describe(Schema<StuntManager>& s);

    // The controller of the loaded stunt scene (null once it is gone).
    static inline Ref<StuntManager> Instance;

    void Awake() override;
    void Start() override;

    // The complete panel's button: the next course, after the last the first.
    void Next();

    static constexpr int kLevels = 10;
};

}  // namespace ct
