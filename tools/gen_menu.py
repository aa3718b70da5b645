#!/usr/bin/env python3
"""Builds assets/scenes/main_menu.json, the menu scene "MainMenu".

    python3 tools/gen_menu.py            # writes assets/scenes/main_menu.json
    python3 tools/gen_menu.py --check    # exits 1 when the committed file is stale

The menu is mostly regular content (eight garage cars with six upgradeable
stats each, forty special cars on eight class pages, fifteen shop packs), so
it is made here rather than by hand; the output is committed and read by the
game like any other scene. Deterministic: the same script gives the same
file, byte for byte.

Layout: a 1280 x 720 canvas, top-left origin. The showroom car stands in
the middle of the screen; panels sit in a left column (x 20..400), a right
column (880..1260), a top bar (y 16..72) and a bottom bar (y 620..700), so
the car stays in view on every screen that shows it.

Sections, in file order (each under a heading of that name):
    Colours, Game data     the palette; cars, brands, prices, stats, packs
    The menu's own look    materials, bindings, panels, the modal backdrop
    Showroom (3D)          the garage and special car models on the stand
    Home                   the home screen and its balances
    Garage                 each garage car's stat panel and paint row
    Special cars           class pages, the detail views and their templates
    Mission selection, shop, overlays
    The controller         MainMenu's fields, the daily reward widget, build

Scene paths worth knowing:
    /MainMenu                          MainMenu, DailyRewardWidget(+UI)
    /Audio/Music, /Audio/SFX           background music, the click
    /Main Camera                       CameraMove_Menu, Rotate_Around
    /Showroom/GarageCars/<name>        Total_Cars, with Some_Car_Values
    /Showroom/SpecialCars/<Brand v>    the forty special-car models
    /Canvas/Main_Menu/...              home screen
    /Canvas/Customization_Menu/...     garage; Car_Props are its CarPanels
    /Canvas/Special_Cars_Panel/...     class tabs and pages
    /Canvas/SpecialCarViews/<Brand v>props   special-car detail objects
    /Canvas/Mission_Menu/{Story,StuntMode,Zombies}
    /Canvas/Purchase_Panel/<sub-panel>/<pack>
"""

import sys

from scenegen import cars, replays, sound, writer
from scenegen.language import language_button
from scenegen.objects import call, mat, obj, r
from scenegen.ui import caption_button, image, label, pin, rect_at, rect_fill, slider, ui

MENU = "/MainMenu"
CANVAS = "/Canvas"

# ---------------------------------------------------------------------------
# Colours
# ---------------------------------------------------------------------------

PANEL = [0.07, 0.1, 0.14, 0.88]
PANEL_LIGHT = [0.13, 0.17, 0.23, 0.94]
CARD = "#1d2733"
BACKDROP = [0.02, 0.03, 0.05, 0.7]
TEXT = "#eef2f6"
MUTED = "#9fb0c2"
GOLD = "#f2c14e"
CASH_GREEN = "#7bd88f"
FUEL_RED = "#e07a5f"
BTN_GREEN = "#2f9e5b"
BTN_BLUE = "#2f6fb0"
BTN_GREY = "#44505e"
BTN_RED = "#b8433a"
BTN_ORANGE = "#d9822b"
BTN_PURPLE = "#7b4fb8"

# Paint index 1..7 (index 0 is each car's own paint).
PAINTS = [
    ("Red", "#c62828"),
    ("Green", "#2e9e48"),
    ("Yellow", "#f2c230"),
    ("Orange", "#f07a18"),
    ("Blue", "#2a5db0"),
    ("Light Blue", "#6fc3ea"),
    ("Black", "#18191c"),
]
# The menu's colour handler for each paint index 1..7.
COLOUR_HANDLERS = ["ColorRed", "ColorGreen", "ColorYellow", "ColorOrange",
                   "ColorBlue", "ColorLightBlue", "ColorBlack"]
PAINT_OPERATIONS = ["ChangeMaterialResetColor", "ChangeMaterialRed", "ChangeMaterialGreen",
                    "ChangeMaterialYellow", "ChangeMaterialOrange", "ChangeMaterialBlue",
                    "ChangeMaterialLightBlue", "ChangeMaterialBlack"]

# ---------------------------------------------------------------------------
# Game data
# ---------------------------------------------------------------------------

# Garage cars by index: showroom name, own paint, price in coins (bodies: scenegen/cars.py).
# The names of cars 3, 5, 7 and 8 pick their body's paint slot (1, 1, 1, 2),
# matching the slot their Car{n}_Properties paints.
GARAGE_CARS = [
    ("City Hatch", "#b8c0c8", 0),
    ("Roadster", "#8e44ad", 2000),
    ("Corvette c7", "#1f6f8b", 8000),
    ("Pickup", "#2e8b57", 15000),
    ("Infiniti fx50", "#34495e", 25000),
    ("Coupe", "#16a085", 40000),
    ("Mercedes", "#7f8c8d", 60000),
    ("Ruf CTR3", "#a3c940", 90000),
]
PAINT_SLOTS = [0, 0, 1, 0, 1, 0, 1, 2]

# Special-car brands by brand number: menu name and the colour of its cards (bodies: scenegen/cars.py).
BRANDS = [
    ("Cadilac", "#22314f"),
    ("Camaro", "#f39c12"),
    ("Corvette", "#c0392b"),
    ("maserati", "#2c3e50"),
    ("Infiniti", "#dfe6ec"),
    ("mclaren", "#e67e22"),
    ("Mercedes", "#95a5a6"),
    ("Ruf", "#27ae60"),
]
# Brand numbers in the buy-button order (Cadilac, Camaro, Corvette, Infiniti,
# mclaren, maserati, Mercedes, Ruf); class page j shows brand BUTTON_ORDER[j].
BUTTON_ORDER = [1, 2, 3, 5, 6, 4, 7, 8]
VIEW_HANDLER_STEMS = ["Open_SPC_CAR", "Open_SPC_Camero", "Open_SPC_Corvette", "Open_SPC_maserati",
                      "Open_SPC_Infiniti", "Open_SPC_Mclaran", "Open_SPC_Mercedez", "Open_SPC_Ruf"]
# Price and balance of each car, brand by brand, variant 1 first.
PRICES = [
    [(70000, "coins"), (90000, "coins"), (110000, "coins"), (130000, "coins"), (150000, "coins")],
    [(80000, "coins"), (110000, "coins"), (130000, "coins"), (150000, "coins"), (170000, "coins")],
    [(90, "cash"), (110000, "coins"), (130000, "coins"), (150000, "coins"), (170000, "coins")],
    [(160000, "coins"), (175000, "coins"), (180000, "coins"), (200000, "coins"), (230000, "coins")],
    [(250000, "coins"), (265000, "coins"), (290000, "coins"), (300000, "coins"), (320000, "coins")],
    [(140, "cash"), (165, "cash"), (300, "cash"), (340, "cash"), (370, "cash")],
    [(450000, "coins"), (490000, "coins"), (520000, "coins"), (580000, "coins"), (600000, "coins")],
    [(900000, "coins"), (920000, "coins"), (960000, "coins"), (1000000, "coins"), (1050000, "coins")],
]

