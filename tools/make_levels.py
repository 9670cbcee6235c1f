#!/usr/bin/env python3
"""Writes the game's levels as Tiled maps (content/levels/levelN.tmj) from the text layouts in
tools/levels/levelN.txt.

    python3 tools/make_levels.py          # every level
    python3 tools/make_levels.py 3 4      # only levels 3 and 4

The maps are ordinary Tiled 1.8 JSON maps: open them in Tiled to look at or edit them. When a map
was edited in Tiled, change its layout file the same way (or stop regenerating that map), since
running this script overwrites the map. Deterministic: the same layout gives the same file.

A layout file has a few header lines, the terrain picture and the object list:

    name Level1
    keys 1                       # keys the exit chest needs
    camera-max-y 2               # highest camera centre (the view is 10 units tall)
    property Main Camera:Camera.backgroundColor color #ff6ec0ee   # any further map-object property
    terrain
    ;         1                  # ';' starts a ruler line (ignored)
    ..........b....              # one character per tile, rows from the top
    ###############
    end
    objects
    coin 5 1.2                   # type, world x, world y (a point: the template's origin)
    coin 6 1.2 x3 dx 1           # three coins, one unit apart
    enemy 20 1 name=Guard Body:Enemy.Health=30 Body:Enemy.leftEdge=@Guard Left
    fall_zone 30 -2 w=4 h=1      # a rectangle of 4 x 1 units centred on the point
    end

World coordinates: x grows to the right, y upwards; one tile is one unit. The start (the respawn
point) is [0, 1]. The terrain picture's bottom-left tile is at world [X0, Y0] = [-4, -3], so the
terrain layer carries an offset of (-4, +3) tiles, and the map's own frame (whose bottom-left
corner is the world origin) starts at the start column.

Terrain characters (solid unless noted):
    #  earth: grass on the surface, dirt below, dark earth deep down
    =  a floating grassy ledge (one row)
    S  stone masonry, with a stone surface on top
    K  a stone slab
    B  wooden bridge planks
    Decoration, not solid: b bush, f flowers, r rock, m mushrooms, n sign, F fence, t grass tuft,
    c crate, p post, v vine, ~ water surface, w water, d cave wall

Object arguments: `name=...` names the object; `w=` / `h=` make it a rectangle of that size
(centred on the point); `facingLeft` turns it to face -x; `xN dx D dy E` repeats it N times,
offset by (D, E) each time; any other `Key=Value` is a map property of the object: `@Name` is a
reference to the object of that name, `null` an empty reference, `true`/`false` a bool, a number an int or float, `[...]` a
list given as JSON text, anything else a string.
"""

import json
import os
import re
import sys

sys.dont_write_bytecode = True

TOOLS = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(TOOLS)
LAYOUTS = os.path.join(TOOLS, "levels")
OUT = os.path.join(ROOT, "content", "levels")

TILE = 32
X0, Y0 = -4, -3  # world position of the terrain picture's bottom-left tile
# Rows repeating the picture's bottom row below it, so that the ground (or the water of a pit)
# reaches past the bottom of the view when the camera is at its lowest.
DEPTH_ROWS = 2
HALF_VIEW_WIDTH = 10.8  # half the view width: 5 units (half height) x 1280 / 592

# Terrain tile ids of sprites/level/terrain.tsj.
GRASS_LEFT, GRASS, GRASS_RIGHT, GRASS_SINGLE = 0, 1, 2, 3
LEDGE_LEFT, LEDGE, LEDGE_RIGHT, LEDGE_SINGLE = 4, 5, 6, 7
DIRT_LEFT, DIRT, DIRT_RIGHT, DIRT_SINGLE = 8, 9, 10, 11
DIRT_VARIANTS = (12, 13, 14)
DIRT_DARK = 15
DIRT_BOTTOM_LEFT, DIRT_BOTTOM, DIRT_BOTTOM_RIGHT, DIRT_BOTTOM_SINGLE = 16, 17, 18, 19
STONE_TOP_LEFT, STONE_TOP, STONE_TOP_RIGHT, STONE_SINGLE = 24, 25, 26, 27
STONE, STONE_LEFT, STONE_RIGHT, STONE_BOTTOM = 28, 29, 30, 31
STONE_BOTTOM_LEFT, STONE_BOTTOM_RIGHT = 45, 46
STONE_SLAB = 47
BRIDGE = 42
DECOR = {"b": 32, "f": 33, "r": 34, "m": 35, "n": 36, "F": 37, "t": 38, "c": 39,
         "~": 40, "w": 41, "p": 43, "v": 44, "d": 23}
