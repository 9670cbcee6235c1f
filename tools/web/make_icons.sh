#!/usr/bin/env bash
# Draws the home-screen icons tools/web/page/icon-192.png and icon-512.png from icon.svg with
# headless chromium (the results are committed; run again after changing the drawing).
set -euo pipefail
page="$(cd "$(dirname "$0")/page" && pwd)"
profile="$(mktemp -d)"
trap 'rm -rf "$profile"' EXIT
sandbox=()
[ "$(id -u)" -ne 0 ] || sandbox=(--no-sandbox)
for size in 192 512; do
  cat >"$profile/icon.html" <<HTML
<html><body style="margin:0;background:transparent"><img src="file://$page/icon.svg" width="$size" height="$size"></body></html>
HTML
  chromium --headless --disable-gpu --no-first-run "${sandbox[@]}" --user-data-dir="$profile/data" \
    --default-background-color=00000000 --hide-scrollbars --window-size="$size,$size" \
    --screenshot="$page/icon-$size.png" "file://$profile/icon.html" 2>/dev/null
done
ls -l "$page"/icon-*.png
