#!/usr/bin/env python3
"""Draws every image of the game from code.

    python3 tools/make_art.py            # everything
    python3 tools/make_art.py kit ui     # only some groups: base, kit, enemy, level, ui

Writes the hero's base sheet and the enemy sheet (content/sprites/), every kit item sheet listed
in content/kit/items.json (content/kit/<slot folder>/<file>.png), the level art
(content/sprites/level/) and the interface images (content/ui/). Standard library only; the
drawing code lives in tools/art/. Sheets are drawn in parallel, one process per core.
"""

import multiprocessing
import os
import sys
import time

sys.dont_write_bytecode = True  # keep tools/ free of __pycache__ folders

TOOLS = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, TOOLS)

from art import kit, png  # noqa: E402

CONTENT = os.path.join(os.path.dirname(TOOLS), "content")
ITEMS = os.path.join(CONTENT, "kit", "items.json")
GROUPS = ("base", "kit", "enemy", "level", "ui")


def _write(rel, surface):
    path = os.path.join(CONTENT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    png.write(path, surface.w, surface.h, surface.pix)
    return rel


def _job(job):
    kind, arg = job
    if kind == "base":
        sheet, _, _ = kit.base_sheet()
        return [_write(os.path.join("sprites", "hero", "base.png"), sheet)]
    if kind == "item":
        return [_write(arg.path, kit.render_item(arg))]
    if kind == "enemy":
        from art import enemy
        return [_write(os.path.join("sprites", "enemy", "enemy.png"), enemy.render())]
    if kind == "level":
        from art import level
        return [_write(os.path.join("sprites", "level", name), surf) for name, surf in level.render(arg)]
    if kind == "ui":
        from art import ui
        return [_write(os.path.join("ui", name), surf) for name, surf in ui.render(arg)]
    raise ValueError(f"unknown job {kind}")


def jobs_for(groups):
    jobs = []
    if "base" in groups:
        jobs.append(("base", None))
    if "enemy" in groups:
        jobs.append(("enemy", None))
    if "level" in groups:
        from art import level
        jobs += [("level", name) for name in level.NAMES]
    if "ui" in groups:
        from art import ui
        jobs += [("ui", name) for name in ui.NAMES]
    if "kit" in groups:
        jobs += [("item", item) for item in kit.load_items(ITEMS)]
    return jobs


def main(argv):
    groups = argv or list(GROUPS)
    unknown = [g for g in groups if g not in GROUPS]
    if unknown:
        print(f"unknown group(s) {', '.join(unknown)}; choose from {', '.join(GROUPS)}", file=sys.stderr)
        return 2
    started = time.time()
    try:
        jobs = jobs_for(groups)
    except ValueError as e:
        print(e, file=sys.stderr)
        return 1
    written = []
    with multiprocessing.Pool(max(1, min(len(jobs), os.cpu_count() or 1))) as pool:
        for paths in pool.imap_unordered(_job, jobs):
            written += paths
    if "level" in groups:
        from art import level
        with open(os.path.join(CONTENT, "sprites", "level", "terrain.tsj"), "w", encoding="utf-8") as f:
            f.write(level.terrain_tileset_json())
    print(f"wrote {len(written)} images in {time.time() - started:.1f} s")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
