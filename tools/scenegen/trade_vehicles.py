"""The four mission vehicles' looks and drive, each built to read as what it
is: an ambulance box van with its light bar and crosses, a garbage truck with
its bin body and hopper, a fire engine with its ladder and lockers, a taxi
with its roof sign. Bodies are the body_<style> meshes (see cars.py).

    kids, comps = trade_vehicles.parts("Ambulance", "/TradeVehicles/Ambulance")
"""

from .cars import TRIM, TYRE, body_materials, body_transform, car_lights, light_bar, taxi_sign, vehicle_components, \
    wheel_set
from .objects import mat, obj, renderer, shape

GLASS = mat("#26323c", "glass", "Glass")
RED = mat("#d01818")
CHROME = mat("#c8ccd0", "paint")
DARK = mat("#2a2c30")


def body(style, paint, length, width, height, base):
    return obj("Body", [renderer("body_" + style, *body_materials(paint, 0))],
               **body_transform(length, width, height, base))


def cross(name, at, normal_x, size=0.9, bar=0.3):
    """A red cross on a side (normal_x = -1 or 1) or, with normal_x = 0, on the back."""
    x, y, z = at
    if normal_x:
        return [shape(name + " V", "box", RED, [x, y, z], [0.04, size, bar]),
                shape(name + " H", "box", RED, [x, y, z], [0.04, bar, size])]
    return [shape(name + " V", "box", RED, [x, y, z], [bar, size, 0.04]),
            shape(name + " H", "box", RED, [x, y, z], [size, bar, 0.04])]


def ambulance(root):
    L, W, H, radius, base = 5.8, 2.2, 2.5, 0.4, 0.32
    hubs, wheels = wheel_set(L, W, radius, front=1.9, rear=-1.8)
    white = mat("#f6f6f2", "paint", "AmbulanceWhite")
    top = base + H
    kids = [body("van", white, L, W, H, base),
            shape("Stripe", "box", RED, [0, 1.2, -0.5], [W + 0.03, 0.26, 4.6]),
            *cross("Cross L", [-W / 2 - 0.02, 2.05, -1.1], -1), *cross("Cross R", [W / 2 + 0.02, 2.05, -1.1], 1),
            *cross("Cross Back", [0, 2.1, -L / 2 - 0.02], 0, 0.7, 0.24),
            shape("Door Line", "box", DARK, [0, 1.65, -L / 2 - 0.01], [0.04, 2.2, 0.03]),
            shape("Back Window L", "box", GLASS, [-0.5, 2.3, -L / 2 - 0.015], [0.7, 0.4, 0.03]),
            shape("Back Window R", "box", GLASS, [0.5, 2.3, -L / 2 - 0.015], [0.7, 0.4, 0.03]),
            *light_bar(top - 0.04, 0.75, "#ff2020", "#2060ff", 1.5),
            shape("Rear Beacon L", "box", mat("#ff2020", "light"), [-0.9, top + 0.06, -L / 2 + 0.2], [0.25, 0.12, 0.2]),
            shape("Rear Beacon R", "box", mat("#2060ff", "light"), [0.9, top + 0.06, -L / 2 + 0.2], [0.25, 0.12, 0.2])]
    comps = vehicle_components(L, W, H, 2600, 10000, 150, hubs, radius, (3.2, 8.0), "#ff4040", root=root)
    return kids + wheels, comps


