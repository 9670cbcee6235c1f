"""Worn things: helmets and hair (head frame), armour (torso frame and sleeves along the arms),
capes and things carried on the back (behind the body)."""

import math

from art import depth as Z
from art.body import IDENT, LIGHT, SHADE, joint, torso_points
from art.colors import darken, hex_color, lighten, mix, rgba
from art.geom import Arc, Capsule, Circle, Diff, Ellipse, Intersect, Line, Pixels, Poly, Rect, Union

# ---------------------------------------------------------------------------------------------
# Helmets (head frame; the head is an ellipse 10 x 10.5 round the origin, the face towards +u)

DOME = Ellipse(0.0, 0.6, 11.2, 11.2)


def _iron_cap(S, P, c):
    S.fill(Intersect(DOME, Rect(-12.0, 3.0, 12.0, 13.0)), c[0], P.head, Z.HELMET,
           shade=(c[1], SHADE), light=(lighten(c[0], 0.4), LIGHT))
    S.fill(Intersect(Ellipse(0.0, 0.6, 11.8, 11.8), Rect(-12.5, 1.5, 12.5, 4.0)), c[1], P.head, Z.HELMET + 0.1)
    S.fill(Circle(0.0, 10.6, 1.2), c[1], P.head, Z.HELMET + 0.2, stroke=False)


def _leather_hood(S, P, c):
    hood = Union(Ellipse(-0.5, 1.0, 11.8, 11.8), Poly([(-12.0, 0.0), (-4.0, -12.5), (-12.5, -15.0), (-15.0, -6.0)]))
    face = Ellipse(7.2, -2.5, 6.2, 7.6)
    S.fill(Diff(hood, face), c[0], P.head, Z.HELMET, shade=(c[1], SHADE), light=(lighten(c[0], 0.2), LIGHT))
    S.fill(Diff(Ellipse(7.2, -2.5, 7.4, 8.8), face) & hood, c[1], P.head, Z.HELMET + 0.1, stroke=False)
    for k in range(4):  # stitches along the crown
        a = math.radians(60 + k * 28)
        u, v = -0.5 + 8.5 * math.cos(a), 1.0 + 8.5 * math.sin(a)
        S.fill(Rect(u - 0.5, v - 0.5, u + 0.5, v + 0.5), lighten(c[0], 0.35), P.head, Z.HELMET + 0.2, stroke=False)


def _knight(S, P, c):
    helm = Union(Ellipse(0.0, 0.8, 11.3, 11.5), Rect(-10.0, -11.0, 11.5, 0.0))
    S.fill(helm, c[0], P.head, Z.HELMET, shade=(c[1], SHADE), light=(lighten(c[0], 0.45), LIGHT))
    S.fill(Rect(1.5, -0.8, 12.0, 0.8), hex_color("#1b1d22"), P.head, Z.HELMET + 0.2, stroke=False)  # visor slit
    S.fill(Line((6.5, 11.0), (6.5, -10.5), 1.0), c[1], P.head, Z.HELMET + 0.1, stroke=False)  # ridge
    for v in (-4.0, -6.5):
        for u in (8.5, 10.0):
            S.fill(Rect(u - 0.4, v - 0.4, u + 0.5, v + 0.5), hex_color("#1b1d22"), P.head, Z.HELMET + 0.2, stroke=False)


def _barbute(S, P, c):
    helm = Union(Ellipse(0.0, 0.8, 11.3, 11.5), Rect(-10.5, -11.5, 10.0, 0.0))
    opening = Union(Rect(1.5, -2.5, 12.0, 1.5), Rect(4.0, -12.0, 8.0, -2.0))
    S.fill(Diff(helm, opening), c[0], P.head, Z.HELMET, shade=(c[1], SHADE), light=(lighten(c[0], 0.45), LIGHT))
    S.fill(Line((-2.0, 11.5), (-2.0, -10.0), 1.0), c[1], P.head, Z.HELMET + 0.1, stroke=False)


def curved_horn(base, ctrl, tip, width, steps=8):
    """A tapering horn along a quadratic curve from `base` (width `width`) to a sharp `tip`."""
    left, right = [], []
    for k in range(steps + 1):
        t = k / steps
        x = (1 - t) ** 2 * base[0] + 2 * (1 - t) * t * ctrl[0] + t * t * tip[0]
        y = (1 - t) ** 2 * base[1] + 2 * (1 - t) * t * ctrl[1] + t * t * tip[1]
        dx = 2 * (1 - t) * (ctrl[0] - base[0]) + 2 * t * (tip[0] - ctrl[0])
        dy = 2 * (1 - t) * (ctrl[1] - base[1]) + 2 * t * (tip[1] - ctrl[1])
        n = math.hypot(dx, dy) or 1.0
        w = width / 2 * (1 - t)
        left.append((x - dy / n * w, y + dx / n * w))
        right.append((x + dy / n * w, y - dx / n * w))
    return Poly(left + list(reversed(right)))


