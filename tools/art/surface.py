"""Pixel surfaces that shapes are painted onto.

A Surface holds RGBA pixels. Painting a shape fills every pixel whose centre lies inside it;
`stroke` adds a one-pixel rim inside the shape (the cartoon outline that keeps overlapping parts
apart), `shade` darkens the side turned away from the light.

Character cells also carry depth: every painted pixel has a z, a pixel is only replaced by one
at the same or a greater z, and a cell can be given the depth map of the bare body (`body_z`)
so that a kit item's parts that lie behind the body (a cape, the far half of a shield) are left
out where the body covers them. That is how each item sheet, drawn on its own, still layers
correctly over the body in the game.
"""

import math

from art.colors import rgba, stroke_of
from art.geom import Frame

IDENTITY = Frame()
_NEIGHBOURS = ((1, 0), (-1, 0), (0, 1), (0, -1))


class Surface:
    def __init__(self, width, height, space="image", depth=False, body_z=None):
        """space "image": x right, y down, (0, 0) the top-left corner (UI and level art).
        space "body": the character cell's body space, origin at the bottom centre, y up."""
        self.w, self.h = width, height
        self.pix = bytearray(width * height * 4)
        self.space = space
        self.zbuf = [None] * (width * height) if depth else None
        self.body_z = body_z

    # -- coordinates ----------------------------------------------------------------------
    def _to_space(self, px, py):
        if self.space == "body":
            return (px + 0.5 - self.w / 2.0, self.h - (py + 0.5))
        return (px + 0.5, py + 0.5)

    def _pixel_range(self, shape, frame):
        u0, v0, u1, v1 = shape.bbox()
        if u0 > u1 or v0 > v1:
            return None
        xs, ys = [], []
        for u, v in ((u0, v0), (u1, v0), (u0, v1), (u1, v1)):
            x, y = frame.apply(u, v)
            xs.append(x)
            ys.append(y)
        if self.space == "body":
            px0, px1 = min(xs) + self.w / 2.0, max(xs) + self.w / 2.0
            py0, py1 = self.h - max(ys), self.h - min(ys)
        else:
            px0, px1, py0, py1 = min(xs), max(xs), min(ys), max(ys)
        x0, x1 = max(0, int(math.floor(px0)) - 1), min(self.w - 1, int(math.ceil(px1)) + 1)
        y0, y1 = max(0, int(math.floor(py0)) - 1), min(self.h - 1, int(math.ceil(py1)) + 1)
        if x0 > x1 or y0 > y1:
            return None
        return x0, y0, x1, y1

    # -- pixels ---------------------------------------------------------------------------
    def plot(self, px, py, color, z=0.0):
        if not (0 <= px < self.w and 0 <= py < self.h):
            return
        i = py * self.w + px
        if self.body_z is not None:
            bz = self.body_z[i]
            if bz is not None and z < bz:
                return
        if self.zbuf is not None:
            cur = self.zbuf[i]
            if cur is not None and z < cur:
                return
            self.zbuf[i] = z
        self._blend(i * 4, color)

    def _blend(self, o, color):
        a = color[3] if len(color) > 3 else 255
        p = self.pix
        if a >= 255:
            p[o], p[o + 1], p[o + 2], p[o + 3] = color[0], color[1], color[2], 255
            return
        if a <= 0:
            return
        da = p[o + 3]
        fa = a / 255.0
        out_a = fa + da / 255.0 * (1.0 - fa)
        if out_a <= 0:
            return
        for k in range(3):
            src = color[k] * fa
            dst = p[o + k] * (da / 255.0) * (1.0 - fa)
            p[o + k] = max(0, min(255, int(round((src + dst) / out_a))))
        p[o + 3] = max(0, min(255, int(round(out_a * 255))))

    def get(self, px, py):
        o = (py * self.w + px) * 4
        return tuple(self.pix[o:o + 4])

    # -- shapes ---------------------------------------------------------------------------
    def fill(self, shape, color, frame=IDENTITY, z=0.0, stroke=True, shade=None, light=None):
        """Paints `shape` (in `frame`'s local units).

        stroke: True for a rim in a deep shade of `color`, a colour for that rim, or False.
        shade: (colour, (dx, dy)): pixels that would leave the shape when moved by (dx, dy)
               pixels towards the light get `colour` (the shadowed side).
        light: the same for a highlight on the lit side.
        """
        color = rgba(color)
        rng = self._pixel_range(shape, frame)
        if rng is None:
            return
        x0, y0, x1, y1 = rng
        inv = frame.inverse()
        body = self.space == "body"
        sign = -1.0 if body else 1.0  # one pixel down is -1 in body space
        rim = stroke_of(color) if stroke is True else (rgba(stroke) if stroke else None)
        steps = [(inv.a * dx + inv.b * dy * sign, inv.c * dx + inv.d * dy * sign) for dx, dy in _NEIGHBOURS]

        def local_offset(offset):
            if offset is None:
                return None
            dx, dy = offset
            if not body:
                dy = -dy  # offsets are given with y up
            return (inv.a * dx + inv.b * dy, inv.c * dx + inv.d * dy)

        shade_c = rgba(shade[0]) if shade else None
        shade_d = local_offset(shade[1]) if shade else None
        light_c = rgba(light[0]) if light else None
        light_d = local_offset(light[1]) if light else None
        inside = shape.inside
        half_w = self.w / 2.0
        for py in range(y0, y1 + 1):
            sy = self.h - (py + 0.5) if body else py + 0.5
            for px in range(x0, x1 + 1):
                sx = px + 0.5 - half_w if body else px + 0.5
                u = inv.a * sx + inv.b * sy + inv.tx
                v = inv.c * sx + inv.d * sy + inv.ty
                if not inside(u, v):
                    continue
                c = color
                if rim is not None:
                    for du, dv in steps:
                        if not inside(u + du, v + dv):
                            c = rim
                            break
                if c is color:
                    if light_c is not None and not inside(u + light_d[0], v + light_d[1]):
                        c = light_c
                    elif shade_c is not None and not inside(u - shade_d[0], v - shade_d[1]):
                        c = shade_c
                self.plot(px, py, c, z)

    def pixels(self, grid, palette, frame=IDENTITY, z=0.0):
        """Paints a Pixels grid; `palette` maps its characters to colours."""
        rng = self._pixel_range(grid, frame)
        if rng is None:
            return
        x0, y0, x1, y1 = rng
        inv = frame.inverse()
        body = self.space == "body"
        half_w = self.w / 2.0
        pal = {k: rgba(v) for k, v in palette.items()}
        for py in range(y0, y1 + 1):
            sy = self.h - (py + 0.5) if body else py + 0.5
            for px in range(x0, x1 + 1):
                sx = px + 0.5 - half_w if body else px + 0.5
                u = inv.a * sx + inv.b * sy + inv.tx
                v = inv.c * sx + inv.d * sy + inv.ty
                ch = grid.char_at(u, v)
                if ch is not None and ch in pal:
                    self.plot(px, py, pal[ch], z)

    # -- whole-image helpers (image space) -----------------------------------------------------
    def rect(self, x0, y0, x1, y1, color):
        """Fills whole pixels x0..x1-1, y0..y1-1 (no stroke, no depth)."""
        color = rgba(color)
        for py in range(max(0, y0), min(self.h, y1)):
            for px in range(max(0, x0), min(self.w, x1)):
                self._blend((py * self.w + px) * 4, color)

    def vgradient(self, x0, y0, x1, y1, top, bottom):
        top, bottom = rgba(top), rgba(bottom)
        span = max(1, y1 - y0 - 1)
        for py in range(max(0, y0), min(self.h, y1)):
            t = (py - y0) / span
            c = tuple(int(round(top[k] + (bottom[k] - top[k]) * t)) for k in range(4))
            for px in range(max(0, x0), min(self.w, x1)):
                self._blend((py * self.w + px) * 4, c)

    def blit(self, src, dx, dy):
        """Draws another surface over this one with its top-left at (dx, dy)."""
        for sy in range(src.h):
            ty = dy + sy
            if not 0 <= ty < self.h:
                continue
            for sx in range(src.w):
                tx = dx + sx
                if not 0 <= tx < self.w:
                    continue
                o = (sy * src.w + sx) * 4
                a = src.pix[o + 3]
                if a:
                    self._blend((ty * self.w + tx) * 4, tuple(src.pix[o:o + 4]))

    def paste(self, src, dx, dy):
        """Copies another surface's pixels (alpha included) with its top-left at (dx, dy)."""
        for sy in range(src.h):
            ty = dy + sy
            if not 0 <= ty < self.h:
                continue
            so = sy * src.w * 4
            x_start = max(0, dx)
            x_end = min(self.w, dx + src.w)
            if x_start >= x_end:
                continue
            to = (ty * self.w + x_start) * 4
            self.pix[to:to + (x_end - x_start) * 4] = src.pix[so + (x_start - dx) * 4:so + (x_end - dx) * 4]

    def outline(self, color, only_empty=True):
        """A one-pixel outline round everything drawn so far (image-space art)."""
        color = rgba(color)
        w, h, p = self.w, self.h, self.pix
        marks = []
        for py in range(h):
            for px in range(w):
                if p[(py * w + px) * 4 + 3] >= 128:
                    continue
                for dx, dy in _NEIGHBOURS:
                    nx, ny = px + dx, py + dy
                    if 0 <= nx < w and 0 <= ny < h and p[(ny * w + nx) * 4 + 3] >= 128:
                        marks.append((px, py))
                        break
        for px, py in marks:
            self._blend((py * w + px) * 4, color)

    def is_empty(self):
        return not any(self.pix[3::4])
