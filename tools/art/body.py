"""The bare body: the base sheet's underlayer, the Body slot's skins and the Head slot's heads.

Limbs are drawn as capsules between the pose's joints in body space, so an arm's outline runs
round the whole arm without a seam at the elbow.
"""

from art import depth as Z
from art.colors import darken, hex_color, lighten, mix
from art.geom import Capsule, Circle, Ellipse, Frame, Line, Poly, Rect, Union

IDENT = Frame()
LIGHT = (1.0, 1.0)       # towards the light: up and forwards
SHADE = (2.5, 2.5)

BASE_SKIN = hex_color("#deb08e")
BASE_SKIN_SHADE = hex_color("#b98866")
UNDERWEAR = hex_color("#6d625a")
SHOE = hex_color("#5b4030")


def joint(frame):
    return (frame.tx, frame.ty)


class Build:
    """How thick the body parts are; the base body is the slimmest build."""

    def __init__(self, arm=1.0, leg=1.0, torso=1.0, hand=1.0):
        self.arm, self.leg, self.torso, self.hand = arm, leg, torso, hand


SLIM = Build()


def arm_shape(limb, build=SLIM, hand=True):
    s, e, h = joint(limb.upper), joint(limb.lower), joint(limb.end)
    parts = [Capsule(s, e, 2.8 * build.arm, 2.5 * build.arm), Capsule(e, h, 2.5 * build.arm, 2.2 * build.arm)]
    if hand:
        parts.append(Circle(h[0], h[1], 2.7 * build.hand))
    return Union(*parts)


def leg_shape(limb, build=SLIM):
    hp, k, a = joint(limb.upper), joint(limb.lower), joint(limb.end)
    return Union(Capsule(hp, k, 3.4 * build.leg, 3.0 * build.leg), Capsule(k, a, 3.0 * build.leg, 2.6 * build.leg))


def torso_points(width=1.0):
    pts = [(-5.5, -1.5), (5.5, -1.5), (6.5, 4.5), (7.2, 9.5), (6.2, 13.5), (-5.0, 13.5), (-6.2, 9.0), (-6.4, 3.0)]
    return [(u * width, v) for u, v in pts]


def torso_shape(width=1.0):
    return Poly(torso_points(width))


def head_shape():
    return Ellipse(0.0, 0.0, 10.0, 10.5)


def shoe(S, P, side, color=SHOE, z=None):
    foot = P.leg(side).end
    pts = [(-3.0, 1.5), (2.0, 1.5), (5.5, -0.5), (5.5, -3.0), (-3.0, -3.0)]
    zz = (Z.FAR_LEG if side == "far" else Z.NEAR_LEG) + 0.2 if z is None else z
    S.fill(Poly(pts), color, foot, zz, shade=(darken(color, 0.75), SHADE))