def _horned(S, P, c):
    _iron_cap(S, P, [c[0], darken(c[0], 0.7)])
    horn = c[1]
    S.fill(curved_horn((-4.0, 5.0), (-14.0, 5.0), (-11.5, 16.0), 6.0), darken(horn, 0.8), P.head, Z.HAIR_BACK + 1.0)
    S.fill(curved_horn((3.0, 5.0), (13.5, 5.5), (10.5, 16.5), 6.5), horn, P.head, Z.HELMET + 0.3,
           shade=(darken(horn, 0.8), SHADE))


def _hawk(S, P, c):
    bronze, dark, cream = c[0], c[1], c[2]
    S.fill(Union(Intersect(DOME, Rect(-12.0, 2.0, 12.0, 13.0)), Poly([(-11.0, 3.0), (-12.5, -6.0), (-8.0, -7.0), (-6.0, 2.0)])),
           bronze, P.head, Z.HELMET, shade=(dark, SHADE), light=(lighten(bronze, 0.35), LIGHT))
    # Crest feathers sweeping back from the crown.
    for k in range(3):
        base = (-3.0 - k * 3.0, 10.5 - k * 1.6)
        S.fill(curved_horn(base, (base[0] - 5.0, base[1] + 3.0), (base[0] - 9.0, base[1] + 0.5 - k), 3.2),
               bronze if k % 2 == 0 else dark, P.head, Z.HELMET - 0.2 - k * 0.01)
    # The hooked beak over the brow.
    S.fill(Poly([(4.0, 10.0), (10.0, 9.0), (14.0, 6.5), (15.5, 3.0), (14.5, -0.5), (13.0, 2.5), (10.5, 4.0), (5.0, 4.5)]),
           cream, P.head, Z.HELMET + 0.3, shade=(darken(cream, 0.75), SHADE))
    S.fill(Line((9.0, 6.0), (13.5, 5.0), 0.8), darken(cream, 0.6), P.head, Z.HELMET + 0.35, stroke=False)
    S.fill(Circle(3.0, 6.5, 1.9), cream, P.head, Z.HELMET + 0.4, stroke=dark)  # hawk's eye
    S.fill(Circle(3.4, 6.5, 0.8), hex_color("#1d1d1d"), P.head, Z.HELMET + 0.5, stroke=False)
    S.fill(Intersect(Ellipse(0.0, 0.6, 11.8, 11.8), Rect(-12.5, 1.5, 12.5, 3.2)), dark, P.head, Z.HELMET + 0.1)


def _wizard(S, P, c):
    cloth, band = c[0], c[1]
    cone = Poly([(-8.0, 5.0), (8.5, 5.0), (4.0, 13.0), (0.5, 18.0), (-4.0, 20.5), (-10.0, 19.5), (-14.0, 15.0),
                 (-10.5, 16.5), (-5.5, 15.5), (-3.5, 12.0)])
    S.fill(cone, cloth, P.head, Z.HELMET, shade=(darken(cloth, 0.75), SHADE), light=(lighten(cloth, 0.25), LIGHT))
    S.fill(Rect(-7.5, 5.0, 8.0, 7.2), band, P.head, Z.HELMET + 0.1)
    S.fill(Ellipse(0.5, 4.6, 14.0, 2.2), cloth, P.head, Z.HELMET + 0.2, shade=(darken(cloth, 0.75), SHADE))
    S.fill(Circle(-14.0, 14.6, 1.4), lighten(cloth, 0.4), P.head, Z.HELMET + 0.3)


def _thorns(S, P, c):
    vine, leaf = c[0], c[1]
    band = Intersect(Ellipse(0.0, 0.6, 11.4, 11.6), Rect(-12.0, 4.5, 12.0, 7.5))
    S.fill(band, vine, P.head, Z.HELMET)
    for k in range(7):
        u = -9.5 + k * 3.2
        up = k % 2 == 0
        v0 = 7.0 if up else 5.0
        tip = v0 + (3.0 if up else -2.5)
        S.fill(Poly([(u - 0.9, v0), (u + 0.9, v0), (u + 0.3, tip)]), vine, P.head, Z.HELMET + 0.1, stroke=darken(vine, 0.6))
    for u in (-6.0, 1.0, 7.0):
        S.fill(Ellipse(u, 6.2, 1.5, 0.9), leaf, P.head, Z.HELMET + 0.2, stroke=darken(leaf, 0.6))
    S.fill(Line((-11.0, 5.5), (11.0, 6.8), 0.7), darken(vine, 0.6), P.head, Z.HELMET + 0.15, stroke=False)


HELMETS = {"IronCap": _iron_cap, "LeatherHood": _leather_hood, "KnightHelm": _knight, "BarbuteHelm": _barbute,
           "HornedHelm": _horned, "HawkHelm": _hawk, "WizardHat [Paint]": _wizard, "CrownOfThorns": _thorns}


# ---------------------------------------------------------------------------------------------
# Hair (head frame). A cap covers the crown and the back of the head down behind the ear; the
# face (front, below the hairline) stays bare. Long parts hang behind the body.

FACE = Union(Poly([(1.0, 4.0), (13.0, 4.0), (13.0, -13.0), (-1.5, -13.0), (-1.5, -3.0)]), Ellipse(-2.5, -1.5, 3.0, 3.8))


