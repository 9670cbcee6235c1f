"""Tests of tools/make_levels.py: the layout reader and map builder, and the replay planner
(driven here by a small model of the game instead of the real executable).

    python3 -B -m unittest discover -s tools/tests      # also run by ctest
"""

import os
import sys
import tempfile
import textwrap
import unittest

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

import make_levels as ml  # noqa: E402


def write_layout(folder, text, name="level9.txt"):
    path = os.path.join(folder, name)
    with open(path, "w", encoding="utf-8") as f:
        f.write(textwrap.dedent(text).lstrip("\n"))
    return path


LAYOUT = """
    # A small level. A comment line.
    name Tiny
    keys 2                      # two keys
    camera-max-y 3
    property Main Camera:Camera.backgroundColor color #ff6ec0ee   # a colour is not a comment
    terrain
    ;    0    5
    ..........
    ...f..##..
    ##########
    end
    objects
    coin 2 1.5 x3 dx 1 name=Row
    enemy 6 1 name=Guard Left Body:Enemy.Health=30 Body:Enemy.leftEdge=@Row 1 facingLeft
    fall_zone 5 -2 w=4 h=1
    marker 1 1 Body:Probe.none=null Body:Probe.on=true Body:Probe.speed=2.5 Body:Probe.tags=[1, 2]
    end
"""


