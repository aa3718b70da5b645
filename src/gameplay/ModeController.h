#pragma once
// What the stunt and zombie controllers share: at scene start they hide
// their panels, write the trade flags, show the stored level's object and
// the player's chosen car out of the scene's car arrays; their pause panel's
// buttons pause, resume, restart the mode's scene or go back to the menu.
// A Mode row says what differs.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Schema.h"
#include "progress/CarCatalogue.h"

namespace ct {

class ModeController : public Behaviour {
public:
    struct Mode {
        const char* className;            // names the controller in log lines
        const char* scene;                // what Restart loads
        const char* tradeFlag = nullptr;  // the flag set at start; null: every flag 0
        const char* levelKey;             // the stored level, 0-based
        int levels;                       // level objects the mode has
        const char* levelWord;            // what the player calls a level, for log lines
    };

    std::vector<Ref<GameObject>> Levels;
    std::vector<Ref<GameObject>> CadilacSP, CameroSP, CorvetteSP, MaseratiSP, InfinitiSP, MclarenSP, MercedesSP, RufSP;
    std::vector<Ref<GameObject>> TotalCars;
    Ref<GameObject> PauseMenu;
    Ref<GameObject> GameCompleteMenu;
    Ref<GameObject> GameFailedMenu;

    // Pausing is the time scale 0 with the pause panel shown; every way out
    // of the scene first sets the time scale back to 1.
    void Pause();
    void Resume();
    void Restart();
    void MainMenu();

protected:
    explicit ModeController(const Mode& mode) : mode_(mode) {}

    // The fields and the four buttons, in the order the scene files know.
    template <class T>
    static void DescribeMode(Schema<T>& s) {
        s.field("Levels", &ModeController::Levels)
            .field("CadilacSP", &ModeController::CadilacSP)
            .field("CameroSP", &ModeController::CameroSP)
            .field("CorvetteSP", &ModeController::CorvetteSP)
            .field("MaseratiSP", &ModeController::MaseratiSP)
            .field("InfinitiSP", &ModeController::InfinitiSP)
            .field("MclarenSP", &ModeController::MclarenSP)
            .field("MercedesSP", &ModeController::MercedesSP)
            .field("RufSP", &ModeController::RufSP)
            .field("TotalCars", &ModeController::TotalCars)
            .field("PauseMenu", &ModeController::PauseMenu)
            .field("GameCompleteMenu", &ModeController::GameCompleteMenu)
            .field("GameFailedMenu", &ModeController::GameFailedMenu)
            .method("Pause", &ModeController::Pause)
            .method("Resume", &ModeController::Resume)
            .method("Restart", &ModeController::Restart)
            .method("MainMenu", &ModeController::MainMenu);
    }

    // The scene start the modes share. Returns the car shown, or null.
    GameObject* StartMode();
    // A replay's start: its level and car instead of the stored ones.
    GameObject* StartMode(int level, const PlayerCarChoice& car);
    // Hides every level object, then shows the one at `level`; a level
    // outside the list shows nothing and says so in the log.
    void ShowLevel(int level);

    const Mode& mode() const { return mode_; }

private:
    int StoredLevel() const;
    GameObject* ShowChosenCar(const PlayerCarChoice& choice);

    const Mode& mode_;
};

}  // namespace ct
