// Sections, in order:
//   Scene data and trade tables  the fields and handlers, one row per trade
//   City start                   the player's car, spawners, minimap, camera
//   Starter popups               each trade's offer, shown after a delay
//   Drive presets                drive types and the settings they apply
//   Mission flow                 accepting, playing and paying a trade's level
//   Panels and pickups           pause, restart, back to the menu, coin pickups
#include "gameplay/GameManager.h"

#include <algorithm>

#include "gameplay/AdRequests.h"
#include "gameplay/FuelSystem.h"
#include "gameplay/MissionVehicleTask.h"
#include "gameplay/NoticePanel.h"
#include "gameplay/sound/GameSounds.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipNames.h"
#include "platform/core/Activation.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/packages/minimap/MiniMapMarker.h"
#include "platform/packages/minimap/MiniMapView.h"
#include "platform/packages/vehicle/VehicleCamera.h"
#include "platform/packages/vehicle/VehicleController.h"
#include "platform/packages/vehicle/VehicleSettings.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PreferencesStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "progress/CarCatalogue.h"
#include "progress/Currency.h"
#include "progress/Keys.h"
#include "progress/Names.h"
#include "progress/TradeFlags.h"
#include "stunt/replay/ReplaySession.h"
#include "stunt/replay/StoryRecorder.h"
#include "stunt/replay/StoryReplay.h"