SOLID = set("#=SKB")


def fail(where, what):
    sys.exit(f"{where}: {what}")


def parse_layout(path):
    level = {"file": path, "header": {}, "properties": [], "terrain": [], "objects": []}
    section = None
    with open(path, encoding="utf-8") as f:
        for number, raw in enumerate(f, 1):
            where = f"{os.path.relpath(path, ROOT)}:{number}"
            line = raw.rstrip("\n")
            if section == "terrain":
                if line.strip() == "end":
                    section = None
                elif line.startswith(";"):
                    pass  # a ruler line
                else:
                    level["terrain"].append(line.rstrip())
                continue
            # A comment is a '#' followed by a space (or ending the line), at the start of the
            # line or after a space, so that colour values such as #ff8040ff stay whole.
            text = re.split(r"(?:^|\s)#(?=\s|$)", line, maxsplit=1)[0].strip()
            if not text:
                continue
            if section == "objects":
                if text == "end":
                    section = None
                else:
                    level["objects"].append((where, text))
                continue
            if text in ("terrain", "objects"):
                section = text
                continue
            key, _, value = text.partition(" ")
            if key == "property":
                level["properties"].append((where, value.strip()))
            elif key in ("name", "keys", "camera-max-y", "camera-min-y"):
                level["header"][key] = value.strip()
            else:
                fail(where, f"unknown header line \"{key}\"")
    if not level["terrain"]:
        fail(path, "no terrain")
    return level


def terrain_tiles(rows):
    """Returns (solid layer, decoration layer) as lists of rows of tile ids (None: empty)."""
    height = len(rows)
    width = max(len(r) for r in rows)
    grid = [r.ljust(width, ".") for r in rows]

    def at(c, r):
        if c < 0 or c >= width or r < 0 or r >= height:
            return "."
        return grid[r][c]

    def kind(ch):
        return "earth" if ch == "#" else "stone" if ch == "S" else ch

    solid = [[None] * width for _ in range(height)]
    decor = [[None] * width for _ in range(height)]
    for r in range(height):
        for c in range(width):
            ch = grid[r][c]
            if ch in DECOR:
                decor[r][c] = DECOR[ch]
                continue
            if ch not in SOLID:
                if ch not in ". ":
                    fail("terrain", f"unknown character {ch!r} in row {r + 1}")
                continue
            k = kind(ch)
            same = lambda dc, dr: kind(at(c + dc, r + dr)) == k  # noqa: E731
            left, right, up = same(-1, 0), same(1, 0), same(0, -1)
            # The bottom row continues below the picture; the edges continue sideways.
            down = same(0, 1) or r == height - 1
            left = left or c == 0
            right = right or c == width - 1
            if ch == "#":
                above_solid = at(c, r - 1) in SOLID
                if not up and not above_solid:
                    tile = GRASS if left and right else GRASS_LEFT if right else GRASS_RIGHT if left else GRASS_SINGLE
                elif not down:
                    tile = (DIRT_BOTTOM if left and right else DIRT_BOTTOM_LEFT if right
                            else DIRT_BOTTOM_RIGHT if left else DIRT_BOTTOM_SINGLE)
                elif left and right:
                    depth = 0
                    while kind(at(c, r - depth - 1)) == "earth":
                        depth += 1
                    h = (c * 7 + r * 13) % 11
                    tile = DIRT_DARK if depth >= 3 else DIRT_VARIANTS[h % 3] if h < 3 else DIRT
                else:
                    tile = DIRT_LEFT if right else DIRT_RIGHT if left else DIRT_SINGLE
            elif ch == "=":
                tile = LEDGE if left and right else LEDGE_LEFT if right else LEDGE_RIGHT if left else LEDGE_SINGLE
            elif ch == "S":
                if not up:
                    if not left and not right and not down:
                        tile = STONE_SINGLE
                    else:
                        tile = STONE_TOP if left and right else STONE_TOP_LEFT if right else STONE_TOP_RIGHT if left else STONE_TOP
                elif not down:
                    tile = STONE_BOTTOM if left and right else STONE_BOTTOM_LEFT if right else STONE_BOTTOM_RIGHT if left else STONE_BOTTOM
                else:
                    tile = STONE if left and right else STONE_LEFT if right else STONE_RIGHT if left else STONE
            elif ch == "K":
                tile = STONE_SLAB
            else:
                tile = BRIDGE
            solid[r][c] = tile
    return solid, decor, width, height


