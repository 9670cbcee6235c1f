"""Interface images: button skins, the panel, on-screen control icons, HUD icons, slider and
dropdown parts, result-screen stars and the title logo (our own pixel lettering).

Panels and buttons have flat edges between rounded corners, so they can be stretched as nine
slices; the border sizes are listed in docs/art-and-sound.md."""

import math

from art import palette as C
from art.colors import darken, hex_color, lighten, mix, rgba
from art.geom import Arc, Capsule, Circle, Ellipse, Poly, Rect, Union
from art.surface import Surface

UP_LIGHT = (1.0, 1.0)


def round_rect(x0, y0, x1, y1, r):
    return Union(Rect(x0 + r, y0, x1 - r, y1), Rect(x0, y0 + r, x1, y1 - r),
                 Circle(x0 + r, y0 + r, r), Circle(x1 - r, y0 + r, r), Circle(x0 + r, y1 - r, r), Circle(x1 - r, y1 - r, r))


def _button(pressed=False, base=hex_color("#ffb43f"), disabled=False):
    s = Surface(64, 64)
    if disabled:
        base = hex_color("#a9a4b0")
    face = darken(base, 0.9) if pressed else base
    drop = 0 if pressed else 5
    top = 5 if pressed else 1
    s.fill(round_rect(1, top, 63, 63, 14), darken(base, 0.6), stroke=C.OUTLINE)          # the side of the key
    s.fill(round_rect(1, top, 63, 63 - drop, 14), face, stroke=C.OUTLINE,
           light=(lighten(face, 0.45), (0.0, 3.0)), shade=(darken(face, 0.85), (0.0, 3.0)))
    s.fill(round_rect(8, top + 5, 56, top + 10, 3), rgba(C.WHITE, 90 if pressed else 140), stroke=False)
    return s


def _panel():
    s = Surface(96, 96)
    s.fill(round_rect(1, 1, 95, 95, 18), hex_color("#8a5a34"), stroke=C.OUTLINE)
    s.fill(round_rect(6, 6, 90, 90, 13), C.CREAM, stroke=hex_color("#d9c39a"),
           shade=(hex_color("#f1e2c0"), (0.0, 4.0)))
    for x, y in ((10, 10), (86, 10), (10, 86), (86, 86)):
        s.fill(Circle(x, y, 2.2), C.GOLD, stroke=C.GOLD_DARK)
    return s


# --- on-screen controls ---------------------------------------------------------------------------

def _control(glyph):
    s = Surface(96, 96)
    s.fill(Circle(48, 48, 45), rgba(hex_color("#1c1a2e"), 140), stroke=rgba(C.WHITE, 210))
    s.fill(Circle(48, 48, 41), rgba(hex_color("#ffffff"), 28), stroke=False)
    glyph(s)
    return s


def _glyph(s, shape):
    s.fill(shape, C.WHITE, stroke=C.OUTLINE, shade=(hex_color("#d9d4e8"), (2.0, 2.0)))


def _left(s):
    _glyph(s, Poly([(24, 48), (56, 24), (56, 72)]))


def _right(s):
    _glyph(s, Poly([(72, 48), (40, 24), (40, 72)]))


def _jump(s):
    _glyph(s, Poly([(48, 18), (74, 46), (58, 46), (58, 76), (38, 76), (38, 46), (22, 46)]))


def _attack(s):
    blade = Poly([(30, 70), (66, 22), (74, 20), (72, 28), (36, 76)])
    _glyph(s, blade)
    s.fill(Capsule((24, 60), (44, 80), 3.5), C.GOLD, stroke=C.OUTLINE)
    s.fill(Capsule((20, 84), (30, 74), 3.5), hex_color("#8a5a34"), stroke=C.OUTLINE)


def _dash(s):
    for dx in (0, 18):
        _glyph(s, Poly([(34 + dx, 26), (56 + dx, 48), (34 + dx, 70), (26 + dx, 70), (46 + dx, 48), (26 + dx, 26)]))
    for y in (34, 48, 62):
        s.fill(Capsule((12, y), (22, y), 2.0), rgba(C.WHITE, 200), stroke=False)


