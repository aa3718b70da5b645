"""The missions' components in the city scene. tools/gen_city.py builds
every object the missions hang behaviour on through one of the slot
functions here: each receives a small `ctx` dict (the object's path and the
paths it will need) and returns the components to add to it, or for a
button the bindings to add to its onClick. gen_city runs `post_process` on
the finished scene.

    trade vehicles       Missions_Todo on each of the four
    checkpoints          Activate_Next on each checkpoint, Object2 = the next one
    pickups              PickupThings on every coin and cash item
    storyboards          one storyboard component per storyboard object, and the
                         Next button on each of its pictures
    starter dialogue     StarterDialogueSystem on each popup, DialogueNext on each
                         page's Next button, UITextTypeWriters on each line
    post_process         storyboards drawn above the mission panels; the car-park
                         levels' bay dressing chosen by Mode_Levels; the car park's
                         drive-in and aisle added to the road graph

The cars' own task components (My_Car1_ToDos .. My_Car8_ToDos,
SPCarsToDo) come with the cars, from tools/scenegen/cars.py.
"""

# Storyboard class per trade (the class names are the game's own).
STORYBOARD_CLASSES = {
    "hospital": "AmulanceScene",
    "garbage": "GarbageScene",
    "fire": "FireTruckScene",
    "taxi": "TaxiScene",
    "carpark": "CarParkScene",
}


def slot_trade_vehicle(ctx):
    """ctx: name, path, manager ("/GameManager")."""
    return [{"type": "Missions_Todo", "manager": ctx["manager"]}]


def slot_checkpoint(ctx):
    """A checkpoint of a level's chain (the pick-up point is named "Parking 1").
    ctx: path, name, next (path of the next checkpoint or the goal), trade,
    level (1..3)."""
    if not ctx.get("next"):
        return [{"type": "Activate_Next"}]
    return [{"type": "Activate_Next", "Object2": ctx["next"]}]


def slot_pickup(ctx):
    """A coin or cash item. ctx: path, cash (bool)."""
    return [{"type": "PickupThings", "IsThisCash": bool(ctx["cash"])}]


def slot_storyboard(ctx):
    """ctx: path, trade, level, field (GameManager field name), scene1image,
    scene2image, scene3image, manager."""
    return [{"type": STORYBOARD_CLASSES[ctx["trade"]], "scene1image": ctx["scene1image"],
             "scene2image": ctx["scene2image"], "scene3image": ctx["scene3image"], "GameManager": ctx["manager"]}]


def bind_storyboard_next(ctx):
    """The Next button on a storyboard picture. ctx: storyboard (path),
    picture (1..3), button (path)."""
    return [{"target": ctx["storyboard"], "method": "SceneNextButton"}]


def slot_starter_popup(ctx):
    """ctx: path, field, mission (GameMission value), pages (paths of its
    dialogue pages, in order), hint (the animated map hint)."""
    return [{"type": "StarterDialogueSystem", "Dialogues": list(ctx["pages"]), "AnimatedImage": ctx["hint"]}]


def bind_dialogue_next(ctx):
    """The Next button of a dialogue page. ctx: popup (path), page (1..n),
    pages (count), button (path)."""
    return [{"target": ctx["popup"], "method": "DialogueNext"}]


def slot_dialogue_text(ctx):
    """The text label of a dialogue page. ctx: path, text."""
    return [{"type": "UITextTypeWriters"}]


# ---------------------------------------------------------------------------
# Post-processing of the finished scene
# ---------------------------------------------------------------------------


def _child(node, name):
    for c in node.get("children", []) or []:
        if c.get("name") == name:
            return c
    raise KeyError(f"{node.get('name')} has no child {name!r}")


def _root(scene, name):
    for o in scene["objects"]:
        if o.get("name") == name:
            return o
    raise KeyError(f"the scene has no object {name!r}")