def _cap(reach=11.0, line=4.0, back=-5.0):
    outline = Ellipse(-0.4, 0.8, reach, reach)
    face = Union(Poly([(1.0, line), (13.0, line), (13.0, -13.0), (-1.5, -13.0), (-1.5, -3.0)]),
                 Ellipse(-2.5, -1.5, 3.0, 3.8))
    return Diff(outline & Rect(-13.0, back, 13.0, 13.0), face)


def _hair(S, P, shape, color, z=Z.HAIR, strands=()):
    S.fill(shape, color, P.head, z, shade=(darken(color, 0.78), SHADE), light=(lighten(color, 0.22), LIGHT))
    for (u0, v0), (u1, v1) in strands:
        S.fill(Line((u0, v0), (u1, v1), 0.8), darken(color, 0.75), P.head, z + 0.05, stroke=False)


def _buzz(S, P, c):
    shell = Diff(Ellipse(-0.2, 0.6, 10.6, 10.8) & Rect(-12.0, -4.0, 12.0, 13.0), FACE)
    S.fill(shell, rgba(c[0], 235), P.head, Z.HAIR, stroke=darken(c[0], 0.7))
    S.pixels(Pixels(-9, 9, ["..x...x...x...x...", ".x...x...x...x....", "...x...x...x...x..", ".x...x...x...x...."]),
             {"x": lighten(c[0], 0.25)}, P.head, Z.HAIR + 0.1)


def _bob(S, P, c):
    shape = Diff(Union(Ellipse(-0.5, 1.0, 11.6, 11.4), Rect(-11.5, -9.5, -1.0, 0.0)) & Rect(-13.0, -9.5, 13.0, 13.0),
                 Union(Poly([(2.5, 3.5), (13.0, 3.5), (13.0, -13.0), (0.5, -13.0), (0.5, -2.0)])))
    _hair(S, P, shape, c[0], strands=[((-4.0, 9.0), (-8.0, -8.0)), ((1.0, 10.0), (-2.0, -8.5)), ((5.5, 8.5), (4.5, 4.0))])


def _braided_crown(S, P, c):
    _hair(S, P, _cap(10.8, 4.5, -4.0), darken(c[0], 0.9))
    band = Intersect(Ellipse(-0.4, 0.8, 11.8, 11.8), Rect(-13.0, 5.0, 13.0, 8.5))
    S.fill(band, c[0], P.head, Z.HAIR + 0.2)
    for k in range(8):
        u = -10.0 + k * 2.8
        S.fill(Line((u, 5.3), (u + 1.6, 8.2), 0.9), darken(c[0], 0.7), P.head, Z.HAIR + 0.3, stroke=False)


def _curly(S, P, c):
    blobs = [Circle(-0.5 + 10.0 * math.cos(math.radians(a)), 1.5 + 10.0 * math.sin(math.radians(a)), 3.4)
             for a in range(20, 250, 26)]
    shape = Diff(Union(_cap(11.0, 4.5, -6.0), *blobs), FACE)
    S.fill(shape, c[0], P.head, Z.HAIR, shade=(darken(c[0], 0.75), SHADE))
    for a in range(35, 240, 30):
        u, v = -0.5 + 8.5 * math.cos(math.radians(a)), 1.5 + 8.5 * math.sin(math.radians(a))
        S.fill(Arc(u, v, 0.6, 1.6, 200, 20), darken(c[0], 0.65), P.head, Z.HAIR + 0.1, stroke=False)


def _dreads(S, P, c):
    _hair(S, P, _cap(11.0, 4.5, -4.0), c[0])
    for k, (u, length) in enumerate(((-10.0, 17.0), (-7.0, 16.0), (-4.0, 14.0))):
        S.fill(Capsule((u, -1.0), (u - 2.5, -1.0 - length), 1.7, 1.3), lighten(c[0], 0.08 * (k % 2)),
               P.head, Z.HAIR_BACK + 7.0 - k * 0.1)
        for j in range(3):
            v = -5.0 - j * 4.0
            S.fill(Line((u - 1.8 - j * 0.5, v), (u + 1.2 - j * 0.5, v - 0.8), 0.7), darken(c[0], 0.6), P.head,
                   Z.HAIR_BACK + 7.05 - k * 0.1, stroke=False)
    S.fill(Rect(-11.8, -2.5, -5.5, 0.0), hex_color("#7a5230"), P.head, Z.HAIR + 0.2)


def _long_straight(S, P, c):
    _hair(S, P, _cap(11.2, 4.0, -6.0), c[0], strands=[((-3.0, 9.5), (-9.0, -5.0)), ((2.0, 10.0), (-3.0, -3.0))])
    curtain = Poly([(-11.0, 2.0), (-4.0, 2.0), (-3.0, -8.0), (-5.0, -22.0), (-9.0, -24.0), (-13.0, -21.0), (-12.5, -6.0)])
    _hair(S, P, curtain, c[0], z=Z.HAIR_BACK + 7.0, strands=[((-7.0, -2.0), (-8.0, -21.0)), ((-10.5, -3.0), (-11.0, -19.0))])


