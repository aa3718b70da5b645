#pragma once
// The task component every special car carries: the garage cars' design
// (CarMissionTask) without paint, clearing the trade when the car leaves a
// mission place, paying its own hospital finishes and bringing the
// player's own car back after a trade finish.
#include "missions/CarMissionTask.h"

namespace ct {

class SPCarsToDo : public CarMissionTask {
public:
    SPCarsToDo();
    static void Describe(Schema<SPCarsToDo>& s);
    static const CarTaskRow& Row();
};

}  // namespace ct
