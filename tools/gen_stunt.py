#!/usr/bin/env python3
"""Builds assets/scenes/stunt.json, the stunt scene "StuntMode".

    python3 tools/gen_stunt.py            # writes assets/scenes/stunt.json
    python3 tools/gen_stunt.py --check    # exits 1 when the committed file is stale

Ten courses hang over open water, all starting from the one start deck
where "Spawner" stands; only the course of the current level is shown.
Each is laid out by a small turtle (straights, ramps, gaps to jump, narrow
bridges, corner pads, barrels and sweeping bars) and ends in a parking bay
whose back wall is tagged "Parking". A trigger volume named "FailCol" lies
below everything, so a car that drops off a course ends its run.

Scene paths worth knowing:
    /StuntManager                the controller
    /Spawner                     start pose of the player's car
    /Levels/Level 1..10          the courses (Levels[0..9])
    /Levels/Level n/Goal/Parking Wall   the goal contact
    /World/FailCol               the fail volume
    /Cars/<template name>        the 48 hidden cars (see scenegen_cars.py)
    /Camera                      main camera with the follow camera
    /Canvas/PauseMenu, /Canvas/GameCompleteMenu, /Canvas/GameFailedMenu
"""

import math
import sys

from scenegen import cars, modes, writer
from scenegen import replays
from scenegen.objects import box_collider, call, mat, obj, renderer, shape
from scenegen.ui import (button, driving_buttons, image, keys_hint, label, modal, pause_modal, rect_at, rect_fill, ui,
                         way_out_buttons)

MANAGER = "/StuntManager"
DECK_Y = 14.0          # height of the start deck
DECK_T = 0.6           # thickness of every road piece
WATER_Y = 0.0          # the sea; the renderer's own ground grid lies just under it
START_END_Z = 6.0      # where every course begins

ASPHALT = mat("#3a3d42", "road")
STRIPE_RED = mat("#d02a20")
STRIPE_WHITE = mat("#f2f2ee")
PLANK = mat("#8a6440")
ROPE = mat("#d8c49a")
CONCRETE = mat("#a7a59e")
PAD = mat("#4a4e55", "road")
BARREL = mat("#e05a10")
BARREL_BAND = mat("#f2f2ee")
SWEEPER = mat("#f0c020")
GOAL_WALL = mat("#2f9e4f")
GOAL_LINE = mat("#f2d21e")
WATER = mat("#2f6fa8", "water")
CHECK_DARK = mat("#141414")
CHECK_LIGHT = mat("#f4f4f4")


# ---------------------------------------------------------------------------
# The course turtle
# ---------------------------------------------------------------------------