# Per-car stats: label, selection handler, purchase handler, and the field
# names of its bar, stars, cost box and cost text.
STATS = [
    ("Wheels", "TyresCostDisplay", "AddWheelsValue", "Tyres_Slider", "Tyres_Stars", "TyresCost",
     "GripValueCostText"),
    ("Engine", "EngineValuesDisplay", "AddEngineValue", "Engine_Slider", "Engine_Stars", "EngineValueCost",
     "EngineValueCostText"),
    ("Gear", "GearCostDisplay", "AddGearValue", "Gear_Slider", "GearStars", "GearCost", "GearValueCostText"),
    ("Handling", "HandlingCostDisplay", "AddHandleValue", "Handling_Slider", "HandlingStars", "HandlingCost",
     "HandlingValueCostText"),
    ("Booster", "BoosterCostDisplay", "AddBoostersValue", "Booster_Slider", "BoosterStars", "BoosterCost",
     "BoosterValueCostText"),
    ("Brakes", "BrakesCostDisplay", "AddBrakesValue", "Brakes_Slider", "Brakes_stars", "BrakesCost",
     "BrakesValueCostText"),
]
# Fallback bar values, shown only for a stored level the panel cannot show.
STAT_FALLBACKS = {"Grip_Value": 0.3, "Engine_Value": 0.5, "Gear_Value": 0.4, "Handling_Value": 0.4,
                  "Booster_Value": 0.4, "Brakes_value": 0.4}

# Menu-level upgrades: row name, the words on the row (the stat its button
# raises), handler, count text field.
MENU_UPGRADES = [
    ("Rims", "Wheels", "AddWheelsValue", "Rims_Count"),
    ("Brakes", "Brakes", "AddBrakesValue", "Brakes_Count"),
    ("Suspension", "Suspension", "AddSuspensionsValue", "Suspention_Count"),
    ("Engine", "Engine", "AddEngineValue", "Engine_count"),
    ("Fans", "Fans", "AddFansValue", "Fans_count"),
]

CASH_PACKS = [("cash420", 100), ("cash800", 220), ("cash1500", 460),
              ("cash2900", 1000), ("cash4500", 2500), ("cash8000", 5500)]
GOLD_PACKS = [("Gold420", 50000), ("Gold800", 120000), ("Gold1500", 250000),
              ("Gold2900", 520000), ("Gold4500", 1100000), ("Gold8000", 2500000)]
OFFERS = [
    ("Special610", "Starter Pack", "50,000 coins\n+ 90 cash"),
    ("SpecialSPCar", "Camaro Pack", "100,000 coins + 200 cash\nand a Camaro to drive"),
    ("SpecialSPCar2", "Infiniti Pack", "180,000 coins + 410 cash\nand an Infiniti to drive"),
]
DAILY_REWARDS = [500, 1000, 1500, 2000, 3000, 4000, 6000]
TICKS = ["tickone", "ticktwo", "tickthree", "tickfour", "tickfive", "ticksix"]

# ---------------------------------------------------------------------------
# The menu's own look
# ---------------------------------------------------------------------------



def bind(method, target=MENU, arg=None, component=None):
    """A binding, to the menu controller unless `target` names another."""
    return call(target, method, arg, component)


def panel(name, rect, children=None, color=PANEL, active=True, raycast=True):
    return ui(name, rect, [image(color, raycastTarget=raycast, cornerRadius=14)], children, active)


def backdrop():
    """A full-screen dim layer that takes the pointer, so an overlay is modal."""
    return obj("Backdrop", [rect_fill(), image(BACKDROP)])


# ---------------------------------------------------------------------------
# Showroom (3D)
# ---------------------------------------------------------------------------


def paint_list(own):
    return [mat(own, "paint", "Own paint")] + [mat(c, "paint", n) for n, c in PAINTS]


def car_model(name, paint, build, slot, components, active=False):
    """A showroom car on the stand (its top 0.2 up), front towards +Z: the
    body and wheels the same car has in the city (`build` is its row's
    style, length, width, height and extras), painted `paint` in `slot`."""
    style, length, width, height, extras = build
    _, children = cars.car_shell(length, width, height, mat(paint, "paint", "Paint"), slot, style, extras,
                                 ground=0.2)
    return obj(name, components, children, rotation=(0, 215, 0), active=active)


def garage_model_path(i):
    return "/Showroom/GarageCars/" + GARAGE_CARS[i][0]


def special_name(b, v):
    """The showroom model's name, which its detail card shows as its title."""
    name = BRANDS[b - 1][0]
    return "%s %d" % (name[0].upper() + name[1:], v)


def special_detail_path(b, v):
    return CANVAS + "/SpecialCarViews/%s%dprops" % (BRANDS[b - 1][0], v)


def shade(hex_color, factor):
    c = [int(hex_color[i:i + 2], 16) for i in (1, 3, 5)]
    if factor >= 1:
        c = [int(x + (255 - x) * (factor - 1)) for x in c]
    else:
        c = [int(x * factor) for x in c]
    return "#%02x%02x%02x" % tuple(max(0, min(255, x)) for x in c)


def special_stats(b, v):
    """Fixed bars of a special car: better with the brand's rank and variant."""
    rank = BUTTON_ORDER.index(b)
    base = 0.45 + 0.05 * rank
    step = 0.03 * (v - 1)
    return {"Brakes_value": r(min(1, base + step), 2),
            "Engine_Value": r(min(1, base + 0.05 + step), 2),
            "Gear_Value": r(min(1, base - 0.02 + step), 2),
            "Handling_Value": r(min(1, base + 0.02 + step), 2),
            "Booster_Value": r(min(1, base - 0.05 + step), 2),
            "Grip_Value": r(min(1, base + step), 2)}


