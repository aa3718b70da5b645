#pragma once
// The minimap inset: a top-down orthographic view of the real scene around
// the follow target, drawn at the map's place in the UI order (an ImGui
// draw callback), with its shown markers on top. Markers outside the view
// sit on the map's edge, pointing the way.
#include <vector>

#include "platform/render/SceneCollector.h"
#include "platform/render/SceneRenderer.h"

struct ImDrawList;

namespace ct {

class MiniMapRenderer {
public:
    MiniMapRenderer(SceneRenderer& renderer, const SceneCollector& scene) : renderer_(renderer), scene_(scene) {}

    // Forgets last frame's queued views (call before the UI is drawn).
    void BeginFrame() {
        pending_.clear();
        cursor_ = 0;
    }
    // Draws the next queued view; ImGui's draw callback calls it while the
    // UI is rendered, in the order the views were queued.
    void RunNext();

    // The UI object the current minimap draws into, or null.
    const GameObject* DisplayObject() const;
    // Builds this frame's map view and queues it into `list` for `r`.
    void Draw(ImDrawList* list, Rect r, int framebufferHeight);

    // Map space (-1..1, +y up) of a world point for a map centred at
    // `centre`, turned by `heading` degrees, `halfWidth` x `halfHeight`
    // world units from centre to edge.
    static Vec2 ToMap(Vec3 world, Vec3 centre, float heading, float halfWidth, float halfHeight);

private:
    SceneRenderer& renderer_;
    const SceneCollector& scene_;
    struct Pending {
        RenderView view;
        Environment env;
        std::vector<EffectVertex> effects;
        Rect rect;
        int framebufferHeight = 0;
    };
    std::vector<Pending> pending_;
    size_t cursor_ = 0;
};

}  // namespace ct
