/*
 * Drives one trade level's pictures, from the intro to the closing picture. Start sets up the
 * intro, SceneNextButton dismisses the picture on show, and ShowSceneImage runs the timed closing.
 * The confirmation and level-complete panels belong to the city controller, which is reached
 * through the `GameManager` object.
 */
#include "missions/Storyboard.h"

#include "gameplay/GameManager.h"
#include "platform/audio/SoundMix.h"
#include "platform/core/Activation.h"
#include "platform/core/Log.h"
#include "platform/prefs/PreferencesStore.h"
#include "services/AdHold.h"

namespace ct {

// The field GameManager hides the class of the same name inside this class, hence the ct:: prefix.
// Taking the panel as a member pointer lets both callers share the lookup and its warning.
GameObject* Storyboard::PanelOfController(Ref<GameObject> ct::GameManager::*panel) const {
    GameObject* holder = GameManager.get();
    ct::GameManager* gm = holder ? holder->GetComponent<ct::GameManager>() : nullptr;
    if (!gm) {
        Log::Warning("storyboard " + gameObject().Path() + ": its GameManager object carries no city controller");
        return nullptr;
    }
    return (gm->*panel).get();
}

void Storyboard::OnEnable() {
    AdHold::Join(*this);
    SoundMix::Duck(*this);
}

void Storyboard::Start() {
    RegisterFirst();
    if (const char* key = levelLogKey()) Log::Info(std::string(key) + " " + std::to_string(Prefs().GetInt(key)));
    SetActive(scene1image, true);
    SetActive(scene2image, false);
    SetActive(scene3image, false);
}

// Only leaving the first picture opens the confirmation panel; from a later picture the button
// just closes the board.
void Storyboard::SceneNextButton() {
    if (ActiveSelf(scene1image)) {
        SetActive(scene1image, false);
        gameObject().SetActive(false);
        if (GameObject* panel = PanelOfController(&ct::GameManager::Mission_Confirmation_Panel)) panel->SetActive(true);
        return;
    }
    if (ActiveSelf(scene2image)) SetActive(scene2image, false);
    gameObject().SetActive(false);
}

void Storyboard::ShowSceneImage() {
    // Tests the whole hierarchy, so a hidden parent blocks the sequence even when this object
    // itself is switched on.
    if (!gameObject().activeInHierarchy()) {
        Log::Warning("storyboard " + gameObject().Path() + " is hidden: its closing sequence cannot start");
        return;
    }
    StartRoutine(ClosingSequence());
}

// Does not touch `scene3image`, so the closing picture stays up during the wait if the caller has
// shown it. Without a controller the board still closes, but no panel opens.
Routine Storyboard::ClosingSequence() {
    gameObject().SetActive(true);
    SetActive(scene1image, false);
    SetActive(scene2image, false);
    co_await Wait(kClosingSeconds);
    if (GameObject* panel = PanelOfController(&ct::GameManager::Game_Complete_Panel)) panel->SetActive(true);
    gameObject().SetActive(false);
    Log::Info("all done");
}

}  // namespace ct