def build_showroom():
    garage = []
    for i, (name, paint, _price) in enumerate(GARAGE_CARS):
        body = garage_model_path(i) + "/Body"
        scv = {"type": "Some_Car_Values", "MyBody": body, "materialss": paint_list(paint)}
        garage.append(car_model(name, paint, cars.garage_build(i), PAINT_SLOTS[i], [scv], active=(i == 0)))

    special = []
    for b in range(1, 9):
        for v in range(1, 6):
            detail = special_detail_path(b, v) + "/Card"
            scv = {"type": "Some_Car_Values", "MyBody": "/Showroom/SpecialCars/%s/Body" % special_name(b, v),
                   "Car_Name_Text": detail + "/Title"}
            for field, value in special_stats(b, v).items():
                scv[field] = value
            for stat in ("Brakes", "Gear", "Engine", "Handling", "Booster", "Tyres"):
                scv[stat + "_Slider"] = detail + "/Bars/" + stat + "/Bar"
            special.append(car_model(special_name(b, v), cars.BRANDS[b - 1][10][v - 1], cars.special_build(b - 1, v), 0,
                                     [scv]))

    return obj("Showroom", children=[
        obj("Floor", [{"type": "MeshRenderer", "mesh": "plane", "materials": [mat("#23272d")]}],
            scale=(80, 1, 80)),
        obj("Stand", [{"type": "MeshRenderer", "mesh": "cylinder",
                       "materials": [mat("#5a6470", name="Turntable")]}],
            position=(0, 0.1, 0), scale=(7.2, 0.2, 7.2)),
        obj("StandRing", [{"type": "MeshRenderer", "mesh": "cylinder", "materials": [mat("#8a7440")]}],
            position=(0, 0.05, 0), scale=(7.6, 0.1, 7.6)),
        obj("StandTarget", position=(0, 0.9, 0)),
        obj("GarageCars", children=garage),
        obj("SpecialCars", children=special),
    ])


def build_camera():
    return obj("Main Camera", [
        {"type": "Camera", "fieldOfView": 50, "backgroundColor": "#161c24"},
        {"type": "CameraMove_Menu", "target": "/Showroom/StandTarget", "distance": 9.5, "minDistance": 6,
         "maxDistance": 13, "yMinLimit": 5, "yMaxLimit": 50, "pinchSpeed": 0.5},
        {"type": "Rotate_Around", "Car": "/Showroom/StandTarget"},
    ], position=(0, 3.2, -9.4), rotation=(14, 0, 0), tag="MainCamera")


# ---------------------------------------------------------------------------
# Home
# ---------------------------------------------------------------------------


def build_home():
    buttons = [
        ("Play", "MissionPanel", BTN_GREEN),
        ("Garage", "CustomizationPanel", BTN_ORANGE),
        ("Shop", "GoldCoinsPanel", BTN_BLUE),
        ("Special Offers", "ScreenSpecialOffers", BTN_PURPLE),
        ("Daily Reward", "DailyRewardButton", BTN_PURPLE),
        ("Free Coins", "RewardButton", BTN_BLUE),
        ("Settings", "SettingsPanel", BTN_GREY),
    ]
    menu = [panel("Background", rect_at(0, 0, 380, 560))]
    for i, (caption, handler, colour) in enumerate(buttons):
        menu.append(caption_button(caption, rect_at(30, 24 + i * 76, 320, 64), caption, [bind(handler)], colour))

    def balance_row(i, caption, field, colour, sprite):
        y = 20 + i * 60
        return [ui(caption + "Icon", rect_at(20, y + 6, 40, 40), [image("#ffffff", sprite=sprite)]),
                label(caption + "Label", rect_at(72, y, 160, 52), caption, 26, MUTED, 0),
                label(field, rect_at(200, y, 170, 52), "0", 30, colour, 2)]

    rows = (balance_row(0, "Coins", "Coins_DisplayText", GOLD, "coin")
            + balance_row(1, "Cash", "Cash_DisplayText", CASH_GREEN, "cash")
            + balance_row(2, "Fuel cans", "Cans_Text", FUEL_RED, "fuel"))
    return ui("Main_Menu", rect_fill(), [], [
        label("Title", pin(420, 18, 440, 64, "top"), "City Trades", 52, GOLD),
        label("Subtitle", pin(420, 78, 440, 30, "top"), "Drive the city. Work the trades.", 20, MUTED),
        ui("Menu", pin(40, 120, 380, 560, "left"), [], menu),
        ui("Balances", pin(860, 120, 390, 200, "top right"), [image(PANEL, cornerRadius=14)], rows),
        share_button(CANVAS + "/Main_Menu/Share", pin(860, 336, 390, 64, "top right")),
    ])


def share_button(path, rect):
    """The share button carries the scene's share controller with it: the
    home screen is the only place in the menu that shares."""
    b = caption_button("Share", rect, "Share the game", [bind("ShareDefaultMessage", target=path)],
                       BTN_BLUE, children=[ui("Icon", rect_at(14, 8, 48, 48),
                                              [image("#ffffff", sprite="share", raycastTarget=False)])])
    b["components"] += [{"type": "ShareController"}, {"type": "ShareButton"}]
    return b


# ---------------------------------------------------------------------------
# Garage
# ---------------------------------------------------------------------------


STAR_ROW = "StatStars"


def star_row_template():
    """A stat's five stars (the car's panel shows as many as it has bought)
    over dim slots that show how many levels there are to buy; written once,
    shown in every row of every garage car's panel."""
    slots = [ui("Slot%d" % (j + 1), rect_at(j * 23, 0, 22, 22),
                [image([1, 1, 1, 0.15], sprite="star", raycastTarget=False)]) for j in range(5)]
    stars = [ui("Star%d" % (j + 1), rect_at(j * 23, 0, 22, 22), [image(GOLD, sprite="star", raycastTarget=False)])
             for j in range(5)]
    return ui(STAR_ROW, rect_at(118, 8, 115, 22), [], slots + stars)