# Templates that belong to the levels (content/levels/), by the short names the layouts use.
LOCAL_TEMPLATES = {"marker": "levels/marker.json"}

NUMBER = re.compile(r"^-?\d+(\.\d+)?$")


def property_of(name, value):
    if value == "null":
        return {"name": name, "type": "object", "value": 0}
    if value.startswith("@"):
        return {"name": name, "type": "object", "value": value[1:]}  # resolved to an id later
    if value in ("true", "false"):
        return {"name": name, "type": "bool", "value": value == "true"}
    if NUMBER.match(value):
        if "." in value:
            return {"name": name, "type": "float", "value": float(value)}
        return {"name": name, "type": "int", "value": int(value)}
    if value.startswith("#") and len(value) == 9:
        return {"name": name, "type": "color", "value": value}
    return {"name": name, "type": "string", "value": value}


def split_args(text):
    """Splits on spaces, but a Key=Value's value runs up to the next ' Key=' or the end, so names
    with spaces work: name=Guard Left x2 ..."""
    tokens = text.split(" ")
    out = []
    for t in tokens:
        if not t:
            continue
        if out and "=" in out[-1] and "=" not in t and not re.match(r"^(x\d+|dx|dy|facingLeft)$", t):
            out[-1] += " " + t
        else:
            out.append(t)
    return out


def build_objects(level, map_height):
    objects = []
    next_id = 1
    for where, text in level["objects"]:
        args = split_args(text)
        if len(args) < 3:
            fail(where, "expected: type x y [arguments]")
        otype = args[0]
        try:
            x, y = float(args[1]), float(args[2])
        except ValueError:
            fail(where, "x and y must be numbers")
        count, dx, dy = 1, 0.0, 0.0
        name = ""
        w = h = None
        props = []
        rest = args[3:]
        i = 0
        while i < len(rest):
            a = rest[i]
            if re.match(r"^x\d+$", a):
                count = int(a[1:])
            elif a in ("dx", "dy"):
                if i + 1 >= len(rest):
                    fail(where, f"{a} needs a number")
                v = float(rest[i + 1])
                i += 1
                if a == "dx":
                    dx = v
                else:
                    dy = v
            elif a == "facingLeft":
                props.append({"name": "facingLeft", "type": "bool", "value": True})
            elif "=" in a:
                k, _, v = a.partition("=")
                if k == "name":
                    name = v
                elif k == "w":
                    w = float(v)
                elif k == "h":
                    h = float(v)
                else:
                    props.append(property_of(k, v))
            else:
                fail(where, f"cannot read \"{a}\"")
            i += 1
        for n in range(count):
            ox, oy = x + n * dx, y + n * dy
            o = {"id": next_id, "name": (f"{name} {n + 1}" if count > 1 and name else name),
                 "type": LOCAL_TEMPLATES.get(otype, otype),
                 "rotation": 0, "visible": True}
            if w is not None or h is not None:
                ww, hh = (w or 1.0), (h or 1.0)
                o.update({"x": round((ox - ww / 2) * TILE, 3), "y": round((map_height - (oy + hh / 2)) * TILE, 3),
                          "width": ww * TILE, "height": hh * TILE})
            else:
                o.update({"point": True, "x": round(ox * TILE, 3), "y": round((map_height - oy) * TILE, 3),
                          "width": 0, "height": 0})
            if props:
                o["properties"] = [dict(p) for p in props]
            o["_where"] = where
            objects.append(o)
            next_id += 1
    by_name = {}
    for o in objects:
        if o["name"]:
            if o["name"] in by_name:
                fail(o["_where"], f"two objects are named \"{o['name']}\"")
            by_name[o["name"]] = o["id"]
    for o in objects:
        for p in o.get("properties", []):
            if p["type"] == "object" and p["value"] != 0:
                if p["value"] not in by_name:
                    fail(o["_where"], f"property \"{p['name']}\" refers to \"{p['value']}\", which is not in the map")
                p["value"] = by_name[p["value"]]
        del o["_where"]
        # Tiled writes its object fields in this order.
        ordered = {k: o[k] for k in ("height", "id", "name", "point", "properties", "rotation", "type", "visible",
                                     "width", "x", "y") if k in o}
        o.clear()
        o.update(ordered)
    return objects, next_id


