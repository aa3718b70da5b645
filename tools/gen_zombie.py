#!/usr/bin/env python3
"""Builds assets/scenes/zombie.json, the zombie scene "ZombieMode".

    python3 tools/gen_zombie.py            # writes assets/scenes/zombie.json
    python3 tools/gen_zombie.py --check    # exits 1 when the committed file is stale

A walled yard at the edge of a ruined town. The player's car stands in the
middle with a turret gun on its roof; five waves of zombies (tagged
"Enemy") wait in /Levels and are shown one at a time by ZombieManager.
The crosshair is dragged over a zombie and the fire button held.

Scene paths worth knowing:
    /ZombieManager               the controller
    /Levels/Wave 1..5            the waves (Levels[0..4])
    /Gun, /Gun/Turret, /Gun/Turret/Muzzle   the gun (mounted on the car at run time)
    /Camera                      main camera named "Camera" (health bars face it)
    /Canvas/HUD/CrossHair, /Canvas/HUD/FireButton
    /Canvas/HUD                  ZombieWaveHud: /WaveCard/{WaveText,LeftText,Goal}, /ClearedBanner
    /Cars/<template name>        the 48 hidden cars (see scenegen_cars.py)
    template:ZombieA (Zombies), template:ZombieB (Zombie2), template:Bullet
"""

import math
import random
import sys

from scenegen import cars, figures, modes, writer
from scenegen.objects import box_collider, call, mat, obj, renderer, shape
from scenegen.ui import image, label, modal, pause_modal, rect_at, rect_fill, touch_button, ui, way_out_buttons

MANAGER = "/ZombieManager"
HUD = "/Canvas/HUD"
YARD = 110.0  # half size of the walled yard

DIRT = mat("#6a5a44", "grass")
ASPHALT = mat("#34373b", "road")
WALL = mat("#7a746a")
RUST = mat("#7a4a2a")
BURNT = mat("#3a3430")
BURNT_LIGHT = mat("#5a524a")
WINDOW_DARK = mat("#1a1a1c", "glass")
STEEL = mat("#3c4046")
STEEL_DARK = mat("#22262a")
TRACER = mat("#ffe070", "light")
BEACON = mat("#ff3020", "light")
ZONE_RED = mat([0.9, 0.15, 0.1, 0.16])

# Zombie looks: skin, shirt, trousers, and their kind.
ZOMBIE_KINDS = {
    "ZombieA": ("Zombies", "#7d9a5a", "#4e5a6e", "#3a3430", 2.2, "broad"),
    "ZombieB": ("Zombie2", "#a0a86a", "#6e2a24", "#2a2a32", 3.6, "slim"),
}


# ---------------------------------------------------------------------------
# Templates: zombies, ragdoll, blood, bullet
# ---------------------------------------------------------------------------


def zombie_body(skin, shirt, trousers, build="tall"):
    """A walker's figure gone bad: greenish skin, clothes in tatters (rags
    hanging off the hem and a sleeve, a tear showing skin), glowing eyes."""
    head_y = figures.head_height(build)
    front = 0.12 * figures.BUILDS[build][2]  # the chest's surface
    s = mat(skin)
    return figures.figure_parts(build, skin, "#2a2a24", shirt, trousers, sleeve=shirt) + [
        shape("Tear", "box", s, [0.09, 1.26, front + 0.005], [0.14, 0.2, 0.02], rotation=[0, 0, 24]),
        shape("Rag", "box", mat(shirt), [0.12, 0.86, 0.05], [0.16, 0.16, 0.22], rotation=[0, 0, 18]),
        shape("Rag Back", "box", mat(trousers), [-0.1, 0.5, -0.09], [0.12, 0.18, 0.04], rotation=[0, 0, -14]),
        shape("Eye L", "box", mat("#f0e040", "light"), [-0.045, head_y + 0.02, 0.118], [0.05, 0.03, 0.02]),
        shape("Eye R", "box", mat("#f0e040", "light"), [0.045, head_y + 0.02, 0.118], [0.05, 0.03, 0.02]),
        shape("Mouth", "box", mat("#3a0a0a"), [0, head_y - 0.06, 0.11], [0.09, 0.03, 0.02]),
    ]


