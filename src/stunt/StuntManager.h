#pragma once
// The stunt scene's controller: shows the course of the current stunt
// level, puts the player's chosen car on the start point and serves the
// pause, complete and failed panels. The car's task component ends a run by
// showing GameCompleteMenu or GameFailedMenu through `Instance`.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Schema.h"

namespace ct {

class StuntManager : public Behaviour {
public:
    static void Describe(Schema<StuntManager>& s);

    // The controller of the loaded stunt scene (null once it is gone).
    static inline Ref<StuntManager> Instance;

    std::vector<Ref<GameObject>> Levels;
    std::vector<Ref<GameObject>> CadilacSP, CameroSP, CorvetteSP, MaseratiSP, InfinitiSP, MclarenSP, MercedesSP,
        RufSP;
    std::vector<Ref<GameObject>> TotalCars;
    Ref<GameObject> PauseMenu;
    Ref<GameObject> GameCompleteMenu;
    Ref<GameObject> GameFailedMenu;

    void Awake() override;
    void Start() override;

    void Pause();
    void Resume();
    void Restart();
    void MainMenu();
    void Next();

    static constexpr int kLevels = 10;

private:
    void ShowLevel(int level);
    GameObject* ShowPlayerCar();
};

}  // namespace ct
