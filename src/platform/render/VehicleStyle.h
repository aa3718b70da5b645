#pragma once
// One row of the vehicle body table: what tells one model's body from
// another. Lengths are metres at the model's nominal size; heights are
// above the ground the wheels stand on; Z runs from the tail (-length / 2)
// to the nose (+length / 2).
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace ct {

struct VehicleStyle {
    enum class Cabin { Closed, Open, Cab };

    std::string name;
    float length = 4.5f, width = 1.85f, height = 1.4f;
    float base = 0.3f;  // ground to the underside of the body
    float wheelRadius = 0.36f, frontAxle = 1.4f, rearAxle = -1.4f;
    std::vector<Vec2> top;  // (z, height) of the hull's top, tail to nose
    // The greenhouse: its feet on the hull at the rear and the windscreen,
    // its roof edge at the back and the front, the roof height and how far
    // the roof sits in from the sides. An open car's "roof" is the top of
    // its windscreen; a cab ends in a flat painted back.
    Cabin cabin = Cabin::Closed;
    float rearFoot = -1.4f, roofBack = -0.9f, roofFront = 0.3f, wsFoot = 1.0f, roof = 1.65f, tumble = 0.18f;
    float darkFrom = 0, darkTo = 0;  // z range of the hull top shown dark: a cockpit, a load bed
    float bedWall = 0;               // height of the load bed's walls above the ground (0: none)
    float headY = 0.75f, tailY = 0.95f;
    bool scoop = false;  // an air scoop on the bonnet

    static const std::vector<VehicleStyle>& All();
};

}  // namespace ct
