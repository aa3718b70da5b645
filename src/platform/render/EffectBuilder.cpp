/*
 * Rebuilds one flat list of coloured triangles from the scene's lines and particles for a given
 * view. Build brings line points into world space where needed and hands them to AddLine, then
 * gives each particle to AddSquare. Both end in Quad, which appends six vertices. The result
 * depends on the view's eye and axes, so it must be built anew for each view.
 */
#include "platform/render/EffectBuilder.h"

#include <cmath>

namespace ct {
namespace {

// Corners go round the edge in order; the two triangles share the diagonal a-c.
void Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Color col, std::vector<EffectVertex>& out) {
    for (Vec3 p : {a, b, c, a, c, d}) out.push_back({p.x, p.y, p.z, col.r, col.g, col.b, col.a});
}

// The direction from a point towards the viewer (for an orthographic view,
// the same everywhere).
Vec3 ToEye(Vec3 p, const RenderView& v) { return v.perspective ? (v.eye - p).Normalized() : -v.forward; }

}  // namespace

void EffectBuilder::AddLine(const std::vector<Vec3>& pts, bool loop, float width, Color c, const RenderView& v,
                            std::vector<EffectVertex>& out) {
    // Written as !(width > 0) so that a NaN width is rejected too.
    if (pts.size() < 2 || !(width > 0) || c.a <= 0) return;
    const float half = width * 0.5f;
    // A loop has one more segment, back to the first point: four points give four segments instead
    // of three.
    size_t segments = loop ? pts.size() : pts.size() - 1;
    for (size_t i = 0; i < segments; ++i) {
        Vec3 a = pts[i], b = pts[(i + 1) % pts.size()];
        Vec3 dir = b - a;
        if (dir.SqrLength() < 1e-12f) continue;
        // The cross product is at right angles to both the line and the view direction, which
        // turns the quad's flat side to the eye.
        Vec3 side = Cross(dir, ToEye((a + b) * 0.5f, v)).Normalized() * half;
        // A segment pointing straight at the eye has no sideways direction and is skipped.
        if (side.SqrLength() == 0) continue;
        Quad(a - side, a + side, b + side, b - side, c, out);
    }
}

void EffectBuilder::AddSquare(Vec3 p, float size, Color c, const RenderView& v, std::vector<EffectVertex>& out) {
    if (!(size > 0) || c.a <= 0) return;
    Vec3 r = v.right * (size * 0.5f), u = v.up * (size * 0.5f);
    Quad(p - r - u, p + r - u, p + r + u, p - r + u, c, out);
}

void EffectBuilder::Build(const SceneCollector& scene, const RenderView& v, std::vector<EffectVertex>& out) {
    out.clear();
    for (const LineItem& item : scene.lines()) {
        const LineRenderer& l = *item.line;
        if (l.useWorldSpace) {
            AddLine(l.positions, l.loop, l.width, l.color, v, out);
        } else {
            std::vector<Vec3> world;
            world.reserve(l.positions.size());
            for (Vec3 p : l.positions) world.push_back(item.world.TransformPoint(p));
            AddLine(world, l.loop, l.width, l.color, v, out);
        }
    }
    for (const ParticleSystem* ps : scene.particles())
        for (const ParticleSystem::Particle& p : ps->particles()) AddSquare(p.position, p.size, p.color, v, out);
}

}  // namespace ct
