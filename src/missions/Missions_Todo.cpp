/*
 * Turns a parking contact into a finished trade level. While the component is armed,
 * OnCollisionStay finds the city controller and calls Finish, which takes the first trade whose
 * flag is set, shows that level's closing picture, raises the level and story counters, pays the
 * coins and disarms. The saved trade flags decide which trade is finished, not the vehicle that
 * touched the goal. Further contacts do nothing until Arm or Start sets `once` again.
 */
#include "missions/Missions_Todo.h"

#include <array>

#include "gameplay/GameManager.h"
#include "missions/MissionTrades.h"
#include "missions/Storyboard.h"
#include "platform/core/Activation.h"
#include "platform/core/Log.h"
#include "platform/physics/Collision.h"
#include "platform/prefs/PreferencesStore.h"
#include "progress/Currency.h"
#include "progress/Keys.h"
#include "progress/Names.h"
#include "progress/TradeFlags.h"

namespace ct {

namespace {

// The defaults describe the plain case, so a row in the table below names only what differs from
// it.
struct FinishRow {
    MissionTrades::Id trade;
    bool closingSequence = true;  // plays the closing pictures; the car-park board waits for its own button
    bool logsLevels = false;      // "Before " and "Now " lines
};

// Flags in the order a finish tests them.
constexpr std::array<FinishRow, 5> kFinishOrder = {{
    {.trade = MissionTrades::CarPark, .closingSequence = false},
    {.trade = MissionTrades::Garbage, .logsLevels = true},
    {.trade = MissionTrades::Hospital},
    {.trade = MissionTrades::FireTruck},
    {.trade = MissionTrades::Taxi, .logsLevels = true},
}};

}  // namespace

void Missions_Todo::Describe(Schema<Missions_Todo>& s) {
    s.field("manager", &Missions_Todo::manager).field("once", &Missions_Todo::once);
}

// The first component to start keeps both registrations; later ones leave them alone but still arm
// themselves.
void Missions_Todo::Start() {
    if (!instance) instance = this;
    if (!MissionVehicleTask::registered) MissionVehicleTask::registered = static_cast<Behaviour*>(this);
    once = true;
}

// Falls back to the global controller when `manager` is empty or its object lacks the component.
GameManager* Missions_Todo::City() const {
    if (GameObject* holder = manager.get())
        if (GameManager* gm = holder->GetComponent<GameManager>()) return gm;
    return GameManager::instance.get();
}

void Missions_Todo::OnCollisionStay(Collision& collision) {
    // Stay contacts repeat while the vehicle rests on the goal, so `once` is what keeps one stop
    // from paying more than once.
    if (!once || !collision.gameObject().CompareTag(tags::Parking)) return;
    GameManager* gm = City();
    if (!gm) {
        // `once` stays set here, so a later contact tries again when a controller can be found.
        Log::Warning("Missions_Todo on " + gameObject().Path() + ": no city controller; the finish is not taken");
        return;
    }
    Finish(*gm);
}

void Missions_Todo::Finish(GameManager& gm) {
    gm.MinimapStatus(false);
    const FinishRow* row = nullptr;
    for (const FinishRow& r : kFinishOrder)
        if (TradeFlags::IsSet(MissionTrades::Get(r.trade).tag)) {
            row = &r;
            break;
        }
    if (!row) {
        // With no trade flag set there is nothing to finish, but the contact still uses up the
        // arming.
        once = false;
        return;
    }
    const MissionTrades::Row& trade = MissionTrades::Get(row->trade);
    // Read before the counter goes up, because the storyboard belongs to the level just played: at
    // level 0 the first board is shown, and the key is then raised by 1.
    const int level = Prefs().GetInt(trade.levelKey);
    if (GameObject* board = MissionTrades::StoryboardFor(gm, trade, level, "Missions_Todo")) {
        // The board must be active before ShowSceneImage, which refuses to start its routine on a
        // hidden object.
        board->SetActive(true);
        if (Storyboard* sb = MissionTrades::BoardOn(board)) {
            SetActive(sb->scene3image, true);
            if (row->closingSequence) sb->ShowSceneImage();
        }
    }
    if (row->logsLevels) Log::Info("Before " + std::to_string(level));
    const int now = Currency::Add(trade.levelKey, 1);
    Currency::Add(keys::GameMission, 1);
    if (row->logsLevels) Log::Info("Now " + std::to_string(now));
    SetActive(gm.Game_Complete_Panel, true);
    Currency::Add(keys::Coins, kFinishCoins);
    gm.pay.AddFinish(kFinishCoins);
    Prefs().SetFloat(keys::StartMission, 0.0f);
    gm.noLeave();
    once = false;
}

}  // namespace ct
