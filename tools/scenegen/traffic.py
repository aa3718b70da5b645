"""The city's traffic: a pool of cars made from the shared car templates
(cars.json) and the TrafficSystem that drives them on the road graph.

    from scenegen import traffic
    objects.append(traffic.build(nodes, edges, keep_clear, road_width, street_nodes, "/RoadGraph"))

`keep_clear` lists the lanes nothing of the traffic may drive, as
(from node, to node) index pairs: the lanes a mission place, a spawn point,
a pick-up or a goal stands in. A street the graph splits in two (a drive-in
leaving it halfway) is closed on both halves. Roads between two nodes past
the first `street_nodes` (drive-ins, car park aisles) are no traffic's
business and closed too; so is a lane that would leave a car nowhere to go
but a closed lane, so every open lane leads on. A road shorter than the
junction boxes at its ends carries no lane at all (the game makes none).
"""

import math
import random

from . import sound
from .objects import minimap_marker, obj, r

POOL = 80          # cars at the highest density
SEED = 20261224

# Template, how many of the pool, half width, half length, wheel hub
# (x, y, front z, rear z), wheel radius, mass, cruise m/s (lo, hi).
KINDS = [
    *[(f"ParkedCar_{k}", 8, 0.93, 2.25, (0.745, 0.45, 1.4, -1.4), 0.36, 1250, (10.0, 12.5)) for k in range(7)],
    ("ParkedTaxi", 12, 0.93, 2.35, (0.745, 0.45, 1.5, -1.5), 0.36, 1300, (10.5, 12.5)),
    ("ParkedVan", 12, 1.03, 2.7, (0.845, 0.49, 1.85, -1.85), 0.4, 1900, (9.0, 10.5)),
]
RIDE_HEIGHT = -0.03   # where the simple car mover's springs settle a car on flat road
DOT = "#3c4650"


def closed_lanes(nodes, edges, keep_clear, road_width, street_nodes):
    """The lanes to close: `keep_clear` (split streets on both halves), the
    roads off the street grid, and every lane that would end where only
    closed lanes (or the way back) lead on. Lanes too short to exist are
    left out of the answer but count as closed."""
    def length(a, b):
        return math.dist(nodes[a], nodes[b])

    lanes = {(a, b) for a, b in edges} | {(b, a) for a, b in edges}
    absent = {(a, b) for a, b in lanes if length(a, b) <= road_width}
    shut = set(absent)
    for a, b in keep_clear:
        if (a, b) in lanes:
            shut.add((a, b))
            continue
        for m in {y for x, y in lanes if x == a}:
            if (m, b) in lanes:
                shut |= {(a, m), (m, b)}
    shut |= {(a, b) for a, b in lanes if a >= street_nodes and b >= street_nodes}
    changed = True
    while changed:
        changed = False
        for a, b in sorted(lanes - shut):
            onward = [(b, c) for (x, c) in lanes - shut if x == b and c != a]
            back_open = (b, a) in lanes and (b, a) not in shut
            if not onward and not back_open:
                shut.add((a, b))
                changed = True
    return sorted(shut - absent)


def traffic_car(index, kind, rng):
    template, _, hw, hl, (hx, hy, front, rear), radius, mass, (lo, hi) = kind
    comps = [
        {"type": "Rigidbody", "mass": mass, "isKinematic": True, "automaticCenterOfMass": False,
         "centerOfMass": [0, 0.35, 0]},
        {"type": "SimpleCarMover", "frontLeftWheel": [-hx, hy, front], "frontRightWheel": [hx, hy, front],
         "rearLeftWheel": [-hx, hy, rear], "rearRightWheel": [hx, hy, rear], "wheelRadius": radius,
         "motorForce": int(mass * 3.2), "topSpeed": 70, "grip": 1.4},
        {"type": "TrafficCar", "halfWidth": hw, "halfLength": hl, "rideHeight": RIDE_HEIGHT,
         "cruise": r(rng.uniform(lo, hi), 2)},
        minimap_marker(DOT, size=0.55) | {"icon": "dot"},
        sound.engine_sound(),
    ]
    return obj(f"Car {index + 1:02d}", comps, template=template, tag="Traffic", active=False)


def build(nodes, edges, keep_clear, road_width, street_nodes, roads_path):
    rng = random.Random(SEED)
    kinds = [k for k in KINDS for _ in range(k[1])]
    rng.shuffle(kinds)
    cars = [traffic_car(i, kind, rng) for i, kind in enumerate(kinds[:POOL])]
    closed = closed_lanes(nodes, edges, keep_clear, road_width, street_nodes)
    system = {"type": "TrafficSystem", "Roads": roads_path,
              "Cars": [f"/Traffic/Cars/{c['name']}" for c in cars],
              "ClosedLanes": [[a, b] for a, b in closed], "LaneOffset": 3.0, "Seed": 7}
    return obj("Traffic", [system], children=[obj("Cars", children=cars)])
