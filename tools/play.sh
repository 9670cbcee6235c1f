#!/usr/bin/env bash
# Starts the game in a window; explains how to run it headless when there is no display.
set -euo pipefail
cd "$(dirname "$0")/.."
bin=./build/release/ashblade
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  cat <<MSG
No display found, so the game cannot open a window here.
  Run it headless:        $bin --headless --frames 600
  Or in a virtual screen: xvfb-run -a -s "-screen 0 1280x720x24" $bin
MSG
  exit 0
fi
exec "$bin" "$@"
