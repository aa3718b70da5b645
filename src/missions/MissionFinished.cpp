/*
 * Gives the marker an empty schema, so there is nothing to register.
 */
#include "missions/MissionFinished.h"

namespace ct {

void MissionFinished::Describe(Schema<MissionFinished>&) {}

}  // namespace ct
