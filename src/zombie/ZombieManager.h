#pragma once
// The zombie scene's controller: shows the current wave and the player's
// chosen car, moves on to the next wave as soon as no enemy is left, and
// serves the pause panel and the fire button.
#include "gameplay/ModeController.h"

namespace ct {

class ZombieManager : public ModeController {
public:
    ZombieManager();
    static void Describe(Schema<ZombieManager>& s);

    void Start() override;
    void Update() override;

    // The fire button: a tap, and its press and release.
    void Shoot();
    void OnPointerDown();
    void OnPointerUp();

    // The index of the shown element of `Levels`, or -1 when none is shown.
    int ShownLevel() const;
    static constexpr int kWaves = 5;
};

}  // namespace ct
