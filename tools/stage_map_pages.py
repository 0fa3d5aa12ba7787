#!/usr/bin/env python3
"""Writes the stage map's six chapter pages: their layouts (assets/layouts/ui/stage_mode/) and the recipe of their
painted landscapes (assets/drawings/maps/stage/), both from the stage points below, so that the road of the picture
runs through the buttons. Run it after changing a point or a theme, and commit what it writes.

Points are design pixels of a page's strip, y up. The tutorial points at the first stages, so these stand fixed:
1-1 (525, 360), 1-2 (745, 240), 1-3 (870, 380), and with the strip at -600 1-4 (621, 350) and 1-5 (832, 330). A night
button stands up and to the right of its day button; with 1-7 centred it is at (712, 300). A page ends 640 px after its
last button.
"""
import json
import math
import pathlib

ROOT = pathlib.Path(__file__).resolve().parent.parent
NIGHT_OFFSET = (72, 40)
TILE = 640  # picture width: textures wider than this are drawn torn by the renderer
PAGE_END = 640
BOX_STAGES = {1: (6, 12, 16)}
BOX_DEFAULT = (8, 16, 20)
NIGHT_STAGES = 20  # hidden stages have no night button
FIRST = [(525, 360), (745, 240), (870, 380), (1221, 350), (1432, 330), (1640, 240), (1840, 260)]

THEMES = [
    ("Mossy Meadow", {"sky_top": "#7cc4f2", "sky_bottom": "#d8f1f4", "far": "#a9cbe4", "mid": "#86cfa0",
                      "near": "#5db37a", "trees": "#4d9f6e", "path": "#f3dca0", "path_edge": "#c99b5a",
                      "accent": "#ff8fb0"}),
    ("Amber Woods", {"sky_top": "#f6b76f", "sky_bottom": "#fde8c4", "far": "#e6b59a", "mid": "#d9925a",
                     "near": "#b86e3c", "trees": "#c0512f", "path": "#f6e1b0", "path_edge": "#b88450",
                     "accent": "#ffe06a"}),
    ("Sunny Dunes", {"sky_top": "#6fc2ee", "sky_bottom": "#fbeccd", "far": "#e9cf9c", "mid": "#f1c77b",
                     "near": "#e0a95a", "trees": "#7dab4f", "path": "#fff0c8", "path_edge": "#c8904d",
                     "accent": "#ff9f5a"}),
    ("Frost Peaks", {"sky_top": "#8fb7ec", "sky_bottom": "#eaf4ff", "far": "#c8dcf2", "mid": "#dfeefb",
                     "near": "#b5d3ee", "trees": "#5f9fb8", "path": "#ffffff", "path_edge": "#8fb0d0",
                     "accent": "#9fd8ff"}),
    ("Ember Hills", {"sky_top": "#e07a6b", "sky_bottom": "#f9d1a8", "far": "#c98a8a", "mid": "#a8625c",
                     "near": "#87494d", "trees": "#5e3a48", "path": "#f5c48a", "path_edge": "#a65a3a",
                     "accent": "#ffb14a"}),
    ("Cloud Gardens", {"sky_top": "#a89cf0", "sky_bottom": "#f4e8ff", "far": "#d2c6f4", "mid": "#bfe0d2",
                       "near": "#9fd0c0", "trees": "#7bb8a8", "path": "#fff4d8", "path_edge": "#b89ad0",
                       "accent": "#ff9fd8"}),
]
NIGHT = {"sky_top": "#1f2358", "sky_bottom": "#4b4a8f", "cloud": "#c8c8ff", "glow": "#dfe6ff", "orb": "#f4f1d8"}

NOTICES = {
    1: [(6, "A treasure chest waits at 1-6!"), (9, "Treasures open after 1-8."), (12, "Keep going, hero!"),
        (18, "Chapter 2 lies beyond 1-18.")],
    2: [(20, "Hidden stages ahead!"), (5, "Beware of the bosses!")],
    3: [(8, "The nights are long here.")],
    4: [(2, "Mind the slippery ice!")],
    5: [(2, "Mind the hot rocks!")],
    6: [],
}
DECORATIONS = {1: [4, 11, 14], 2: [4, 5, 7, 9, 11, 13, 15, 19], 3: [2, 3, 7, 11, 12, 14], 4: [1, 2, 10, 12],
               5: [1, 2, 9, 11], 6: [1, 5, 8]}


def stage_points(chapter, count):
    if chapter == 1:
        pts = list(FIRST)
        while len(pts) < count:
            k = len(pts)
            pts.append((pts[-1][0] + 200, round(320 + 100 * math.sin(k * 1.3))))
        return pts
    return [(520 + 200 * k, round(310 + 105 * math.sin(k * 1.1 + chapter))) for k in range(count)]


