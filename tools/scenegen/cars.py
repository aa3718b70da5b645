"""Every car a scene shows, written once to scenes/cars.json (by
tools/gen_cars.py) and named by each scene that shows one under its
"templateFiles", so a car looks, drives and carries the same task
component in the city, the stunt courses, the zombie yard and the
tutorial.

    template:GarageCar1..8        the garage cars, by car index
    template:<Stem>_1..5          the special cars of each brand (BRANDS)
    template:ParkedCar_0..6, ParkedTaxi, ParkedPolice, ParkedVan
                                  cars that only stand around

The stunt and zombie scenes show the car the player chose by showing one
of 48 hidden copies of the player templates; `car_block` makes them and the
controller fields that list them:

    cars, fields = car_block(position=[0, 10.4, 0])
    # cars   -> one scene object "Cars" holding the 48 hidden cars
    # fields -> {"CadilacSP": [...], ..., "TotalCars": [...]} for the controller
"""

from . import sound
from .objects import box_collider, mat, minimap_marker, obj, r, renderer, rigidbody, shape

FILE = "cars.json"

PAINT_NAMES = ["Default", "Red", "Green", "Yellow", "Orange", "Blue", "LightBlue", "Black"]
PAINT_COLOURS = [None, "#c81e1e", "#2e9a3a", "#f2c81e", "#f07818", "#1e4fc8", "#58b4f0", "#141414"]
TRIM = mat("#1c1c1e", name="Trim")
TYRE = mat("#1a1a1a")


def paints_for(car_name, default_colour):
    """A garage car's eight paints, index 0 its own."""
    return [mat(c or default_colour, "paint", f"{car_name}{PAINT_NAMES[k]}") for k, c in enumerate(PAINT_COLOURS)]


def body_materials(paint, paint_slot):
    """The body renderer's material list: the paint at `paint_slot`, plain
    trim in front of it, then glass."""
    return [TRIM] * paint_slot + [paint, mat("#26323c", "glass", "Glass"), TRIM]


def wheel_set(length, width, radius, front=None, rear=None, tyre=0.28, ground=0.0):
    front = front if front is not None else length / 2 - 0.85
    rear = rear if rear is not None else -(length / 2 - 0.85)
    hub_y = ground + radius + 0.09
    x = width / 2 - tyre / 2 - 0.04
    hubs = {"Wheel FL": [-x, hub_y, front], "Wheel FR": [x, hub_y, front],
            "Wheel RL": [-x, hub_y, rear], "Wheel RR": [x, hub_y, rear]}
    kids = [shape(n, "wheel", TYRE, p, [tyre, 2 * radius, 2 * radius]) for n, p in hubs.items()]
    return hubs, kids


def vehicle_components(length, width, height, mass, engine, top_speed, hubs, radius, camera, marker_color,
                       drive=0, brake=None, steer=34, root="~"):
    """A drivable car's body, collider, controller, camera framing and map
    arrow. `root` is the path of the car itself ("~" in a template)."""
    body_h = max(0.6, height * 0.55)
    return [
        rigidbody(mass),
        box_collider(size=(width, body_h, length), center=(0, 0.35 + body_h / 2, 0)),
        {"type": "VehicleController",
         "frontLeftWheel": hubs["Wheel FL"], "frontRightWheel": hubs["Wheel FR"],
         "rearLeftWheel": hubs["Wheel RL"], "rearRightWheel": hubs["Wheel RR"],
         "wheelRadius": r(radius), "maxEngineForce": engine, "maxBrakeForce": brake or int(mass * 9),
         "maxSpeed": top_speed, "maxSteerAngle": steer, "driveWheels": drive,
         "wheelModels": [f"{root}/Wheel {w}" for w in ("FL", "FR", "RL", "RR")]},
        {"type": "CameraSettings", "Height": camera[0], "Distance": camera[1]},
        minimap_marker(marker_color, size=1.2) | {"icon": "arrow", "rotateWithObject": True},
        sound.engine_sound(),
    ]