def draw_skin(S, P, skin, shade, build=SLIM, torso_width=1.0, shorts=UNDERWEAR, extra=None):
    """Torso, limbs and shorts in one skin; `extra(S, P, part, shape, z)` adds details."""
    far_skin = mix(skin, shade, 0.45)
    for side, z in (("far", Z.FAR_LEG),):
        S.fill(leg_shape(P.leg(side), build), far_skin, IDENT, z, shade=(darken(far_skin, 0.85), SHADE))
    S.fill(arm_shape(P.arm("far"), build), far_skin, IDENT, Z.FAR_ARM, shade=(darken(far_skin, 0.85), SHADE))
    S.fill(Rect(-2.0, 10.5, 2.6, 15.5), shade, P.torso, Z.NECK)
    S.fill(torso_shape(torso_width), skin, P.torso, Z.TORSO, shade=(shade, SHADE), light=(lighten(skin, 0.2), LIGHT))
    S.fill(leg_shape(P.leg("near"), build), skin, IDENT, Z.NEAR_LEG, shade=(shade, SHADE))
    if shorts is not None:
        # Shorts: the hip piece and the tops of both thighs, outlined as one garment.
        pts = [(-5.6 * torso_width, -4.0), (5.6 * torso_width, -4.0), (5.8 * torso_width, 2.5), (-6.2 * torso_width, 2.5)]
        hips = Poly([P.torso.apply(u, v) for u, v in pts])
        legs = {}
        for side in ("far", "near"):
            leg = P.leg(side)
            hp, k = joint(leg.upper), joint(leg.lower)
            mid = (hp[0] + (k[0] - hp[0]) * 0.45, hp[1] + (k[1] - hp[1]) * 0.45)
            legs[side] = Capsule(hp, mid, 3.5 * build.leg, 3.4 * build.leg)
        S.fill(legs["far"], darken(shorts, 0.85), IDENT, Z.FAR_LEG + 0.1)
        S.fill(Union(hips, legs["near"]), shorts, IDENT, Z.SHORTS, shade=(darken(shorts, 0.85), SHADE))
    S.fill(arm_shape(P.arm("near"), build), skin, IDENT, Z.NEAR_ARM, shade=(shade, SHADE))
    if extra:
        extra(S, P)


def draw_head(S, P, skin, shade, shape=None, nose=True, z=Z.HEAD):
    S.fill(shape or head_shape(), skin, P.head, z, shade=(shade, SHADE), light=(lighten(skin, 0.25), LIGHT))
    if nose:
        S.fill(Ellipse(9.6, -2.0, 1.6, 1.8), skin, P.head, z + 0.1, stroke=darken(shade, 0.8))


def draw_base(S, P):
    """The base sheet: a plain body in neutral skin with shorts and shoes, and a bald head."""
    draw_skin(S, P, BASE_SKIN, BASE_SKIN_SHADE)
    shoe(S, P, "far", darken(SHOE, 0.85))
    shoe(S, P, "near")
    draw_head(S, P, BASE_SKIN, BASE_SKIN_SHADE)


# --- Body slot -------------------------------------------------------------------------------

def _elf(S, P, c):
    draw_skin(S, P, c[0], c[1], Build(arm=0.95, leg=0.95), torso_width=0.97)
    # A slender waist line and collarbone hint.
    S.fill(Line((1.0, 11.5), (4.5, 12.0), 0.8), c[1], P.torso, Z.TORSO + 0.2, stroke=False)


def _human(S, P, c):
    draw_skin(S, P, c[0], c[1])
    S.fill(Line((2.5, 7.0), (5.0, 7.5), 0.8), c[1], P.torso, Z.TORSO + 0.2, stroke=False)


def _orc(S, P, c):
    build = Build(arm=1.35, leg=1.2, hand=1.25)

    def muscles(S, P):
        S.fill(Ellipse(3.0, 9.5, 3.0, 2.2), lighten(c[0], 0.12), P.torso, Z.TORSO + 0.3, stroke=c[1])
        up = P.arm("near").upper
        S.fill(Ellipse(0.6, -3.0, 1.6, 2.2), lighten(c[0], 0.15), up, Z.NEAR_ARM + 0.2, stroke=False)

    draw_skin(S, P, c[0], c[1], build, torso_width=1.22, extra=muscles)


