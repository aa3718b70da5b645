/*
 * Holds what differs between the storyboard classes in a table indexed by StoryboardKind, so its
 * rows must follow the enum's order and kCount is not a valid argument.
 */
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

}  // namespace ct
