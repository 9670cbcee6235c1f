"""Things held or hung on the body: weapons (in the near hand's grip frame, +u along the weapon,
the cutting edge on the -v side), bows and guns (in the aim frame, +u along the forearm), shields
(on the far forearm, upright) and supplies (on the belt at the near hip)."""

import math

from art import depth as Z
from art.body import IDENT, LIGHT, SHADE, joint
from art.colors import darken, hex_color, lighten, rgba
from art.geom import Arc, Capsule, Circle, Diff, Ellipse, Frame, Intersect, Line, Poly, Rect, Union

WOOD = hex_color("#7a5230")
DARK_WOOD = hex_color("#4d3320")
IRON = hex_color("#8c9096")
BRASS = hex_color("#b08d57")


def _grip(S, frame, color, u0, u1, r=1.2, wrap=None, z=Z.GRIP):
    S.fill(Capsule((u0, 0.0), (u1, 0.0), r), color, frame, z)
    if wrap is not None:
        for u in range(int(math.ceil(u0)) + 1, int(u1), 2):
            S.fill(Line((u, -r), (u + 1.0, r), 0.8), wrap, frame, z + 0.01, stroke=False)


def _blade(S, frame, shape, steel, z=Z.HELD):
    S.fill(shape, steel, frame, z, shade=(darken(steel, 0.75), (0.0, 1.0)), light=(lighten(steel, 0.5), LIGHT))


def _swoosh(S, P, steel, reach):
    """A pale arc behind the blade in the frames where a swing hits."""
    if P.anim != "attack" or P.index not in (2, 3):
        return
    shoulder = joint(P.arm("near").upper)
    a1 = P.weapon_angle + 8.0
    a0 = a1 + 60.0
    S.fill(Arc(shoulder[0], shoulder[1], reach * 0.72, reach + 1.0, a1, a0), rgba(lighten(steel, 0.7), 95), IDENT,
           Z.CAPE - 1.0, stroke=False)


# --- one-handed weapons, drawn in a grip frame ----------------------------------------------

def sword(S, F, steel, hilt, length, width, guard_w=3.5, pommel=1.5, grip_len=4.0, wrap=None, guard_col=None,
          curve=0.0, z=Z.HELD, grip_z=Z.GRIP):
    """A sword: grip behind the hand, a guard, then the blade; `curve` bows the blade back."""
    _grip(S, F, hilt, -grip_len, 2.0, 1.1, wrap, z=grip_z)
    if pommel:
        S.fill(Circle(-grip_len - 0.5, 0.0, pommel), guard_col or hilt, F, grip_z + 0.01)
    pts_top, pts_bot = [], []
    n = 6
    for k in range(n + 1):
        t = k / n
        u = 2.5 + (length - 2.5) * t
        bend = curve * t * t * (length - 2.5)
        half = width / 2 * (1.0 - max(0.0, (t - 0.82) / 0.18))
        pts_top.append((u, bend + half))
        pts_bot.append((u, bend - half))
    shape = Poly(pts_bot + list(reversed(pts_top)))
    _blade(S, F, shape, steel, z)
    if guard_w:
        S.fill(Rect(1.5, -guard_w / 2, 3.0, guard_w / 2), guard_col or darken(steel, 0.8), F, z + 0.1)


def _rusty_dagger(S, P, c, F=None, z=Z.HELD, gz=Z.GRIP):
    F = F or P.grip
    sword(S, F, c[0], c[1], 11.0, 2.6, 2.5, 1.0, 3.5, wrap=darken(c[1], 0.6), z=z, grip_z=gz)
    for u in (5.0, 7.5):
        S.fill(Circle(u, 0.2, 0.5), darken(c[0], 0.6), F, z + 0.2, stroke=False)


def _iron_dagger(S, P, c, F=None, z=Z.HELD, gz=Z.GRIP):
    F = F or P.grip
    sword(S, F, c[0], c[1], 12.0, 2.6, 5.0, 1.2, 3.5, z=z, grip_z=gz)


def _shortsword(S, P, c):
    sword(S, P.grip, c[0], c[1], 15.0, 3.8, 5.0, 1.8)
    _swoosh(S, P, c[0], 22.0)


def _longsword(S, P, c):
    sword(S, P.grip, c[0], c[1], 22.0, 2.8, 7.0, 1.6)
    S.fill(Line((4.0, 0.0), (18.0, 0.0), 0.7), darken(c[0], 0.8), P.grip, Z.HELD + 0.05, stroke=False)
    _swoosh(S, P, c[0], 28.0)