def body_transform(length, width, height, base=0.3):
    """Where a body mesh and the pieces drawn over it stand: the meshes fill
    the unit cube, front towards +Z, their underside `base` above the ground."""
    return dict(position=[0, base + height / 2, 0], scale=[width, height, length])


def car_shell(length, width, height, paint_list, paint_slot, style="sedan", extras=(), radius=0.36, ground=0.0):
    """Body, wheels and the bits that tell one car from another. `style`
    names the body (body_<style>, with its stripes_ and wing_ pieces)."""
    paint = paint_list[paint_slot] if isinstance(paint_list, list) else paint_list
    hubs, wheels = wheel_set(length, width, radius, ground=ground)
    place = body_transform(length, width, height, 0.3 + ground)
    kids = [obj("Body", [renderer("body_" + style, *body_materials(paint, paint_slot))], **place)]
    for extra in extras:
        if extra == "spoiler":
            kids.append(obj("Spoiler", [renderer("wing_" + style, TRIM)], **place))
        elif extra == "stripes":
            kids.append(obj("Stripes", [renderer("stripes_" + style, mat("#f4f4f4", "paint"))], **place))
        elif extra == "roofbox":
            kids.append(shape("Roof Box", "box", mat("#202020"), [0, ground + 0.3 + height + 0.12, -0.3],
                              [width * 0.55, 0.26, length * 0.4]))
    return hubs, kids + wheels


def car_lights(root="~"):
    """Brake and reversing lights that follow the car's controls. `root` is
    the path of the car itself ("~" in a template)."""
    return {"type": "VehicleLights", "body": f"{root}/Body"}


# Garage cars, by car index: what each one is, so the garage lineup reads
# as eight different cars. The body styles follow the garage's names for
# them (city hatch, roadster, sports coupe, pickup, SUV, muscle coupe, GT
# saloon, supercar).
GARAGE_CARS = [
    # name, body style, length, width, height, colour, mass, engine N, top km/h, extras, camera (height, distance)
    ("Hatch", "hatch", 3.9, 1.75, 1.45, "#d23a30", 1050, 6000, 150, [], (2.3, 5.8)),
    ("Sedan", "roadster", 4.6, 1.82, 1.42, "#2f5fb0", 1350, 7200, 165, [], (2.4, 6.3)),
    ("Coupe", "sports", 4.4, 1.85, 1.28, "#f0c020", 1250, 8000, 185, ["spoiler"], (2.3, 6.2)),
    ("Pickup", "pickup", 5.2, 1.95, 1.7, "#3a7a3a", 1800, 9000, 155, [], (2.8, 7.0)),
    ("SUV", "suv", 4.8, 1.95, 1.75, "#e4e4e0", 1900, 9200, 160, ["roofbox"], (2.9, 7.0)),
    ("Muscle", "muscle", 4.8, 1.9, 1.32, "#e07020", 1500, 10000, 200, ["stripes"], (2.4, 6.6)),
    ("Sports", "gt", 4.4, 1.9, 1.2, "#181818", 1300, 10500, 220, [], (2.2, 6.2)),
    ("Super", "super", 4.5, 2.0, 1.1, "#8a24c4", 1350, 12000, 250, ["spoiler"], (2.1, 6.2)),
]
GARAGE_PAINT_SLOT = [0, 0, 1, 0, 1, 0, 1, 2]

