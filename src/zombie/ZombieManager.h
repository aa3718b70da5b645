#pragma once
// The zombie scene's controller: shows the current wave and the player's
// chosen car, moves on to the next wave as soon as no enemy is left, and
// serves the pause panel and the fire button.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Schema.h"
#include "progress/Names.h"

namespace ct {

class ZombieManager : public Behaviour {
public:
    static void Describe(Schema<ZombieManager>& s);

    std::vector<Ref<GameObject>> Levels;
    std::vector<Ref<GameObject>> CadilacSP, CameroSP, CorvetteSP, MaseratiSP, InfinitiSP, MclarenSP, MercedesSP,
        RufSP;
    std::vector<Ref<GameObject>> TotalCars;
    Ref<GameObject> PauseMenu;
    Ref<GameObject> GameCompleteMenu;
    Ref<GameObject> GameFailedMenu;

    void Start() override;
    void Update() override;

    void Pause();
    void Resume();
    void Restart();
    void MainMenu();
    // The fire button: a tap, and its press and release.
    void Shoot();
    void OnPointerDown();
    void OnPointerUp();

    // The index of the shown element of `Levels`, or -1 when none is shown.
    int ShownLevel() const;
    static constexpr int kWaves = 5;

private:
    void ShowLevel(int level);
};

}  // namespace ct