def build_map(level):
    header = level["header"]
    name = header.get("name") or fail(level["file"], "no name line")
    rows = level["terrain"] + [level["terrain"][-1]] * DEPTH_ROWS
    solid, decor, width, height = terrain_tiles(rows)
    # The map has the terrain picture's size; its frame starts at the world origin, while the
    # terrain layers are offset to start at [X0, Y0].
    map_width, map_height = width, height

    def layer_data(rows):
        return [(t + 1) if t is not None else 0 for row in rows for t in row]

    offset = {"offsetx": X0 * TILE, "offsety": -(Y0 - DEPTH_ROWS) * TILE}
    layers = [
        dict({"data": layer_data(decor), "height": height, "id": 1, "name": "Decoration"}, **offset,
             **{"opacity": 1, "properties": [{"name": "sortingOrder", "type": "int", "value": -99}],
                "type": "tilelayer", "visible": True, "width": width, "x": 0, "y": 0}),
        dict({"data": layer_data(solid), "height": height, "id": 2, "name": "Terrain"}, **offset,
             **{"opacity": 1, "type": "tilelayer", "visible": True, "width": width, "x": 0, "y": 0}),
    ]

    # The level's common objects first (camera, respawn point, fall zone, keys, pause menu).
    common_props = [
        {"name": "Keys:Keys.KeysCheast", "type": "int", "value": int(header.get("keys", "1"))},
        {"name": "Main Camera:PlayerCamera.MaxX", "type": "float", "value": float(X0 + width) - HALF_VIEW_WIDTH},
        {"name": "Main Camera:PlayerCamera.MaxY", "type": "float", "value": float(header.get("camera-max-y", "2"))},
    ]
    if "camera-min-y" in header:
        common_props.append({"name": "Main Camera:PlayerCamera.MinY", "type": "float",
                             "value": float(header["camera-min-y"])})
    for where, text in level["properties"]:
        m = re.match(r"^(\S+(?: \S+)*?) (bool|int|float|string|color) (.+)$", text)
        if not m:
            fail(where, "expected: property <name> <type> <value>")
        pname, ptype, pvalue = m.groups()
        value = {"bool": lambda v: v == "true", "int": int, "float": float}.get(ptype, str)(pvalue)
        common_props.append({"name": pname, "type": ptype, "value": value})

    level["objects"].insert(0, (level["file"], "level_common 0 0 name=Level"))
    objects, next_id = build_objects(level, map_height)
    for p in common_props:
        objects[0].setdefault("properties", []).append(p)
    # The backdrops: sky, clouds and hills, one set per 24 units (the first slides in).
    backdrops = []
    for x in [-12] + list(range(24, width + X0 + 12, 24)):
        for image, order in (("backdrop_sky", -220), ("backdrop_clouds", -210), ("backdrop_hills", -200)):
            backdrops.append({"height": 0, "id": next_id, "name": "", "point": True, "properties": [
                {"name": "SpriteRenderer.image", "type": "file", "value": f"../sprites/level/{image}.png"},
                {"name": "SpriteRenderer.sortingOrder", "type": "int", "value": order}],
                "rotation": 0, "type": "backdrop", "visible": True, "width": 0,
                "x": x * TILE, "y": (map_height - 2) * TILE})
            next_id += 1
    layers.insert(0, {"draworder": "topdown", "id": 3, "name": "Backdrop", "objects": backdrops, "opacity": 1,
                      "type": "objectgroup", "visible": True, "x": 0, "y": 0})
    layers.append({"draworder": "topdown", "id": 4, "name": "Objects", "objects": objects, "opacity": 1,
                   "type": "objectgroup", "visible": True, "x": 0, "y": 0})
    return {
        "compressionlevel": -1,
        "height": map_height,
        "infinite": False,
        "layers": layers,
        "nextlayerid": 5,
        "nextobjectid": next_id,
        "orientation": "orthogonal",
        "properties": [{"name": "name", "type": "string", "value": name}],
        "renderorder": "right-down",
        "tiledversion": "1.8.2",
        "tileheight": TILE,
        "tilesets": [{"firstgid": 1, "source": "../sprites/level/terrain.tsj"}],
        "tilewidth": TILE,
        "type": "map",
        "version": "1.8",
        "width": map_width,
    }