# Special-car brands in brand-number order, with the controller array each
# fills; five variants each, from everyday to flagship.
BRANDS = [
    # array, template stem, body style, length, width, height, mass, engine, top, extras, variant colours
    ("CadilacSP", "Cadilac", "sedan", 5.2, 2.0, 1.45, 2000, 10000, 190, [],
     ["#101010", "#f0f0ec", "#6a1a24", "#b8bcc0", "#1a2a4a"]),
    ("CameroSP", "Camero", "muscle", 4.8, 1.95, 1.3, 1600, 11000, 210, ["stripes"],
     ["#f0c020", "#f07818", "#c01818", "#1e4fc8", "#4a4a50"]),
    ("CorvetteSP", "Corvette", "sports", 4.5, 1.95, 1.18, 1450, 11500, 235, [],
     ["#d01818", "#f0d020", "#f4f4f4", "#141414", "#2a5ad0"]),
    ("MaseratiSP", "Maserati", "gt", 4.9, 1.95, 1.3, 1700, 11000, 225, [],
     ["#1a3a8a", "#f0f0f0", "#6a6a70", "#101010", "#6a1a2a"]),
    ("InfinitiSP", "Infiniti", "suv", 4.7, 1.95, 1.62, 1900, 10000, 200, ["roofbox"],
     ["#f4f4f0", "#5a5a60", "#a01818", "#1e3a7a", "#181818"]),
    ("MclarenSP", "Mclaren", "super", 4.5, 2.0, 1.12, 1400, 13000, 270, ["spoiler"],
     ["#f07a10", "#9ad020", "#f4f4f4", "#141414", "#6a2ab0"]),
    ("MercedesSP", "Mercedes", "sedan", 4.9, 1.9, 1.45, 1800, 10500, 215, [],
     ["#b8bcc0", "#101010", "#f2f2ee", "#1a6a6a", "#5a5a5e"]),
    ("RufSP", "Ruf", "sports", 4.4, 1.85, 1.28, 1400, 11500, 240, ["spoiler"],
     ["#2a8a3a", "#f0d010", "#f4f4f4", "#c81818", "#6a6a6e"]),
]
VARIANTS = range(1, 6)


def garage_template(n):
    return f"GarageCar{n}"


def special_template(stem, variant):
    return f"{stem}_{variant}"


def garage_build(idx):
    """Body style, length, width, height and extras of garage car idx + 1."""
    name, style, length, width, height, *_rest = GARAGE_CARS[idx]
    return style, length, width, height, GARAGE_CARS[idx][9]


def special_build(brand_idx, v):
    """Body style, length, width, height and extras of variant v (1..5) of
    brand brand_idx + 1: higher variants are a little longer and lower, the
    top two with a wing."""
    _array, _stem, style, length, width, height, *_rest = BRANDS[brand_idx]
    extras = BRANDS[brand_idx][9]
    ex = list(extras) + (["spoiler"] if v >= 4 and "spoiler" not in extras else [])
    return style, length + 0.08 * (v - 3), width, height - 0.03 * (v - 1), ex


def player_templates():
    """The 48 cars a player drives. Each carries its mission task
    component: a garage car repaints its body with the paint stored for it,
    and every one of them ends a stunt run or a mission when it hits the
    goal."""
    templates = []
    for idx, (name, style, length, width, height, colour, mass, engine, top, extras, cam) in enumerate(GARAGE_CARS):
        n = idx + 1
        slot = GARAGE_PAINT_SLOT[idx]
        paints = paints_for(f"Car{n}", colour)
        hubs, kids = car_shell(length, width, height, paints[0], slot, style, extras)
        comps = vehicle_components(length, width, height, mass, engine, top, hubs, 0.36, cam, "#ffffff")
        comps.append({"type": f"My_Car{n}_ToDos", "MyBody": "~/Body", "materialss": paints})
        comps.append(car_lights())
        templates.append(obj(garage_template(n), comps, tag="Player", children=kids))
    for b, (array, stem, _style, length, width, height, mass, engine, top, extras, colours) in enumerate(BRANDS):
        for v in VARIANTS:
            style, L, _, H, ex = special_build(b, v)
            paint = mat(colours[v - 1], "paint", f"{stem}{v}Paint")
            hubs, kids = car_shell(L, width, H, paint, 0, style, ex)
            comps = vehicle_components(L, width, H, mass + 20 * v, engine + 400 * v, top + 5 * v, hubs, 0.36,
                                       (2.3, 6.4), "#ffffff")
            comps.append({"type": "SPCarsToDo"})
            comps.append(car_lights())
            templates.append(obj(special_template(stem, v), comps, tag="Player", children=kids))
    return templates