def car_panel(i):
    """Car_Props element i: the car's stat panel (Car{n}_Properties) and its
    paint row (Color_Option element i), inside one full-screen holder so only
    the shown car's panel and paint row can be seen."""
    n = i + 1
    name = GARAGE_CARS[i][0]
    path = CANVAS + "/Customization_Menu/CarPanels/" + name
    stats_path = path + "/Stats"
    props = {"type": "Car%d_Properties" % n, "MyBody": garage_model_path(i) + "/Body",
             "Reward_Asking_Panel": CANVAS + "/Reward_Asking_Panel",
             "Car_Name_Text": stats_path + "/Name", "materialss": paint_list(GARAGE_CARS[i][1])}
    props.update(STAT_FALLBACKS)
    rows = [label("Name", rect_at(10, 8, 360, 40), name, 30, GOLD),
            label("Hint", rect_at(10, 44, 360, 24), "Tap a stat to see its next level", 16, MUTED)]
    for s, (caption, select, buy, bar, stars, cost_box, cost_text) in enumerate(STATS):
        y = 76 + s * 70
        row = "Row%d" % (s + 1)
        rows.append(ui(row, rect_at(10, y, 360, 62), [image(PANEL_LIGHT, cornerRadius=8)], [
            caption_button("Select", rect_at(6, 8, 104, 46), caption,
                           [bind(select, path, component="Car%d_Properties" % n)], BTN_GREY),
            obj("Stars", template=STAR_ROW),
            slider("Bar", rect_at(118, 36, 115, 18), 0.4),
            ui("Cost", rect_at(240, 4, 116, 54), [image(CARD, cornerRadius=8)], [
                label("Price", rect_at(4, 0, 108, 24), "1000", 18, GOLD),
                caption_button("Buy", rect_at(6, 24, 104, 28), "Upgrade",
                               [bind(buy, path, component="Car%d_Properties" % n)], BTN_GREEN),
            ]),
        ]))
        props[bar] = "%s/%s/Bar" % (stats_path, row)
        props[stars] = ["%s/%s/Stars/Star%d" % (stats_path, row, j + 1) for j in range(5)]
        props[cost_box] = "%s/%s/Cost" % (stats_path, row)
        props[cost_text] = "%s/%s/Cost/Price" % (stats_path, row)

    children = [panel("Stats", pin(880, 90, 380, 510, "right"), rows)]
    if n > 1:
        children.append(ui("BuyHint", pin(440, 210, 400, 50, ""), [
            image([0.55, 0.2, 0.16, 0.95], caption="Buy this car first", raycastTarget=False, cornerRadius=8)]))
        props["buycartext"] = path + "/BuyHint"

    # In paint mode the upgrade column and the option buttons are hidden, so
    # the swatches take the bottom left and the way to tuning takes the
    # option buttons' place.
    swatches = [panel("Background", rect_at(0, 0, 860, 80)),
                caption_button("ToTuning", rect_at(400, 94, 290, 64), "Tuning", [bind("Upgrade_Panel_Button")],
                               BTN_ORANGE)]
    model = garage_model_path(i)
    names = ["Own"] + [name for name, _ in PAINTS]
    for k in range(8):
        own = [bind(PAINT_OPERATIONS[k], path, component="Car%d_Properties" % n)]
        if k == 0:
            colour = GARAGE_CARS[i][1]
            bindings = [bind(PAINT_OPERATIONS[0], model, component="Some_Car_Values")] + own
        else:
            colour = PAINTS[k - 1][1]
            bindings = [bind(COLOUR_HANDLERS[k - 1])] + own
        swatches.append(caption_button("Paint%d" % k, rect_at(12 + k * 106, 16, 98, 48), names[k], bindings, colour))
    children.append(ui("PaintRow", pin(20, 536, 860, 164, "bottom left"), [], swatches))
    return obj(name, [rect_fill()] + [props], children, active=(i == 0))


def build_garage():
    upgrade_rows = [panel("Upgrade_Background", pin(20, 90, 380, 520, "left")),
                    label("Upgrade_Title", pin(40, 100, 340, 40, "left"), "Tuning - 100 coins a step", 24, GOLD)]
    for i, (caption, words, handler, count) in enumerate(MENU_UPGRADES):
        y = 150 + i * 78
        children = [label("Label", rect_at(14, 6, 160, 30), words, 24, TEXT, 0),
                    label(count, rect_at(14, 36, 160, 28), "10 / 50", 20, MUTED, 0),
                    caption_button("Add", rect_at(250, 10, 90, 50), "+", [bind(handler)], BTN_GREEN)]
        if count == "Rims_Count":
            children.append(slider("Rim_Slider", rect_at(120, 42, 120, 16), 0.2))
        upgrade_rows.append(panel("Upgrade" + caption.replace(" ", ""), pin(30, y, 360, 70, "left"), children,
                                  color=PANEL_LIGHT))
    upgrade_rows.append(caption_button("Upgrade_ToPaint", pin(40, 548, 340, 48, "left"), "Paint",
                                       [bind("Color_Panel_Button")], BTN_GREY))
    upgrade_rows = [dict(o, active=False) for o in upgrade_rows]

    return ui("Customization_Menu", rect_fill(), [], [
        label("Title", pin(440, 16, 400, 56, "top"), "Garage", 40, GOLD),
        panel("PriceStrip", pin(490, 84, 300, 48, "top"), [
            label("PriceLabel", rect_at(14, 0, 110, 48), "Price", 22, MUTED, 0),
            label("Car_Price_Text", rect_at(110, 0, 176, 48), "0", 26, GOLD, 2),
        ]),
        ui("Lock", pin(610, 140, 60, 60, "top"), [image("#ffffff", sprite="lock")]),
        caption_button("Prev", pin(420, 300, 70, 96, ""), None, [bind("PrevSelectCar")], BTN_GREY, sprite="arrow_left"),
        caption_button("Next", pin(790, 300, 70, 96, ""), None, [bind("NextSelectCar")], BTN_GREY,
                       sprite="arrow_right"),
        caption_button("colorbutton", pin(360, 630, 140, 64, "bottom"), "Paint", [bind("Color_Panel_Button")],
                       BTN_PURPLE),
        caption_button("upgradebutton", pin(510, 630, 140, 64, "bottom"), "Tuning", [bind("Upgrade_Panel_Button")],
                       BTN_ORANGE),
        caption_button("SpecialCars", pin(660, 630, 160, 64, "bottom"), "Special Cars", [bind("SpecialCars_Panel")],
                       BTN_BLUE),
        caption_button("AddCoins", pin(1100, 16, 160, 56, "top right"), "+ Coins", [bind("CoinButton")], BTN_ORANGE),
        caption_button("Buy", pin(900, 620, 360, 76, "bottom right"), "Buy Car", [bind("BuyCar")], BTN_ORANGE),
        caption_button("Select", pin(900, 620, 360, 76, "bottom right"), "Select & Drive", [bind("SelectCar")],
                       BTN_GREEN, default_focus=True),
        ui("CarPanels", rect_fill(), [], [car_panel(i) for i in range(8)]),
    ] + upgrade_rows, active=False)


# ---------------------------------------------------------------------------
# Special cars
# ---------------------------------------------------------------------------


def price_caption(price, balance):
    return "{:,} {}".format(price, balance)