def _mohawk(S, P, c):
    S.fill(Diff(Ellipse(-0.2, 0.6, 10.4, 10.6) & Rect(-12.0, -3.0, 12.0, 13.0), FACE), rgba(darken(c[0], 0.6), 90),
           P.head, Z.HAIR, stroke=False)
    for a in range(40, 171, 22):
        r = math.radians(a)
        base_l = (-0.4 + 9.5 * math.cos(r - 0.18), 0.8 + 9.5 * math.sin(r - 0.18))
        base_r = (-0.4 + 9.5 * math.cos(r + 0.18), 0.8 + 9.5 * math.sin(r + 0.18))
        tip = (-0.4 + 17.0 * math.cos(r + 0.1), 0.8 + 17.0 * math.sin(r + 0.1))
        S.fill(Poly([base_l, tip, base_r]), c[0], P.head, Z.HAIR + 0.1, shade=(darken(c[0], 0.75), SHADE))
    S.fill(Arc(-0.4, 0.8, 8.5, 11.0, 35, 175), c[0], P.head, Z.HAIR + 0.2, stroke=False)


def _messy(S, P, c):
    tufts = [Poly([(-0.4 + 9.0 * math.cos(math.radians(a - 9)), 0.8 + 9.0 * math.sin(math.radians(a - 9))),
                   (-0.4 + 13.5 * math.cos(math.radians(a + 6)), 0.8 + 13.5 * math.sin(math.radians(a + 6))),
                   (-0.4 + 9.0 * math.cos(math.radians(a + 9)), 0.8 + 9.0 * math.sin(math.radians(a + 9)))])
             for a in range(25, 220, 24)]
    shape = Diff(Union(_cap(11.0, 3.5, -4.5), *tufts), FACE - Rect(1.0, 2.0, 8.0, 4.5))
    _hair(S, P, shape, c[0], strands=[((0.0, 9.0), (4.0, 4.0)), ((-5.0, 8.0), (-8.0, 1.0))])


def _pigtails(S, P, c):
    _hair(S, P, _cap(11.0, 4.0, -4.5), c[0], strands=[((2.0, 10.0), (-2.0, 4.0))])
    for z, base, tip, width in ((Z.HAIR_BACK + 7.0, (-5.0, 8.5), (-14.0, 7.0), 2.6),
                                (Z.HAIR + 0.3, (-7.0, 5.0), (-15.5, -4.0), 3.0)):
        S.fill(Capsule(base, tip, width, 1.2), c[0], P.head, z, shade=(darken(c[0], 0.75), SHADE))
        S.fill(Circle(base[0] - 0.8, base[1] - 0.3, 1.5), hex_color("#c0392b"), P.head, z + 0.05)


def _comb_over(S, P, c):
    shape = Union(_cap(10.9, 4.0, -3.5), Poly([(-2.0, 10.0), (6.0, 9.5), (10.0, 6.5), (9.5, 4.0), (4.0, 6.0)]))
    _hair(S, P, shape, c[0], strands=[((-6.0, 7.5), (3.0, 9.0)), ((-6.0, 5.0), (6.0, 7.5)), ((-5.0, 2.0), (-5.5, -2.0))])
    S.fill(Line((-7.0, 8.5), (-3.0, 10.5), 0.9), lighten(c[0], 0.4), P.head, Z.HAIR + 0.1, stroke=False)  # parting


def _short_ponytail(S, P, c):
    hair, tie = c[0], c[1]
    _hair(S, P, _cap(11.0, 4.0, -5.0), hair, strands=[((-1.0, 10.0), (-7.0, 3.0)), ((3.5, 9.5), (-2.0, 5.0))])
    S.fill(Capsule((-10.0, 1.5), (-15.5, -6.5), 2.7, 1.3), hair, P.head, Z.HAIR_BACK + 7.0, shade=(darken(hair, 0.75), SHADE))
    S.fill(Ellipse(-10.5, 1.0, 1.8, 2.4), tie, P.head, Z.HAIR + 0.3)


def _long_ponytail(S, P, c):
    _hair(S, P, _cap(11.0, 4.0, -5.0), c[0], strands=[((-1.0, 10.0), (-7.0, 3.0))])
    tail = Poly([(-9.5, 3.5), (-12.5, 1.0), (-14.0, -8.0), (-13.5, -20.0), (-11.0, -27.0), (-10.0, -19.0), (-10.5, -8.0),
                 (-8.5, -1.0)])
    _hair(S, P, tail, c[0], z=Z.HAIR_BACK + 7.0, strands=[((-12.0, -4.0), (-12.0, -20.0))])
    S.fill(Ellipse(-10.2, 1.8, 1.7, 2.3), darken(c[0], 0.5), P.head, Z.HAIR + 0.3)


def _top_knot(S, P, c):
    S.fill(Diff(Ellipse(-0.2, 0.6, 10.5, 10.7) & Rect(-12.0, -3.0, 12.0, 13.0), FACE), rgba(lighten(c[0], 0.15), 110),
           P.head, Z.HAIR, stroke=False)
    S.fill(Intersect(Ellipse(-0.4, 0.8, 10.9, 10.9), Rect(-6.0, 7.0, 3.5, 13.0)), c[0], P.head, Z.HAIR + 0.1)
    S.fill(Circle(-1.5, 13.5, 3.3), c[0], P.head, Z.HAIR + 0.2, light=(lighten(c[0], 0.3), LIGHT))
    S.fill(Rect(-3.8, 10.2, 0.8, 11.2), hex_color("#8a2b2b"), P.head, Z.HAIR + 0.3, stroke=False)


