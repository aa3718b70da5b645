/*
 * Keeps one table that ties each trade to its tag, place name, level key, storyboards and vehicle,
 * and looks rows up by id, tag or place name. The table holds pointers to fields of the city
 * controller rather than objects, so StoryboardFor applies them to the controller it is given and
 * sees what the field refers to at that moment. BoardOn then finds the Storyboard component on
 * that object and passes a null object through as null.
 */
#include "missions/MissionTrades.h"

#include "gameplay/GameManager.h"
#include "missions/Storyboard.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/lang/Phrase.h"
#include "progress/Keys.h"

namespace ct {

namespace {

using GM = GameManager;

// Rows must stand in the order of MissionTrades::Id: Get uses the id as the array index and does
// not look at the row's own id field, so a row out of place would hand back another trade.
const std::array<MissionTrades::Row, MissionTrades::kCount>& Rows() {
    static const std::array<MissionTrades::Row, MissionTrades::kCount> rows = {{
        {MissionTrades::Hospital,
         N_("ambulance"),
         keys::HospitalMode,
         N_("Hospital Mode"),
         keys::AmbulanceLevel,
         {&GM::AmbulanceModeScene1, &GM::AmbulanceModeScene2, &GM::AmbulanceModeScene3},
         &GM::Ambulance},
        {MissionTrades::CarPark,
         N_("car park"),
         keys::CarParkMode,
         N_("CarParking Mode"),
         keys::CarParkLevel,
         {&GM::CarparkSceneMode, &GM::CarparkSceneMode2, &GM::CarparkSceneMode3},
         nullptr},
        {MissionTrades::Taxi,
         N_("taxi"),
         keys::TaxiMode,
         N_("Taxi Mode"),
         keys::TaxiLevel,
         {&GM::taxiSceneMode, &GM::taxiSceneMode2, &GM::taxiSceneMode3},
         &GM::Taxi},
        {MissionTrades::FireTruck,
         N_("fire truck"),
         keys::FireTruckMode,
         N_("Fire Truck Mode"),
         keys::FiretruckLevel,
         {&GM::FireTruckSceneMode, &GM::FireTruckSceneMode2, &GM::FireTruckSceneMode3},
         &GM::Firetruck},
        {MissionTrades::Garbage,
         N_("garbage truck"),
         keys::TruckMode,
         N_("Truck Mode"),
         keys::GarbLevels,
         {&GM::GarbageModeScene1, &GM::GarbageModeScene2, &GM::GarbageModeScene3},
         &GM::Truck},
    }};
    return rows;
}

}  // namespace

// The id must be one of the five trades; kCount is the table size, not a row.
const MissionTrades::Row& MissionTrades::Get(Id id) { return Rows()[id]; }

const MissionTrades::Row* MissionTrades::ByTag(const std::string& tag) {
    for (const Row& r : Rows())
        if (tag == r.tag) return &r;
    return nullptr;
}

const MissionTrades::Row* MissionTrades::ByPlaceName(const std::string& name) {
    for (const Row& r : Rows())
        if (name == r.placeName) return &r;
    return nullptr;
}

// The range check has to come before the array access. Level 2 picks the third storyboard; level 3
// is logged and gives null. A level in range whose controller field is empty also gives null,
// without a log line.
GameObject* MissionTrades::StoryboardFor(const GameManager& gm, const Row& row, int level, const char* who) {
    if (level < 0 || level >= static_cast<int>(row.storyboards.size())) {
        Log::Info(std::string(who) + ": no " + row.name + " storyboard for " + row.levelKey + " " +
                  std::to_string(level));
        return nullptr;
    }
    return (gm.*row.storyboards[level]).get();
}

Storyboard* MissionTrades::BoardOn(GameObject* storyboardObject) {
    return storyboardObject ? storyboardObject->GetComponent<Storyboard>() : nullptr;
}

}  // namespace ct
