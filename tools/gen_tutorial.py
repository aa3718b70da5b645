#!/usr/bin/env python3
"""Builds assets/scenes/tutorial.json, the tutorial scene "Tutorial".

    python3 tools/gen_tutorial.py            # writes assets/scenes/tutorial.json
    python3 tools/gen_tutorial.py --check    # exits 1 when the committed file is stale

An intro clip plays on a full-screen picture (skip from 4 s on); then the
screen fades, a car races off, and the practice car appears on a test
track with the four driving buttons and a hint for each, in turn.

Scene paths worth knowing:
    /Tutorial                    Tutorial_Scene
    /VideoPlayer                 the intro clip (VideoPlayer on /Canvas/VideoImage)
    /Car                         the practice car (shown when the fade ends)
    /AICar                       the car that races off after the clip
    /Canvas/VideoImage/SkipButton, /Canvas/FaderImage, /Canvas/ThereYouGo, /Canvas/PH1..PH4
    /Canvas/Race, /Canvas/Brake, /Canvas/Left, /Canvas/Right   the driving buttons
    /Canvas/Loading_Screen
"""

import sys

from scenegen import cars, writer
from scenegen.objects import box_collider, call, mat, obj, renderer, shape
from scenegen.ui import button, driving_buttons, image, label, rect_at, rect_fill, ui

TUTORIAL = "/Tutorial"
PRACTICE_CAR = cars.garage_template(1)

# The intro clip, frame by frame: picture, caption, backdrop colour.
INTRO = [
    ("car", "CITY TRADES", "#16212e"),
    ("ambulance", "Rush patients to the hospital", "#3a1a1e"),
    ("garbage_truck", "Keep the streets clean", "#1e3a22"),
    ("fire_truck", "Put out the fires", "#3a2410"),
    ("taxi", "Get your fares home", "#3a3210"),
    ("parking", "Park like a pro", "#1a2a3a"),
    ("trophy", "Earn coins, buy cars, own the city", "#2a1a3a"),
]
FRAME_SECONDS = 1.5


def build_world():
    kids = [obj("Sun", [{"type": "Light", "intensity": 1.0, "ambient": 0.4}], rotation=[50, -30, 0]),
            obj("Ground", [renderer("box", mat("#5f8f3e", "grass")), box_collider()], position=[0, -0.5, 60],
                scale=[200, 1, 300]),
            shape("Track", "box", mat("#3a3d42", "road"), [0, 0.01, 60], [12, 0.02, 260])]
    for k in range(26):
        kids.append(shape(f"Centre Line {k + 1}", "box", mat("#e8e8e0"), [0, 0.03, -60 + k * 10], [0.25, 0.02, 4]))
    for k in range(14):
        for side in (-1, 1):
            kids.append(shape(f"Cone {'L' if side < 0 else 'R'}{k + 1}", "cylinder", mat("#f07a18"),
                              [side * 7.5, 0.4, -20 + k * 12], [0.5, 0.8, 0.5]))
    return obj("World", children=kids)


def practice_car():
    return obj("Car", template=PRACTICE_CAR, active=False, position=[0, 0.3, 0])


def ai_car():
    # A car that races off up the track once the clip is over.
    return obj("AICar", [{"type": "Runner", "speed": 0.05, "acceleration": 0.6}], template="ParkedCar_1",
               active=False, position=[3.5, 0, 6])


HINT_W = 280


def hint(name, anchor, box_x, button_centre, caption, keys):
    """A hint box above the bottom row, its arrow over the button it means;
    under the caption, the key and gamepad control that does the same."""
    return ui(name, rect_at(box_x, -335, HINT_W, 185, anchor),
              [image([0.05, 0.08, 0.12, 0.8], cornerRadius=14, raycastTarget=False)], [
        label("Caption", rect_at(10, 6, HINT_W - 20, 64), caption, 24),
        label("Keys", rect_at(10, 66, HINT_W - 20, 48), keys, 19, "#f2c14e"),
        ui("Arrow", rect_at(button_centre - box_x - 35, 111, 70, 70),
           [image("#f2c230", sprite="arrow_down", raycastTarget=False)]),
    ])


