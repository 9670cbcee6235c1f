#!/usr/bin/env bash
# Installs a build tree into a temporary prefix, moves the installed tree elsewhere, and runs the
# game from a third folder, headless: it must find the content installed beside it (not the
# source tree's it was built from) and play 60 frames without an error.
#     tools/check_install.sh BUILD_DIR [BIN_DIR_IN_PREFIX]
set -euo pipefail
build=$(cd "$1" && pwd)
bindir=${2:-bin}
work=$(mktemp -d "${TMPDIR:-/tmp}/ashblade-install-XXXXXX")
trap 'rm -rf "$work"' EXIT

cmake --install "$build" --prefix "$work/prefix" >"$work/install.log" || { cat "$work/install.log"; exit 1; }
mv "$work/prefix" "$work/moved"
mkdir "$work/elsewhere" "$work/save"
cd "$work/elsewhere"
if ! "$work/moved/$bindir/ashblade" --headless --frames 60 --save-dir "$work/save" \
    --dump-state state.json >"$work/run.log" 2>&1; then
  echo "the installed game failed:"; cat "$work/run.log"; exit 1
fi
if grep -q '^\[error\]' "$work/run.log"; then
  echo "errors while running the installed game:"; cat "$work/run.log"; exit 1
fi
python3 - "$work/moved" <<'PY'
import json, os, sys
state = json.load(open("state.json"))
content = os.path.realpath(state["content"])
prefix = os.path.realpath(sys.argv[1])
if not content.startswith(prefix + os.sep):
    sys.exit(f"the installed game used the content in {content}, not the one installed in {prefix}")
if state["frame"] < 60 or not state["scene"]["name"]:
    sys.exit(f"the installed game stopped at frame {state['frame']} in scene {state['scene']!r}")
print(f"the installed game ran {state['frame']} frames of {state['scene']['name']} on {content}")
PY