def _wild_mane(S, P, c):
    blobs = [Circle(-2.0 + 13.0 * math.cos(math.radians(a)), 0.0 + 12.5 * math.sin(math.radians(a)), 4.2)
             for a in range(30, 300, 24)]
    mane = Diff(Union(Ellipse(-2.0, 0.0, 13.0, 12.5), *blobs), FACE - Rect(1.0, 1.0, 6.0, 5.0))
    S.fill(mane & Rect(-20.0, -4.0, 20.0, 20.0), c[0], P.head, Z.HAIR, shade=(c[1], SHADE), light=(lighten(c[0], 0.2), LIGHT))
    S.fill(mane & Rect(-20.0, -22.0, 20.0, -4.0), c[0], P.head, Z.HAIR_BACK + 7.0, shade=(c[1], SHADE))
    for a in range(40, 290, 35):
        u, v = -2.0 + 10.0 * math.cos(math.radians(a)), 10.0 * math.sin(math.radians(a))
        S.fill(Line((u, v), (u * 1.3, v * 1.3), 0.8), c[1], P.head, Z.HAIR + 0.1, stroke=False)


HAIRS = {"BuzzCut": _buzz, "Bob": _bob, "BraidedCrown": _braided_crown, "CurlyMop": _curly, "Dreadlocks": _dreads,
         "LongStraight": _long_straight, "Mohawk": _mohawk, "MessyShort": _messy, "Pigtails": _pigtails,
         "CombOver": _comb_over, "ShortPonytail": _short_ponytail, "LongPonytail": _long_ponytail,
         "TopKnot": _top_knot, "WildMane [Paint]": _wild_mane}


# ---------------------------------------------------------------------------------------------
# Armour. The torso frame has the hips at v = 0 and the neck at v = 13, the chest towards +u.

def _vest_shape(width=1.08, bottom=-3.0, top=14.2):
    pts = torso_points(width)
    pts = [(u, bottom if v < 0 else (top if v > 13 else v)) for u, v in pts]
    return Poly(pts)


def _sleeve(S, P, side, color, length=0.55, width=1.0, flare=1.0, z=None):
    """A sleeve over the upper arm (length 0..1) or, past 1, down the forearm."""
    arm = P.arm(side)
    s, e, h = joint(arm.upper), joint(arm.lower), joint(arm.end)
    zz = z if z is not None else (Z.NEAR_SLEEVE if side == "near" else Z.FAR_SLEEVE)
    col = color if side == "near" else darken(color, 0.85)
    if length <= 1.0:
        end = (s[0] + (e[0] - s[0]) * length, s[1] + (e[1] - s[1]) * length)
        shape = Capsule(s, end, 3.4 * width, 3.2 * width * flare)
    else:
        t = length - 1.0
        end = (e[0] + (h[0] - e[0]) * t, e[1] + (h[1] - e[1]) * t)
        shape = Union(Capsule(s, e, 3.4 * width, 3.2 * width), Capsule(e, end, 3.2 * width, 3.0 * width * flare))
    S.fill(shape, col, IDENT, zz, shade=(darken(col, 0.8), SHADE))


def _skirt(length, flare, width=1.08):
    return Poly([(-6.2 * width, 0.5), (6.4 * width, 0.5), (7.0 * width + flare, -length), (-6.8 * width - flare, -length)])


def _tunic(S, P, c):
    cloth, belt = c[0], c[1]
    S.fill(_vest_shape() | _skirt(8.0, 1.5), cloth, P.torso, Z.SKIRT, shade=(darken(cloth, 0.8), SHADE),
           light=(lighten(cloth, 0.2), LIGHT))
    S.fill(Rect(-6.8, 0.2, 7.0, 2.0), belt, P.torso, Z.SKIRT + 0.2)
    S.fill(Rect(1.0, -0.2, 3.0, 2.4), hex_color("#b08d57"), P.torso, Z.SKIRT + 0.3, stroke=darken(belt, 0.6))
    S.fill(Poly([(1.5, 14.2), (5.0, 14.2), (3.0, 10.0)]), darken(cloth, 0.6), P.torso, Z.SKIRT + 0.1, stroke=False)
    S.fill(Rect(-4.0, 5.0, -1.5, 7.5), darken(cloth, 0.88), P.torso, Z.SKIRT + 0.1, stroke=darken(cloth, 0.6))  # patch
    for side in ("near", "far"):
        _sleeve(S, P, side, cloth, 0.5)


