#pragma once
// A marker the mission scenes put on objects that belong to a finished
// mission; it has no fields and does nothing by itself.
#include "platform/core/Component.h"
#include "platform/core/Schema.h"

namespace ct {

class MissionFinished : public Component {
public:
    static void Describe(Schema<MissionFinished>& s);
};

}  // namespace ct
