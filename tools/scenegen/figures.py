"""Low-poly people, shared by the city's walkers, its patients and
passengers, and the zombie yard.

A figure's root stands at its feet, facing +Z. Its parts are children:
"Torso" and "Head" (figure_torso, figure_head), and the pivots "Arm L",
"Arm R" (at the shoulders) and "Leg L", "Leg R" (at the hips) whose limb
hangs down from the pivot, so turning the pivot swings it. A build only
moves and scales the parts; the colours are the parts' materials:
torso [shirt, skin], head [skin, hair], arms [sleeve, skin], legs [trousers].
"""

from scenegen.objects import mat, obj, r, renderer

# Height (m), width across the shoulders and hips, and girth (depth of the
# body and thickness of the limbs), each against an average build.
BUILDS = {
    "tall": (1.88, 1.0, 0.95),
    "short": (1.58, 0.96, 1.0),
    "broad": (1.77, 1.22, 1.25),
    "slim": (1.72, 0.86, 0.84),
}

SKINS = ["#f1c9a5", "#e0ac84", "#c68a5e", "#9a6440", "#6e4328", "#f5d7bd"]
HAIRS = ["#2a1d14", "#4a3020", "#1a1a1a", "#8a5a2a", "#c8a060", "#8a8a88", "#6a2a1a"]
SHIRTS = ["#c83a32", "#2f5fa8", "#e8e4dc", "#3a8a4a", "#e0b030", "#6a3a8a", "#2a2a30", "#e07a30", "#4aa0b8",
          "#b04a78"]
TROUSERS = ["#2a3a5a", "#3a3a3c", "#5a4a38", "#1e2430", "#6a6a5a", "#8a7a5a"]


def figure_parts(build="tall", skin="#e0ac84", hair="#2a1d14", shirt="#2f5fa8", trousers="#2a3a5a",
                 sleeve=None, hands=None, poses=None):
    """The children of one figure: torso, head and the four limb pivots;
    `poses` turns limbs from hanging ({"Arm R": [-160, 0, 0]} raises it)."""
    poses = poses or {}
    height, width, girth = BUILDS[build]
    s = height / 1.75
    hip = 0.92 * s
    leg_len = 0.9 * s
    torso_h = 0.6 * s
    shoulder = hip + 0.52 * s
    head_h = 0.25 * (0.85 + 0.15 * s)
    head_y = hip - 0.04 * s + torso_h + 0.06 * s + head_h / 2
    skin_m, shirt_m = mat(skin), mat(shirt)
    sleeve_m = mat(sleeve or shirt)
    hand_m = mat(hands or skin)

    def limb(name, x, y, length, thick, materials):
        return obj(name, [renderer(*materials)], position=[x, y, 0], scale=[thick, length, thick * 1.1],
                   rotation=poses.get(name))

    return [
        limb("Leg L", -0.1 * width, hip, leg_len, 0.16 * girth, ["figure_leg", mat(trousers)]),
        limb("Leg R", 0.1 * width, hip, leg_len, 0.16 * girth, ["figure_leg", mat(trousers)]),
        obj("Torso", [renderer("figure_torso", shirt_m, skin_m)], position=[0, hip - 0.04 * s + torso_h / 2, 0],
            scale=[0.42 * width, torso_h, 0.24 * girth]),
        obj("Head", [renderer("figure_head", skin_m, mat(hair))], position=[0, head_y, 0.01],
            scale=[head_h * 0.82, head_h, head_h * 0.9]),
        limb("Arm L", -(0.21 * width + 0.05 * girth), shoulder, 0.64 * s, 0.1 * girth, ["figure_arm", sleeve_m, hand_m]),
        limb("Arm R", 0.21 * width + 0.05 * girth, shoulder, 0.64 * s, 0.1 * girth, ["figure_arm", sleeve_m, hand_m]),
    ]


def head_height(build):
    """Where the middle of a figure's head is, for what sits on it."""
    height, _, _ = BUILDS[build]
    s = height / 1.75
    head_h = 0.25 * (0.85 + 0.15 * s)
    return r(0.92 * s - 0.04 * s + 0.6 * s + 0.06 * s + head_h / 2)


def figure_pose(stride=1.4):
    """The component that swings the limbs with the figure's pace."""
    return {"type": "FigurePose", "arms": ["~/Arm L", "~/Arm R"], "legs": ["~/Leg L", "~/Leg R"],
            "torso": "~/Torso", "head": "~/Head", "strideLength": stride}