def _jerkin(S, P, c):
    leather, dark = c[0], c[1]
    S.fill(_vest_shape(1.1, -4.0), leather, P.torso, Z.ARMOR, shade=(dark, SHADE), light=(lighten(leather, 0.2), LIGHT))
    S.fill(Rect(-6.8, -0.5, 7.2, 1.3), dark, P.torso, Z.ARMOR_TOP)
    for v in (3.5, 6.5, 9.5):
        for u in (-3.5, -0.5, 2.5, 5.0):
            S.fill(Rect(u - 0.5, v - 0.5, u + 0.5, v + 0.5), hex_color("#d0c6a8"), P.torso, Z.ARMOR_TOP, stroke=False)
    S.fill(Line((5.8, 12.5), (6.4, 2.5), 0.8), hex_color("#d0c6a8"), P.torso, Z.ARMOR_TOP, stroke=False)
    for side in ("near", "far"):
        arm = P.arm(side)
        s = joint(arm.upper)
        S.fill(Circle(s[0], s[1], 3.3), darken(leather, 0.9 if side == "near" else 0.75), IDENT,
               Z.NEAR_SLEEVE if side == "near" else Z.FAR_SLEEVE)


def _bandit(S, P, c):
    vest, scarf, strap = c[0], c[1], c[2]
    S.fill(_vest_shape(1.1, -4.5), vest, P.torso, Z.ARMOR, shade=(darken(vest, 0.75), SHADE), light=(lighten(vest, 0.2), LIGHT))
    S.fill(Rect(-4.5, 3.0, -1.0, 6.5), mix(vest, scarf, 0.25), P.torso, Z.ARMOR + 0.1, stroke=darken(vest, 0.55))  # patches
    S.fill(Rect(2.0, -3.0, 5.0, -0.5), darken(vest, 0.85), P.torso, Z.ARMOR + 0.1, stroke=darken(vest, 0.55))
    S.fill(Poly([(-6.5, 11.5), (-4.0, 13.5), (7.0, 0.5), (5.5, -1.5)]), strap, P.torso, Z.ARMOR_TOP)  # shoulder strap
    S.fill(Rect(-7.0, -1.5, 7.4, 0.5), strap, P.torso, Z.ARMOR_TOP)
    S.fill(Rect(0.5, -1.8, 2.7, 0.8), hex_color("#9a9a9a") if vest[0] == vest[1] == vest[2] else hex_color("#b08d57"),
           P.torso, Z.ARMOR_TOP + 0.1, stroke=darken(strap, 0.6))
    # Scarf round the neck with a short tail blowing back.
    S.fill(Poly([(-5.5, 11.0), (6.5, 11.0), (6.0, 15.0), (-5.0, 15.5)]), scarf, P.torso, Z.ARMOR_TOP + 0.3,
           shade=(darken(scarf, 0.75), SHADE))
    flutter = {"run": 4.0, "dash": 7.0, "jump": 2.0, "fall": -3.0}.get(P.anim, 0.0)
    S.fill(Poly([(-4.5, 13.5), (-10.0 - flutter, 11.0 + flutter * 0.3), (-11.0 - flutter, 8.0 + flutter * 0.6), (-4.0, 11.0)]),
           darken(scarf, 0.9), P.torso, Z.CAPE + 1.0)
    for side in ("near", "far"):
        _sleeve(S, P, side, darken(vest, 0.9), 0.3)


def _chain(S, P, c):
    ring, dark = c[0], c[1]
    shape = _vest_shape(1.1, 0.0) | _skirt(10.0, 1.5, 1.1)
    S.fill(shape, ring, P.torso, Z.SKIRT, shade=(dark, SHADE), light=(lighten(ring, 0.3), LIGHT))
    S.pixels(Pixels(-8, 14, [("x." if r % 2 else ".x") * 9 for r in range(25)]), {"x": darken(ring, 0.78)},
             P.torso, Z.SKIRT + 0.05)
    S.fill(Rect(-7.2, 0.0, 7.4, 1.8), hex_color("#4d3320"), P.torso, Z.SKIRT + 0.2)
    S.fill(Rect(1.0, -0.3, 3.0, 2.1), hex_color("#b08d57"), P.torso, Z.SKIRT + 0.3, stroke=hex_color("#5a3b26"))
    for side in ("near", "far"):
        _sleeve(S, P, side, ring, 1.0)


def _plate(S, P, c):
    steel, dark, brass = c[0], c[1], c[2]
    S.fill(_vest_shape(1.14, -1.0), steel, P.torso, Z.ARMOR, shade=(dark, SHADE), light=(lighten(steel, 0.5), LIGHT))
    S.fill(Line((0.5, 12.5), (6.0, 2.0), 1.0), lighten(steel, 0.6), P.torso, Z.ARMOR + 0.1, stroke=False)  # gleam
    S.fill(Rect(-7.0, -1.0, 7.6, 0.6), brass, P.torso, Z.ARMOR_TOP)
    S.fill(Rect(-5.5, 13.0, 6.5, 14.6), brass, P.torso, Z.ARMOR_TOP)
    for k in range(2):  # faulds
        v = -1.0 - k * 2.6
        S.fill(Poly([(-6.5, v), (7.2, v), (7.6 + k * 0.5, v - 2.8), (-7.0 - k * 0.5, v - 2.8)]), mix(steel, dark, 0.2 * k),
               P.torso, Z.SKIRT - 0.1 * k)
    for side in ("near", "far"):
        arm = P.arm(side)
        s, e = joint(arm.upper), joint(arm.lower)
        col = steel if side == "near" else darken(steel, 0.8)
        z = Z.NEAR_SLEEVE if side == "near" else Z.FAR_SLEEVE
        S.fill(Capsule(s, (s[0] + (e[0] - s[0]) * 0.8, s[1] + (e[1] - s[1]) * 0.8), 3.1, 2.7), col, IDENT, z - 0.1)
        S.fill(Ellipse(s[0], s[1] + 0.5, 4.6, 3.6), col, IDENT, z, shade=(dark, SHADE), light=(lighten(steel, 0.5), LIGHT))
        S.fill(Rect(s[0] - 4.0, s[1] - 2.5, s[0] + 4.0, s[1] - 1.5), brass, IDENT, z + 0.1, stroke=False)