def _cast(s):
    flame = Union(Circle(50, 58, 16), Poly([(34, 56), (40, 30), (46, 42), (54, 18), (60, 38), (66, 32), (66, 56)]))
    s.fill(flame, hex_color("#ff8a2a"), stroke=C.OUTLINE)
    s.fill(Union(Circle(50, 62, 10), Poly([(41, 60), (47, 42), (52, 50), (57, 38), (59, 60)])), C.GOLD, stroke=False)
    s.fill(Circle(50, 65, 5.5), C.GOLD_LIGHT, stroke=False)


def _pause(s):
    for x in (32, 54):
        _glyph(s, round_rect(x, 26, x + 12, 70, 3))


# --- HUD icons ---------------------------------------------------------------------------------------

def _coin_icon():
    s = Surface(64, 64)
    s.fill(Circle(32, 32, 29), C.GOLD_DARK, stroke=C.OUTLINE)
    s.fill(Circle(31, 31, 25), C.GOLD, stroke=C.GOLD_DARK, light=(C.GOLD_LIGHT, (2.0, 2.0)))
    s.fill(Circle(31, 31, 17), C.GOLD_DARK, stroke=False)
    s.fill(Circle(31, 31, 15), C.GOLD, stroke=False)
    s.fill(Poly([(31, 20), (38, 31), (31, 42), (24, 31)]), C.GOLD_LIGHT, stroke=C.GOLD_DARK)
    s.fill(Ellipse(20, 18, 4, 2.5), C.WHITE, stroke=False)
    return s


def _heart_icon():
    s = Surface(64, 64)
    shape = Union(Circle(20, 23, 15), Circle(44, 23, 15), Poly([(6, 28), (58, 28), (32, 58)]))
    s.fill(shape, C.RED, stroke=C.OUTLINE, shade=(C.RED_DARK, (3.0, 3.0)), light=(C.RED_LIGHT, (2.0, 2.0)))
    s.fill(Ellipse(17, 18, 5, 3.5), C.WHITE, stroke=False)
    return s


def _key_icon():
    s = Surface(64, 64)
    s.fill(Arc(20, 26, 6.5, 14.0, 0, 360), C.GOLD, stroke=C.OUTLINE, light=(C.GOLD_LIGHT, (2.0, 2.0)))
    s.fill(Rect(32, 22, 60, 30), C.GOLD, stroke=C.OUTLINE, light=(C.GOLD_LIGHT, (2.0, 2.0)))
    s.fill(Union(Rect(44, 29, 50, 42), Rect(53, 29, 59, 38)), C.GOLD, stroke=C.OUTLINE)
    s.fill(Circle(14, 20, 2.5), C.WHITE, stroke=False)
    return s


def _star(full):
    s = Surface(96, 96)
    pts = []
    for k in range(10):
        a = math.radians(-90 + k * 36)
        r = 44.0 if k % 2 == 0 else 19.0
        pts.append((48 + r * math.cos(a), 51 + r * math.sin(a)))
    if full:
        s.fill(Poly(pts), C.GOLD, stroke=C.OUTLINE, shade=(C.GOLD_DARK, (4.0, 4.0)), light=(C.GOLD_LIGHT, (3.0, 3.0)))
        s.fill(Ellipse(40, 36, 4, 7), C.WHITE, stroke=False)
    else:
        s.fill(Poly(pts), rgba(hex_color("#4a4458"), 200), stroke=C.OUTLINE, shade=(rgba(hex_color("#35303f"), 200), (4.0, 4.0)))
    return s


# --- widgets --------------------------------------------------------------------------------------

def _dropdown_arrow():
    s = Surface(32, 32)
    s.fill(Poly([(5, 10), (27, 10), (16, 24)]), C.WHITE, stroke=C.OUTLINE)
    return s


def _slider_knob():
    s = Surface(48, 48)
    s.fill(Circle(24, 24, 21), C.GOLD, stroke=C.OUTLINE, shade=(C.GOLD_DARK, (3.0, 3.0)), light=(C.GOLD_LIGHT, (2.0, 2.0)))
    s.fill(Circle(24, 24, 8), C.GOLD_DARK, stroke=False)
    return s


def _slider_track(fill):
    s = Surface(128, 24)
    if fill:
        s.fill(round_rect(1, 3, 127, 21, 9), C.GOLD, stroke=C.GOLD_DARK, light=(C.GOLD_LIGHT, (0.0, 3.0)))
    else:
        s.fill(round_rect(1, 3, 127, 21, 9), hex_color("#3a3350"), stroke=C.OUTLINE,
               shade=(hex_color("#2a2440"), (0.0, -3.0)))
    return s


