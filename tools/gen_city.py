#!/usr/bin/env python3
"""Builds assets/scenes/city.json, the city scene "3- DirorEzed".

    python3 tools/gen_city.py            # writes assets/scenes/city.json
    python3 tools/gen_city.py --check    # exits 1 when the committed file is stale

The city is a regular grid (8 x 8 blocks of 40 m, 12 m roads), so it is made
here rather than by hand; the output is committed and read by the game like
any other scene. Everything is deterministic: the same script gives the same
file, byte for byte.

Sections, in file order (each under a heading of that name):
    City plan                the grid, its nodes, poses on a road, what stands where
    Colours and materials
    Streets                  road templates, the street grid, the road graph
    Buildings and greenery   building templates, ordinary blocks, trees
    Landmarks                one builder per block kind that is not plain city
    Trade vehicles           ambulance, garbage truck, fire engine, taxi
    Trades                   mission places, spawn points, levels and their routes
    Story                    the starter dialogue and the storyboard texts
    The controller's bindings
    HUD, panels, popups, storyboards
    The scene                build_scene, the GameManager's fields, main

Where things come from:
    tools/scenegen/      the object, material and screen helpers, the writer
    tools/scenegen/cars.py   the player's and the parked cars
    tools/city_missions.py   the missions' components: every object the
                         missions hang behaviour on is built here through one
                         of its slot functions, which gets a small `ctx` dict
                         (the object's path and the paths it will need) and
                         returns the components, or a button's bindings, to
                         add; its `post_process` reworks the finished scene.

Templates (roads, buildings, coins, checkpoint gates) are written once under
"templates"; components a slot adds to a template reach every copy.

Scene paths worth knowing (all built below):
    /GameManager                 GameManager + AudioSource
    /FuelSystem                  FuelSystem
    /PlayerPosition              player start pose
    /Canvas/...                  HUD, panels, popups, storyboards (see build_scene)
    /Main Camera                 chase camera; child Direction Arrow (DirectionArrow)
    /Blimp                       Move, one round over the centre
    /MissionPlaces/<place name>  the eight mission-place trigger volumes, each
                                 with a child "Direction Marker" tagged "Directions"
    /TradeVehicles/<Ambulance|Truck|Firetruck|Taxi>
    /Missions/<group>/Level 1..3 level objects (routes, checkpoints, goal)
    /RoadGraph                   intersections and road segments as data
    template:GarageCar1..8, template:<Brand>_1..5
"""

import math
import random
import sys

import city_missions as missions
from scenegen import cars, citylook, figures, markers, pedestrians, replays, sound, traffic, trade_vehicles, writer
from scenegen.objects import box_collider, call, mat, minimap_marker, obj, r, renderer, shape
from scenegen.ui import (button, driving_buttons, image, keys_hint, label, modal, pause_modal, pin, rect_at,
                         rect_between, rect_fill, text, touch_button, ui, way_out_buttons)

# ---------------------------------------------------------------------------
# City plan
# ---------------------------------------------------------------------------

BLOCKS = 8
BLOCK = 40.0
ROAD = 12.0
PITCH = BLOCK + ROAD
HALF = BLOCKS * PITCH / 2          # node 0 sits at -HALF
LANE = 3.0                         # lane centre from the road's middle (drive on the right)
EDGE = HALF + ROAD / 2 + 30        # the city's outer boundary


def node_xz(i, j):
    return (-HALF + PITCH * i, -HALF + PITCH * j)


def node_index(i, j):
    return j * (BLOCKS + 1) + i


def block_rect(bx, bz):
    """x0, z0, x1, z1 of a block's ground (inside the roads)."""
    x0, z0 = node_xz(bx, bz)
    return (x0 + ROAD / 2, z0 + ROAD / 2, x0 + PITCH - ROAD / 2, z0 + PITCH - ROAD / 2)


def block_centre(bx, bz):
    x0, z0, x1, z1 = block_rect(bx, bz)
    return ((x0 + x1) / 2, (z0 + z1) / 2)


def yaw_of(dx, dz):
    return round(math.degrees(math.atan2(dx, dz)), 3)


def on_segment(a, b, t=0.5, lane=LANE, y=0.0):
    """A pose on the road from node a to node b: position t of the way, in
    the right-hand lane (lane > 0) or the middle (lane = 0), facing b."""
    ax, az = node_xz(*a)
    bx, bz = node_xz(*b)
    dx, dz = bx - ax, bz - az
    length = math.hypot(dx, dz)
    ux, uz = dx / length, dz / length
    # right of the heading: (uz, -ux)
    x = ax + dx * t + uz * lane
    z = az + dz * t - ux * lane
    return [r(x), r(y), r(z)], yaw_of(dx, dz)


def expand_path(corners):
    """Corner nodes -> every node along the straight runs between them."""
    path = [tuple(corners[0])]
    for c in corners[1:]:
        ci, cj = c
        pi, pj = path[-1]
        if ci != pi and cj != pj:
            raise ValueError(f"route corners {path[-1]} -> {c} are not on one road")
        step_i = (ci > pi) - (ci < pi)
        step_j = (cj > pj) - (cj < pj)
        while path[-1] != tuple(c):
            pi, pj = path[-1]
            path.append((pi + step_i, pj + step_j))
    return path


# What stands on which block. Everything not listed is ordinary city.
LANDMARK_BLOCKS = {
    (5, 4): "hospital",
    (2, 4): "fire_station",
    (4, 2): "taxi_rank",
    (5, 6): "car_park",
    (7, 0): "landfill",
    (1, 1): "stunt_arena",
    (6, 6): "police_station",
    (1, 6): "bus_depot",
    (3, 3): "central_park",
    (4, 4): "fountain_plaza",
    (6, 2): "market_square",
    (1, 4): "park",
}

# ---------------------------------------------------------------------------
# Colours and materials
# ---------------------------------------------------------------------------


GRASS = mat("#5f8f3e", "grass")
ASPHALT = mat("#3a3d42", "road")
LINE_WHITE = mat("#e8e8e0")
PAVEMENT = mat("#b9b3a6", "paving")
PAVING = mat("#cfc6b0")
CONCRETE = mat("#9a9a96")
DARK = mat("#2b2b2e")
GLASS = mat("#6f9fc8", "glass")
GLASS_DARK = mat("#3f5f7a", "glass")
WATER = mat("#3f7fb8", "water")
TRUNK = mat("#6b4a2e")
LEAVES = mat("#3f7a32")
LEAVES_DARK = mat("#2f5f2a")
RED = mat("#c62828")
WHITE = mat("#f2f2ee")
YELLOW = mat("#f2c230")
BLUE = mat("#2a5db0")
ORANGE = mat("#f07a18")
BROWN_EARTH = mat("#7a5a3a")
HEADLIGHT = mat("#fff6d8", "light")
TAILLIGHT = mat("#ff3020", "light")
FLAME = mat("#ff8a1a", "light")
FLAME_CORE = mat("#ffd84a", "light")
SMOKE = mat([0.2, 0.2, 0.22, 0.6])

# ---------------------------------------------------------------------------
# Streets
# ---------------------------------------------------------------------------


def road_templates():
    # One segment runs along +Z between two intersections; the instance
    # turns it for the east-west streets. The road surface draws its own
    # centre and edge lines along its long side.
    segment = obj("RoadSegment", tag="Road", children=[
        shape("Asphalt", "box", ASPHALT, [0, 0.03, 0], [ROAD, 0.06, BLOCK], shadows=False),
    ])
    # Intersections are plain asphalt: no lines across the junction.
    crossing = obj("Intersection", tag="Road", children=[
        shape("Asphalt", "box", mat("#3a3d42"), [0, 0.03, 0], [ROAD, 0.06, ROAD], shadows=False),
    ])
    stripes = []
    for k in range(5):
        x = -ROAD / 2 + 1.6 + k * 2.2
        stripes.append(shape(f"Zebra {k + 1}", "box", LINE_WHITE, [x, 0.065, ROAD / 2 + 1.5], [1.2, 0.01, 2.6],
                             shadows=False))
    crosswalk = obj("Crosswalk", children=stripes)
    return [segment, crossing, crosswalk]


def build_streets():
    segments, crossings = [], []
    n = BLOCKS + 1
    for j in range(n):
        for i in range(n):
            x, z = node_xz(i, j)
            crossings.append(obj(f"Crossing {i}-{j}", template="Intersection", position=[x, 0, z]))
    for j in range(n):
        for i in range(BLOCKS):
            (x0, z0), (x1, z1) = node_xz(i, j), node_xz(i + 1, j)
            segments.append(obj(f"Street {i}-{j} E", template="RoadSegment", position=[(x0 + x1) / 2, 0, z0],
                                rotation=90))
    for i in range(n):
        for j in range(BLOCKS):
            (x0, z0), (x1, z1) = node_xz(i, j), node_xz(i, j + 1)
            segments.append(obj(f"Avenue {i}-{j} N", template="RoadSegment", position=[x0, 0, (z0 + z1) / 2]))
    # Zebra crossings on the downtown approaches only: enough to read as a
    # city without a forest of stripes.
    zebras = []
    for j in range(2, 7):
        for i in range(2, 7):
            x, z = node_xz(i, j)
            for k, rot in enumerate((0, 90, 180, 270)):
                zebras.append(obj(f"Zebra {i}-{j}-{k}", template="Crosswalk", position=[x, 0, z], rotation=rot))
    return obj("Streets", children=[obj("Segments", children=segments), obj("Crossings", children=crossings),
                                    obj("Crosswalks", children=zebras)])


def build_road_graph():
    nodes, edges = [], []
    n = BLOCKS + 1
    for j in range(n):
        for i in range(n):
            x, z = node_xz(i, j)
            nodes.append([r(x), 0.0, r(z)])
    for j in range(n):
        for i in range(n):
            if i + 1 < n:
                edges.append([node_index(i, j), node_index(i + 1, j)])
            if j + 1 < n:
                edges.append([node_index(i, j), node_index(i, j + 1)])
    return obj("RoadGraph", [{"type": "RoadGraph", "Nodes": nodes, "Edges": edges, "RoadWidth": ROAD}])


# ---------------------------------------------------------------------------
# Buildings and greenery
# ---------------------------------------------------------------------------

WALL_COLOURS = ["#d8cbb0", "#b8a48a", "#c9c3bb", "#a7b0b8", "#d2b49a", "#9fa79a", "#e0d6c4", "#b9a0a0"]
TOWER_GLASS = ["#5f8fb8", "#4f7f98", "#6f8fa8", "#7fa0b0"]
HOUSE_COLOURS = ["#e8d8b8", "#f0e6d0", "#d8b8a0", "#c8d8d0", "#e8c8a8", "#d0c8e0"]
ROOF_COLOURS = ["#8a3a2a", "#5a4a48", "#6a5040", "#4a5a6a"]


