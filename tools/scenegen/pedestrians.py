"""The city's walkers: figure templates tagged "Pedestrian" and the crowd
that keeps them around the player ("/Pedestrians", PedestrianCrowd).

The walk network is the pavements: a corner on each block corner, a little
in from both kerbs (clear of the street lamps), joined round the block
along the kerbs and across the street at every junction, where the zebra
crossings are. The crowd takes its figures from the templates, dresses
them from the palettes and keeps goals and spawn points clear.
"""

from scenegen import figures
from scenegen.objects import obj, r

PAVEMENT_Y = 0.12
# From a block's edge (the kerb) to the line people walk along.
INSET = 2.2
WALK_SPEEDS = {"tall": 1.45, "short": 1.2, "broad": 1.25, "slim": 1.4}


def walker_template(build):
    """A figure that walks: its agent, its gait and its reactions."""
    height = figures.BUILDS[build][0]
    comps = [
        {"type": "NavMeshAgent", "speed": WALK_SPEEDS[build], "angularSpeed": 360, "acceleration": 5,
         "radius": 0.3, "height": 1.8, "autoBraking": False},
        figures.figure_pose(stride=r(1.3 * height / 1.75)),
        {"type": "Pedestrian", "walkSpeed": WALK_SPEEDS[build]},
    ]
    return obj(f"Walker_{build}", comps, tag="Pedestrian", children=figures.figure_parts(build))


def walk_network(blocks, block_rect):
    """Corners and links of the pavements of a `blocks` x `blocks` grid,
    `block_rect(bx, bz)` giving each block's x0, z0, x1, z1."""
    corners, index = [], {}
    for bz in range(blocks):
        for bx in range(blocks):
            x0, z0, x1, z1 = block_rect(bx, bz)
            for cx, cz, (ox, oz) in ((0, 0, (x0, z0)), (1, 0, (x1, z0)), (1, 1, (x1, z1)), (0, 1, (x0, z1))):
                x = ox + INSET if cx == 0 else ox - INSET
                z = oz + INSET if cz == 0 else oz - INSET
                index[(bx, bz, cx, cz)] = len(corners)
                corners.append([r(x), PAVEMENT_Y, r(z)])
    links = []
    for bz in range(blocks):
        for bx in range(blocks):
            ring = [index[(bx, bz, 0, 0)], index[(bx, bz, 1, 0)], index[(bx, bz, 1, 1)], index[(bx, bz, 0, 1)]]
            links += [[ring[k], ring[(k + 1) % 4]] for k in range(4)]
            # Across the street to the block east and the block north, at
            # both of the junctions that street runs between.
            if bx + 1 < blocks:
                links += [[index[(bx, bz, 1, 0)], index[(bx + 1, bz, 0, 0)]],
                          [index[(bx, bz, 1, 1)], index[(bx + 1, bz, 0, 1)]]]
            if bz + 1 < blocks:
                links += [[index[(bx, bz, 0, 1)], index[(bx, bz + 1, 0, 0)]],
                          [index[(bx, bz, 1, 1)], index[(bx, bz + 1, 1, 0)]]]
    return corners, links


def build_crowd(blocks, block_rect, keep_clear):
    """The templates and the crowd object; `keep_clear` are the paths of
    spots nobody may stand on (spawn points)."""
    templates = [walker_template(b) for b in figures.BUILDS]
    corners, links = walk_network(blocks, block_rect)
    crowd = obj("Pedestrians", [{
        "type": "PedestrianCrowd", "corners": corners, "links": links,
        "figures": [f"template:{t['name']}" for t in templates],
        "skins": figures.SKINS, "hairs": figures.HAIRS, "shirts": figures.SHIRTS, "trousers": figures.TROUSERS,
        "lowCount": 30, "normalCount": 60, "highCount": 120, "keepClear": keep_clear,
    }])
    return templates, crowd
