#pragma once
// Draws an ellipse into a line renderer, in the line's local space. Not a
// scene component: the zone circle makes one at start and redraws it as the
// zone shrinks.
#include <array>

#include "platform/core/Ref.h"

namespace ct {

class LineRenderer;

class WorldCircle {
public:
    WorldCircle(LineRenderer& renderer, int segments, float xradius, float yradius);
    WorldCircle(LineRenderer& renderer, int segments, const std::array<float, 2>& radii);
    WorldCircle(LineRenderer& renderer, int segments);
    explicit WorldCircle(LineRenderer& renderer);

    // Stores the radii and lays out segments + 1 points. The points always
    // come from the segment count the circle was made with.
    void Draw(int segments, float xradius, float yradius);
    void Draw(int segments, const std::array<float, 2>& radii);
    std::array<float, 2> radii() const { return {_xradius, _yradius}; }

    int _segments = 256;
    float _xradius = 5;
    float _yradius = 5;
    Ref<LineRenderer> _renderer;

private:
    void CreatePoints();
};

}  // namespace ct
