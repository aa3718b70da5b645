/*
 * Pages through a starter popup and, after the last page, starts the current story step. Start
 * shows the page at `index`, and each DialogueNext moves one page on until none is left. The press
 * after that reads the saved story step, and SendOnTheWay turns it into a trade and a popup,
 * closes the popup and reveals the trade's place. The hint animation and the control change follow
 * whether or not the step has a table entry.
 */
#include "missions/StarterDialogueSystem.h"

#include <array>

#include "gameplay/GameManager.h"
#include "platform/audio/SoundMix.h"
#include "platform/core/Activation.h"
#include "platform/core/Log.h"
#include "platform/packages/minimap/MiniMapMarker.h"
#include "platform/prefs/PreferencesStore.h"
#include "progress/Keys.h"
#include "services/AdHold.h"

namespace ct {

namespace {

using GM = GameManager;

// Five trades with three popups each make 15 steps, so for steps 0 to 14 the division by kTrades
// stays within 0..2. A change to either count must keep that product.
constexpr int kStorySteps = 15;
constexpr int kTrades = 5;

// Story step % 5 picks the trade, step / 5 the popup of that trade.
struct StepTrade {
    Ref<GameObject> GM::*place;
    std::array<Ref<GameObject> GM::*, 3> popups;
};
// The row order is the story order. Step 7 gives 7 % 5 = 2, the fire truck row, and 7 / 5 = 1, its
// second popup.
const std::array<StepTrade, kTrades> kStepTrades = {{
    {&GM::AmbulancePlace, {&GM::StarterMissionPopup, &GM::StarterMissionPopup2, &GM::StarterMissionPopup3}},
    {&GM::TruckPlace,
     {&GM::StarterGarbageMission1Popup, &GM::StarterGarbageMission2Popup, &GM::StarterGarbageMission3Popup}},
    {&GM::FireTruckPlace,
     {&GM::StarterFiretruckMission1Popup, &GM::StarterFiretruckMission2Popup, &GM::StarterFiretruckMission3Popup}},
    {&GM::TaxiPlace, {&GM::StartertaxiMission1Popup, &GM::StartertaxiMission2Popup, &GM::StartertaxiMission3Popup}},
    {&GM::CarParkPlace,
     {&GM::StartercarparkMission1Popup, &GM::StartercarparkMission2Popup, &GM::StartercarparkMission3Popup}},
}};

// An empty place or one without a marker is skipped silently.
void Mark(const Ref<GameObject>& place, bool shown) {
    if (GameObject* go = place.get())
        if (MiniMapMarker* m = go->GetComponentInChildren<MiniMapMarker>(true)) m->SetShown(shown);
}

}  // namespace

void StarterDialogueSystem::Describe(Schema<StarterDialogueSystem>& s) {
    s.field("Dialogues", &StarterDialogueSystem::Dialogues)
        .field("AnimatedImage", &StarterDialogueSystem::AnimatedImage)
        .field("index", &StarterDialogueSystem::index)
        .method("DialogueNext", &StarterDialogueSystem::DialogueNext)
        .method("AnimatedImageFalse", &StarterDialogueSystem::AnimatedImageFalse);
}

// Null stands both for an index outside the list and for an empty entry, so Start can handle the
// two alike.
GameObject* StarterDialogueSystem::Page(int i) const {
    if (i < 0 || i >= static_cast<int>(Dialogues.size())) return nullptr;
    return Dialogues[i].get();
}

void StarterDialogueSystem::OnEnable() {
    AdHold::Join(*this);
    SoundMix::Duck(*this);
}

void StarterDialogueSystem::Start() {
    // All pages are hidden first, then one is shown; the other way round the chosen page would be
    // hidden again.
    for (auto& page : Dialogues) SetActive(page, false);
    if (GameObject* page = Page(index)) page->SetActive(true);
    else Log::Info("dialogue " + gameObject().Path() + ": no page " + std::to_string(index) + " to show");
    SetActive(AnimatedImage, false);
}

// With three pages and `index` at 0, two presses show pages 1 and 2, and the third finds 2 + 1 < 3
// false and sends the player off. `index` stays on the last page, so a further press takes that
// same path.
void StarterDialogueSystem::DialogueNext() {
    const int mission = Prefs().GetInt(keys::GameMission);
    Log::Info("GameMission " + std::to_string(mission));
    const int pages = static_cast<int>(Dialogues.size());
    // An index beyond the pages (bad scene data) counts as the last page.
    if (index + 1 < pages && index >= 0) {
        ++index;
        SetActive(Dialogues[index], true);
        SetActive(Dialogues[index - 1], false);
        return;
    }
    // A step outside 0..14 has no row in the table, so no popup is closed and no place is shown.
    if (mission >= 0 && mission < kStorySteps) SendOnTheWay(mission);
    SetActive(AnimatedImage, true);
    if (GameManager* gm = GameManager::instance.get()) gm->ChangeTempControlsToFun();
}

void StarterDialogueSystem::SendOnTheWay(int mission) {
    GameManager* gm = GameManager::instance.get();
    if (!gm) return;
    const StepTrade& step = kStepTrades[mission % kTrades];
    // Rows are compared by address, so one marker is switched on and the other four off. Only the
    // markers of the other trades change; their place objects are left as they are.
    for (const StepTrade& other : kStepTrades) Mark(gm->*other.place, &other == &step);
    SetActive(gm->*step.popups[mission / kTrades], false);
    SetActive(gm->*step.place, true);
}

void StarterDialogueSystem::AnimatedImageFalse() { SetActive(AnimatedImage, false); }

}  // namespace ct