def zombie_template(name):
    kind, skin, shirt, trousers, speed, build = ZOMBIE_KINDS[name]
    bar = obj("Health Bar", [
        {"type": "Slider", "value": 1, "interactable": False},
        {"type": "WorldHealthBar", "slider": "~/Health Bar", "fill": "~/Health Bar/Fill", "width": 0.9},
    ], position=[0, 2.2, 0], children=[
        shape("Back", "box", mat("#1a1a1a"), [0, 0, 0], [1.0, 0.16, 0.04], shadows=False),
        shape("Fill", "box", mat("#e02a20", "light"), [0, 0, 0.03], [0.9, 0.1, 0.04], shadows=False),
    ])
    comps = [
        {"type": kind, "ragdol": "template:ZombieRagdoll", "canvas": "~/Health Bar",
         "bloodparticle": "template:Blood", "ZombieHealth": "~/Health Bar"},
        {"type": "Animator", "controller": "zombie"},
        {"type": "NavMeshAgent", "speed": speed, "angularSpeed": 300, "radius": 0.45, "height": 1.9,
         "stoppingDistance": 1.5},
        {"type": "Rigidbody", "mass": 70, "isKinematic": True},
        {"type": "CapsuleCollider", "radius": 0.45, "height": 1.9, "center": [0, 0.95, 0]},
        {"type": "MiniMapMarker", "icon": "skull", "color": "#e03020", "size": 0.8},
        {"type": "ZombieLimbs", "arms": ["~/Arm L", "~/Arm R"], "legs": ["~/Leg L", "~/Leg R"],
         "stride": 4 if kind == "Zombies" else 6, "sway": ["~/Torso", "~/Head"], "limp": 0.5},
    ]
    return obj(name, comps, tag="Enemy", children=zombie_body(skin, shirt, trousers, build) + [bar])


def ragdoll_template():
    _, skin, shirt, trousers, _, build = ZOMBIE_KINDS["ZombieA"]
    # Leaning back on spawn, so the body topples the moment it exists.
    body = obj("Body", [{"type": "Rigidbody", "mass": 60, "angularDrag": 0.4},
                        {"type": "BoxCollider", "size": [0.5, 1.8, 0.36], "center": [0, 0.9, 0]}],
               position=[0, 0.05, 0], rotation=[-18, 0, 0], children=zombie_body(skin, shirt, trousers, build))
    return obj("ZombieRagdoll", children=[body])


def blood_template():
    return obj("Blood", [{"type": "ParticleSystem", "looping": False, "duration": 0.3, "emissionRate": 0,
                          "burstCount": 24, "startLifetime": 0.8, "startSpeed": 3.5, "startSize": 0.14,
                          "endSize": 0.05, "startColor": "#a00808", "endColor": [0.4, 0, 0, 0],
                          "gravityModifier": 1.0, "coneAngle": 60, "maxParticles": 60}])


def bullet_template():
    # The collider reaches ahead of the tracer: at 150 units a second a
    # bullet moves up to 5 units between physics steps and must not pass
    # through a zombie unseen.
    return obj("Bullet", [
        {"type": "BulletMove"},
        {"type": "Rigidbody", "mass": 0.05, "useGravity": False},
        {"type": "BoxCollider", "size": [0.35, 0.35, 5.0], "center": [0, 0, 2.5]},
    ], tag="Bullet", children=[
        shape("Tracer", "capsule", TRACER, [0, 0, 0], [0.16, 1.2, 0.16], rotation=[90, 0, 0], shadows=False),
    ])


# ---------------------------------------------------------------------------
# The yard
# ---------------------------------------------------------------------------


