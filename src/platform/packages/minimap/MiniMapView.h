#pragma once
// The minimap: a top-down view centred on the object it follows, turning
// with it if asked. It holds what a front end needs to draw it: where the
// view is, the markers in view, and the static city as footprints. The map
// draws into `display` (a UI rect; this object when unset) while `drawing`
// is on and the Canvas above the display is enabled, so switching that
// Canvas off hides the map without stopping it.
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Schema.h"

namespace ct {

class MiniMapMarker;

class MiniMapView : public Behaviour {
public:
    static void Describe(Schema<MiniMapView>& s);

    Ref<GameObject> target;   // follow target
    Ref<GameObject> display;  // UI rect the map is drawn into
    float viewSize = 160;     // world units across the view
    bool rotateWithTarget = true;
    bool drawing = true;

    void SetTarget(GameObject* go) { target = go; }
    void SetDrawing(bool on) { drawing = on; }
    bool isDrawing() const;
    // The first drawing view, for the front end.
    static MiniMapView* Main();

    // Where the view looks this frame (updated in LateUpdate).
    Vec3 center() const { return center_; }
    float heading() const { return heading_; }  // degrees about world up; 0 = +z is up on the map

    // World to map: -1..1 across the view, +y is up on the map.
    Vec2 WorldToMap(Vec3 world) const;

    struct Marker {
        Vec3 world;
        Vec2 map;        // WorldToMap(world)
        bool inView;     // |map.x|, |map.y| <= 1
        float rotation;  // degrees on the map, for markers that turn with their object
        Color color;
        std::string icon;
        std::string label;
        float size;
        const MiniMapMarker* source;
    };
    // Visible markers, in the order they were shown.
    std::vector<Marker> Markers() const;

    // The static city in world units: its extent (x/z as a Rect's x/y)
    // and its solid boxes' footprints.
    Rect WorldExtent() const;
    struct Footprint {
        Vec2 center;  // world x, z
        Vec2 halfSize;
        float yaw;  // degrees about world up
        float top;  // world y of the box's top
    };
    std::vector<Footprint> StaticFootprints() const;

    void LateUpdate() override;
    void OnEnable() override;

private:
    void Follow();
    Vec3 center_{};
    float heading_ = 0;
};

}  // namespace ct
