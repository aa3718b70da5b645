"""What watching a saved run needs: the stunt scene's replay bar and orbit
camera, and the menu's list of saved runs with the button that opens it."""

from .objects import call, obj
from .ui import button, caption_button, image, label, pin, rect_at, rect_fill, ui

CONTROLS = "/ReplayControls"
BAR = "/Canvas/ReplayBar"
# Rows of saved runs a page of the list shows.
ROWS = 8


def stunt_bar():
    """The bar under the stunt scene's canvas, hidden until a replay plays."""
    names = [("Toggle", "Pause", "Toggle"), ("Slower", "Slower", "Slower"), ("Faster", "Faster", "Faster"),
             ("Again", "Restart", "Again"), ("Camera", "Camera", "SwitchCamera"), ("Back", "Back", "Back")]
    buttons = [button(name, rect_at(20 + i * 150, 12, 140, 56), caption, [call(CONTROLS, method)], "#2d6cdf", 24)
               for i, (name, caption, method) in enumerate(names)]
    return ui("ReplayBar", rect_at(-470, -160, 940, 120, (0.5, 1)), [image("#101820", cornerRadius=14)], buttons + [
        label("Speed", rect_at(20, 76, 900, 34), "Playing  1x", 22, "#ffd070"),
    ], active=False)


def stunt_controls(hud, camera):
    """The object that runs the bar; `hud` is what it hides while a replay
    plays, `camera` the object with the chase and the orbit camera."""
    return obj("ReplayControls", [{"type": "ReplayControls", "Bar": BAR, "DrivingHud": hud,
                                   "SpeedText": BAR + "/Speed", "ChaseCamera": camera, "OrbitCamera": camera}])


def orbit_camera():
    return {"type": "ReplayCamera", "enabled": False}


def menu_button(screen, bind_colour):
    """Opens the list of saved runs from the mode choice screen, under the
    last mode's card."""
    return caption_button("Replays", pin(840, 498, 340, 38, ""), "Replays",
                          [call(screen, "Open", component="ReplayScreen")], bind_colour)


def menu_screen(path, panel_colour, row_colour, back_colour, muted):
    """The list of saved runs: a page of rows (each plays its run), the pages
    and the way back. ReplayScreen writes the captions."""
    rows = [caption_button("Row%d" % i, rect_at(40, 90 + i * 52, 1020, 46), "Saved run %d" % (i + 1), [call(path, "Play", arg=i,
                           component="ReplayScreen")], row_colour, default_focus=(i == 0)) for i in range(ROWS)]
    return ui("Replays_Panel", rect_fill(), [], [
        ui("Card", pin(90, 84, 1100, 600, ""), [image(panel_colour, raycastTarget=True, cornerRadius=14),
                                              {"type": "ReplayScreen", "Panel": "/Canvas/Replays_Panel",
                                               "ModeScreen": "/Canvas/Mission_Menu"}], [
            label("Title", rect_at(30, 10, 600, 50), "Saved runs", 36, "#ffd070", 0),
            label("Status", rect_at(30, 56, 1040, 30), "", 20, muted, 0),
        ] + rows + [
            caption_button("Previous", rect_at(40, 520, 240, 56), "Previous",
                           [call(path, "PreviousPage", component="ReplayScreen")], back_colour),
            caption_button("NextPage", rect_at(300, 520, 240, 56), "Next page",
                           [call(path, "NextPage", component="ReplayScreen")], back_colour),
            caption_button("Back", rect_at(820, 520, 240, 56), "Back",
                           [call(path, "Close", component="ReplayScreen")], back_colour),
        ]),
    ], active=False)


def city_watch(objects, canvas, camera):
    """Lets the city show a story drive: the bar on its canvas, the orbit
    camera beside its chase camera, and the object that runs the bar (the
    city's HUD is what it hides)."""
    canvas.setdefault("children", []).append(stunt_bar())
    camera["components"].append(orbit_camera())
    controls = stunt_controls("/Canvas/HUD", "/Main Camera")
    fields = controls["components"][0]
    del fields["ChaseCamera"]
    fields["VehicleChase"] = "/Main Camera"
    objects.append(controls)
