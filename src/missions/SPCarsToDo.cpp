/*
 * Gives CarMissionTask the settings row for special cars; a function-local static builds it on
 * first use, before the base constructor needs it.
 */
#include "missions/SPCarsToDo.h"

namespace ct {

const CarTaskRow& SPCarsToDo::Row() {
    static const CarTaskRow row = {
        .className = "SPCarsToDo", .exitResetsFlags = true, .tradeFinishShowsOwnCar = true, .hospitalFinishPays = true};
    return row;
}

SPCarsToDo::SPCarsToDo() : CarMissionTask(Row()) {}

void SPCarsToDo::Describe(Schema<SPCarsToDo>& s) { DescribeRoutines(s); }

}  // namespace ct