def write_map(number):
    layout = os.path.join(LAYOUTS, f"level{number}.txt")
    if not os.path.exists(layout):
        fail(layout, "no such layout")
    level = parse_layout(layout)
    doc = build_map(level)
    os.makedirs(OUT, exist_ok=True)
    out = os.path.join(OUT, f"level{number}.tmj")
    text = json.dumps(doc, indent=1)
    # Tiled writes tile data one map row per line; keep that so diffs stay readable.
    with open(out, "w", encoding="utf-8", newline="\n") as f:
        f.write(text + "\n")
    return os.path.relpath(out, ROOT)



# ---------------------------------------------------------------------------------------------
# Replays: each level's replay is made from a plan (tools/levels/levelN.plan) by steering the
# real game. The plan says what to press and what to wait for; waiting runs the game headless
# (from the start, with the replay so far) until a condition on its state holds, so the replay's
# frame numbers come from the game itself.

EXE = os.environ.get("ASHBLADE_EXE") or os.path.join(ROOT, "build", "release", "ashblade")
REPLAYS = os.path.join(ROOT, "content", "replays")
SEED = "1"
FRAME_DT = "0.02"
START_SCENE = "CharacterEditorForGame"


def settings_file(level_reached):
    return json.dumps({"format": "ashblade-settings", "version": 1,
                       "values": {"levelReached": level_reached, "Coins": 0}})


