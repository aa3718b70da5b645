#pragma once
// The city's controller: spawns the player's car, offers and runs the trade
// missions of the story, pays their rewards and serves the HUD and the
// gameplay panels. Everything else in the city reaches it through `instance`.
#include <array>
#include <string>
#include <vector>

#include "gameplay/MissionPay.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Schema.h"
#include "platform/lang/Phrase.h"

namespace ct {

struct PlayerCarChoice;
class Text;
class VehicleCamera;

class GameManager : public Behaviour {
public:
    static void Describe(Schema<GameManager>& s);

    // The live controller (null once its scene is gone).
    static inline Ref<GameManager> instance;

    Ref<GameObject> Pause_Panel, Game_Complete_Panel, Game_Failed_Panel, Mission_Confirmation_Panel;
    Ref<Text> Mission_Confirmation_Text;
    Ref<GameObject> FaderImage;
    Ref<GameObject> MapAnimatedImage;

    Ref<GameObject> StarterMissionPopup, StarterMissionPopup2, StarterMissionPopup3;
    Ref<GameObject> StarterGarbageMission1Popup, StarterGarbageMission2Popup, StarterGarbageMission3Popup;
    Ref<GameObject> StarterFiretruckMission1Popup, StarterFiretruckMission2Popup, StarterFiretruckMission3Popup;
    Ref<GameObject> StartertaxiMission1Popup, StartertaxiMission2Popup, StartertaxiMission3Popup;
    Ref<GameObject> StartercarparkMission1Popup, StartercarparkMission2Popup, StartercarparkMission3Popup;

    Ref<GameObject> MiniMapObj;
    Ref<GameObject> MiniMapcs;

    Ref<GameObject> Ambulance, Truck, Firetruck, Taxi;
    Ref<GameObject> DriftTick, FunTick, DriftBtn, FunBtn;
    Ref<GameObject> AmbulanceSpawn, TruckSpawn, FireTruckSpawn, TaxiSpawn, CarParkSpawn;
    Ref<GameObject> AmbulancePlace, TruckPlace, FireTruckPlace, TaxiPlace, CarParkPlace, police_CarPlace, BusPlace,
        StuntPlace;
    Ref<GameObject> AmbulanceMissions, TruckMissions, FireTruckMissions, TaxiMissions, CarParkMissions, police_Missions,
        BusMissions, StuntMissions;

    std::vector<Ref<GameObject>> TotalCars;
    std::vector<Ref<GameObject>> CadilacSP, CameroSP, CorvetteSP, MaseratiSP, InfinitiSP, MclarenSP, MercedesSP, RufSP;

    std::vector<Ref<GameObject>> AMB_Levels, Garb_Levels, Firetruck_Levels, Taxi_Levels, CarPark_Levels;

    Ref<GameObject> AmbulanceModeScene1, AmbulanceModeScene2, AmbulanceModeScene3;
    Ref<GameObject> GarbageModeScene1, GarbageModeScene2, GarbageModeScene3;
    Ref<GameObject> FireTruckSceneMode, FireTruckSceneMode2, FireTruckSceneMode3;
    Ref<GameObject> taxiSceneMode, taxiSceneMode2, taxiSceneMode3;
    Ref<GameObject> CarparkSceneMode, CarparkSceneMode2, CarparkSceneMode3;

    std::vector<int> AmbulanceReward, truckparkreward, firetruckreward, taxireward, carparkreward;

    std::string PickupSound;  // clip name, played on the controller's AudioSource
    Ref<VehicleCamera> ChaseCam;
    bool onetimead = false;
    Ref<GameObject> PlayerPosition;
    Ref<GameObject> CurrentCar;
    // The panel for a save that leaves nothing to play (a NoticePanel).
    Ref<GameObject> Notice_Panel;

    void Awake() override;
    void Start() override;

    // Player car and scene services.
    void CreatePlayer();
    void DisableAllSpawners();
    void MinimapStatus(bool status);
    void SetMinimapTarget(GameObject* Obj);
    void SetCamera(float height, float Dist);

    // Starter popups, one routine per trade; each shows the popup of the
    // story step that holds when its wait ends.
    Routine HospitalStarter();
    Routine GarbageStarter();
    Routine FiretruckStarter();
    Routine TaxiStarter();
    Routine CarparkStarter();

    // Drive presets.
    void ChangeDriveType(int no);
    void ApplyDriveSettings();
    void ChangeTempControlsToFun();

    // Mission flow.
    void yesPlay();
    void noLeave();
    Routine timeforlevel();
    void next();
    void Pause();
    void Resume();
    void Restart();
    void MainMenu();
    void closeStarterPopup();
    void UpdateCoinsPickup();
    void UpdateCashPickup();
    void resetAdGate();

    // Stored progress that leaves nothing to play: the notice says so and
    // offers the way on. DriveOn, its button, gives the car back with no
    // trade running.
    void ShowNotice(const Phrase& title, const Phrase& message, bool canDriveOn);
    void DriveOn();

    // One row of the trades table.
    struct Trade {
        const char* name;      // for log lines
        const char* flag;      // trade flag key
        const char* levelKey;  // 0-based level key
        std::vector<Ref<GameObject>> GameManager::*levels;
        const char* levelsName;  // the field's name, for log lines
        std::vector<int> GameManager::*reward;
        const char* rewardName;
        Ref<GameObject> GameManager::*vehicle = nullptr;  // null member: the player's own car
        Ref<GameObject> GameManager::*spawn;
        Ref<GameObject> GameManager::*place;
        Ref<GameObject> GameManager::*group;
    };
    enum TradeId { Hospital = 0, Garbage, FireTruck, TaxiTrade, CarPark, kTrades };
    static const std::array<Trade, kTrades>& Trades();

    // Starts the starter routine for the current story step (none past the
    // story's end).
    void StartStarterRoutine();

    // The pay of the mission being played or just finished.
    MissionPay pay;
    // The trade whose flag is set (the one Next pays), or null.
    static const Trade* RunningTrade();
    // What Next will pay as the level reward of the running trade; 0 when
    // there is none or its table has no such level.
    int PendingLevelReward() const;
    // The scene's car for `choice` (null, logged, when it has none).
    GameObject* CarTemplate(const PlayerCarChoice& choice) const;

private:
    struct Starter {
        const char* name;
        std::array<int, 3> missions;
        std::array<const char*, 3> popupNames;
        std::array<Ref<GameObject> GameManager::*, 3> popups;
        Routine (GameManager::*routine)();
    };
    static const std::array<Starter, kTrades>& Starters();
    Routine StarterRoutine(int trade);

    GameObject* ChooseCarTemplate() const;
    void SpawnPlayerCar();
    void KeepCarPose();
    void SetCarKinematic(bool on);
    void SetCarController(bool on);
    void AcceptVehicleTrade(const Trade& t);
    void AcceptCarPark();
    void ShowLevel(const Trade& t);
    void PayLevelReward(const Trade& t, bool logCarPark);
    // The reward of the level just raised to, or -1 when the table has none.
    int LevelReward(const Trade& t) const;
    void PayAndRestore(const Trade& t);
    void AskInterstitialOnce();
    void PayPickup();
};

}  // namespace ct
