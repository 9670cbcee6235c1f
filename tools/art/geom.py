"""Affine frames and shapes that can say whether a point is inside them.

Character art is drawn in "body space": pixels, origin at the feet (bottom centre of a cell),
x forwards (to the right), y up. A Frame maps a part's local coordinates into body space, so a
shape drawn on the forearm follows the forearm in every pose.
"""

import math


class Frame:
    """x' = a*u + b*v + tx ; y' = c*u + d*v + ty."""

    __slots__ = ("a", "b", "c", "d", "tx", "ty")

    def __init__(self, a=1.0, b=0.0, c=0.0, d=1.0, tx=0.0, ty=0.0):
        self.a, self.b, self.c, self.d, self.tx, self.ty = a, b, c, d, tx, ty

    @staticmethod
    def at(x, y, degrees=0.0, scale_x=1.0, scale_y=1.0):
        """A frame at (x, y) turned `degrees` counter-clockwise, optionally scaled / mirrored."""
        r = math.radians(degrees)
        cs, sn = math.cos(r), math.sin(r)
        return Frame(cs * scale_x, -sn * scale_y, sn * scale_x, cs * scale_y, x, y)

    def apply(self, u, v):
        return (self.a * u + self.b * v + self.tx, self.c * u + self.d * v + self.ty)

    def vector(self, u, v):
        return (self.a * u + self.b * v, self.c * u + self.d * v)

    def then(self, outer):
        """This frame followed by `outer`: local -> self -> outer."""
        o = outer
        return Frame(o.a * self.a + o.b * self.c, o.a * self.b + o.b * self.d,
                     o.c * self.a + o.d * self.c, o.c * self.b + o.d * self.d,
                     o.a * self.tx + o.b * self.ty + o.tx, o.c * self.tx + o.d * self.ty + o.ty)

    def local(self, u, v, degrees=0.0, scale_x=1.0, scale_y=1.0):
        """A child frame placed at (u, v) of this one, turned and scaled within it."""
        return Frame.at(u, v, degrees, scale_x, scale_y).then(self)

    def inverse(self):
        det = self.a * self.d - self.b * self.c
        ia, ib, ic, id_ = self.d / det, -self.b / det, -self.c / det, self.a / det
        return Frame(ia, ib, ic, id_, -(ia * self.tx + ib * self.ty), -(ic * self.tx + id_ * self.ty))

    def snapped(self):
        return Frame(self.a, self.b, self.c, self.d, round(self.tx), round(self.ty))

    def angle(self):
        return math.degrees(math.atan2(self.c, self.a))

    def mirrored(self):
        """True when the frame flips handedness (drawn mirrored)."""
        return self.a * self.d - self.b * self.c < 0


class Shape:
    """Base class: `bbox` is (u0, v0, u1, v1) in local units, `inside(u, v)` the test."""

    def bbox(self):
        raise NotImplementedError

    def inside(self, u, v):
        raise NotImplementedError

    def __and__(self, other):
        return Intersect(self, other)

    def __sub__(self, other):
        return Diff(self, other)

    def __or__(self, other):
        return Union(self, other)


class Ellipse(Shape):
    def __init__(self, cx, cy, rx, ry=None):
        self.cx, self.cy, self.rx, self.ry = cx, cy, rx, rx if ry is None else ry

    def bbox(self):
        return (self.cx - self.rx, self.cy - self.ry, self.cx + self.rx, self.cy + self.ry)

    def inside(self, u, v):
        du = (u - self.cx) / self.rx
        dv = (v - self.cy) / self.ry
        return du * du + dv * dv <= 1.0


def Circle(cx, cy, r):
    return Ellipse(cx, cy, r, r)


class Rect(Shape):
    def __init__(self, u0, v0, u1, v1):
        self.u0, self.v0 = min(u0, u1), min(v0, v1)
        self.u1, self.v1 = max(u0, u1), max(v0, v1)

    def bbox(self):
        return (self.u0, self.v0, self.u1, self.v1)

    def inside(self, u, v):
        return self.u0 <= u <= self.u1 and self.v0 <= v <= self.v1


