"""What every scene generator under tools/ builds with.

    objects   numbers, objects, materials and the common 3D components
    ui        rects, pictures, text, buttons, sliders and the panels the
              gameplay screens share
    cars      every car a scene shows, written once to scenes/cars.json
    modes     what the stunt and zombie scenes' controllers share
    sound     the objects that make a sound of their own (engines, sirens)
    writer    the one layout scene files are written in, and --check

A generator builds its scene as plain dicts (exactly what the scene file
holds) and hands it to `writer.main`, which writes the file or, with
--check, says whether the committed one is stale.
"""