def building_templates():
    """Unit-sized buildings (1 x 1 x 1, base at y = 0); an instance's scale
    makes it the size it is. Window bands are fractions of the height, so
    each kind keeps to a height range where they read as floors."""
    templates = []
    # Towers: glass with thin concrete floor bands, 30..70 m.
    for k, glass in enumerate(TOWER_GLASS):
        bands = [shape(f"Floor {f + 1}", "box", CONCRETE, [0, (f + 1) / 14, 0], [1.01, 0.012, 1.01])
                 for f in range(13)]
        templates.append(obj(f"Tower_{k}", [box_collider(center=(0, 0.5, 0))], tag="Building", children=[
            shape("Core", "box", mat(glass, "glass"), [0, 0.5, 0], [1, 1, 1]),
            shape("Crown", "box", DARK, [0, 1.01, 0], [0.9, 0.02, 0.9]),
        ] + bands))
    # Offices and flats: walls with window bands, 10..26 m.
    for k, wall in enumerate(WALL_COLOURS):
        floors = 5 if k % 2 == 0 else 4
        bands = [shape(f"Windows {f + 1}", "box", GLASS_DARK if k % 3 == 0 else GLASS,
                       [0, (f + 0.55) / floors, 0], [1.01, 0.45 / floors, 1.01]) for f in range(floors)]
        templates.append(obj(f"Office_{k}", [box_collider(center=(0, 0.5, 0))], tag="Building", children=[
            shape("Walls", "box", mat(wall), [0, 0.5, 0], [1, 1, 1]),
            shape("Roof", "box", mat("#6a6a68"), [0, 1.005, 0], [1.02, 0.01, 1.02]),
            shape("Roof Box", "box", CONCRETE, [0.2, 1.04, -0.15], [0.25, 0.07, 0.2]),
        ] + bands))
    # Houses with a pitched roof, 6..9 m.
    for k, wall in enumerate(HOUSE_COLOURS):
        roof = mat(ROOF_COLOURS[k % len(ROOF_COLOURS)])
        templates.append(obj(f"House_{k}", [box_collider(size=(1, 0.7, 1), center=(0, 0.35, 0))],
                             tag="Building", children=[
            shape("Walls", "box", mat(wall), [0, 0.35, 0], [1, 0.7, 1]),
            shape("Roof Front", "ramp", roof, [0, 0.85, 0.26], [1.08, 0.3, 0.54], rotation=[0, 180, 0]),
            shape("Roof Back", "ramp", roof, [0, 0.85, -0.26], [1.08, 0.3, 0.54]),
            shape("Door", "box", mat("#5a3a24"), [0, 0.14, 0.505], [0.16, 0.28, 0.02]),
            shape("Window L", "box", GLASS, [-0.28, 0.42, 0.505], [0.2, 0.16, 0.02]),
            shape("Window R", "box", GLASS, [0.28, 0.42, 0.505], [0.2, 0.16, 0.02]),
        ]))
    templates.append(obj("Tree", [box_collider(size=(0.6, 3, 0.6), center=(0, 1.5, 0))], children=[
        shape("Trunk", "cylinder", TRUNK, [0, 1.5, 0], [0.45, 3, 0.45]),
        shape("Crown", "sphere", LEAVES, [0, 4.2, 0], [3.6, 3.2, 3.6]),
    ]))
    templates.append(obj("Pine", [box_collider(size=(0.6, 3, 0.6), center=(0, 1.5, 0))], children=[
        shape("Trunk", "cylinder", TRUNK, [0, 1.5, 0], [0.4, 3, 0.4]),
        shape("Lower", "sphere", LEAVES_DARK, [0, 3.6, 0], [3.2, 2.4, 3.2]),
        shape("Upper", "sphere", LEAVES_DARK, [0, 5.4, 0], [2.0, 2.2, 2.0]),
    ]))
    templates.append(obj("StreetLamp", [box_collider(size=(0.3, 6, 0.3), center=(0, 3, 0))], children=[
        shape("Pole", "cylinder", DARK, [0, 3, 0], [0.18, 6, 0.18]),
        shape("Arm", "box", DARK, [0, 6, 0.6], [0.12, 0.12, 1.4]),
        shape("Lamp", "box", HEADLIGHT, [0, 5.9, 1.2], [0.4, 0.12, 0.5]),
    ]))
    return citylook.dress_buildings(templates)


def sidewalk(bx, bz, material=PAVEMENT):
    cx, cz = block_centre(bx, bz)
    return shape("Sidewalk", "box", material, [cx, 0.06, cz], [BLOCK, 0.12, BLOCK], shadows=False)


def district(bx, bz):
    d = max(abs(bx - 3.5), abs(bz - 3.5))
    if d < 2:
        return "downtown"
    if d < 3:
        return "midtown"
    return "suburb"


def ordinary_block(bx, bz, rng):
    """Buildings on a block of the plain city: towers downtown, offices and
    flats around them, houses with gardens at the edge."""
    x0, z0, x1, z1 = block_rect(bx, bz)
    cx, cz = block_centre(bx, bz)
    kids = [sidewalk(bx, bz)]
    kind = district(bx, bz)
    n = 0

    def add(template, x, z, w, h, d, rot=0):
        nonlocal n
        n += 1
        kids.append(obj(f"Building {n}", template=template, position=[x, 0.12, z], rotation=rot, scale=[w, h, d]))

    if kind == "downtown":
        if rng.random() < 0.45:
            add(f"Tower_{rng.randrange(len(TOWER_GLASS))}", cx, cz, 26 + rng.random() * 6, 40 + rng.random() * 32,
                26 + rng.random() * 6)
        else:
            for qx in (-1, 1):
                for qz in (-1, 1):
                    if rng.random() < 0.5:
                        add(f"Tower_{rng.randrange(len(TOWER_GLASS))}", cx + qx * 9.5, cz + qz * 9.5,
                            15 + rng.random() * 2, 28 + rng.random() * 30, 15 + rng.random() * 2)
                    else:
                        add(f"Office_{rng.randrange(len(WALL_COLOURS))}", cx + qx * 9.5, cz + qz * 9.5,
                            15 + rng.random() * 2, 14 + rng.random() * 12, 15 + rng.random() * 2)
    elif kind == "midtown":
        # A row of three along the longer street side and a courtyard.
        along_x = rng.random() < 0.5
        for k in (-1, 0, 1):
            h = 10 + rng.random() * 14
            t = f"Office_{rng.randrange(len(WALL_COLOURS))}"
            if along_x:
                add(t, cx + k * 12.5, z0 + 8, 11.5, h, 13)
                if rng.random() < 0.7:
                    add(t, cx + k * 12.5, z1 - 8, 11.5, 10 + rng.random() * 10, 13)
            else:
                add(t, x0 + 8, cz + k * 12.5, 13, h, 11.5)
                if rng.random() < 0.7:
                    add(t, x1 - 8, cz + k * 12.5, 13, 10 + rng.random() * 10, 11.5)
        kids.append(obj("Courtyard Tree", template="Tree", position=[cx, 0.12, cz]))
    else:
        # Four houses facing the streets, trees in the gardens.
        for qx in (-1, 1):
            for qz in (-1, 1):
                rot = 0 if qz > 0 else 180
                add(f"House_{rng.randrange(len(HOUSE_COLOURS))}", cx + qx * 10, cz + qz * 9,
                    10 + rng.random() * 3, 8 + rng.random() * 3, 9 + rng.random() * 2, rot)
        for qx in (-1, 1):
            kids.append(obj(f"Garden Tree {qx + 2}", template="Tree" if rng.random() < 0.6 else "Pine",
                            position=[cx + qx * 2.5, 0.12, cz + rng.uniform(-3, 3)]))
    return kids


def trees_in(x0, z0, x1, z1, rng, count, margin=3.0):
    kids = []
    for k in range(count):
        x = rng.uniform(x0 + margin, x1 - margin)
        z = rng.uniform(z0 + margin, z1 - margin)
        kids.append(obj(f"Tree {k + 1}", template="Tree" if rng.random() < 0.65 else "Pine",
                        position=[x, 0.12, z], rotation=rng.randrange(360)))
    return kids


def solid(name, material, position, scale, mesh="box", rotation=None):
    """A shape with a collider the size of the shape."""
    return shape(name, mesh, material, position, scale, rotation=rotation, extra=[box_collider()])


# ---------------------------------------------------------------------------
# Landmarks: one builder per block kind that is not plain city
# ---------------------------------------------------------------------------


def landmark_hospital(bx, bz, rng):
    x0, z0, x1, z1 = block_rect(bx, bz)
    cx, cz = block_centre(bx, bz)
    kids = [sidewalk(bx, bz, PAVING)]
    kids.append(obj("Hospital Building", [box_collider(size=(30, 26, 22), center=(0, 13, 0))],
                    position=[cx + 2, 0.12, cz + 3], tag="Building", children=[
        shape("Walls", "box", WHITE, [0, 13, 0], [30, 26, 22]),
        *[shape(f"Windows {f + 1}", "box", GLASS, [0, 3 + f * 4, 0], [30.2, 1.8, 22.2]) for f in range(6)],
        shape("Cross V", "box", RED, [0, 21, -11.2], [2.2, 7, 0.3]),
        shape("Cross H", "box", RED, [0, 21, -11.25], [7, 2.2, 0.3]),
        shape("Helipad", "cylinder", DARK, [0, 26.1, 0], [14, 0.2, 14]),
        shape("Helipad H", "box", WHITE, [0, 26.25, 0], [5, 0.05, 1.2]),
        shape("Helipad H L", "box", WHITE, [-2.2, 26.25, 0], [0.8, 0.05, 6]),
        shape("Helipad H R", "box", WHITE, [2.2, 26.25, 0], [0.8, 0.05, 6]),
    ]))
    kids.append(obj("Emergency Canopy", position=[cx, 0.12, z0 + 4], children=[
        shape("Roof", "box", mat("#d9dde2"), [0, 4.2, 0], [16, 0.5, 6]),
        solid("Post L", CONCRETE, [-7.5, 2, 2.5], [0.5, 4, 0.5]),
        solid("Post R", CONCRETE, [7.5, 2, 2.5], [0.5, 4, 0.5]),
        shape("Sign", "box", RED, [0, 5, -0.5], [10, 1.4, 0.4]),
        shape("Sign Light", "box", mat("#ffffff", "light"), [0, 5, -0.75], [8, 0.6, 0.1]),
    ]))
    kids += trees_in(x0, z1 - 6, x1, z1, rng, 4, margin=2)
    return kids


def landmark_fire_station(bx, bz, rng):
    x0, z0, x1, z1 = block_rect(bx, bz)
    cx, cz = block_centre(bx, bz)
    brick = mat("#a5402e")
    kids = [sidewalk(bx, bz, PAVING)]
    doors = [shape(f"Garage Door {k + 1}", "box", mat("#e8e4da"), [-9 + k * 9, 3, 8.1], [7, 6, 0.2])
             for k in range(3)]
    kids.append(obj("Fire Station", [box_collider(size=(30, 10, 16), center=(0, 5, 0))],
                    position=[cx, 0.12, cz + 6], tag="Building", children=[
        shape("Walls", "box", brick, [0, 5, 0], [30, 10, 16]),
        shape("Trim", "box", WHITE, [0, 8, 0], [30.2, 0.6, 16.2]),
        shape("Roof", "box", DARK, [0, 10.1, 0], [30.4, 0.3, 16.4]),
        *doors,
        shape("Sign", "box", RED, [0, 8.9, 8.25], [14, 1.2, 0.2]),
        shape("Sign Light", "box", mat("#fff2b0", "light"), [0, 8.9, 8.4], [12, 0.5, 0.1]),
    ]))
    kids.append(obj("Hose Tower", [box_collider(size=(5, 20, 5), center=(0, 10, 0))],
                    position=[x0 + 5, 0.12, z0 + 6], tag="Building", children=[
        shape("Walls", "box", brick, [0, 10, 0], [5, 20, 5]),
        shape("Cap", "box", WHITE, [0, 20.3, 0], [5.6, 0.6, 5.6]),
        shape("Siren", "cylinder", RED, [0, 21, 0], [1.2, 1, 1.2]),
    ]))
    kids.append(shape("Apron", "box", CONCRETE, [cx, 0.13, z1 - 3], [28, 0.02, 6], shadows=False))
    return kids


def landmark_taxi_rank(bx, bz, rng):
    x0, z0, x1, z1 = block_rect(bx, bz)
    cx, cz = block_centre(bx, bz)
    kids = [sidewalk(bx, bz, PAVING)]
    kids.append(obj("Taxi Shelter", position=[cx, 0.12, z0 + 8], children=[
        shape("Roof", "box", YELLOW, [0, 3.4, 0], [20, 0.4, 5]),
        solid("Post 1", DARK, [-9.5, 1.7, 2], [0.3, 3.4, 0.3]),
        solid("Post 2", DARK, [9.5, 1.7, 2], [0.3, 3.4, 0.3]),
        solid("Back Wall", GLASS, [0, 1.7, -2.3], [20, 3.4, 0.2]),
        solid("Bench", mat("#6b4a2e"), [0, 0.45, -1.4], [12, 0.9, 0.8]),
    ]))
    kids.append(obj("Taxi Pylon", [box_collider(size=(2, 10, 2), center=(0, 5, 0))], tag="Building",
                    position=[x1 - 4, 0.12, z0 + 4], children=[
        shape("Pole", "box", DARK, [0, 4, 0], [1, 8, 1]),
        shape("Sign", "box", YELLOW, [0, 8.8, 0], [3.4, 2.2, 1.2]),
        shape("Sign Band", "box", mat("#1a1a1a"), [0, 8.8, 0], [3.5, 0.5, 1.25]),
    ]))
    for k in range(4):
        kids.append(obj(f"Waiting Cab {k + 1}", template="ParkedTaxi", position=[x0 + 6 + k * 7.5, 0.12, cz + 6],
                        rotation=180))
    for k in range(5):
        kids.append(shape(f"Bay Line {k + 1}", "box", LINE_WHITE, [x0 + 2.25 + k * 7.5, 0.135, cz + 6],
                          [0.15, 0.01, 5.5], shadows=False))
    kids += trees_in(x0, z1 - 7, x1, z1, rng, 3, margin=2)
    return kids


