#!/usr/bin/env python3
"""Adds the runs of many replays of one level into one heat map picture.

    python3 tools/heatmap.py OUT.png REPLAY [REPLAY ...]
    python3 tools/heatmap.py build/level2_heat.png content/replays/level2.replay content/replays/level2-deaths.replay

Each replay is played headless from the shop (where the committed level replays start), with all
levels open and the seed and frame time its header names, by the built game
(build/release/ashblade, or ASHBLADE=path). Every run but the last writes its samples; the last
adds them all (`--heatmap-add`) and writes OUT.png, with OUT.json, the samples of all runs,
beside it. The picture shows the level in which the last run spent the most time.
"""

import json
import os
import re
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
GAME = os.environ.get("ASHBLADE", os.path.join(ROOT, "build", "release", "ashblade"))


def replay_settings(text):
    """Seed and frame time named in a replay's header comment, if any."""
    seed = re.search(r"seed (\d+)", text)
    dt = re.search(r"frame time ([0-9.]+)", text)
    return (seed.group(1) if seed else "1"), (dt.group(1) if dt else str(1 / 61))


def play(replay, heatmap, added, work):
    save = tempfile.mkdtemp(dir=work)
    with open(os.path.join(save, "settings.json"), "w") as f:
        json.dump({"format": "ashblade-settings", "version": 1, "values": {"levelReached": 6}}, f)
    with open(replay) as f:
        seed, dt = replay_settings(f.read())
    cmd = [GAME, "--headless", "--scene", "CharacterEditorForGame", "--save-dir", save, "--seed", seed,
           "--frame-dt", dt, "--replay", replay, "--heatmap", heatmap]
    for data in added:
        cmd += ["--heatmap-add", data]
    result = subprocess.run(cmd, capture_output=True, text=True)
    if result.returncode != 0:
        lines = result.stderr.strip().splitlines()
        sys.exit(f"heatmap: {replay}: the game failed: {lines[-1] if lines else result.returncode}")


def main(argv):
    if len(argv) < 2 or not argv[0].endswith(".png"):
        sys.exit(__doc__.strip())
    out, replays = argv[0], argv[1:]
    for replay in replays:
        if not os.path.isfile(replay):
            sys.exit(f"heatmap: no replay at {replay}")
    with tempfile.TemporaryDirectory() as work:
        samples = []
        for i, replay in enumerate(replays[:-1]):
            picture = os.path.join(work, f"run{i}.png")
            play(replay, picture, [], work)
            samples.append(picture[:-4] + ".json")
        play(replays[-1], out, samples, work)
    print(out)


if __name__ == "__main__":
    main(sys.argv[1:])