def build_special_list():
    tabs, pages = [], []
    for j, b in enumerate(BUTTON_ORDER):
        brand, colour = BRANDS[b - 1]
        tabs.append(caption_button("Class" + "ABCDEFGH"[j], rect_at(j * 136, 0, 128, 50),
                                   "%s  %s" % ("ABCDEFGH"[j], brand.capitalize()), [bind("Class" + "ABCDEFGH"[j])],
                                   BTN_GREY))
        cards = []
        for v in range(1, 6):
            price, balance = PRICES[b - 1][v - 1]
            handler = VIEW_HANDLER_STEMS[b - 1] + str(v)
            cards.append(ui(special_name(b, v), rect_at(60 + (v - 1) * 218, 0, 208, 430),
                            [image(CARD, cornerRadius=12)], [
                ui("Band", rect_at(0, 0, 208, 12),
                   [image(shade(colour, 0.8 + 0.1 * (v - 1)), raycastTarget=False, cornerRadius=6)]),
                ui("Picture", rect_at(4, 26, 200, 150),
                   [image("#ffffff", sprite="model:/Showroom/SpecialCars/" + special_name(b, v), raycastTarget=False)]),
                label("Name", rect_at(8, 190, 192, 40), special_name(b, v), 26, TEXT),
                label("Price", rect_at(8, 236, 192, 36), price_caption(price, balance), 22,
                      GOLD if balance == "coins" else CASH_GREEN),
                caption_button("View", rect_at(14, 340, 180, 60), "View", [bind(handler)], BTN_BLUE),
            ]))
        pages.append(ui("Class %s" % "ABCDEFGH"[j], pin(40, 166, 1200, 440, ""), [], cards, active=(j == 0)))
    return ui("Special_Cars_Panel", rect_fill(), [], [
        panel("Background", rect_fill(20, 84, 20, 16)),
        label("Title", pin(440, 16, 400, 56, "top"), "Special Cars", 40, GOLD),
        ui("Tabs", pin(100, 100, 1080, 50, "top"), [], tabs),
        ui("Pages", rect_fill(), [], pages),
        caption_button("Garage", pin(40, 626, 240, 60, "bottom left"), "Garage", [bind("backthree")], BTN_GREY),
        caption_button("AddCash", pin(1100, 16, 160, 56, "top right"), "+ Cash", [bind("CashButton")], BTN_ORANGE),
    ], active=False)


# What every special car's detail view has alike, written once as templates:
# the six stat bars (the car's Some_Car_Values sets them) and the way back
# to the list.
STAT_BARS = "SpecialCarStatBars"
BACK_TO_LIST = "SpecialCarBackToList"


def special_view_templates():
    bars = []
    for s, stat in enumerate(("Engine", "Tyres", "Gear", "Handling", "Booster", "Brakes")):
        bars.append(ui(stat, rect_at(0, s * 44, 360, 40), [], [
            label("Label", rect_at(0, 0, 130, 40), "Grip" if stat == "Tyres" else stat, 20, MUTED, 0),
            slider("Bar", rect_at(130, 12, 220, 16), 0.5),
        ]))
    return [ui(STAT_BARS, rect_at(20, 100, 360, 270), [], bars),
            caption_button(BACK_TO_LIST, pin(20, 626, 300, 64, "bottom left"), "All Special Cars", [bind("back2")],
                           BTN_GREY)]


def build_special_views():
    views = []
    for b in range(1, 9):
        for v in range(1, 6):
            price, balance = PRICES[b - 1][v - 1]
            card = panel("Card", pin(20, 90, 400, 520, "left"), [
                label("Title", rect_at(20, 12, 360, 48), special_name(b, v), 32, GOLD),
                label("Class", rect_at(20, 58, 360, 28), "Class %s" % "ABCDEFGH"[BUTTON_ORDER.index(b)], 18, MUTED),
                obj("Bars", template=STAT_BARS),
                label("Price", rect_at(20, 380, 360, 40), price_caption(price, balance), 26,
                      GOLD if balance == "coins" else CASH_GREEN),
                caption_button("BuyButton", rect_at(20, 436, 360, 64), "Buy", [bind("CARSP%d0%d" % (b, v))],
                               BTN_ORANGE),
            ])
            views.append(ui("%s%dprops" % (BRANDS[b - 1][0], v), rect_fill(), [],
                            [card, obj("BackToList", template=BACK_TO_LIST)], active=False))
    return ui("SpecialCarViews", rect_fill(), [], views)


def sppurchase_paths():
    paths = [None] * 40
    for b in range(1, 9):
        for v in range(1, 6):
            k = 5 * BUTTON_ORDER.index(b) + (v - 1)
            paths[k] = special_detail_path(b, v) + "/Card/BuyButton"
    return paths


# ---------------------------------------------------------------------------
# Mission selection, shop, overlays
# ---------------------------------------------------------------------------


def mode_card(name, x, caption, blurb, sprite, bindings, colour, interactable=True):
    return caption_button(name, pin(x, 150, 340, 340, ""), None, bindings, colour, interactable=interactable, children=[
        ui("Picture", rect_at(95, 30, 150, 150), [image("#ffffff", sprite=sprite)]),
        label("Caption", rect_at(10, 196, 320, 56), caption, 40, TEXT),
        label("Blurb", rect_at(20, 256, 300, 70), blurb, 20, MUTED),
    ])


def build_missions():
    return ui("Mission_Menu", rect_fill(), [image([0.05, 0.07, 0.1, 0.96])], [
        label("Title", pin(340, 40, 600, 64, "top"), "Choose a Mode", 44, GOLD),
        mode_card("Story", 100, "Story", "Fifteen trade missions across the city", "map_pin",
                  [bind("MissionToSelect", arg="Story")], BTN_GREEN),
        mode_card("StuntMode", 470, "Stunt Mode", "Ten stunt courses", "trophy",
                  [bind("MissionToSelect", arg="StuntMode")], BTN_ORANGE, interactable=False),
        # Under the card, so the lock never covers what the mode is.
        ui("StuntmodeText", pin(490, 498, 300, 38, ""), [image([0.05, 0.05, 0.07, 0.9], caption="Locked: finish 7 missions",
                                                                raycastTarget=False, cornerRadius=10)]),
        mode_card("Zombies", 840, "Zombies", "Five waves in a walled yard", "crosshair",
                  [bind("MissionToSelect", arg="Zombies")], BTN_PURPLE),
        caption_button("Levels", pin(100, 580, 340, 64, "bottom"), None, [bind("LevelButton")], BTN_GREY, children=[
            label("Caption", rect_at(16, 0, 200, 64), "Levels played", 24, TEXT, 0),
            label("Levels_Text", rect_at(220, 0, 100, 64), "0", 28, GOLD, 2),
        ]),
        caption_button("Garage", pin(470, 580, 340, 64, "bottom"), "Garage", [bind("CustomizationPanel")], BTN_BLUE),
        caption_button("Home", pin(840, 580, 340, 64, "bottom"), "Home", [bind("BackButton")], BTN_GREY),
        replays.menu_button(CANVAS + "/Replays_Panel/Card", BTN_BLUE),
    ], active=False)


