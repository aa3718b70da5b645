"""Scene objects and the components most of them carry.

A component is a dict exactly as the scene file holds it: {"type": NAME,
FIELD: VALUE, ...}. References are object paths: "/GameManager" from the
scene root, "~/Body" inside a template, "template:Name" for a template.
"""


def r(v, n=3):
    """A coordinate rounded for the file, so the output is stable."""
    v = round(float(v), n)
    return 0.0 if v == 0 else v


def obj(name, components=None, children=None, position=None, rotation=None, scale=None,
        tag=None, active=True, template=None):
    """An object; `rotation` is Euler degrees, or a yaw alone; `template`
    starts it from a copy of that template (its components and children
    come after the template's)."""
    o = {"name": name}
    if template:
        o["template"] = template
    if tag:
        o["tag"] = tag
    if not active:
        o["active"] = False
    if position is not None:
        o["position"] = [r(v) for v in position]
    if rotation is not None:
        if isinstance(rotation, (int, float)):
            rotation = [0, rotation, 0]
        if any(abs(v) > 1e-9 for v in rotation):
            o["rotation"] = [r(v) for v in rotation]
    if scale is not None:
        o["scale"] = [r(v) for v in scale]
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def mat(color, kind="plain", name=None):
    """A material: a colour ("#rrggbb" or [r, g, b, a]) and how it shades."""
    m = {"color": color}
    if kind != "plain":
        m["kind"] = kind
    if name:
        m["name"] = name
    return m


def renderer(mesh, *materials, shadows=True):
    c = {"type": "MeshRenderer", "mesh": mesh, "materials": list(materials)}
    if not shadows:
        c["castShadows"] = False
    return c


def shape(name, mesh, material, position, scale, rotation=None, extra=None, shadows=True):
    """An object that is one mesh in one material (and `extra` components)."""
    comps = [renderer(mesh, material, shadows=shadows)]
    if extra:
        comps += extra
    return obj(name, comps, position=position, scale=scale, rotation=rotation)


def box_collider(size=(1, 1, 1), center=(0, 0, 0), trigger=False):
    c = {"type": "BoxCollider", "size": [r(v) for v in size]}
    if any(center):
        c["center"] = [r(v) for v in center]
    if trigger:
        c["isTrigger"] = True
    return c


def rigidbody(mass, kinematic=False):
    c = {"type": "Rigidbody", "mass": mass}
    if kinematic:
        c["isKinematic"] = True
    return c


def minimap_marker(color, size=1.0, shown=True):
    c = {"type": "MiniMapMarker", "color": color, "size": size}
    if not shown:
        c["shown"] = False
    return c


def call(target, method, arg=None, component=None):
    """One binding of a button or event: `method` of the object at `target`
    (of its `component` where two components have a method of that name)."""
    b = {"target": target, "method": method}
    if arg is not None:
        b["arg"] = arg
    if component:
        b["component"] = component
    return b