def text(name, value, style="caption", at=(0, 0), **more):
    return {"name": name, "style": style, "at": list(at), "text": value, **more}


def page_layout(chapter, count, points, width):
    p = f"{chapter:02d}"
    tiles = math.ceil(width / TILE)
    # The tiles are decoded by the map only near the view, and only for the look shown.
    bg = [{"type": "sprite", "frame": f"maps/stage/ch{chapter}_{t:02d}.png", "on_demand": True, "anchor": [0, 0],
           "at": [t * TILE, 0], "size": [TILE, 720]} for t in range(tiles)]
    night = {"name": "night", "type": "node", "visible": False,
             "children": [{"type": "sprite", "frame": f"maps/stage/ch{chapter}_{t:02d}_n.png", "on_demand": True,
                           "anchor": [0, 0], "at": [t * TILE, 0], "size": [TILE, 720]} for t in range(tiles)]}
    doors = [{"name": f"chapter_{chapter}_door_01", "type": "sprite", "frame": "ui/stage_mode/door.png",
              "at": [points[0][0] - 250, points[0][1] + 40]},
             {"name": f"chapter_{chapter}_door_02", "type": "sprite", "frame": "ui/stage_mode/door.png",
              "at": [width - 230, 340]}]
    background = {"name": f"{p}_background", "type": "node", "children": bg + [night] + doors}

    day, night_bts, boxes = [], [], []
    for s, (x, y) in enumerate(points, start=1):
        stars = {"name": f"{s}_star_base", "type": "node", "at": [48, -6], "children": [
            {"name": f"{s}_s{k + 1}", "type": "sprite", "frame": "theme/star.png", "at": [(k - 1) * 26, 0],
             "scale": 0.42, "visible": False} for k in range(3)]}
        day.append({"name": f"{p}_bt_{s}_on", "type": "button", "frames": {"normal": "ui/stage_mode/stage_bt_on.png"},
                    "at": [x, y], "visible": False, "children": [
                        text(f"{s}_lb_1", str(s), at=(48, 52)), text(f"{s}_lb_2", str(s), at=(48, 52), visible=False),
                        stars]})
        day.append({"name": f"{p}_bt_{s}_off", "type": "button",
                    "frames": {"normal": "ui/stage_mode/stage_bt_off.png"}, "at": [x, y], "children": [
                        text(f"{s}_lb_3", str(s), at=(44, 52), color=[235, 230, 240]),
                        text(f"{s}_lb_4", str(s), at=(44, 52), visible=False)]})
        if s <= NIGHT_STAGES:
            nx, ny = x + NIGHT_OFFSET[0], y + NIGHT_OFFSET[1]
            night_bts.append({"name": f"bt_{s}_on", "type": "button", "visible": False,
                              "frames": {"normal": "ui/stage_mode/night_bt_on.png"}, "at": [nx, ny], "children": [
                                  {"name": "star_base", "type": "node", "at": [32, -4], "children": [
                                      {"name": f"s{k + 1}", "type": "sprite", "frame": "theme/star.png",
                                       "at": [(k - 1) * 17, 0], "scale": 0.28, "visible": False}
                                      for k in range(3)]}]})
            night_bts.append({"name": f"bt_{s}_off", "type": "button",
                              "frames": {"normal": "ui/stage_mode/night_bt_off.png"}, "at": [nx, ny]})
        if s in BOX_STAGES.get(chapter, BOX_DEFAULT):
            for suffix, frame in (("", "box_closed"), ("_open", "box_open")):
                boxes.append({"name": f"{p}_box_l_{s:02d}{suffix}", "type": "sprite", "visible": False,
                              "size": [92, 92], "frame": f"ui/stage_mode/{frame}.png", "at": [x - 78, y + 46]})

    appear = []
    for k, stage in enumerate(DECORATIONS[chapter], start=1):
        nxt = points[min(stage, len(points) - 1)]
        appear.append({"name": f"base_{k}", "type": "sprite", "frame": "ui/stage_mode/cloud.png",
                       "at": [nxt[0] + 20, nxt[1] + 10], "opacity": 235})
        appear.append({"name": f"{k:02d}", "type": "sprite", "frame": "ui/stage_mode/lock.png",
                       "at": [nxt[0] + 20, nxt[1] + 30]})
    notices = []
    for n, (stage, words) in enumerate(NOTICES[chapter], start=1):
        sx, sy = points[min(stage, len(points)) - 1]
        sign_y = 520 if sy < 380 else 170
        face = lambda name, visible: {"name": name, "type": "node", "visible": visible, "children": [
            text("lb", words, style="small", at=(120, 86), size=[206, 66], align="center", valign="center",
                 shrink=True)]}
        notices.append({"name": f"{n:02d}", "type": "sprite", "frame": "ui/stage_mode/sign.png",
                        "at": [sx - 10, sign_y], "children": [face("ko", False), face("en", True)]})

    name = THEMES[chapter - 1][0]
    title_face = lambda n, visible: {"name": n, "type": "sprite", "frame": "ui/stage_mode/sign.png",
                                     "visible": visible, "at": [250, 500], "children": [
                                         text("lb_chapter", f"Chapter {chapter}", style="title", at=(120, 98)),
                                         text("lb_name", name, style="small", at=(120, 64))]}
    next_x = width - (560 if chapter == 6 else 330)
    next_base = {"name": f"{p}_next_base", "type": "sprite", "frame": "ui/stage_mode/sign.png", "at": [next_x, 560],
                 "children": [text(f"next_chapter_{n}", "", style="small", at=(120, 86), visible=False)
                              for n in (2, 3)] + [
                     text("lb_next", "Next Chapter", style="small", at=(120, 68)),
                     {"type": "sprite", "frame": "theme/star.png", "at": [62, 34], "scale": 0.45},
                     text("next_chapter_4", "0", style="number", at=(110, 34), visible=False),
                     text("next_chapter_5", "0", style="number", at=(110, 34), anchor=[1, 0.5]),
                     text("next_chapter_6", "/0", style="number", at=(112, 34), visible=False),
                     text("next_chapter_7", "/0", style="number", at=(112, 34), anchor=[0, 0.5])]}
    title = {"name": f"{p}_title", "type": "node", "children": [
        {"name": f"{p}_title_base", "type": "node", "children": [
            text(f"{p}_title_lb_5", "", style="small", at=(250, 500)),
            text(f"{p}_title_lb_6", "", style="small", at=(250, 500), visible=False)]},
        title_face(f"{p}_title_base_ko", False), title_face(f"{p}_title_base_en", True), next_base]}
    inner = [background, title, {"name": f"{p}_appear", "type": "node", "z": 4, "children": appear},
             {"name": f"{p}_notice", "type": "node", "children": notices},
             {"name": f"{p}_box", "type": "node", "z": 2, "children": boxes},
             {"name": f"{p}_point", "type": "node", "z": 3, "children": day},
             {"name": f"{p}_point_night", "type": "node", "z": 3, "children": night_bts}]
    if chapter == 6:
        inner.append({"name": "06_cloud_lock", "type": "sprite", "frame": "ui/stage_mode/cloud.png", "z": 5,
                      "at": [width - 200, 360], "scale": 1.6, "children": [
                          text("Text_1", "", style="small", at=(140, 96)),
                          text("Text_1_0", "", style="small", at=(140, 66), size=[200, 30], shrink=True)]})
    strip = {"name": f"{p}_scrollview", "type": "scrollview", "at": [640, 360], "size": [1280, 720],
             "inner": [width, 720], "direction": "horizontal", "bounce": False, "children": inner}
    bob = [[0, [250, 500]], [60, [250, 506], "ease_in_out"], [120, [250, 500]]]
    return {"size": [1280, 720], "children": [strip],
            "timeline": {"animations": {f"ani_chapter{chapter}_1": [0, 120]},
                         "tracks": {f"{p}_scrollview/{p}_title/{p}_title_base_en": {"position": bob}}}}


