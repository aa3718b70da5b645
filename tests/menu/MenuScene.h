#pragma once
// Paths into the real menu scene and a few steps most menu tests share.
#include <chrono>
#include <string>

#include "platform/audio/SilentAudioBackend.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Button.h"
#include "support/Harness.h"

namespace ct::menu_scene {

inline const std::string C = "/Canvas";
inline const std::string Home = C + "/Main_Menu";
inline const std::string HomeMenu = Home + "/Menu";
inline const std::string Garage = C + "/Customization_Menu";
inline const std::string CarPanels = Garage + "/CarPanels";
inline const std::string Special = C + "/Special_Cars_Panel";
inline const std::string Views = C + "/SpecialCarViews";
inline const std::string Missions = C + "/Mission_Menu";
inline const std::string Shop = C + "/Purchase_Panel";
inline const std::string Settings = C + "/Settings_Panel/Card";
inline const std::string Daily = C + "/DailyReward_Panel";
inline const std::string Offer = C + "/Reward_Asking_Panel";
inline const std::string BackButton = C + "/Back_Button";
inline const std::string ExitButton = C + "/ExitButton";
inline const std::string GarageModels = "/Showroom/GarageCars/";
inline const std::string SpecialModels = "/Showroom/SpecialCars/";

inline const char* const kGarageNames[8] = {"City Hatch",    "Roadster", "Corvette c7", "Pickup",
                                            "Infiniti fx50", "Coupe",    "Mercedes",    "Ruf CTR3"};

inline std::string GarageModel(int index) { return GarageModels + kGarageNames[index]; }
inline std::string CarPanel(int index) { return CarPanels + "/" + kGarageNames[index]; }

// A save that has been through the first start already, with these coins.
inline void SeededSave(Harness& h, int coins) {
    h.prefs().SetInt("OneTime", 1);
    h.prefs().SetInt("Coins", coins);
}

// Loads the menu and lets its first frames run.
inline bool OpenMenu(Harness& h) {
    if (!h.load("MainMenu")) return false;
    h.run(0.1);
    return true;
}

inline int Clicks() { return SilentAudioBackend::Instance().plays(); }

inline bool Interactable(Harness& h, const std::string& path) {
    auto* b = h.get<Button>(path);
    return b && b->interactable;
}

// Plays frames until `scene` is the active one. A background load is
// parsed on another thread, so this waits on the wall clock, not on frames.
inline bool WaitForScene(Harness& h, const std::string& scene, double seconds = 60) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (Engine::Get().sceneManager().activeSceneName() != scene) {
        if (std::chrono::steady_clock::now() > until) return false;
        h.frame();
    }
    return true;
}

}  // namespace ct::menu_scene
