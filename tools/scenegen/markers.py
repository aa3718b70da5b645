"""How the mission markers look (their trigger volumes stay with the callers):
glowing rings and beams with the trade's emblem floating above, checkpoint
gates with an arrow on the road, soft glowing pick-up pads, and pickups that
spin and bob.

    kids = markers.place_looks("#ff4040", "HospitalMode")
"""

from .objects import mat, obj, shape

WHITE = mat("#f4f4f4")
POST = mat("#e8e8e8")


def glow(colour, alpha):
    """A see-through light: the marker meshes fade it by their shade and
    near the eye."""
    c = [int(colour[i:i + 2], 16) / 255 for i in (1, 3, 5)]
    return mat([round(v, 3) for v in c] + [alpha], "light")


def spin(name, children, position, speed=90, bob=0.15):
    return obj(name, [{"type": "SpinAndBob", "degreesPerSecond": speed, "bobHeight": bob}], position=position,
               children=children)


# Each trade's emblem, drawn in white on its coloured disc: boxes in the
# disc's plane (x across, y up), a little in front of it and behind it.
EMBLEMS = {
    "HospitalMode": [((0, 0), (0.34, 1.1)), ((0, 0), (1.1, 0.34))],
    "TruckMode": [((0, -0.1), (0.8, 0.9)), ((0, 0.42), (0.95, 0.14)), ((0, 0.55), (0.3, 0.1))],
    "FireTruckMode": [((0, -0.2), (0.8, 0.6)), ((0, 0.2), (0.5, 0.5)), ((0, 0.5), (0.22, 0.3))],
    "TaxiMode": [((0, 0), (1.1, 0.5)), ((-0.28, 0), (0.25, 0.24)), ((0.28, 0), (0.25, 0.24))],
    "CarParkMode": [((-0.22, 0), (0.22, 1.1)), ((0.08, 0.36), (0.5, 0.2)), ((0.08, 0.0), (0.5, 0.2)),
                    ((0.3, 0.18), (0.2, 0.45))],
}


def emblem(colour, tag, size=2.4):
    """The trade's floating sign: a lit disc in its colour with a white
    emblem on both faces, turning slowly."""
    kids = [shape("Disc", "cylinder", mat(colour, "light"), [0, 0, 0], [size, 0.16, size], rotation=[90, 0, 0],
                  shadows=False),
            shape("Disc Rim", "cylinder", WHITE, [0, 0, 0], [size + 0.2, 0.1, size + 0.2], rotation=[90, 0, 0])]
    for k, ((x, y), (w, h)) in enumerate(EMBLEMS.get(tag, [])):
        for face, z in (("Front", 0.1), ("Back", -0.1)):
            kids.append(shape(f"Emblem {face} {k + 1}", "box", mat("#ffffff", "light"),
                              [x * size / 1.6, y * size / 1.6, z], [w * size / 1.6, h * size / 1.6, 0.03],
                              shadows=False))
    return kids


def place_looks(colour, tag):
    """A mission place: a glowing ring on the road, a beam that fades
    upwards, and the trade's emblem floating high over it."""
    return [shape("Ring", "glow_ring", glow(colour, 0.85), [0, 0.08, 0], [9, 1, 9], shadows=False),
            shape("Beam", "beam", glow(colour, 0.6), [0, 5, 0], [7.6, 10, 7.6], shadows=False),
            spin("Icon", emblem(colour, tag, 3.0), [0, 9, 0], speed=60, bob=0.35)]


def checkpoint_looks(road):
    """A checkpoint gate across a road `road` wide: posts with lit caps, a
    banner, and a glowing arrow on the road pointing the way through."""
    amber = mat("#ffc020", "light")
    return [shape("Post L", "cylinder", POST, [-road / 2 - 0.4, 2.6, 0], [0.35, 5.2, 0.35]),
            shape("Post R", "cylinder", POST, [road / 2 + 0.4, 2.6, 0], [0.35, 5.2, 0.35]),
            shape("Cap L", "sphere", amber, [-road / 2 - 0.4, 5.35, 0], [0.6, 0.6, 0.6], shadows=False),
            shape("Cap R", "sphere", amber, [road / 2 + 0.4, 5.35, 0], [0.6, 0.6, 0.6], shadows=False),
            shape("Banner", "box", amber, [0, 5.2, 0], [road + 1.2, 0.7, 0.2]),
            shape("Banner Edge", "box", mat("#202020"), [0, 5.2, 0], [road + 1.25, 0.12, 0.24]),
            shape("Arrow", "arrow", glow("#ffd030", 0.8), [0, 0.1, 0], [3.2, 1, 4.2], shadows=False),
            shape("Glow", "glow_ring", glow("#ffd030", 0.35), [0, 0.09, 0], [road, 1, 3.2], shadows=False)]


def pickup_pad_looks(road):
    """A pick-up point: a soft glowing circle on the road and a sign."""
    return [shape("Pad", "glow_ring", glow("#40d8ff", 0.8), [0, 0.08, 0], [road - 1.5, 1, 5.5], shadows=False),
            shape("Pole", "cylinder", POST, [road / 2 + 0.6, 1.8, 0], [0.2, 3.6, 0.2]),
            shape("Sign", "box", mat("#30c0f0", "light"), [road / 2 + 0.6, 3.8, 0], [1.4, 0.9, 0.15])]


def coin_looks():
    gold = mat("#f5c518", "light")
    return [spin("Spin", [
        shape("Face", "cylinder", gold, [0, 0, 0], [1.1, 0.14, 1.1], rotation=[90, 0, 0], shadows=False),
        shape("Rim", "cylinder", mat("#c89a10"), [0, 0, 0], [1.2, 0.1, 1.2], rotation=[90, 0, 0]),
        shape("Mark", "box", mat("#fff0a0", "light"), [0, 0, 0], [0.18, 0.6, 0.18], shadows=False),
    ], [0, 1.1, 0], speed=140)]


def cash_looks():
    note = mat("#4fbf5a", "light")
    return [spin("Spin", [
        shape(f"Note {k + 1}", "box", note, [0, -0.2 + k * 0.12, 0], [1.5, 0.08, 0.75], rotation=[0, k * 12, 0],
              shadows=False) for k in range(3)
    ] + [shape("Band", "box", mat("#f4f0d8"), [0, -0.05, 0], [0.3, 0.32, 0.78])], [0, 1.1, 0], speed=90)]
