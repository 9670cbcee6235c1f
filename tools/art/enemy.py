"""The enemy: a stocky horned brute with violet skin, bone horns, tusks and a spiked club, on the
same grid and pose model as the hero (hunched forwards a little more). Its attack row is an
overhead club strike; in its cast row it throws a ball of fire with the free hand, which leaves
the hand in frame 2."""

from art import body, depth as Z, pose as poses, sheet
from art.body import IDENT, LIGHT, SHADE, joint
from art.colors import darken, hex_color, lighten
from art.geom import Capsule, Circle, Ellipse, Pixels, Poly, Rect, Union
from art.gear import curved_horn

SKIN = hex_color("#8a6fa8")
SKIN_SHADE = hex_color("#5e4a78")
HORN = hex_color("#e6dcc3")
LEATHER = hex_color("#6b4f2a")
CLOTH = hex_color("#7a3b2e")
WOOD = hex_color("#7a5230")
IRON = hex_color("#8c9096")
EYE = hex_color("#ffd23f")
FIRE = hex_color("#ff7a2f")

BUILD = body.Build(arm=1.35, leg=1.25, hand=1.3)


def enemy_poses():
    out = []
    for row, col, p in poses.hero_poses():
        spec = dict(p.spec)
        if p.anim not in ("dead",):
            spec["lean"] = spec.get("lean", 0.0) + 8.0
            spec["head"] = spec.get("head", 0.0) - 8.0  # keeps the face forwards while hunched
        if p.anim == "cast":
            # The brute throws with the arm towards the viewer, so the throw reads, and keeps
            # the club low in the other hand.
            spec["near_arm"] = p.spec["far_arm"]
            spec["far_arm"] = (10.0, 40.0)
            spec["far_weapon"] = 70.0
        out.append((row, col, poses.Pose(p.anim, p.index, spec)))
    return out


def _head(S, P):
    shape = Union(Ellipse(-0.5, 1.0, 10.0, 9.5), Ellipse(3.0, -4.5, 8.5, 6.5))
    S.fill(shape, SKIN, P.head, Z.HEAD, shade=(SKIN_SHADE, SHADE), light=(lighten(SKIN, 0.2), LIGHT))
    S.fill(Ellipse(10.0, -1.0, 2.2, 2.0), SKIN, P.head, Z.HEAD + 0.1, stroke=darken(SKIN_SHADE, 0.8))  # nose
    S.fill(Poly([(1.0, 4.5), (10.5, 3.0), (10.5, 1.3), (1.0, 2.5)]), darken(SKIN, 0.8), P.head, Z.HEAD + 0.2)  # brow
    S.pixels(Pixels(3, 2, ["YYK", "YKK"]), {"Y": EYE, "K": hex_color("#2a1a20")}, P.head, Z.EYES)
    S.pixels(Pixels(8, 2, ["YK"]), {"Y": EYE, "K": hex_color("#2a1a20")}, P.head, Z.EYES)
    S.fill(Rect(4.0, -8.0, 10.5, -6.8), hex_color("#3a1f2a"), P.head, Z.MOUTH, stroke=False)
    for u in (5.0, 9.0):  # tusks
        S.fill(Poly([(u - 0.8, -7.2), (u + 0.8, -7.2), (u + 0.2, -3.8)]), HORN, P.head, Z.MOUTH + 0.1, stroke=darken(HORN, 0.6))
    S.fill(Poly([(-2.0, 1.0), (-8.5, 4.0), (-6.0, -2.5), (-2.0, -3.0)]), SKIN, P.head, Z.EAR, shade=(SKIN_SHADE, SHADE))
    S.fill(curved_horn((-3.0, 7.0), (-13.0, 9.0), (-12.0, 19.0), 6.0), darken(HORN, 0.8), P.head, Z.HAIR_BACK + 1.0)
    S.fill(curved_horn((2.0, 8.0), (11.0, 10.0), (9.5, 19.5), 6.5), HORN, P.head, Z.HELMET,
           shade=(darken(HORN, 0.78), SHADE))


