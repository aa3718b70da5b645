"""Screen objects: rects on a 1280 x 720 canvas with a top-left origin,
pictures, text, buttons, and the panels the gameplay screens share.

`rect_at(x, y, w, h, anchor)` places a rect of w x h with its top-left
corner at (x, y) from the anchor, a point of the parent given as fractions
of its size ((0, 0) top left, (1, 1) bottom right).
"""

from .objects import obj, r


def rect_at(x, y, w, h, anchor=(0, 0)):
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor),
            "offsetMin": [r(x), r(y)], "offsetMax": [r(x + w), r(y + h)]}


REFERENCE = (1280, 720)


def pin(x, y, w, h, to="top left"):
    """A rect laid out at (x, y) on the 1280 x 720 reference screen and kept
    at the edges `to` names as the window changes shape: "left" or "right",
    "top" or "bottom", either or both; an axis it names no edge of keeps the
    rect centred on it. Its parent fills the screen."""
    ax = 0 if "left" in to else 1 if "right" in to else 0.5
    ay = 0 if "top" in to else 1 if "bottom" in to else 0.5
    return rect_at(x - ax * REFERENCE[0], y - ay * REFERENCE[1], w, h, (ax, ay))


def rect_between(anchor_min, anchor_max, offset_min, offset_max):
    """A rect from anchors and offsets as they are: for bands that stretch
    along one side and keep their thickness."""
    return {"type": "RectTransform", "anchorMin": list(anchor_min), "anchorMax": list(anchor_max),
            "offsetMin": [r(v) for v in offset_min], "offsetMax": [r(v) for v in offset_max]}


def rect_fill(left=0, top=0, right=0, bottom=0):
    """The parent's whole rect, less the given margins."""
    c = {"type": "RectTransform"}
    if left or top:
        c["offsetMin"] = [left, top]
    if right or bottom:
        c["offsetMax"] = [-right, -bottom]
    return c


def rect_centre(w, h, dx=0, dy=0, anchor=(0.5, 0.5)):
    return rect_at(dx - w / 2, dy - h / 2, w, h, anchor)


def image(color, **fields):
    """An Image; `fields` are its other fields (sprite, caption,
    cornerRadius, raycastTarget, fillAmount); a None is left out."""
    c = {"type": "Image", "color": color}
    c.update({k: v for k, v in fields.items() if v is not None})
    return c


def text(s, size=24, color="#ffffff", align=1):
    """A Text; align 0 left, 1 centre, 2 right."""
    c = {"type": "Text", "text": s, "fontSize": size, "color": color}
    if align != 1:
        c["alignment"] = align
    return c


def ui(name, rect, comps=(), children=(), active=True):
    return obj(name, [rect] + list(comps), children=list(children or ()) or None, active=active)


def label(name, rect, s, size=24, color="#ffffff", align=1):
    return ui(name, rect, [text(s, size, color, align)])


def button_component(bindings, interactable=True, default_focus=False):
    """`default_focus`: where the keyboard and gamepad focus lands when the
    button's screen opens."""
    b = {"type": "Button", "onClick": bindings}
    if not interactable:
        b["interactable"] = False
    if default_focus:
        b["defaultFocus"] = True
    return b


def button(name, rect, caption, bindings, color="#2d6cdf", size=26, children=()):
    """A rounded button with its caption on a "Label" child: the look of
    the gameplay screens."""
    return ui(name, rect, [image(color, cornerRadius=10), button_component(bindings)],
              [label("Label", rect_fill(), caption, size)] + list(children))


def caption_button(name, rect, caption, bindings, color, sprite=None, children=(), active=True,
                   interactable=True, default_focus=False, extra=()):
    """A button whose picture draws its caption (or its sprite) itself: the
    look of the menu. `extra`: more components on the button."""
    return ui(name, rect, [image(color, caption=caption, sprite=sprite),
                           button_component(bindings, interactable, default_focus)] + list(extra),
              children, active)


def slider(name, rect, value, interactable=False):
    s = {"type": "Slider", "value": value}
    if not interactable:
        s["interactable"] = False
    return ui(name, rect, [s])


def touch_button(name, rect, role, alpha=0.55):
    """An on-screen driving button (role 0 gas, 1 brake, 2 left, 3 right,
    4 handbrake); the front end draws each role's pedal or arrow on it."""
    return ui(name, rect, [image([0.1, 0.15, 0.22, alpha], cornerRadius=18),
                           {"type": "VehicleTouchButton", "role": role}])


def driving_buttons(left="Steer Left", right="Steer Right", brake="Brake", gas="Accelerate", alpha=0.55):
    """The four driving buttons of a touch screen (a mouse presses them too;
    the keyboard drives as well): steering bottom left, brake and gas
    bottom right."""
    return [touch_button(left, rect_at(24, -124, 112, 104, (0, 1)), 2, alpha),
            touch_button(right, rect_at(150, -124, 112, 104, (0, 1)), 3, alpha),
            touch_button(brake, rect_at(-262, -124, 112, 104, (1, 1)), 1, alpha),
            touch_button(gas, rect_at(-136, -124, 112, 104, (1, 1)), 0, alpha)]


# Every key a driver needs, on two lines under the view.
KEYS_HINT = ("Arrows / WASD drive   Space handbrake   Esc pause\n"
             "Enter next / yes   F11 fullscreen   F12 screenshot")


def keys_hint():
    return label("Keys Hint", rect_at(290, -62, 700, 52, (0, 1)), KEYS_HINT, 18, "#dfe6ee")


def modal(name, title, title_color, body_children, w=620, h=380, active=False):
    """A dimmed screen with a centred box: the look every gameplay panel shares."""
    box = ui("Box", rect_centre(w, h), [image("#1c2633", cornerRadius=16)],
             [label("Title", rect_at(0, 18, w, 54), title, 40, title_color)] + body_children)
    return ui(name, rect_fill(), [image([0, 0, 0, 0.6])], [box], active=active)


def pause_modal(name, bind):
    """The pause panel of a drive; `bind(method)` makes the binding to the
    scene's controller."""
    return modal(name, "PAUSED", "#ffffff", [
        button("Resume", rect_at(160, 96, 300, 66), "RESUME", [bind("Resume")], "#2f9e4f"),
        button("Restart", rect_at(160, 180, 300, 66), "RESTART", [bind("Restart")], "#2d6cdf"),
        button("MainMenu", rect_at(160, 264, 300, 66), "MAIN MENU", [bind("MainMenu")], "#6a5acd"),
    ])


def way_out_buttons(bind, y=250):
    """Restart and Main Menu side by side, as an end-of-run panel has them."""
    return [button("Restart", rect_at(70, y, 210, 70), "RESTART", [bind("Restart")], "#2d6cdf"),
            button("MainMenu", rect_at(340, y, 210, 70), "MAIN MENU", [bind("MainMenu")], "#6a5acd")]
