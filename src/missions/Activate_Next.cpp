/*
 * Moves a chain of checkpoints on by one link when the player touches a trigger. OnTriggerEnter
 * hands over at once through PassOn, except at the pick-up point, where waitt delays the hand-over
 * and uses the trade flags and the stored level to choose a storyboard. Start hides the next link,
 * and PassOn shows it again.
 */
#include "missions/Activate_Next.h"

#include "gameplay/GameManager.h"
#include "gameplay/sound/GameSounds.h"
#include "missions/MissionTrades.h"
#include "missions/Storyboard.h"
#include "platform/audio/ClipNames.h"
#include "platform/core/Activation.h"
#include "platform/core/Log.h"
#include "platform/packages/minimap/MiniMapMarker.h"
#include "platform/physics/Collider.h"
#include "platform/prefs/PreferencesStore.h"
#include "progress/Keys.h"
#include "progress/Names.h"
#include "progress/TradeFlags.h"

namespace ct {

void Activate_Next::Describe(Schema<Activate_Next>& s) {
    s.field("Object2", &Activate_Next::Object2).method("waitt", &Activate_Next::waitt);
}

void Activate_Next::Start() { SetActive(Object2, false); }

void Activate_Next::PassOn() {
    gameObject().SetActive(false);
    SetActive(Object2, true);
}

void Activate_Next::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().CompareTag(tags::Player)) return;
    GameSounds::Play(clips::Checkpoint);
    if (MiniMapMarker* marker = gameObject().GetComponentInChildren<MiniMapMarker>(true)) marker->Hide();
    if (gameObject().name() != kPickupPoint) {
        PassOn();
        return;
    }
    // The gate stays active during the wait, because PassOn runs at the end of waitt; its map
    // marker is already hidden.
    StartRoutine(waitt());
}

Routine Activate_Next::waitt() {
    Log::Info("Ambulance Level " + std::to_string(Prefs().GetInt(keys::AmbulanceLevel)));
    co_await Wait(kPickupSeconds);
    const MissionTrades::Row* trade = nullptr;
    // Hospital is tested before taxi. With neither flag set, trade stays null and the chain moves
    // on without a picture.
    if (TradeFlags::IsSet(keys::HospitalMode)) trade = &MissionTrades::Get(MissionTrades::Hospital);
    else if (TradeFlags::IsSet(keys::TaxiMode)) trade = &MissionTrades::Get(MissionTrades::Taxi);
    if (!trade) {
        PassOn();
        co_return;
    }
    // Levels 0, 1 and 2 go on to the storyboard; a stored 3 ends the routine before PassOn, so
    // Object2 stays hidden.
    const int level = Prefs().GetInt(trade->levelKey);
    // Past the storyboarded levels the chain waits here.
    if (level < 0 || level > 2) {
        Log::Info(std::string(trade->levelKey) + " " + std::to_string(level) + ": no " + trade->name +
                  " storyboard at this pickup; the chain waits");
        co_return;
    }
    GameManager* gm = GameManager::instance.get();
    // A missing manager or board costs just the picture: PassOn below still runs.
    if (GameObject* board = gm ? MissionTrades::StoryboardFor(*gm, *trade, level, "Activate_Next") : nullptr) {
        board->SetActive(true);
        if (Storyboard* sb = MissionTrades::BoardOn(board)) SetActive(sb->scene2image, true);
    }
    PassOn();
}

}  // namespace ct