class LayoutsBecomeMaps(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.addCleanup(self.tmp.cleanup)

    def build(self, text):
        return ml.build_map(ml.parse_layout(write_layout(self.tmp.name, text)))

    def objects(self, doc):
        return next(l for l in doc["layers"] if l["name"] == "Objects")["objects"]

    def test_header_comments_and_sections(self):
        level = ml.parse_layout(write_layout(self.tmp.name, LAYOUT))
        self.assertEqual(level["header"], {"name": "Tiny", "keys": "2", "camera-max-y": "3"})
        self.assertEqual([p for _, p in level["properties"]],
                         ["Main Camera:Camera.backgroundColor color #ff6ec0ee"])
        self.assertEqual(level["terrain"], ["..........", "...f..##..", "##########"], "the ruler line is skipped")
        self.assertEqual(len(level["objects"]), 4)
        self.assertTrue(level["objects"][0][0].endswith("level9.txt:13"), "objects keep their line for errors")

    def test_objects_are_placed_repeated_named_and_typed(self):
        doc = self.build(LAYOUT)
        height = doc["height"]
        self.assertEqual(height, 3 + ml.DEPTH_ROWS, "the bottom row repeats below the picture")
        objs = {o["name"]: o for o in self.objects(doc) if o["name"]}
        # x3 dx 1: three points one unit apart, numbered names, y measured down from the map top.
        for n, x in ((1, 2), (2, 3), (3, 4)):
            coin = objs[f"Row {n}"]
            self.assertTrue(coin["point"])
            self.assertEqual((coin["x"], coin["y"]), (x * ml.TILE, (height - 1.5) * ml.TILE))
        # A name with spaces, references resolved to the object's id, and a flag.
        guard = objs["Guard Left"]
        props = {p["name"]: p for p in guard["properties"]}
        self.assertEqual(props["Body:Enemy.Health"], {"name": "Body:Enemy.Health", "type": "int", "value": 30})
        self.assertEqual(props["Body:Enemy.leftEdge"]["type"], "object")
        self.assertEqual(props["Body:Enemy.leftEdge"]["value"], objs["Row 1"]["id"])
        self.assertEqual(props["facingLeft"]["value"], True)
        # w= h=: a rectangle centred on the point.
        zone = next(o for o in self.objects(doc) if o["type"] == "fall_zone")
        self.assertEqual((zone["x"], zone["y"], zone["width"], zone["height"]),
                         (3 * ml.TILE, (height + 1.5) * ml.TILE, 4 * ml.TILE, 1 * ml.TILE))
        # Values by their look; local templates by their file.
        marker = next(o for o in self.objects(doc) if o["type"] == "levels/marker.json")
        types = {p["name"]: (p["type"], p["value"]) for p in marker["properties"]}
        self.assertEqual(types, {"Body:Probe.none": ("object", 0), "Body:Probe.on": ("bool", True),
                                 "Body:Probe.speed": ("float", 2.5), "Body:Probe.tags": ("string", "[1, 2]")})
        # The common level object carries the header's values and the extra property.
        common = {p["name"]: p["value"] for p in objs["Level"]["properties"]}
        self.assertEqual(common["Keys:Keys.KeysCheast"], 2)
        self.assertEqual(common["Main Camera:PlayerCamera.MaxY"], 3.0)
        self.assertEqual(common["Main Camera:Camera.backgroundColor"], "#ff6ec0ee")
        ids = [o["id"] for o in self.objects(doc)]
        self.assertEqual(len(ids), len(set(ids)), "object ids are unique")
        self.assertLess(max(ids), doc["nextobjectid"])

    def test_terrain_gets_surfaces_edges_and_decoration(self):
        doc = self.build(LAYOUT)
        layers = {l["name"]: l for l in doc["layers"]}
        width = doc["width"]

        def tile(layer, col, row):
            t = layers[layer]["data"][row * width + col]
            return t - 1 if t else None

        self.assertEqual(tile("Terrain", 6, 1), ml.GRASS_LEFT, "a raised block's left top")
        self.assertEqual(tile("Terrain", 7, 1), ml.GRASS_RIGHT)
        self.assertEqual(tile("Terrain", 0, 2), ml.GRASS, "ground runs on past the picture's edge")
        self.assertNotIn(tile("Terrain", 6, 2), (ml.GRASS, ml.GRASS_LEFT, ml.GRASS_RIGHT, ml.GRASS_SINGLE),
                         "under a block there is no grass")
        self.assertEqual(tile("Decoration", 3, 1), ml.DECOR["f"])
        self.assertIsNone(tile("Terrain", 3, 1), "decoration is not solid")
        self.assertIsNone(tile("Terrain", 0, 0))

    def test_bad_layouts_are_reported_with_their_place(self):
        cases = [
            ("unknown header", "name X\nspeed 3\nterrain\n##\nend\n", "level9.txt:2", "unknown header line"),
            ("no terrain", "name X\n", "level9.txt", "no terrain"),
            ("unknown tile", "name X\nterrain\n#Q\nend\n", "terrain", "unknown character 'Q'"),
            ("bad position", "name X\nterrain\n##\nend\nobjects\ncoin a 1\nend\n", "level9.txt:6", "must be numbers"),
            ("dangling reference", "name X\nterrain\n##\nend\nobjects\ncoin 1 1 A=@Nobody\nend\n",
             "level9.txt:6", "refers to \"Nobody\""),
            ("two of one name", "name X\nterrain\n##\nend\nobjects\ncoin 1 1 name=C\ncoin 2 1 name=C\nend\n",
             "level9.txt:7", "two objects are named \"C\""),
            ("bad argument", "name X\nterrain\n##\nend\nobjects\ncoin 1 1 sideways\nend\n", "level9.txt:6",
             "cannot read \"sideways\""),
        ]
        for what, text, where, message in cases:
            with self.subTest(what):
                with self.assertRaises(SystemExit) as raised:
                    self.build(text)
                self.assertIn(where, str(raised.exception))
                self.assertIn(message, str(raised.exception))


class ModelGame(ml.Steering):
    """The planner against a stand-in for the game: the hero walks 0.1 units a frame while
    "right" is held, the scene is Level1 from frame 5, and the hero loses a life at `fall_at`."""

    def __init__(self, fall_at=None):
        super().__init__(1, "level1.plan", 0)
        self.fall_at = fall_at
        self.frames_run = []

    def is_held(self, action, frame):
        state = False
        for f, event, arg in sorted(self.events, key=lambda e: e[0]):
            if arg == action and f <= frame:
                state = event == "press"
        return state

    def run(self, frames):
        self.frames_run.append(frames)
        walked = sum(1 for f in range(1, frames + 1) if self.is_held("right", f))
        lives = 5 - (1 if self.fall_at is not None and frames >= self.fall_at else 0)
        hero = {"name": "Hero", "path": "Hero", "active": True, "position": [round(walked * 0.1, 6), 1.0, 0],
                "components": [{"type": "PlayerControl", "fields": {"IsGround": True}},
                               {"type": "CoinsManager", "fields": {"CollectedCoins": 0, "CollectedHealths": lives}}]}
        doc = {"scene": {"name": "Level1" if frames >= 5 else "Loading"}, "frame": frames, "settings": {},
               "objects": [hero]}
        return ml.GameState(doc), ""

    def plan(self, text):
        for n, line in enumerate(textwrap.dedent(text).strip().splitlines(), 1):
            self.step(f"plan:{n}", line.split("#", 1)[0].strip())


class ReplayPlanner(unittest.TestCase):
    def game(self, **kwargs):
        game = ModelGame(**kwargs)
        self.addCleanup(game._tmp.cleanup)
        return game

    def test_until_finds_the_first_frame_whatever_the_probe_step(self):
        for step_max in (1, 4, 32):
            with self.subTest(step_max=step_max):
                game = self.game()
                game.plan(f"""
                    until scene == "Level1"
                    hold right
                    until/{step_max} x >= 2.35   # 24 frames of walking
                    release right
                """)
                self.assertEqual(game.events[0], (5, "press", "right"))
                # Held from frame 5, the hero has walked 24 frames (2.4) at the end of frame 28.
                self.assertEqual(game.frame, 28)
                self.assertEqual(game.events[1], (28, "release", "right"))

    def test_presses_clicks_and_taps_become_timed_events(self):
        game = self.game()
        game.plan("""
            click Play Button
            click Play Button    # the same button again: a frame after its release
            tap attack x3 every 10
            key Escape
            wait 7
            hold jump
            release jump         # released a frame after the press at the earliest
        """)
        self.assertEqual(game.events, [
            (1, "pointer-down", "Play Button"), (2, "pointer-up", "Play Button"),
            (3, "pointer-down", "Play Button"), (4, "pointer-up", "Play Button"),
            (5, "press", "attack"), (6, "release", "attack"),
            (15, "press", "attack"), (16, "release", "attack"),
            (25, "press", "attack"), (26, "release", "attack"),
            (26, "key-down", "Escape"), (27, "key-up", "Escape"),
            (34, "press", "jump"), (35, "release", "jump"),
        ])
        text = game.replay_text(40)
        lines = text.splitlines()
        self.assertEqual(lines[0], "ashblade-replay 1")
        self.assertEqual(lines[2:4], [f"seed {ml.SEED}", f"frame-dt {ml.FRAME_DT}"])
        self.assertEqual(lines[4], "1 pointer-down Play Button")
        self.assertEqual(lines[-1], "40 end")
        frames = [int(l.split()[0]) for l in lines[4:]]
        self.assertEqual(frames, sorted(frames), "events are written in frame order")

    def test_a_lost_life_or_an_endless_wait_stops_the_plan(self):
        game = self.game(fall_at=20)
        game.plan("hold right")
        with self.assertRaises(SystemExit) as raised:
            game.plan("until x >= 5")
        self.assertIn("plan:1", str(raised.exception))
        self.assertIn("lost a life", str(raised.exception))

        game = self.game(fall_at=20)
        game.plan("""
            hold right
            until x >= 1      # frame 10
            wait 15           # the loss the plan means to take
            lives 4           # the lives from here on
            until x >= 3
        """)
        self.assertEqual(game.frame, 30)

        game = self.game()
        with self.assertRaises(SystemExit) as raised:
            game.until("x >= 1", "plan:9", limit=200)  # never walks
        self.assertIn("did not happen within 200 frames", str(raised.exception))

    def test_unknown_steps_are_reported(self):
        game = self.game()
        for line, message in (("jump high", "unknown step \"jump\""), ("tap attack x2", "expected: tap ACTION")):
            with self.subTest(line):
                with self.assertRaises(SystemExit) as raised:
                    game.step("plan:3", line)
                self.assertIn("plan:3", str(raised.exception))
                self.assertIn(message, str(raised.exception))


if __name__ == "__main__":
    unittest.main()
