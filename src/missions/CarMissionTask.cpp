/*
 * Turns the car's physics contacts into mission progress, with the row choosing the variations.
 * Entering a mission place holds the car, stores the trade flag and place name, and lets waitting
 * show the offer after a delay. A later parking contact reads that flag to pick the finish, which
 * raises the stored level and shows the completion panel. The flag once_ keeps a finish from
 * repeating while the contact lasts. Painting is separate: Start captures the body's materials and
 * ApplyPaint writes the chosen one into them.
 */
#include "missions/CarMissionTask.h"

#include <array>

#include "gameplay/GameManager.h"
#include "gameplay/sound/GameSounds.h"
#include "missions/StoryboardScene.h"
#include "platform/audio/ClipNames.h"
#include "platform/core/Activation.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PreferencesStore.h"
#include "platform/ui/Text.h"
#include "progress/Currency.h"
#include "progress/Keys.h"
#include "progress/Names.h"
#include "progress/TradeFlags.h"
#include "stunt/StuntManager.h"

namespace ct {

namespace {

// Compared with the object's name, whereas mission places are recognised by tag.
constexpr char kFailCol[] = "FailCol";

// Mission-place tags in the order an entry tests them.
constexpr std::array<const char*, 6> kPlaceTags = {keys::HospitalMode,  keys::CarParkMode, keys::TaxiMode,
                                                   keys::FireTruckMode, keys::TruckMode,   keys::StuntMode};

template <size_t N>
bool OneOf(const std::string& s, const std::array<const char*, N>& list) {
    // Comparing a std::string with a char pointer compares the characters, so equal text at
    // different addresses matches. The list must not contain null.
    for (const char* e : list)
        if (s == e) return true;
    return false;
}

// The stunt panels exist only in the stunt scene; elsewhere these do nothing.
void ShowStuntPanel(Ref<GameObject> StuntManager::*panel, bool pause) {
    StuntManager* sm = StuntManager::Instance.get();
    if (!sm) return;
    // A hurdle shows its panel again on every step of the contact: the sting
    // sounds once, when it first shows, and over the pause it may bring.
    // (A win goes through StuntManager::Complete, which has its own.)
    const GameObject* shown = (sm->*panel).get();
    // Has to come before SetActive below, which would make activeSelf true and silence the sting.
    if (panel == &StuntManager::GameFailedMenu && shown && !shown->activeSelf()) GameSounds::PlayUi(clips::StuntFail);
    SetActive(sm->*panel, true);
    if (pause) Time::timeScale = 0;
}

GameManager* City() { return GameManager::instance.get(); }

// Bounds check for indexes that come from the save. With 8 entries, 7 gives the last one, while 8
// or -1 logs a warning and gives null. The result can also be null for an entry whose reference is
// empty.
GameObject* Entry(const std::vector<Ref<GameObject>>& list, int index, const char* listName) {
    if (index < 0 || index >= static_cast<int>(list.size())) {
        Log::Warning(std::string(listName) + " has no entry " + std::to_string(index) + " (" +
                     std::to_string(list.size()) + " entries): no car shown");
        return nullptr;
    }
    return list[index].get();
}

// The way on, under every notice of a place with nothing to play.
Phrase WithDriveOn(Phrase what) { return Say("{0}\nDrive on: the city is yours.").Part(std::move(what)); }

// The save leaves this trade no level to offer: say so, in the log and to
// the player, and let the held car go on.
void NoLevelToOffer(GameManager& gm, const MissionTrades::Row& trade, int level) {
    Log::Info(std::string(trade.levelKey) + " " + std::to_string(level) + ": no " + trade.name +
              " level to offer (levels 0..2); the player drives on");
    if (level > 2) gm.ShowNotice(Say("ALL DONE"), WithDriveOn(Say("Every {0} level is done!").Word(trade.name)), true);
    else
        gm.ShowNotice(Say("NO SUCH LEVEL"), WithDriveOn(Say("This {0} level cannot be played.").Word(trade.name)),
                      true);
}

}  // namespace

// ---- Paint ------------------------------------------------------------------

void CarMissionTask::Start() {
    // The list must be captured before ApplyPaint, which checks paintSlot against its size.
    // Without a body or renderer it stays empty and no paint is applied.
    if (GameObject* body = MyBody.get())
        if (MeshRenderer* mr = body->GetComponent<MeshRenderer>()) mats = mr->materials;
    once_ = false;
    if (row_.paint == CarTaskRow::Paint::OnceAtStart) ApplyPaint();
}

// Reading the key again each frame lets a paint change show on a car that is already in the scene.
void CarMissionTask::Update() {
    if (row_.paint == CarTaskRow::Paint::EveryFrame) ApplyPaint();
}

void CarMissionTask::ApplyPaint() {
    const char* key = keys::CarMaterialKey(row_.carNumber);
    GameObject* body = MyBody.get();
    MeshRenderer* mr = body ? body->GetComponent<MeshRenderer>() : nullptr;
    if (!key || !mr) return;
    const int index = Prefs().GetInt(key);
    const bool known = index >= 0 && index < 8;
    // Both ends are checked: the paint must exist in materialss and the slot in mats. Index 5 on a
    // car with four materials is a known paint but does not fit, and index 8 is not a paint at
    // all.
    const bool fits = known && index < static_cast<int>(materialss.size()) && row_.paintSlot >= 0 &&
                      row_.paintSlot < static_cast<int>(mats.size());
    if (!fits) {
        if (index != reportedPaint_) {
            reportedPaint_ = index;
            Log::Info(std::string(row_.className) + ": paint " + std::to_string(index) + " of " + key +
                      (known ? " has no material on this car" : " is not a paint index") + "; body left as it is");
        }
        return;
    }
    // One slot changes and the whole list is written back, so the other slots keep the materials
    // captured in Start.
    mats[row_.paintSlot] = materialss[index];
    mr->materials = mats;
}

// ---- Mission places -----------------------------------------------------------

void CarMissionTask::OnTriggerEnter(Collider& other) {
    GameObject& volume = other.gameObject();
    // This does not end the handler: the same volume goes on to the tag test below.
    if (volume.name() == kFailCol) ShowStuntPanel(&StuntManager::GameFailedMenu, row_.failColPauses);
    const std::string tag = volume.tag();
    if (!OneOf(tag, kPlaceTags)) {
        // Touching a volume without a place tag re-arms the finishes, so the next parking contact
        // can count again.
        once_ = false;
        return;
    }
    EnterMissionPlace(volume, tag);
}

void CarMissionTask::EnterMissionPlace(GameObject& place, const std::string& tag) {
    const std::string placeName = place.name();
    // The place disappears on entry; its name was copied first because the question and the stored
    // key below need it.
    place.SetActive(false);
    once_ = false;
    // A kinematic body does not react to forces, so the car stays where it is while the offer is
    // prepared.
    if (Rigidbody* body = gameObject().GetComponent<Rigidbody>()) body->SetKinematic(true);

    GameManager* gm = City();
    const int ambulanceLevel = Prefs().GetInt(keys::AmbulanceLevel);
    if (tag == keys::HospitalMode && (ambulanceLevel < 0 || ambulanceLevel > 2)) {
        // Past the storyboarded levels there is no intro to wait for.
        Log::Info(std::string(keys::AmbulanceLevel) + " " + std::to_string(ambulanceLevel) +
                  ": no hospital storyboard; the offer shows at once");
        if (gm) {
            SetActive(gm->AmbulanceModeScene1, false);
            SetActive(gm->Mission_Confirmation_Panel, true);
        }
    } else {
        // Starting the routine before the flag and place name are written works because waitting
        // reads the name after its delay. A shorter path that reads it at once would see the
        // previous place.
        StartRoutine(waitting());
    }
    // OnCollisionStay tests this flag later to decide which finish a parking contact means.
    TradeFlags::Write(tag.c_str());
    Prefs().SetString(keys::ConfirmationMode, placeName);
    if (gm)
        if (Text* question = gm->Mission_Confirmation_Text.get())
            question->Set(Say("Are you Sure You WAnt To Play {0}").Word(placeName));
    // The null test must stay first, since comparing a std::string with a null pointer is
    // undefined.
    if (!row_.onlyLoggedTag || tag == row_.onlyLoggedTag) Log::Info(tag);
}

Routine CarMissionTask::waitting() {
    if (row_.waitHidesMinimap)
        if (GameManager* gm = City()) gm->MinimapStatus(false);
    co_await Wait(kConfirmDelay);
    // Fetched again after the wait instead of being kept across it, as the manager may have
    // changed or gone in those seconds.
    GameManager* gm = City();
    if (!gm) co_return;
    const std::string placeName = Prefs().GetString(keys::ConfirmationMode);
    // The stored place name, not the trigger's tag, selects the trade here, so the names of the
    // places must match those in MissionTrades.
    const MissionTrades::Row* trade = MissionTrades::ByPlaceName(placeName);
    if (!trade) {
        Log::Info(std::string(keys::ConfirmationMode) + " \"" + placeName +
                  "\": no trade has this place; the player drives on");
        gm->ShowNotice(Say("NO MISSION"), WithDriveOn(Say("There is no mission at this place.")), true);
        co_return;
    }
    const int level = Prefs().GetInt(trade->levelKey);
    // Level 2 is the last one offered; a stored 3 or -1 gets a notice in place of the storyboard
    // and question.
    if (level < 0 || level > 2) {
        NoLevelToOffer(*gm, *trade, level);
        co_return;
    }
    SetActive(MissionTrades::StoryboardFor(*gm, *trade, level, row_.className), true);
    SetActive(gm->Mission_Confirmation_Panel, true);
}

// For rows with exitResetsFlags, leaving a tagged volume clears the flags, after which a parking
// contact matches no finish in OnCollisionStay.
void CarMissionTask::OnTriggerExit(Collider& other) {
    if (!row_.exitResetsFlags || !OneOf(other.gameObject().tag(), TradeFlags::kAll)) return;
    TradeFlags::Write(nullptr);
    once_ = false;
}

// ---- Parking goals ------------------------------------------------------------

void CarMissionTask::OnCollisionStay(Collision& collision) {
    // Called repeatedly while the contact lasts, which is why the trade and car-park finishes
    // guard themselves with once_.
    const std::string tag = collision.gameObject().tag();
    if (tag == tags::Parking) {
        using T = MissionTrades;
        // The first flag found set wins, so this order decides the finish if several are set.
        if (TradeFlags::IsSet(keys::HospitalMode)) {
            if (row_.hospitalFinishPays) HospitalFinishPaid();
            else TradeFinish(T::Get(T::Hospital));
        } else if (TradeFlags::IsSet(keys::CarParkMode)) {
            CarParkFinish();
        } else if (TradeFlags::IsSet(keys::TaxiMode)) {
            TradeFinish(T::Get(T::Taxi));
        } else if (TradeFlags::IsSet(keys::FireTruckMode)) {
            TradeFinish(T::Get(T::FireTruck));
        } else if (TradeFlags::IsSet(keys::TruckMode)) {
            TradeFinish(T::Get(T::Garbage));
        } else if (TradeFlags::IsSet(keys::StuntMode)) {
            if (StuntManager* sm = StuntManager::Instance.get()) sm->Complete();
        }
    }
    if (row_.hurdleFails && tag == tags::Hurdle) ShowStuntPanel(&StuntManager::GameFailedMenu, true);
}

void CarMissionTask::TradeFinish(const MissionTrades::Row& trade) {
    if (once_) return;
    // Set before anything is counted: without it, ten steps of one parking contact would raise the
    // level by ten.
    once_ = true;
    Currency::Add(trade.levelKey, 1);
    GameManager* gm = City();
    // The level is already stored by now, so progress counts even without a manager; just the
    // panel and the car swap are skipped.
    if (!gm) return;
    SetActive(gm->Game_Complete_Panel, true);
    Prefs().SetFloat(keys::StartMission, 0.0f);
    if (row_.tradeFinishShowsOwnCar) SetActive(PlayersOwnCar(*gm), true);
    // The row holds a pointer to a GameManager member, null for a trade that has no vehicle to put
    // away.
    if (trade.vehicle) SetActive(gm->*trade.vehicle, false);
}

// Variant of TradeFinish for rows with hospitalFinishPays. From level 0 it logs Before 0 and Now 1
// and adds 100 coins. The coins are credited without a manager too, but the entry in pay needs
// one.
void CarMissionTask::HospitalFinishPaid() {
    if (once_) return;
    once_ = true;
    Log::Info("Before " + std::to_string(Prefs().GetInt(keys::AmbulanceLevel)));
    const int now = Currency::Add(keys::AmbulanceLevel, 1);
    Log::Info("Now " + std::to_string(now));
    GameManager* gm = City();
    if (gm) SetActive(gm->Game_Complete_Panel, true);
    Currency::Add(keys::Coins, kTradeFinishCoins);
    if (gm) gm->pay.AddFinish(kTradeFinishCoins);
    Prefs().SetFloat(keys::StartMission, 0.0f);
    if (!gm) return;
    SetActive(PlayersOwnCar(*gm), true);
    SetActive(gm->Ambulance, false);
}

void CarMissionTask::ShowCarParkClosing(GameManager& gm) {
    Storyboard* board = nullptr;
    if (row_.carParkBoard == CarTaskRow::CarParkBoard::RegisteredFirst) {
        // Shown before the registered board is looked up; the lookup can still find none if no
        // board has registered.
        SetActive(gm.CarparkSceneMode, true);
        board = CarParkScene::instance.get();
        if (!board) {
            Log::Info(std::string(row_.className) + ": no car-park storyboard has shown yet; no closing picture");
            return;
        }
    } else {
        // Reads the level before CarParkFinish raises it, so the board belongs to the level just
        // parked.
        GameObject* level = MissionTrades::StoryboardFor(gm, MissionTrades::Get(MissionTrades::CarPark),
                                                         Prefs().GetInt(keys::CarParkLevel), row_.className);
        if (!level) return;
        level->SetActive(true);
        board = MissionTrades::BoardOn(level);
        if (!board) return;
    }
    // A closing sequence runs only on a shown storyboard.
    board->gameObject().SetActive(true);
    SetActive(board->scene3image, true);
    board->ShowSceneImage();
}

// Closes a car-park level in a fixed order: the closing picture first, then the counters, then the
// panel. At stored level 1 the ByLevel board is the one for level 1, and the key becomes 2
// afterwards; raising it earlier would pick the wrong board.
void CarMissionTask::CarParkFinish() {
    if (once_) return;
    GameManager* gm = City();
    if (gm) ShowCarParkClosing(*gm);
    const int level = Currency::Add(keys::CarParkLevel, 1);
    if (row_.logsAfterCarpark) Log::Info("AfterCarpark " + std::to_string(level));
    Currency::Add(keys::GameMission, 1);
    if (gm) {
        SetActive(gm->Game_Complete_Panel, true);
        gm->noLeave();
        // Uses CarIndex directly, so a special car owned by the player does not change which car
        // is shown.
        if (row_.showsGarageCarOnCarPark)
            SetActive(Entry(gm->TotalCars, Prefs().GetInt(keys::CarIndex), "TotalCars"), true);
    }
    // Set last, unlike in the other finishes; nothing after the guard returns early, so this line
    // is reached.
    once_ = true;
}

GameObject* CarMissionTask::PlayersOwnCar(const GameManager& gm) {
    // This list and names below are indexed together with keys::BrandKeys, so the three must keep
    // the same brand order.
    const std::array<const std::vector<Ref<GameObject>>*, keys::kBrands> arrays = {
        &gm.CadilacSP,  &gm.CameroSP,  &gm.CorvetteSP, &gm.MaseratiSP,
        &gm.InfinitiSP, &gm.MclarenSP, &gm.MercedesSP, &gm.RufSP};
    static constexpr std::array<const char*, keys::kBrands> names = {
        "CadilacSP", "CameroSP", "CorvetteSP", "MaseratiSP", "InfinitiSP", "MclarenSP", "MercedesSP", "RufSP"};
    for (int b = 0; b < keys::kBrands; ++b) {
        const int value = Prefs().GetInt(keys::BrandKeys[b]);
        // Stored values count from 1, with 0 meaning no car of this brand: 3 selects index 2. The
        // first non-zero key settles the answer, so a bad value gives null and does not fall
        // through to the next brand or the garage car.
        if (value != 0) return Entry(*arrays[b], value - 1, names[b]);
    }
    return Entry(gm.TotalCars, Prefs().GetInt(keys::CarIndex), "TotalCars");
}

}  // namespace ct