class Course:
    """Walks forward from the end of the start deck, leaving road behind."""

    def __init__(self, name):
        self.name = name
        self.x, self.y, self.z = 0.0, DECK_Y, START_END_Z
        self.yaw = 0.0
        self.pieces = []
        self.count = 0

    def _dir(self, yaw=None):
        a = math.radians(self.yaw if yaw is None else yaw)
        return math.sin(a), math.cos(a)

    def _name(self, kind):
        self.count += 1
        return f"{kind} {self.count}"

    def _slab(self, kind, length, rise, width, material, extra=None, stripes=True, pillars=True):
        dx, dz = self._dir()
        x0, y0, z0 = self.x, self.y, self.z
        x1, y1, z1 = x0 + dx * length, y0 + rise, z0 + dz * length
        slope = math.hypot(length, rise)
        pitch = -math.degrees(math.atan2(rise, length))
        # Push the slab down along its own normal so its top is the road.
        p = math.radians(pitch)
        nx, ny, nz = math.sin(p) * dx, math.cos(p), math.sin(p) * dz
        cx = (x0 + x1) / 2 - nx * DECK_T / 2
        cy = (y0 + y1) / 2 - ny * DECK_T / 2
        cz = (z0 + z1) / 2 - nz * DECK_T / 2
        kids = []
        if stripes:
            kids += self._edge_stripes(width, slope)
        piece = obj(self._name(kind), [renderer("box", material), box_collider()] + (extra or []), children=kids,
                    position=[cx, cy, cz], rotation=[pitch, self.yaw, 0], scale=[width, DECK_T, slope])
        self.pieces.append(piece)
        if pillars:
            self._pillars(x0, y0, z0, dx, dz, length, rise)
        self.x, self.y, self.z = x1, y1, z1
        return piece

    def _edge_stripes(self, width, slope):
        # Kerb stripes painted along both edges; children of a unit-scaled
        # slab, so their sizes are fractions of it.
        kids = []
        n = max(1, int(slope // 8))
        for side in (-1, 1):
            for k in range(n):
                colour = STRIPE_RED if k % 2 == 0 else STRIPE_WHITE
                z = -0.5 + (k + 0.5) / n
                kids.append(obj(f"Kerb {'L' if side < 0 else 'R'}{k + 1}", [renderer("box", colour, shadows=False)],
                                position=[side * (0.5 - 0.35 / width), 0.52, z],
                                scale=[0.7 / width, 0.06, 1.0 / n]))
        return kids

    def _pillars(self, x0, y0, z0, dx, dz, length, rise):
        steps = int(length // 22)
        for k in range(1, steps + 1):
            t = k / (steps + 1)
            top = y0 + rise * t - DECK_T
            h = top - WATER_Y
            self.pieces.append(obj(self._name("Pillar"), [renderer("cylinder", CONCRETE)],
                                   position=[x0 + dx * length * t, WATER_Y + h / 2, z0 + dz * length * t],
                                   scale=[1.6, h, 1.6]))

    # Pieces -------------------------------------------------------------

    def straight(self, length, width=10, hurdles=(), sweepers=()):
        start = (self.x, self.y, self.z, self.yaw)
        self._slab("Road", length, 0, width, ASPHALT)
        for along, across in hurdles:
            self._barrel(start, along, across)
        for along, speed in sweepers:
            self._sweeper(start, along, width, speed)
        return self

    def ramp(self, length, rise, width=10):
        self._slab("Ramp", length, rise, width, ASPHALT)
        return self

    def bridge(self, length, width=3.6, hurdles=()):
        start = (self.x, self.y, self.z, self.yaw)
        slab = self._slab("Bridge", length, 0, width, PLANK, stripes=False)
        # Rope rails on posts: they look like a bridge and hold nothing back.
        posts = max(2, int(length // 5))
        for side in (-1, 1):
            slab.setdefault("children", []).append(
                obj(f"Rope {'L' if side < 0 else 'R'}", [renderer("box", ROPE, shadows=False)],
                    position=[side * 0.48, 0.5 + 1.0 / DECK_T, 0], scale=[0.06 / width, 0.08 / DECK_T, 1]))
            for k in range(posts):
                slab["children"].append(
                    obj(f"Post {'L' if side < 0 else 'R'}{k + 1}", [renderer("box", PLANK)],
                        position=[side * 0.48, 0.5 + 0.5 / DECK_T, -0.5 + k / (posts - 1)],
                        scale=[0.12 / width, 1.0 / DECK_T, 0.12 / length]))
        for along, across in hurdles:
            self._barrel(start, along, across)
        return self

    def gap(self, length, drop):
        dx, dz = self._dir()
        self.x += dx * length
        self.z += dz * length
        self.y += drop
        return self

    def corner(self, turn, size=14):
        """A square pad; the course leaves it turned by `turn` degrees."""
        dx, dz = self._dir()
        cx, cz = self.x + dx * size / 2, self.z + dz * size / 2
        self.pieces.append(obj(self._name("Corner"), [renderer("box", PAD), box_collider()],
                               position=[cx, self.y - DECK_T / 2, cz], rotation=self.yaw,
                               scale=[size, DECK_T, size]))
        self.pieces.append(obj(self._name("Pillar"), [renderer("cylinder", CONCRETE)],
                               position=[cx, (self.y - DECK_T + WATER_Y) / 2, cz],
                               scale=[2.4, self.y - DECK_T - WATER_Y, 2.4]))
        self.yaw = (self.yaw + turn) % 360
        ndx, ndz = self._dir()
        self.x, self.z = cx + ndx * size / 2, cz + ndz * size / 2
        return self

    def _at(self, start, along, across):
        x, y, z, yaw = start
        a = math.radians(yaw)
        dx, dz = math.sin(a), math.cos(a)
        return x + dx * along + dz * across, y, z + dz * along - dx * across

    def _barrel(self, start, along, across):
        x, y, z = self._at(start, along, across)
        self.pieces.append(obj(self._name("Barrel"), [
            renderer("cylinder", BARREL),
            {"type": "CapsuleCollider", "radius": 0.5, "height": 1.0},
        ], children=[obj("Band", [renderer("cylinder", BARREL_BAND, shadows=False)], position=[0, 0.1, 0],
                         scale=[1.04, 0.18, 1.04])],
            tag="Hurdle", position=[x, y + 0.65, z], scale=[1.1, 1.3, 1.1]))

    def _sweeper(self, start, along, width, speed):
        """A post at the road's edge with a bar that sweeps across it."""
        x, y, z = self._at(start, along, -width / 2 - 0.8)
        # The bar rides on the post's body, so a contact reports the post's
        # object: that is the one tagged "Hurdle".
        arm = obj("Bar", [renderer("box", SWEEPER), box_collider()], position=[width * 0.45 + 0.4, 1.0, 0],
                  scale=[width * 0.9, 0.6, 0.6])
        self.pieces.append(obj(self._name("Sweeper"), tag="Hurdle", components=[
            {"type": "Rigidbody", "mass": 500, "isKinematic": True},
            {"type": "LightRotate", "speed": speed},
        ], children=[shape("Post", "cylinder", CONCRETE, [0, 0.9, 0], [0.8, 1.8, 0.8]), arm],
            position=[x, y, z], rotation=start[3]))

    def goal(self, width=12):
        """A parking bay: a pad, a finish arch and the wall that ends the run."""
        depth = 10
        dx, dz = self._dir()
        cx, cz = self.x + dx * depth / 2, self.z + dz * depth / 2
        y = self.y
        pad = obj("Pad", [renderer("box", PAD), box_collider()], position=[0, -DECK_T / 2, 0],
                  scale=[width, DECK_T, depth])
        lines = [obj(f"Bay Line {k + 1}", [renderer("box", GOAL_LINE, shadows=False)],
                     position=[-width / 2 + 0.3 + k * (width - 0.6) / 3, 0.02, 0.5], scale=[0.18, 0.03, depth - 2])
                 for k in range(4)]
        wall = obj("Parking Wall", [renderer("box", GOAL_WALL), box_collider()], tag="Parking",
                   position=[0, 0.8, depth / 2 - 0.5], scale=[width, 1.6, 1.0])
        arch = [shape("Arch L", "box", CHECK_LIGHT, [-width / 2 + 0.3, 2.5, -depth / 2 + 0.5], [0.5, 5, 0.5]),
                shape("Arch R", "box", CHECK_LIGHT, [width / 2 - 0.3, 2.5, -depth / 2 + 0.5], [0.5, 5, 0.5])]
        squares = 12
        for k in range(squares):
            for row in range(2):
                arch.append(shape(f"Check {row + 1}-{k + 1}", "box",
                                  CHECK_DARK if (k + row) % 2 == 0 else CHECK_LIGHT,
                                  [-width / 2 + (k + 0.5) * width / squares, 4.75 + row * 0.5, -depth / 2 + 0.5],
                                  [width / squares, 0.5, 0.3]))
        fx = obj("Goal Fireworks", [
            {"type": "ParticleSystem", "emissionRate": 40, "startSpeed": 9, "startLifetime": 1.6, "startSize": 0.35,
             "endSize": 0.1, "startColor": "#ffd040", "endColor": [1, 0.3, 0.2, 0], "gravityModifier": 0.6,
             "coneAngle": 30, "maxParticles": 300},
            {"type": "PartilceSettings"},
        ], position=[0, 5.5, -depth / 2 + 0.5], rotation=[-90, 0, 0])
        marker = obj("Goal Marker", tag="Directions", position=[0, 1, 0])
        self.pieces.append(obj("Goal", children=[pad, wall, fx, marker] + lines + arch,
                               position=[cx, y, cz], rotation=self.yaw))
        self.pieces.append(obj(self._name("Pillar"), [renderer("cylinder", CONCRETE)],
                               position=[cx, (y - DECK_T + WATER_Y) / 2, cz], scale=[3, y - DECK_T - WATER_Y, 3]))
        return self

    def build(self, index):
        return obj(f"Level {index + 1}", children=self.pieces, active=False)


def courses():
    c = []
    # 1: a straight run with a gentle hill.
    c.append(Course("Warm Up").straight(40).ramp(20, 2).straight(16).ramp(20, -2).straight(30).goal())
    # 2: the first jump.
    c.append(Course("First Jump").straight(45).ramp(16, 2.5).gap(8, -2.5).straight(40, 12).goal())
    # 3: a long plank bridge with a corner halfway.
    c.append(Course("Narrow Bridge").straight(30).bridge(50).straight(10, 8).corner(90).straight(12, 8).bridge(40)
             .straight(20).goal())
    # 4: barrels to weave through.
    c.append(Course("Barrel Run").straight(20).straight(80, 10, hurdles=[
        (10, -2.5), (22, 2.5), (34, -1.0), (46, 3.0), (58, -3.0), (70, 1.5)]).goal())
    # 5: corners left and right on ever narrower road.
    c.append(Course("Zig-Zag").straight(30, 8).corner(-90).straight(30, 6).corner(90).straight(30, 6)
             .corner(90).straight(10, 6).bridge(30, 4).straight(10, 6).corner(-90).straight(20, 8).goal())
    # 6: three ramps up, one long ramp down.
    c.append(Course("Stairway").straight(30).ramp(18, 3).straight(8).ramp(18, 3).straight(8).ramp(18, 3)
             .straight(20).ramp(30, -9).straight(20).goal())
    # 7: a long run-up and a big jump.
    c.append(Course("Big Jump").straight(60).ramp(20, 4).gap(16, -4).straight(40, 14).goal())
    # 8: bridges with a jump between them.
    c.append(Course("Bridges and Jumps").straight(35).bridge(30, 4).ramp(12, 2, 4).gap(6, -2).bridge(30, 4)
             .straight(20).goal())
    # 9: bars sweeping across the road.
    c.append(Course("Sweepers").straight(30).straight(70, 10, sweepers=[(15, 60), (35, -80), (55, 100)]).goal())
    # 10: everything at once. The bridge's barrel stands off its middle,
    # leaving room for a car to squeeze past on the left.
    c.append(Course("Grand Finale").straight(40).ramp(16, 3).gap(10, -3).straight(12, 10)
             .bridge(30, 5, hurdles=[(12, 1.4)])
             .straight(16, 10).corner(-90).straight(40, 10, sweepers=[(20, 90)]).ramp(20, 3).gap(8, -1).straight(30)
             .goal())
    return c


# ---------------------------------------------------------------------------
# World, camera, UI
# ---------------------------------------------------------------------------


def build_world():
    start = obj("Start Deck", [renderer("box", ASPHALT), box_collider()], position=[0, DECK_Y - DECK_T / 2, -4],
                scale=[14, DECK_T, 20])
    start_pillars = [obj(f"Start Pillar {k + 1}", [renderer("cylinder", CONCRETE)],
                         position=[x, (DECK_Y - DECK_T + WATER_Y) / 2, z], scale=[2, DECK_Y - DECK_T - WATER_Y, 2])
                     for k, (x, z) in enumerate([(-5, -10), (5, -10), (-5, 2), (5, 2)])]
    banner = [shape("Start Post L", "box", STRIPE_RED, [-6.6, DECK_Y + 2.5, 4], [0.5, 5, 0.5]),
              shape("Start Post R", "box", STRIPE_RED, [6.6, DECK_Y + 2.5, 4], [0.5, 5, 0.5]),
              shape("Start Banner", "box", STRIPE_WHITE, [0, DECK_Y + 4.8, 4], [13.7, 0.9, 0.3])]
    water = obj("Water", [renderer("plane", WATER, shadows=False)], position=[0, WATER_Y, 150], scale=[1600, 1, 1600])
    floor = obj("Sea Floor", [box_collider()], position=[0, WATER_Y - 3, 150], scale=[1600, 2, 1600])
    fail = obj("FailCol", [box_collider(size=(1, 1, 1), trigger=True)], position=[0, WATER_Y + 2, 150],
               scale=[1600, 6, 1600])
    sun = obj("Sun", [{"type": "Light", "intensity": 1.05, "ambient": 0.42, "fogColor": "#bcd4ea",
                       "fogStart": 180, "fogEnd": 700}], rotation=[48, -35, 0])
    return obj("World", children=[sun, water, floor, fail, start, *start_pillars, *banner])


def build_camera():
    arrow = obj("Direction Arrow", [{"type": "DirectionArrow"}], position=[0, -1.9, 6], children=[
        shape("Shaft", "box", mat("#f2c230", "light"), [0, 0, -0.15], [0.14, 0.06, 0.7]),
        shape("Head L", "box", mat("#f2c230", "light"), [-0.13, 0, 0.25], [0.08, 0.06, 0.42], rotation=[0, 40, 0]),
        shape("Head R", "box", mat("#f2c230", "light"), [0.13, 0, 0.25], [0.08, 0.06, 0.42], rotation=[0, -40, 0]),
    ])
    return obj("Camera", [
        {"type": "Camera", "fieldOfView": 60, "farClip": 1500, "backgroundColor": "#9cc8ee"},
        {"type": "SmoothFollow", "distance": 10, "height": 4.5, "heightDamping": 2, "offset": [0, 0, 3]},
        replays.orbit_camera(),
    ], tag="MainCamera", position=[0, DECK_Y + 5, -18], children=[arrow])


def manager_call(method):
    return call(MANAGER, method)


def build_ui():
    hud = [
        modes.pause_button(manager_call),
        label("Hint", rect_at(16, 16, 520, 36), "Reach the parking bay without falling off", 22, "#ffffff", 0),
        keys_hint(),
        *driving_buttons(),
    ]
    pause = pause_modal("PauseMenu", manager_call)
    # The controller writes the run's time, the best and the reward.
    complete = modal("GameCompleteMenu", "LEVEL COMPLETE", "#7bd88f", [
        ui("Trophy", rect_at(275, 76, 70, 70), [image("#ffffff", sprite="trophy", raycastTarget=False)]),
        label("Time", rect_at(30, 152, 560, 34), "", 28, "#ffffff"),
        label("Best", rect_at(30, 190, 560, 32), "", 24, "#ffd070"),
        label("CarBest", rect_at(30, 224, 560, 30), "", 22, "#ffd070"),
        label("Reward", rect_at(30, 262, 560, 34), "", 24, "#7bd88f"),
        button("Next", rect_at(200, 308, 220, 70), "NEXT", [manager_call("Next")], "#2f9e4f", 32),
        button("Restart", rect_at(40, 396, 250, 60), "RESTART", [manager_call("Restart")], "#2d6cdf"),
        button("MainMenu", rect_at(330, 396, 250, 60), "MAIN MENU", [manager_call("MainMenu")], "#6a5acd"),
    ], h=480)
    failed = modal("GameFailedMenu", "LEVEL FAILED", "#ff7b6b", [
        label("Message", rect_at(30, 100, 560, 80), "Off the course! Try it again.", 28),
        *way_out_buttons(manager_call),
    ])
    return obj("Canvas", [{"type": "Canvas"}, {"type": "RectTransform"}],
               children=[ui("HUD", rect_fill(), [], hud),
                         # The run's clock, written by the controller every frame; shown in replays too.
                         label("Clock", rect_at(-110, 16, 220, 44, (0.5, 0)), "0:00.0", 34, "#ffffff"),
                         replays.stunt_bar(), pause, complete, failed])


def build_scene():
    spawn = [0, DECK_Y + 0.3, -6]
    car_objects, car_fields = cars.car_block(position=spawn)
    levels = [course.build(i) for i, course in enumerate(courses())]
    manager = modes.controller("StuntManager", [f"/Levels/Level {i + 1}" for i in range(len(levels))], car_fields)
    box = "/Canvas/GameCompleteMenu/Box"
    manager |= {"TimeText": f"{box}/Time", "BestText": f"{box}/Best", "RewardText": f"{box}/Reward"}
    manager |= {"CarBestText": f"{box}/CarBest", "ClockText": "/Canvas/Clock"}
    objects = [
        build_world(),
        obj("Spawner", position=spawn),
        obj("Levels", children=levels),
        car_objects,
        build_camera(),
        obj("StuntManager", [manager]),
        replays.stunt_controls("/Canvas/HUD", "/Camera"),
        build_ui(),
    ]
    return {"templateFiles": [cars.FILE], "objects": objects}


if __name__ == "__main__":
    sys.exit(writer.main("stunt.json", build_scene))