class GameState:
    """The --dump-state of a run, with the names a plan's conditions use."""

    def __init__(self, doc):
        self.doc = doc
        self.scene = doc["scene"]["name"]
        self.frame = doc["frame"]
        self.settings = doc["settings"]
        self.by_name = {}
        for o in doc["objects"]:
            self.by_name.setdefault(o["name"], []).append(o)
            self.by_name.setdefault(o["path"], []).append(o)
        hero = [o for o in doc["objects"] if any(c["type"] == "PlayerControl" for c in o["components"])]
        self.hero = hero[0] if hero else None

    def comp(self, obj, ctype):
        for c in obj["components"]:
            if c["type"] == ctype:
                return c["fields"]
        return {}

    def names(self):
        h = self.hero
        pc = self.comp(h, "PlayerControl") if h else {}
        coins = {}
        keys = {}
        for o in self.doc["objects"]:
            for c in o["components"]:
                if c["type"] == "CoinsManager":
                    coins = c["fields"]
                if c["type"] == "Keys":
                    keys = c["fields"]

        def exists(name):
            return any(o["active"] for o in self.by_name.get(name, []))

        def pos(name):
            o = self.by_name[name][0]
            return o["position"][0], o["position"][1]

        def field(name, ctype, fname):
            return self.comp(self.by_name[name][0], ctype)[fname]

        def ahead(name):
            """How far ahead of the hero (to its right) the nearest active object of that name is;
            a large number when there is none (arrows in flight, say)."""
            hx = h["position"][0] if h else 0
            gaps = [o["position"][0] - hx for o in self.by_name.get(name, []) if o["active"] and o["position"][0] > hx]
            return min(gaps) if gaps else 1e9

        return {
            "scene": self.scene, "frame": self.frame,
            "x": h["position"][0] if h else None, "y": h["position"][1] if h else None,
            "grounded": pc.get("IsGround"), "jumping": pc.get("Jump"), "health": pc.get("Health"),
            "speed": pc.get("MoveSpeed"), "parent": h["path"].rsplit("/", 1)[0] if h and "/" in h["path"] else "",
            "keys": keys.get("PlayerKeys"), "coins": coins.get("CollectedCoins"),
            "lives": coins.get("CollectedHealths"), "exists": exists, "pos": pos, "field": field, "ahead": ahead,
            "settings": self.settings, "abs": abs, "min": min, "max": max, "round": round,
        }