def _falchion(S, P, c):
    F = P.grip
    _grip(S, F, c[1], -4.0, 2.0)
    S.fill(Circle(-4.5, 0.0, 1.3), c[1], F, Z.GRIP)
    _blade(S, F, Poly([(2.5, 1.2), (13.0, 1.6), (16.5, 0.5), (15.5, -3.5), (2.5, -1.6)]), c[0])
    S.fill(Rect(1.5, -2.5, 3.0, 2.5), darken(c[0], 0.7), F, Z.HELD + 0.1)
    _swoosh(S, P, c[0], 22.0)


def _scimitar(S, P, c):
    F = P.grip
    _grip(S, F, darken(c[1], 0.7), -4.0, 2.0)
    S.fill(Circle(-4.5, 0.0, 1.3), c[1], F, Z.GRIP + 0.01)
    blade = Intersect(Diff(Circle(8.0, 10.0, 12.0), Circle(7.0, 12.5, 12.0)), Rect(2.5, -4.0, 17.0, 6.0))
    _blade(S, F, blade, c[0])
    S.fill(Rect(1.5, -2.8, 3.0, 2.8), c[1], F, Z.HELD + 0.1)
    _swoosh(S, P, c[0], 22.0)


def _rapier(S, P, c):
    F = P.grip
    _grip(S, F, hex_color("#3a2a1e"), -4.0, 2.0)
    S.fill(Circle(-4.5, 0.0, 1.2), c[1], F, Z.GRIP + 0.01)
    S.fill(Poly([(2.5, -0.6), (23.0, -0.2), (23.5, 0.0), (23.0, 0.2), (2.5, 0.6)]), c[0], F, Z.HELD, stroke=darken(c[0], 0.55))
    S.fill(Arc(0.5, 0.0, 2.2, 3.4, 100, 260), c[1], F, Z.HELD + 0.1, stroke=darken(c[1], 0.6))  # basket
    S.fill(Rect(1.8, -3.0, 2.8, 3.0), c[1], F, Z.HELD + 0.1, stroke=False)
    _swoosh(S, P, c[0], 28.0)


def _sabre(S, P, c):
    F = P.grip
    sword(S, F, c[0], c[1], 19.0, 2.6, 3.0, 1.0, 4.0, curve=0.12)
    S.fill(Arc(-1.0, -2.5, 2.6, 3.5, 180, 360) | Rect(2.0, -3.0, 3.0, -1.0), c[1], F, Z.HELD + 0.1, stroke=False)  # knuckle bow
    _swoosh(S, P, c[0], 25.0)


def _hand_axe(S, P, c):
    F = P.grip
    S.fill(Capsule((-3.0, 0.0), (12.0, 0.0), 1.2), c[1], F, Z.GRIP)
    S.fill(Capsule((2.0, 0.0), (12.0, 0.0), 1.2), c[1], F, Z.HELD - 0.1)
    _blade(S, F, Poly([(9.0, 1.5), (12.5, 1.5), (13.0, -1.0), (15.0, -6.0), (10.5, -5.0), (9.0, -1.0)]), c[0])
    _swoosh(S, P, c[0], 20.0)


def _war_hammer(S, P, c):
    F = P.grip
    S.fill(Capsule((-3.0, 0.0), (13.0, 0.0), 1.1), c[1], F, Z.GRIP)
    S.fill(Capsule((2.0, 0.0), (13.0, 0.0), 1.1), c[1], F, Z.HELD - 0.1)
    _blade(S, F, Rect(10.0, -4.5, 14.5, 0.5), c[0])
    S.fill(Poly([(10.5, 0.5), (14.0, 0.5), (12.0, 5.5)]), c[0], F, Z.HELD)
    _swoosh(S, P, c[0], 20.0)


def _mace(S, P, c):
    F = P.grip
    S.fill(Capsule((-3.0, 0.0), (11.0, 0.0), 1.1), c[1], F, Z.GRIP)
    S.fill(Capsule((2.0, 0.0), (11.0, 0.0), 1.1), c[1], F, Z.HELD - 0.1)
    for a in range(0, 360, 60):
        r = math.radians(a)
        S.fill(Poly([(12.5 + 1.5 * math.cos(r + 0.5), 1.5 * math.sin(r + 0.5)), (12.5 + 4.2 * math.cos(r), 4.2 * math.sin(r)),
                     (12.5 + 1.5 * math.cos(r - 0.5), 1.5 * math.sin(r - 0.5))]), darken(c[0], 0.9), F, Z.HELD)
    _blade(S, F, Circle(12.5, 0.0, 2.6), c[0], Z.HELD + 0.1)
    _swoosh(S, P, c[0], 20.0)