CAR_PARK_BAYS_X = [8.0 + k * 3.6 for k in range(9)]   # bay centres from the block's west edge


def car_park_bay(row, k):
    """Centre of a bay: row 0 faces north (south row), row 1 faces south."""
    x0, z0, x1, z1 = block_rect(*CAR_PARK_BLOCK)
    x = x0 + CAR_PARK_BAYS_X[k]
    z = z0 + (9 if row == 0 else 31)
    return x, z


CAR_PARK_BLOCK = (5, 6)
CAR_PARK_PARKED = {(0, 0), (0, 1), (0, 3), (0, 5), (0, 6), (1, 0), (1, 2), (1, 3), (1, 5), (1, 7), (1, 8)}
# The two vans either side of the tight bay of level 2.
CAR_PARK_VANS = {(0, 3), (0, 5)}


def landmark_car_park(bx, bz, rng):
    x0, z0, x1, z1 = block_rect(bx, bz)
    cx, cz = block_centre(bx, bz)
    kids = [shape("Lot", "box", mat("#4a4d52"), [cx, 0.05, cz], [BLOCK, 0.1, BLOCK], shadows=False)]
    # Low walls all round, open on the west side where the drive-in is.
    wall = mat("#8a8f96")
    kids.append(solid("Wall N", wall, [cx, 0.6, z1 - 0.3], [BLOCK, 1.2, 0.4]))
    kids.append(solid("Wall S", wall, [cx, 0.6, z0 + 0.3], [BLOCK, 1.2, 0.4]))
    kids.append(solid("Wall E", wall, [x1 - 0.3, 0.6, cz], [0.4, 1.2, BLOCK]))
    kids.append(solid("Wall W1", wall, [x0 + 0.3, 0.6, z0 + 7], [0.4, 1.2, 14]))
    kids.append(solid("Wall W2", wall, [x0 + 0.3, 0.6, z1 - 7], [0.4, 1.2, 14]))
    kids.append(obj("P Sign", [box_collider(size=(1, 8, 1), center=(0, 4, 0))], position=[x0 + 1.5, 0.1, z1 - 3],
                    children=[
        shape("Pole", "box", DARK, [0, 3.5, 0], [0.5, 7, 0.5]),
        shape("Sign", "box", BLUE, [0, 7.5, 0], [3, 3, 0.6]),
        shape("P", "box", mat("#ffffff", "light"), [0, 7.5, 0.31], [0.8, 2.2, 0.05]),
    ]))
    for row in (0, 1):
        for k in range(len(CAR_PARK_BAYS_X) + 1):
            x = x0 + CAR_PARK_BAYS_X[0] - 1.8 + k * 3.6
            z = z0 + (9 if row == 0 else 31)
            kids.append(shape(f"Bay Line {row}-{k}", "box", LINE_WHITE, [x, 0.105, z], [0.15, 0.01, 5.4],
                              shadows=False))
    palette = cars.PARKED_COLOURS
    for (row, k) in sorted(CAR_PARK_PARKED):
        x, z = car_park_bay(row, k)
        t = "ParkedVan" if (row, k) in CAR_PARK_VANS else f"ParkedCar_{(row * 5 + k) % len(palette)}"
        kids.append(obj(f"Parked Car {row}-{k}", template=t,
                        position=[x, 0.1, z], rotation=0 if row == 0 else 180))
    return kids


def landmark_landfill(bx, bz, rng):
    x0, z0, x1, z1 = block_rect(bx, bz)
    cx, cz = block_centre(bx, bz)
    kids = [shape("Earth", "box", BROWN_EARTH, [cx, 0.05, cz], [BLOCK, 0.1, BLOCK], shadows=False)]
    colours = ["#6a5a3a", "#5a6a3a", "#7a6a5a", "#4a4a40"]
    for k in range(7):
        x = rng.uniform(x0 + 8, x1 - 8)
        z = rng.uniform(z0 + 8, z1 - 12)
        s = rng.uniform(7, 13)
        kids.append(shape(f"Mound {k + 1}", "sphere", mat(colours[k % 4]), [x, 0, z], [s, s * 0.55, s * 1.1],
                          extra=[box_collider(size=(0.7, 0.9, 0.7))]))
    junk = ["#c03030", "#3050c0", "#e0e0e0", "#30a050", "#e0a020"]
    for k in range(18):
        x = rng.uniform(x0 + 4, x1 - 4)
        z = rng.uniform(z0 + 4, z1 - 14)
        kids.append(shape(f"Junk {k + 1}", "box", mat(junk[k % 5]), [x, 0.6, z],
                          [rng.uniform(0.8, 2), rng.uniform(0.6, 1.2), rng.uniform(0.8, 2)],
                          rotation=[0, rng.randrange(360), rng.uniform(-15, 15)]))
    kids.append(obj("Crusher", [box_collider(size=(12, 9, 8), center=(0, 4.5, 0))], tag="Building",
                    position=[cx + 10, 0.1, z1 - 6], children=[
        shape("Walls", "box", mat("#5a6a78"), [0, 4.5, 0], [12, 9, 8]),
        shape("Stripe", "box", YELLOW, [0, 6, 4.05], [12, 1, 0.1]),
        shape("Chute", "ramp", mat("#3a3a3a"), [-8, 2, 0], [4, 4, 6], rotation=[0, 90, 0]),
    ]))
    fence = mat("#7a7a70")
    kids.append(solid("Fence E", fence, [x1 - 0.2, 1.2, cz], [0.2, 2.4, BLOCK]))
    kids.append(solid("Fence S", fence, [cx, 1.2, z0 + 0.2], [BLOCK, 2.4, 0.2]))
    return kids


def landmark_stunt_arena(bx, bz, rng):
    x0, z0, x1, z1 = block_rect(bx, bz)
    cx, cz = block_centre(bx, bz)
    kids = [shape("Arena Floor", "box", mat("#6a6f75"), [cx, 0.05, cz], [BLOCK, 0.1, BLOCK], shadows=False)]
    kids.append(solid("Ramp 1", ORANGE, [cx - 8, 1.0, cz], [6, 2, 9], mesh="ramp", rotation=[0, 90, 0]))
    kids.append(solid("Ramp 2", mat("#f0f0f0"), [cx + 9, 1.5, cz + 8], [6, 3, 10], mesh="ramp",
                      rotation=[0, -90, 0]))
    for k in range(10):
        a = k / 10 * 2 * math.pi
        kids.append(shape(f"Tyre Stack {k + 1}", "wheel", DARK, [cx + 15 * math.cos(a), 0.6, cz + 15 * math.sin(a)],
                          [0.5, 1.2, 1.2], rotation=[0, 0, 90], extra=[box_collider()]))
    for k in range(8):
        kids.append(shape(f"Cone {k + 1}", "cylinder", ORANGE, [cx - 14 + k * 4, 0.45, cz - 12], [0.5, 0.9, 0.5]))
    kids.append(obj("Start Arch", position=[cx, 0.1, z0 + 3], children=[
        solid("Leg L", RED, [-6, 3, 0], [0.8, 6, 0.8]),
        solid("Leg R", RED, [6, 3, 0], [0.8, 6, 0.8]),
        shape("Banner", "box", mat("#ffdd33", "light"), [0, 6.3, 0], [13, 1.4, 0.6]),
    ]))
    return kids


def landmark_police_station(bx, bz, rng):
    x0, z0, x1, z1 = block_rect(bx, bz)
    cx, cz = block_centre(bx, bz)
    kids = [sidewalk(bx, bz, PAVING)]
    kids.append(obj("Police Station", [box_collider(size=(26, 12, 18), center=(0, 6, 0))], tag="Building",
                    position=[cx, 0.12, cz + 4], children=[
        shape("Walls", "box", mat("#e8ecf2"), [0, 6, 0], [26, 12, 18]),
        shape("Band", "box", BLUE, [0, 9, 0], [26.2, 1.4, 18.2]),
        *[shape(f"Windows {f + 1}", "box", GLASS_DARK, [0, 2.8 + f * 3.6, 0], [26.2, 1.4, 18.2]) for f in range(2)],
        shape("Light Red", "box", mat("#ff2020", "light"), [-1.2, 12.4, -9], [2, 0.6, 0.6]),
        shape("Light Blue", "box", mat("#2050ff", "light"), [1.2, 12.4, -9], [2, 0.6, 0.6]),
    ]))
    for k in range(2):
        kids.append(obj(f"Patrol Car {k + 1}", template="ParkedPolice", position=[x0 + 10 + k * 6, 0.12, z0 + 5],
                        rotation=180))
    return kids


def landmark_bus_depot(bx, bz, rng):
    x0, z0, x1, z1 = block_rect(bx, bz)
    cx, cz = block_centre(bx, bz)
    kids = [shape("Yard", "box", mat("#55585e"), [cx, 0.05, cz], [BLOCK, 0.1, BLOCK], shadows=False)]
    kids.append(obj("Bus Hangar", [box_collider(size=(34, 9, 14), center=(0, 4.5, 0))], tag="Building",
                    position=[cx, 0.1, z1 - 8], children=[
        shape("Walls", "box", mat("#c8ccd0"), [0, 4.5, 0], [34, 9, 14]),
        shape("Roof", "ramp", mat("#6a7480"), [0, 10, 0], [34.4, 2, 14.4], rotation=[0, 0, 0]),
        *[shape(f"Door {k + 1}", "box", DARK, [-11 + k * 11, 3.2, -7.05], [8, 6.4, 0.1]) for k in range(3)],
    ]))
    bus = mat("#1f7ad0")
    for k in range(2):
        kids.append(obj(f"Bus {k + 1}", [box_collider(size=(2.6, 3.2, 11), center=(0, 1.7, 0))],
                        position=[x0 + 8 + k * 5, 0.1, cz - 6], children=[
            shape("Body", "van", bus, [0, 1.7, 0], [2.6, 3.0, 11]),
            shape("Stripe", "box", WHITE, [0, 1.2, 0], [2.65, 0.4, 11.05]),
        ]))
    kids.append(obj("Shelter", position=[x1 - 6, 0.1, z0 + 4], children=[
        shape("Roof", "box", bus, [0, 2.8, 0], [6, 0.3, 2.4]),
        solid("Back", GLASS, [0, 1.4, -1.1], [6, 2.8, 0.15]),
    ]))
    return kids


def landmark_park(bx, bz, rng, pond=True):
    x0, z0, x1, z1 = block_rect(bx, bz)
    cx, cz = block_centre(bx, bz)
    kids = [shape("Lawn", "box", mat("#6fa24a", "grass"), [cx, 0.06, cz], [BLOCK, 0.12, BLOCK], shadows=False),
            shape("Path NS", "box", PAVING, [cx, 0.125, cz], [3, 0.01, BLOCK], shadows=False),
            shape("Path EW", "box", PAVING, [cx, 0.125, cz], [BLOCK, 0.01, 3], shadows=False)]
    if pond:
        kids.append(shape("Pond", "cylinder", WATER, [cx + 9, 0.13, cz + 9], [12, 0.04, 9], shadows=False))
    for qx in (-1, 1):
        for qz in (-1, 1):
            if pond and qx > 0 and qz > 0:
                continue
            qx0 = cx if qx > 0 else x0
            qz0 = cz if qz > 0 else z0
            kids += [dict(t, name=f"{t['name']} {qx}{qz}") for t in trees_in(qx0 + 2, qz0 + 2, qx0 + BLOCK / 2 - 2,
                                                                             qz0 + BLOCK / 2 - 2, rng, 3)]
    for k, (dx, dz) in enumerate(((-4, 6), (6, -4), (-6, -4))):
        kids.append(solid(f"Bench {k + 1}", mat("#7a5236"), [cx + dx, 0.45, cz + dz], [2.4, 0.5, 0.7]))
    return kids