def main():
    counts = [18, 22, 22, 22, 22, 22]
    recipe = {}
    for chapter, count in enumerate(counts, start=1):
        points = stage_points(chapter, count)
        width = points[-1][0] + PAGE_END
        layout = page_layout(chapter, count, points, width)
        out = ROOT / f"assets/layouts/ui/stage_mode/hespin_stage_mode_{chapter:02d}.json"
        out.parent.mkdir(parents=True, exist_ok=True)
        out.write_text(json.dumps(layout, ensure_ascii=False, separators=(",", ":")) + "\n")
        colours = THEMES[chapter - 1][1]
        for t in range(math.ceil(width / TILE)):
            for night in (False, True):
                tile_colours = {**colours, **(NIGHT if night else {})}
                if night:
                    for key in ("far", "mid", "near", "trees"):
                        base = colours[key]
                        tile_colours[key] = "#" + "".join(
                            f"{int(int(base[i:i + 2], 16) * 0.45 + int('3a2a70'[i - 1:i + 1], 16) * 0.4):02x}"
                            for i in (1, 3, 5))
                recipe[f"maps/stage/ch{chapter}_{t:02d}{'_n' if night else ''}.png"] = {
                    "block": "stage_tile", "x0": t * TILE, "page_width": width, "points": points,
                    "colours": tile_colours, "night": night, "seed": chapter * 10, "width": TILE}
    out = ROOT / "assets/drawings/maps/stage/stage.recipe.json"
    out.parent.mkdir(parents=True, exist_ok=True)
    out.write_text(json.dumps({"pictures": recipe}, separators=(",", ":")) + "\n")


if __name__ == "__main__":
    main()
