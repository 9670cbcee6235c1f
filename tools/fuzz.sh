#!/usr/bin/env bash
# Runs the libFuzzer targets of fuzz/ (built by the fuzz preset) for a given time each.
#
#   tools/fuzz.sh [--build DIR] [--fresh] SECONDS [TARGET...]     (default: every target)
#
# Each target starts from the content's own files of its kind (the seeds), the corpus grown by
# earlier runs (build/fuzz/corpus/TARGET) and the committed inputs that once crashed
# (fuzz/regressions/TARGET), which are all run first, so a fault found once fails again at once
# if it comes back. A crashing, hanging or oversized input is saved to build/fuzz/crashes/TARGET/;
# once the fault is fixed, commit the input to fuzz/regressions/TARGET/.
#
# --fresh (the test suite's short pass) leaves the grown corpus alone and starts from the seeds
# and the regressions only, so that a run takes the same time however often it has run before.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build/fuzz"
if [ "${1:-}" = "--build" ]; then
  build="$2"
  shift 2
fi
fresh=0
if [ "${1:-}" = "--fresh" ]; then
  fresh=1
  shift
fi
seconds="${1:?usage: tools/fuzz.sh [--build DIR] [--fresh] SECONDS [TARGET...]}"
shift
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for bin in "$build"/fuzz-*; do
    [ -x "$bin" ] && targets+=("${bin##*/fuzz-}")
  done
fi
if [ ${#targets[@]} -eq 0 ]; then
  echo "fuzz: no targets in $build (build them with: cmake --preset fuzz && cmake --build --preset fuzz)" >&2
  exit 1
fi

# The content's files a target reads, as its seeds.
seed_files() {
  local content="$root/content"
  case "$1" in
    scene) ls "$content"/scenes/*.json ;;
    template) ls "$content"/templates/*.json ;;
    tiled_map) ls "$content"/levels/*.tmj ;;
    animation) find "$content/animation" -name '*.json' ;;
    replay) ls "$content"/replays/*.replay ;;
    kit_items) echo "$content/kit/items.json" ;;
    ads) echo "$content/ads.json" ;;
    project) echo "$content/project.json" ;;
    settings) ls "$root"/fuzz/seeds/settings/* ;;
  esac
}

failed=0
for target in "${targets[@]}"; do
  bin="$build/fuzz-$target"
  seeds="$build/seeds/$target"
  corpus="$build/corpus/$target"
  crashes="$build/crashes/$target"
  log="$build/fuzz-$target.log"
  if [ $fresh -eq 1 ]; then
    # Apart from a longer run that may be going on at the same time.
    seeds="$build/short-pass/seeds/$target"
    corpus="$build/short-pass/corpus/$target"
    log="$build/short-pass/fuzz-$target.log"
    rm -rf "$corpus"
  fi
  rm -rf "$seeds"
  mkdir -p "$seeds" "$corpus" "$crashes"
  while read -r file; do
    [ -n "$file" ] && cp "$file" "$seeds/$(echo "${file#"$root"/}" | tr '/' '_')"
  done < <(seed_files "$target")
  inputs=("$corpus" "$seeds")
  [ -d "$root/fuzz/regressions/$target" ] && inputs+=("$root/fuzz/regressions/$target")
  options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -artifact_prefix="$crashes/")
  [ "$target" != replay ] && options+=(-dict="$root/fuzz/json.dict")
  echo "fuzz-$target: ${seconds}s"
  if ! "$bin" "${options[@]}" "${inputs[@]}" > "$log" 2>&1; then
    tail -n 60 "$log"
    echo "fuzz-$target found a fault; the input is in $crashes/ (log: $log)" >&2
    failed=1
  else
    grep -E '^Done [0-9]+ runs' "$log" || tail -n 1 "$log"
  fi
done
exit $failed
