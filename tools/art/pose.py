"""The pose model every character sheet is drawn from.

A pose is a handful of numbers per frame: where the hips are, how far the torso leans, the head
tilt, where each foot is (legs are solved with two-bone IK, knees bending forwards), the angle
of each arm at the shoulder and elbow, and the angle of the held weapon. From those the model
builds one Frame per body part (see geom.Frame) in body space: origin at the feet, x forwards,
y up, pixels. Every sheet - the base body, each kit item, the enemy - is painted on these frames,
so all layers line up frame by frame.

Angles of limbs are measured from straight down, positive swinging forwards; angles of weapons
are ordinary directions (0 = forwards, 90 = up). "near" is the side facing the viewer (it holds
the sword), "far" the side behind the body (it carries the shield and throws fire).
"""

import math

from art.geom import Frame

# Skeleton, in pixels. Standing, the feet touch y = 0 and the top of the head is at about 53
# (hair and helmets reach 56).
HIP_Y = 20.0
THIGH = 9.0
SHIN = 8.0
ANKLE_Y = 3.0
SHOULDER = (0.5, 11.0)   # torso-local
NECK = (0.5, 13.0)       # torso-local
HEAD = (1.0, 22.5)       # torso-local centre of the head
UPPER_ARM = 7.0
FOREARM = 6.5
HIP_OFFSET = 1.0         # near hip sits this far forwards of the far hip

# Grid shared by every character sheet: (row, animation name, frame count).
CELL = 64
COLUMNS = 8
ANIMATIONS = [
    ("idle", 4), ("run", 6), ("jump", 2), ("fall", 2), ("attack", 5),
    ("cast", 4), ("block", 2), ("dash", 3), ("hurt", 2), ("dead", 4),
]
ROWS = len(ANIMATIONS)


def _dir(angle_from_down):
    r = math.radians(angle_from_down)
    return (math.sin(r), -math.cos(r))


def _from_down(dx, dy):
    return math.degrees(math.atan2(dx, -dy))


class Limb:
    """Frames of one arm or leg. Each frame's local -v axis runs along its bone."""

    def __init__(self, upper, lower, end, upper_angle, lower_angle):
        self.upper = upper        # at the shoulder / hip
        self.lower = lower        # at the elbow / knee
        self.end = end            # at the hand / ankle, turned like the lower bone
        self.upper_angle = upper_angle
        self.lower_angle = lower_angle