def _morning_star(S, P, c):
    F = P.grip
    S.fill(Capsule((-3.0, 0.0), (10.0, 0.0), 1.1), c[1], F, Z.GRIP)
    S.fill(Capsule((2.0, 0.0), (10.0, 0.0), 1.1), c[1], F, Z.HELD - 0.1)
    for a in range(0, 360, 45):
        r = math.radians(a)
        S.fill(Poly([(13.0 + 2.5 * math.cos(r + 0.35), 2.5 * math.sin(r + 0.35)), (13.0 + 5.8 * math.cos(r), 5.8 * math.sin(r)),
                     (13.0 + 2.5 * math.cos(r - 0.35), 2.5 * math.sin(r - 0.35))]), lighten(c[0], 0.2), F, Z.HELD, stroke=False)
    _blade(S, F, Circle(13.0, 0.0, 3.4), c[0], Z.HELD + 0.1)
    _swoosh(S, P, c[0], 21.0)


def _club(S, P, c):
    F = P.grip
    S.fill(Capsule((-3.0, 0.0), (13.0, 0.0), 1.3, 3.3), c[0], F, Z.HELD - 0.1, shade=(c[1], (0.0, 1.0)))
    S.fill(Capsule((-3.0, 0.0), (2.0, 0.0), 1.3), c[0], F, Z.GRIP)
    for u, v in ((8.0, 2.2), (11.0, -2.8), (13.5, 2.0)):
        S.fill(Circle(u, v, 1.3), c[1], F, Z.HELD, stroke=False)
    _swoosh(S, P, c[0], 20.0)


def _cleaver(S, P, c):
    F = P.grip
    _grip(S, F, c[1], -3.5, 3.0, 1.1)
    _blade(S, F, Poly([(3.0, 1.2), (13.5, 1.2), (13.5, -5.5), (4.5, -5.0), (3.0, -3.0)]), c[0])
    S.fill(Circle(11.5, -0.2, 0.8), darken(c[0], 0.5), F, Z.HELD + 0.1, stroke=False)
    _swoosh(S, P, c[0], 20.0)


def _katana(S, P, c):
    steel, dark, wrap = c[0], c[1], c[2]
    F = P.grip
    _grip(S, F, wrap, -5.0, 2.0, 1.2, wrap=lighten(wrap, 0.35))
    sword(S, F, steel, wrap, 17.0, 2.4, 0.0, 0.0, 5.0, curve=0.07)
    S.fill(Ellipse(2.2, 0.0, 1.0, 2.8), dark, F, Z.HELD + 0.1)  # round guard
    S.fill(Line((4.0, 0.6), (16.0, 1.6), 0.6), lighten(steel, 0.6), F, Z.HELD + 0.05, stroke=False)
    _swoosh(S, P, steel, 23.0)


def _katana_plain(S, P, c):
    _katana(S, P, [c[0], c[1], c[2]])


def _bone_knife(S, P, c):
    F = P.grip
    _grip(S, F, c[1], -3.5, 2.0, 1.1, wrap=darken(c[1], 0.6))
    pts = [(2.5, 1.2), (12.0, 0.8), (14.0, 0.0), (12.5, -1.0), (11.0, -0.4), (10.0, -1.8), (8.5, -0.8), (7.0, -2.0),
           (5.5, -1.0), (4.0, -2.0), (2.5, -1.2)]
    _blade(S, F, Poly(pts), c[0])


def _runic(S, P, c):
    F = P.grip
    sword(S, F, c[0], darken(c[0], 0.5), 20.0, 3.0, 6.0, 1.6)
    for k in range(4):
        u = 5.0 + k * 3.3
        S.fill(Rect(u, -0.5, u + 1.0, 0.5) if k % 2 else Rect(u, -0.9, u + 0.6, 0.9), c[1], F, Z.HELD + 0.2, stroke=False)
    _swoosh(S, P, c[1], 26.0)


MELEE_1H = {"RustyDagger": _rusty_dagger, "IronDagger": _iron_dagger, "Shortsword": _shortsword,
            "Longsword": _longsword, "Falchion": _falchion, "Scimitar": _scimitar, "Rapier": _rapier, "Sabre": _sabre,
            "HandAxe": _hand_axe, "WarHammer": _war_hammer, "Mace": _mace, "MorningStar": _morning_star, "Club": _club,
            "Cleaver": _cleaver, "ShortIronKatana [Paint]": _katana, "ShortIronKatana": _katana_plain,
            "BoneKnife": _bone_knife, "RunicBlade [Paint]": _runic}


