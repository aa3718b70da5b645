#include "app/Autopilot.h"

namespace ct {

// The story autopilot arrives with the missions; until then there is none.
std::unique_ptr<Autopilot> Autopilot::Create() { return nullptr; }

}  // namespace ct