def _skeleton(S, P, c):
    bone, dark = c[0], c[1]
    gap = darken(dark, 0.45)
    build = Build(arm=0.75, leg=0.75, hand=0.9)
    # Dark body cavity behind the ribs so the base never shows through.
    S.fill(torso_shape(1.0), gap, P.torso, Z.TORSO, stroke=darken(gap, 0.6))

    def bones(S, P):
        t = P.torso
        S.fill(Rect(-3.2, -0.5, -1.8, 13.0), bone, t, Z.TORSO + 0.4)  # spine
        for i, v in enumerate((4.5, 7.0, 9.5, 12.0)):
            w = 4.5 + i * 0.3
            S.fill(Capsule((-2.5, v), (w, v + 0.4), 0.85), bone, t, Z.TORSO + 0.5, stroke=dark)
        S.fill(Poly([(-4.5, -1.5), (4.5, -1.5), (3.5, 2.0), (-3.5, 2.0)]), bone, t, Z.TORSO + 0.6, stroke=dark)
        S.fill(Circle(*joint(P.arm("near").lower), 1.6), bone, IDENT, Z.NEAR_ARM + 0.2, stroke=dark)
        S.fill(Circle(*joint(P.leg("near").lower), 1.8), bone, IDENT, Z.NEAR_LEG + 0.2, stroke=dark)

    draw_skin(S, P, bone, dark, build, torso_width=1.0, shorts=darken(UNDERWEAR, 0.8), extra=bones)
    # Knobbly joints make thin limbs read as bones.
    S.fill(Circle(*joint(P.arm("far").lower), 1.5), mix(bone, dark, 0.5), IDENT, Z.FAR_ARM + 0.2, stroke=False)


def _goblin(S, P, c):
    build = Build(arm=0.9, leg=0.85, hand=1.2)

    def wiry(S, P):
        S.fill(Line((0.5, 5.0), (4.5, 4.5), 0.8), c[1], P.torso, Z.TORSO + 0.2, stroke=False)
        S.fill(Line((0.5, 8.0), (5.0, 8.0), 0.8), c[1], P.torso, Z.TORSO + 0.2, stroke=False)
        for side, z in (("near", Z.NEAR_ARM + 0.3), ("far", Z.FAR_ARM + 0.3)):
            hand = P.arm(side).end
            S.fill(Poly([(0.5, -1.0), (2.6, -4.2), (-0.8, -2.0)]), darken(c[0], 0.7), hand, z, stroke=False)

    draw_skin(S, P, c[0], c[1], build, torso_width=0.98, shorts=hex_color("#6b4f2a"), extra=wiry)


def _demon(S, P, c):
    build = Build(arm=1.25, leg=1.15, hand=1.2)
    claw = lighten(c[0], 0.6)

    def claws(S, P):
        S.fill(Ellipse(3.0, 9.0, 3.2, 2.5), lighten(c[0], 0.15), P.torso, Z.TORSO + 0.3, stroke=c[1])
        S.fill(Ellipse(2.8, 4.5, 2.6, 1.6), lighten(c[0], 0.1), P.torso, Z.TORSO + 0.3, stroke=c[1])
        for side, z in (("near", Z.NEAR_ARM + 0.3), ("far", Z.FAR_ARM + 0.3)):
            hand = P.arm(side).end
            for k in (-1.5, 0.0, 1.5):
                S.fill(Poly([(k - 0.6, -1.6), (k + 0.6, -1.6), (k + 0.9, -4.4)]), claw, hand, z, stroke=darken(c[1], 0.7))

    draw_skin(S, P, c[0], c[1], build, torso_width=1.18, shorts=darken(c[1], 0.6), extra=claws)


BODIES = {"Elf": _elf, "Human": _human, "Orc": _orc, "Skeleton": _skeleton, "Goblin": _goblin, "Demon [Paint]": _demon}


# --- Head slot -------------------------------------------------------------------------------

def _elf_head(S, P, c):
    shape = Poly([(-9.5, 3.0), (-7.0, 9.0), (0.0, 10.8), (6.5, 8.5), (9.5, 3.0), (9.6, -3.0), (6.0, -8.0),
                  (2.5, -11.0), (-4.0, -9.0), (-9.0, -4.0)])
    draw_head(S, P, c[0], c[1], shape)
    S.fill(Line((4.0, -4.5), (7.0, -6.0), 0.9), c[1], P.head, Z.HEAD + 0.2, stroke=False)  # cheekbone


def _plain_head(S, P, c):
    draw_head(S, P, c[0], c[1])