def pack_card(name, x, y, amount, unit, sprite, colour, handler):
    return ui(name, rect_at(x, y, 350, 240), [image(CARD, cornerRadius=12)], [
        ui("Icon", rect_at(20, 40, 100, 100), [image("#ffffff", sprite=sprite)]),
        label("Amount", rect_at(130, 40, 200, 56), "{:,}".format(amount), 40, colour, 0),
        label("Unit", rect_at(130, 96, 200, 36), unit, 24, MUTED, 0),
        caption_button("Get", rect_at(20, 160, 310, 60), "Get", [bind(handler)], BTN_GREEN),
    ])


SHOP_PATH = CANVAS + "/Purchase_Panel"


def build_shop():
    tabs = [("Cash", "CashPurchase_Panel"), ("Coins", "GoldCoinsPanel"), ("Free Cash", "FreeCash_Panel"),
            ("Fuel", "FuelPurchase_Panel"), ("Offers", "OfferPurchase_Panel")]
    cash = [pack_card(h, 61 + (i % 3) * 364, (i // 3) * 260, a, "cash", "cash", CASH_GREEN, h)
            for i, (h, a) in enumerate(CASH_PACKS)]
    gold = [pack_card(h, 61 + (i % 3) * 364, (i // 3) * 260, a, "coins", "coin", GOLD, h)
            for i, (h, a) in enumerate(GOLD_PACKS)]
    offers = []
    for i, (h, title, blurb) in enumerate(OFFERS):
        offers.append(ui(h, rect_at(61 + i * 364, 0, 350, 500), [image(CARD, cornerRadius=12)], [
            ui("Icon", rect_at(100, 30, 150, 150), [image("#ffffff", sprite="gift")]),
            label("Title", rect_at(10, 200, 330, 48), title, 32, GOLD),
            label("Blurb", rect_at(20, 256, 310, 110), blurb, 22, TEXT),
            caption_button("Get", rect_at(20, 410, 310, 64), "Get", [bind(h)], BTN_GREEN),
        ]))

    def video_offer(name, title, blurb):
        return ui(name, pin(40, 166, 1200, 500, ""), [], [
            ui("Card", rect_at(300, 20, 600, 440), [image(CARD, cornerRadius=12)], [
                ui("Icon", rect_at(225, 30, 150, 150), [image("#ffffff", sprite="video")]),
                label("Title", rect_at(20, 196, 560, 48), title, 32, GOLD),
                label("Blurb", rect_at(40, 250, 520, 80), blurb, 22, TEXT),
                caption_button("Watch", rect_at(130, 350, 340, 64), "Watch Video", [bind("RewardButton")], BTN_GREEN),
            ])], active=False)

    subs = [
        ui("Cash_Panel", pin(40, 166, 1200, 500, ""), [], cash, active=False),
        ui("GoldPanel", pin(40, 166, 1200, 500, ""), [], gold, active=False),
        video_offer("FreeCashPanel", "Free Coins", "Watch a short video and get 500 coins."),
        video_offer("FuelPanel", "Fuel Cans", "Every trade mission takes one can of fuel.\n"
                    "Short of coins for the road? Watch a video."),
        ui("SpecialOfferPanel", pin(40, 166, 1200, 500, ""), [], offers, active=False),
    ]
    return ui("Purchase_Panel", rect_fill(), [], [
        panel("Background", rect_fill(20, 84, 20, 16)),
        label("Title", pin(440, 16, 400, 56, "top"), "Shop", 40, GOLD),
        # The tab of the shown page is lit; the pages are in the tabs' order.
        ui("Tabs", pin(100, 100, 1080, 54, "top"), [{
            "type": "TabHighlight", "Tabs": [f"{SHOP_PATH}/Tabs/{caption}" for caption, _ in tabs],
            "Pages": [f"{SHOP_PATH}/{page['name']}" for page in subs], "ActiveColor": BTN_ORANGE,
            "IdleColor": BTN_GREY}], [
            caption_button(caption, rect_at(i * 220, 0, 200, 54), caption, [bind(handler)], BTN_GREY)
            for i, (caption, handler) in enumerate(tabs)]),
    ] + subs, active=False)


CARD_PATH = "/Canvas/Settings_Panel/Card"


# The settings screen's rebindable actions, in ControlBindings' order.
ACTIONS = ["Accelerate / up", "Brake, reverse / down", "Steer left / left", "Steer right / right", "Handbrake",
           "Pause / back", "Confirm", "Next item", "Quick restart"]
SETTINGS_TABS = ["Display", "Controls", "Audio"]


def settings_call(method, arg=None):
    return [bind(method, target=CARD_PATH, arg=arg, component="SettingsScreen")]


def settings_display():
    # Two columns of choices; the captions say the choice in force once the
    # screen runs.
    left = [("ModeChoice", "NextMode", "Display"), ("ResolutionChoice", "NextResolution", "Resolution"),
            ("VsyncChoice", "ToggleVsync", "Vsync"), ("QualityChoice", "NextQuality", "Graphics quality"),
            ("UiScaleChoice", "NextUiScale", "UI size")]
    right = [("GhostChoice", "ToggleGhosts", "Ghost cars"), ("TrafficChoice", "NextTrafficDensity", "Traffic"),
             ("TrafficDotsChoice", "ToggleTrafficDots", "Traffic on the minimap")]
    def column(x, rows, first=0):
        return [caption_button(name, rect_at(x, 10 + (first + i) * 62, 500, 52), caption, settings_call(method),
                               BTN_BLUE) for i, (name, method, caption) in enumerate(rows)]
    return column(40, left) + column(560, right, first=1) + [
        language_button(CARD_PATH + "/Display", rect_at(560, 10, 500, 52)),
        label("Note", rect_at(150, 330, 800, 60),
              "Quality sets how far the city is drawn, its shadows and how many particles fly.\n"
              "F11 switches between a window and fullscreen at any time.", 20, MUTED)]


def settings_controls():
    rows = [label("ActionHead", rect_at(30, 0, 300, 26), "Action", 20, MUTED, 0),
            label("KeyHead", rect_at(340, 0, 200, 26), "Keyboard", 20, MUTED),
            label("PadHead", rect_at(550, 0, 150, 26), "Gamepad", 20, MUTED)]
    for i, caption in enumerate(ACTIONS):
        y = 30 + i * 42
        rows += [label("Action%d" % i, rect_at(30, y, 300, 36), caption, 20, TEXT, 0),
                 caption_button("Key%d" % i, rect_at(340, y, 200, 36), "Rebind", settings_call("RebindKey", i), BTN_GREY),
                 caption_button("Pad%d" % i, rect_at(550, y, 150, 36), "Rebind", settings_call("RebindPad", i), BTN_GREY)]
    # In the right-hand column, clear of the action rows however many there are.
    rows.append(caption_button("ResetControls", rect_at(740, 330, 330, 46), "Reset controls to defaults",
                               settings_call("ResetControls"), BTN_RED))
    steering = [("TouchButtons", "Touch Buttons"), ("Gyro", "Gyro"), ("Tilt", "Tilt"),
                ("SteeringControl", "Steering Wheel")]
    sensitivity = slider("SensitivitySlider", rect_at(740, 264, 330, 28), 1.0, interactable=True)
    sensitivity["components"][1].update({"minValue": 0.5, "maxValue": 2.0})
    return rows + [label("SteeringLabel", rect_at(740, 0, 330, 26), "Steering", 20, MUTED, 0)] + [
        caption_button(h, rect_at(740 + (i % 2) * 170, 34 + (i // 2) * 56, 160, 48), caption, [bind(h)], BTN_BLUE)
        for i, (h, caption) in enumerate(steering)] + [
        # Shown while driving by mouse or touch, hidden for keys and pads.
        caption_button("OnScreenControls", rect_at(740, 150, 330, 48), "On-screen controls: Auto",
                       [bind("Next", target=CARD_PATH + "/Controls/OnScreenControls")], BTN_GREY,
                       extra=[{"type": "OnScreenControlsOption"}]),
        label("SensitivityLabel", rect_at(740, 222, 330, 30), "Steering sensitivity", 20, MUTED, 0),
        sensitivity,
    ]


def settings_audio():
    rows = [("MasterSlider", "Master", 1.0), ("VolumeSlider", "Music", 0.8), ("SfxSlider", "Sound Effects", 1.0)]
    out = []
    for i, (name, caption, value) in enumerate(rows):
        out += [label(name.replace("Slider", "Label"), rect_at(150, 20 + i * 74, 260, 44), caption, 26, TEXT, 0),
                slider(name, rect_at(430, 28 + i * 74, 480, 28), value, interactable=True)]
    return out


def build_settings():
    pages = [settings_display(), settings_controls(), settings_audio()]
    # Below the wallet and the exit button, which stay on top of every screen.
    return ui("Settings_Panel", rect_fill(), [], [
        ui("Card", pin(90, 84, 1100, 600, ""),
           [image(PANEL, raycastTarget=True, cornerRadius=14), {"type": "SettingsScreen"}], [
            label("Title", rect_at(30, 10, 220, 50), "Settings", 36, GOLD, 0),
        ] + [caption_button("%sTab" % name, rect_at(300 + i * 210, 10, 200, 50), name, settings_call("ShowTab", i),
                            BTN_GREY, default_focus=(i == 0))
             for i, name in enumerate(SETTINGS_TABS)] + [
            label("Message", rect_at(20, 62, 1060, 28), "", 20, GOLD),
        ] + [ui(name, rect_at(0, 96, 1100, 420), [], page, active=(i == 0))
             for i, (name, page) in enumerate(zip(SETTINGS_TABS, pages))] + [
            caption_button("Done", rect_at(400, 530, 300, 56), "Back", [bind("BackButton")], BTN_GREY),
        ]),
    ], active=False)


def build_exit():
    return ui("Game_Exit", rect_fill(), [], [
        backdrop(),
        panel("Card", pin(390, 220, 500, 280, ""), [
            label("Question", rect_at(20, 30, 460, 90), "Leave the game?", 36, TEXT),
            caption_button("Yes", rect_at(40, 170, 200, 70), "Yes", [bind("GameLeave")], BTN_RED),
            caption_button("No", rect_at(260, 170, 200, 70), "No", [bind("BackButton")], BTN_GREY, default_focus=True),
        ], color=PANEL_LIGHT),
    ], active=False)


def build_daily_reward():
    cells = []
    for d in range(7):
        children = [label("Day", rect_at(0, 10, 128, 34), "Day %d" % (d + 1), 22, TEXT),
                    ui("Icon", rect_at(34, 54, 60, 60), [image("#ffffff", sprite="coin", raycastTarget=False)]),
                    label("Prize", rect_at(0, 130, 128, 50), "%d Coins" % DAILY_REWARDS[d], 20, TEXT)]
        if d < 6:
            children.append(ui(TICKS[d], rect_at(84, 6, 38, 38), [image("#ffffff", sprite="tick", raycastTarget=False)],
                               active=False))
        cells.append(ui("Day%d" % (d + 1), rect_at(24 + d * 136, 90, 128, 190),
                        [image([0.2, 0.25, 0.32, 1], cornerRadius=10)], children))
    return ui("DailyReward_Panel", rect_fill(), [], [
        backdrop(),
        panel("Card", pin(140, 130, 1000, 460, ""), [
            label("Title", rect_at(20, 16, 960, 56), "Daily Rewards", 40, GOLD),
        ] + cells + [
            label("Status", rect_at(20, 296, 960, 40), "", 24, MUTED),
            caption_button("Claim", rect_at(350, 356, 300, 76), "Claim",
                           [bind("ClaimPrize", component="DailyRewardWidget")], BTN_GREEN),
        ], color=PANEL_LIGHT),
    ], active=False)


def build_reward_asking():
    return ui("Reward_Asking_Panel", rect_fill(), [], [
        backdrop(),
        panel("Card", pin(340, 190, 600, 340, ""), [
            ui("Icon", rect_at(250, 20, 100, 100), [image("#ffffff", sprite="video", raycastTarget=False)]),
            label("Question", rect_at(30, 130, 540, 90), "Short of coins?\nWatch a short video and get 500 coins.", 26,
                  TEXT),
            caption_button("Yes", rect_at(60, 240, 220, 70), "Watch", [bind("Reward_Yes_Button")], BTN_GREEN),
            caption_button("No", rect_at(320, 240, 220, 70), "No Thanks", [bind("Reward_No_Button")], BTN_GREY),
        ], color=PANEL_LIGHT),
    ], active=False)


def build_canvas():
    return obj("Canvas", [{"type": "Canvas"}, rect_fill()], [
        obj("DragArea", [rect_fill(), {"type": "DragCamera_Menu"}]),
        build_home(),
        build_garage(),
        build_special_list(),
        build_special_views(),
        caption_button("playspgarage", pin(900, 620, 360, 76, "bottom right"), "Drive This Car", [bind("SPCarSelect")],
                       BTN_GREEN, active=False),
        build_missions(),
        build_shop(),
        build_settings(),
        replays.menu_screen(CANVAS + "/Replays_Panel/Card", PANEL, BTN_GREY, BTN_BLUE, MUTED),
        ui("Wallet", pin(880, 16, 210, 56, "top right"), [image(PANEL, cornerRadius=28)], [
            ui("Icon", rect_at(10, 8, 40, 40), [image("#ffffff", sprite="coin", raycastTarget=False)]),
            label("TotalCoinsText", rect_at(56, 0, 140, 56), "0", 28, GOLD, 2),
        ]),
        caption_button("Back_Button", pin(20, 16, 150, 56, "top left"), "Back", [bind("BackButton")], BTN_GREY,
                       active=False),
        caption_button("ExitButton", pin(1110, 16, 150, 56, "top right"), "Exit", [bind("ExitPanel")], BTN_RED),
        # The popups above everything else, so what they cover is dimmed
        # and takes no press.
        build_exit(),
        build_daily_reward(),
        build_reward_asking(),
        ui("LoadingScreen", rect_fill(), [image("#0d1218")], [
            label("Title", pin(340, 300, 600, 80, ""), "Loading...", 48, GOLD),
            label("Hint", pin(240, 390, 800, 40, ""), "Every trade mission takes one can of fuel.", 22, MUTED),
        ], active=False),
    ])


# ---------------------------------------------------------------------------
# The controller
# ---------------------------------------------------------------------------


def build_controller():
    c = CANVAS
    menu = {
        "type": "MainMenu",
        "Main_Menu": c + "/Main_Menu",
        "Customization_Menu": c + "/Customization_Menu",
        "Mission_Menu": c + "/Mission_Menu",
        "Game_Exit": c + "/Game_Exit",
        "Reward_Asking_Panel": c + "/Reward_Asking_Panel",
        "DailyReward_Panel": c + "/DailyReward_Panel",
        "Settings_Panel": c + "/Settings_Panel",
        "Lock": c + "/Customization_Menu/Lock",
        "Buy": c + "/Customization_Menu/Buy",
        "Select": c + "/Customization_Menu/Select",
        "Purchase_Panel": c + "/Purchase_Panel",
        "Cash_Panel": c + "/Purchase_Panel/Cash_Panel",
        "GoldPanel": c + "/Purchase_Panel/GoldPanel",
        "FreeCashPanel": c + "/Purchase_Panel/FreeCashPanel",
        "FuelPanel": c + "/Purchase_Panel/FuelPanel",
        "SpecialOfferPanel": c + "/Purchase_Panel/SpecialOfferPanel",
        "ExitButton": c + "/ExitButton",
        "Back_Button": c + "/Back_Button",
        "Special_Cars_Panel": c + "/Special_Cars_Panel",
        "StuntmodeButton": c + "/Mission_Menu/StuntMode",
        "StuntmodeText": c + "/Mission_Menu/StuntmodeText",
        "Coins_DisplayText": c + "/Main_Menu/Balances/Coins_DisplayText",
        "Cash_DisplayText": c + "/Main_Menu/Balances/Cash_DisplayText",
        "TotalCoinsText": c + "/Wallet/TotalCoinsText",
    }
    for caption, _words, _handler, count in MENU_UPGRADES:
        menu[count] = c + "/Customization_Menu/Upgrade%s/%s" % (caption.replace(" ", ""), count)
    menu["Car_Price_Text"] = c + "/Customization_Menu/PriceStrip/Car_Price_Text"
    menu["Cans_Text"] = c + "/Main_Menu/Balances/Cans_Text"
    menu["Levels_Text"] = c + "/Mission_Menu/Levels/Levels_Text"
    for b in range(1, 9):
        for v in range(1, 6):
            stem = "%s%d" % (BRANDS[b - 1][0], v)
            menu[stem] = "/Showroom/SpecialCars/" + special_name(b, v)
            menu[stem + "props"] = special_detail_path(b, v)
    menu["playspgarage"] = c + "/playspgarage"
    menu["classes_Panels"] = [c + "/Special_Cars_Panel/Pages/Class %s" % "ABCDEFGH"[j] for j in range(8)]
    menu["sppurchasebtn"] = sppurchase_paths()
    menu["Total_Cars"] = [garage_model_path(i) for i in range(8)]
    panels = c + "/Customization_Menu/CarPanels/"
    menu["Car_Props"] = [panels + GARAGE_CARS[i][0] for i in range(8)]
    menu["Color_Option"] = [panels + GARAGE_CARS[i][0] + "/PaintRow" for i in range(8)]
    menu["Upgrade_Option"] = [c + "/Customization_Menu/" + name for name in (
        "Upgrade_Background", "Upgrade_Title", "UpgradeRims", "UpgradeBrakes", "UpgradeSuspension",
        "UpgradeEngine", "UpgradeFans", "Upgrade_ToPaint")]
    menu["Car_Price"] = [car[2] for car in GARAGE_CARS]
    for d, tick in enumerate(TICKS):
        menu[tick] = c + "/DailyReward_Panel/Card/Day%d/%s" % (d + 1, tick)
    menu["LoadingScreen"] = c + "/LoadingScreen"
    menu["colorbutton"] = c + "/Customization_Menu/colorbutton"
    menu["upgradebutton"] = c + "/Customization_Menu/upgradebutton"
    menu["VolumeSlider"] = c + "/Settings_Panel/Card/Audio/VolumeSlider"
    menu["SfxSlider"] = c + "/Settings_Panel/Card/Audio/SfxSlider"
    menu["Rim_Slider"] = c + "/Customization_Menu/UpgradeRims/Rim_Slider"
    menu["Music"] = "/Audio/Music"
    menu["SFX"] = "/Audio/SFX"

    daily = c + "/DailyReward_Panel/Card/"
    widget = {"type": "DailyRewardWidget",
              "rewards": [{"unit": "Coins", "reward": amount} for amount in DAILY_REWARDS]}
    widget_ui = {"type": "DailyRewardWidgetUI",
                 "dayCells": [daily + "Day%d" % (d + 1) for d in range(7)],
                 "dayLabels": [daily + "Day%d/Day" % (d + 1) for d in range(7)],
                 "prizeLabels": [daily + "Day%d/Prize" % (d + 1) for d in range(7)],
                 "claimButton": daily + "Claim",
                 "statusText": daily + "Status"}
    return obj("MainMenu", [menu, widget, widget_ui])


def build():
    return {
        "comment": "Generated by tools/gen_menu.py - edit the generator, not this file.",
        "templates": [star_row_template()] + special_view_templates(),
        "objects": [
            # The key light sweeps slowly round the stand. The stand itself does
            # not turn: the camera already circles the car (Rotate_Around), and a
            # turning car on top would double that motion and lose its pose.
            obj("Sun", [{"type": "Light", "ambient": 0.45, "intensity": 1.0, "fogColor": "#161c24",
                         "fogStart": 40, "fogEnd": 120},
                        {"type": "LightRotate", "speed": 8}], rotation=(50, -30, 0)),
            build_camera(),
            build_showroom(),
            sound.menu_audio(),
            build_canvas(),
            build_controller(),
        ],
    }


if __name__ == "__main__":
    sys.exit(writer.main("main_menu.json", build))