def landmark_fountain_plaza(bx, bz, rng):
    x0, z0, x1, z1 = block_rect(bx, bz)
    cx, cz = block_centre(bx, bz)
    kids = [sidewalk(bx, bz, PAVING)]
    kids.append(obj("Fountain", [box_collider(size=(12, 1.2, 12), center=(0, 0.6, 0))], position=[cx, 0.12, cz],
                    children=[
        shape("Basin", "cylinder", mat("#d8d2c4"), [0, 0.4, 0], [13, 0.8, 13]),
        shape("Water", "cylinder", WATER, [0, 0.7, 0], [12, 0.1, 12], shadows=False),
        shape("Column", "cylinder", mat("#e4ded0"), [0, 2, 0], [1.4, 3.2, 1.4]),
        shape("Bowl", "cylinder", mat("#d8d2c4"), [0, 3.6, 0], [4, 0.4, 4]),
        shape("Spray", "sphere", mat([0.75, 0.88, 1.0, 0.6], "water"), [0, 4.5, 0], [2.4, 1.6, 2.4]),
    ]))
    kids.append(obj("Statue", [box_collider(size=(3, 6, 3), center=(0, 3, 0))], position=[cx, 0.12, z1 - 6],
                    children=[
        shape("Plinth", "box", mat("#a8a090"), [0, 1.2, 0], [3, 2.4, 3]),
        shape("Figure", "capsule", mat("#6b7f5a"), [0, 4.2, 0], [1.4, 3.6, 1.4]),
    ]))
    for k in range(8):
        a = k / 8 * 2 * math.pi
        kids.append(obj(f"Lamp {k + 1}", template="StreetLamp", position=[cx + 13 * math.cos(a), 0.12,
                                                                          cz + 13 * math.sin(a)],
                        rotation=math.degrees(-a) - 90))
    return kids


