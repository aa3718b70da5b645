#pragma once
// A polyline the renderer draws: points in world space, or in the object's
// local space when `useWorldSpace` is off (so the line moves with it).
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Schema.h"

namespace ct {

class LineRenderer : public Component {
public:
    static void Describe(Schema<LineRenderer>& s);

    std::vector<Vec3> positions;
    bool useWorldSpace = true;
    bool loop = false;  // join the last point to the first
    float width = 0.1f;
    Color color{1, 1, 1, 1};

    int positionCount() const { return static_cast<int>(positions.size()); }
    // Grows with points at the origin or drops points from the end.
    void SetPositionCount(int count);
    // An index outside the line is ignored (logged).
    void SetPosition(int index, Vec3 position);
    Vec3 GetPosition(int index) const;
    void SetPositions(const std::vector<Vec3>& points) { positions = points; }
    void SetWidth(float w) { width = w; }
    // The points in world space, as the renderer draws them.
    std::vector<Vec3> WorldPositions() const;
};

}  // namespace ct
