#include "missions/StoryboardScene.h"

#include <array>

#include "progress/Keys.h"

namespace ct {

const StoryboardRow& StoryboardRowOf(StoryboardKind kind) {
    static const std::array<StoryboardRow, static_cast<size_t>(StoryboardKind::kCount)> rows = {{
        {.className = "AmulanceScene"},
        {.className = "CarParkScene"},
        {.className = "FireTruckScene", .levelLogKey = keys::FiretruckLevel},
        {.className = "GarbageScene"},
        {.className = "TaxiScene", .levelLogKey = keys::TaxiLevel},
    }};
    return rows[static_cast<size_t>(kind)];
}

namespace {

template <StoryboardKind K>
struct Registered {
    ComponentRegistration<StoryboardScene<K>> reg{StoryboardRowOf(K).className};
};

const Registered<StoryboardKind::Ambulance> ambulance;
const Registered<StoryboardKind::CarPark> carPark;
const Registered<StoryboardKind::FireTruck> fireTruck;
const Registered<StoryboardKind::Garbage> garbage;
const Registered<StoryboardKind::Taxi> taxi;

}  // namespace

}  // namespace ct
