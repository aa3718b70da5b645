#include "missions/MissionFinished.h"

namespace ct {

void MissionFinished::Describe(Schema<MissionFinished>&) {}
static ComponentRegistration<MissionFinished> reg("MissionFinished");

}  // namespace ct