class Steering:
    def __init__(self, number, plan_file, verbose):
        self.number = number
        self.plan_file = plan_file
        self.verbose = verbose
        self.events = []  # (frame, event, argument)
        self.checks = []  # (frame, what the replay test checks there)
        self.values = {}  # names given by "let", usable in later conditions
        self.frame = 1
        self.held = set()
        import tempfile
        self._tmp = tempfile.TemporaryDirectory(prefix="ashblade-levels-")
        self.work = self._tmp.name
        self.runs = 0
        self.lives = None  # the lives counter the plan expects to keep

    def replay_text(self, end):
        lines = ["ashblade-replay 1", f"# Level {self.number}: made by tools/make_levels.py from "
                 f"{os.path.relpath(self.plan_file, ROOT)}", f"seed {SEED}", f"frame-dt {FRAME_DT}"]
        for f, what in self.checks:
            lines.append(f"# check {f} {what}")
        for f, e, a in sorted(self.events, key=lambda t: t[0]):
            lines.append(f"{f} {e} {a}".rstrip())
        lines.append(f"{end} end")
        return "\n".join(lines) + "\n"

    def run(self, frames):
        import shutil
        import subprocess
        save = os.path.join(self.work, "save")
        shutil.rmtree(save, ignore_errors=True)
        os.makedirs(save)
        with open(os.path.join(save, "settings.json"), "w") as f:
            f.write(settings_file(self.number))
        replay = os.path.join(self.work, "plan.replay")
        with open(replay, "w") as f:
            f.write(self.replay_text(frames))
        dump = os.path.join(self.work, "state.json")
        # The replay's header names the seed and the frame time.
        result = subprocess.run([EXE, "--headless", "--scene", START_SCENE, "--save-dir", save,
                                 "--replay", replay, "--dump-state", dump],
                                capture_output=True, text=True)
        self.runs += 1
        if result.returncode != 0:
            sys.exit(f"the game failed (exit {result.returncode}):\n{result.stderr}")
        with open(dump) as f:
            return GameState(json.load(f)), result.stderr

    def test(self, expr, frame):
        state, self.log = self.run(frame)
        try:
            return bool(eval(expr, {"__builtins__": {}}, {**state.names(), **self.values})), state
        except Exception as e:  # noqa: BLE001 - a condition that cannot be evaluated yet is false
            if self.verbose > 1:
                print(f"    frame {frame}: {expr}: {e}")
            return False, state

    def until(self, expr, where, step_max=32, limit=6000):
        """Moves self.frame to the first frame (from the current one) at whose end `expr` holds.
        Stops the plan when the hero loses a life or the game is over on the way (a plan that
        means to lose one says "lives N" first)."""
        lo = self.frame - 1  # known false (or the start)
        f, step = self.frame, 1
        while True:
            ok, state = self.test(expr, f)
            if ok:
                break
            lives = state.names()["lives"]
            if state.scene == "GameOver" or (self.lives is not None and lives is not None and lives < self.lives):
                sys.exit(f"{where}: waiting for \"{expr}\", the hero lost a life by frame {f} (scene "
                         f"{state.scene}, hero at {state.names()['x']}, {state.names()['y']})")
            if lives is not None and (self.lives is None or lives > self.lives):
                self.lives = lives
            lo = f
            step = min(step * 2, step_max)
            f += step
            if f - self.frame > limit:
                sys.exit(f"{where}: \"{expr}\" did not happen within {limit} frames; last state: scene "
                         f"{state.scene}, hero at {state.names()['x']}, {state.names()['y']}\n{self.log[-3000:]}")
        hi = f
        while hi - lo > 1:
            mid = (lo + hi) // 2
            ok, s = self.test(expr, mid)
            if ok:
                hi, state = mid, s
            else:
                lo = mid
        self.frame = hi
        if self.verbose:
            n = state.names()
            print(f"  frame {hi}: {expr}  (hero {n['x'] and round(n['x'], 2)}, {n['y'] and round(n['y'], 2)}, "
                  f"scene {n['scene']}, keys {n['keys']}, coins {n['coins']}, lives {n['lives']})")
        return state

    def add(self, event, arg, frame=None):
        """Adds an event (at the current frame unless given). A press or release of an action
        comes at least a frame after that action's previous event, so that the game sees each;
        the current frame moves on when an event had to wait."""
        f = self.frame if frame is None else frame
        last = max((e[0] for e in self.events if e[2] == arg), default=0)
        if f <= last:
            f = last + 1
            if frame is None:
                self.frame = f
        self.events.append((f, event, arg))

    def step(self, where, line):
        word, _, rest = line.partition(" ")
        rest = rest.strip()
        if word == "click":  # press and release an object (a button) by name
            self.add("pointer-down", rest)
            self.add("pointer-up", rest, self.frame + 1)
            self.frame += 2
        elif word == "hold":  # an on-screen action, held until released
            self.add("press", rest)
            self.held.add(rest)
        elif word == "release":
            self.add("release", rest)
            self.held.discard(rest)
        elif word == "tap":  # press this frame, release the next: "tap attack" or "tap attack x5 every 20"
            m = re.match(r"^(\S+)(?: x(\d+) every (\d+))?$", rest)
            if not m:
                fail(where, "expected: tap ACTION [xN every FRAMES]")
            count, every = int(m.group(2) or 1), int(m.group(3) or 2)
            for i in range(count):
                self.add("press", m.group(1))
                self.add("release", m.group(1), self.frame + 1)
                self.frame += every if i + 1 < count else 1
        elif word == "key":  # a key press: "key Escape"
            self.add("key-down", rest)
            self.add("key-up", rest, self.frame + 1)
            self.frame += 1
        elif word == "let":  # "let fell = pos("Sentry/Body")[0]": a value of this frame, for later conditions
            name, sep, expr = rest.partition("=")
            name = name.strip()
            if not sep or not re.match(r"^[a-z_][a-z0-9_]*$", name):
                fail(where, "expected: let NAME = EXPRESSION")
            state, _ = self.run(self.frame)
            try:
                self.values[name] = eval(expr, {"__builtins__": {}}, {**state.names(), **self.values})
            except Exception as e:  # noqa: BLE001
                fail(where, f"at frame {self.frame}: {expr.strip()}: {e}")
        elif word == "if":  # "if EXPR then STEP": the step only when EXPR holds at this frame
            expr, sep, then = rest.partition(" then ")
            if not sep or not then.strip():
                fail(where, "expected: if EXPRESSION then STEP")
            ok, _ = self.test(expr, self.frame)
            if ok:
                self.step(where, then.strip())
        elif word == "lives":  # the lives the hero has from here on (after a planned loss or gain)
            self.lives = int(rest)
        elif word == "check":  # "check lives 4": the replay test checks, at this frame, that the hero
            # is playing the level with that many lives (written into the replay as a comment)
            m = re.match(r"^lives (\d+)$", rest)
            if not m:
                fail(where, "expected: check lives N")
            state, _ = self.run(self.frame)
            n = state.names()
            if state.scene != f"Level{self.number}" or n["lives"] != int(m.group(1)):
                fail(where, f"at frame {self.frame} the hero is in {state.scene} with {n['lives']} lives")
            self.checks.append((self.frame, rest))
        elif word == "wait":
            self.frame += int(rest)
        elif word == "until":  # waits for a condition; "until/4 ..." probes at least every 4 frames
            self.until(rest, where)
        elif word.startswith("until/"):
            self.until(rest, where, step_max=int(word[6:]))
        elif word == "trace":  # "trace 60 every 5 y": print a value every few frames (for writing plans)
            m = re.match(r"^(\d+) every (\d+) (.+)$", rest)
            if not m:
                fail(where, "expected: trace FRAMES every FRAMES EXPRESSION")
            start = self.frame
            for f in range(start, start + int(m.group(1)) + 1, int(m.group(2))):
                state, _ = self.run(f)
                try:
                    value = eval(m.group(3), {"__builtins__": {}}, state.names())
                except Exception as e:  # noqa: BLE001
                    value = e
                print(f"  frame {f}: {value}")
            self.frame = f
        elif word == "show":  # print the state now (for writing plans)
            state, log = self.run(self.frame)
            print(f"  frame {self.frame}: " + ", ".join(f"{k}={v}" for k, v in state.names().items()
                                                       if not callable(v) and k != "settings"))
            if rest:
                print("  " + str(eval(rest, {"__builtins__": {}}, state.names())))
        else:
            fail(where, f"unknown step \"{word}\"")