# --- paired weapons: one in each hand ---------------------------------------------------------

def _paired(draw):
    def both(S, P, c):
        draw(S, P, c, P.far_grip, Z.FAR_HELD, Z.FAR_HELD - 1.5)
        draw(S, P, c, P.grip, Z.HELD, Z.GRIP)
        _swoosh(S, P, c[0], 18.0)
    return both


def _sai(S, P, c, F, z, gz):
    _grip(S, F, c[1], -4.0, 2.0, 1.1, wrap=darken(c[1], 0.6), z=gz)
    S.fill(Capsule((2.0, 0.0), (14.0, 0.0), 0.9), c[0], F, z, stroke=darken(c[0], 0.55))
    for side in (-1.0, 1.0):
        S.fill(Union(Capsule((2.0, 0.0), (2.5, 3.0 * side), 0.7), Capsule((2.5, 3.0 * side), (6.0, 3.2 * side), 0.6)),
               c[0], F, z + 0.1, stroke=darken(c[0], 0.55))


def _kama(S, P, c, F, z, gz):
    S.fill(Capsule((-4.0, 0.0), (7.0, 0.0), 1.2), c[1], F, gz)
    S.fill(Capsule((2.0, 0.0), (7.0, 0.0), 1.2), c[1], F, z - 0.1)
    blade = Intersect(Diff(Circle(4.0, -1.0, 7.0), Circle(3.0, -3.0, 6.5)), Rect(4.0, -9.0, 12.0, 1.0))
    _blade(S, F, blade, c[0], z)


def _hatchet(S, P, c, F, z, gz):
    S.fill(Capsule((-3.0, 0.0), (10.0, 0.0), 1.1), c[1], F, gz)
    S.fill(Capsule((2.0, 0.0), (10.0, 0.0), 1.1), c[1], F, z - 0.1)
    _blade(S, F, Poly([(7.5, 1.2), (10.5, 1.2), (12.0, -4.5), (8.0, -3.5)]), c[0], z)


MELEE_PAIRED = {"TwinDaggers": _paired(lambda S, P, c, F, z, gz: _iron_dagger(S, P, c, F, z, gz)),
                "Sai": _paired(_sai), "Kamas": _paired(_kama), "TwinHatchets": _paired(_hatchet)}


# --- two-handed weapons ------------------------------------------------------------------------

def _pole(S, F, color, u0, u1, r=1.1):
    S.fill(Capsule((u0, 0.0), (u1, 0.0), r), color, F, Z.GRIP)
    S.fill(Capsule((2.0, 0.0), (u1, 0.0), r), color, F, Z.HELD - 0.2)


def _greatsword(S, P, c):
    sword(S, P.grip, c[0], c[1], 27.0, 3.4, 8.0, 1.8, 7.0, wrap=darken(c[1], 0.6))
    _swoosh(S, P, c[0], 32.0)


def _halberd(S, P, c):
    F = P.grip
    _pole(S, F, c[1], -12.0, 20.0)
    _blade(S, F, Poly([(14.0, 1.0), (19.0, 1.0), (19.5, -1.0), (18.0, -6.5), (13.5, -6.0), (13.0, -1.0)]), c[0])
    _blade(S, F, Poly([(19.0, -1.0), (26.0, 0.0), (19.0, 1.0)]), c[0])
    _blade(S, F, Poly([(15.0, 1.0), (17.0, 1.0), (14.0, 4.5)]), c[0])
    _swoosh(S, P, c[0], 32.0)


def _battle_axe(S, P, c):
    F = P.grip
    _pole(S, F, c[1], -10.0, 18.0)
    for side in (-1.0, 1.0):
        _blade(S, F, Poly([(13.0, 1.0 * side), (17.0, 1.0 * side), (19.0, 7.0 * side), (15.0, 5.5 * side), (11.0, 7.0 * side)]),
               c[0])
    S.fill(Poly([(17.5, -1.0), (21.0, 0.0), (17.5, 1.0)]), c[0], F, Z.HELD)
    _swoosh(S, P, c[0], 30.0)


def _scythe(S, P, c):
    F = P.grip
    _pole(S, F, c[1], -12.0, 19.0)
    blade = Intersect(Diff(Circle(10.0, -2.0, 11.0), Circle(8.0, -4.5, 10.5)), Rect(7.0, -14.0, 22.0, 0.5))
    _blade(S, F, blade, c[0])
    _swoosh(S, P, c[0], 32.0)