def ruin(name, x, z, w, h, d, rng):
    kids = [shape("Walls", "box", BURNT_LIGHT if rng.random() < 0.5 else BURNT, [0, h / 2, 0], [w, h, d])]
    for k in range(int(w // 5)):
        kids.append(shape(f"Window {k + 1}", "box", WINDOW_DARK, [-w / 2 + 2.5 + k * 5, h * 0.6, d / 2 + 0.02],
                          [1.6, 1.8, 0.05]))
    kids.append(shape("Broken Roof", "box", BURNT, [w * 0.15, h + 0.3, 0], [w * 0.6, 0.6, d * 0.7],
                      rotation=[0, 0, 12]))
    return obj(name, [box_collider(size=(w, h, d), center=(0, h / 2, 0))], position=[x, 0, z], children=kids)


def build_world():
    rng = random.Random(42)
    kids = [obj("Sun", [{"type": "Light", "color": "#ffd8b0", "intensity": 0.85, "ambient": 0.32,
                         "fogColor": "#8a8478", "fogStart": 60, "fogEnd": 320}], rotation=[38, 120, 0])]
    kids.append(obj("Ground", [renderer("box", DIRT), box_collider()], position=[0, -0.5, 0],
                    scale=[2 * YARD + 40, 1, 2 * YARD + 40]))
    kids.append(shape("Road", "box", ASPHALT, [0, 0.01, 0], [14, 0.02, 2 * YARD]))
    kids.append(shape("Cross Road", "box", ASPHALT, [0, 0.012, 0], [2 * YARD, 0.02, 14]))
    # The yard wall keeps the car (and the zombies) in.
    for name, x, z, sx, sz in (("Wall N", 0, YARD, 2 * YARD, 1.2), ("Wall S", 0, -YARD, 2 * YARD, 1.2),
                               ("Wall E", YARD, 0, 1.2, 2 * YARD), ("Wall W", -YARD, 0, 1.2, 2 * YARD)):
        kids.append(obj(name, [renderer("box", WALL), box_collider()], position=[x, 1.6, z], scale=[sx, 3.2, sz]))
    # Burnt-out houses round the edge, a few wrecks and barricades inside.
    n = 0
    for side in range(4):
        for k in range(6):
            n += 1
            along = -YARD + 18 + k * 36 + rng.uniform(-4, 4)
            w, h, d = rng.uniform(12, 20), rng.uniform(6, 14), rng.uniform(10, 14)
            off = YARD - 12
            x, z = [(along, off), (along, -off), (off, along), (-off, along)][side]
            if abs(x) < 12 or abs(z) < 12:
                continue
            kids.append(ruin(f"Ruin {n}", x, z, w, h, d, rng))
    wrecks = [(-22, 34, 30), (28, 40, -60), (-40, -18, 100), (36, -30, 15), (12, 62, 80), (-60, 52, -20)]
    for k, (x, z, yaw) in enumerate(wrecks):
        kids.append(obj(f"Wreck {k + 1}", template=f"ParkedCar_{k % 7}", position=[x, 0, z], rotation=[0, yaw, 6]))
    for k, (x, z, yaw) in enumerate([(-16, 48, 20), (20, -48, -10), (52, 10, 90), (-52, -6, 80)]):
        kids.append(obj(f"Barricade {k + 1}", [box_collider(size=(6, 1.2, 1), center=(0, 0.6, 0))],
                        position=[x, 0, z], rotation=yaw, children=[
                            shape("Plank 1", "box", RUST, [0, 0.35, 0], [6, 0.3, 0.3], rotation=[0, 0, 8]),
                            shape("Plank 2", "box", RUST, [0, 0.85, 0], [6, 0.3, 0.3], rotation=[0, 0, -6]),
                            shape("Leg L", "box", STEEL_DARK, [-2.6, 0.6, 0], [0.2, 1.2, 1]),
                            shape("Leg R", "box", STEEL_DARK, [2.6, 0.6, 0], [0.2, 1.2, 1])]))
    # A warning beacon on a mast, sweeping round.
    kids.append(obj("Beacon Mast", [box_collider(size=(1, 12, 1), center=(0, 6, 0))],
                    position=[-YARD + 20, 0, YARD - 30], children=[
                        shape("Mast", "box", STEEL, [0, 6, 0], [0.6, 12, 0.6]),
                        obj("Beacon", [{"type": "LightRotate", "speed": 140}], position=[0, 12.4, 0], children=[
                            shape("Lamp", "box", BEACON, [0, 0, 0.35], [0.5, 0.4, 0.25]),
                            shape("Lamp Back", "box", BEACON, [0, 0, -0.35], [0.5, 0.4, 0.25])])]))
    # A helicopter looking for survivors, and a plane far overhead.
    heli_points = [[-60, 34, -40], [40, 30, -50], [60, 36, 40], [-30, 32, 60]]
    heli_orients = [[0, 90, 0], [0, 60, 0], [0, -30, 0], [0, -120, 0]]
    kids.append(obj("Helicopter", [{"type": "Move", "points": heli_points, "orients": heli_orients, "accuracy": 9}],
                    position=[-90, 40, -90], children=[
                        shape("Cabin", "sphere", mat("#3a4a3a"), [0, 0, 0], [2.6, 2.2, 4.2]),
                        shape("Tail", "box", mat("#3a4a3a"), [0, 0.3, -3.6], [0.4, 0.4, 4]),
                        shape("Rotor", "box", STEEL_DARK, [0, 1.3, 0], [9, 0.06, 0.3]),
                        shape("Rotor 2", "box", STEEL_DARK, [0, 1.3, 0], [0.3, 0.06, 9]),
                        shape("Skids", "box", STEEL_DARK, [0, -1.2, 0], [2.2, 0.1, 3.2])]))
    kids.append(obj("Plane", [{"type": "Runner"}], position=[-70, 90, -400], children=[
        shape("Fuselage", "capsule", mat("#d8d8d8"), [0, 0, 0], [2, 14, 2], rotation=[90, 0, 0]),
        shape("Wings", "box", mat("#c8c8c8"), [0, 0, 0.5], [18, 0.3, 2.6]),
        shape("Tailplane", "box", mat("#c8c8c8"), [0, 0.8, -6], [6, 0.2, 1.4])]))
    # The zone: a red ring on the ground and a glassy wall that shrink
    # together once the player starts shooting.
    kids.append(obj("Zone", [{"type": "LineRenderer", "width": 0.8, "color": [0.95, 0.2, 0.1, 0.9]},
                             {"type": "ChangeCircle", "Segments": 96, "XRadius": 95, "YRadius": 85}],
                    position=[0, 0.06, 0]))
    kids.append(obj("Zone Wall", tag="ZoneWall", scale=[0.95, 1, 0.95], children=[
        shape("Wall Glass", "cylinder", ZONE_RED, [0, 3, 0], [200, 6, 200], shadows=False)]))
    return obj("World", children=kids)


def zombie(name, template, x, z, yaw):
    return obj(name, template=template, position=[x, 0, z], rotation=yaw)


def build_waves():
    rng = random.Random(7)
    waves = []
    counts = [5, 7, 9, 11, 14]
    for w, count in enumerate(counts):
        kids = []
        for k in range(count):
            if w == 0:
                # The first wave comes from in front of the car, where the
                # camera looks at the start.
                x = -12 + 24 * k / max(1, count - 1) + rng.uniform(-2, 2)
                z = rng.uniform(20, 32)
            else:
                a = rng.uniform(0, 2 * math.pi)
                d = rng.uniform(18, 60)
                x, z = d * math.sin(a), d * math.cos(a)
            yaw = math.degrees(math.atan2(-x, -z))  # facing the car
            template = "ZombieB" if (k + w) % 3 == 2 else "ZombieA"
            kids.append(zombie(f"Zombie {k + 1}", template, round(x, 2), round(z, 2), round(yaw, 1)))
        waves.append(obj(f"Wave {w + 1}", children=kids, active=False))
    return obj("Levels", children=waves)


def build_gun():
    turret = obj("Turret", position=[0, 0.45, 0], children=[
        shape("Housing", "box", STEEL, [0, 0, 0], [0.7, 0.45, 0.8]),
        shape("Barrel", "cylinder", STEEL_DARK, [0, 0.04, 0.85], [0.16, 1.2, 0.16], rotation=[90, 0, 0]),
        shape("Barrel 2", "cylinder", STEEL_DARK, [0.18, 0.04, 0.75], [0.1, 1.0, 0.1], rotation=[90, 0, 0]),
        obj("Muzzle", position=[0, 0.04, 1.55]),
    ])
    return obj("Gun", [
        {"type": "TurretMount", "offset": [0, 1.75, -0.3]},
        {"type": "GunFiring", "Bullet": "template:Bullet", "BulletSpawner": "/Gun/Turret/Muzzle",
         "turret": "/Gun/Turret", "cursor": "/Canvas/HUD/CrossHair"},
    ], children=[shape("Base", "cylinder", STEEL_DARK, [0, 0.1, 0], [0.8, 0.2, 0.8]), turret])


def build_camera():
    return obj("Camera", [
        {"type": "Camera", "fieldOfView": 60, "farClip": 900, "backgroundColor": "#8a8478"},
        {"type": "SmoothFollow", "distance": 15, "height": 5.5, "heightDamping": 2, "offset": [0, 0, 4]},
    ], tag="MainCamera", position=[0, 6, -12])


def manager_call(method):
    return call(MANAGER, method)


def build_ui():
    hud = [
        modes.pause_button(manager_call),
        # Top centre: the wave, what is left of it, and what ends it.
        ui("WaveCard", rect_at(-230, 12, 460, 112, (0.5, 0)), [image([0.07, 0.1, 0.14, 0.82], cornerRadius=14)], [
            label("WaveText", rect_at(0, 6, 460, 40), "WAVE 1 OF 5", 32, "#f2c14e"),
            label("LeftText", rect_at(0, 46, 460, 34), "", 26, "#ffffff"),
            label("Goal", rect_at(0, 80, 460, 26), "Clear them all to finish the wave", 18, "#9fb0c2"),
        ]),
        ui("ClearedBanner", rect_at(-330, 140, 660, 60, (0.5, 0)), [image([0.18, 0.55, 0.3, 0.9], cornerRadius=14)],
           [label("ClearedText", rect_fill(), "", 28, "#ffffff")], active=False),
        label("Hint", rect_at(-340, -74, 680, 58, (0.5, 1)),
              "Drag the crosshair onto a zombie and hold FIRE\n"
              "Keys: I J K L aim, F fires   Pad: right stick aims, RB fires", 20, "#ffffff"),
        ui("CrossHair", rect_at(-45, -165, 90, 90, (0.5, 0.5)),
           [image("#ffffff", sprite="crosshair"), {"type": "CrossHair", "canvas": "/Canvas"}]),
        ui("FireButton", rect_at(-190, -330, 160, 160, (1, 1)), [
            # White keeps the picture's own colours (an image tints its picture).
            image("#ffffff", sprite="fire", cornerRadius=80),
            {"type": "EventTrigger", "onPointerDown": [manager_call("OnPointerDown")],
             "onPointerUp": [manager_call("OnPointerUp")], "onPointerClick": [manager_call("Shoot")]},
        ]),
    ]
    # Both pairs on the left, the fire button having the right.
    for name, x, y, role in (("Steer Left", 24, -124, 2), ("Steer Right", 150, -124, 3),
                             ("Brake", 24, -244, 1), ("Accelerate", 150, -244, 0)):
        hud.append(touch_button(name, rect_at(x, y, 112, 104, (0, 1)), role))
    pause = pause_modal("PauseMenu", manager_call)
    # The controller never shows these two; they are here for the scene's
    # contract and carry the same ways out as the pause panel.
    complete = modal("GameCompleteMenu", "YARD CLEARED", "#7bd88f", way_out_buttons(manager_call))
    failed = modal("GameFailedMenu", "OVERRUN", "#ff7b6b", way_out_buttons(manager_call))
    readout = {"type": "ZombieWaveHud", "Manager": MANAGER, "WaveText": HUD + "/WaveCard/WaveText",
               "LeftText": HUD + "/WaveCard/LeftText", "ClearedBanner": HUD + "/ClearedBanner",
               "ClearedText": HUD + "/ClearedBanner/ClearedText"}
    return obj("Canvas", [{"type": "Canvas"}, {"type": "RectTransform"}],
               children=[ui("HUD", rect_fill(), [readout], hud), pause, complete, failed])


def build_scene():
    car_objects, car_fields = cars.car_block(position=[0, 0.3, 0])
    templates = [zombie_template("ZombieA"), zombie_template("ZombieB"), ragdoll_template(), blood_template(),
                 bullet_template()]
    manager = modes.controller("ZombieManager", [f"/Levels/Wave {i + 1}" for i in range(5)], car_fields)
    objects = [build_world(), build_waves(), car_objects, build_gun(), build_camera(), obj("ZombieManager", [manager]),
               build_ui()]
    return {"templateFiles": [cars.FILE], "objects": objects, "templates": templates}


if __name__ == "__main__":
    sys.exit(writer.main("zombie.json", build_scene))
