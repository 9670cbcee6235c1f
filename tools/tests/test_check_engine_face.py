"""Tests of tools/check_engine_face.py on small source trees.

    python3 -B -m unittest discover -s tools/tests      # also run by ctest
"""

import os
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

import check_engine_face as face  # noqa: E402


def tree(files):
    """A temporary src/ folder holding `files` ({relative path: text})."""
    folder = tempfile.TemporaryDirectory()
    for rel, text in files.items():
        path = os.path.join(folder.name, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
    return folder


ENGINE = {
    "platform/scene/component.h": '#pragma once\n#include <string>\n#include "platform/core/ref.h"\n',
    "platform/core/ref.h": "#pragma once\n#include <cstddef>\n",
    "platform/scene/template_asset.h": "#pragma once\n#include <nlohmann/json.hpp>\n",
    "platform/scene/scene_manager.h": "#pragma once\n#include <future>\n",
    "platform/reflect/type_builder.h": "#pragma once\n",
    # Headers that include each other must not send the walk round in circles.
    "platform/core/a.h": '#pragma once\n#include "platform/core/b.h"\n',
    "platform/core/b.h": '#pragma once\n#include "platform/core/a.h"\n',
}


class CheckEngineFaceTest(unittest.TestCase):
    def test_light_game_code_passes(self):
        with tree({**ENGINE, "player/hero.h": '#include "platform/scene/component.h"\n#include "platform/core/a.h"\n',
                   "player/hero.cpp": '#include "player/hero.h"\n#include <vector>\n',
                   # Outside the game's subsystems (registration, engine) anything goes.
                   "game/player_types.cpp": '#include "platform/reflect/type_builder.h"\n#include <nlohmann/json.hpp>\n'}) as src:
            self.assertEqual(face.offenders(src), [])

    def test_each_way_in_is_reported_with_its_chain(self):
        cases = [
            ("level/coin.h", '#include "platform/scene/template_asset.h"\n',
             ["platform/scene/template_asset.h", "<nlohmann/json.hpp>"]),
            ("flow/menu.cpp", "#include <nlohmann/json.hpp>\n", ["<nlohmann/json.hpp>"]),
            ("flow/loader.cpp", '#include "flow/loader.h"\n', ["flow/loader.h", "platform/scene/scene_manager.h", "<future>"]),
            ("camera/follow.h", '#include "platform/reflect/type_builder.h"\n', ["platform/reflect/type_builder.h"]),
        ]
        files = {**ENGINE, "flow/loader.h": '#include "platform/scene/scene_manager.h"\n'}
        files.update({rel: text for rel, text, _ in cases})
        with tree(files) as src:
            found = dict(face.offenders(src))
        for rel, _, chain in cases:
            with self.subTest(rel):
                self.assertEqual(found.get(rel), chain)
        # The header that brings <future> in is itself reported, and nothing else is.
        self.assertEqual(sorted(found), sorted([rel for rel, _, _ in cases] + ["flow/loader.h"]))


if __name__ == "__main__":
    unittest.main()