def _robe(S, P, c):
    cloth, dark = c[0], c[1]
    S.fill(_vest_shape(1.1, 0.0) | _skirt(17.5, 4.0, 1.1), cloth, P.torso, Z.SKIRT, shade=(dark, SHADE),
           light=(lighten(cloth, 0.2), LIGHT))
    S.fill(Poly([(1.0, 14.2), (5.5, 14.2), (3.5, 7.0)]), dark, P.torso, Z.SKIRT + 0.1, stroke=False)
    S.fill(Rect(-7.4, -0.5, 7.6, 1.6), dark, P.torso, Z.SKIRT + 0.2)
    S.fill(Poly([(-1.0, 0.0), (1.0, 0.0), (2.0, -8.0), (-0.5, -7.0)]), dark, P.torso, Z.SKIRT + 0.2, stroke=False)
    for x in (-3.0, 3.0):
        S.fill(Line((x, -3.0), (x * 1.6, -16.0), 0.8), darken(cloth, 0.8), P.torso, Z.SKIRT + 0.1, stroke=False)
    for side in ("near", "far"):
        _sleeve(S, P, side, cloth, 1.75, width=1.05, flare=1.5)


ARMORS = {"PeasantTunic": _tunic, "LeatherJerkin": _jerkin, "BanditLightArmor [Paint]": _bandit,
          "BanditLightArmor": _bandit, "ChainMail": _chain, "KnightPlate": _plate, "MageRobe [Paint]": _robe}


# ---------------------------------------------------------------------------------------------
# Capes hang from the shoulders behind the body and blow back when the hero moves.

FLUTTER = {"idle": 0.0, "run": 0.6, "jump": 0.3, "fall": -0.6, "attack": 0.2, "cast": 0.2, "block": 0.1,
           "dash": 1.0, "hurt": 0.3, "dead": 0.0}


def _cape_shape(P, length, ragged=False):
    f = FLUTTER.get(P.anim, 0.0) + (0.08 if P.index % 2 else 0.0)
    back = -11.0 - 12.0 * max(0.0, f)
    low = 13.0 - length + 10.0 * max(0.0, f) - 6.0 * min(0.0, f)
    pts = [(-4.0, 14.0), (2.0, 13.5), (-3.0, 3.0), (-1.0 - 6.0 * max(0.0, f), low)]
    if ragged:
        for k in range(5):
            t = (k + 1) / 6.0
            pts.append((-1.0 - 6.0 * max(0.0, f) + (back - (-1.0 - 6.0 * max(0.0, f))) * t, low + (3.0 if k % 2 == 0 else 0.0)))
    pts += [(back, low - 1.0), (-10.5, 8.0), (-7.5, 13.5)]
    return Poly(pts)


def _traveler(S, P, c):
    S.fill(_cape_shape(P, 16.0), c[0], P.torso, Z.CAPE, shade=(c[1], SHADE))
    hood = Ellipse(-6.5, 15.0, 5.0, 3.6)
    S.fill(hood, c[0], P.torso, Z.CAPE + 0.5, shade=(c[1], SHADE))
    S.fill(Rect(-5.5, 11.5, 6.5, 14.5), c[0], P.torso, Z.ARMOR_TOP + 0.6, shade=(c[1], SHADE))
    S.fill(Circle(5.0, 13.0, 1.3), hex_color("#b08d57"), P.torso, Z.ARMOR_TOP + 0.7)


def _royal(S, P, c):
    cloth, fur = c[0], c[1]
    S.fill(_cape_shape(P, 30.0), cloth, P.torso, Z.CAPE, shade=(darken(cloth, 0.7), SHADE),
           light=(lighten(cloth, 0.2), LIGHT))
    collar = Union(Ellipse(0.0, 13.5, 7.5, 2.8), Ellipse(-5.5, 12.0, 3.5, 3.5))
    S.fill(collar, fur, P.torso, Z.ARMOR_TOP + 0.6, stroke=darken(fur, 0.7))
    for u in (-5.5, -1.5, 3.0):
        S.fill(Rect(u, 12.5, u + 1.0, 14.0), hex_color("#1d1d1d"), P.torso, Z.ARMOR_TOP + 0.7, stroke=False)


def _tattered(S, P, c):
    S.fill(_cape_shape(P, 28.0, ragged=True), c[0], P.torso, Z.CAPE, shade=(c[1], SHADE))
    S.fill(Rect(-5.5, 12.0, 6.0, 14.8), c[1], P.torso, Z.ARMOR_TOP + 0.6)


