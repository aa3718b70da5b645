#include "missions/SPCarsToDo.h"

namespace ct {

const CarTaskRow& SPCarsToDo::Row() {
    static const CarTaskRow row = {"SPCarsToDo",
                                   0,
                                   CarTaskRow::Paint::None,
                                   0,
                                   false,
                                   false,
                                   false,
                                   CarTaskRow::CarParkBoard::RegisteredFirst,
                                   false,
                                   nullptr,
                                   false,
                                   true,
                                   true,
                                   true};
    return row;
}

SPCarsToDo::SPCarsToDo() : CarMissionTask(Row()) {}

void SPCarsToDo::Describe(Schema<SPCarsToDo>& s) { DescribeRoutines(s); }

}  // namespace ct