def _staff(S, P, c):
    F = P.grip
    _pole(S, F, c[0], -14.0, 18.0, 1.2)
    for u in (-13.0, -11.5, 16.0, 17.5):
        S.fill(Rect(u - 0.6, -1.6, u + 0.6, 1.6), c[1], F, Z.HELD if u > 0 else Z.GRIP + 0.1, stroke=False)
    _swoosh(S, P, c[0], 28.0)


def _maul(S, P, c):
    F = P.grip
    S.fill(Capsule((-8.0, 0.0), (13.0, 0.0), 1.6), c[1], F, Z.GRIP)
    S.fill(Capsule((2.0, 0.0), (13.0, 0.0), 1.6), c[1], F, Z.HELD - 0.2)
    _blade(S, F, Rect(11.5, -5.5, 19.0, 5.5), c[0])
    S.fill(Rect(13.0, -5.5, 14.0, 5.5), darken(c[0], 0.7), F, Z.HELD + 0.1, stroke=False)
    _swoosh(S, P, c[0], 28.0)


MELEE_2H = {"Greatsword": _greatsword, "Halberd": _halberd, "BattleAxe": _battle_axe, "Warscythe": _scythe,
            "QuarterStaff [Paint]": _staff, "Maul": _maul}


# --- bows (aim frame: +u where the forearm points, the bow across it) ------------------------------

def _bow(S, P, c, half, depth, recurve=False, leaves=False):
    F = P.aim
    wood, string = c[0], c[1]
    limbs = Intersect(Diff(Ellipse(-2.0, 0.0, depth + 3.0, half), Ellipse(-3.2, 0.0, depth + 1.8, half - 1.5)),
                      Rect(-2.0, -half, depth + 2.0, half))
    S.fill(limbs, wood, F, Z.HELD, shade=(darken(wood, 0.75), (0.0, 1.0)))
    if recurve:
        for side in (-1.0, 1.0):
            S.fill(Capsule((-1.0, side * (half - 0.5)), (0.8, side * (half + 1.5)), 1.0), wood, F, Z.HELD + 0.1)
    S.fill(Line((-2.0, -half + 0.5), (-2.0, half - 0.5), 0.7), string, F, Z.HELD - 0.1, stroke=False)
    S.fill(Rect(depth - 0.5, -2.0, depth + 1.8, 2.0), darken(wood, 0.6), F, Z.HELD + 0.2, stroke=False)
    if leaves:
        for side in (-1.0, 1.0):
            S.fill(Ellipse(depth * 0.55, side * half * 0.55, 1.4, 0.7), lighten(wood, 0.35), F, Z.HELD + 0.3, stroke=False)


def _crossbow(S, P, c):
    F = P.aim
    wood, iron = c[0], c[1]
    S.fill(Poly([(-6.0, -1.0), (9.0, -0.8), (9.0, 1.0), (-5.0, 1.2), (-7.0, -2.5)]), wood, F, Z.HELD)
    S.fill(Intersect(Diff(Ellipse(8.0, 0.0, 3.5, 7.5), Ellipse(6.5, 0.0, 3.0, 6.5)), Rect(8.0, -8.0, 12.0, 8.0)), iron, F, Z.HELD + 0.1)
    S.fill(Line((8.0, -7.0), (4.0, 0.0), 0.6), hex_color("#e6dcc3"), F, Z.HELD + 0.05, stroke=False)
    S.fill(Line((8.0, 7.0), (4.0, 0.0), 0.6), hex_color("#e6dcc3"), F, Z.HELD + 0.05, stroke=False)
    S.fill(Rect(0.0, -3.0, 1.0, -1.0), iron, F, Z.HELD + 0.1, stroke=False)


BOWS = {"Shortbow": lambda S, P, c: _bow(S, P, c, 9.0, 3.5),
        "Longbow": lambda S, P, c: _bow(S, P, c, 15.0, 4.0),
        "Crossbow": _crossbow,
        "ElvenBow [Paint]": lambda S, P, c: _bow(S, P, c, 12.0, 3.0, recurve=True, leaves=True)}


# --- firearms (aim frame) -------------------------------------------------------------------------

