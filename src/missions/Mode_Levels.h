#pragma once
// Shows one object of a list when it starts: the one at "ParkMission".
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Schema.h"

namespace ct {

class Mode_Levels : public Behaviour {
public:
    static void Describe(Schema<Mode_Levels>& s);
    std::vector<Ref<GameObject>> Levels;
    void Start() override;
};

}  // namespace ct