class Pose:
    """All part frames of one animation frame."""

    def __init__(self, anim, index, spec):
        self.anim = anim
        self.index = index
        self.spec = spec
        self.lean = spec.get("lean", 0.0)
        self.head_tilt = spec.get("head", 0.0)
        rx, ry = spec.get("root", (0.0, HIP_Y))
        spin = spec.get("spin", 0.0)
        sx, sy = spec.get("shift", (0.0, 0.0))
        world = Frame.at(sx, sy, spin)
        self.spin = spin

        def place(x, y, degrees):
            return Frame.at(x, y, degrees).then(world).snapped()

        # Torso and head.
        torso = Frame.at(rx, ry, -self.lean)
        self.torso = torso.then(world).snapped()
        self.root = place(rx, ry, 0.0)
        self.neck = torso.local(*NECK).then(world).snapped()
        hx, hy = torso.apply(*HEAD)
        nx, ny = torso.apply(*NECK)
        tilt = -(self.lean + self.head_tilt)
        # The head turns about the neck, not its own centre.
        t = math.radians(-self.head_tilt)
        ox, oy = hx - nx, hy - ny
        hx, hy = nx + ox * math.cos(t) - oy * math.sin(t), ny + ox * math.sin(t) + oy * math.cos(t)
        self.head = place(hx, hy, tilt)

        # Legs (IK towards the ankle targets).
        self.legs = {}
        defaults = {"near": (2.5, ANKLE_Y), "far": (-2.5, ANKLE_Y)}
        for side, offset in (("near", HIP_OFFSET / 2), ("far", -HIP_OFFSET / 2)):
            hip = (rx + offset, ry)
            target = spec.get(side + "_foot", defaults[side])
            knee, ankle = _solve_leg(hip, target)
            a_thigh = _from_down(knee[0] - hip[0], knee[1] - hip[1])
            a_shin = _from_down(ankle[0] - knee[0], ankle[1] - knee[1])
            toe = spec.get(side + "_toe", 0.0)
            self.legs[side] = Limb(place(hip[0], hip[1], a_thigh), place(knee[0], knee[1], a_shin),
                                   place(ankle[0], ankle[1], toe), a_thigh, a_shin)

        # Arms (absolute angles, forward kinematics from the shoulders).
        self.arms = {}
        arm_defaults = {"near": (25.0, 35.0), "far": (-8.0, 20.0)}
        for side, offset in (("near", 0.5), ("far", -0.5)):
            shoulder = torso.apply(SHOULDER[0] + offset, SHOULDER[1])
            a_up, bend = spec.get(side + "_arm", arm_defaults[side])
            a_low = a_up + bend
            du = _dir(a_up)
            elbow = (shoulder[0] + du[0] * UPPER_ARM, shoulder[1] + du[1] * UPPER_ARM)
            dl = _dir(a_low)
            hand = (elbow[0] + dl[0] * FOREARM, elbow[1] + dl[1] * FOREARM)
            self.arms[side] = Limb(place(shoulder[0], shoulder[1], a_up), place(elbow[0], elbow[1], a_low),
                                   place(hand[0], hand[1], a_low), a_up, a_low)

        # Held things. The grip frame's +u runs along the weapon; the aim frame's +u along the
        # near forearm (bows and guns point where the arm points).
        near_hand = self.arms["near"].end
        far_hand = self.arms["far"].end
        weapon = spec.get("weapon", 55.0)
        self.weapon_angle = weapon + spin
        self.grip = Frame.at(near_hand.tx, near_hand.ty, self.weapon_angle).snapped()
        aim = self.arms["near"].lower_angle - 90.0 + spin
        self.aim = Frame.at(near_hand.tx, near_hand.ty, aim).snapped()
        far_weapon = spec.get("far_weapon", self.arms["far"].lower_angle - 90.0 + 70.0)
        self.far_grip = Frame.at(far_hand.tx, far_hand.ty, far_weapon + spin).snapped()
        self.world = world

    def arm(self, side):
        return self.arms[side]

    def leg(self, side):
        return self.legs[side]


def _solve_leg(hip, target):
    """Knee and ankle positions for an ankle target; the knee bends forwards."""
    hx, hy = hip
    tx, ty = target
    dx, dy = tx - hx, ty - hy
    d = math.hypot(dx, dy)
    d = max(abs(THIGH - SHIN) + 0.01, min(THIGH + SHIN - 0.01, d))
    base = math.atan2(dy, dx)
    ax, ay = hx + math.cos(base) * d, hy + math.sin(base) * d
    cos_a = (THIGH * THIGH + d * d - SHIN * SHIN) / (2 * THIGH * d)
    a = math.acos(max(-1.0, min(1.0, cos_a)))
    k1 = (hx + THIGH * math.cos(base + a), hy + THIGH * math.sin(base + a))
    k2 = (hx + THIGH * math.cos(base - a), hy + THIGH * math.sin(base - a))
    knee = k1 if k1[0] >= k2[0] else k2
    return knee, (ax, ay)


# --- the animations ------------------------------------------------------------------------

def _idle():
    frames = []
    for i in range(4):
        dip = [0, 0, 1, 1][i]
        frames.append({
            "root": (0.0, HIP_Y - dip),
            "near_arm": (28.0 - dip * 3, 62.0), "far_arm": (18.0 - dip * 2, 45.0),
            "weapon": 55.0 - dip * 3,
        })
    return frames


