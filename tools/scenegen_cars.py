"""The player's cars as the stunt and zombie scenes hold them.

Those scenes show the car the player chose by showing one of 48 scene
objects (eight garage cars, eight brands of five special cars), each a copy
of the car template the city uses. The templates themselves come from the
city generator (tools/gen_city.py, `car_templates()`), so a car looks,
drives and carries the same task components in every scene.

    from scenegen_cars import car_block
    templates, cars, fields = car_block(position=[0, 10.4, 0])
    # templates -> the scene's "templates"
    # cars      -> one scene object "Cars" holding the 48 hidden cars
    # fields    -> {"TotalCars": [...], "CadilacSP": [...], ...} for the controller
"""

import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

import gen_city  # noqa: E402  (the city generator is import-safe: it writes only from main())

# The controller's brand arrays in brand-number order, with the template
# stem of each brand's five cars.
BRAND_ARRAYS = [(row[0], row[1]) for row in gen_city.BRANDS]
GARAGE_CAR_COUNT = len(gen_city.GARAGE_CARS)


def garage_template_name(index):
    return f"GarageCar{index + 1}"


def special_template_name(stem, variant):
    return f"{stem}_{variant}"


TASK_TYPES = {f"My_Car{n}_ToDos" for n in range(1, GARAGE_CAR_COUNT + 1)} | {"SPCarsToDo"}


def with_task_component(template):
    """The car's mission task component, which ends stunt runs: added here
    only while the city generator's car slots do not add it yet."""
    comps = template.setdefault("components", [])
    if any(c.get("type") in TASK_TYPES for c in comps):
        return template
    name = template["name"]
    if name.startswith("GarageCar"):
        n = int(name[len("GarageCar"):])
        colour = gen_city.GARAGE_CARS[n - 1][5]
        comps.append({"type": f"My_Car{n}_ToDos", "MyBody": "~/Body",
                      "materialss": gen_city.paints_for(f"Car{n}", colour)})
    else:
        comps.append({"type": "SPCarsToDo"})
    return template


def car_block(position, yaw=0, root="Cars"):
    """Templates, the hidden car objects under /<root>, and the controller
    fields that list them (garage cars by index, brands by variant - 1)."""
    templates = [with_task_component(t) for t in gen_city.car_templates()]
    names = {t["name"] for t in templates}
    children = []
    fields = {"TotalCars": []}

    def add(name):
        if name not in names:
            raise SystemExit(f"scenegen_cars: the city generator has no car template {name!r}")
        children.append(gen_city.obj(name, template=name, active=False, position=position, rotation=yaw))
        return f"/{root}/{name}"

    for i in range(GARAGE_CAR_COUNT):
        fields["TotalCars"].append(add(garage_template_name(i)))
    for array, stem in BRAND_ARRAYS:
        fields[array] = [add(special_template_name(stem, v)) for v in range(1, 6)]
    return templates, gen_city.obj(root, children=children), fields