def make_replay(name, verbose):
    """Makes content/replays/level<name>.replay from tools/levels/level<name>.plan; the name is
    the level's number, or the number and a suffix for a further replay of that level
    ("2-deaths")."""
    m = re.match(r"^(\d+)(-[a-z0-9-]+)?$", name)
    if not m:
        fail(name, "a replay is named by its level's number, or the number and a suffix (2-deaths)")
    number = int(m.group(1))
    plan = os.path.join(LAYOUTS, f"level{name}.plan")
    if not os.path.exists(plan):
        fail(plan, "no such plan")
    s = Steering(number, plan, verbose)
    with open(plan, encoding="utf-8") as f:
        for n, raw in enumerate(f, 1):
            text = raw.split("#", 1)[0].strip()
            if text:
                s.step(f"{os.path.relpath(plan, ROOT)}:{n}", text)
    end = s.frame
    state, log = s.run(end)
    os.makedirs(REPLAYS, exist_ok=True)
    out = os.path.join(REPLAYS, f"level{name}.replay")
    with open(out, "w", encoding="utf-8", newline="\n") as f:
        f.write(s.replay_text(end))
    print(f"{os.path.relpath(out, ROOT)}: {end} frames, ends in {state.scene}, settings "
          f"levelReached={state.settings.get('levelReached')} Coins={state.settings.get('Coins')} "
          f"({s.runs} runs)")
    if log.strip():
        print("  log: " + log.strip().replace("\n", "\n  log: ")[:2000])


def main(argv):
    if argv and argv[0] == "--replay":
        verbose = argv.count("-v")
        for name in [a for a in argv[1:] if a != "-v"]:
            make_replay(name, verbose)
        return
    numbers = [int(a) for a in argv] if argv else sorted(
        int(m.group(1)) for m in (re.match(r"^level(\d+)\.txt$", f) for f in os.listdir(LAYOUTS)) if m)
    for n in numbers:
        print(write_map(n))


if __name__ == "__main__":
    main(sys.argv[1:])
