#!/usr/bin/env bash
# Makes the game's font, content/fonts/DejaVuSans-Latin.ttf: DejaVu Sans (Debian's fonts-dejavu-core)
# cut down to the Latin-1 letters, digits and punctuation the game's texts use, which makes it a
# small part of the original's size, for the web download. Needs Debian's fonttools (pyftsubset).
# DejaVu's licence allows this change under a name without "Bitstream" or "Vera"; it is copied
# next to the font.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
source_font=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
out="$root/content/fonts"
mkdir -p "$out"
# Basic Latin, Latin-1, general punctuation (dashes, quotes, ellipsis), the euro sign.
pyftsubset "$source_font" --output-file="$out/DejaVuSans-Latin.ttf" \
  --unicodes="U+0020-007E,U+00A0-00FF,U+2010-2027,U+2030-203A,U+20AC" \
  --layout-features='kern,liga' --no-hinting --desubroutinize --name-IDs='*' --notdef-outline
cp /usr/share/doc/fonts-dejavu-core/copyright "$out/DejaVuSans-Latin.LICENSE.txt"
ls -l "$out"