def landmark_market_square(bx, bz, rng):
    x0, z0, x1, z1 = block_rect(bx, bz)
    cx, cz = block_centre(bx, bz)
    kids = [sidewalk(bx, bz, PAVING)]
    canopy = ["#d04040", "#f0c040", "#4080d0", "#40a060", "#e07030", "#a050c0"]
    for k in range(12):
        x = x0 + 7 + (k % 4) * 8.5
        z = z0 + 9 + (k // 4) * 11
        kids.append(obj(f"Stall {k + 1}", [box_collider(size=(4, 2.6, 3), center=(0, 1.3, 0))],
                        position=[x, 0.12, z], children=[
            shape("Counter", "box", mat("#8a6a4a"), [0, 0.5, 0], [4, 1, 3]),
            shape("Canopy", "ramp", mat(canopy[k % len(canopy)]), [0, 2.6, 0], [4.4, 0.8, 3.4]),
        ]))
    return kids


LANDMARK_BUILDERS = {
    "hospital": landmark_hospital,
    "fire_station": landmark_fire_station,
    "taxi_rank": landmark_taxi_rank,
    "car_park": landmark_car_park,
    "landfill": landmark_landfill,
    "stunt_arena": landmark_stunt_arena,
    "police_station": landmark_police_station,
    "bus_depot": landmark_bus_depot,
    "central_park": landmark_park,
    "park": lambda bx, bz, rng: landmark_park(bx, bz, rng, pond=False),
    "fountain_plaza": landmark_fountain_plaza,
    "market_square": landmark_market_square,
}


def build_blocks(rng):
    blocks = []
    for bz in range(BLOCKS):
        for bx in range(BLOCKS):
            kind = LANDMARK_BLOCKS.get((bx, bz))
            if kind:
                kids = LANDMARK_BUILDERS[kind](bx, bz, rng)
                name = f"Block {bx}-{bz} {kind.replace('_', ' ').title()}"
            else:
                kids = ordinary_block(bx, bz, rng)
                name = f"Block {bx}-{bz}"
            blocks.append(obj(name, children=kids))
    return obj("Blocks", children=blocks)


def build_outskirts(rng):
    """Grass all round, a tree line and walls at the edge so nobody drives
    off the world."""
    kids = [shape("Ground", "box", GRASS, [0, -0.5, 0], [2 * EDGE + 200, 1, 2 * EDGE + 200], shadows=False,
                  extra=[box_collider()])]
    kids[0]["tag"] = "Ground"
    wall = EDGE
    for name, pos, size in (("Edge N", [0, 3, wall], [2 * wall, 6, 1]), ("Edge S", [0, 3, -wall], [2 * wall, 6, 1]),
                            ("Edge E", [wall, 3, 0], [1, 6, 2 * wall]), ("Edge W", [-wall, 3, 0], [1, 6, 2 * wall])):
        kids.append(obj(name, [box_collider()], position=pos, scale=size))
    trees = []
    ring = HALF + ROAD / 2 + 12
    k = 0
    for side in range(4):
        for s in range(-10, 11):
            along = s * (2 * ring) / 20
            x, z = [(along, ring), (along, -ring), (ring, along), (-ring, along)][side]
            x += rng.uniform(-3, 3)
            z += rng.uniform(-3, 3)
            k += 1
            trees.append(obj(f"Edge Tree {k}", template="Pine" if k % 3 else "Tree", position=[x, 0, z],
                             rotation=rng.randrange(360)))
    kids.append(obj("Tree Line", children=trees))
    # Hills beyond the trees give the horizon some shape.
    for k in range(14):
        a = k / 14 * 2 * math.pi
        d = EDGE + 60
        kids.append(shape(f"Hill {k + 1}", "sphere", mat("#4f7a38", "grass"), [d * math.cos(a), -6, d * math.sin(a)],
                          [90, 40 + 14 * math.sin(k * 1.7), 90], shadows=False))
    return obj("Outskirts", children=kids)


def build_street_lamps():
    lamps = []
    for j in range(1, BLOCKS):
        for i in range(1, BLOCKS):
            x, z = node_xz(i, j)
            lamps.append(obj(f"Lamp {i}-{j}", template="StreetLamp", position=[x - ROAD / 2 - 1, 0.12,
                                                                              z - ROAD / 2 - 1], rotation=45))
    return obj("Street Lamps", children=lamps)


# ---------------------------------------------------------------------------
# Trade vehicles
# ---------------------------------------------------------------------------

TRIM = cars.TRIM


def trade_vehicle(name, position, yaw):
    """The four mission vehicles, each built to look like what it is."""
    root = f"/TradeVehicles/{name}"
    kids, comps = trade_vehicles.parts(name, root)
    comps += missions.slot_trade_vehicle({"name": name, "path": f"/TradeVehicles/{name}", "manager": "/GameManager"})
    if name in SIRENS:
        comps.append(sound.siren(SIRENS[name]))
    return obj(name, comps, tag="Player", active=False, position=position, rotation=yaw, children=kids)


# ---------------------------------------------------------------------------
# Trades: mission places, spawn points, levels and rewards
# ---------------------------------------------------------------------------

# Segment (from node, to node) a place or spawn sits on; places straddle the
# whole road, spawns stand in the right-hand lane facing the second node.
TRADES = {
    "hospital": dict(place="Hospital Mode", tag="HospitalMode", place_field="AmbulancePlace",
                     place_seg=((5, 4), (5, 5)), colour="#ff4040", label="Hospital",
                     spawn_field="AmbulanceSpawn", spawn_seg=((6, 5), (5, 5)), vehicle="Ambulance",
                     group="AmbulanceMissions", levels_field="AMB_Levels",
                     reward_field="AmbulanceReward", rewards=[300, 450, 650],
                     storyboards=["AmbulanceModeScene1", "AmbulanceModeScene2", "AmbulanceModeScene3"],
                     popups=["StarterMissionPopup", "StarterMissionPopup2", "StarterMissionPopup3"]),
    "garbage": dict(place="Truck Mode", tag="TruckMode", place_field="TruckPlace",
                    place_seg=((7, 1), (8, 1)), colour="#40c040", label="Landfill",
                    spawn_field="TruckSpawn", spawn_seg=((7, 0), (7, 1)), vehicle="Truck",
                    group="TruckMissions", levels_field="Garb_Levels",
                    reward_field="truckparkreward", rewards=[250, 400, 600],
                    storyboards=["GarbageModeScene1", "GarbageModeScene2", "GarbageModeScene3"],
                    popups=["StarterGarbageMission1Popup", "StarterGarbageMission2Popup",
                            "StarterGarbageMission3Popup"]),
    "fire": dict(place="Fire Truck Mode", tag="FireTruckMode", place_field="FireTruckPlace",
                 place_seg=((3, 5), (3, 4)), colour="#ff8020", label="Fire Station",
                 spawn_field="FireTruckSpawn", spawn_seg=((2, 5), (3, 5)), vehicle="Firetruck",
                 group="FireTruckMissions", levels_field="Firetruck_Levels",
                 reward_field="firetruckreward", rewards=[350, 500, 750],
                 storyboards=["FireTruckSceneMode", "FireTruckSceneMode2", "FireTruckSceneMode3"],
                 popups=["StarterFiretruckMission1Popup", "StarterFiretruckMission2Popup",
                         "StarterFiretruckMission3Popup"]),
    "taxi": dict(place="Taxi Mode", tag="TaxiMode", place_field="TaxiPlace",
                 place_seg=((4, 3), (5, 3)), colour="#f2c230", label="Taxi Rank",
                 spawn_field="TaxiSpawn", spawn_seg=((5, 2), (4, 2)), vehicle="Taxi",
                 group="TaxiMissions", levels_field="Taxi_Levels",
                 reward_field="taxireward", rewards=[200, 350, 550],
                 storyboards=["taxiSceneMode", "taxiSceneMode2", "taxiSceneMode3"],
                 popups=["StartertaxiMission1Popup", "StartertaxiMission2Popup", "StartertaxiMission3Popup"]),
    "carpark": dict(place="CarParking Mode", tag="CarParkMode", place_field="CarParkPlace",
                    place_seg=((5, 6), (6, 6)), colour="#40a0ff", label="Car Park",
                    spawn_field="CarParkSpawn", spawn_seg=((1, 5), (2, 5)), vehicle=None,
                    group="CarParkMissions", levels_field="CarPark_Levels",
                    reward_field="carparkreward", rewards=[150, 300, 500],
                    storyboards=["CarparkSceneMode", "CarparkSceneMode2", "CarparkSceneMode3"],
                    popups=["StartercarparkMission1Popup", "StartercarparkMission2Popup",
                            "StartercarparkMission3Popup"]),
}
TRADE_ORDER = ["hospital", "garbage", "fire", "taxi", "carpark"]

# The places no story step shows: they stand ready for the stunt and police
# runs and stay hidden in the city.
OTHER_PLACES = [
    dict(place="Police Mode", tag="PolicMode", place_field="police_CarPlace", place_seg=((6, 6), (7, 6)),
         colour="#4060ff", label="Police", group="police_Missions"),
    dict(place="Bus Mode", tag="BusMode", place_field="BusPlace", place_seg=((2, 6), (2, 7)),
         colour="#20a0d0", label="Bus Depot", group="BusMissions"),
    dict(place="Stunt Mode", tag="StuntMode", place_field="StuntPlace", place_seg=((2, 1), (2, 2)),
         colour="#ff40ff", label="Stunts", group="StuntMissions"),
]

PLAYER_START = ((4, 3), (4, 4), 0.5)

# Each level: corner nodes of the route (the first run is the trade's spawn
# street), the street of the pick-up point "Parking 1" for the ambulance and
# taxi, and where the goal stands when it is not on the last street.
LEVELS = {
    "hospital": [
        dict(corners=[(6, 5), (2, 5), (2, 7), (4, 7), (4, 4), (6, 4)], pickup=((2, 6), (2, 7))),
        dict(corners=[(6, 5), (5, 5), (5, 6), (8, 6), (8, 2), (6, 2), (6, 4), (5, 4)], pickup=((8, 3), (8, 2))),
        dict(corners=[(6, 5), (1, 5), (1, 2), (0, 2), (0, 1), (4, 1), (4, 4), (6, 4)], pickup=((0, 2), (0, 1))),
    ],
    "garbage": [
        dict(corners=[(7, 0), (7, 2), (5, 2), (5, 1), (8, 1), (8, 0), (7, 0)]),
        dict(corners=[(7, 0), (7, 6), (8, 6), (8, 0), (7, 0)]),
        dict(corners=[(7, 0), (7, 2), (2, 2), (2, 6), (6, 6), (6, 3), (8, 3), (8, 0), (7, 0)]),
    ],
    "fire": [
        dict(corners=[(2, 5), (3, 5), (3, 7), (5, 7), (5, 5), (4, 5)], fire=(4, 5)),
        dict(corners=[(2, 5), (3, 5), (3, 2), (6, 2), (7, 2)], fire=(6, 1)),
        dict(corners=[(2, 5), (3, 5), (3, 7), (1, 7), (1, 2), (5, 2), (5, 3)], fire=(5, 3), tall=True),
    ],
    "taxi": [
        dict(corners=[(5, 2), (3, 2), (3, 0), (1, 0), (1, 3), (4, 3)], pickup=((2, 0), (1, 0))),
        dict(corners=[(5, 2), (4, 2), (4, 0), (6, 0), (6, 3), (8, 3), (8, 5), (7, 5)], pickup=((5, 0), (6, 0))),
        dict(corners=[(5, 2), (4, 2), (4, 6), (4, 8), (0, 8), (0, 6)], pickup=((4, 5), (4, 6))),
    ],
    "carpark": [
        dict(corners=[(1, 5), (2, 5), (4, 5), (4, 6), (5, 6), (5, 7)], bay=(0, 8)),
        dict(corners=[(1, 5), (2, 5), (2, 7), (5, 7), (5, 6)], bay=(0, 4)),
        dict(corners=[(1, 5), (2, 5), (2, 2), (4, 2), (4, 1), (7, 1), (7, 6), (5, 6), (5, 7)], bay=(1, 6)),
    ],
}


# The vehicles that sound a siren on their trade's missions, with the trade's flag.
SIRENS = {"Ambulance": "HospitalMode", "Firetruck": "FireTruckMode"}


def traffic_keep_clear():
    """The lanes (node index pairs) no traffic drives: where a mission
    place, a pick-up, a spawn point, a goal or the player's start stands."""
    lanes = []

    def lane(a, b, both=False):
        lanes.append((node_index(*a), node_index(*b)))
        if both:
            lanes.append((node_index(*b), node_index(*a)))

    for plan in [TRADES[k] for k in TRADE_ORDER] + OTHER_PLACES:
        lane(*plan["place_seg"], both=True)
    for key in TRADE_ORDER:
        lane(*TRADES[key]["spawn_seg"])
        for plan in LEVELS[key]:
            path = expand_path(plan["corners"])
            if plan.get("pickup"):
                lane(*plan["pickup"], both=True)
            if plan.get("bay") is None:
                lane(path[-2], path[-1])
    lane(PLAYER_START[0], PLAYER_START[1])
    return lanes


def with_traffic(scene):
    """The traffic goes on the finished road graph (the missions add the car
    park's drive-in to it)."""
    graph = next(o for o in scene["objects"] if o["name"] == "RoadGraph")["components"][0]
    scene["objects"].append(traffic.build(graph["Nodes"], graph["Edges"], traffic_keep_clear(), ROAD,
                                          (BLOCKS + 1) ** 2, "/RoadGraph"))
    return scene


def place_object(plan):
    (a, b) = plan["place_seg"]
    pos, yaw = on_segment(a, b, 0.5, lane=0)
    colour = plan["colour"]
    comps = [box_collider(size=(ROAD, 4, 8), center=(0, 2, 0), trigger=True),
             minimap_marker(colour, size=1.6) | {"icon": "star", "label": plan["label"]}]
    kids = [*markers.place_looks(colour, plan["tag"]),
            # The chase camera's arrow heads for whichever place is shown.
            obj("Direction Marker", tag="Directions", position=[0, 1, 0])]
    return obj(plan["place"], comps, tag=plan["tag"], position=pos, rotation=yaw, children=kids)


def pose_object(name, seg, t=0.35):
    (a, b) = seg
    pos, yaw = on_segment(a, b, t, lane=LANE, y=0.3)
    return obj(name, position=pos, rotation=yaw)


def pickup_templates():
    coin = obj("Coin", [box_collider(size=(1.8, 2, 1.8), center=(0, 1, 0), trigger=True)], tag="Pickup",
               children=markers.coin_looks())
    cash = obj("Cash", [box_collider(size=(1.8, 2, 1.8), center=(0, 1, 0), trigger=True)], tag="Pickup",
               children=markers.cash_looks())
    gate = obj("CheckpointGate", [box_collider(size=(ROAD, 5, 3), center=(0, 2.5, 0), trigger=True),
                                  minimap_marker("#ffd030", size=1.3) | {"icon": "flag"}], tag="Checkpoint",
               children=markers.checkpoint_looks(ROAD))
    stop = obj("PickupPoint", [box_collider(size=(ROAD, 4, 6), center=(0, 2, 0), trigger=True),
                               minimap_marker("#40e0ff", size=1.5) | {"icon": "dot", "label": "Pick-up"}],
               tag="Checkpoint", children=markers.pickup_pad_looks(ROAD))
    goal = obj("ParkingGoal", [box_collider(size=(3.2, 1.1, 0.6), center=(0, 0.55, 2.7)),
                               minimap_marker("#40ff60", size=1.6) | {"icon": "flag", "label": "Goal"}],
               tag="Parking", children=[
        shape("Bay", "box", mat([0.2, 1.0, 0.35, 0.5], "light"), [0, 0.08, 0], [3.0, 0.04, 5.2], shadows=False),
        shape("Line L", "box", LINE_WHITE, [-1.6, 0.09, 0], [0.15, 0.02, 5.6], shadows=False),
        shape("Line R", "box", LINE_WHITE, [1.6, 0.09, 0], [0.15, 0.02, 5.6], shadows=False),
        shape("Barrier", "box", mat("#f0d020"), [0, 0.55, 2.7], [3.2, 1.1, 0.6]),
        shape("Barrier Band", "box", mat("#202020"), [0, 0.55, 2.7], [3.25, 0.3, 0.62]),
        shape("Sign", "box", mat("#30d050", "light"), [0, 2.6, 2.9], [1.2, 1.2, 0.15]),
        shape("Sign Pole", "cylinder", DARK, [0, 1.3, 3.0], [0.12, 2.6, 0.12]),
        # Sparks above the bay while the goal is the one to reach.
        obj("Goal Particles", [
            {"type": "ParticleSystem", "emissionRate": 24, "startSpeed": 5, "startLifetime": 1.4, "startSize": 0.3,
             "endSize": 0.08, "startColor": "#60ff80", "endColor": [1, 0.95, 0.4, 0], "gravityModifier": 0.5,
             "coneAngle": 20, "maxParticles": 120},
            {"type": "PartilceSettings"},
        ], position=[0, 3.4, 2.9], rotation=[-90, 0, 0]),
    ])
    bin_ = obj("Bin", children=[
        shape("Can", "box", mat("#2f6a38"), [0, 0.6, 0], [0.9, 1.2, 0.9]),
        shape("Lid", "box", mat("#244f2b"), [0, 1.25, 0], [0.95, 0.1, 0.95]),
    ])
    # Someone waiting at the kerb, waving the driver down.
    person = obj("Person", children=figures.figure_parts("broad", "#e0b090", "#3a2a1a", "#3a5a9a", "#2a2a30",
                                                         poses={"Arm R": [-160, 0, -8]}))
    # A patient lying on their back on the pavement, in a pale gown.
    patient = obj("Patient", children=[
        obj("Lying", position=[0, 0.14, 0], rotation=[-90, 0, 0],
            children=figures.figure_parts("slim", "#f1c9a5", "#6a4a2a", "#cfe2ee", "#cfe2ee",
                                          poses={"Arm L": [0, 0, -12], "Arm R": [0, 0, 12]})),
    ])
    return [coin, cash, gate, stop, goal, bin_, person, patient]


def roadside(a, b, t, offset):
    """A point beside the road (positive offset = right-hand kerb side)."""
    pos, yaw = on_segment(a, b, t, lane=offset, y=0.12)
    return pos, yaw


def fire_props(block, tall, name="Fire"):
    """Flames and smoke on the building a fire level is about."""
    x0, z0, x1, z1 = block_rect(*block)
    cx, cz = block_centre(*block)
    kids = []
    base = 18 if tall else 2
    spots = [(x0 + 4, z0 + 3), (cx, z0 + 2), (x1 - 5, z0 + 4), (x0 + 3, cz), (x1 - 3, cz - 3), (cx + 4, z1 - 3)]
    for k, (x, z) in enumerate(spots):
        y = base + (k % 3) * 3
        kids.append(shape(f"Flame {k + 1}", "sphere", FLAME, [x, y, z], [3.2, 4.2, 3.2], shadows=False))
        kids.append(shape(f"Flame Core {k + 1}", "sphere", FLAME_CORE, [x, y - 0.6, z], [1.8, 2.4, 1.8],
                          shadows=False))
        kids.append(shape(f"Smoke {k + 1}", "sphere", SMOKE, [x, y + 6 + k, z], [5, 4, 5], shadows=False))
    return obj(name, children=kids)


def build_level(trade_key, number, plan):
    """One level: a chain of checkpoints along its route ending in the goal,
    coins and cash on the streets between, and the props of the story."""
    trade = TRADES[trade_key]
    level_path = f"/Missions/{trade['group']}/Level {number}"
    path = expand_path(plan["corners"])
    segs = list(zip(path, path[1:]))
    pickup = tuple(plan["pickup"]) if plan.get("pickup") else None
    if pickup and pickup not in segs:
        raise ValueError(f"{trade_key} level {number}: pick-up street {pickup} is not on the route")
    bay = plan.get("bay")
    chain, coins, props = [], [], []
    cp_no = 0
    coin_no = 0
    coin_segs = 0
    last = len(segs) - 1
    for k, (a, b) in enumerate(segs):
        if k == 0:
            continue  # the vehicle starts on this street
        if (a, b) == pickup:
            pos, yaw = on_segment(a, b, 0.5, lane=0)
            chain.append(("Parking 1", "PickupPoint", pos, yaw))
            ppos, pyaw = roadside(a, b, 0.5, 8.5)
            props.append(obj("Waiting Person", template="Person", position=ppos, rotation=pyaw - 90))
            if trade_key == "hospital":
                lpos, _ = roadside(a, b, 0.56, 8.0)
                props.append(obj("Patient", template="Patient", position=lpos, rotation=pyaw))
            else:
                spos, _ = roadside(a, b, 0.46, 8.2)
                props.append(shape("Suitcase", "box", mat("#8a3a2a"), [spos[0], 0.45, spos[2]], [0.5, 0.7, 0.25],
                                   rotation=pyaw))
            continue
        if k == last and bay is None:
            pos, yaw = on_segment(a, b, 0.55, lane=LANE, y=0)
            chain.append(("Goal", "ParkingGoal", pos, yaw))
            continue
        if k % 2 == 1 or k == last:
            cp_no += 1
            pos, yaw = on_segment(a, b, 0.5, lane=0)
            chain.append((f"Checkpoint {cp_no}", "CheckpointGate", pos, yaw))
            if trade_key == "garbage":
                for side, t in ((0, 0.44), (1, 0.56)):
                    bpos, byaw = roadside(a, b, t, 8.0)
                    props.append(obj(f"Bin {cp_no}-{side + 1}", template="Bin", position=bpos, rotation=byaw))
            continue
        coin_segs += 1
        for t in (0.25, 0.5, 0.75):
            pos, _ = on_segment(a, b, t, lane=LANE, y=0)
            cash = t == 0.5 and coin_segs % 3 == 0
            coin_no += 1
            coins.append((f"{'Cash' if cash else 'Coin'} {coin_no}", cash, pos))
    if bay is not None:
        # Into the car park from the west drive-in, then the bay itself.
        x0, z0, x1, z1 = block_rect(*CAR_PARK_BLOCK)
        cx, cz = block_centre(*CAR_PARK_BLOCK)
        cp_no += 1
        chain.append((f"Checkpoint {cp_no}", "CheckpointGate", [r(x0 + 3), 0.0, r(cz)], 90.0))
        bx_, bz_ = car_park_bay(*bay)
        chain.append(("Goal", "ParkingGoal", [r(bx_), 0.1, r(bz_)], 180.0 if bay[0] == 0 else 0.0))
    if plan.get("fire"):
        props.append(fire_props(plan["fire"], plan.get("tall", False)))
    if bay is not None and number == 3:
        bx_, bz_ = car_park_bay(*bay)
        props.append(shape("Red Carpet", "box", mat("#b01020"), [bx_ - 4.5, 0.11, bz_ - 5], [1.6, 0.02, 8],
                           shadows=False))

    children = []
    names = [c[0] for c in chain]
    for k, (name, template, pos, yaw) in enumerate(chain):
        path_k = f"{level_path}/Route/{name}"
        nxt = f"{level_path}/Route/{names[k + 1]}" if k + 1 < len(chain) else None
        extra = None
        if template != "ParkingGoal":
            extra = missions.slot_checkpoint({"path": path_k, "name": name, "next": nxt, "trade": trade_key,
                                              "level": number})
        children.append(obj(name, extra, template=template, position=pos, rotation=yaw, active=k == 0))
    pickups = []
    for name, cash, pos in coins:
        p = f"{level_path}/Pickups/{name}"
        extra = missions.slot_pickup({"path": p, "cash": cash})
        pickups.append(obj(name, extra or None, template="Cash" if cash else "Coin", position=pos))
    return obj(f"Level {number}", active=False, children=[
        obj("Route", children=children), obj("Pickups", children=pickups), obj("Props", children=props)])


def build_missions():
    groups = []
    for key in TRADE_ORDER:
        t = TRADES[key]
        levels = [build_level(key, n + 1, plan) for n, plan in enumerate(LEVELS[key])]
        groups.append(obj(t["group"], active=False, children=levels))
    for plan in OTHER_PLACES:
        groups.append(obj(plan["group"], active=False))
    return obj("Missions", children=groups)


# ---------------------------------------------------------------------------
# Story: the starter dialogue of each mission and its storyboard pictures
# ---------------------------------------------------------------------------

SPEAKERS = {
    "hospital": ("Dispatcher Nora", "#c83838"),
    "garbage": ("Foreman Gus", "#3a8a44"),
    "fire": ("Chief Ortega", "#d0601c"),
    "taxi": ("Rosa", "#d8a820"),
    "carpark": ("Leo", "#3a7ad0"),
}

TRADE_TITLES = {"hospital": "Hospital Run", "garbage": "Garbage Round", "fire": "Fire Call",
                "taxi": "Taxi Fare", "carpark": "Car Park"}

# Dialogue pages per trade and level (the popup of story step
# 5 * (level - 1) + trade number).
DIALOGUE = {
    "hospital": [
        ["Good morning, driver! City Hospital is short of ambulance drivers today, and you came recommended.",
         "Old Mr. Kowalski has fallen at his home on the north-west side. He can't get up on his own.",
         "Come to the hospital east of the centre and take the ambulance. Drive into the red circle - it's on your map."],
        ["You again! Good. A crane operator has been hurt at the building site out east.",
         "The foreman is waiting at the gate with him. Take the ambulance and bring him in - gently."],
        ["Urgent! A young woman is about to have her baby, and her husband's car won't start.",
         "They live right out on the south-west side. It's the longest run in the city - no time to lose!"],
    ],
    "garbage": [
        ["Hey there! I run the depot by the landfill. Last night's street festival left bins overflowing everywhere.",
         "My regular driver is off sick. Take the garbage truck and empty the bins along the marked stops."],
        ["Recycling day! The houses on the east side have put out their blue bins.",
         "Collect the lot and bring the load back to the landfill. Mind the mailboxes!"],
        ["Big day. The mayor is inspecting the whole city this afternoon.",
         "Every bin from the west side to the market has to be empty. It's our longest round - I'm counting on you."],
    ],
    "fire": [
        ["Attention, rookie! Smoke has been reported at the bakery downtown.",
         "Get to the fire station, take Engine 7 and follow the checkpoints to the fire. Go, go, go!"],
        ["Warehouse fire in the industrial quarter, south-east! There are paint drums inside.",
         "This one can spread fast. Get the engine there before it reaches the tanks."],
        ["This is the big one. A tower block is burning and people are trapped on the upper floors.",
         "Every engine in the city is rolling. Take the long way round the west side - the main streets are jammed."],
    ],
    "taxi": [
        ["Welcome to the taxi rank, honey! I'm Rosa, and I run the cabs in this town.",
         "A businessman needs a lift from the south side. Pick him up at the blue stop, then take him to his meeting."],
        ["Oh, this one's sweet. A bride is stuck at the south gate - her wedding car broke down!",
         "Pick her up and get her to the chapel on the east side. Don't let her be late!"],
        ["Big news! A famous singer is in town, and she asked for our best driver. That's you.",
         "Pick her up in the north and take her to the concert hall out north-west. Keep clear of the photographers!"],
    ],
    "carpark": [
        ["Hi, I'm Leo from the city car park. We need drivers who can park, not just drive!",
         "Bring your own car to the car park and put it in the marked bay. Easy start: a nice wide spot."],
        ["The mall is busy today. I need your car in a tight bay between two vans.",
         "Drive over to the car park and squeeze in. Slowly, and watch your mirrors."],
        ["Tonight is the city gala, and the mayor's guests are arriving.",
         "Park in the VIP bay at the far end of the car park. Everyone will be watching!"],
    ],
}

# Storyboard pictures per trade and level: intro, middle, closing.
STORYBOARDS = {
    "hospital": [
        [("Emergency call", "Mr. Kowalski slipped on his stairs. His neighbour is with him, but he can't stand up."),
         ("Patient on board", "The neighbour helps him in. Now back to City Hospital - smoothly!"),
         ("Safe and sound", "Mr. Kowalski is in good hands. The doctors say you got him here just in time.")],
        [("Accident at the site", "A load swung loose and knocked the operator off his ladder."),
         ("Careful now", "He's on the stretcher with a splint on his leg. Mind the bumps on the way back."),
         ("Back on his feet soon", "The leg is broken, but he'll be climbing cranes again by spring.")],
        [("A baby on the way", "The husband is waving from the kerb, a suitcase in one hand and the phone in the other."),
         ("Hold on tight", "Mother and father are on board. The contractions are coming faster - drive!"),
         ("Welcome, little one", "A healthy baby girl, born ten minutes after you arrived. What a day!")],
    ],
    "garbage": [
        [("After the festival", "Paper cups, pizza boxes and confetti. The market streets need a sweep before the shops open."),
         ("Halfway there", "The hopper is filling up. A few more stops and it's back to the landfill."),
         ("Spotless streets", "The market opens on clean streets, and the shopkeepers cheer the truck home.")],
        [("Recycling round", "Glass, paper and plastic, sorted and waiting. The whole east side is counting on you."),
         ("Heavy load", "The truck is groaning under the weight. Keep going!"),
         ("Green city", "Four tonnes of recycling saved from the landfill. Gus says it's a depot record.")],
        [("The mayor's inspection", "Cameras, reporters and the mayor herself. The city has to sparkle."),
         ("Smile for the news", "The reporters are following the truck. You'll be on tonight's news!"),
         ("Cleanest city in the land", "The mayor hands Gus a golden broom - and Gus hands it straight to you.")],
    ],
    "fire": [
        [("Smoke over downtown", "The baker left a tray in the oven too long. Black smoke is pouring out of the windows."),
         ("Sirens on", "Cars pull over as Engine 7 races through the streets."),
         ("Fire out", "Only the croissants were lost. The baker gives the crew free bread for a month.")],
        [("Warehouse ablaze", "Flames are licking at the roof, and the drums could go up at any moment."),
         ("Almost there", "You can see the orange glow above the rooftops."),
         ("Disaster avoided", "The fire is out and the tanks are safe. 'Not bad, rookie. Not bad at all.'")],
        [("Tower block fire", "Smoke is rising from the upper floors. Only the ladder can reach them."),
         ("Hold the line", "The long way round - but the streets ahead are clear."),
         ("Everyone is safe", "All forty residents are out. The city gives the crew - and you - a medal.")],
    ],
    "taxi": [
        [("First fare", "Mr. Brandt is late for a meeting and his phone is dead. He needs a fast, quiet ride."),
         ("Fare on board", "He hops in with his briefcase: 'The central park, please - and step on it!'"),
         ("Right on time", "He makes the meeting with a minute to spare, and leaves a generous tip.")],
        [("Here comes the bride", "Veil, flowers and a very worried face. The ceremony starts in fifteen minutes."),
         ("Hold the bouquet", "She squeezes into the back seat, dress and all. 'Please hurry!'"),
         ("Just married", "She walks down the aisle on time. The whole wedding waves at your taxi.")],
        [("A star in the back seat", "Sunglasses, a hat, and a crowd of fans outside the hotel."),
         ("Lose the photographers", "Scooters with cameras are on your tail. Take the back streets!"),
         ("Show time", "The concert starts on time, and the first song is for 'the best taxi driver in town'.")],
    ],
    "carpark": [
        [("Parking lesson one", "A wide bay near the back wall. Nice and slow: touch the barrier at the end of the bay."),
         ("Easy does it", "Line up with the bay before you go in."),
         ("Perfect parking", "Straight, centred and not a scratch. Leo gives you a thumbs up.")],
        [("Tight spot", "Two delivery vans and a bay barely wider than your car."),
         ("Mirrors!", "Inch by inch - the van drivers are watching."),
         ("Squeezed in", "Not a scratch on the vans. The drivers can't believe it.")],
        [("VIP parking", "A red carpet, flashing cameras and the last free bay at the very back."),
         ("All eyes on you", "The guests stop to watch you come in."),
         ("The finest driver in the city", "Your parking is the talk of the gala. Fifteen jobs done - the city is yours!")],
    ],
}

# ---------------------------------------------------------------------------
# The controller's bindings
# ---------------------------------------------------------------------------

GM = "/GameManager"


def gm_call(method, arg=None):
    return call(GM, method, arg)


# ---------------------------------------------------------------------------
# HUD, panels, popups, storyboards
# ---------------------------------------------------------------------------


HUD_PATH = "/Canvas/HUD"


def build_hud():
    kids = []
    # The minimap lives on its own canvas (MiniMapObj); this frame only sits
    # under it so the map has an edge.
    kids.append(ui("PauseBtn", rect_at(-76, 16, 60, 60, (1, 0)),
                   [image("#1c2633", cornerRadius=10), {"type": "Button", "onClick": [gm_call("Pause")]}],
                   [ui("Icon", rect_fill(12, 12, 12, 12), [image("#ffffff", sprite="pause", raycastTarget=False)])]))
    kids.append(ui("FuelBar", rect_at(-210, 16, 420, 44, (0.5, 0)), [image("#1c2633", cornerRadius=12)], [
        ui("Fuel Icon", rect_at(8, 6, 32, 32), [image("#ffffff", sprite="fuel", raycastTarget=False)]),
        label("Label", rect_at(38, 0, 56, 44), "FUEL", 20, "#ffd070"),
        ui("Track", rect_at(92, 10, 316, 24), [image("#3a4554", cornerRadius=8)]),
        ui("FuelFillImgGameplay", rect_at(92, 10, 316, 24), [image("#f0a020", cornerRadius=8, fillAmount=1.0)]),
    ]))
    kids.append(ui("Coins", rect_at(-300, 16, 210, 44, (1, 0)), [image("#1c2633", cornerRadius=12)], [
        ui("Coin Icon", rect_at(10, 7, 30, 30), [image("#ffffff", sprite="coin", raycastTarget=False)]),
        ui("CoinsText", rect_at(46, 0, 156, 44), [text("0", 26, "#f5c518", 0),
                                                 {"type": "HudCounter", "Key": "Coins"}]),
    ]))
    # What to do next under the fuel gauge, the route's progress under that
    # (the middle column the popups leave free); the speed over the steering
    # buttons, clear of the banner at the bottom's middle.
    kids.append(ui("Objective", rect_at(-320, 68, 640, 40, (0.5, 0)), [image("#1c2633", cornerRadius=12)], [
        label("ObjectiveText", rect_fill(12, 0, 12, 0), "", 24, "#ffffff")], active=False))
    kids.append(ui("Checkpoints", rect_at(-110, 114, 220, 34, (0.5, 0)), [image("#1c2633", cornerRadius=12)], [
        label("CheckpointsText", rect_fill(8, 0, 8, 0), "", 22, "#ffd030")], active=False))
    kids.append(ui("Speedometer", rect_at(24, -196, 238, 62, (0, 1)), [image("#1c2633", cornerRadius=14)], [
        label("SpeedText", rect_fill(8, 0, 8, 0), "0 km/h", 36, "#ffffff")]))
    kids.append(ui("Cans", rect_at(-300, 66, 210, 40, (1, 0)), [image("#1c2633", cornerRadius=12)], [
        ui("CansText", rect_at(12, 0, 190, 40), [text("Fuel cans 0", 22, "#e07a5f", 0),
                                                {"type": "HudCounter", "Key": "TotalCans",
                                                 "Prefix": "Fuel cans "}]),
    ]))
    # The scene starts with the drift mark (the default choice); the city
    # does not apply the stored choice at start.
    tick = lambda n: ui(n, rect_at(-28, -12, 36, 36, (1, 0)), [image("#3ac060", cornerRadius=18)],
                        [ui("Tick", rect_fill(5, 5, 5, 5), [image("#ffffff", sprite="tick", raycastTarget=False)])],
                        active=n == "DriftTick")
    kids.append(button("DriftBtn", rect_at(16, 262, 112, 48), "DRIFT", [gm_call("ChangeDriveType", 0)], "#34435a", 22,
                       [tick("DriftTick")]))
    kids.append(button("FunBtn", rect_at(140, 262, 112, 48), "FUN", [gm_call("ChangeDriveType", 1)], "#34435a", 22,
                       [tick("FunTick")]))
    kids += driving_buttons()
    kids.append(touch_button("Handbrake", rect_at(-262, -204, 112, 70, (1, 1)), 4))
    kids.append(keys_hint())
    hud = HUD_PATH
    return ui("HUD", rect_fill(), [{"type": "DrivingHud", "Speed": f"{hud}/Speedometer/SpeedText",
                                    "Objective": f"{hud}/Objective/ObjectiveText", "ObjectiveBox": f"{hud}/Objective",
                                    "Checkpoints": f"{hud}/Checkpoints/CheckpointsText",
                                    "CheckpointsBox": f"{hud}/Checkpoints"}], kids)


def build_minimap():
    frame = ui("MapFrame", rect_at(16, 16, 236, 236), [image("#1c2633", cornerRadius=14)], [
        ui("MapDisplay", rect_fill(6, 6, 6, 6), [image("#26303c", cornerRadius=10, raycastTarget=False)]),
    ])
    canvas = obj("MiniMapObj", [{"type": "Canvas", "sortingOrder": -1}, rect_fill()], children=[frame])
    view = obj("MiniMapcs", [{"type": "MiniMapView", "display": "/MiniMapObj/MapFrame/MapDisplay",
                              "viewSize": 180, "rotateWithTarget": True}])
    return canvas, view


COMPLETE_SHARE = "/Canvas/Game_Complete_Panel/Box/Share"


def build_panels():
    confirm_path = "/Canvas/Mission_Confirmation_Panel/Box/Mission_Confirmation_Text"
    confirm = modal("Mission_Confirmation_Panel", "NEW MISSION", "#ffd070", [
        label("Mission_Confirmation_Text", rect_at(30, 96, 560, 90), "Are you Sure You WAnt To Play ", 30),
        label("Cost", rect_at(30, 190, 560, 40), "Starting a mission costs 1 fuel can.", 22, "#e07a5f"),
        button("Yes", rect_at(70, 270, 210, 70), "YES", [gm_call("yesPlay")], "#2f9e4f"),
        button("No", rect_at(340, 270, 210, 70), "NO", [gm_call("noLeave")], "#b8433a"),
    ])
    pause = pause_modal("Pause_Panel", gm_call)
    # The share button carries the city's share controller: the complete
    # panel is the one place in the city that shares.
    share = button("Share", rect_at(50, 290, 250, 76), "SHARE", [{"target": COMPLETE_SHARE,
                                                                 "method": "ShareDefaultMessage"}], "#2d6cdf", 28,
                   [ui("Icon", rect_at(12, 14, 48, 48), [image("#ffffff", sprite="share", raycastTarget=False)])])
    share["components"] += [{"type": "ShareController"}, {"type": "ShareButton"}]
    pay = "/Canvas/Game_Complete_Panel/Box/Pay"
    complete = modal("Game_Complete_Panel", "MISSION COMPLETE", "#7bd88f", [
        label("Message", rect_at(30, 78, 560, 40), "Well done! Here is your pay:", 26),
        ui("Pay", rect_at(90, 126, 440, 136), [image("#26303c", cornerRadius=10),
                                               {"type": "PayLines", "Names": f"{pay}/Names",
                                                "Amounts": f"{pay}/Amounts"}], [
            label("Names", rect_at(20, 6, 260, 124), "", 24, "#ffffff", 0),
            label("Amounts", rect_at(280, 6, 140, 124), "", 24, "#f5c518", 2),
        ]),
        share,
        button("Next", rect_at(320, 290, 250, 76), "NEXT", [gm_call("next")], "#2f9e4f", 32),
    ], h=400)
    failed = modal("Game_Failed_Panel", "MISSION FAILED", "#ff7b6b", [
        label("Message", rect_at(30, 100, 560, 80), "Better luck next time.", 28),
        *way_out_buttons(gm_call),
    ])
    fuel_end = modal("FuelEndPanel", "OUT OF FUEL", "#f0a020", [
        label("Message", rect_at(30, 90, 560, 40), "The tow service is refilling your tank...", 24),
        ui("Track", rect_at(60, 150, 500, 30), [image("#3a4554", cornerRadius=10)]),
        ui("FuelFillImgEndPanel", rect_at(60, 150, 500, 30), [image("#f0a020", cornerRadius=10, fillAmount=0.0)]),
        button("HomeBtnFuelEnd", rect_at(70, 260, 210, 70), "HOME", [gm_call("MainMenu")], "#6a5acd"),
        button("ContinueBtnFuelEnd", rect_at(340, 260, 210, 70), "CONTINUE",
               [{"target": "/FuelSystem", "method": "ContinueAfterRefill"}], "#2f9e4f"),
    ])
    return confirm, pause, complete, failed, fuel_end, confirm_path


def build_notice():
    """The panel for a save that leaves nothing to play; the game writes its
    title and message and hides DRIVE ON when there is no car."""
    path = "/Canvas/Notice_Panel"
    panel = modal("Notice_Panel", "ALL DONE", "#ffd070", [
        label("Message", rect_at(30, 96, 560, 120), "", 28),
        button("DriveOn", rect_at(70, 270, 210, 70), "DRIVE ON", [gm_call("DriveOn")], "#2f9e4f"),
        button("MainMenu", rect_at(340, 270, 210, 70), "MAIN MENU", [gm_call("MainMenu")], "#6a5acd"),
    ])
    panel["components"].append({"type": "NoticePanel", "Title": f"{path}/Box/Title",
                                 "Message": f"{path}/Box/Message", "DriveOnButton": f"{path}/Box/DriveOn"})
    return panel


def build_map_hint():
    return ui("MapAnimatedImage", rect_at(16, 322, 236, 64), [image("#ffd030", cornerRadius=12), {"type": "UiPulse"}],
              [label("Hint", rect_fill(8, 0, 8, 0), "Drive to the marker on your map!", 20, "#1c2633")],
              active=False)


def build_popup(trade_key, level):
    """A starter popup: its story pages, one Next button on each."""
    field = TRADES[trade_key]["popups"][level - 1]
    mission = 5 * (level - 1) + TRADE_ORDER.index(trade_key)
    path = f"/Canvas/Starter Popups/{field}"
    speaker, colour = SPEAKERS[trade_key]
    lines = DIALOGUE[trade_key][level - 1]
    pages = []
    page_paths = [f"{path}/Dialogue Box/Dialogue {k + 1}" for k in range(len(lines))]
    for k, line in enumerate(lines):
        ppath = page_paths[k]
        bpath = f"{ppath}/Next"
        last = k + 1 == len(lines)
        bindings = missions.bind_dialogue_next({"popup": path, "page": k + 1, "pages": len(lines), "button": bpath})
        text_comps = [text(line, 26, "#ffffff", 0)] + missions.slot_dialogue_text({"path": f"{ppath}/Line", "text": line})
        pages.append(ui(f"Dialogue {k + 1}", rect_fill(), [], [
            ui("Portrait", rect_at(20, 20, 150, 190), [image(colour, cornerRadius=14)],
               [ui("Face", rect_fill(6, 6, 6, 0), [image("#ffffff", sprite=citylook.portrait(speaker))])]),
            label("Speaker", rect_at(192, 16, 600, 40), speaker, 28, colour, 0),
            ui("Line", rect_at(192, 60, 780, 120), text_comps),
            button("Next", rect_at(-200, -76, 180, 58, (1, 1)), "GO!" if last else "NEXT", bindings, "#2f9e4f"),
        ], active=k == 0))
    box = ui("Dialogue Box", pin(90, 470, 1100, 230, "bottom"), [image("#1c2633", cornerRadius=18)], pages)
    # Below the fuel gauge, the objective and the route's count, which stay readable.
    title = ui("Banner", rect_at(-330, 160, 660, 70, (0.5, 0)), [image(colour, cornerRadius=16)], [
        label("Title", rect_fill(), f"Story {mission + 1} of 15 - {TRADE_TITLES[trade_key]} {level}", 32)])
    kids = [title, box]
    if field == "StarterMissionPopup":
        # On the dialogue box's top right corner, wherever the box sits.
        kids.append(button("Close", pin(1132, 478, 48, 48, "bottom"), "X", [gm_call("closeStarterPopup")], "#b8433a",
                           24))
    comps = [image([0, 0, 0, 0.35], raycastTarget=True)]
    comps += missions.slot_starter_popup({"path": path, "field": field, "mission": mission, "pages": page_paths,
                                          "hint": "/Canvas/MapAnimatedImage"})
    return field, path, ui(field, rect_fill(), comps, kids, active=False)


# The big picture on each storyboard: the trade's vehicle, and a second
# picture for the moment (the job, the pick-up, the happy end).
STORY_ART = {
    "hospital": ("ambulance", ["map_pin", "map_pin", "trophy"]),
    "garbage": ("garbage_truck", ["map_pin", "map_pin", "trophy"]),
    "fire": ("fire_truck", ["fire", "fire", "trophy"]),
    "taxi": ("taxi", ["map_pin", "map_pin", "trophy"]),
    "carpark": ("car", ["parking", "parking", "trophy"]),
}
# Building silhouettes behind every picture: x, width, height.
SKYLINE = [(0, 90, 120), (100, 70, 190), (180, 110, 90), (300, 60, 150), (720, 80, 170), (810, 120, 110),
           (940, 70, 230), (1020, 100, 140), (1130, 80, 180), (1215, 65, 100)]
PICTURE_SKIES = ["#4f7fb8", "#d0884a", "#5aa06a"]


def build_storyboard(trade_key, level):
    field = TRADES[trade_key]["storyboards"][level - 1]
    path = f"/Canvas/Storyboards/{field}"
    pictures = []
    for k, (title, body) in enumerate(STORYBOARDS[trade_key][level - 1]):
        pname = f"scene{k + 1}image"
        bpath = f"{path}/{pname}/Next"
        vehicle, moments = STORY_ART[trade_key]
        art = [ui("Vehicle", pin(330, 150, 360, 300, ""), [image("#ffffff", sprite=vehicle, raycastTarget=False)]),
               ui("Moment", pin(740, 110, 220, 220, ""), [image("#ffffff", sprite=moments[k], raycastTarget=False)])]
        # The picture widens with the window: the towers spread along the
        # skyline, the road and the ground run from side to side and the
        # ground reaches down to the caption.
        pictures.append(ui(pname, rect_fill(), [image(PICTURE_SKIES[k], cornerRadius=0)], [
            *[ui(f"Tower {n + 1}", rect_at(0, -30 - h, w, h, (x / 1280, 0.5)),
                 [image("#39506a", cornerRadius=0)])
              for n, (x, w, h) in enumerate(SKYLINE)],
            ui("Road", rect_between((0, 0.5), (1, 0.5), (0, -30), (0, 30)), [image("#39506a", cornerRadius=0)]),
            ui("Ground", rect_between((0, 0.5), (1, 1), (0, 30), (0, -180)), [image("#5f7f4a", cornerRadius=0)]),
            *art,
            ui("Caption", rect_between((0, 1), (1, 1), (0, -180), (0, 0)), [image([0, 0, 0, 0.72], cornerRadius=0)], [
                label("Title", rect_at(60, 16, 900, 48), title, 38, "#ffd070", 0),
                label("Story", rect_at(60, 70, 900, 90), body, 26, "#ffffff", 0),
                button("Next", rect_at(-230, 50, 190, 66, (1, 0)), "NEXT",
                       missions.bind_storyboard_next({"storyboard": path, "picture": k + 1, "button": bpath}), "#2f9e4f"),
            ]),
        ]))
    ctx = {"path": path, "trade": trade_key, "level": level, "field": field, "manager": GM,
           "scene1image": f"{path}/scene1image", "scene2image": f"{path}/scene2image",
           "scene3image": f"{path}/scene3image"}
    return field, path, ui(field, rect_fill(), missions.slot_storyboard(ctx), pictures, active=False)


# ---------------------------------------------------------------------------
# The scene
# ---------------------------------------------------------------------------


def direction_arrow():
    """Rides above the car in the chase camera's view and points at the
    place or goal tagged "Directions" that is shown now."""
    arrow = mat("#f2c230", "light")
    return obj("Direction Arrow", [{"type": "DirectionArrow"}], position=[0, 1.1, 5], children=[
        shape("Shaft", "box", arrow, [0, 0, -0.15], [0.14, 0.06, 0.7], shadows=False),
        shape("Head L", "box", arrow, [-0.13, 0, 0.25], [0.08, 0.06, 0.42], rotation=[0, 40, 0], shadows=False),
        shape("Head R", "box", arrow, [0.13, 0, 0.25], [0.08, 0.06, 0.42], rotation=[0, -40, 0], shadows=False),
    ])


BLIMP_RADIUS = 110.0
BLIMP_HEIGHT = 70.0
BLIMP_POINTS = 72   # about 10 m apart: Move eases a share of the way per frame, so short legs keep it slow


def build_blimp():
    """An advertising blimp that makes one slow round over the city centre
    (Move heads back to its first point at the end and hovers there)."""
    points, orients = [], []
    for k in range(BLIMP_POINTS):
        a = 2 * math.pi * k / BLIMP_POINTS
        points.append([r(BLIMP_RADIUS * math.sin(a)), BLIMP_HEIGHT, r(BLIMP_RADIUS * math.cos(a))])
        # Heading along the circle, towards the next point.
        orients.append([0.0, r(yaw_of(math.cos(a), -math.sin(a))), 0.0])
    hull = mat("#e8e4da")
    band = mat("#d0392b")
    return obj("Blimp", [{"type": "Move", "points": points, "orients": orients, "accuracy": 16}],
               position=points[0], rotation=orients[0], children=[
        shape("Envelope", "sphere", hull, [0, 0, 0], [7, 7, 22], shadows=False),
        shape("Band", "cylinder", band, [0, 0, 0], [7.1, 2.2, 7.1], rotation=[90, 0, 0], shadows=False),
        shape("Gondola", "box", mat("#3a3f48"), [0, -4, 1], [1.8, 1.3, 4.5], shadows=False),
        shape("Fin Top", "box", band, [0, 3.2, -9.5], [0.3, 3.5, 3.2], shadows=False),
        shape("Fin Left", "box", band, [-3.2, 0, -9.5], [3.5, 0.3, 3.2], shadows=False),
        shape("Fin Right", "box", band, [3.2, 0, -9.5], [3.5, 0.3, 3.2], shadows=False),
    ])


def build_scene():
    rng = random.Random(20240611)
    refs = {}

    # World.
    city = obj("City", children=[build_outskirts(rng), build_streets(), build_blocks(rng), build_street_lamps()])

    places = []
    for key in TRADE_ORDER:
        t = TRADES[key]
        places.append(place_object(t))
        refs[t["place_field"]] = f"/MissionPlaces/{t['place']}"
    for plan in OTHER_PLACES:
        places.append(place_object(plan))
        refs[plan["place_field"]] = f"/MissionPlaces/{plan['place']}"

    spawns = []
    for key in TRADE_ORDER:
        t = TRADES[key]
        spawns.append(pose_object(t["spawn_field"], t["spawn_seg"]))
        refs[t["spawn_field"]] = f"/SpawnPoints/{t['spawn_field']}"

    vehicles = []
    for key in TRADE_ORDER:
        t = TRADES[key]
        if not t["vehicle"]:
            continue
        pos, yaw = on_segment(*t["spawn_seg"], 0.35, lane=LANE, y=0.3)
        vehicles.append(trade_vehicle(t["vehicle"], pos, yaw))
        refs[t["vehicle"]] = f"/TradeVehicles/{t['vehicle']}"

    missions = build_missions()
    for key in TRADE_ORDER:
        t = TRADES[key]
        refs[t["group"]] = f"/Missions/{t['group']}"
        refs[t["levels_field"]] = [f"/Missions/{t['group']}/Level {n}" for n in (1, 2, 3)]
    for plan in OTHER_PLACES:
        refs[plan["group"]] = f"/Missions/{plan['group']}"

    a, b, t0 = PLAYER_START
    ppos, pyaw = on_segment(a, b, t0, lane=LANE, y=0.3)
    player_position = obj("PlayerPosition", position=ppos, rotation=pyaw)

    # UI.
    hud = build_hud()
    minimap_canvas, minimap_view = build_minimap()
    confirm, pause, complete, failed, fuel_end, confirm_text = build_panels()
    popups, boards = [], []
    for level in (1, 2, 3):
        for key in TRADE_ORDER:
            field, path, popup = build_popup(key, level)
            popups.append(popup)
            refs[field] = path
    for key in TRADE_ORDER:
        for level in (1, 2, 3):
            field, path, board = build_storyboard(key, level)
            boards.append(board)
            refs[field] = path
    fader = ui("FaderImage", rect_fill(), [image("#000000", cornerRadius=0), {"type": "ScreenFader"}], active=False)
    canvas = obj("Canvas", [{"type": "Canvas"}, rect_fill()], children=[
        hud, build_map_hint(), ui("Storyboards", rect_fill(), [], boards),
        ui("Starter Popups", rect_fill(), [], popups), confirm, complete, failed, fuel_end, build_notice(), pause,
        fader])
    refs.update({
        "Pause_Panel": "/Canvas/Pause_Panel", "Game_Complete_Panel": "/Canvas/Game_Complete_Panel",
        "Game_Failed_Panel": "/Canvas/Game_Failed_Panel",
        "Mission_Confirmation_Panel": "/Canvas/Mission_Confirmation_Panel",
        "Mission_Confirmation_Text": confirm_text, "FaderImage": "/Canvas/FaderImage",
        "MapAnimatedImage": "/Canvas/MapAnimatedImage", "MiniMapObj": "/MiniMapObj", "MiniMapcs": "/MiniMapcs",
        "DriftTick": "/Canvas/HUD/DriftBtn/DriftTick", "FunTick": "/Canvas/HUD/FunBtn/FunTick",
        "DriftBtn": "/Canvas/HUD/DriftBtn", "FunBtn": "/Canvas/HUD/FunBtn",
        "ChaseCam": "/Main Camera", "PlayerPosition": "/PlayerPosition", "Notice_Panel": "/Canvas/Notice_Panel",
    })

    # Cars.
    templates = road_templates() + building_templates() + pickup_templates()
    refs["TotalCars"] = [f"template:{cars.garage_template(n)}" for n in range(1, len(cars.GARAGE_CARS) + 1)]
    for array, stem, *_ in cars.BRANDS:
        refs[array] = [f"template:{cars.special_template(stem, v)}" for v in cars.VARIANTS]
    for key in TRADE_ORDER:
        t = TRADES[key]
        refs[t["reward_field"]] = t["rewards"]

    manager = obj("GameManager", [
        {"type": "GameManager", **{k: refs[k] for k in GAME_MANAGER_FIELDS}, "PickupSound": "pickup"},
        {"type": "AudioSource", "playOnAwake": False},
    ])
    fuel = obj("FuelSystem", [{
        "type": "FuelSystem", "FuelBar": "/Canvas/HUD/FuelBar",
        "FuelFillImgGameplay": "/Canvas/HUD/FuelBar/FuelFillImgGameplay",
        "FuelEndPanel": "/Canvas/FuelEndPanel",
        "FuelFillImgEndPanel": "/Canvas/FuelEndPanel/Box/FuelFillImgEndPanel",
        "HomeBtnFuelEnd": "/Canvas/FuelEndPanel/Box/HomeBtnFuelEnd",
        "ContinueBtnFuelEnd": "/Canvas/FuelEndPanel/Box/ContinueBtnFuelEnd",
        "FuelCounter": 120,
    }])
    cam_pos = [ppos[0], 4, ppos[2] - 8]
    camera = obj("Main Camera", [{"type": "Camera", "fieldOfView": 60, "farClip": 900,
                                  "backgroundColor": "#8fb8e0"},
                                 {"type": "VehicleCamera", "height": 2.5, "distance": 6.5}],
                 tag="MainCamera", position=cam_pos, children=[direction_arrow()])
    sun = obj("Sun", [{"type": "Light", "intensity": 1.05, "ambient": 0.42, "fogColor": "#b8cce0",
                       "fogStart": 180, "fogEnd": 620}], rotation=[52, -35, 0])

    objects = [manager, fuel, player_position, camera, sun, build_blimp(), build_road_graph(), city,
               obj("MissionPlaces", children=places), obj("SpawnPoints", children=spawns),
               obj("TradeVehicles", children=vehicles), missions, canvas, minimap_canvas, minimap_view]
    walker_templates, crowd = pedestrians.build_crowd(
        BLOCKS, block_rect, ["/PlayerPosition"] + [f"/SpawnPoints/{s['name']}" for s in spawns])
    templates += walker_templates
    objects.append(crowd)
    replays.city_watch(objects, canvas, camera)
    return {"comment": "Generated by tools/gen_city.py - edit the generator, not this file.",
            "templateFiles": [cars.FILE], "objects": objects, "templates": templates}


# Every GameManager field the scene sets, in the class's order.
GAME_MANAGER_FIELDS = [
    "Pause_Panel", "Game_Complete_Panel", "Game_Failed_Panel", "Mission_Confirmation_Panel",
    "Mission_Confirmation_Text", "FaderImage", "MapAnimatedImage",
    "StarterMissionPopup", "StarterMissionPopup2", "StarterMissionPopup3",
    "StarterGarbageMission1Popup", "StarterGarbageMission2Popup", "StarterGarbageMission3Popup",
    "StarterFiretruckMission1Popup", "StarterFiretruckMission2Popup", "StarterFiretruckMission3Popup",
    "StartertaxiMission1Popup", "StartertaxiMission2Popup", "StartertaxiMission3Popup",
    "StartercarparkMission1Popup", "StartercarparkMission2Popup", "StartercarparkMission3Popup",
    "MiniMapObj", "MiniMapcs", "Ambulance", "Truck", "Firetruck", "Taxi",
    "DriftTick", "FunTick", "DriftBtn", "FunBtn",
    "AmbulanceSpawn", "TruckSpawn", "FireTruckSpawn", "TaxiSpawn", "CarParkSpawn",
    "AmbulancePlace", "TruckPlace", "FireTruckPlace", "TaxiPlace", "CarParkPlace", "police_CarPlace", "BusPlace",
    "StuntPlace",
    "AmbulanceMissions", "TruckMissions", "FireTruckMissions", "TaxiMissions", "CarParkMissions",
    "police_Missions", "BusMissions", "StuntMissions",
    "TotalCars", "CadilacSP", "CameroSP", "CorvetteSP", "MaseratiSP", "InfinitiSP", "MclarenSP", "MercedesSP",
    "RufSP",
    "AMB_Levels", "Garb_Levels", "Firetruck_Levels", "Taxi_Levels", "CarPark_Levels",
    "AmbulanceModeScene1", "AmbulanceModeScene2", "AmbulanceModeScene3",
    "GarbageModeScene1", "GarbageModeScene2", "GarbageModeScene3",
    "FireTruckSceneMode", "FireTruckSceneMode2", "FireTruckSceneMode3",
    "taxiSceneMode", "taxiSceneMode2", "taxiSceneMode3",
    "CarparkSceneMode", "CarparkSceneMode2", "CarparkSceneMode3",
    "AmbulanceReward", "truckparkreward", "firetruckreward", "taxireward", "carparkreward",
    "ChaseCam", "PlayerPosition", "Notice_Panel",
]


def main(argv):
    return writer.main("city.json", lambda: with_traffic(missions.post_process(build_scene())), argv)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
