#!/usr/bin/env python3
"""Checks that the generated content in content/ is what tools/ makes today.

    python3 tools/check_content.py        # or: make check-content

Copies tools/ and the hand-made part of content/ into a temporary folder, runs the generators
there (make_levels.py, make_art.py, make_sounds.py) and compares what they wrote with content/.
It fails, listing each file, when a generated file differs, is missing from content/, or sits in
content/ although no generator makes it any more. content/ itself is never written.

Covered: the level maps (levels/*.tmj), every image (sprites/, kit/, ui/ and the terrain tileset)
and every sound (sounds/, music/). Not covered: the level replays (content/replays/), which the
planner makes by steering the built game through a few hundred runs per level; the level replay
tests play each of them to its end instead.
"""

import fnmatch
import os
import shutil
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True

TOOLS = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(TOOLS)
CONTENT = os.path.join(ROOT, "content")
sys.path.insert(0, TOOLS)

from art import png  # noqa: E402

# The generators, and the files under content/ that they own between them. A level map is
# generated while it has a layout (tools/levels/<map>.txt); a map kept by hand has none.
GENERATORS = ("make_levels.py", "make_art.py", "make_sounds.py")
GENERATED = ("sprites/*.png", "sprites/level/terrain.tsj", "kit/*.png", "ui/*.png", "sounds/*.wav", "music/*.ogg")


def is_generated(rel):
    rel = rel.replace(os.sep, "/")
    if fnmatch.fnmatch(rel, "levels/*.tmj"):
        stem = os.path.splitext(os.path.basename(rel))[0]
        return os.path.exists(os.path.join(TOOLS, "levels", stem + ".txt"))
    return any(fnmatch.fnmatch(rel, pattern) for pattern in GENERATED)


def files_under(root):
    out = set()
    for folder, _, names in os.walk(root):
        for name in names:
            out.add(os.path.relpath(os.path.join(folder, name), root))
    return out


def same_file(a, b):
    with open(a, "rb") as fa, open(b, "rb") as fb:
        if fa.read() == fb.read():
            return True
    if a.endswith(".png"):
        # Another zlib may pack the same pixels differently; the pixels are what counts.
        return png.read(a) == png.read(b)
    return False


def main():
    with tempfile.TemporaryDirectory(prefix="ashblade-check-content-") as work:
        shutil.copytree(TOOLS, os.path.join(work, "tools"),
                        ignore=shutil.ignore_patterns("__pycache__", "tests"))
        made = os.path.join(work, "content")
        shutil.copytree(CONTENT, made, ignore=lambda folder, names: [
            n for n in names
            if os.path.isfile(os.path.join(folder, n)) and is_generated(os.path.relpath(os.path.join(folder, n), CONTENT))])
        for tool in GENERATORS:
            result = subprocess.run([sys.executable, "-B", os.path.join(work, "tools", tool)],
                                    capture_output=True, text=True)
            if result.returncode != 0:
                print(f"check-content: tools/{tool} failed:\n{result.stdout}{result.stderr}", file=sys.stderr)
                return 1

        committed = {f for f in files_under(CONTENT) if is_generated(f)}
        regenerated = {f for f in files_under(made) if is_generated(f)}
        problems = []
        for rel in sorted(regenerated - committed):
            problems.append(f"content/{rel}: made by tools/ but not in content/")
        for rel in sorted(committed - regenerated):
            problems.append(f"content/{rel}: no generator makes it any more")
        for rel in sorted(committed & regenerated):
            if not same_file(os.path.join(CONTENT, rel), os.path.join(made, rel)):
                problems.append(f"content/{rel}: differs from what tools/ makes")
        # Generators must not touch the hand-made content they read.
        for rel in sorted(f for f in files_under(made) if not is_generated(f)):
            if not os.path.exists(os.path.join(CONTENT, rel)) or not same_file(os.path.join(CONTENT, rel),
                                                                                os.path.join(made, rel)):
                problems.append(f"content/{rel}: written by a generator, but not listed as generated")

    if problems:
        print("check-content: content/ is out of step with tools/ (run the generators and commit the result):",
              file=sys.stderr)
        for p in problems:
            print("  " + p, file=sys.stderr)
        return 1
    print(f"check-content: {len(committed)} generated files match tools/ (levels, images, sounds; "
          "replays are checked by playing them)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