def _pistol(S, P, c, barrel, r=1.1, muzzle=None, brass=None):
    F = P.aim
    wood, metal = c[0], c[1]
    S.fill(Poly([(-1.5, 1.5), (2.0, 1.5), (0.5, -2.5), (-2.5, -4.0), (-3.5, -2.5)]), wood, F, Z.GRIP)
    S.fill(Capsule((0.0, 1.8), (barrel, 1.8), r), metal, F, Z.HELD, light=(lighten(metal, 0.4), LIGHT))
    S.fill(Rect(-1.0, 1.0, 3.0, 3.2), brass or darken(metal, 0.8), F, Z.HELD + 0.1)
    S.fill(Poly([(-0.5, 3.0), (0.5, 3.0), (-1.0, 5.0)]), darken(metal, 0.6), F, Z.HELD + 0.1, stroke=False)  # hammer
    if muzzle:
        muzzle(S, F, metal)


def _flared(S, F, metal):
    S.fill(Poly([(6.0, 0.8), (9.0, -0.5), (9.0, 4.1), (6.0, 2.8)]), metal, F, Z.HELD + 0.1)


def _dragon(S, F, metal):
    S.fill(Poly([(8.0, 0.5), (11.0, 0.2), (13.0, 1.5), (11.5, 2.5), (12.5, 4.0), (9.5, 4.2), (8.0, 3.2)]), metal, F, Z.HELD + 0.1)
    S.fill(Circle(10.0, 3.0, 0.6), darken(metal, 0.4), F, Z.HELD + 0.2, stroke=False)
    S.fill(Poly([(8.5, 3.8), (9.5, 6.0), (10.5, 4.0)]), darken(metal, 0.8), F, Z.HELD + 0.15, stroke=False)


FIREARMS_1H = {"FlintlockPistol": lambda S, P, c: _pistol(S, P, c, 11.0, brass=BRASS),
               "Derringer": lambda S, P, c: _pistol(S, P, [c[1], c[0]], 4.5, 1.3),
               "Blunderpistol": lambda S, P, c: _pistol(S, P, [c[1], c[0]], 7.0, 1.3, muzzle=_flared),
               "DragonPistol [Paint]": lambda S, P, c: _pistol(S, P, [c[1], c[0]], 9.0, 1.2, muzzle=_dragon)}


def _long_gun(S, P, c, barrel, r=1.0, bell=False, thick=False, match=False):
    F = P.aim
    wood, metal = c[0], c[1]
    S.fill(Poly([(-11.0, -3.5), (-11.0, 0.5), (-3.0, 1.5), (6.0, 1.5), (6.0, -0.2), (-2.0, -0.8), (-8.0, -3.8)]), wood, F,
           Z.GRIP, shade=(darken(wood, 0.75), SHADE))
    S.fill(Capsule((-2.0, 1.8), (barrel, 1.8), r * (2.0 if thick else 1.0)), metal, F, Z.HELD, light=(lighten(metal, 0.4), LIGHT))
    if bell:
        S.fill(Poly([(barrel - 3.0, 1.0), (barrel + 1.0, -1.0), (barrel + 1.0, 4.6), (barrel - 3.0, 2.6)]), metal, F, Z.HELD + 0.1)
    S.fill(Rect(-1.5, 0.8, 1.5, 3.0), darken(metal, 0.75), F, Z.HELD + 0.1)
    for u in (3.0, barrel - 4.0):
        S.fill(Rect(u, 0.5, u + 0.8, 3.1), BRASS, F, Z.HELD + 0.1, stroke=False)
    if match:
        S.fill(Union(Line((0.0, 3.0), (-2.5, 6.0), 0.7), Line((-2.5, 6.0), (-1.0, 8.0), 0.7)), hex_color("#c9a36b"), F,
               Z.HELD + 0.2, stroke=False)
        S.fill(Circle(-1.0, 8.0, 0.9), hex_color("#f0a030"), F, Z.HELD + 0.3, stroke=False)


FIREARMS_2H = {"Musket": lambda S, P, c: _long_gun(S, P, c, 21.0),
               "Blunderbuss": lambda S, P, c: _long_gun(S, P, [c[1], c[0]], 14.0, 1.2, bell=True),
               "HandCannon": lambda S, P, c: _long_gun(S, P, [c[1], c[0]], 13.0, 1.3, thick=True),
               "Arquebus [Paint]": lambda S, P, c: _long_gun(S, P, [c[1], darken(c[0], 0.8)], 22.0, match=True)}


# --- shields (on the far forearm, kept upright) ----------------------------------------------------

def shield_frame(P):
    arm = P.arm("far")
    e, h = joint(arm.lower), joint(arm.end)
    x, y = e[0] + (h[0] - e[0]) * 0.6, e[1] + (h[1] - e[1]) * 0.6
    return Frame.at(x + 1.0, y, -P.lean * 0.3 + P.spin).snapped()


