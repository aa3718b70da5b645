#pragma once
// Lines and particles as coloured triangles facing one view: a line is a
// strip of quads of its width turned towards the eye, a particle a square
// of its size. All of them go to the GPU in one draw.
#include <vector>

#include "platform/render/SceneCollector.h"
#include "platform/render/SceneRenderer.h"

namespace ct {

class EffectBuilder {
public:
    static void Build(const SceneCollector& scene, const RenderView& view, std::vector<EffectVertex>& out);
    static void AddLine(const std::vector<Vec3>& points, bool loop, float width, Color c, const RenderView& view,
                        std::vector<EffectVertex>& out);
    static void AddSquare(Vec3 centre, float size, Color c, const RenderView& view, std::vector<EffectVertex>& out);
};

}  // namespace ct
