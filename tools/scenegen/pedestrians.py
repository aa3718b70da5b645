"""The city's walkers: figure templates tagged "Pedestrian" and the crowd
that keeps them around the player ("/Pedestrians", PedestrianCrowd).

The walk network is the pavements: lines a little in from the kerbs round
every block, cut across at the corners (round the street lamps), and
crossings over the street at every junction, where the zebra crossings
are. The crowd drops any link something stands across, so walkers go
corner to corner in a straight line. The crowd takes its figures from the templates, dresses
them from the palettes and keeps goals and spawn points clear.
"""

from scenegen import figures
from scenegen.objects import obj, r

PAVEMENT_Y = 0.12
# From the kerb to the line people walk along: the pavement between the
# kerb and the nearest buildings is 1.5 m at its narrowest.
INSET = 0.6
# At a block's corner the walk cuts across, this far from the corner along
# each kerb, round the street lamp standing there. The point on the side
# street is where its zebra crossing is.
CUT = 2.2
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
    `block_rect(bx, bz)` giving each block's x0, z0, x1, z1.

    Each block corner has two points: one beside the street running along
    x ("x side") and one beside the street running along z ("z side"),
    joined across the corner. The x-side points of a block's two corners on
    one kerb are joined along it; a z-side point is joined across the
    street running along z to the matching point of the next block in x,
    and an x-side point across the street running along x."""
    corners, index = [], {}
    for bz in range(blocks):
        for bx in range(blocks):
            x0, z0, x1, z1 = block_rect(bx, bz)
            for cx in (0, 1):
                for cz in (0, 1):
                    kx, sx = (x0, 1) if cx == 0 else (x1, -1)   # the kerb and the way into the block
                    kz, sz = (z0, 1) if cz == 0 else (z1, -1)
                    index[(bx, bz, cx, cz, "x")] = len(corners)
                    corners.append([r(kx + sx * CUT), PAVEMENT_Y, r(kz + sz * INSET)])
                    index[(bx, bz, cx, cz, "z")] = len(corners)
                    corners.append([r(kx + sx * INSET), PAVEMENT_Y, r(kz + sz * CUT)])
    links = []
    for bz in range(blocks):
        for bx in range(blocks):
            def at(cx, cz, side, bx=bx, bz=bz):
                return index[(bx, bz, cx, cz, side)]
            for cx in (0, 1):
                for cz in (0, 1):
                    links.append([at(cx, cz, "x"), at(cx, cz, "z")])
            for cz in (0, 1):
                links.append([at(0, cz, "x"), at(1, cz, "x")])
            for cx in (0, 1):
                links.append([at(cx, 0, "z"), at(cx, 1, "z")])
            if bx + 1 < blocks:
                for cz in (0, 1):
                    links.append([at(1, cz, "z"), index[(bx + 1, bz, 0, cz, "z")]])
            if bz + 1 < blocks:
                for cx in (0, 1):
                    links.append([at(cx, 1, "x"), index[(bx, bz + 1, cx, 0, "x")]])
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