def _round(S, P, c, r=7.0, planks=True, boss=None, rim=None, spike=False):
    F = shield_frame(P)
    face, metal = c[0], (boss or c[1])
    S.fill(Circle(0.0, 0.0, r), face, F, Z.SHIELD, shade=(darken(face, 0.75), SHADE), light=(lighten(face, 0.25), LIGHT))
    if planks:
        for u in (-r * 0.35, r * 0.3):
            S.fill(Line((u, -r + 1.2), (u, r - 1.2), 0.7), darken(face, 0.7), F, Z.SHIELD + 0.1, stroke=False)
    if rim is not None:
        S.fill(Arc(0.0, 0.0, r - 1.5, r, 0, 360), rim, F, Z.SHIELD + 0.2, stroke=darken(rim, 0.6))
    S.fill(Circle(0.0, 0.0, max(1.5, r * 0.3)), metal, F, Z.SHIELD + 0.3, light=(lighten(metal, 0.4), LIGHT))
    if spike:
        S.fill(Poly([(0.0, -1.3), (10.0, 0.0), (0.0, 1.3)]), lighten(metal, 0.2), F, Z.SHIELD + 0.4)


def _kite(S, P, c):
    F = shield_frame(P)
    shape = Poly([(-5.0, 6.0), (5.0, 6.0), (5.0, 1.0), (0.0, -10.0), (-5.0, 1.0)])
    S.fill(shape, c[0], F, Z.SHIELD, shade=(darken(c[0], 0.75), SHADE), light=(lighten(c[0], 0.3), LIGHT))
    S.fill(Intersect(shape, Rect(-1.3, -11.0, 1.3, 7.0)), c[1], F, Z.SHIELD + 0.1, stroke=False)


def _tower(S, P, c):
    F = shield_frame(P)
    S.fill(Rect(-5.5, -10.0, 5.5, 9.0), c[0], F, Z.SHIELD, shade=(c[1], SHADE), light=(lighten(c[0], 0.35), LIGHT))
    for u in (-3.8, 3.8):
        for v in (-8.0, 0.0, 7.2):
            S.fill(Rect(u - 0.5, v - 0.5, u + 0.5, v + 0.5), c[1], F, Z.SHIELD + 0.1, stroke=False)
    S.fill(Rect(-5.5, -0.8, 5.5, 0.8), c[1], F, Z.SHIELD + 0.1, stroke=False)


def _heater(S, P, c):
    F = shield_frame(P)
    shape = Union(Rect(-5.5, -1.0, 5.5, 6.0), Intersect(Circle(-5.5, -1.0, 11.0), Circle(5.5, -1.0, 11.0)) & Rect(-5.5, -11.0, 5.5, -1.0))
    S.fill(shape, c[1], F, Z.SHIELD, stroke=darken(c[0], 0.5))
    inner = Union(Rect(-4.0, -1.0, 4.0, 4.5), Intersect(Circle(-4.5, -1.0, 8.5), Circle(4.5, -1.0, 8.5)) & Rect(-4.0, -9.0, 4.0, -1.0))
    S.fill(inner, c[0], F, Z.SHIELD + 0.1, stroke=False, light=(lighten(c[0], 0.3), LIGHT))


SHIELDS = {"RoundShield": lambda S, P, c: _round(S, P, c, 7.0, rim=c[1]),
           "KiteShield": _kite,
           "TowerShield": _tower,
           "IronBuckler": lambda S, P, c: _round(S, P, c, 4.6, planks=False, boss=c[1], rim=c[1]),
           "WoodenBuckler": lambda S, P, c: _round(S, P, [c[0], c[2]], 5.2, rim=c[2]),
           "SpikedShield": lambda S, P, c: _round(S, P, c, 6.5, planks=False, boss=c[1], rim=c[1], spike=True),
           "HeraldShield [Paint]": _heater}


# --- supplies on the belt (torso frame, at the near hip) ----------------------------------------------

HIP = (2.0, -1.5)


def _hook(S, P):
    S.fill(Line((HIP[0], 1.0), (HIP[0], -1.0), 0.9), hex_color("#4d3320"), P.torso, Z.BELT, stroke=False)


