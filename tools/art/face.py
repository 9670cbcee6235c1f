"""Face parts, all painted in the head's frame (origin at the head centre, +u towards the face,
+v up; the head is an ellipse of 10 x 10.5). The face is seen three-quarters on: the near eye
sits at u = 1..4, the far eye at u = 6..8, both with their top row at v = 2; the mouth is centred
near (5.5, -6); the ear is at about (-2.5, -1).

Small features are pixel grids: each character is one pixel, mapped to a colour by a palette.
"""

from art import depth as Z
from art.colors import darken, hex_color, lighten, mix, rgba
from art.geom import Arc, Capsule, Circle, Diff, Ellipse, Intersect, Line, Pixels, Poly, Rect, Union
from art.body import SHADE, LIGHT

DARK = hex_color("#231a17")


def _grid(S, P, u, v, rows, palette, z):
    S.pixels(Pixels(u, v, rows), palette, P.head, z)


# --- Ears ----------------------------------------------------------------------------------

def _ear(S, P, shape, c, inner=None):
    S.fill(shape, c[0], P.head, Z.EAR, shade=(c[1], SHADE))
    if inner is not None:
        S.fill(inner, c[1], P.head, Z.EAR + 0.1, stroke=False)


EARS = {
    "ElfEar": lambda S, P, c: _ear(S, P, Poly([(-0.5, 2.5), (-4.0, 3.5), (-13.5, 10.5), (-8.0, 1.0), (-5.5, -3.0), (-3.0, -4.5), (-0.5, -3.5)]),
                                   c, Line((-3.0, 0.0), (-9.0, 6.5), 0.9)),
    "GoblinEar": lambda S, P, c: _ear(S, P, Poly([(-0.5, 2.5), (-6.0, 4.0), (-14.0, 2.0), (-12.0, -0.5), (-13.5, -2.5),
                                                  (-8.0, -4.5), (-0.5, -3.5)]), c, Ellipse(-5.0, -0.5, 3.0, 1.4)),
    "HumanEar": lambda S, P, c: _ear(S, P, Ellipse(-2.5, -1.0, 2.6, 3.4), c, Line((-2.2, 0.8), (-2.6, -2.0), 0.9)),
    "OrcEar": lambda S, P, c: _ear(S, P, Poly([(-0.5, 2.0), (-4.0, 3.5), (-6.0, 5.5), (-6.5, 3.0), (-8.0, 2.5),
                                               (-6.5, 0.5), (-5.0, -4.0), (-1.0, -4.0)]), c, Line((-2.5, 0.5), (-4.5, 2.5), 1.0)),
    "PointedEar [Paint]": lambda S, P, c: _ear(S, P, Poly([(-0.5, 2.0), (-4.0, 3.0), (-9.0, 6.5), (-5.0, -1.5),
                                                           (-3.0, -4.0), (-0.5, -3.5)]), c, Line((-2.5, 0.0), (-6.0, 3.5), 0.9)),
}


# --- Eyes ----------------------------------------------------------------------------------
# W white, I iris, P pupil, L lid and lashes, S scar, H glint, G glow.

def _eyes(near, far, near_top=2, far_top=2, near_u=1, far_u=6):
    def draw(S, P, c):
        white = c[0]
        iris = c[1]
        lash = c[2] if len(c) > 2 else DARK
        pal = {"W": white, "I": iris, "P": darken(iris, 0.45), "L": lash, "H": (255, 255, 255, 255),
               "S": c[2] if len(c) > 2 else hex_color("#8a5a4a"), "G": lighten(iris, 0.5)}
        _grid(S, P, near_u, near_top, near, pal, Z.EYES)
        _grid(S, P, far_u, far_top, far, pal, Z.EYES)
    return draw