def storyboards_on_top(scene):
    """A storyboard is shown together with the panel it leads to: the intro
    with the confirmation panel, the closing picture with the complete
    panel. The picture has to be the one on top, so the player reads it and
    its Next button uncovers the panel (the pause, fuel-end and fader
    screens stay above it)."""
    canvas = _root(scene, "Canvas")
    kids = canvas["children"]
    boards = _child(canvas, "Storyboards")
    kids.remove(boards)
    last = max(kids.index(_child(canvas, n)) for n in
               ("Mission_Confirmation_Panel", "Game_Complete_Panel", "Game_Failed_Panel"))
    kids.insert(last + 1, boards)


# The dressing round a car-park bay, one look per park mission; the game
# shows the one "ParkMission" names (no part of it writes that key, so it is
# the first).
BAY_DRESSINGS = [
    ("Cones", "cylinder", "#f07a18", [0.5, 0.9, 0.5]),
    ("Bollards", "cylinder", "#f2c230", [0.3, 1.0, 0.3]),
    ("Planters", "box", "#3f7a32", [0.8, 0.7, 0.8]),
]


def _dressing(level_path, goal):
    x, y, z = goal["position"]
    variants = []
    for name, mesh, colour, scale in BAY_DRESSINGS:
        items = []
        for k, dx in enumerate((-2.1, 2.1)):
            items.append({"name": f"{name} {k + 1}", "position": [round(x + dx, 3), round(y + scale[1] / 2, 3), z],
                          "scale": scale,
                          "components": [{"type": "MeshRenderer", "mesh": mesh, "materials": [{"color": colour}]}]})
        variants.append({"name": name, "children": items})
    paths = [f"{level_path}/Bay Dressing/{name}" for name, *_ in BAY_DRESSINGS]
    return {"name": "Bay Dressing", "components": [{"type": "Mode_Levels", "Levels": paths}], "children": variants}


def car_park_dressing(scene):
    group = _child(_root(scene, "Missions"), "CarParkMissions")
    for level in group["children"]:
        path = f"/Missions/CarParkMissions/{level['name']}"
        goal = _child(_child(level, "Route"), "Goal")
        level["children"].append(_dressing(path, goal))


LANE = 3.0  # a lane's middle from the road's middle


def car_park_drive_in(scene):
    """The car park is entered through the gap in its west wall and driven
    along its middle aisle; anything that drives by the road graph needs
    that way in as roads of its own. The drive-in leaves the west avenue
    opposite the gap and runs east one lane north of the lot's middle, so
    its eastbound lane goes through the middle of the gap."""
    blocks = _child(_root(scene, "City"), "Blocks")
    lot_block = next(b for b in blocks["children"] if b["name"].endswith("Car Park"))
    lot = _child(lot_block, "Lot")
    (lx, _, _), (sx, _, _) = lot["position"], lot["scale"]
    x0, x1 = lx - sx / 2, lx + sx / 2
    w1, w2 = _child(lot_block, "Wall W1"), _child(lot_block, "Wall W2")
    gap_z = (w1["position"][2] + w1["scale"][2] / 2 + w2["position"][2] - w2["scale"][2] / 2) / 2
    graph = _root(scene, "RoadGraph")["components"][0]
    nodes, edges = graph["Nodes"], graph["Edges"]
    half = graph.get("RoadWidth", 12.0) / 2
    avenue_x = x0 - half
    # The avenue edge that runs past the gap.
    split = next(e for e in edges if abs(nodes[e[0]][0] - avenue_x) < 0.5 and abs(nodes[e[1]][0] - avenue_x) < 0.5
                 and min(nodes[e[0]][2], nodes[e[1]][2]) < gap_z < max(nodes[e[0]][2], nodes[e[1]][2]))
    z = round(gap_z + LANE, 3)
    base = len(nodes)
    nodes += [[round(avenue_x, 3), 0.0, z], [round(x0 + LANE, 3), 0.0, z], [round(x1 - LANE, 3), 0.0, z]]
    mouth, entry, aisle_end = base, base + 1, base + 2
    edges.remove(split)
    edges += [[split[0], mouth], [mouth, split[1]], [mouth, entry], [entry, aisle_end]]


def post_process(scene):
    storyboards_on_top(scene)
    car_park_dressing(scene)
    car_park_drive_in(scene)
    return scene