def _club(S, P):
    far = P.anim == "cast"
    F = P.far_grip if far else P.grip
    z, grip_z = (Z.FAR_HELD, Z.FAR_HELD - 1.5) if far else (Z.HELD, Z.GRIP)
    S.fill(Capsule((-3.5, 0.0), (14.0, 0.0), 1.5, 3.6), WOOD, F, z - 0.1, shade=(darken(WOOD, 0.7), (0.0, 1.0)))
    S.fill(Capsule((-3.5, 0.0), (2.0, 0.0), 1.5), WOOD, F, grip_z)
    for u, v in ((8.0, 2.8), (10.5, -3.3), (13.0, 3.4), (15.5, -1.5), (6.0, -2.8)):
        S.fill(Poly([(u - 0.8, 0.0), (u + 0.8, 0.0), (u, v * 1.35)]), IRON, F, z + 0.1, stroke=darken(IRON, 0.55))
    S.fill(Rect(3.0, -1.8, 4.2, 1.8), LEATHER, F, z, stroke=False)


def _fire_in_hand(S, P):
    if P.anim != "cast" or P.index > 1:
        return
    hand = joint(P.arm("near").end)
    r = 2.6 + P.index * 0.8
    S.fill(Circle(hand[0] + 1.5, hand[1] + 1.5, r + 1.2), (255, 180, 60, 150), IDENT, Z.HELD + 1.0, stroke=False)
    S.fill(Circle(hand[0] + 1.5, hand[1] + 1.5, r), FIRE, IDENT, Z.HELD + 1.1, stroke=hex_color("#c0392b"))
    S.fill(Circle(hand[0] + 1.0, hand[1] + 2.0, r * 0.45), hex_color("#fff1a8"), IDENT, Z.HELD + 1.2, stroke=False)


def draw(S, P):
    body.draw_skin(S, P, SKIN, SKIN_SHADE, BUILD, torso_width=1.3, shorts=None)
    body.shoe(S, P, "far", darken(LEATHER, 0.7))
    body.shoe(S, P, "near", LEATHER)
    t = P.torso
    # Loincloth and a belt with a skull buckle.
    S.fill(Poly([(-7.5, 2.0), (8.0, 2.0), (8.0, -2.0), (-7.5, -2.0)]), LEATHER, t, Z.SKIRT)
    S.fill(Poly([(1.0, -1.5), (7.0, -1.5), (6.0, -9.0), (2.0, -9.5)]), CLOTH, t, Z.SKIRT + 0.1, shade=(darken(CLOTH, 0.75), SHADE))
    S.fill(Circle(4.0, 0.0, 1.8), HORN, t, Z.SKIRT + 0.2, stroke=darken(HORN, 0.55))
    # Chest strap and a spiked pad on the near shoulder.
    S.fill(Poly([(-7.5, 10.5), (-5.0, 13.0), (8.5, 2.5), (7.0, 0.5)]), LEATHER, t, Z.ARMOR_TOP)
    s = joint(P.arm("near").upper)
    S.fill(Ellipse(s[0], s[1] + 1.0, 5.0, 3.8), darken(LEATHER, 0.9), IDENT, Z.NEAR_SLEEVE, shade=(darken(LEATHER, 0.6), SHADE))
    for dx in (-3.0, 0.0, 3.0):
        S.fill(Poly([(s[0] + dx - 1.0, s[1] + 3.5), (s[0] + dx + 1.0, s[1] + 3.5), (s[0] + dx, s[1] + 7.0)]), IRON, IDENT,
               Z.NEAR_SLEEVE + 0.1, stroke=darken(IRON, 0.55))
    for side in ("near", "far"):  # bracers
        arm = P.arm(side)
        e, h = joint(arm.lower), joint(arm.end)
        mid = (e[0] + (h[0] - e[0]) * 0.45, e[1] + (h[1] - e[1]) * 0.45)
        end = (e[0] + (h[0] - e[0]) * 0.85, e[1] + (h[1] - e[1]) * 0.85)
        S.fill(Capsule(mid, end, 3.3), LEATHER if side == "near" else darken(LEATHER, 0.8), IDENT,
               Z.NEAR_SLEEVE if side == "near" else Z.FAR_SLEEVE)
    _head(S, P)
    _club(S, P)
    _fire_in_hand(S, P)


def render():
    out, _ = sheet.render_cells(draw, enemy_poses())
    return out
