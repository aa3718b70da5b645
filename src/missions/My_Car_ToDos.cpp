#include "missions/My_Car_ToDos.h"

#include <array>
#include <utility>

#include "platform/core/Log.h"
#include "progress/Keys.h"

namespace ct {

namespace {

using Paint = CarTaskRow::Paint;
using Board = CarTaskRow::CarParkBoard;

// Car 1 is the odd one out: painted once, it hides the minimap while the
// confirmation waits, fails on hurdles, pauses on "FailCol", closes a car
// park with that level's own storyboard and logs only fire-truck places.
constexpr CarTaskRow Car(const char* name, int n, int paintSlot) {
    return {name,  n,           Paint::EveryFrame, paintSlot, false, false, false, Board::RegisteredFirst,
            false, nullptr,     true,              false,     false, false};
}

const std::array<CarTaskRow, 8> kRows = {{
    {"My_Car1_ToDos", 1, Paint::OnceAtStart, 0, true, true, true, Board::ByLevel, true, keys::FireTruckMode, true,
     false, false, false},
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