def garbage_truck(root):
    L, W, H, radius, base = 8.2, 2.5, 2.9, 0.5, 0.4
    hubs, wheels = wheel_set(L, W, radius, front=2.9, rear=-2.5, tyre=0.36)
    green = mat("#2f7a3a", "paint", "GarbageGreen")
    bin_green = mat("#2a6a33", "paint")
    deck = 1.25
    kids = [body("garbage_truck", green, L, W, H, base),
            # The bin body: a box with a rounded-off top, ribs, and the
            # loading hopper that hangs off the back.
            shape("Container", "box", bin_green, [0, deck + 1.1, -0.9], [W - 0.04, 2.2, 5.7]),
            shape("Container Top", "cylinder", bin_green, [0, deck + 2.2, -0.9], [W - 0.04, 5.7, 0.8],
                  rotation=[90, 0, 0]),
            *[shape(f"Rib {k + 1}", "box", mat("#1f5226"), [0, deck + 1.15, -3.5 + k * 1.3], [W + 0.04, 2.3, 0.12])
              for k in range(5)],
            shape("Hopper", "box", mat("#3a3a3a"), [0, deck + 0.9, -L / 2 + 0.45], [W - 0.1, 1.8, 0.9]),
            shape("Hopper Mouth", "box", mat("#111111"), [0, deck + 1.1, -L / 2 - 0.01], [W - 0.5, 0.9, 0.04]),
            shape("Stripe", "box", mat("#f2c230"), [0, deck + 0.35, -0.9], [W + 0.04, 0.22, 5.7]),
            shape("Beacon", "sphere", mat("#ffa020", "light"), [0, base + H + 0.12, 3.3], [0.35, 0.3, 0.35])]
    comps = vehicle_components(L, W, 3.3, 7000, 24000, 110, hubs, radius, (4.2, 11.0), "#40c040", steer=32,
                               root=root)
    return kids + wheels, comps


def fire_truck(root):
    L, W, H, radius, base = 9.0, 2.5, 2.9, 0.5, 0.4
    hubs, wheels = wheel_set(L, W, radius, front=3.1, rear=-2.8, tyre=0.36)
    red = mat("#c81818", "paint", "FireRed")
    deck = 1.25
    steel = mat("#c8c8c8", "paint")
    kids = [body("fire_truck", red, L, W, H, base),
            shape("Pump Body", "box", red, [0, deck + 0.8, -1.05], [W, 1.6, 6.8]),
            *[shape(f"Locker {side} {k + 1}", "box", mat("#d8d8d8"), [sx * (W / 2 + 0.01), deck + 0.8, -3.6 + k * 1.7],
                    [0.03, 1.3, 1.5]) for side, sx in (("L", -1), ("R", 1)) for k in range(4)],
            shape("Stripe", "box", mat("#f4f4f4"), [0, deck + 0.05, -1.05], [W + 0.05, 0.14, 6.8]),
            shape("Ladder L", "box", steel, [-0.5, deck + 1.75, -1.1], [0.12, 0.14, 6.6]),
            shape("Ladder R", "box", steel, [0.5, deck + 1.75, -1.1], [0.12, 0.14, 6.6]),
            *[shape(f"Rung {k + 1}", "box", steel, [0, deck + 1.75, -4.2 + k * 0.78], [1.0, 0.07, 0.07])
              for k in range(9)],
            shape("Ladder Mount", "box", DARK, [0, deck + 1.68, 1.8], [0.8, 0.3, 0.5]),
            *light_bar(base + H - 0.02, 3.9, "#ff2020", "#ff2020", 1.7)]
    comps = vehicle_components(L, W, 3.2, 9000, 27000, 120, hubs, radius, (4.2, 11.5), "#ff6020", steer=32,
                               root=root)
    return kids + wheels, comps


def taxi(root):
    L, W, H, radius = 4.7, 1.85, 1.45, 0.36
    hubs, wheels = wheel_set(L, W, radius)
    yellow = mat("#f2c230", "paint", "TaxiYellow")
    kids = [body("sedan", yellow, L, W, H, 0.3),
            shape("Checker", "box", mat("#141414"), [0, 0.82, 0], [W + 0.03, 0.12, 2.2]),
            *taxi_sign(H)]
    comps = vehicle_components(L, W, H, 1400, 8000, 170, hubs, radius, (2.5, 6.5), "#f2c230", root=root)
    return kids + wheels, comps


BUILDERS = {"Ambulance": ambulance, "Truck": garbage_truck, "Firetruck": fire_truck, "Taxi": taxi}


def parts(name, root):
    """The children and the drive components of the trade vehicle `name`."""
    kids, comps = BUILDERS[name](root)
    return kids, comps + [car_lights(root)]
