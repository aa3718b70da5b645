#include "missions/My_Car_ToDos.h"

#include <array>
#include <utility>

#include "platform/core/Log.h"
#include "progress/Keys.h"

namespace ct {

namespace {

using Paint = CarTaskRow::Paint;
using Board = CarTaskRow::CarParkBoard;

// Cars 2 to 8 keep their paint on every frame and show the garage car
// after a car-park level.
constexpr CarTaskRow Car(const char* name, int n, int paintSlot) {
    return {.className = name,
            .carNumber = n,
            .paint = Paint::EveryFrame,
            .paintSlot = paintSlot,
            .showsGarageCarOnCarPark = true};
}

const std::array<CarTaskRow, 8> kRows = {{
    // Car 1 is the odd one out: painted once, it hides the minimap while the
    // confirmation waits, fails on hurdles, pauses on "FailCol", closes a car
    // park with that level's own storyboard and logs only fire-truck places.
    {.className = "My_Car1_ToDos",
     .carNumber = 1,
     .paint = Paint::OnceAtStart,
     .waitHidesMinimap = true,
     .hurdleFails = true,
     .failColPauses = true,
     .carParkBoard = Board::ByLevel,
     .logsAfterCarpark = true,
     .onlyLoggedTag = keys::FireTruckMode,
     .showsGarageCarOnCarPark = true},
    Car("My_Car2_ToDos", 2, 0),
    Car("My_Car3_ToDos", 3, 1),
    Car("My_Car4_ToDos", 4, 0),
    Car("My_Car5_ToDos", 5, 1),
    Car("My_Car6_ToDos", 6, 0),
    Car("My_Car7_ToDos", 7, 1),
    Car("My_Car8_ToDos", 8, 2),
}};

}  // namespace

const CarTaskRow& GarageCarRow(int carNumber) {
    if (carNumber < 1 || carNumber > static_cast<int>(kRows.size())) {
        Log::Warning("no garage car " + std::to_string(carNumber) + "; using car 8's task row");
        return kRows.back();
    }
    return kRows[carNumber - 1];
}

}  // namespace ct