def _run():
    frames = []
    for i in range(6):
        th = 2 * math.pi * i / 6

        def foot(phase):
            p = phase % (2 * math.pi)
            if p < math.pi:  # on the ground, moving back
                return (6.0 - 12.0 * p / math.pi, ANKLE_Y)
            return (-6.0 + 12.0 * (p - math.pi) / math.pi, ANKLE_Y + 5.0 * math.sin(p - math.pi))

        swing = math.sin(th)
        frames.append({
            "root": (1.0, HIP_Y - 1.0 - 0.8 * abs(math.sin(th))),
            "lean": 12.0,
            "near_foot": foot(th), "far_foot": foot(th + math.pi),
            "near_toe": 15.0 * math.cos(th), "far_toe": -15.0 * math.cos(th),
            "near_arm": (45.0 + 18.0 * swing, 45.0), "far_arm": (10.0 - 40.0 * swing, 50.0),
            "weapon": 35.0 + 10.0 * swing,
        })
    return frames


def _jump():
    return [
        {"root": (0.0, HIP_Y + 1), "lean": 5.0, "near_foot": (3.0, 6.0), "far_foot": (-4.0, 3.0),
         "far_toe": -30.0, "near_arm": (110.0, 20.0), "far_arm": (140.0, 10.0), "weapon": 70.0},
        {"root": (0.0, HIP_Y + 2), "lean": 3.0, "near_foot": (5.0, 10.0), "far_foot": (-2.0, 7.0),
         "far_toe": -20.0, "near_arm": (95.0, 30.0), "far_arm": (120.0, 20.0), "weapon": 60.0},
    ]


def _fall():
    return [
        {"root": (0.0, HIP_Y + 1), "lean": -3.0, "near_foot": (4.0, 4.0), "far_foot": (-3.0, 6.0),
         "near_toe": 20.0, "near_arm": (120.0, 30.0), "far_arm": (150.0, 20.0), "weapon": 80.0, "head": -5.0},
        {"root": (0.0, HIP_Y + 1), "lean": -3.0, "near_foot": (5.0, 3.0), "far_foot": (-2.0, 5.0),
         "near_toe": 25.0, "near_arm": (130.0, 20.0), "far_arm": (160.0, 15.0), "weapon": 85.0, "head": -5.0},
    ]


def _attack():
    legs = {"near_foot": (6.0, ANKLE_Y), "far_foot": (-6.0, ANKLE_Y), "far_toe": -10.0}
    return [
        dict(legs, root=(-1.0, HIP_Y - 1), lean=-6.0, near_arm=(165.0, 25.0), far_arm=(40.0, 40.0),
             weapon=125.0, head=-4.0),
        dict(legs, root=(0.0, HIP_Y - 1), lean=0.0, near_arm=(150.0, -5.0), far_arm=(30.0, 30.0), weapon=75.0),
        dict(legs, root=(1.0, HIP_Y - 2), lean=12.0, near_arm=(100.0, -5.0), far_arm=(-20.0, 30.0), weapon=8.0),
        dict(legs, root=(2.0, HIP_Y - 2), lean=16.0, near_arm=(65.0, -10.0), far_arm=(-35.0, 30.0), weapon=-35.0),
        dict(legs, root=(1.0, HIP_Y - 1), lean=6.0, near_arm=(40.0, 45.0), far_arm=(0.0, 35.0), weapon=30.0),
    ]


def _cast():
    legs = {"near_foot": (5.0, ANKLE_Y), "far_foot": (-5.0, ANKLE_Y)}
    sword = {"near_arm": (5.0, 50.0), "weapon": 60.0}
    return [
        dict(legs, **sword, root=(-1.0, HIP_Y - 1), lean=-5.0, far_arm=(-45.0, 110.0)),
        dict(legs, **sword, root=(0.0, HIP_Y - 1), lean=2.0, far_arm=(70.0, 40.0)),
        dict(legs, **sword, root=(1.0, HIP_Y - 1), lean=10.0, far_arm=(90.0, 0.0)),
        dict(legs, **sword, root=(0.0, HIP_Y - 1), lean=4.0, far_arm=(55.0, 25.0)),
    ]


