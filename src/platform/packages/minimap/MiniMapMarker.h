#pragma once
// A mark on the minimap for its object: an icon with a colour and a label,
// shown or hidden on its own (the object itself may stay in the world).
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Schema.h"

namespace ct {

class MiniMapMarker : public Component {
public:
    static void Describe(Schema<MiniMapMarker>& s);

    std::string icon = "dot";  // dot | arrow | car | flag | star | skull | ... (front end's choice)
    Color color{1, 0.85f, 0.2f, 1};
    std::string label;
    float size = 1;                 // x the front end's icon size
    bool rotateWithObject = false;  // arrows point where the object faces
    bool shown = true;

    void Show() { shown = true; }
    void Hide() { shown = false; }
    void SetShown(bool s) { shown = s; }
    // Shown, and its object is active.
    bool visible() const;
};

}  // namespace ct