def _flask(S, P, c, tall):
    liquid, glass = c[0], c[1]
    u, v = HIP
    _hook(S, P)
    body = Rect(u - 2.0, v - 8.5, u + 2.0, v - 2.0) if tall else Circle(u, v - 5.0, 3.2)
    S.fill(body, rgba(glass, 230), P.torso, Z.BELT + 0.1, stroke=darken(glass, 0.45))
    S.fill(body & Rect(u - 4.0, v - 9.0, u + 4.0, v - (5.0 if tall else 4.6)), liquid, P.torso, Z.BELT + 0.2, stroke=False)
    S.fill(Rect(u - 1.0, v - 2.5, u + 1.0, v - 0.8), glass, P.torso, Z.BELT + 0.1, stroke=darken(glass, 0.45))
    S.fill(Rect(u - 0.9, v - 0.9, u + 0.9, v + 0.3), hex_color("#8a6a4a"), P.torso, Z.BELT + 0.2, stroke=False)
    S.fill(Rect(u + 0.6, v - 5.5, u + 1.2, v - 3.6), (255, 255, 255, 200), P.torso, Z.BELT + 0.3, stroke=False)


def _bomb(S, P, c):
    u, v = HIP
    _hook(S, P)
    S.fill(Circle(u, v - 5.0, 3.4), c[0], P.torso, Z.BELT + 0.1, light=(lighten(c[0], 0.35), LIGHT))
    S.fill(Rect(u - 0.9, v - 2.2, u + 0.9, v - 1.0), darken(c[1], 0.6), P.torso, Z.BELT + 0.2, stroke=False)
    S.fill(Line((u + 0.5, v - 1.2), (u + 2.5, v + 0.8), 0.7), hex_color("#c9a36b"), P.torso, Z.BELT + 0.2, stroke=False)
    S.fill(Circle(u + 2.8, v + 1.2, 0.9 + 0.3 * (P.index % 2)), c[1], P.torso, Z.BELT + 0.3, stroke=False)


def _torch(S, P, c):
    u, v = HIP
    S.fill(Capsule((u - 2.0, v - 7.0), (u + 1.5, v + 2.5), 1.0, 1.3), c[0], P.torso, Z.BELT)
    S.fill(Ellipse(u + 1.8, v + 3.2, 1.8, 1.4), hex_color("#c9b08a"), P.torso, Z.BELT + 0.1, stroke=False)
    flick = (P.index % 3) * 0.6
    S.fill(Poly([(u + 0.0, v + 3.5), (u + 3.5, v + 3.5), (u + 2.8 + flick, v + 8.0 + flick)]), c[1], P.torso, Z.BELT + 0.2,
           stroke=False)
    S.fill(Poly([(u + 1.0, v + 3.5), (u + 2.8, v + 3.5), (u + 2.2 + flick * 0.5, v + 6.0 + flick)]), hex_color("#f6e27a"),
           P.torso, Z.BELT + 0.3, stroke=False)


def _lantern(S, P, c):
    u, v = HIP
    _hook(S, P)
    S.fill(Arc(u, v - 1.5, 0.6, 1.5, 0, 180), c[0], P.torso, Z.BELT + 0.1, stroke=False)
    S.fill(Rect(u - 2.5, v - 8.5, u + 2.5, v - 2.0), c[1], P.torso, Z.BELT + 0.1, stroke=darken(c[0], 0.6))
    S.fill(Rect(u - 0.6, v - 8.5, u + 0.6, v - 2.0), c[0], P.torso, Z.BELT + 0.2, stroke=False)
    S.fill(Rect(u - 3.0, v - 3.0, u + 3.0, v - 1.5), c[0], P.torso, Z.BELT + 0.3, stroke=darken(c[0], 0.6))
    S.fill(Rect(u - 3.0, v - 9.5, u + 3.0, v - 8.0), c[0], P.torso, Z.BELT + 0.3, stroke=darken(c[0], 0.6))


def _rope(S, P, c):
    u, v = HIP
    S.fill(Arc(u, v - 3.5, 2.0, 4.5, 0, 360), c[0], P.torso, Z.BELT + 0.1, stroke=darken(c[0], 0.6))
    S.fill(Arc(u, v - 3.5, 3.0, 3.5, 0, 360), darken(c[0], 0.75), P.torso, Z.BELT + 0.2, stroke=False)
    S.fill(Capsule((u + 1.0, v - 7.5), (u + 2.5, v - 11.0), 0.9), c[0], P.torso, Z.BELT + 0.15)


SUPPLIES = {"HealthPotion": lambda S, P, c: _flask(S, P, c, False), "ManaPotion": lambda S, P, c: _flask(S, P, c, True),
            "Bomb": _bomb, "Torch": _torch, "Lantern": _lantern, "RopeCoil": _rope}