def _fur(S, P, c):
    fur, light = c[0], c[1]
    S.fill(_cape_shape(P, 10.0), fur, P.torso, Z.CAPE, shade=(darken(fur, 0.75), SHADE))
    tufts = [Circle(-7.0 + k * 2.6, 12.0 + (0.8 if k % 2 else 0.0), 2.6) for k in range(6)]
    mantle = Union(Ellipse(-0.5, 13.0, 8.5, 3.6), *tufts)
    S.fill(mantle, fur, P.torso, Z.ARMOR_TOP + 0.6, shade=(darken(fur, 0.75), SHADE), light=(light, LIGHT))
    for side in ("near", "far"):
        s = joint(P.arm(side).upper)
        S.fill(Circle(s[0], s[1] + 0.5, 3.6), fur if side == "near" else darken(fur, 0.8), IDENT,
               Z.NEAR_SLEEVE if side == "near" else Z.FAR_SLEEVE, light=(light, LIGHT))


CAPES = {"TravelerCape": _traveler, "RoyalCape [Paint]": _royal, "TatteredCloak": _tattered, "FurMantle": _fur}


# ---------------------------------------------------------------------------------------------
# On the back (torso frame, behind the torso)

def _chest_strap(S, P, color):
    S.fill(Poly([(-5.5, 12.5), (-3.0, 13.8), (6.8, 2.0), (5.5, 0.0)]), color, P.torso, Z.ARMOR_TOP + 0.4)


def _quiver(S, P, c):
    leather, fletch = c[0], c[1]
    for k, (u0, v0) in enumerate(((-7.5, 17.5), (-5.5, 19.0), (-3.5, 18.0))):
        S.fill(Line((u0 + 2.5, v0 - 6.0), (u0, v0), 0.9), hex_color("#8a6a4a"), P.torso, Z.BACK - 0.2, stroke=False)
        S.fill(Poly([(u0 - 1.2, v0 + 1.5), (u0 + 1.0, v0 + 1.0), (u0 + 0.8, v0 - 2.0), (u0 - 1.2, v0 - 1.5)]), fletch,
               P.torso, Z.BACK - 0.1, stroke=darken(fletch, 0.6))
    S.fill(Capsule((-7.0, -3.0), (-4.0, 13.0), 2.6, 3.2), leather, P.torso, Z.BACK, shade=(darken(leather, 0.7), SHADE))
    S.fill(Line((-8.5, 9.0), (-2.5, 10.0), 1.0), darken(leather, 0.6), P.torso, Z.BACK + 0.1, stroke=False)
    _chest_strap(S, P, darken(leather, 0.8))


def _backpack(S, P, c):
    canvas, strap = c[0], c[1]
    S.fill(Poly([(-12.5, 1.0), (-4.0, 1.0), (-4.0, 12.0), (-12.0, 12.0), (-13.0, 6.0)]), canvas, P.torso, Z.BACK,
           shade=(darken(canvas, 0.75), SHADE), light=(lighten(canvas, 0.2), LIGHT))
    S.fill(Rect(-13.0, 3.0, -9.0, 7.5), darken(canvas, 0.85), P.torso, Z.BACK + 0.1)
    S.fill(Capsule((-13.0, 14.0), (-4.0, 14.0), 2.3), hex_color("#8a2b2b"), P.torso, Z.BACK + 0.2,
           shade=(hex_color("#5a1b1b"), SHADE))
    S.fill(Rect(-9.0, 11.5, -8.0, 16.5), strap, P.torso, Z.BACK + 0.3, stroke=False)
    _chest_strap(S, P, strap)


def _scroll_case(S, P, c):
    red, gold = c[0], c[1]
    S.fill(Capsule((-10.0, 0.0), (-3.0, 17.0), 2.4), red, P.torso, Z.BACK, shade=(darken(red, 0.7), SHADE),
           light=(lighten(red, 0.3), LIGHT))
    for t in (0.0, 1.0):
        u, v = -10.0 + 7.0 * t, 0.0 + 17.0 * t
        S.fill(Circle(u, v, 2.7), gold, P.torso, Z.BACK + 0.1, stroke=darken(gold, 0.55))
    _chest_strap(S, P, hex_color("#4d3320"))


def _sheath(S, P, c):
    wood, fit = c[0], c[1]
    S.fill(Capsule((-11.0, -6.0), (-2.5, 15.0), 1.9, 2.2), wood, P.torso, Z.BACK, shade=(darken(wood, 0.7), SHADE))
    for t in (0.0, 0.55):
        u, v = -11.0 + 8.5 * t, -6.0 + 21.0 * t
        S.fill(Capsule((u - 0.8, v - 2.0), (u + 0.8, v + 2.0), 2.4), fit, P.torso, Z.BACK + 0.1, stroke=darken(fit, 0.55))
    S.fill(Line((-2.0, 16.5), (5.0, 14.0), 1.3), fit, P.torso, Z.BACK + 0.2, stroke=darken(fit, 0.55))  # guard
    S.fill(Capsule((-1.0, 16.5), (0.8, 21.0), 1.2), hex_color("#2a2a2a"), P.torso, Z.BACK + 0.1)  # hilt
    _chest_strap(S, P, darken(wood, 1.2))


BACKS = {"Quiver": _quiver, "Backpack": _backpack, "ScrollCase": _scroll_case, "SwordSheath": _sheath}
