/*
 * Edits a polyline's points by index and hands them out in world space. Bad counts and indices
 * leave the line unchanged.
 */
#include "platform/graphics/LineRenderer.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace ct {

void LineRenderer::Describe(Schema<LineRenderer>& s) {
    s.field("positions", &LineRenderer::positions)
        .field("useWorldSpace", &LineRenderer::useWorldSpace)
        .field("loop", &LineRenderer::loop)
        .field("width", &LineRenderer::width)
        .field("color", &LineRenderer::color);
}

void LineRenderer::SetPositionCount(int count) {
    // Must be caught before the cast, which would turn -1 into an enormous size.
    if (count < 0) {
        Log::Warning("LineRenderer on " + gameObject().Path() + ": point count " + std::to_string(count) + " ignored");
        return;
    }
    positions.resize(static_cast<size_t>(count));
}

void LineRenderer::SetPosition(int index, Vec3 position) {
    if (index < 0 || index >= positionCount()) {
        Log::Warning("LineRenderer on " + gameObject().Path() + ": point " + std::to_string(index) + " outside " +
                     std::to_string(positionCount()) + " points");
        return;
    }
    positions[static_cast<size_t>(index)] = position;
}

Vec3 LineRenderer::GetPosition(int index) const {
    // Unlike SetPosition, a bad index is not logged here; the caller gets a default Vec3 and
    // cannot tell it from a real point.
    if (index < 0 || index >= positionCount()) return {};
    return positions[static_cast<size_t>(index)];
}

// Returns a fresh vector in both modes, so changing the result does not move the line. Local
// points are converted with the transform as it stands at the call.
std::vector<Vec3> LineRenderer::WorldPositions() const {
    if (useWorldSpace) return positions;
    std::vector<Vec3> out;
    out.reserve(positions.size());
    for (Vec3 p : positions) out.push_back(transform().TransformPoint(p));
    return out;
}

}  // namespace ct