namespace ct {

namespace {

// Seconds between choosing a trade's offer and showing its popup.
constexpr float kStarterDelay = 10;
constexpr float kCarParkStartDelay = 5;
// How long AskInterstitialOnce holds back further requests after one has gone out.
constexpr float kAdGateSeconds = 3;
constexpr int kPickupCoins = 10;

// Returns null both when the place is not set and when it has no marker, so HideMarker needs only
// one test.
MiniMapMarker* MarkerOf(const Ref<GameObject>& place) {
    GameObject* go = place.get();
    return go ? go->GetComponentInChildren<MiniMapMarker>(true) : nullptr;
}

void HideMarker(const Ref<GameObject>& place) {
    if (MiniMapMarker* m = MarkerOf(place)) m->Hide();
}

// Does nothing unless both the object and the pose exist, so with a spawn point missing from the
// scene the object stays where it is.
void MoveTo(GameObject* go, const Ref<GameObject>& pose) {
    if (!go || !pose) return;
    const Transform& t = pose->transform();
    go->transform().SetPositionAndRotation(t.position(), t.rotation());
}

}  // namespace

// ---- Scene data and trade tables ---------------------------------------------

void GameManager::Describe(Schema<GameManager>& s) {
    // The strings are the names scene data and by-name calls go by, so they must not change along
    // with a C++ rename. AskInterstitialOnce schedules "resetAdGate" by such a name: that string
    // has to stay the same here, in the Invoke and in the CancelInvoke.
    s.field("Pause_Panel", &GameManager::Pause_Panel)
        .field("Game_Complete_Panel", &GameManager::Game_Complete_Panel)
        .field("Game_Failed_Panel", &GameManager::Game_Failed_Panel)
        .field("Mission_Confirmation_Panel", &GameManager::Mission_Confirmation_Panel)
        .field("Mission_Confirmation_Text", &GameManager::Mission_Confirmation_Text)
        .field("FaderImage", &GameManager::FaderImage)
        .field("MapAnimatedImage", &GameManager::MapAnimatedImage)
        .field("StarterMissionPopup", &GameManager::StarterMissionPopup)
        .field("StarterMissionPopup2", &GameManager::StarterMissionPopup2)
        .field("StarterMissionPopup3", &GameManager::StarterMissionPopup3)
        .field("StarterGarbageMission1Popup", &GameManager::StarterGarbageMission1Popup)
        .field("StarterGarbageMission2Popup", &GameManager::StarterGarbageMission2Popup)
        .field("StarterGarbageMission3Popup", &GameManager::StarterGarbageMission3Popup)
        .field("StarterFiretruckMission1Popup", &GameManager::StarterFiretruckMission1Popup)
        .field("StarterFiretruckMission2Popup", &GameManager::StarterFiretruckMission2Popup)
        .field("StarterFiretruckMission3Popup", &GameManager::StarterFiretruckMission3Popup)
        .field("StartertaxiMission1Popup", &GameManager::StartertaxiMission1Popup)
        .field("StartertaxiMission2Popup", &GameManager::StartertaxiMission2Popup)
        .field("StartertaxiMission3Popup", &GameManager::StartertaxiMission3Popup)
        .field("StartercarparkMission1Popup", &GameManager::StartercarparkMission1Popup)
        .field("StartercarparkMission2Popup", &GameManager::StartercarparkMission2Popup)
        .field("StartercarparkMission3Popup", &GameManager::StartercarparkMission3Popup)
        .field("MiniMapObj", &GameManager::MiniMapObj)
        .field("MiniMapcs", &GameManager::MiniMapcs)
        .field("Ambulance", &GameManager::Ambulance)
        .field("Truck", &GameManager::Truck)
        .field("Firetruck", &GameManager::Firetruck)
        .field("Taxi", &GameManager::Taxi)
        .field("DriftTick", &GameManager::DriftTick)
        .field("FunTick", &GameManager::FunTick)
        .field("DriftBtn", &GameManager::DriftBtn)
        .field("FunBtn", &GameManager::FunBtn)
        .field("AmbulanceSpawn", &GameManager::AmbulanceSpawn)
        .field("TruckSpawn", &GameManager::TruckSpawn)
        .field("FireTruckSpawn", &GameManager::FireTruckSpawn)
        .field("TaxiSpawn", &GameManager::TaxiSpawn)
        .field("CarParkSpawn", &GameManager::CarParkSpawn)
        .field("AmbulancePlace", &GameManager::AmbulancePlace)
        .field("TruckPlace", &GameManager::TruckPlace)
        .field("FireTruckPlace", &GameManager::FireTruckPlace)
        .field("TaxiPlace", &GameManager::TaxiPlace)
        .field("CarParkPlace", &GameManager::CarParkPlace)
        .field("police_CarPlace", &GameManager::police_CarPlace)
        .field("BusPlace", &GameManager::BusPlace)
        .field("StuntPlace", &GameManager::StuntPlace)
        .field("AmbulanceMissions", &GameManager::AmbulanceMissions)
        .field("TruckMissions", &GameManager::TruckMissions)
        .field("FireTruckMissions", &GameManager::FireTruckMissions)
        .field("TaxiMissions", &GameManager::TaxiMissions)
        .field("CarParkMissions", &GameManager::CarParkMissions)
        .field("police_Missions", &GameManager::police_Missions)
        .field("BusMissions", &GameManager::BusMissions)
        .field("StuntMissions", &GameManager::StuntMissions)
        .field("TotalCars", &GameManager::TotalCars)
        .field("CadilacSP", &GameManager::CadilacSP)
        .field("CameroSP", &GameManager::CameroSP)
        .field("CorvetteSP", &GameManager::CorvetteSP)
        .field("MaseratiSP", &GameManager::MaseratiSP)
        .field("InfinitiSP", &GameManager::InfinitiSP)
        .field("MclarenSP", &GameManager::MclarenSP)
        .field("MercedesSP", &GameManager::MercedesSP)
        .field("RufSP", &GameManager::RufSP)
        .field("AMB_Levels", &GameManager::AMB_Levels)
        .field("Garb_Levels", &GameManager::Garb_Levels)
        .field("Firetruck_Levels", &GameManager::Firetruck_Levels)
        .field("Taxi_Levels", &GameManager::Taxi_Levels)
        .field("CarPark_Levels", &GameManager::CarPark_Levels)
        .field("AmbulanceModeScene1", &GameManager::AmbulanceModeScene1)
        .field("AmbulanceModeScene2", &GameManager::AmbulanceModeScene2)
        .field("AmbulanceModeScene3", &GameManager::AmbulanceModeScene3)
        .field("GarbageModeScene1", &GameManager::GarbageModeScene1)
        .field("GarbageModeScene2", &GameManager::GarbageModeScene2)
        .field("GarbageModeScene3", &GameManager::GarbageModeScene3)
        .field("FireTruckSceneMode", &GameManager::FireTruckSceneMode)
        .field("FireTruckSceneMode2", &GameManager::FireTruckSceneMode2)
        .field("FireTruckSceneMode3", &GameManager::FireTruckSceneMode3)
        .field("taxiSceneMode", &GameManager::taxiSceneMode)
        .field("taxiSceneMode2", &GameManager::taxiSceneMode2)
        .field("taxiSceneMode3", &GameManager::taxiSceneMode3)
        .field("CarparkSceneMode", &GameManager::CarparkSceneMode)
        .field("CarparkSceneMode2", &GameManager::CarparkSceneMode2)
        .field("CarparkSceneMode3", &GameManager::CarparkSceneMode3)
        .field("AmbulanceReward", &GameManager::AmbulanceReward)
        .field("truckparkreward", &GameManager::truckparkreward)
        .field("firetruckreward", &GameManager::firetruckreward)
        .field("taxireward", &GameManager::taxireward)
        .field("carparkreward", &GameManager::carparkreward)
        .field("PickupSound", &GameManager::PickupSound)
        .field("ChaseCam", &GameManager::ChaseCam)
        .field("onetimead", &GameManager::onetimead)
        .field("PlayerPosition", &GameManager::PlayerPosition)
        .field("Notice_Panel", &GameManager::Notice_Panel)
        .method("CreatePlayer", &GameManager::CreatePlayer)
        .method("DisableAllSpawners", &GameManager::DisableAllSpawners)
        .method("MinimapStatus", &GameManager::MinimapStatus)
        .method("HospitalStarter", &GameManager::HospitalStarter)
        .method("GarbageStarter", &GameManager::GarbageStarter)
        .method("FiretruckStarter", &GameManager::FiretruckStarter)
        .method("TaxiStarter", &GameManager::TaxiStarter)
        .method("CarparkStarter", &GameManager::CarparkStarter)
        .method("ChangeDriveType", &GameManager::ChangeDriveType)
        .method("ApplyDriveSettings", &GameManager::ApplyDriveSettings)
        .method("ChangeTempControlsToFun", &GameManager::ChangeTempControlsToFun)
        .method("yesPlay", &GameManager::yesPlay)
        .method("noLeave", &GameManager::noLeave)
        .method("timeforlevel", &GameManager::timeforlevel)
        .method("next", &GameManager::next)
        .method("Pause", &GameManager::Pause)
        .method("Resume", &GameManager::Resume)
        .method("Restart", &GameManager::Restart)
        .method("MainMenu", &GameManager::MainMenu)
        .method("closeStarterPopup", &GameManager::closeStarterPopup)
        .method("UpdateCoinsPickup", &GameManager::UpdateCoinsPickup)
        .method("UpdateCashPickup", &GameManager::UpdateCashPickup)
        .method("resetAdGate", &GameManager::resetAdGate)
        .method("DriveOn", &GameManager::DriveOn);
}

// One row per trade, indexed by the trade ids (Hospital, Garbage, FireTruck, TaxiTrade, CarPark),
// so the rows must stay in the order of those ids. The members are pointers to GameManager fields,
// which lets one static table serve the mission code through this->*.
const std::array<GameManager::Trade, GameManager::kTrades>& GameManager::Trades() {
    using GM = GameManager;
    static const std::array<Trade, kTrades> rows = {{
        {.name = "hospital",
         .flag = keys::HospitalMode,
         .levelKey = keys::AmbulanceLevel,
         .levels = &GM::AMB_Levels,
         .levelsName = "AMB_Levels",
         .reward = &GM::AmbulanceReward,
         .rewardName = "AmbulanceReward",
         .vehicle = &GM::Ambulance,
         .spawn = &GM::AmbulanceSpawn,
         .place = &GM::AmbulancePlace,
         .group = &GM::AmbulanceMissions},
        {.name = "garbage",
         .flag = keys::TruckMode,
         .levelKey = keys::GarbLevels,
         .levels = &GM::Garb_Levels,
         .levelsName = "Garb_Levels",
         .reward = &GM::truckparkreward,
         .rewardName = "truckparkreward",
         .vehicle = &GM::Truck,
         .spawn = &GM::TruckSpawn,
         .place = &GM::TruckPlace,
         .group = &GM::TruckMissions},
        {.name = "fire truck",
         .flag = keys::FireTruckMode,
         .levelKey = keys::FiretruckLevel,
         .levels = &GM::Firetruck_Levels,
         .levelsName = "Firetruck_Levels",
         .reward = &GM::firetruckreward,
         .rewardName = "firetruckreward",
         .vehicle = &GM::Firetruck,
         .spawn = &GM::FireTruckSpawn,
         .place = &GM::FireTruckPlace,
         .group = &GM::FireTruckMissions},
        {.name = "taxi",
         .flag = keys::TaxiMode,
         .levelKey = keys::TaxiLevel,
         .levels = &GM::Taxi_Levels,
         .levelsName = "Taxi_Levels",
         .reward = &GM::taxireward,
         .rewardName = "taxireward",
         .vehicle = &GM::Taxi,
         .spawn = &GM::TaxiSpawn,
         .place = &GM::TaxiPlace,
         .group = &GM::TaxiMissions},
        // Driven in the player's own car: no vehicle of its own.
        {.name = "car park",
         .flag = keys::CarParkMode,
         .levelKey = keys::CarParkLevel,
         .levels = &GM::CarPark_Levels,
         .levelsName = "CarPark_Levels",
         .reward = &GM::carparkreward,
         .rewardName = "carparkreward",
         .spawn = &GM::CarParkSpawn,
         .place = &GM::CarParkPlace,
         .group = &GM::CarParkMissions},
    }};
    return rows;
}

// Indexed by the same trade ids as Trades. Within a row, entry k of missions, popupNames and
// popups belong together. The fifteen story steps go round the five trades three times: step 7 is
// 7 % 5 = 2, the fire truck, and 7 / 5 = 1, its second popup.
const std::array<GameManager::Starter, GameManager::kTrades>& GameManager::Starters() {
    using GM = GameManager;
    static const std::array<Starter, kTrades> rows = {{
        {.name = "hospital",
         .missions = {0, 5, 10},
         .popupNames = {"StarterMissionPopup", "StarterMissionPopup2", "StarterMissionPopup3"},
         .popups = {&GM::StarterMissionPopup, &GM::StarterMissionPopup2, &GM::StarterMissionPopup3},
         .routine = &GM::HospitalStarter},
        {.name = "garbage",
         .missions = {1, 6, 11},
         .popupNames = {"StarterGarbageMission1Popup", "StarterGarbageMission2Popup", "StarterGarbageMission3Popup"},
         .popups = {&GM::StarterGarbageMission1Popup, &GM::StarterGarbageMission2Popup,
                    &GM::StarterGarbageMission3Popup},
         .routine = &GM::GarbageStarter},
        {.name = "fire truck",
         .missions = {2, 7, 12},
         .popupNames = {"StarterFiretruckMission1Popup", "StarterFiretruckMission2Popup",
                        "StarterFiretruckMission3Popup"},
         .popups = {&GM::StarterFiretruckMission1Popup, &GM::StarterFiretruckMission2Popup,
                    &GM::StarterFiretruckMission3Popup},
         .routine = &GM::FiretruckStarter},
        {.name = "taxi",
         .missions = {3, 8, 13},
         .popupNames = {"StartertaxiMission1Popup", "StartertaxiMission2Popup", "StartertaxiMission3Popup"},
         .popups = {&GM::StartertaxiMission1Popup, &GM::StartertaxiMission2Popup, &GM::StartertaxiMission3Popup},
         .routine = &GM::TaxiStarter},
        {.name = "car park",
         .missions = {4, 9, 14},
         .popupNames = {"StartercarparkMission1Popup", "StartercarparkMission2Popup", "StartercarparkMission3Popup"},
         .popups = {&GM::StartercarparkMission1Popup, &GM::StartercarparkMission2Popup,
                    &GM::StartercarparkMission3Popup},
         .routine = &GM::CarparkStarter},
    }};
    return rows;
}

// ---- City start -------------------------------------------------------------

void GameManager::Awake() {
    // The first manager to wake keeps the slot; a later one does not replace it while it is set.
    if (!instance) instance = this;
}

// Brings the city to its opening state: panels, places and mission groups hidden, the clock
// running. With a player it also spawns the car and schedules the next trade's offer; while a
// story drive is watched both are left out.
void GameManager::Start() {
    // A story drive watched: its path through a city that runs on its own,
    // with no player, no mission and nothing recorded.
    const bool watching = StoryReplay::Wanted();
    if (watching && !gameObject().GetComponent<StoryReplay>()) gameObject().AddComponent<StoryReplay>();
    // Every mission drive is kept under replays/.
    if (!watching && !gameObject().GetComponent<StoryRecorder>()) gameObject().AddComponent<StoryRecorder>();
    // Opens the ad gate whatever value the scene data gave the field.
    onetimead = false;
    // A null trade means that none is chosen, so the city opens with no mission running.
    TradeFlags::Write(nullptr);
    // The taxi and car-park popups start hidden in the scene; the start
    // sequence only ever hid the first nine.
    for (int t : {Hospital, Garbage, FireTruck})
        for (auto popup : Starters()[t].popups) SetActive(this->*popup, false);
    SetActive(MapAnimatedImage, false);
    if (!watching) {
        // The popup itself comes only after its delay, so starting this before the car exists and
        // before the panels are hidden does no harm.
        StartStarterRoutine();
        SpawnPlayerCar();
    }
    SetActive(FaderImage, false);
    Prefs().SetFloat(keys::StartMission, 0.0f);
    // Pause sets the time scale to 0; setting it back here means the city starts moving whatever
    // the previous scene left behind.
    Time::timeScale = 1;
    SetActive(Mission_Confirmation_Panel, false);
    SetActive(Pause_Panel, false);
    SetActive(Game_Complete_Panel, false);
    SetActive(Game_Failed_Panel, false);
    DisableAllSpawners();
    // The groups hold each trade's mission content and stay off until a trade is accepted. Police,
    // bus and stunt have no row in Trades, so the groups are listed by hand instead of being read
    // from that table.
    for (auto group : {&GameManager::FireTruckMissions, &GameManager::TaxiMissions, &GameManager::police_Missions,
                       &GameManager::TruckMissions, &GameManager::AmbulanceMissions, &GameManager::BusMissions,
                       &GameManager::StuntMissions, &GameManager::CarParkMissions})
        SetActive(this->*group, false);
    // The matching hide is in MainMenu, so the banner request spans the stay in the city.
    AdRequests::ShowSmallBanner();
}

// Reads the saved choice afresh on each call, so a respawn follows whatever the preferences hold
// at that moment.
GameObject* GameManager::ChooseCarTemplate() const { return CarTemplate(ChoosePlayerCar(Prefs())); }

// The brand lists are handed over by position, not by name. Their order has to agree with the
// brand numbering used in the player's choice, or the wrong make would be picked.
GameObject* GameManager::CarTemplate(const PlayerCarChoice& choice) const {
    const std::array<const std::vector<Ref<GameObject>>*, CarCatalogue::kBrands> brands = {
        &CadilacSP, &CameroSP, &CorvetteSP, &MaseratiSP, &InfinitiSP, &MclarenSP, &MercedesSP, &RufSP};
    return PickPlayerCar(choice, brands, TotalCars);
}

// Creates the chosen car at PlayerPosition and makes it CurrentCar. It does not remove an earlier
// car; CreatePlayer does that first.
void GameManager::SpawnPlayerCar() {
    GameObject* tmpl = ChooseCarTemplate();
    if (!tmpl) {
        // The catalogue has said which key names a missing car; the city
        // runs on without one rather than guessing another, and the player
        // is told where to choose one.
        CurrentCar = nullptr;
        ShowNotice(Say("NO CAR"), Say("The chosen car is not in the city.\nPick a car in the garage."), false);
        return;
    }
    // These defaults are used only when the scene has no PlayerPosition.
    Vec3 pos{};
    Quat rot{};
    if (GameObject* p = PlayerPosition.get()) {
        pos = p->transform().position();
        rot = p->transform().rotation();
    } else {
        Log::Warning("GameManager: no PlayerPosition; the car starts at the origin");
    }
    CurrentCar = Instantiate(*tmpl, pos, rot);
}

// Replaces the player's car with a fresh copy. The old one is destroyed before the template is
// looked up, so if no template is found the player is left without a car and sees the notice. Call
// KeepCarPose first if the new car should stand where the old one stood.
void GameManager::CreatePlayer() {
    if (GameObject* old = CurrentCar.get()) Destroy(old);
    SpawnPlayerCar();
}

// Hides the places where missions are offered. Like the mission groups, they include police, bus
// and stunt, which Trades does not cover.
void GameManager::DisableAllSpawners() {
    for (auto place : {&GameManager::FireTruckPlace, &GameManager::TaxiPlace, &GameManager::police_CarPlace,
                       &GameManager::TruckPlace, &GameManager::AmbulancePlace, &GameManager::BusPlace,
                       &GameManager::StuntPlace, &GameManager::CarParkPlace})
        SetActive(this->*place, false);
}

// Switches only the canvas, so the minimap object stays active and keeps its target while it is
// out of sight. Without the object or its canvas the call does nothing.
void GameManager::MinimapStatus(bool status) {
    if (GameObject* go = MiniMapObj.get())
        if (Canvas* c = go->GetComponent<Canvas>()) c->SetEnabled(status);
}

// CameraSettings calls this when its car is enabled, so the last vehicle shown is the one
// followed.
void GameManager::SetMinimapTarget(GameObject* Obj) {
    if (GameObject* go = MiniMapcs.get())
        if (MiniMapView* view = go->GetComponent<MiniMapView>()) view->SetTarget(Obj);
}

void GameManager::SetCamera(float height, float Dist) {
    if (VehicleCamera* cam = ChaseCam.get()) {
        cam->SetHeight(height);
        cam->SetDistance(Dist);
    }
}

// ---- Starter popups ---------------------------------------------------------

void GameManager::StartStarterRoutine() {
    // Starts at most one routine, for the trade whose row contains the saved story step. Called
    // when the city starts and again from next, so every finished level leads to the following
    // offer. Step 7, for example, is in the fire truck's row and starts FiretruckStarter; step 15
    // is in no row and only logs.
    const int mission = Prefs().GetInt(keys::GameMission);
    for (const Starter& s : Starters())
        for (int m : s.missions)
            if (m == mission) {
                StartRoutine((this->*s.routine)());
                return;
            }
    // The story is over (or the save names no step): the city is free roam.
    Log::Info(std::string(keys::GameMission) + " " + std::to_string(mission) +
              ": no starter popup (story steps 0..14); free roam");
}

// Shows the offer of one trade after the delay. The step is read again once the wait is over: a
// routine started for step 2 shows the fire truck's second popup if the step has become 7 by then,
// and nothing if it has become 3.
Routine GameManager::StarterRoutine(int trade) {
    co_await Wait(kStarterDelay);
    const Starter& s = Starters()[trade];
    const int mission = Prefs().GetInt(keys::GameMission);
    for (size_t k = 0; k < s.missions.size(); ++k) {
        if (s.missions[k] != mission) continue;
        SetActive(this->*s.popups[k], true);
        Log::Info(std::string("Starter popup ") + s.popupNames[k]);
    }
}

// These five differ only in the trade id they pass. They exist as separate methods because the
// Starters rows point to them and Describe registers each under its own name.
Routine GameManager::HospitalStarter() { return StarterRoutine(Hospital); }
Routine GameManager::GarbageStarter() { return StarterRoutine(Garbage); }
Routine GameManager::FiretruckStarter() { return StarterRoutine(FireTruck); }
Routine GameManager::TaxiStarter() { return StarterRoutine(TaxiTrade); }
Routine GameManager::CarparkStarter() { return StarterRoutine(CarPark); }

// ---- Drive presets ----------------------------------------------------------

void GameManager::KeepCarPose() {
    // Copies the car's pose into PlayerPosition, where SpawnPlayerCar puts the next car. It has to
    // run before CreatePlayer, while the old car still exists. The scene's own start pose is
    // overwritten; without a car or a PlayerPosition nothing changes.
    GameObject* car = CurrentCar.get();
    GameObject* pose = PlayerPosition.get();
    if (!car || !pose) return;
    pose->transform().SetPositionAndRotation(car->transform().position(), car->transform().rotation());
}

// Type 1 is Fun and 0 is Drift; each sets the handling preset and is saved. Another number leaves
// both as they were, but the car is still rebuilt on the spot and the ticks refreshed.
void GameManager::ChangeDriveType(int no) {
    if (no == 1) {
        VehicleSettings::SetHandlingPreset(VehicleSettings::kFun);
        Prefs().SetInt(keys::DriveType, 1);
    } else if (no == 0) {
        VehicleSettings::SetHandlingPreset(VehicleSettings::kDrift);
        Prefs().SetInt(keys::DriveType, 0);
    }
    // The order matters: keep the pose while the old car is there, then replace the car, which
    // happens with the new preset already set.
    KeepCarPose();
    CreatePlayer();
    ApplyDriveSettings();
}

// Despite its name it only sets the two ticks, from the saved type; the handling preset is not
// touched. A save without the key counts as 0, Drift.
void GameManager::ApplyDriveSettings() {
    const int type = Prefs().GetInt(keys::DriveType, 0);
    if (type == 0) {
        SetActive(DriftTick, true);
        SetActive(FunTick, false);
    } else if (type == 1) {
        SetActive(DriftTick, false);
        SetActive(FunTick, true);
    } else {
        Log::Info(std::string(keys::DriveType) + " " + std::to_string(type) + ": no drive preset; neither ticked");
    }
}

// Switches to Fun without saving it. A player whose saved type is 0 sees Fun ticked for now, and
// next returns to Drift because it passes the saved type to ChangeDriveType.
void GameManager::ChangeTempControlsToFun() {
    VehicleSettings::SetHandlingPreset(VehicleSettings::kFun);
    KeepCarPose();
    CreatePlayer();
    SetActive(DriftTick, false);
    SetActive(FunTick, true);
}

// ---- Mission flow -----------------------------------------------------------

void GameManager::SetCarKinematic(bool on) {
    // A kinematic body is not moved by forces or gravity, which holds the car still. Without a car
    // or a rigid body the call does nothing, so callers need not check.
    if (GameObject* car = CurrentCar.get())
        if (Rigidbody* body = car->GetComponent<Rigidbody>()) body->SetKinematic(on);
}

void GameManager::SetCarController(bool on) {
    // Turns the driving component on or off and leaves the car object itself visible.
    if (GameObject* car = CurrentCar.get())
        if (VehicleController* vc = car->GetComponent<VehicleController>()) vc->SetEnabled(on);
}

// Uses the saved level number directly as the index into the trade's level list: 0 shows the
// first. LevelReward subtracts one from the same key, so the two must not be mixed up.
void GameManager::ShowLevel(const Trade& t) {
    auto& levels = this->*t.levels;
    const int k = Prefs().GetInt(t.levelKey);
    if (!ShowOnly(levels, k)) {
        // The story was played out of order (or the save was edited): there
        // is no such level, so none is shown rather than reading past the list.
        Log::Warning(std::string(t.levelsName) + " has no level for " + t.levelKey + " " + std::to_string(k) + " (" +
                     std::to_string(levels.size()) + " levels): no level shown");
    }
}

// Starts a car park level. The player keeps the same car, so there is no vehicle to swap in; the
// move to the spawn point and the switching on of the mission group are left to timeforlevel, five
// seconds later.
void GameManager::AcceptCarPark() {
    const Trade& t = Trades()[CarPark];
    // A mission costs one can; yesPlay has already checked that there is at least one.
    Currency::Add(keys::TotalCans, -1);
    HideMarker(CarParkPlace);
    ShowLevel(t);
    Prefs().SetFloat(keys::StartMission, 1.0f);
    SetActive(FaderImage, true);
    DisableAllSpawners();
    StartRoutine(timeforlevel());
    SetActive(Mission_Confirmation_Panel, false);
}

// Starts a level driven in the trade's own vehicle: the player's car is parked at the trade's
// spawn point and hidden, and the vehicle takes its place there. PayAndRestore reverses the swap
// when the level is paid.
void GameManager::AcceptVehicleTrade(const Trade& t) {
    HideMarker(this->*t.place);
    ShowLevel(t);
    GameObject* vehicle = (this->*t.vehicle).get();
    // The tasks are armed while the vehicle is still to be placed and shown, so they are ready
    // before the mission group goes on at the end.
    MissionVehicleTask::ArmAll(vehicle);
    Currency::Add(keys::TotalCans, -1);
    SetActive(FaderImage, true);
    DisableAllSpawners();
    // Control goes off and the body is held before the car is moved, so neither driving input nor
    // physics acts on it during the jump.
    SetCarController(false);
    SetCarKinematic(true);
    MoveTo(CurrentCar.get(), this->*t.spawn);
    SetActive(CurrentCar, false);
    // Released again once hidden, so the car is not left frozen for its next appearance.
    SetCarKinematic(false);
    Prefs().SetFloat(keys::StartMission, 1.0f);
    DisableAllSpawners();
    if (vehicle) {
        // Moved before it is switched on, so whatever runs on enabling, such as CameraSettings,
        // already finds it at the spawn point.
        MoveTo(vehicle, this->*t.spawn);
        vehicle->SetActive(true);
    }
    SetActive(Mission_Confirmation_Panel, false);
    // The group comes last, when the vehicle is already in place for it.
    SetActive(this->*t.group, true);
}

// The player's yes to the mission offer. It starts the trade whose flag is 1, provided a can is
// left to pay for it, and then closes the map image and shows the minimap again.
void GameManager::yesPlay() {
    SetActive(DriftBtn, false);
    SetActive(FunBtn, false);
    // The gauge stands still during a mission; next starts it draining again.
    if (FuelSystem* fuel = FuelSystem::Instance.get()) fuel->StopFueling();
    for (int id : {CarPark, Hospital, Garbage, FireTruck, TaxiTrade}) {
        const Trade& t = Trades()[id];
        if (Prefs().GetInt(t.flag) != 1) continue;
        // Without a can no mission starts and nothing is charged; the car is released in case it
        // was being held for the offer.
        if (Prefs().GetInt(keys::TotalCans) < 1) {
            Log::Info("Show Dialog Box that can to purchase");
            SetCarKinematic(false);
            continue;
        }
        // The pay record is begun before the mission starts, ahead of the pickups and the level
        // reward added to it later.
        pay.Begin();
        GameSounds::Play(clips::MissionAccept);
        if (id == CarPark) AcceptCarPark();
        else AcceptVehicleTrade(t);
    }
    SetActive(MapAnimatedImage, false);
    MinimapStatus(true);
}

Routine GameManager::timeforlevel() {
    // CurrentCar is looked up only after the wait, so a car replaced in the meantime is the one
    // that gets moved.
    co_await Wait(kCarParkStartDelay);
    SetActive(Mission_Confirmation_Panel, false);
    SetCarKinematic(false);
    // The car is put in place before the mission group is switched on, so the level begins with it
    // at the spawn point.
    MoveTo(CurrentCar.get(), CarParkSpawn);
    SetActive(CarParkMissions, true);
}

// Turns the offer down: the player's car is shown and released, and the confirmation panel and map
// image make way for the minimap. DriveOn uses it too, to get back to free driving.
void GameManager::noLeave() {
    SetActive(CurrentCar, true);
    SetCarKinematic(false);
    SetActive(Mission_Confirmation_Panel, false);
    SetActive(MapAnimatedImage, false);
    MinimapStatus(true);
}

// Returns the reward for the level before the saved one: key 3 pays reward[2], which belongs to
// the level ShowLevel shows for key 2. A key of 0, or one past the end of the list, gives -1,
// which keeps a missing reward apart from a real reward of 0.
int GameManager::LevelReward(const Trade& t) const {
    const auto& reward = this->*t.reward;
    const int k = Prefs().GetInt(t.levelKey) - 1;
    return k >= 0 && k < static_cast<int>(reward.size()) ? reward[k] : -1;
}

// Returns the first trade whose flag is 1, in this fixed order, or null if none is running. The
// pointer leads into the static table, so it stays valid after the flags change.
const GameManager::Trade* GameManager::RunningTrade() {
    for (int id : {Hospital, Garbage, FireTruck, TaxiTrade, CarPark})
        if (Prefs().GetInt(Trades()[id].flag) == 1) return &Trades()[id];
    return nullptr;
}

// Tells what the level would pay without paying it. No running trade and a missing reward both
// read as 0, so the -1 of LevelReward never gets out.
int GameManager::PendingLevelReward() const {
    const Trade* t = RunningTrade();
    return t ? std::max(0, LevelReward(*t)) : 0;
}

// Adds the reward to the saved coins and enters the same amount in the pay record, so the two
// agree. The flag only controls an extra log line for the car park.
void GameManager::PayLevelReward(const Trade& t, bool logCarPark) {
    const int level = Prefs().GetInt(t.levelKey);
    if (logCarPark) Log::Info("Car Park Reward " + std::to_string(level));
    const int reward = LevelReward(t);
    if (reward < 0) {
        Log::Warning(std::string(t.rewardName) + " has no reward for " + t.levelKey + " " + std::to_string(level) +
                     " (" + std::to_string((this->*t.reward).size()) + " rewards): no level reward paid");
        // The pay record still gets its reward entry, of zero, when the list has none for this
        // level.
        pay.AddReward(0);
        return;
    }
    Currency::Add(keys::Coins, reward);
    pay.AddReward(reward);
}

// Pays the finished level and gives the player's car back at the trade's spawn point. It undoes
// what accepting did: the trade's vehicle and group go off, and the car is shown, released and put
// back under control.
void GameManager::PayAndRestore(const Trade& t) {
    // This tests the table row, not the scene: only the car park row names no vehicle field. A
    // vehicle merely missing from the scene does not make a trade count as the car park.
    const bool carPark = t.vehicle == nullptr;
    GameSounds::Play(clips::MissionComplete);
    if (!carPark) SetActive(this->*t.vehicle, false);
    // Written as an integer here, unlike the float written on accepting; no
    // part of the game reads it back.
    Prefs().SetInt(keys::StartMission, 0);
    DisableAllSpawners();
    PayLevelReward(t, carPark);
    // The car park is driven in the player's car, so it is hidden here for the move. Showing it
    // again enables it anew, and its CameraSettings, if it has one, takes over camera and minimap.
    if (carPark) SetActive(CurrentCar, false);
    MoveTo(CurrentCar.get(), this->*t.spawn);
    SetActive(CurrentCar, true);
    SetCarKinematic(false);
    SetCarController(true);
    SetActive(this->*t.group, false);
    // The registered vehicle task is armed again after a vehicle mission; the car park armed none
    // on accepting.
    if (!carPark)
        if (MissionVehicleTask* task = MissionVehicleTask::Registered()) task->Arm();
}

// Lets one request through and then closes the gate until resetAdGate opens it three seconds
// later. Calls at 0 s and 2 s make one request; another at 4 s makes a second. Pause asks directly
// and does not pass this gate.
void GameManager::AskInterstitialOnce() {
    if (onetimead) return;
    Invoke("resetAdGate", kAdGateSeconds);
    onetimead = true;
    AdRequests::Interstitial();
}

// Leaves the finished level. Free roam is set up first, with the drive buttons, the player's car,
// the minimap, the fuel gauge and the next offer; then the running trade is paid and closed. The
// car is rebuilt before the payment, so PayAndRestore moves and shows the new car, not the one
// that was hidden on accepting.
void GameManager::next() {
    SetActive(DriftBtn, true);
    SetActive(FunBtn, true);
    Log::Info("GameMission   " + std::to_string(Prefs().GetInt(keys::GameMission)));
    // Passing the saved type back in drops a temporary switch to Fun and builds a fresh car.
    ChangeDriveType(Prefs().GetInt(keys::DriveType, 0));
    // The markers are hidden while their places can still be active; the places themselves follow
    // in the second loop.
    for (auto place : {&GameManager::AmbulancePlace, &GameManager::FireTruckPlace, &GameManager::TaxiPlace,
                       &GameManager::CarParkPlace, &GameManager::TruckPlace})
        HideMarker(this->*place);
    for (auto place : {&GameManager::AmbulancePlace, &GameManager::FireTruckPlace, &GameManager::TaxiPlace,
                       &GameManager::CarParkPlace, &GameManager::TruckPlace})
        SetActive(this->*place, false);
    MinimapStatus(true);
    // Harmless if the gauge is already draining, because FuelSystem keeps to a single series of
    // ticks.
    if (FuelSystem* fuel = FuelSystem::Instance.get()) fuel->StartFuelConsumption();
    StartStarterRoutine();

    // RunningTrade reads the trade flags, so the trade is looked up before they are rewritten
    // below.
    const Trade* paid = RunningTrade();
    if (!paid) {
        // Nothing was running: the complete panel stays up.
        AskInterstitialOnce();
        return;
    }
    PayAndRestore(*paid);
    DisableAllSpawners();
    // Comes after the payment: from here on no trade should count as running, so the same level is
    // not paid twice.
    TradeFlags::Write(nullptr);
    SetActive(Game_Complete_Panel, false);
    AskInterstitialOnce();
}

// Cancelling first matters when this is called by hand before the three seconds are up: the old
// timer would otherwise fire later and open a newly closed gate too early.
void GameManager::resetAdGate() {
    CancelInvoke("resetAdGate");
    onetimead = false;
}

// ---- Panels and pickups -----------------------------------------------------

void GameManager::Pause() {
    // Stops game time with a time scale of 0. Resume, Restart and MainMenu each set it back to 1,
    // and any new way out of the pause panel has to do the same.
    SetActive(Pause_Panel, true);
    MinimapStatus(false);
    Time::timeScale = 0;
    AdRequests::Interstitial();
}

void GameManager::Resume() {
    SetActive(Pause_Panel, false);
    MinimapStatus(true);
    Time::timeScale = 1;
}

void GameManager::Restart() {
    // The time scale outlives the scene, so it is reset here for a restart chosen from the paused
    // state.
    Time::timeScale = 1;
    Engine::Get().sceneManager().LoadSceneAsync(scenes::City);
}

void GameManager::MainMenu() {
    // Out of a story drive being watched, the next city is the player's own.
    ReplaySession::End();
    Engine::Get().sceneManager().LoadSceneAsync(scenes::MainMenu);
    Time::timeScale = 1;
    // Withdraws the banner that Start asked for, so it does not stay up over the menu.
    AdRequests::HideSmallBanner();
}

// Opens the notice panel with the given words. If the scene has no panel, or the object lacks its
// NoticePanel, the English title goes to the log so the message is not lost without trace.
// canDriveOn is passed on to the panel; the missing-car notice sends false, since there is nothing
// to drive.
void GameManager::ShowNotice(const Phrase& title, const Phrase& message, bool canDriveOn) {
    GameObject* go = Notice_Panel.get();
    NoticePanel* panel = go ? go->GetComponent<NoticePanel>() : nullptr;
    if (!panel) {
        Log::Warning("GameManager: no notice panel to say \"" + title.English() + "\"");
        return;
    }
    panel->Open(title, message, canDriveOn);
}

// Closes the notice and drops the chosen trade before noLeave hands the car back, so free roam
// resumes with no mission selected.
void GameManager::DriveOn() {
    SetActive(Notice_Panel, false);
    TradeFlags::Write(nullptr);
    noLeave();
}

void GameManager::closeStarterPopup() { SetActive(StarterMissionPopup, false); }

void GameManager::UpdateCoinsPickup() {
    // The scene's own clip is played only if there is both an audio source and a clip; otherwise
    // the shared coin sound stands in. The coins are paid either way.
    if (AudioSource* source = gameObject().GetComponent<AudioSource>(); source && !PickupSound.empty())
        source->PlayOneShot(PickupSound, 1.0f);
    else GameSounds::Play(clips::Coin);
    PayPickup();
}

// Pays the same ten coins as a coin pickup but plays no sound itself.
void GameManager::UpdateCashPickup() { PayPickup(); }

void GameManager::PayPickup() {
    // The coins go straight into the save and are also entered in the pay record, so three pickups
    // add 30 to each. Both calls must use the same amount.
    Currency::Add(keys::Coins, kPickupCoins);
    pay.AddPickup(kPickupCoins);
}

}  // namespace ct
