"""The city's look beyond plain boxes: office walls drawn as facades (rows
of windows, a door, shop glass, in the shader), roof details on every
building kind, and three tower tops that make landmarks of the skyline.

Buildings are unit templates (1 x 1 x 1, base at y = 0) stretched by their
instance's scale, so details are placed in fractions of the building."""

from scenegen.objects import mat, shape

ROOF_GREY = mat("#6a6a68")
PARAPET = mat("#8c8a84")
PLANT = mat("#a4a6a8")
TANK = mat("#7a5c44")
STEEL = mat("#4a4c50")
BEACON = mat("#ff4a3a", "light")
CHIMNEY = mat("#7a5040")
CROWN = mat("#c8c4b8")
GOLD_GLASS = mat("#c8a860", "glass")


def parapet(height=1.0):
    """A low wall round the roof's edge, `height` above the roof line."""
    t, h = 0.025, 0.02
    return [shape("Parapet N", "box", PARAPET, [0, height + h / 2, 0.5 - t / 2], [1.0, h, t]),
            shape("Parapet S", "box", PARAPET, [0, height + h / 2, -0.5 + t / 2], [1.0, h, t]),
            shape("Parapet E", "box", PARAPET, [0.5 - t / 2, height + h / 2, 0], [t, h, 1.0 - 2 * t]),
            shape("Parapet W", "box", PARAPET, [-0.5 + t / 2, height + h / 2, 0], [t, h, 1.0 - 2 * t])]


def office_roof(k):
    """Air plant, a stair head and, on every other kind, a water tank."""
    kids = parapet() + [
        shape("Air Plant", "box", PLANT, [-0.22, 1.03, 0.18], [0.22, 0.05, 0.16]),
        shape("Stair Head", "box", PARAPET, [0.25, 1.045, -0.2], [0.16, 0.08, 0.14]),
    ]
    if k % 2 == 0:
        kids += [shape("Water Tank", "cylinder", TANK, [0.18, 1.09, 0.22], [0.1, 0.07, 0.1]),
                 shape("Tank Legs", "box", STEEL, [0.18, 1.035, 0.22], [0.08, 0.04, 0.08])]
    return kids


def tower_top(k):
    """Each tower kind its own top: a spire, a stepped crown, a gold cap, a
    helipad with a beacon."""
    kind = k % 4
    if kind == 0:
        return [shape("Crown Step", "box", CROWN, [0, 1.03, 0], [0.6, 0.04, 0.6]),
                shape("Spire", "cylinder", STEEL, [0, 1.12, 0], [0.025, 0.16, 0.025]),
                shape("Spire Light", "sphere", BEACON, [0, 1.2, 0], [0.03, 0.006, 0.03], shadows=False)]
    if kind == 1:
        return [shape("Setback 1", "box", CROWN, [0, 1.025, 0], [0.75, 0.05, 0.75]),
                shape("Setback 2", "box", CROWN, [0, 1.07, 0], [0.5, 0.04, 0.5]),
                shape("Setback 3", "box", CROWN, [0, 1.105, 0], [0.28, 0.03, 0.28])]
    if kind == 2:
        return [shape("Cap", "box", GOLD_GLASS, [0, 1.04, 0], [0.7, 0.06, 0.7]),
                shape("Cap Roof", "ramp", CROWN, [0, 1.085, 0.17], [0.7, 0.03, 0.35], rotation=[0, 180, 0]),
                shape("Cap Roof Back", "ramp", CROWN, [0, 1.085, -0.17], [0.7, 0.03, 0.35])]
    return [shape("Helipad", "cylinder", STEEL, [0, 1.025, 0], [0.6, 0.01, 0.6]),
            shape("Helipad Mark", "box", CROWN, [0, 1.031, 0], [0.06, 0.002, 0.25], shadows=False),
            shape("Mast", "box", STEEL, [0.38, 1.06, 0.38], [0.02, 0.08, 0.02]),
            shape("Beacon", "sphere", BEACON, [0.38, 1.105, 0.38], [0.04, 0.008, 0.04], shadows=False)]


def house_roof():
    return [shape("Chimney", "box", CHIMNEY, [0.28, 1.0, -0.15], [0.09, 0.22, 0.09])]


def dress_buildings(templates):
    """Turns the city's plain building templates into dressed ones, in place:
    offices lose their window bands for a facade wall, and every kind gets
    its roof details."""
    for t in templates:
        name = t["name"]
        kids = t.get("children", [])
        if name.startswith("Office_"):
            k = int(name.split("_")[1])
            kids[:] = [c for c in kids if not c["name"].startswith("Windows ")]
            for c in kids:
                if c["name"] == "Walls":
                    for m in c["components"][0]["materials"]:
                        m["kind"] = "facade"
                if c["name"] == "Roof Box":
                    kids.remove(c)
                    break
            kids += office_roof(k)
        elif name.startswith("Tower_"):
            kids += tower_top(int(name.split("_")[1]))
        elif name.startswith("House_"):
            kids += house_roof()
    return templates


# Each dialogue speaker's face: skin, hair, hair style, clothes, and what
# tells their trade (see the portrait sprite in the window's art).
PORTRAITS = {
    "Dispatcher Nora": ("e8b896", "5a3422", "bun", "f4f4f0", "headset"),
    "Foreman Gus": ("c89070", "8a8a86", "bald", "e07a1c", "beard"),
    "Chief Ortega": ("a87250", "2a221e", "short", "2a3a5a", "helmet"),
    "Rosa": ("d8a07a", "2a1a14", "long", "d8a820", "cap"),
    "Leo": ("f0c8a8", "c89a4a", "curly", "3a7ad0", "glasses"),
}


def portrait(speaker):
    """The portrait sprite's name for a speaker (an unknown one: a plain face)."""
    skin, hair, style, clothes, extra = PORTRAITS.get(speaker, ("e0b090", "4a3a2a", "short", "6a7a8a", "none"))
    return "/".join(["portrait", skin, hair, style, clothes, extra])