def _block():
    legs = {"near_foot": (5.0, ANKLE_Y), "far_foot": (-6.0, ANKLE_Y), "far_toe": -10.0}
    return [
        dict(legs, root=(-1.0, HIP_Y - 2), lean=-4.0, far_arm=(70.0, 75.0), near_arm=(15.0, 30.0), weapon=65.0),
        dict(legs, root=(-1.0, HIP_Y - 3), lean=-6.0, far_arm=(72.0, 72.0), near_arm=(12.0, 32.0), weapon=68.0),
    ]


def _dash():
    frames = []
    for i, lean in enumerate((25.0, 35.0, 30.0)):
        frames.append({
            "root": (1.0, HIP_Y - 3 - (1 if i == 1 else 0)), "lean": lean,
            "near_foot": (8.0, ANKLE_Y + 1), "far_foot": (-10.0, ANKLE_Y + 4), "far_toe": -35.0,
            "near_arm": (-40.0 - 5 * i, 30.0), "far_arm": (-55.0 - 5 * i, 20.0),
            "weapon": 185.0 + 5 * i, "head": -10.0,
        })
    return frames


def _hurt():
    return [
        {"root": (-1.0, HIP_Y - 1), "lean": -14.0, "head": -12.0, "near_foot": (4.0, ANKLE_Y),
         "far_foot": (-4.0, ANKLE_Y), "near_arm": (70.0, -10.0), "far_arm": (110.0, 10.0), "weapon": 110.0},
        {"root": (-2.0, HIP_Y - 2), "lean": -20.0, "head": -18.0, "near_foot": (4.0, ANKLE_Y + 1),
         "far_foot": (-3.0, ANKLE_Y), "near_arm": (80.0, -15.0), "far_arm": (125.0, 5.0), "weapon": 120.0},
    ]


def _dead():
    return [
        {"root": (-1.0, HIP_Y - 3), "lean": -18.0, "head": -15.0, "near_foot": (4.0, ANKLE_Y),
         "far_foot": (-3.0, ANKLE_Y), "near_arm": (60.0, -10.0), "far_arm": (100.0, 10.0), "weapon": 100.0},
        {"root": (-1.0, HIP_Y - 4), "lean": -12.0, "head": -10.0, "near_foot": (3.0, ANKLE_Y + 1),
         "far_foot": (-2.0, ANKLE_Y), "near_arm": (90.0, -10.0), "far_arm": (130.0, 0.0), "weapon": 120.0,
         "spin": 30.0, "shift": (9.0, 1.0)},
        {"root": (-2.0, HIP_Y - 3), "lean": -10.0, "head": -5.0, "near_foot": (-1.0, ANKLE_Y + 1),
         "far_foot": (-4.0, ANKLE_Y), "near_arm": (120.0, -10.0), "far_arm": (150.0, 0.0), "weapon": 150.0,
         "spin": 62.0, "shift": (19.0, 5.0)},
        {"root": (-2.0, HIP_Y - 2), "lean": -6.0, "head": 0.0, "near_foot": (-6.0, ANKLE_Y + 1),
         "far_foot": (-8.0, ANKLE_Y + 3), "near_arm": (-20.0, 10.0), "far_arm": (-40.0, 10.0), "weapon": -80.0,
         "spin": 90.0, "shift": (25.0, 12.0)},
    ]


_MAKERS = {"idle": _idle, "run": _run, "jump": _jump, "fall": _fall, "attack": _attack,
           "cast": _cast, "block": _block, "dash": _dash, "hurt": _hurt, "dead": _dead}


def hero_poses():
    """[(row, column, Pose)] for every used cell of the grid."""
    out = []
    for row, (name, count) in enumerate(ANIMATIONS):
        specs = _MAKERS[name]()
        if len(specs) != count:
            raise ValueError(f"animation {name} has {len(specs)} poses, the grid wants {count}")
        for col, spec in enumerate(specs):
            out.append((row, col, Pose(name, col, spec)))
    return out
