#pragma once
// The task components of the eight garage cars, My_Car1_ToDos on car 1
// (car index 0) to My_Car8_ToDos on car 8: one design (CarMissionTask), and
// a row per car of what differs (My_Car_ToDos.cpp).
#include "missions/CarMissionTask.h"

namespace ct {

// Row of garage car n (1..8); out of range reads as car 8's row, logged.
const CarTaskRow& GarageCarRow(int carNumber);

template <int N>
class My_Car_ToDos : public CarMissionTask {
    static_assert(N >= 1 && N <= 8, "garage cars are numbered 1..8");

public:
    My_Car_ToDos() : CarMissionTask(GarageCarRow(N)) {}
    static void Describe(Schema<My_Car_ToDos>& s) {
        DescribePaint(s);
        DescribeRoutines(s);
    }
};

using My_Car1_ToDos = My_Car_ToDos<1>;
using My_Car2_ToDos = My_Car_ToDos<2>;
using My_Car3_ToDos = My_Car_ToDos<3>;
using My_Car4_ToDos = My_Car_ToDos<4>;
using My_Car5_ToDos = My_Car_ToDos<5>;
using My_Car6_ToDos = My_Car_ToDos<6>;
using My_Car7_ToDos = My_Car_ToDos<7>;
using My_Car8_ToDos = My_Car_ToDos<8>;

}  // namespace ct
