"""Colour helpers. Colours are (r, g, b) or (r, g, b, a) tuples of 0..255 ints."""


def hex_color(value):
    """'#rrggbb' or [r, g, b] -> (r, g, b, 255)."""
    if isinstance(value, (list, tuple)):
        r, g, b = (int(v) for v in value[:3])
        return (r, g, b, 255)
    text = value.lstrip("#")
    if len(text) != 6:
        raise ValueError(f"colour {value!r} is not #rrggbb")
    return (int(text[0:2], 16), int(text[2:4], 16), int(text[4:6], 16), 255)


def rgba(c, alpha=None):
    if len(c) == 3:
        c = (c[0], c[1], c[2], 255)
    if alpha is not None:
        c = (c[0], c[1], c[2], alpha)
    return c


def _clamp(v):
    return max(0, min(255, int(round(v))))


def darken(c, f=0.7):
    c = rgba(c)
    return (_clamp(c[0] * f), _clamp(c[1] * f), _clamp(c[2] * f), c[3])


def lighten(c, f=0.3):
    c = rgba(c)
    return (_clamp(c[0] + (255 - c[0]) * f), _clamp(c[1] + (255 - c[1]) * f),
            _clamp(c[2] + (255 - c[2]) * f), c[3])


def mix(a, b, t):
    a, b = rgba(a), rgba(b)
    return tuple(_clamp(a[i] + (b[i] - a[i]) * t) for i in range(4))


def grey(c):
    c = rgba(c)
    v = _clamp(0.3 * c[0] + 0.59 * c[1] + 0.11 * c[2])
    return (v, v, v, c[3])


def stroke_of(c):
    """The outline colour drawn round a part: a deep shade of its fill."""
    return darken(c, 0.42)
