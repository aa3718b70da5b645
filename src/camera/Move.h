#pragma once
// A waypoint mover: eases towards each point in turn (a hundredth of the
// way per frame), then heads back to the first point and stays there.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Schema.h"

namespace ct {

class Move : public Behaviour {
public:
    static void Describe(Schema<Move>& s);

    std::vector<Vec3> points;
    std::vector<Vec3> orients;  // Euler degrees, one per point
    float accuracy = 1;         // arrival threshold on the squared distance
    Vec3 currentPosiition{};
    Vec3 targetPos{};
    Vec3 targetOr{};
    int indexp = 0;
    int indexo = 0;

    void Start() override;
    void Update() override;

private:
    bool ready_ = false;
};

}  // namespace ct