EYES = {
    "Calm": _eyes(["LLL", "WIP", ".II"], ["LL", "IP", "I."], near_top=1, far_top=1),
    "Fierce": _eyes(["LL..", ".LLL", ".WIP"], ["LL.", "IPL"], near_u=0, near_top=2, far_top=1),
    "Female": _eyes(["LLLL", ".WIP", ".WII", "..L."], ["LLL", "IP.", "II."], near_u=0, near_top=2, far_top=2),
    "Male": _eyes(["LLL", "WIP", "WII"], ["LL", "IP", "II"]),
    "Sleepy": _eyes(["...", "LLL", "WIP"], ["..", "LL", "IP"]),
    "Glowing [Paint]": _eyes(["GWG", "WWW", "GWG"], ["GW", "WW", "GW"]),
    "OneEyed": _eyes(["LLL", "WIP", "WII"], ["S.S", ".S.", "LLL", ".S."], far_u=5, far_top=3),
}


# --- Eyebrows ------------------------------------------------------------------------------

def _brows(near, far, near_u=1, far_u=6, top=5):
    def draw(S, P, c):
        pal = {"B": c[0], "S": c[1] if len(c) > 1 else c[0], "b": lighten(c[0], 0.25)}
        _grid(S, P, near_u, top, near, pal, Z.BROWS)
        _grid(S, P, far_u, top, far, pal, Z.BROWS)
    return draw


EYEBROWS = {
    "ArchedBrows": _brows([".BB.", "B..B"], [".B.", "B.B"], near_u=0, top=6),
    "Eyebrows1": _brows(["BBB"], ["BB"], top=4),
    "Eyebrows2": _brows([".BB.", "B..."], [".B", "B."], near_u=0, top=5),
    "Eyebrows3": _brows(["BB..", "BBBB", "..BB"], ["B..", "BBB"], near_u=0, top=5),
    "ThickBrows": _brows(["b.b.", "BBBB", "BBBB"], ["b.b", "BBB", "BBB"], near_u=0, top=5),
    "Eyebrows4": _brows(["..BB", "BBB."], ["..B", "BB."], near_u=0, top=5),
    "Eyebrows5": _brows([".BB.", "B..B"], [".BB"], near_u=0, top=4),
    "ScarredBrow": _brows(["BS.B", ".SBB", "..S."], ["BB"], near_u=0, top=5),
}


# --- Mouths --------------------------------------------------------------------------------
# L lips, T teeth, D inside of the mouth, G tongue, J a crease, C rosy cheek, p lower lip.

MOUTH_SHAPES = {
    "Angry": [".LLLL.", "L....L"],
    "Awed": [".L.", "LDL", ".L."],
    "Bored": ["..LLLL"],
    "Brave": ["L....L", ".LLLL."],
    "Calm": [".LLLL."],
    "Cheeky": ["L....L", ".LLLL.", "...GG."],
    "Cheerful": ["L....L", ".LDDL.", "..LL.."],
    "Confident": ["......L", ".LLLLL."],
    "Cunning": ["LL....", "..LLL.", ".....L"],
    "Determined": ["LLLLLL", ".JJJJ."],
    "Disgusted": ["...LL.", "LLL..L", ".DDD.."],
    "Dreamy": [".LLL.", "..D..", ".LLL."],
    "Fanged": ["LLLLLL", "LDDDDL", "TLLLLT", "T....T"],
    "Frown": [".LL.", "L..L"],
    "GapTooth": ["LLLLLL", "LTDTTL", ".LLLL."],
    "Gasp": [".LLL.", "LDDDL", "LDDDL", ".LLL."],
    "Gentle": ["L...L", ".LLL."],
    "Gloomy": ["..LL..", ".L..L.", "L....L"],
    "Grim": ["JJJJJJ"],
    "Grin": ["LLLLLL", "TTTTTT", ".LLLL."],
    "Grumpy": [".LL.", "LLLL", "L..L"],
    "Happy": ["L....L", "LTTTTL", ".LDDL.", "..LL.."],
    "Hungry": ["LLLLL", "LDDDL", ".LGGL", "..GG."],
    "Laughing": ["LLLLLL", "LTTTTL", "LDDDDL", ".LGGL."],
    "Lopsided": ["L.....", ".L...L", "..LLL."],
    "Merry": ["C....C", ".LDDL.", "..LL.."],
    "Mocking": [".....L", "LLLLL.", "..GG.."],
    "Neutral": [".LLL.."],
    "Pout": [".LLLL", "..ppp", "...p."],
    "Proud": ["L....L", ".LLLL.", "......", "..JJJ."],
    "Scowl": ["LLLLLL", "TDTDTD", "LLLLLL"],
    "Greedy": ["..GG..", "LLGGLL", "LTTTTL", ".LLLL."],
    "Shout": ["LLLLLL", "LDDDDL", "LDDDDL", "LDGGDL", ".LLLL."],
    "Smirk": ["....LL", "LLLL.."],
    "Surprised": [".LL.", "LDDL", "LDDL", "LDDL", ".LL."],
    "Toothless": ["J....J", ".LLLL.", "J....J"],
}