class Poly(Shape):
    def __init__(self, points):
        self.points = [(float(x), float(y)) for x, y in points]
        xs = [p[0] for p in self.points]
        ys = [p[1] for p in self.points]
        self._bbox = (min(xs), min(ys), max(xs), max(ys))

    def bbox(self):
        return self._bbox

    def inside(self, u, v):
        pts = self.points
        n = len(pts)
        hit = False
        j = n - 1
        for i in range(n):
            xi, yi = pts[i]
            xj, yj = pts[j]
            if (yi > v) != (yj > v):
                if u < (xj - xi) * (v - yi) / (yj - yi) + xi:
                    hit = not hit
            j = i
        return hit


class Capsule(Shape):
    """A thick line from p0 to p1 whose radius goes from r0 to r1 (round ends)."""

    def __init__(self, p0, p1, r0, r1=None):
        self.x0, self.y0 = p0
        self.x1, self.y1 = p1
        self.r0, self.r1 = r0, r0 if r1 is None else r1
        dx, dy = self.x1 - self.x0, self.y1 - self.y0
        self.len2 = dx * dx + dy * dy

    def bbox(self):
        r = max(self.r0, self.r1)
        return (min(self.x0, self.x1) - r, min(self.y0, self.y1) - r,
                max(self.x0, self.x1) + r, max(self.y0, self.y1) + r)

    def inside(self, u, v):
        dx, dy = self.x1 - self.x0, self.y1 - self.y0
        if self.len2 <= 1e-9:
            t = 0.0
        else:
            t = max(0.0, min(1.0, ((u - self.x0) * dx + (v - self.y0) * dy) / self.len2))
        px, py = self.x0 + dx * t - u, self.y0 + dy * t - v
        r = self.r0 + (self.r1 - self.r0) * t
        return px * px + py * py <= r * r


def Line(p0, p1, width=1.0):
    return Capsule(p0, p1, width / 2.0)


class Arc(Shape):
    """A ring segment: radius r0..r1 round (cx, cy), angles a0..a1 in degrees (counter-clockwise)."""

    def __init__(self, cx, cy, r0, r1, a0, a1):
        self.cx, self.cy, self.r0, self.r1 = cx, cy, r0, r1
        self.a0, self.a1 = a0 % 360.0, (a0 % 360.0) + ((a1 - a0) % 360.0 or 360.0)

    def bbox(self):
        return (self.cx - self.r1, self.cy - self.r1, self.cx + self.r1, self.cy + self.r1)

    def inside(self, u, v):
        du, dv = u - self.cx, v - self.cy
        d2 = du * du + dv * dv
        if d2 < self.r0 * self.r0 or d2 > self.r1 * self.r1:
            return False
        a = math.degrees(math.atan2(dv, du)) % 360.0
        if a < self.a0:
            a += 360.0
        return a <= self.a1


class Pixels(Shape):
    """A little grid of one character per pixel, top-left corner at (u, v); '.' or ' ' is empty.

    Used by `Layer.pixels`, which maps characters to colours; as a plain Shape every other
    character counts as inside."""

    def __init__(self, u, v, rows):
        self.u, self.v = u, v
        self.rows = [r for r in rows]
        self.w = max((len(r) for r in self.rows), default=0)
        self.h = len(self.rows)

    def bbox(self):
        return (self.u, self.v - self.h, self.u + self.w, self.v)

    def char_at(self, u, v):
        j = math.floor(u - self.u)
        i = math.floor(self.v - v)
        if 0 <= i < self.h and 0 <= j < len(self.rows[i]):
            ch = self.rows[i][j]
            return None if ch in ". " else ch
        return None

    def inside(self, u, v):
        return self.char_at(u, v) is not None


class Intersect(Shape):
    def __init__(self, a, b):
        self.a, self.b = a, b

    def bbox(self):
        a, b = self.a.bbox(), self.b.bbox()
        return (max(a[0], b[0]), max(a[1], b[1]), min(a[2], b[2]), min(a[3], b[3]))

    def inside(self, u, v):
        return self.a.inside(u, v) and self.b.inside(u, v)


class Diff(Shape):
    def __init__(self, a, b):
        self.a, self.b = a, b

    def bbox(self):
        return self.a.bbox()

    def inside(self, u, v):
        return self.a.inside(u, v) and not self.b.inside(u, v)


class Union(Shape):
    def __init__(self, *parts):
        self.parts = parts

    def bbox(self):
        boxes = [p.bbox() for p in self.parts]
        return (min(b[0] for b in boxes), min(b[1] for b in boxes),
                max(b[2] for b in boxes), max(b[3] for b in boxes))

    def inside(self, u, v):
        return any(p.inside(u, v) for p in self.parts)
