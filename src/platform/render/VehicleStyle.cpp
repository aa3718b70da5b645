#include "platform/render/VehicleStyle.h"

namespace ct {

using Cabin = VehicleStyle::Cabin;

// The bodies the scenes name ("body_<name>"). Each row is drawn at the size
// its commonest model has, so the arches sit over that model's wheels.
const std::vector<VehicleStyle>& VehicleStyle::All() {
    // clang-format off
    static const std::vector<VehicleStyle> rows = {
        // A short two-box with an upright tailgate.
        {.name = "hatch", .length = 3.9f, .width = 1.75f, .height = 1.45f, .frontAxle = 1.1f, .rearAxle = -1.1f,
         .top = {{-1.95f, 1.02f}, {-1.88f, 1.08f}, {1.05f, 1.02f}, {1.6f, 0.93f}, {1.95f, 0.8f}},
         .rearFoot = -1.86f, .roofBack = -1.62f, .roofFront = 0.05f, .wsFoot = 1.05f, .roof = 1.7f, .tumble = 0.16f,
         .headY = 0.7f, .tailY = 0.9f},
        // Two seats in the open behind a raked screen.
        {.name = "roadster", .length = 4.6f, .width = 1.82f, .height = 1.42f, .frontAxle = 1.45f, .rearAxle = -1.45f,
         .top = {{-2.3f, 0.96f}, {-2.2f, 1.03f}, {-0.6f, 1.03f}, {0.3f, 0.99f}, {1.6f, 0.92f}, {2.3f, 0.76f}},
         .cabin = Cabin::Open, .rearFoot = -0.95f, .roofBack = -0.95f, .roofFront = 0.0f, .wsFoot = 0.4f,
         .roof = 1.32f, .tumble = 0.14f, .darkFrom = -0.95f, .darkTo = 0.4f, .headY = 0.68f, .tailY = 0.88f},
        // A low fastback with a long bonnet.
        {.name = "sports", .length = 4.4f, .width = 1.85f, .height = 1.28f, .frontAxle = 1.35f, .rearAxle = -1.35f,
         .top = {{-2.2f, 0.95f}, {-2.1f, 1.02f}, {-1.2f, 1.0f}, {0.5f, 0.9f}, {1.5f, 0.82f}, {2.2f, 0.7f}},
         .rearFoot = -1.55f, .roofBack = -0.55f, .roofFront = 0.15f, .wsFoot = 0.8f, .roof = 1.53f, .tumble = 0.22f,
         .headY = 0.62f, .tailY = 0.88f},
        // A low four-door with a sloping roof.
        {.name = "gt", .length = 4.6f, .width = 1.9f, .height = 1.2f, .frontAxle = 1.45f, .rearAxle = -1.45f,
         .top = {{-2.3f, 0.96f}, {-2.2f, 1.03f}, {-1.3f, 1.03f}, {0.8f, 0.96f}, {1.6f, 0.9f}, {2.3f, 0.74f}},
         .rearFoot = -1.5f, .roofBack = -0.85f, .roofFront = 0.35f, .wsFoot = 1.0f, .roof = 1.46f, .tumble = 0.2f,
         .headY = 0.64f, .tailY = 0.9f},
        // A three-box saloon: bonnet, cabin, boot.
        {.name = "sedan", .length = 4.8f, .width = 1.85f, .height = 1.45f, .frontAxle = 1.55f, .rearAxle = -1.55f,
         .top = {{-2.4f, 1.0f}, {-2.3f, 1.06f}, {-1.5f, 1.08f}, {0.9f, 1.04f}, {1.7f, 0.98f}, {2.4f, 0.82f}},
         .rearFoot = -1.45f, .roofBack = -0.95f, .roofFront = 0.45f, .wsFoot = 1.05f, .roof = 1.7f, .tumble = 0.18f,
         .headY = 0.74f, .tailY = 0.94f},
        // A long flat bonnet, a short deck and a blunt nose.
        {.name = "muscle", .length = 4.8f, .width = 1.9f, .height = 1.32f, .frontAxle = 1.55f, .rearAxle = -1.55f,
         .top = {{-2.4f, 1.0f}, {-2.33f, 1.06f}, {-1.4f, 1.06f}, {0.7f, 1.02f}, {2.3f, 0.96f}, {2.4f, 0.88f}},
         .rearFoot = -1.35f, .roofBack = -0.6f, .roofFront = 0.2f, .wsFoot = 0.75f, .roof = 1.58f, .tumble = 0.17f,
         .headY = 0.76f, .tailY = 0.92f, .scoop = true},
        // A wedge: the cabin far forward, the engine behind it.
        {.name = "super", .length = 4.5f, .width = 2.0f, .height = 1.1f, .frontAxle = 1.4f, .rearAxle = -1.4f,
         .top = {{-2.25f, 0.9f}, {-2.15f, 1.0f}, {-1.3f, 0.98f}, {0.3f, 0.86f}, {1.4f, 0.74f}, {2.25f, 0.6f}},
         .rearFoot = -1.3f, .roofBack = -0.55f, .roofFront = 0.1f, .wsFoot = 0.95f, .roof = 1.36f, .tumble = 0.3f,
         .headY = 0.53f, .tailY = 0.84f},
        // A cab and an open load bed.
        {.name = "pickup", .length = 5.2f, .width = 1.95f, .height = 1.7f, .frontAxle = 1.75f, .rearAxle = -1.75f,
         .top = {{-2.6f, 0.85f}, {-0.55f, 0.85f}, {-0.5f, 1.2f}, {1.3f, 1.2f}, {2.0f, 1.12f}, {2.6f, 1.0f}},
         .cabin = Cabin::Cab, .rearFoot = -0.5f, .roofBack = -0.45f, .roofFront = 0.55f, .wsFoot = 1.3f,
         .roof = 1.96f, .tumble = 0.12f, .darkFrom = -2.6f, .darkTo = -0.55f, .bedWall = 1.28f, .headY = 0.86f,
         .tailY = 1.08f},
        // A tall two-box.
        {.name = "suv", .length = 4.8f, .width = 1.95f, .height = 1.7f, .frontAxle = 1.55f, .rearAxle = -1.55f,
         .top = {{-2.4f, 1.12f}, {-2.35f, 1.2f}, {1.0f, 1.16f}, {1.8f, 1.1f}, {2.4f, 0.95f}},
         .rearFoot = -2.3f, .roofBack = -2.15f, .roofFront = 0.35f, .wsFoot = 1.05f, .roof = 1.96f, .tumble = 0.14f,
         .headY = 0.86f, .tailY = 1.08f},
        // A box van: a short bonnet under a cab, a tall box behind.
        {.name = "van", .length = 5.8f, .width = 2.2f, .height = 2.5f, .base = 0.32f, .wheelRadius = 0.4f,
         .frontAxle = 1.9f, .rearAxle = -1.8f,
         .top = {{-2.9f, 2.78f}, {1.0f, 2.78f}, {1.02f, 1.3f}, {1.9f, 1.22f}, {2.9f, 1.05f}},
         .cabin = Cabin::Cab, .rearFoot = 1.02f, .roofBack = 1.02f, .roofFront = 1.3f, .wsFoot = 2.05f,
         .roof = 2.35f, .tumble = 0.1f, .headY = 0.86f, .tailY = 1.1f},
        // Cab-over trucks: a cab in front, a bare deck for the body behind.
        {.name = "garbage_truck", .length = 8.2f, .width = 2.5f, .height = 2.9f, .base = 0.4f, .wheelRadius = 0.5f,
         .frontAxle = 2.9f, .rearAxle = -2.5f,
         .top = {{-4.1f, 1.25f}, {2.05f, 1.25f}, {2.1f, 2.0f}, {3.7f, 2.0f}, {4.1f, 1.85f}},
         .cabin = Cabin::Cab, .rearFoot = 2.1f, .roofBack = 2.1f, .roofFront = 3.85f, .wsFoot = 4.05f,
         .roof = 3.25f, .tumble = 0.08f, .headY = 0.95f, .tailY = 0.9f},
        {.name = "fire_truck", .length = 9.0f, .width = 2.5f, .height = 2.9f, .base = 0.4f, .wheelRadius = 0.5f,
         .frontAxle = 3.1f, .rearAxle = -2.8f,
         .top = {{-4.5f, 1.25f}, {2.45f, 1.25f}, {2.5f, 2.0f}, {4.1f, 2.0f}, {4.5f, 1.85f}},
         .cabin = Cabin::Cab, .rearFoot = 2.5f, .roofBack = 2.5f, .roofFront = 4.25f, .wsFoot = 4.45f,
         .roof = 3.25f, .tumble = 0.08f, .headY = 0.95f, .tailY = 0.9f},
    };
    // clang-format on
    return rows;
}

}  // namespace ct