def _mouth(rows):
    width = max(len(r) for r in rows)

    def draw(S, P, c):
        lips = c[0]
        teeth = c[1] if len(c) > 1 else hex_color("#f4f0e6")
        pal = {"L": darken(lips, 0.85), "T": teeth, "D": darken(lips, 0.4), "G": mix(lips, hex_color("#ff8f8f"), 0.5),
               "J": darken(lips, 0.7), "C": rgba(mix(lips, hex_color("#ff9a9a"), 0.4), 200), "p": lighten(lips, 0.2)}
        top = -4 if len(rows) < 4 else -3
        _grid(S, P, 3 + (6 - width) // 2, top, rows, pal, Z.MOUTH)
    return draw


MOUTHS = {name: _mouth(rows) for name, rows in MOUTH_SHAPES.items()}


# --- Beards --------------------------------------------------------------------------------

JAW = Intersect(Ellipse(0.2, -0.2, 10.6, 11.0), Union(Rect(-1.0, -12.0, 12.0, -3.5), Rect(-1.0, -12.0, 1.0, 0.5)))
MOUTH_HOLE = Ellipse(5.8, -6.0, 3.2, 1.6)


def _stubble(S, P, c):
    col = rgba(c[0], 120)
    S.fill(Diff(JAW, MOUTH_HOLE), col, P.head, Z.BEARD, stroke=False)


def _short_beard(S, P, c):
    S.fill(Diff(JAW, MOUTH_HOLE), c[0], P.head, Z.BEARD, shade=(darken(c[0], 0.8), SHADE))


def _braided(S, P, c):
    hair, ring = c[0], c[1]
    S.fill(Diff(JAW | Ellipse(5.0, -9.5, 5.5, 3.0), MOUTH_HOLE), hair, P.head, Z.BEARD, shade=(darken(hair, 0.8), SHADE))
    for k, u in enumerate((3.0, 7.5)):
        S.fill(Capsule((u, -10.0), (u - 0.5, -19.0), 1.8, 1.3), hair, P.head, Z.BEARD + 0.1 + k * 0.01)
        for v in (-13.0, -17.0):
            S.fill(Rect(u - 2.2, v - 0.8, u + 1.7, v + 0.8), ring, P.head, Z.BEARD + 0.2, stroke=darken(ring, 0.6))


def _goatee(S, P, c):
    S.fill(Poly([(3.5, -7.8), (8.0, -7.8), (7.5, -11.5), (5.5, -14.0), (4.0, -11.0)]), c[0], P.head, Z.BEARD)


def _dwarf(S, P, c):
    big = Union(JAW, Poly([(-2.0, -4.0), (11.5, -4.0), (12.0, -14.0), (9.0, -24.0), (4.0, -27.0), (0.5, -22.0),
                           (-3.0, -14.0)]))
    S.fill(Diff(big, MOUTH_HOLE), c[0], P.head, Z.BEARD, shade=(c[1], SHADE), light=(lighten(c[0], 0.25), LIGHT))
    for u0, v0, u1, v1 in ((3.0, -11.0, 2.0, -20.0), (6.5, -11.0, 6.5, -22.0), (9.5, -10.0, 9.0, -17.0)):
        S.fill(Line((u0, v0), (u1, v1), 0.9), c[1], P.head, Z.BEARD + 0.1, stroke=False)


def _moustache(S, P, c):
    S.fill(Poly([(2.5, -3.0), (9.0, -3.0), (10.5, -5.0), (8.5, -4.8), (5.8, -4.6), (3.0, -4.8), (1.5, -5.6)]),
           c[0], P.head, Z.BEARD)
    S.fill(Circle(1.3, -5.0, 1.1), c[0], P.head, Z.BEARD, stroke=False)
    S.fill(Circle(10.3, -5.2, 1.0), c[0], P.head, Z.BEARD, stroke=False)


BEARDS = {"Stubble": _stubble, "ShortBeard": _short_beard, "BraidedBeard": _braided, "Goatee": _goatee,
          "DwarfBeard [Paint]": _dwarf, "Moustache": _moustache}


# --- Earrings (at the ear lobe, about (-2.5, -4)) -------------------------------------------

def _hoop(S, P, c):
    S.fill(Arc(-2.5, -5.8, 1.0, 2.2, 0, 360), c[0], P.head, Z.JEWEL, stroke=darken(c[0], 0.6))


def _stud(S, P, c):
    S.fill(Circle(-2.5, -4.2, 1.3), c[0], P.head, Z.JEWEL, stroke=darken(c[0], 0.55))


def _bone(S, P, c):
    S.fill(Line((-2.5, -4.0), (-2.5, -6.5), 0.8), hex_color("#5a3b26"), P.head, Z.JEWEL, stroke=False)
    S.fill(Poly([(-3.8, -6.2), (-1.2, -6.2), (-2.3, -11.0)]), c[0], P.head, Z.JEWEL + 0.1, stroke=darken(c[0], 0.6))


def _ruby(S, P, c):
    gem, gold = c[0], c[1]
    S.fill(Arc(-2.5, -5.0, 0.4, 1.2, 180, 360), gold, P.head, Z.JEWEL, stroke=False)
    S.fill(Union(Circle(-2.5, -8.2, 1.6), Poly([(-3.9, -7.6), (-1.1, -7.6), (-2.5, -5.4)])), gem, P.head, Z.JEWEL + 0.1,
           stroke=darken(gem, 0.55), light=(lighten(gem, 0.5), (1.0, 1.0)))


EARRINGS = {"GoldHoop": _hoop, "SilverStud": _stud, "BoneEarring": _bone, "RubyDrop [Paint]": _ruby}


# --- Glasses -------------------------------------------------------------------------------

NEAR_EYE = (2.5, 0.0)
FAR_EYE = (7.2, 0.0)


def _wire(S, P, c):
    frame, glass = c[0], rgba(c[1], 110)
    for (u, v), r in ((NEAR_EYE, 2.9), (FAR_EYE, 2.2)):
        S.fill(Ellipse(u, v, r, 2.9), glass, P.head, Z.GLASSES, stroke=frame)
    S.fill(Line((5.3, 0.6), (5.1, 0.6), 1.0), frame, P.head, Z.GLASSES, stroke=False)
    S.fill(Line((-0.4, 0.8), (-3.5, 0.5), 1.0), frame, P.head, Z.GLASSES, stroke=False)


def _monocle(S, P, c):
    gold, glass = c[0], rgba(c[1], 120)
    S.fill(Ellipse(2.5, 0.0, 3.0, 3.1), glass, P.head, Z.GLASSES, stroke=gold)
    S.fill(Capsule((1.0, -2.7), (-1.5, -12.0), 0.5), gold, P.head, Z.GLASSES, stroke=False)


def _goggles(S, P, c):
    strap, lens = c[0], c[1]
    S.fill(Intersect(Ellipse(0.0, 0.0, 10.7, 11.2), Rect(-12.0, -1.0, 12.0, 2.0)), strap, P.head, Z.GLASSES)
    for (u, v), r in ((NEAR_EYE, 3.3), (FAR_EYE, 2.6)):
        S.fill(Ellipse(u, v, r, 3.2), darken(strap, 0.8), P.head, Z.GLASSES + 0.1)
        S.fill(Ellipse(u, v, r - 1.2, 2.0), lens, P.head, Z.GLASSES + 0.2, stroke=False,
               light=(lighten(lens, 0.5), (1.0, 1.0)))


def _patch(S, P, c):
    S.fill(Line((-9.5, 6.5), (9.8, -2.0), 0.9), c[0], P.head, Z.GLASSES, stroke=False)
    S.fill(Ellipse(2.6, 0.0, 2.6, 2.8), c[0], P.head, Z.GLASSES + 0.1, stroke=lighten(c[0], 0.15))


GLASSES = {"WireRims": _wire, "Monocle": _monocle, "Goggles": _goggles, "EyePatch": _patch}


# --- Masks ---------------------------------------------------------------------------------

HEAD_BIG = Ellipse(0.0, 0.0, 10.7, 11.2)


def _bandit(S, P, c):
    cloth = c[0]
    S.fill(Intersect(HEAD_BIG | Ellipse(6.0, -5.0, 6.3, 6.0), Rect(0.5, -12.0, 13.0, -2.2)), cloth, P.head, Z.MASK,
           shade=(darken(cloth, 0.8), SHADE))
    S.fill(Intersect(HEAD_BIG, Rect(-11.0, -4.6, 1.0, -2.6)), cloth, P.head, Z.MASK)
    S.fill(Poly([(-9.5, -3.0), (-14.5, -4.0), (-13.5, -8.5), (-9.0, -6.0)]), cloth, P.head, Z.MASK + 0.1)
    S.fill(Line((2.0, -6.0), (9.0, -7.5), 0.8), darken(cloth, 0.75), P.head, Z.MASK + 0.1, stroke=False)


def _plague(S, P, c):
    pale, strap = c[0], c[1]
    S.fill(Intersect(HEAD_BIG, Rect(-1.0, -11.5, 12.0, 5.0)), pale, P.head, Z.MASK, shade=(darken(pale, 0.8), SHADE))
    S.fill(Poly([(8.0, -1.0), (14.0, -3.0), (19.0, -8.0), (20.0, -11.0), (16.0, -9.0), (10.5, -8.0), (7.0, -6.0)]),
           pale, P.head, Z.MASK + 0.1, shade=(darken(pale, 0.75), SHADE))
    for u in (2.6, 7.2):
        S.fill(Circle(u, 0.3, 1.7), hex_color("#2a2420"), P.head, Z.MASK + 0.2, stroke=strap)
    S.fill(Line((-10.0, 2.0), (-0.5, 2.5), 1.2), strap, P.head, Z.MASK + 0.05, stroke=False)


def _ninja(S, P, c):
    cloth = c[0]
    wrap = Diff(HEAD_BIG, Rect(0.0, -2.6, 12.0, 2.4))
    S.fill(wrap, cloth, P.head, Z.MASK, shade=(c[1], SHADE))
    S.fill(Line((-3.0, 3.2), (11.0, 3.2), 0.8), c[1], P.head, Z.MASK + 0.1, stroke=False)
    S.fill(Poly([(-10.0, 1.0), (-16.0, 2.0), (-15.0, -1.0), (-10.0, -2.0)]), cloth, P.head, Z.MASK + 0.1)


def _skull_mask(S, P, c):
    bone, ink = c[0], c[1]
    S.fill(Intersect(HEAD_BIG, Rect(0.5, -11.5, 12.0, -2.6)), bone, P.head, Z.MASK, stroke=darken(bone, 0.55))
    S.pixels(Pixels(3, -4, ["KKKKKK", "K.K.K.", "KKKKKK", ".K.K.K"]), {"K": ink}, P.head, Z.MASK + 0.1)
    S.fill(Poly([(9.0, -3.0), (10.5, -3.0), (9.8, -4.5)]), ink, P.head, Z.MASK + 0.1, stroke=False)


MASKS = {"BanditMask": _bandit, "PlagueMask": _plague, "NinjaMask [Paint]": _ninja, "SkullMask": _skull_mask}
