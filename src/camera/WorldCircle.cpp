#include "camera/WorldCircle.h"

#include <cmath>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/graphics/LineRenderer.h"

namespace ct {

namespace {
constexpr int kDefaultSegments = 256;
constexpr float kDefaultRadius = 5;
// The first point sits off the local z axis; the zone art was laid out so.
constexpr float kStartAngle = 20;
}  // namespace

WorldCircle::WorldCircle(LineRenderer& renderer, int segments, float xradius, float yradius)
    : _segments(segments), _xradius(xradius), _yradius(yradius), _renderer(&renderer) {
    Draw(segments, xradius, yradius);
}

WorldCircle::WorldCircle(LineRenderer& renderer, int segments, const std::array<float, 2>& radii)
    : WorldCircle(renderer, segments, radii[0], radii[1]) {}

WorldCircle::WorldCircle(LineRenderer& renderer, int segments)
    : WorldCircle(renderer, segments, kDefaultRadius, kDefaultRadius) {}

WorldCircle::WorldCircle(LineRenderer& renderer) : WorldCircle(renderer, kDefaultSegments) {}

void WorldCircle::Draw(int segments, const std::array<float, 2>& radii) { Draw(segments, radii[0], radii[1]); }

void WorldCircle::Draw(int segments, float xradius, float yradius) {
    _xradius = xradius;
    _yradius = yradius;
    LineRenderer* line = _renderer.get();
    if (!line) return;
    if (segments < 1 || _segments < 1) {
        // A circle needs at least one segment; scene data that says
        // otherwise draws nothing rather than dividing by zero.
        Log::Warning("WorldCircle: " + std::to_string(segments) + " segments cannot make a circle");
        line->SetPositionCount(0);
        return;
    }
    line->SetPositionCount(segments + 1);
    line->useWorldSpace = false;
    CreatePoints();
}

void WorldCircle::CreatePoints() {
    LineRenderer& line = *_renderer;
    // Added up in single precision, as the points have always been laid out.
    float angle = kStartAngle;
    const float step = 360.0f / static_cast<float>(_segments);
    for (int i = 0; i <= _segments; ++i) {
        const float x = std::sin(angle * kDeg2Rad) * _xradius;
        const float z = std::cos(angle * kDeg2Rad) * _yradius;
        line.SetPosition(i, {x, 0, z});
        angle += step;
    }
}

}  // namespace ct
