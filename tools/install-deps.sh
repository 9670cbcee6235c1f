#!/usr/bin/env bash
# Installs the Debian packages Ashblade needs to build, test and play, and what the web version
# needs: emscripten, Debian's source packages of the libraries (through a deb-src entry), brotli,
# chromium and the browser test's node packages (tools/web/package-lock.json).
# Only installs what is missing, so running it again is cheap.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

packages=(
  build-essential cmake pkg-config ccache
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev
  libbox2d-dev libglm-dev nlohmann-json3-dev libopenal-dev libstb-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  vorbis-tools
  clang-14 libclang-rt-14-dev lld-14
  xvfb xauth python3
  # the web version
  emscripten dpkg-dev brotli chromium
)
# node and npm may come from elsewhere than Debian; Debian's are used only when there are none.
command -v node >/dev/null 2>&1 || packages+=(nodejs)
command -v npm >/dev/null 2>&1 || packages+=(npm)

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive

# The web build compiles the libraries from Debian's source packages: apt needs a deb-src entry
# for the same archive and suites as the binary packages.
src_list=/etc/apt/sources.list.d/ashblade-deb-src.sources
updated=0
if ! apt-cache showsrc libsdl2 2>/dev/null | grep -q '^Version:'; then
  echo "Adding a deb-src entry for the configured Debian suites ($src_list)"
  {
    for f in /etc/apt/sources.list.d/*.sources; do
      [ -f "$f" ] && [ "$f" != "$src_list" ] || continue
      # Each deb822 stanza of binary packages, turned into the same stanza for sources.
      awk 'BEGIN { RS=""; ORS="\n\n" } /(^|\n)Types:[^\n]*deb([ \t]|\n|$)/ && !/deb-src/ {
             sub(/Types:[^\n]*/, "Types: deb-src"); print }' "$f"
    done
    if [ -f /etc/apt/sources.list ]; then
      sed -n 's/^[[:space:]]*deb[[:space:]]\+\(\[[^]]*\][[:space:]]\+\)\?\([^[:space:]]\+\)[[:space:]]\+\([^[:space:]]\+\)[[:space:]]\+\(.*\)$/Types: deb-src\nURIs: \2\nSuites: \3\nComponents: \4\n/p' \
        /etc/apt/sources.list
    fi
  } | "${sudo_cmd[@]}" tee "$src_list" >/dev/null
  "${sudo_cmd[@]}" apt-get update -qq || true
  updated=1
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  [ "$updated" -eq 1 ] || "${sudo_cmd[@]}" apt-get update -qq || true
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The browser test's node packages, exactly as locked; again only when the lock file changed.
web="$root/tools/web"
if ! cmp -s "$web/package-lock.json" "$web/node_modules/.ashblade-lock" 2>/dev/null; then
  echo "Installing the browser test's node packages (tools/web)"
  (cd "$web" && npm ci --no-audit --no-fund --loglevel=error)
  cp "$web/package-lock.json" "$web/node_modules/.ashblade-lock"
fi
