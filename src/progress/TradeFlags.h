#pragma once
// The trade flags say which mission is offered or running: the car task
// components, the city controller and the mode controllers write them, the
// finish checks read them. Every writer writes all eight, in one order.
#include <array>
#include <string>

#include "progress/Keys.h"

namespace ct {

class TradeFlags {
public:
    // In the order every writer uses; each flag's key is also the tag of
    // the mission places of its trade.
    static constexpr std::array<const char*, 8> kAll = {keys::HospitalMode, keys::CarParkMode,   keys::PolicMode,
                                                        keys::TaxiMode,     keys::FireTruckMode, keys::TruckMode,
                                                        keys::BusMode,      keys::StuntMode};

    // Writes 1 to `chosen` and 0 to every other flag (null: 0 to all).
    static void Write(const char* chosen);
    static bool IsSet(const char* flag);
};

}  // namespace ct