PARKED_COLOURS = ["#b03030", "#2f6fb0", "#e8e8e8", "#303030", "#d0a030", "#4a8a4a", "#8a8a90"]
PARKED_STYLES = ["sedan", "hatch", "sedan", "suv", "gt", "suv", "hatch"]


def parked_templates():
    """Cars that only stand around (car park, taxi rank, police station,
    the wrecks in the zombie yard)."""
    out = []
    for k, c in enumerate(PARKED_COLOURS):
        _, kids = car_shell(4.5, 1.85, 1.42, mat(c, "paint"), 0, PARKED_STYLES[k])
        out.append(obj(f"ParkedCar_{k}", [box_collider(size=(1.85, 1.3, 4.5), center=(0, 0.95, 0))],
                       children=kids))
    _, kids = car_shell(4.7, 1.85, 1.45, mat("#f2c230", "paint"), 0)
    kids += taxi_sign(1.45)
    out.append(obj("ParkedTaxi", [box_collider(size=(1.85, 1.3, 4.7), center=(0, 0.95, 0))], children=kids))
    _, kids = car_shell(4.8, 1.9, 1.45, mat("#f4f4f4", "paint"), 0)
    kids += [shape("Doors", "box", mat("#14284a"), [0, 0.8, 0], [1.87, 0.45, 2.0])]
    kids += light_bar(0.3 + 1.45 + 0.02, -0.1, "#ff2020", "#2050ff")
    out.append(obj("ParkedPolice", [box_collider(size=(1.9, 1.3, 4.8), center=(0, 0.95, 0))], children=kids))
    _, kids = car_shell(5.4, 2.05, 2.3, mat("#f4f4f4", "paint"), 0, "van", radius=0.4)
    out.append(obj("ParkedVan", [box_collider(size=(2.05, 2.2, 5.4), center=(0, 1.4, 0))], children=kids))
    return out


def taxi_sign(height):
    """The lit roof sign of a taxi `height` tall, on a black foot."""
    top = 0.3 + height
    return [shape("Taxi Sign Foot", "box", mat("#141414"), [0, top + 0.03, -0.2], [0.7, 0.08, 0.3]),
            shape("Taxi Sign", "box", mat("#fff4c0", "light"), [0, top + 0.18, -0.2], [0.9, 0.24, 0.32]),
            shape("Taxi Sign Band", "box", mat("#141414"), [0, top + 0.18, -0.2], [0.92, 0.07, 0.34])]


def light_bar(y, z, left, right, width=1.1):
    """An emergency light bar on a roof: two lit halves on a dark base."""
    half = width / 2
    return [shape("Light Bar Base", "box", mat("#202226"), [0, y + 0.04, z], [width + 0.1, 0.08, 0.34]),
            shape("Light Bar L", "box", mat(left, "light"), [-half / 2, y + 0.15, z], [half - 0.04, 0.15, 0.28]),
            shape("Light Bar R", "box", mat(right, "light"), [half / 2, y + 0.15, z], [half - 0.04, 0.15, 0.28])]


def templates():
    """Everything scenes/cars.json holds."""
    return player_templates() + parked_templates()


def car_block(position, yaw=0, root="Cars"):
    """The 48 hidden player cars under /<root>, standing at `position`, and
    the controller fields that list them: one array per brand (variant 1
    first) and TotalCars (garage cars by index)."""
    garage = [garage_template(n) for n in range(1, len(GARAGE_CARS) + 1)]
    brands = [(array, [special_template(stem, v) for v in VARIANTS]) for array, stem, *_ in BRANDS]
    names = garage + [name for _, group in brands for name in group]
    children = [obj(name, template=name, active=False, position=position, rotation=yaw) for name in names]
    fields = {array: [f"/{root}/{name}" for name in group] for array, group in brands}
    fields["TotalCars"] = [f"/{root}/{name}" for name in garage]
    return obj(root, children=children), fields