def _orc_head(S, P, c):
    shape = Poly([(-10.0, 4.0), (-7.5, 9.5), (0.0, 10.8), (7.5, 9.0), (10.5, 4.0), (10.8, -4.0), (9.5, -9.5),
                  (0.0, -11.0), (-8.0, -9.5), (-10.5, -3.0)])
    draw_head(S, P, c[0], c[1], shape, nose=False)
    S.fill(Poly([(1.0, 4.0), (11.0, 3.5), (11.0, 1.8), (1.0, 2.2)]), darken(c[0], 0.85), P.head, Z.HEAD + 0.2)  # brow
    S.fill(Rect(9.0, -4.0, 12.0, -0.8), c[0], P.head, Z.HEAD + 0.3, stroke=c[1])  # flat nose
    S.fill(Poly([(6.5, -9.0), (7.3, -6.0), (8.1, -9.0)]), hex_color("#efe6c8"), P.head, Z.HEAD + 0.4, stroke=False)


def _skull(S, P, c):
    bone, dark = c[0], c[1]
    shape = Union(Ellipse(-0.5, 1.5, 10.0, 9.0), Rect(2.0, -10.0, 9.0, -2.0))
    S.fill(shape, bone, P.head, Z.HEAD, shade=(dark, SHADE), light=(lighten(bone, 0.3), LIGHT))
    void = hex_color("#2a2420")
    S.fill(Ellipse(5.0, -0.5, 2.6, 3.0), void, P.head, Z.HEAD + 0.5, stroke=False)   # eye sockets
    S.fill(Ellipse(8.8, -0.5, 1.4, 2.6), void, P.head, Z.HEAD + 0.5, stroke=False)
    S.fill(Poly([(9.5, -3.5), (10.5, -6.0), (8.5, -6.0)]), void, P.head, Z.HEAD + 0.5, stroke=False)
    for k in range(4):
        S.fill(Rect(3.0 + k * 1.6, -9.5, 3.6 + k * 1.6, -7.0), dark, P.head, Z.HEAD + 0.5, stroke=False)
    S.fill(Line((-2.0, 10.0), (0.0, 6.0), 0.9), dark, P.head, Z.HEAD + 0.5, stroke=False)  # crack
    S.fill(Line((0.0, 6.0), (-1.0, 3.5), 0.9), dark, P.head, Z.HEAD + 0.5, stroke=False)


def _goblin_head(S, P, c):
    shape = Union(Ellipse(-0.5, 1.0, 9.5, 9.5), Ellipse(3.0, -5.0, 7.0, 5.5))
    draw_head(S, P, c[0], c[1], shape, nose=False)
    S.fill(Poly([(7.5, 0.5), (14.0, -4.0), (13.5, -6.0), (8.0, -4.5)]), c[0], P.head, Z.HEAD + 0.3,
           shade=(c[1], SHADE))  # long hooked nose


def _demon_head(S, P, c):
    shape = Poly([(-9.5, 4.5), (-6.0, 9.5), (2.0, 11.0), (8.5, 8.0), (10.5, 2.0), (10.0, -5.0), (6.0, -10.5),
                  (-2.0, -10.5), (-8.5, -6.5), (-10.0, -1.0)])
    draw_head(S, P, c[0], c[1], shape)
    for k, v in enumerate((5.0, 7.0)):
        S.fill(Line((0.0, v), (9.0, v - 2.0 - k), 1.0), c[1], P.head, Z.HEAD + 0.2, stroke=False)  # ridges
    S.fill(Poly([(3.0, -7.0), (7.0, -9.0), (8.5, -6.5)]), darken(c[0], 0.85), P.head, Z.HEAD + 0.2, stroke=False)


HEADS = {"Elf Head": _elf_head, "Head": _plain_head, "Orc Head": _orc_head, "Skull": _skull,
         "Goblin Head": _goblin_head, "Demon Head [Paint]": _demon_head}