def build_ui():
    kids = [
        # The screen the clip plays on: a backdrop, the picture and its caption.
        ui("VideoImage", rect_fill(), [image(INTRO[0][2], raycastTarget=False)], [
            ui("Picture", rect_at(-220, -250, 440, 360, (0.5, 0.5)),
               [image("#ffffff", sprite=INTRO[0][0], raycastTarget=False)]),
            label("Caption", rect_at(-500, 140, 1000, 80, (0.5, 0.5)), INTRO[0][1], 48, "#f2f2ee"),
            # On the video's screen, so it goes when the clip does.
            button("SkipButton", rect_at(-200, -90, 170, 60, (1, 1)), "SKIP",
                   [call(TUTORIAL, "skip_Button")], "#1c2633", 26),
        ]),
        label("ThereYouGo", rect_at(-400, 90, 800, 70, (0.5, 0)), "There you go! Now try the controls.", 40, "#f2c14e"),
        # Button centres: left 80 and right 206 from the left edge; brake
        # 206 and gas 80 from the right edge.
        hint("PH1", (1, 1), -300, -80, "Hold the gas pedal to drive", "Keys: Up or W\nGamepad: right trigger"),
        hint("PH2", (0, 1), 20, 80, "Press the left arrow to steer", "Keys: Left or A\nGamepad: stick left"),
        hint("PH3", (0, 1), 60, 206, "Now the right arrow", "Keys: Right or D\nGamepad: stick right"),
        hint("PH4", (1, 1), -340, -206, "Press the brake pedal to stop", "Keys: Down or S\nGamepad: left trigger"),
    ]
    kids += driving_buttons("Left", "Right", "Brake", "Race", alpha=0.7)
    kids.append(ui("FaderImage", rect_fill(), [image("#000000", raycastTarget=False),
                                               {"type": "FadeAndShow", "duration": 2.0, "showWhenDone": "/Car"}],
                   active=False))
    kids.append(ui("Loading_Screen", rect_fill(), [image("#0f1822")], [
        label("Loading", rect_at(-300, -40, 600, 80, (0.5, 0.5)), "Loading...", 44, "#f2c14e")], active=False))
    return obj("Canvas", [{"type": "Canvas"}, {"type": "RectTransform"}], children=kids)


def build_scene():
    video = obj("VideoPlayer", [{
        "type": "VideoPlayer", "targetImage": "/Canvas/VideoImage/Picture", "backdrop": "/Canvas/VideoImage",
        "captionText": "/Canvas/VideoImage/Caption", "frameRate": round(1 / FRAME_SECONDS, 6),
        "frameSprites": [f[0] for f in INTRO], "frameCaptions": [f[1] for f in INTRO],
        "frameColors": [f[2] for f in INTRO]}])
    controller = {"type": "Tutorial_Scene", "videoImage": "/Canvas/VideoImage", "Car": "/Car", "AICar": "/AICar",
                  "faderImage": "/Canvas/FaderImage", "skipbutton": "/Canvas/VideoImage/SkipButton",
                  "thereyouGo": "/Canvas/ThereYouGo", "PH1": "/Canvas/PH1", "PH2": "/Canvas/PH2",
                  "PH3": "/Canvas/PH3", "PH4": "/Canvas/PH4", "Loading_Screen": "/Canvas/Loading_Screen",
                  "videoplayer": "/VideoPlayer", "race": "/Canvas/Race", "brake": "/Canvas/Brake",
                  "right": "/Canvas/Right", "left": "/Canvas/Left"}
    camera = obj("Camera", [{"type": "Camera", "farClip": 800, "backgroundColor": "#9cc8ee"},
                            {"type": "VehicleCamera", "height": 2.6, "distance": 7}],
                 tag="MainCamera", position=[0, 3, -8])
    objects = [build_world(), practice_car(), ai_car(), camera, video, obj("Tutorial", [controller]), build_ui()]
    return {"templateFiles": [cars.FILE], "objects": objects}


if __name__ == "__main__":
    sys.exit(writer.main("tutorial.json", build_scene))