# --- title logo -------------------------------------------------------------------------------------

GLYPHS = {
    "A": [".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
    "S": [".####", "#....", "#....", ".###.", "....#", "....#", "####."],
    "H": ["#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
    "B": ["####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."],
    "L": ["#....", "#....", "#....", "#....", "#....", "#....", "#####"],
    "D": ["####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."],
    "E": ["#####", "#....", "#....", "####.", "#....", "#....", "#####"],
}


def _logo(text="ASHBLADE"):
    cell = 10          # pixels per font pixel
    gap = 1            # font pixels between letters
    pad = 14
    width = len(text) * (5 + gap) * cell - gap * cell + pad * 2
    height = 7 * cell + pad * 2 + 34
    s = Surface(width, height)
    # A sword lying under the word.
    y = pad + 7 * cell + 18
    s.fill(Poly([(pad + 46, y - 5), (width - pad - 22, y - 5), (width - pad, y), (width - pad - 22, y + 5),
                 (pad + 46, y + 5)]), hex_color("#d6dbe3"), stroke=C.OUTLINE, light=(C.WHITE, (0.0, 2.0)))
    s.fill(Rect(pad + 36, y - 13, pad + 46, y + 13), C.GOLD, stroke=C.OUTLINE, light=(C.GOLD_LIGHT, (1.0, 1.0)))
    s.fill(Rect(pad + 8, y - 4, pad + 36, y + 4), hex_color("#8a2b2b"), stroke=C.OUTLINE)
    s.fill(Circle(pad + 6, y, 6), C.GOLD, stroke=C.OUTLINE)
    # The letters: blocks with a warm gradient, a dark outline round the whole word.
    blocks = []
    for i, ch in enumerate(text):
        rows = GLYPHS[ch]
        ox = pad + i * (5 + gap) * cell
        for r, row in enumerate(rows):
            for c, bit in enumerate(row):
                if bit == "#":
                    blocks.append(Rect(ox + c * cell, pad + r * cell, ox + (c + 1) * cell, pad + (r + 1) * cell))
    word = Union(*blocks)
    top, bottom = C.GOLD_LIGHT, hex_color("#ff7a2f")
    # Fill row by row so the gradient runs down the letters.
    for r in range(7 * cell):
        t = r / (7 * cell - 1)
        band = Rect(0, pad + r, width, pad + r + 1)
        s.fill(word & band, mix(top, bottom, t), stroke=False)
    s.outline(C.OUTLINE)
    s.outline(C.OUTLINE)
    s.outline(rgba(C.OUTLINE, 120))
    for i, ch in enumerate(text):  # a glint on each letter's top-left block
        rows = GLYPHS[ch]
        ox = pad + i * (5 + gap) * cell
        for c, bit in enumerate(rows[0]):
            if bit == "#":
                s.rect(ox + c * cell + 2, pad + 2, ox + c * cell + 6, pad + 4, C.WHITE)
                break
    return s


IMAGES = {
    "button.png": lambda: _button(),
    "button_pressed.png": lambda: _button(pressed=True),
    "button_disabled.png": lambda: _button(disabled=True),
    "panel.png": _panel,
    "icon_left.png": lambda: _control(_left),
    "icon_right.png": lambda: _control(_right),
    "icon_jump.png": lambda: _control(_jump),
    "icon_attack.png": lambda: _control(_attack),
    "icon_dash.png": lambda: _control(_dash),
    "icon_cast.png": lambda: _control(_cast),
    "icon_pause.png": lambda: _control(_pause),
    "icon_coin.png": _coin_icon,
    "icon_heart.png": _heart_icon,
    "icon_key.png": _key_icon,
    "star_full.png": lambda: _star(True),
    "star_empty.png": lambda: _star(False),
    "dropdown_arrow.png": _dropdown_arrow,
    "slider_knob.png": _slider_knob,
    "slider_track.png": lambda: _slider_track(False),
    "slider_fill.png": lambda: _slider_track(True),
    "logo.png": _logo,
}
NAMES = list(IMAGES)


def render(name):
    return [(name, IMAGES[name]())]
