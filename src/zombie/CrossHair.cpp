/*
 * Moves the crosshair's rect from two sources, held keys or stick in Update and pointer drags in
 * OnDrag. Both work in screen pixels and divide by the canvas scale before shifting the offsets.
 */
#include "zombie/CrossHair.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace ct {

void CrossHair::Describe(Schema<CrossHair>& s) { s.field("canvas", &CrossHair::canvas); }

void CrossHair::Awake() { rectTransform = gameObject().GetComponent<RectTransform>(); }

void CrossHair::Update() {
    RectTransform* rect = rectTransform.get();
    if (!rect) return;
    auto key = [](Key k) { return Input::GetKey(k) ? 1.0f : 0.0f; };
    float x = key(Key::L) - key(Key::J), y = key(Key::K) - key(Key::I);  // y grows downwards
    // On each axis the stronger input wins, so a held key, worth 1, is not weakened by a resting
    // stick.
    if (std::fabs(Input::GetGamepadAxis("AimX")) > std::fabs(x)) x = Input::GetGamepadAxis("AimX");
    if (std::fabs(Input::GetGamepadAxis("AimY")) > std::fabs(y)) y = -Input::GetGamepadAxis("AimY");
    if (x == 0 && y == 0) return;
    const Canvas* c = canvas.get();
    const float scale = c ? c->scaleFactor() : 1.0f;
    if (!(scale > 0)) return;
    // Unscaled time keeps the aiming speed the same when game time is slowed or stopped.
    Vec2 move = Vec2{x, y} * (kAimSpeed * Time::unscaledDeltaTime);
    // Keys and the stick cannot find a crosshair lost off the screen, so
    // they stop at its edge.
    const Rect r = rect->ScreenRect();
    // The limit is on the centre and still in pixels: at x 1900 on a 1920 wide screen, a move
    // right is cut to 20.
    move.x = std::clamp(move.x, -r.Center().x, static_cast<float>(Screen::width) - r.Center().x);
    move.y = std::clamp(move.y, -r.Center().y, static_cast<float>(Screen::height) - r.Center().y);
    move = move * (1.0f / scale);
    // Shifting both offsets equally moves the rect without resizing it.
    rect->offsetMin = rect->offsetMin + move;
    rect->offsetMax = rect->offsetMax + move;
}

// A drag is not held to the screen's edges as Update's moves are.
void CrossHair::OnDrag(PointerEventData& e) {
    RectTransform* rect = rectTransform.get();
    if (!rect) return;
    const Canvas* c = canvas.get();
    const float scale = c ? c->scaleFactor() : 1.0f;
    if (!(scale > 0)) return;
    const Vec2 move = e.delta * (1.0f / scale);
    rect->offsetMin = rect->offsetMin + move;
    rect->offsetMax = rect->offsetMax + move;
}

}  // namespace ct
