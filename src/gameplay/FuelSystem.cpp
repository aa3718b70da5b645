#include "gameplay/FuelSystem.h"

#include "gameplay/AdRequests.h"
#include "gameplay/GameManager.h"
#include "gameplay/sound/GameSounds.h"
#include "platform/audio/ClipNames.h"
#include "platform/core/Activation.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/packages/vehicle/VehicleController.h"
#include "platform/ui/Image.h"

namespace ct {

namespace {

constexpr char kTick[] = "FuelTick";
constexpr float kTickSeconds = 1;
constexpr float kPanelDelay = 2;
constexpr float kRefillSeconds = 5;

void Minimap(bool on) {
    if (GameManager* gm = GameManager::instance.get()) gm->MinimapStatus(on);
}

}  // namespace

void FuelSystem::Describe(Schema<FuelSystem>& s) {
    s.field("FuelBar", &FuelSystem::FuelBar)
        .field("FuelFillImgGameplay", &FuelSystem::FuelFillImgGameplay)
        .field("FuelEndPanel", &FuelSystem::FuelEndPanel)
        .field("FuelFillImgEndPanel", &FuelSystem::FuelFillImgEndPanel)
        .field("HomeBtnFuelEnd", &FuelSystem::HomeBtnFuelEnd)
        .field("ContinueBtnFuelEnd", &FuelSystem::ContinueBtnFuelEnd)
        .field("StartRefillingFuel", &FuelSystem::StartRefillingFuel)
        .field("FuelCounter", &FuelSystem::FuelCounter)
        .method("StartFuelConsumption", &FuelSystem::StartFuelConsumption)
        .method("StopFueling", &FuelSystem::StopFueling)
        .method("ContinueAfterRefill", &FuelSystem::ContinueAfterRefill)
        .method(kTick, &FuelSystem::FuelTick)
        .method("FuelEnd", &FuelSystem::FuelEnd);
}

void FuelSystem::Start() {
    Instance = this;
    if (FuelCounter > 0) {
        ValueToMinus = 1.0f / static_cast<float>(FuelCounter);
    } else {
        // A tank set up empty: the gauge drops to nothing on the first unit.
        Log::Warning("FuelSystem: starting FuelCounter " + std::to_string(FuelCounter) + " is not above 0");
        ValueToMinus = 1.0f;
    }
    StartFuelConsumption();
}

void FuelSystem::StartFuelConsumption() {
    if (GameObject* bar = FuelBar.get(); bar && !bar->activeSelf()) bar->SetActive(true);
    // One series only: a second call while the gauge already drains (two
    // results in a row with no mission between) must not double the rate.
    if (IsInvoking(kTick)) return;
    InvokeRepeating(kTick, kTickSeconds, kTickSeconds);
}

// The gauge stays on screen, frozen: a player on a mission still sees how
// much fuel the free roam after it starts with.
void FuelSystem::StopFueling() { CancelInvoke(kTick); }

void FuelSystem::FuelTick() {
    if (FuelCounter <= 0) {
        CancelInvoke(kTick);
        VehicleController::KillEngineOfCurrent();
        StartRoutine(FuelEnd());
        return;
    }
    --FuelCounter;
    if (FuelCounter == kLowFuel || FuelCounter == kLowFuel / 2) GameSounds::Play(clips::LowFuel);
    if (Image* fill = FuelFillImgGameplay.get()) fill->fillAmount -= ValueToMinus;
}

Routine FuelSystem::FuelEnd() {
    Minimap(false);
    SetActive(HomeBtnFuelEnd, false);
    SetActive(ContinueBtnFuelEnd, false);
    if (Image* bar = FuelFillImgEndPanel.get()) bar->fillAmount = 0;
    co_await Wait(kPanelDelay);
    SetActive(FuelEndPanel, true);
    // Out of fuel is how a drive is lost in the city.
    GameSounds::PlayUi(clips::MissionFail);
    StartRefillingFuel = true;
    co_await Wait(kRefillSeconds);
    StartRefillingFuel = false;
    SetActive(HomeBtnFuelEnd, true);
    SetActive(ContinueBtnFuelEnd, true);
}

void FuelSystem::Update() {
    if (!StartRefillingFuel) return;
    if (Image* bar = FuelFillImgEndPanel.get()) bar->fillAmount += Time::deltaTime / kRefillSeconds;
}

void FuelSystem::ContinueAfterRefill() {
    SetActive(FuelEndPanel, false);
    VehicleController::StartEngineOfCurrent();
    FuelCounter = kFullTank;
    StartFuelConsumption();
    if (Image* fill = FuelFillImgGameplay.get()) fill->fillAmount = 1.0f;
    Minimap(true);
    AdRequests::Interstitial();
}

}  // namespace ct
