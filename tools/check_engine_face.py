#!/usr/bin/env python3
"""Checks the seam between the game and the engine: no source or header of the game's subsystems
(src/player, src/enemies, src/level, src/camera, src/flow, src/progress, src/rewards) reaches,
directly or through the project headers it includes, JSON, the reflection templates, the type
registry, <future>, <thread>, the object world, the content cache or the settings store's writer
(game code reads and writes saved values through store_values.h). Those belong to the engine and to
src/game, where the game's types are registered (docs/architecture.md). Prints each offending file with the include chain that reaches the forbidden header.
    python3 tools/check_engine_face.py            # also run by ctest
"""

import argparse
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SRC = os.path.join(ROOT, "src")
GAME_FOLDERS = ["player", "enemies", "level", "camera", "flow", "progress", "rewards"]
FORBIDDEN_SYSTEM = [re.compile(r"^nlohmann/"), re.compile(r"^future$"), re.compile(r"^thread$")]
FORBIDDEN_PROJECT = {
    "platform/reflect/type_builder.h",
    "platform/reflect/type_registry.h",
    "platform/reflect/field_codec.h",
    "platform/reflect/component_type.h",
    "platform/runtime/object_world.h",
    "platform/runtime/content_cache.h",
    "platform/settings/settings_store.h",
}
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)



def includes_of(path, cache):
    """(kind, name) pairs of a file's includes; kind is '"' for project headers, '<' for others."""
    if path not in cache:
        with open(path, encoding="utf-8") as f:
            cache[path] = INCLUDE.findall(f.read())
    return cache[path]


def forbidden_chain(src, path, seen, cache):
    """The include chain from `path` to a forbidden header, or None."""
    for kind, name in includes_of(path, cache):
        if kind == "<" and any(p.search(name) for p in FORBIDDEN_SYSTEM):
            return ["<" + name + ">"]
        if kind != '"':
            continue
        if name in FORBIDDEN_PROJECT:
            return [name]
        target = os.path.join(src, name)
        if not os.path.isfile(target) or target in seen:
            continue
        seen.add(target)
        chain = forbidden_chain(src, target, seen, cache)
        if chain:
            return [name] + chain
    return None


def offenders(src):
    """(game file relative to `src`, include chain) for each game file that reaches a forbidden header."""
    cache = {}
    found = []
    for folder in GAME_FOLDERS:
        for dirpath, _, files in sorted(os.walk(os.path.join(src, folder))):
            for file in sorted(files):
                if not file.endswith((".h", ".cpp")):
                    continue
                path = os.path.join(dirpath, file)
                chain = forbidden_chain(src, path, set(), cache)
                if chain:
                    found.append((os.path.relpath(path, src), chain))
    return found


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--src", default=SRC, help="source folder (default: the project's src/)")
    args = parser.parse_args()
    found = offenders(args.src)
    for file, chain in found:
        print(file + ": " + " -> ".join(chain))
    failures = len(found)
    if failures:
        print(f"{failures} game files reach engine internals (JSON, reflection, <future>, <thread>, object world, content cache, settings store writer); "
              "include the engine's light headers instead, and keep reflection in src/game", file=sys.stderr)
        return 1
    print("game code reaches no JSON, reflection, <future>, <thread>, object world, content cache or settings store writer")
    return 0


if __name__ == "__main__":
    sys.exit(main())
