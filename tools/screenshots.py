#!/usr/bin/env python3
"""Renders every screen of the game and each level (start, middle, won) to docs/screenshots/.

Runs the built game headless (build/release/ashblade), so it needs no display:
    python3 tools/screenshots.py            # or: make screenshots
Levels are reached the way a player reaches them, by playing their committed replays from the
shop; each run uses a fresh save folder with the level unlocked.
"""

import json
import os
import re
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
GAME = os.path.join(ROOT, "build", "release", "ashblade")
OUT = os.path.join(ROOT, "docs", "screenshots")
REPLAYS = os.path.join(ROOT, "content", "replays")


def seed_save(folder, level_reached):
    with open(os.path.join(folder, "settings.json"), "w") as f:
        json.dump({"format": "ashblade-settings", "version": 1,
                   "values": {"levelReached": level_reached, "Coins": 600}}, f)


def shoot(name, args, level_reached=1, replay_text=None):
    with tempfile.TemporaryDirectory() as save:
        seed_save(save, level_reached)
        cmd = [GAME, "--headless", "--save-dir", save, "--screenshot", os.path.join(OUT, name + ".png")]
        if replay_text is not None:
            # The game takes the seed and the frame time from the replay's header.
            path = os.path.join(save, "run.replay")
            with open(path, "w") as f:
                f.write(replay_text)
            cmd += ["--replay", path]
        cmd += args
        result = subprocess.run(cmd, capture_output=True, text=True)
        if result.returncode != 0:
            print(f"{name}: the game failed: {result.stderr.strip()}", file=sys.stderr)
            return False
        print(f"{name}.png")
        return True


def cut(replay_text, last_frame, extra=()):
    """The replay up to `last_frame`, with `extra` (frame, event) lines, ending there."""
    lines = []
    for line in replay_text.splitlines():
        m = re.match(r"\s*(\d+)\s+(\S+)", line)
        if m and (int(m.group(1)) > last_frame or m.group(2) == "end"):
            continue
        lines.append(line)
    lines += [f"{f} {e}" for f, e in extra]
    lines.append(f"{last_frame} end")
    return "\n".join(lines) + "\n"


def main():
    if not os.path.exists(GAME):
        sys.exit("build the game first: make build")
    os.makedirs(OUT, exist_ok=True)
    ok = True
    for name, scene in [("title", "Title"), ("shop", "CharacterEditorForGame"), ("level_select", "LevelSelect"),
                        ("loading", "Loading"), ("game_over", "GameOver"), ("finale", "Finale")]:
        ok &= shoot(name, ["--scene", scene, "--frames", "45"], level_reached=3)
    shop_video = "ashblade-replay 1\nseed 1\n5 pointer-down Coin Offer\n6 pointer-up Coin Offer\n150 end\n"
    ok &= shoot("shop_video", ["--scene", "CharacterEditorForGame"], replay_text=shop_video)
    # An unpaid choice in the basket: its caption on the dark backing.
    shop_basket = ("ashblade-replay 1\nseed 1\n3 pointer-down EarsDropdown\n4 pointer-up EarsDropdown\n"
                   "6 pointer-down EarsDropdown Option 1\n7 pointer-up EarsDropdown Option 1\n30 end\n")
    ok &= shoot("shop_basket", ["--scene", "CharacterEditorForGame"], replay_text=shop_basket)

    # The options page and its tabs.
    ok &= shoot("options", ["--scene", "Options", "--frames", "20"])
    for tab in ("Touch", "Sound", "Help"):
        press = f"ashblade-replay 1\nseed 1\n3 pointer-down {tab} Tab\n4 pointer-up {tab} Tab\n20 end\n"
        ok &= shoot(f"options_{tab.lower()}", ["--scene", "Options"], replay_text=press)

    for n in range(1, 7):
        path = os.path.join(REPLAYS, f"level{n}.replay")
        if not os.path.exists(path):
            print(f"level{n}: no replay yet", file=sys.stderr)
            ok = False
            continue
        text = open(path).read()
        starts = [int(m.group(1)) for m in re.finditer(rf"^(\d+)\s+pointer-up\s+Level {n}\s*$", text, re.M)]
        ends = [int(m.group(1)) for m in re.finditer(r"^(\d+)\s+end\s*$", text, re.M)]
        if not starts or not ends:
            print(f"level{n}: the replay has no level button press or no end", file=sys.stderr)
            ok = False
            continue
        # The replays end by confirming the level-won screen; the "won" picture is the frame before.
        confirms = [int(m.group(1)) for m in re.finditer(r"^(\d+)\s+pointer-down\s+Next Button\s*$", text, re.M)]
        start, end = starts[0] + 40, (confirms[0] - 1 if confirms else ends[-1])
        args = ["--scene", "CharacterEditorForGame"]
        ok &= shoot(f"level{n}_start", args, n, cut(text, start))
        ok &= shoot(f"level{n}_middle", args, n, cut(text, (start + end) // 2))
        ok &= shoot(f"level{n}_won", args, n, cut(text, end))
        if n == 1:
            ok &= shoot("pause_menu", args, n, cut(text, start + 30, [(start + 1, "key-down Escape"),
                                                                   (start + 2, "key-up Escape")]))
            # The first touch in the first level shows the touch controls once.
            ok &= shoot("level1_help", args, n, cut(text, start + 20, [(start + 1, "finger-down 0 0.5 0.05"),
                                                                    (start + 2, "finger-up 0")]))
            ok &= shoot("pause_options", args, n, cut(text, start + 30, [(start + 1, "key-down Escape"),
                                                                      (start + 2, "key-up Escape"),
                                                                      (start + 4, "pointer-down Options Button"),
                                                                      (start + 5, "pointer-up Options Button")]))
    sys.exit(0 if ok else 1)


if __name__ == "__main__":
    main()
