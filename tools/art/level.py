"""Level art: the terrain tileset (with its Tiled tileset file), pickups, traps, platforms,
effects and the parallax backdrops. Everything is in image space (x right, y down)."""

import json
import math
import random

from art import palette as C
from art.colors import darken, hex_color, lighten, mix, rgba
from art.geom import Arc, Capsule, Circle, Ellipse, Line, Poly, Rect, Union
from art.surface import Surface

TILE = 32
CHEST_INSIDE = hex_color("#3a2418")
FIRE_ORANGE = hex_color("#ff8a2a")
UP_LIGHT = (1.0, 1.0)   # offsets are given with y up
SHADE = (1.5, 1.5)


def _speckle(s, rng, colors, count, x0=0, y0=0, x1=TILE, y1=TILE, size=(1, 2)):
    for _ in range(count):
        x = rng.randrange(x0, x1)
        y = rng.randrange(y0, y1)
        w = rng.randint(*size)
        s.rect(x, y, min(x1, x + w), min(y1, y + max(1, w - 1)), rng.choice(colors))


def _dirt(s, seed, x0=0, y0=0, x1=TILE, y1=TILE, stones=False, roots=False):
    rng = random.Random(seed)
    s.rect(x0, y0, x1, y1, C.DIRT)
    _speckle(s, rng, [C.DIRT_DARK, C.DIRT_LIGHT, C.DIRT_DARK], 26, x0, y0, x1, y1)
    if stones:
        for _ in range(3):
            x, y = rng.randrange(x0 + 4, x1 - 6), rng.randrange(max(y0 + 4, 10), y1 - 5)
            s.fill(Ellipse(x, y, rng.uniform(2.5, 4.0), rng.uniform(2.0, 3.0)), C.PEBBLE, stroke=C.DIRT_DARK)
    if roots:
        s.fill(Union(Line((6, 12), (12, 18), 1.5), Line((12, 18), (11, 26), 1.2), Line((12, 18), (20, 21), 1.0)),
               C.DIRT_DEEP, stroke=False)


