#include "gameplay/ModeController.h"

#include <array>
#include <string>

#include "platform/core/Activation.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/prefs/PreferencesStore.h"
#include "progress/CarCatalogue.h"
#include "progress/Names.h"
#include "progress/TradeFlags.h"
#include "stunt/replay/ReplaySession.h"

namespace ct {

GameObject* ModeController::StartMode() { return StartMode(StoredLevel(), ChoosePlayerCar(Prefs())); }

GameObject* ModeController::StartMode(int level, const PlayerCarChoice& car) {
    SetActive(PauseMenu, false);
    SetActive(GameCompleteMenu, false);
    SetActive(GameFailedMenu, false);
    TradeFlags::Write(mode_.tradeFlag);
    ShowLevel(level);
    return ShowChosenCar(car);
}

// A stored level outside the mode's would show no level, and only the
// mode's own way on rewrites the key (counting up from a negative one could
// take for ever): the player starts at the first.
int ModeController::StoredLevel() const {
    const int level = Prefs().GetInt(mode_.levelKey);
    if (level >= 0 && level < mode_.levels) return level;
    Log::Warning(std::string(mode_.levelKey) + " value " + std::to_string(level) + " is outside 0.." +
                 std::to_string(mode_.levels - 1) + "; starting at the first " + mode_.levelWord);
    Prefs().SetInt(mode_.levelKey, 0);
    return 0;
}

void ModeController::ShowLevel(int level) {
    const std::string what = std::string(mode_.className) + ".Levels[" + std::to_string(level) + "]";
    if (!ShowOnly(Levels, level))
        Log::Warning(what + " is out of range (" + std::to_string(Levels.size()) + " entries); nothing shown");
    else if (!Levels[level]) Log::Warning(what + " is empty; nothing shown");
}

// A chosen special car first hides, for every index of the first brand
// array, that element of all nine arrays; a garage car is shown with no
// hiding pass.
GameObject* ModeController::ShowChosenCar(const PlayerCarChoice& choice) {
    using CarList = std::vector<Ref<GameObject>>;
    const std::array<const CarList*, CarCatalogue::kBrands> brands = {&CadilacSP,  &CameroSP,  &CorvetteSP, &MaseratiSP,
                                                                      &InfinitiSP, &MclarenSP, &MercedesSP, &RufSP};
    if (choice.special()) {
        bool shortArray = false;
        for (size_t i = 0; i < CadilacSP.size(); ++i) {
            for (const CarList* list : brands) {
                if (i < list->size()) SetActive((*list)[i], false);
                else shortArray = true;
            }
            if (i < TotalCars.size()) SetActive(TotalCars[i], false);
            else shortArray = true;
        }
        if (shortArray) Log::Warning("a car array is shorter than CadilacSP; some cars were not hidden");
    }
    GameObject* car = PickPlayerCar(choice, brands, TotalCars);
    SetActive(car, true);
    return car;
}

void ModeController::Pause() {
    SetActive(PauseMenu, true);
    Time::timeScale = 0;
}

void ModeController::Resume() {
    Time::timeScale = 1;
    SetActive(PauseMenu, false);
}

void ModeController::Restart() {
    Time::timeScale = 1;
    Engine::Get().sceneManager().LoadScene(mode_.scene);
}

void ModeController::MainMenu() {
    // Out of a replay being watched, the next course is the player's own.
    ReplaySession::End();
    Time::timeScale = 1;
    Engine::Get().sceneManager().LoadScene(scenes::MainMenu);
}

}  // namespace ct
