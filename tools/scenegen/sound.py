"""The sound a scene carries. Most of it is wired in the game itself (each
scene's music, every button's click, the moments of play); what a scene
says is which objects make a sound of their own.

    engine_sound()   the engine, tyres and impacts of a drivable vehicle
    siren()          the wail of an emergency vehicle in use
    menu_audio()     the main menu's two sources: its music is the game's
                     (crossfaded from scene to scene), and its click source
                     follows the effects slider the menu sets it to
"""

from .objects import obj


def engine_sound():
    return {"type": "EngineSound"}


def siren(trade):
    """`trade`: the mission flag the siren sounds for while its vehicle is driven."""
    return {"type": "Siren", "Trade": trade}


def menu_audio():
    return obj("Audio", children=[
        obj("Music", [{"type": "AudioSource", "clip": "", "loop": True, "volume": 0.8, "bus": "music"}]),
        obj("SFX", [{"type": "AudioSource", "clip": "click", "playOnAwake": False, "bus": "owner"}]),
    ])