def _grass_top(s, left_edge=False, right_edge=False):
    s.rect(0, 0, TILE, 9, C.GRASS)
    s.rect(0, 0, TILE, 2, C.GRASS_LIGHT)
    for x in range(0, TILE, 4):  # blades hanging over the dirt
        depth = 9 + (2 if (x // 4) % 2 == 0 else 4)
        s.rect(x, 9, x + 3, depth, C.GRASS)
        s.rect(x, depth - 1, x + 3, depth, C.GRASS_DARK)
    for x in range(2, TILE, 7):
        s.rect(x, 2, x + 1, 4, C.GRASS_DARK)
    s.rect(0, 0, TILE, 1, lighten(C.GRASS_LIGHT, 0.3))
    if left_edge:
        s.rect(0, 0, 2, 12, C.GRASS_DARK)
        s.rect(0, 0, 1, 14, C.OUTLINE)
    if right_edge:
        s.rect(TILE - 2, 0, TILE, 12, C.GRASS_DARK)
        s.rect(TILE - 1, 0, TILE, 14, C.OUTLINE)


def _edges(s, left=False, right=False, bottom=False, color=C.OUTLINE, shade=C.DIRT_DARK):
    if left:
        s.rect(0, 0, 3, TILE, shade)
        s.rect(0, 0, 1, TILE, color)
    if right:
        s.rect(TILE - 3, 0, TILE, TILE, shade)
        s.rect(TILE - 1, 0, TILE, TILE, color)
    if bottom:
        s.rect(0, TILE - 3, TILE, TILE, shade)
        s.rect(0, TILE - 1, TILE, TILE, color)


def _dirt_top(s):
    """A bare earth surface (no grass): a lighter crust with pebbles and a dark rim on top."""
    s.rect(0, 0, TILE, 5, C.DIRT_LIGHT)
    for x in range(1, TILE, 6):
        s.rect(x, 2, x + 3, 4, C.PEBBLE)
    s.rect(0, 5, TILE, 6, C.DIRT_DARK)
    s.rect(0, 0, TILE, 1, C.OUTLINE)


def _stone(s, seed, top=False, left=False, right=False, bottom=False):
    rng = random.Random(seed)
    s.rect(0, 0, TILE, TILE, C.STONE)
    for row in range(4):  # bricks, rows offset like masonry
        y = row * 8
        off = 0 if row % 2 == 0 else 8
        for bx in range(-16 + off, TILE, 16):
            x0, x1 = max(0, bx + 1), min(TILE, bx + 15)
            if x1 <= x0:
                continue
            tone = mix(C.STONE, C.STONE_LIGHT if rng.random() < 0.4 else C.STONE_DARK, 0.18)
            s.rect(x0, y + 1, x1, y + 7, tone)
            s.rect(x0, y + 1, x1, y + 2, lighten(tone, 0.25))
            s.rect(x0, y + 6, x1, y + 7, darken(tone, 0.85))
        s.rect(0, y + 7, TILE, y + 8, C.STONE_DARK)
    if top:
        s.rect(0, 0, TILE, 3, C.STONE_LIGHT)
        s.rect(0, 0, TILE, 1, C.OUTLINE)
    _edges(s, left, right, bottom, shade=C.STONE_DARK)


def _ledge(s, seed, left=False, right=False):
    """A floating grassy ledge: grass over a band of dirt whose underside rounds off at open ends."""
    _dirt(s, seed, 0, 0, TILE, 23)
    _grass_top(s, left, right)

    def limit(x):
        u = (x + 0.5) / TILE
        if left and right:
            return 22 - 9 * ((u - 0.5) * 2) ** 2
        if left:
            return 22 - 9 * (1 - u) ** 2
        if right:
            return 22 - 9 * u ** 2
        return 22

    for x in range(TILE):
        bottom = int(limit(x))
        for y in range(bottom, TILE):
            o = (y * TILE + x) * 4
            s.pix[o:o + 4] = b"\x00\x00\x00\x00"
        s.rect(x, bottom - 3, x + 1, bottom - 1, C.DIRT_DARK)
        s.rect(x, bottom - 1, x + 1, bottom, C.OUTLINE)
    if left:
        s.rect(0, 0, 1, int(limit(0)), C.OUTLINE)
    if right:
        s.rect(TILE - 1, 0, TILE, int(limit(TILE - 1)), C.OUTLINE)


def _deco_bush(s):
    s.fill(Union(Circle(9, 22, 7), Circle(17, 18, 9), Circle(25, 23, 6), Rect(3, 24, 30, 31)), C.GRASS,
           stroke=C.OUTLINE, shade=(C.GRASS_DARK, SHADE), light=(C.GRASS_LIGHT, UP_LIGHT))
    for x, y in ((12, 18), (20, 14), (24, 21)):
        s.fill(Circle(x, y, 1.5), C.RED, stroke=False)


def _deco_flowers(s):
    for k, (x, col) in enumerate(((6, C.RED), (15, C.GOLD), (24, C.VIOLET))):
        top = 18 + (k % 2) * 4
        s.fill(Line((x, 31), (x, top), 1.4), C.GRASS_DARK, stroke=False)
        s.fill(Ellipse(x - 3, top + 4, 2.5, 1.2), C.GRASS, stroke=False)
        for a in range(0, 360, 72):
            r = math.radians(a)
            s.fill(Circle(x + 2.6 * math.cos(r), top + 2.6 * math.sin(r), 1.9), col, stroke=darken(col, 0.6))
        s.fill(Circle(x, top, 1.4), C.GOLD_LIGHT, stroke=False)


def _deco_rock(s):
    s.fill(Poly([(4, 31), (6, 22), (12, 17), (21, 16), (28, 22), (29, 31)]), C.STONE, stroke=C.OUTLINE,
           shade=(C.STONE_DARK, SHADE), light=(C.STONE_LIGHT, UP_LIGHT))
    s.fill(Line((14, 22), (18, 26), 1.0), C.STONE_DARK, stroke=False)


def _deco_mushroom(s):
    for x, scale in ((10, 1.0), (22, 0.7)):
        s.fill(Rect(x - 2 * scale, 31 - 10 * scale, x + 2 * scale, 31), C.CREAM, stroke=C.OUTLINE)
        s.fill(Ellipse(x, 31 - 10 * scale, 7 * scale, 5 * scale) & Rect(x - 8, 0, x + 8, 31 - 9 * scale), C.RED,
               stroke=C.OUTLINE, light=(C.RED_LIGHT, UP_LIGHT))
        s.fill(Circle(x - 2 * scale, 31 - 12 * scale, 1.3 * scale), C.WHITE, stroke=False)
        s.fill(Circle(x + 3 * scale, 31 - 11 * scale, 1.0 * scale), C.WHITE, stroke=False)


def _deco_sign(s):
    s.fill(Rect(14, 14, 18, 32), C.WOOD_DARK, stroke=C.OUTLINE)
    s.fill(Poly([(4, 6), (24, 6), (30, 11), (24, 16), (4, 16)]), C.WOOD, stroke=C.OUTLINE, light=(C.WOOD_LIGHT, UP_LIGHT))
    s.fill(Poly([(10, 9), (18, 9), (18, 7.5), (22, 11), (18, 14.5), (18, 13), (10, 13)]), C.CREAM, stroke=False)


def _deco_fence(s):
    for x in (4, 16, 28):
        s.fill(Poly([(x - 3, 31), (x - 3, 12), (x, 9), (x + 3, 12), (x + 3, 31)]), C.WOOD, stroke=C.OUTLINE,
               light=(C.WOOD_LIGHT, UP_LIGHT))
    for y in (15, 24):
        s.fill(Rect(0, y, 32, y + 3), C.WOOD_DARK, stroke=False)


def _deco_tuft(s):
    for k, (x, h) in enumerate(((8, 14), (12, 20), (16, 16), (21, 22), (25, 13))):
        s.fill(Poly([(x - 2, 32), (x + 2, 32), (x + (1 if k % 2 else -1) * 2, 32 - h)]), C.GRASS_DARK if k % 2 else C.GRASS,
               stroke=False)


def _deco_crate(s):
    s.fill(Rect(3, 6, 29, 31), C.WOOD, stroke=C.OUTLINE, light=(C.WOOD_LIGHT, UP_LIGHT))
    s.fill(Rect(6, 9, 26, 28), darken(C.WOOD, 0.9), stroke=C.WOOD_DARK)
    s.fill(Union(Line((7, 10), (25, 27), 2.5), Line((25, 10), (7, 27), 2.5)), C.WOOD, stroke=C.WOOD_DARK)


def _water(s, top):
    s.rect(0, 0, TILE, TILE, rgba(C.BLUE, 170))
    if top:
        s.rect(0, 0, TILE, 8, (0, 0, 0, 0))
        for x in range(TILE):
            y = 8 + int(round(1.5 * math.sin(x / TILE * 2 * math.pi * 2)))
            s.rect(x, y, x + 1, TILE, rgba(C.BLUE, 170))
            s.rect(x, y, x + 1, y + 2, rgba(lighten(C.BLUE, 0.6), 220))
    for x in range(3, TILE, 11):
        s.rect(x, 18, x + 4, 19, rgba(lighten(C.BLUE, 0.5), 160))


def _bridge(s):
    s.fill(Rect(0, 2, 32, 12), C.WOOD, stroke=False, light=(C.WOOD_LIGHT, UP_LIGHT))
    s.rect(0, 2, 32, 3, C.OUTLINE)
    s.rect(0, 11, 32, 12, C.OUTLINE)
    for x in (0, 10, 21):
        s.rect(x, 3, x + 1, 11, C.WOOD_DARK)
    s.fill(Union(Line((4, 12), (4, 16), 1.2), Line((27, 12), (27, 16), 1.2)), C.IRON_DARK, stroke=False)


def _post(s):
    s.fill(Rect(11, 0, 21, 32), C.WOOD, stroke=C.OUTLINE, light=(C.WOOD_LIGHT, UP_LIGHT))
    for y in (8, 22):
        s.rect(12, y, 20, y + 1, C.WOOD_DARK)


def _vine(s):
    pts = [(16 + 4 * math.sin(y / 5.0), y) for y in range(0, 33, 2)]
    for a, b in zip(pts, pts[1:]):
        s.fill(Line(a, b, 2.0), C.GRASS_DARK, stroke=False)
    for k, (x, y) in enumerate(pts[1::3]):
        side = 1 if k % 2 else -1
        s.fill(Ellipse(x + side * 3.5, y, 3.0, 1.8), C.GRASS, stroke=C.GRASS_DARK)


def _cave(s, seed):
    _dirt(s, seed)
    s.rect(0, 0, TILE, TILE, (40, 20, 16, 110))


# Tile ids (0-based, as in Tiled), name, solid, painter.
TILES = [
    (0, "grass_left", True, lambda s: (_dirt(s, 1), _grass_top(s, left_edge=True), _edges(s, left=True))),
    (1, "grass", True, lambda s: (_dirt(s, 2), _grass_top(s))),
    (2, "grass_right", True, lambda s: (_dirt(s, 3), _grass_top(s, right_edge=True), _edges(s, right=True))),
    (3, "grass_single", True, lambda s: (_dirt(s, 4), _grass_top(s, True, True), _edges(s, True, True))),
    (4, "ledge_left", True, lambda s: _ledge(s, 5, left=True)),
    (5, "ledge", True, lambda s: _ledge(s, 6)),
    (6, "ledge_right", True, lambda s: _ledge(s, 7, right=True)),
    (7, "ledge_single", True, lambda s: _ledge(s, 8, left=True, right=True)),
    (8, "dirt_left", True, lambda s: (_dirt(s, 9), _edges(s, left=True))),
    (9, "dirt", True, lambda s: _dirt(s, 10)),
    (10, "dirt_right", True, lambda s: (_dirt(s, 11), _edges(s, right=True))),
    (11, "dirt_single", True, lambda s: (_dirt(s, 12), _edges(s, True, True))),
    (12, "dirt_stones", True, lambda s: _dirt(s, 13, stones=True)),
    (13, "dirt_roots", True, lambda s: _dirt(s, 14, roots=True)),
    (14, "dirt_stones_roots", True, lambda s: _dirt(s, 15, stones=True, roots=True)),
    (15, "dirt_dark", True, lambda s: (_dirt(s, 16), s.rect(0, 0, TILE, TILE, (60, 30, 20, 60)))),
    (16, "dirt_bottom_left", True, lambda s: (_dirt(s, 17), _edges(s, left=True, bottom=True))),
    (17, "dirt_bottom", True, lambda s: (_dirt(s, 18), _edges(s, bottom=True))),
    (18, "dirt_bottom_right", True, lambda s: (_dirt(s, 19), _edges(s, right=True, bottom=True))),
    (19, "dirt_bottom_single", True, lambda s: (_dirt(s, 20), _edges(s, True, True, True))),
    (20, "dirt_top", True, lambda s: (_dirt(s, 21), _dirt_top(s))),
    (21, "dirt_top_single", True, lambda s: (_dirt(s, 22), _dirt_top(s), _edges(s, True, True))),
    (22, "grass_block", True, lambda s: (_dirt(s, 23), _grass_top(s, True, True), _edges(s, True, True, True))),
    (23, "cave_wall", False, lambda s: _cave(s, 24)),
    (24, "stone_top_left", True, lambda s: _stone(s, 25, top=True, left=True)),
    (25, "stone_top", True, lambda s: _stone(s, 26, top=True)),
    (26, "stone_top_right", True, lambda s: _stone(s, 27, top=True, right=True)),
    (27, "stone_single", True, lambda s: _stone(s, 28, True, True, True, True)),
    (28, "stone", True, lambda s: _stone(s, 29)),
    (29, "stone_left", True, lambda s: _stone(s, 30, left=True)),
    (30, "stone_right", True, lambda s: _stone(s, 31, right=True)),
    (31, "stone_bottom", True, lambda s: _stone(s, 32, bottom=True)),
    (32, "bush", False, _deco_bush),
    (33, "flowers", False, _deco_flowers),
    (34, "rock", False, _deco_rock),
    (35, "mushrooms", False, _deco_mushroom),
    (36, "sign", False, _deco_sign),
    (37, "fence", False, _deco_fence),
    (38, "grass_tuft", False, _deco_tuft),
    (39, "crate", False, _deco_crate),
    (40, "water_top", False, lambda s: _water(s, True)),
    (41, "water", False, lambda s: _water(s, False)),
    (42, "bridge", True, _bridge),
    (43, "post", False, _post),
    (44, "vine", False, _vine),
    (45, "stone_bottom_left", True, lambda s: _stone(s, 33, left=True, bottom=True)),
    (46, "stone_bottom_right", True, lambda s: _stone(s, 34, right=True, bottom=True)),
    (47, "stone_block_top", True, lambda s: _stone(s, 35, top=True, bottom=True)),
]
TILE_COLUMNS = 8


# Each tile sits in the sheet with a one-pixel border that repeats its own edge pixels (and a
# gap of two pixels between tiles), so that smooth scaling, which samples a little past a tile's
# edge, blends in the tile's own colours instead of its neighbour's: no seams between tiles.
TILE_MARGIN = 1
TILE_SPACING = 2


def _extruded(s):
    out = Surface(TILE + 2, TILE + 2)
    for y in range(TILE + 2):
        sy = min(max(y - 1, 0), TILE - 1)
        for x in range(TILE + 2):
            sx = min(max(x - 1, 0), TILE - 1)
            o, so = (y * out.w + x) * 4, (sy * s.w + sx) * 4
            out.pix[o:o + 4] = s.pix[so:so + 4]
    return out


def _sheet_size():
    rows = (len(TILES) + TILE_COLUMNS - 1) // TILE_COLUMNS
    step = TILE + TILE_SPACING
    return (2 * TILE_MARGIN + TILE_COLUMNS * step - TILE_SPACING, 2 * TILE_MARGIN + rows * step - TILE_SPACING)


def terrain():
    w, h = _sheet_size()
    out = Surface(w, h)
    step = TILE + TILE_SPACING
    for tid, _, _, paint in TILES:
        s = Surface(TILE, TILE)
        paint(s)
        out.paste(_extruded(s), TILE_MARGIN - 1 + (tid % TILE_COLUMNS) * step, TILE_MARGIN - 1 + (tid // TILE_COLUMNS) * step)
    return out


def terrain_tileset_json():
    w, h = _sheet_size()
    doc = {
        "type": "tileset", "version": "1.8", "tiledversion": "1.8.2", "name": "terrain",
        "image": "terrain.png", "imagewidth": w, "imageheight": h,
        "tilewidth": TILE, "tileheight": TILE, "columns": TILE_COLUMNS, "tilecount": len(TILES),
        "margin": TILE_MARGIN, "spacing": TILE_SPACING,
        "tiles": [{"id": tid, "type": name, "properties": [{"name": "solid", "type": "bool", "value": True}]}
                  if solid else {"id": tid, "type": name} for tid, name, solid, _ in TILES],
    }
    return json.dumps(doc, indent=1) + "\n"


# --- strips ---------------------------------------------------------------------------------------

def strip(frames, w, h, paint):
    out = Surface(w * frames, h)
    for i in range(frames):
        s = Surface(w, h)
        paint(s, i)
        out.paste(s, i * w, 0)
    return out


def _coin(s, i):
    widths = [11.0, 7.5, 2.0, 7.5]
    w = widths[i]
    s.fill(Ellipse(16, 16, w + 1.5, 13.5), C.GOLD_DARK, stroke=C.OUTLINE)
    s.fill(Ellipse(16 + (0.8 if i == 3 else -0.8) * (i % 2), 16, max(1.0, w), 12.0), C.GOLD, stroke=C.GOLD_DARK,
           light=(C.GOLD_LIGHT, UP_LIGHT))
    if w > 5:
        s.fill(Rect(16 - w * 0.18, 10, 16 + w * 0.18, 22), C.GOLD_DARK, stroke=False)
        s.fill(Rect(16 - w * 0.45, 8.5, 16 - w * 0.25, 12), C.WHITE, stroke=False)


def _key(s):
    s.fill(Arc(10, 12, 3.0, 7.0, 0, 360), C.GOLD, stroke=C.OUTLINE, light=(C.GOLD_LIGHT, UP_LIGHT))
    s.fill(Rect(15, 10, 30, 14.5), C.GOLD, stroke=C.OUTLINE, light=(C.GOLD_LIGHT, UP_LIGHT))
    s.fill(Union(Rect(22, 14, 25, 20), Rect(27, 14, 30, 18)), C.GOLD, stroke=C.OUTLINE)
    s.fill(Circle(8, 10, 1.2), C.WHITE, stroke=False)


def _heart(s):
    shape = Union(Circle(10.5, 12, 7.5), Circle(21.5, 12, 7.5), Poly([(3.5, 14), (28.5, 14), (16, 28.5)]))
    s.fill(shape, C.RED, stroke=C.OUTLINE, shade=(C.RED_DARK, SHADE), light=(C.RED_LIGHT, UP_LIGHT))
    s.fill(Ellipse(9.5, 10, 2.5, 2.0), C.WHITE, stroke=False)


def _arrow(s):
    s.fill(Rect(4, 7, 26, 9), C.WOOD, stroke=C.OUTLINE)
    s.fill(Poly([(24, 3.5), (31.5, 8), (24, 12.5)]), C.IRON, stroke=C.OUTLINE, light=(lighten(C.IRON, 0.5), UP_LIGHT))
    s.fill(Union(Poly([(1, 3), (7, 3), (10, 7.5), (4, 7.5)]), Poly([(1, 13), (7, 13), (10, 8.5), (4, 8.5)])), C.RED,
           stroke=C.RED_DARK)


def _arrow_trap(s):
    s.fill(Rect(1, 1, 31, 31), C.STONE, stroke=C.OUTLINE, shade=(C.STONE_DARK, SHADE), light=(C.STONE_LIGHT, UP_LIGHT))
    s.fill(Rect(4, 4, 28, 28), mix(C.STONE, C.STONE_DARK, 0.3), stroke=C.STONE_DARK)
    s.fill(Ellipse(22, 16, 5, 4), C.OUTLINE, stroke=False)   # the mouth the arrow leaves by
    s.fill(Rect(22, 12, 31, 20), C.OUTLINE, stroke=False)
    s.fill(Poly([(8, 9), (14, 11), (8, 12)]), C.RED, stroke=False)  # angry eye slit
    s.fill(Line((6, 23), (14, 21), 1.2), C.STONE_DARK, stroke=False)


def _spikes(s):
    s.fill(Rect(0, 24, 32, 32), C.IRON_DARK, stroke=C.OUTLINE)
    for k in range(4):
        x = 4 + k * 8
        s.fill(Poly([(x - 4, 25), (x, 4), (x + 4, 25)]), C.IRON, stroke=C.OUTLINE,
               light=(lighten(C.IRON, 0.5), UP_LIGHT))


def _plank(w, h, color, light, dark):
    s = Surface(w, h)
    s.fill(Rect(0.5, 0.5, w - 0.5, h - 0.5), color, stroke=C.OUTLINE, light=(light, UP_LIGHT), shade=(dark, SHADE))
    return s


def _platform():
    s = _plank(96, 16, C.WOOD, C.WOOD_LIGHT, C.WOOD_DARK)
    for x in range(24, 96, 24):
        s.rect(x, 2, x + 1, 14, C.WOOD_DARK)
    for x in (6, 88):
        s.fill(Circle(x, 8, 1.5), C.IRON_DARK, stroke=False)
    return s


def _moving_platform():
    s = _plank(96, 16, C.STONE, C.STONE_LIGHT, C.STONE_DARK)
    s.fill(Rect(3, 5, 93, 11), C.GOLD, stroke=C.GOLD_DARK)
    for x in range(10, 90, 12):
        s.fill(Poly([(x, 6), (x + 4, 8), (x, 10)]), C.OUTLINE, stroke=False)
    for x in (3, 93):
        s.fill(Circle(x, 8, 2.5), C.IRON, stroke=C.OUTLINE)
    return s


def _crash_platform():
    s = _plank(96, 16, mix(C.STONE, C.DIRT, 0.3), C.STONE_LIGHT, C.STONE_DARK)
    for a, b in (((20, 1), (26, 9)), ((26, 9), (22, 15)), ((52, 1), (48, 7)), ((48, 7), (56, 15)), ((74, 3), (80, 12))):
        s.fill(Line(a, b, 1.2), C.OUTLINE, stroke=False)
    s.fill(Circle(36, 12, 1.5), C.STONE_DARK, stroke=False)
    return s


def _fast_move():
    s = _plank(96, 16, C.BLUE, lighten(C.BLUE, 0.5), darken(C.BLUE, 0.7))
    for x in range(6, 92, 14):
        s.fill(Poly([(x, 3), (x + 5, 3), (x + 10, 8), (x + 5, 13), (x, 13), (x + 5, 8)]), C.WHITE, stroke=False)
    return s


def _trampoline(s, i):
    s.fill(Rect(4, 26, 28, 31), C.IRON_DARK, stroke=C.OUTLINE)
    top = 18 if i == 0 else 4
    for k in range(3):  # the spring coils
        y0 = 26 - (26 - top - 4) * k / 3.0
        y1 = 26 - (26 - top - 4) * (k + 1) / 3.0
        s.fill(Line((10, y0), (22, (y0 + y1) / 2), 2.0), C.IRON, stroke=C.OUTLINE)
        s.fill(Line((22, (y0 + y1) / 2), (10, y1), 2.0), C.IRON, stroke=C.OUTLINE)
    s.fill(Rect(2, top, 30, top + 5), C.RED, stroke=C.OUTLINE, light=(C.RED_LIGHT, UP_LIGHT))


def _chest(s, i):
    """Frames: closed, opening 1-3, open. 64 x 64 cells, the chest sits on the bottom edge and is
    seen from the front, so the opening lid swings up behind the box."""
    t = [0.0, 0.3, 0.6, 0.85, 1.0][i]
    def gold(shape):
        s.fill(shape, C.GOLD_DARK, stroke=C.OUTLINE)

    if t > 0:
        top = 34 - 22 * t
        s.fill(Poly([(11, 34), (53, 34), (52, top), (12, top)]), C.WOOD_DARK, stroke=C.OUTLINE)  # lid underside
        s.fill(Rect(11, top - 5, 53, top + 1), C.WOOD, stroke=C.OUTLINE, light=(C.WOOD_LIGHT, UP_LIGHT))
        gold(Rect(11, top - 5, 15, top + 1))
        gold(Rect(49, top - 5, 53, top + 1))
    body = Rect(10, 34, 54, 62)
    s.fill(body, C.WOOD, stroke=C.OUTLINE, light=(C.WOOD_LIGHT, UP_LIGHT), shade=(C.WOOD_DARK, SHADE))
    for x in (10, 50):
        gold(Rect(x, 34, x + 4, 62))
    s.fill(Rect(10, 44, 54, 47), C.GOLD_DARK, stroke=False)
    if t == 0:
        lid = Union(Rect(10, 22, 54, 34), Ellipse(32, 23, 22, 6) & Rect(10, 15, 54, 23))
        s.fill(lid, C.WOOD, stroke=C.OUTLINE, light=(C.WOOD_LIGHT, UP_LIGHT))
        gold(Rect(10, 22, 14, 34))
        gold(Rect(50, 22, 54, 34))
        s.fill(Rect(10, 32, 54, 35), C.OUTLINE, stroke=False)
        s.fill(Rect(28, 29, 36, 39), C.GOLD, stroke=C.OUTLINE, light=(C.GOLD_LIGHT, UP_LIGHT))  # lock
        s.fill(Rect(31.5, 32, 32.5, 36), C.OUTLINE, stroke=False)
        return
    s.fill(Ellipse(32, 35, 21, 2 + 4 * t), CHEST_INSIDE, stroke=C.OUTLINE)
    s.fill(Ellipse(32, 33, 8 + 16 * t, 3 + 8 * t), rgba(C.GOLD_LIGHT, int(90 + 120 * t)), stroke=False)
    for k in range(int(t * 6)):
        a = math.radians(35 + k * 22)
        s.fill(Line((32, 30), (32 + 24 * math.cos(a) * t, 30 - 24 * math.sin(a) * t), 1.5), rgba(C.GOLD_LIGHT, 210),
               stroke=False)
    if t >= 0.6:
        for x, y in ((24, 33), (31, 31), (38, 33), (28, 35), (35, 35)):
            s.fill(Circle(x, y - 3 * (t - 0.6), 3.0), C.GOLD, stroke=C.GOLD_DARK)


def _grass(s, i):
    sway = [0.0, 2.0, 3.0, 1.0][i]
    for k, (x, h) in enumerate(((6, 16), (11, 22), (16, 18), (21, 24), (26, 15))):
        bend = sway * (0.8 + 0.3 * (k % 2))
        s.fill(Poly([(x - 2.5, 32), (x + 2.5, 32), (x + bend + 0.8, 32 - h), (x + bend - 0.8, 32 - h)]),
               C.GRASS if k % 2 else C.GRASS_LIGHT, stroke=C.GRASS_DARK)


def _fireball(colors):
    core, mid, outer = colors

    def paint(s, i):
        wob = [0.0, 1.5, -1.0][i]
        tail = Poly([(16, 9 + wob), (2, 12 - wob), (6, 16), (1, 20 + wob), (16, 23 - wob)])
        s.fill(tail, rgba(outer, 200), stroke=False)
        s.fill(Circle(18, 16, 9.0), outer, stroke=darken(outer, 0.7))
        s.fill(Circle(19, 16, 6.5), mid, stroke=False)
        s.fill(Circle(20, 15.5, 3.5 + 0.5 * (i % 2)), core, stroke=False)
        for k in range(3):
            a = math.radians(150 + 30 * k + 20 * i)
            s.fill(Circle(18 + 11 * math.cos(a), 16 + 8 * math.sin(a), 1.5), mid, stroke=False)
    return paint


def _fire_hit(s, i):
    r = [5.0, 10.0, 13.0, 14.0][i]
    alpha = [255, 240, 170, 90][i]
    s.fill(Circle(16, 16, r), rgba(C.GOLD, alpha), stroke=False)
    if i < 3:
        s.fill(Circle(16, 16, r * 0.6), rgba(C.GOLD_LIGHT, alpha), stroke=False)
    for k in range(8):
        a = math.radians(k * 45 + i * 10)
        d0, d1 = r * 0.8, r + 3 + i
        s.fill(Line((16 + d0 * math.cos(a), 16 + d0 * math.sin(a)), (16 + d1 * math.cos(a), 16 + d1 * math.sin(a)),
                    2.0 - 0.4 * i), rgba(C.RED if k % 2 else C.GOLD, alpha), stroke=False)


def _dash(s, i):
    """Speed lines left behind the hero (who faces right): 64 x 64 cells."""
    alpha = [230, 170, 90][i]
    for k, (y, length) in enumerate(((20, 30), (28, 44), (36, 38), (44, 26), (52, 34))):
        x1 = 48 - i * 6
        s.fill(Capsule((x1 - length, y), (x1, y), 1.0, 2.2), rgba(C.WHITE, alpha), stroke=False)
    s.fill(Ellipse(54 - i * 4, 36, 6 + i * 3, 14 + i * 2), rgba(C.CREAM, alpha // 3), stroke=False)


def _dust(s, i):
    r = [3.0, 5.0, 6.5, 7.0][i]
    alpha = [230, 200, 140, 70][i]
    for dx, dy, k in ((-6, 0, 1.0), (0, -3, 1.2), (6, 0, 0.9)):
        s.fill(Circle(16 + dx * (0.6 + i * 0.25), 24 + dy - i * 1.5, r * k), rgba(mix(C.CREAM, C.PEBBLE, 0.4), alpha),
               stroke=False)


def _star(s):
    pts = []
    for k in range(10):
        a = math.radians(-90 + k * 36)
        r = 30.0 if k % 2 == 0 else 13.0
        pts.append((32 + r * math.cos(a), 34 + r * math.sin(a)))
    s.fill(Poly(pts), C.GOLD, stroke=C.OUTLINE, shade=(C.GOLD_DARK, (3.0, 3.0)), light=(C.GOLD_LIGHT, (2.0, 2.0)))
    s.fill(Ellipse(26, 26, 3, 5), C.WHITE, stroke=False)


# --- backdrops ------------------------------------------------------------------------------------

BACK_W, BACK_H = 1280, 592


def _sky():
    s = Surface(BACK_W, BACK_H)
    s.vgradient(0, 0, BACK_W, BACK_H, C.SKY_TOP, C.SKY_BOTTOM)
    rng = random.Random(5)
    for k in range(7):  # clouds, kept away from the left/right edges so the image tiles
        cx = 90 + k * 180 + rng.randint(-30, 30)
        cy = rng.randint(60, 260)
        w = rng.randint(60, 110)
        blobs = [Ellipse(cx + dx, cy + dy, rr * 1.3, rr) for dx, dy, rr in
                 ((-w * 0.5, 8, w * 0.3), (0, 0, w * 0.42), (w * 0.45, 6, w * 0.32), (w * 0.15, -w * 0.2, w * 0.3))]
        s.fill(Union(*blobs), rgba(C.WHITE, 235), stroke=False, shade=(rgba(lighten(C.SKY_TOP, 0.75), 235), (0.0, 6.0)))
    s.fill(Circle(1040, 110, 46), rgba(C.GOLD_LIGHT, 255), stroke=False)
    s.fill(Circle(1040, 110, 60), rgba(C.GOLD_LIGHT, 70), stroke=False)
    return s


def _hills():
    s = Surface(BACK_W, BACK_H)

    def ridge(base, amp, waves, phase):
        return [base - amp * (0.6 * math.sin(2 * math.pi * waves * x / BACK_W + phase) +
                              0.4 * math.sin(2 * math.pi * (waves * 2 + 1) * x / BACK_W + phase * 2)) for x in range(BACK_W)]

    layers = [(ridge(330, 60, 2, 0.5), C.HILL_FAR, lighten(C.HILL_FAR, 0.3)),
              (ridge(430, 50, 3, 1.7), C.HILL_NEAR, lighten(C.HILL_NEAR, 0.25))]
    for heights, color, rim in layers:
        for x in range(BACK_W):
            top = int(heights[x])
            s.rect(x, top, x + 1, BACK_H, color)
            s.rect(x, top, x + 1, top + 3, rim)
    rng = random.Random(11)
    near = layers[1][0]
    for k in range(16):  # round trees along the near hills
        x = 40 + k * 80 + rng.randint(-20, 20)
        y = int(near[min(BACK_W - 1, x)]) + 6
        h = rng.randint(30, 48)
        s.fill(Rect(x - 3, y - h * 0.5, x + 3, y + 4), C.WOOD_DARK, stroke=False)
        s.fill(Ellipse(x, y - h * 0.65, h * 0.38, h * 0.45), darken(C.HILL_NEAR, 0.8), stroke=False,
               light=(lighten(C.HILL_NEAR, 0.2), (3.0, 3.0)))
    return s


def _clouds():
    s = Surface(BACK_W, BACK_H)
    rng = random.Random(23)
    for k in range(5):
        cx = 140 + k * 250 + rng.randint(-40, 40)
        cy = rng.randint(120, 300)
        w = rng.randint(40, 80)
        s.fill(Union(Ellipse(cx - w * 0.4, cy, w * 0.45, w * 0.3), Ellipse(cx + w * 0.1, cy - w * 0.12, w * 0.5, w * 0.38),
                     Ellipse(cx + w * 0.55, cy + 2, w * 0.35, w * 0.26)), rgba(C.WHITE, 200), stroke=False)
    return s


def _single(w, h, paint):
    s = Surface(w, h)
    paint(s)
    return s


# File name -> painter returning a Surface. One drawing job per entry.
IMAGES = {
    "terrain.png": terrain,
    "coin.png": lambda: strip(4, 32, 32, _coin),
    "key.png": lambda: _single(32, 32, _key),
    "health.png": lambda: _single(32, 32, _heart),
    "arrow.png": lambda: _single(32, 16, _arrow),
    "arrow_trap.png": lambda: _single(32, 32, _arrow_trap),
    "barrier.png": lambda: _single(32, 32, _spikes),
    "platform.png": _platform,
    "moving_platform.png": _moving_platform,
    "crash_platform.png": _crash_platform,
    "fast_move.png": _fast_move,
    "trampoline.png": lambda: strip(2, 32, 32, _trampoline),
    "chest.png": lambda: strip(5, 64, 64, _chest),
    "grass.png": lambda: strip(4, 32, 32, _grass),
    "fireball_player.png": lambda: strip(3, 32, 32, _fireball((C.GOLD_LIGHT, C.GOLD, FIRE_ORANGE))),
    "fireball_enemy.png": lambda: strip(3, 32, 32, _fireball((lighten(C.VIOLET, 0.7), lighten(C.VIOLET, 0.3), C.VIOLET))),
    "fire_hit.png": lambda: strip(4, 32, 32, _fire_hit),
    "dash.png": lambda: strip(3, 64, 64, _dash),
    "dust.png": lambda: strip(4, 32, 32, _dust),
    "star.png": lambda: _single(64, 64, _star),
    "backdrop_sky.png": _sky,
    "backdrop_clouds.png": _clouds,
    "backdrop_hills.png": _hills,
}


NAMES = list(IMAGES)


def render(name):
    return [(name, IMAGES[name]())]
