"""What the stunt and zombie scenes share: a controller that shows one
level at a time, the player's car from the 48 hidden ones, and three menus
under /Canvas."""

from .ui import button, rect_at

MENUS = {"PauseMenu": "/Canvas/PauseMenu", "GameCompleteMenu": "/Canvas/GameCompleteMenu",
         "GameFailedMenu": "/Canvas/GameFailedMenu"}


def controller(type_name, levels, car_fields):
    """`levels`: the level objects' paths in order; `car_fields`: from
    cars.car_block."""
    return {"type": type_name, "Levels": levels, **car_fields, **MENUS}


def pause_button(bind):
    return button("PauseBtn", rect_at(-76, 16, 60, 60, (1, 0)), "II", [bind("Pause")], "#1c2633", 30)
