/*
 * Registers the marker's fields and show/hide methods with the schema and works out whether the
 * marker is to be drawn.
 */
#include "platform/packages/minimap/MiniMapMarker.h"

#include "platform/core/GameObject.h"

namespace ct {

void MiniMapMarker::Describe(Schema<MiniMapMarker>& s) {
    s.field("icon", &MiniMapMarker::icon)
        .field("color", &MiniMapMarker::color)
        .field("label", &MiniMapMarker::label)
        .field("size", &MiniMapMarker::size)
        .field("rotateWithObject", &MiniMapMarker::rotateWithObject)
        .field("shown", &MiniMapMarker::shown)
        .method("Show", &MiniMapMarker::Show)
        .method("Hide", &MiniMapMarker::Hide)
        .method("SetShown", &MiniMapMarker::SetShown);
}

// The marker's own switch is not enough: the component must be enabled, its object active along
// with its parents, and its destruction not begun.
bool MiniMapMarker::visible() const { return shown && enabled() && gameObject().activeInHierarchy() && !destroying(); }

}  // namespace ct
