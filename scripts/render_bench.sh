#!/usr/bin/env bash
# Measures the game's drawing against a known lit scene on the same machine, in one run: a bot run
# of "Game Play" with --stats beside glmark2-es2's phong shading scene at the same window size and
# rasterizer thread count, and the start-up to the first drawn menu frame and the peak memory
# beside a bare SDL + GLES window (bench/bare_window_tool). Prints each figure and the ratios.
# Builds nothing.
#
#   scripts/render_bench.sh [BUILD_DIR] [LANEDASH ...]
#
# BUILD_DIR defaults to build-release/ (its lanedash and bench/bare_window_tool). More LANEDASH
# programs (an older build, say) are measured in the same run, in turn, for a side-by-side table.
# Settings by environment: SIZE (default 540x960), THREADS (Mesa's LP_NUM_THREADS, default 2;
# "all" leaves it unset), FRAMES (frames of the bot run, default 600), STARTS (start-ups measured
# per program, the best kept, default 5), EXTRA (more options for the game, e.g. "--antialias 4x").
# Without an X display it runs itself under xvfb-run. Installs glmark2-es2-x11 when missing.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/.." && pwd)"
build="${1:-$root/build-release}"
[[ $# -gt 0 ]] && shift
games=("$build/lanedash" "$@")
bare="$build/bench/bare_window_tool"
size="${SIZE:-540x960}"
threads="${THREADS:-2}"
frames="${FRAMES:-600}"
starts="${STARTS:-5}"
read -r -a extra <<<"${EXTRA:-}"

for program in "${games[@]}" "$bare"; do
  if [[ ! -x "$program" ]]; then
    echo "$0: no program at $program (build it first, or name the build folder)" >&2
    exit 1
  fi
done

if ! command -v glmark2-es2 >/dev/null 2>&1; then
  echo "render_bench: installing glmark2-es2-x11"
  sudo=()
  [[ "$(id -u)" -ne 0 ]] && sudo=(sudo)
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
    glmark2-es2-x11
fi

if [[ -z "${DISPLAY:-}" ]]; then
  exec xvfb-run -a -s "-screen 0 1600x1600x24" "$0" "$build" "$@"
fi

if [[ "$threads" == "all" ]]; then
  unset LP_NUM_THREADS
else
  export LP_NUM_THREADS="$threads"
fi
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

# The figure after "label" on the game's "stats:" lines.
field() {
  sed -n "s/.*$2 \([0-9.]*\).*/\1/p" "$1" | head -n 1
}
ratio() {
  awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "-" }'
}
best() {
  sort -g | head -n 1
}

# glmark2's phong scene, its frame time in milliseconds. It runs before and after the game's runs,
# and the faster of the two is the yardstick: a busy machine then makes the ratio look worse, not
# better.
glmark_frame() {
  local text ms
  text="$(glmark2-es2 -s "$size" -b shading:shading=phong:duration=10 2>&1 || true)"
  ms="$(sed -n 's/.*FrameTime: \([0-9.]*\) ms.*/\1/p' <<<"$text" | head -n 1)"
  if [[ -z "$ms" ]]; then
    echo "$0: glmark2-es2 gave no frame time:" >&2
    echo "$text" >&2
    exit 1
  fi
  echo "$ms"
}
glmark_first="$(glmark_frame)"

n=0
for game in "${games[@]}"; do
  n=$((n + 1))
  out="$tmp/run-$n.txt"
  "$game" --scene "Game Play" --bot --frames "$frames" --fps 0 --size "$size" --stats \
    --prefs "$tmp/run-$n.db" "${extra[@]}" >"$out" 2>"$tmp/run-$n.log" || {
    echo "$0: $game failed; its log:" >&2
    cat "$tmp/run-$n.log" >&2
    exit 1
  }
done
# Start-ups to the first drawn menu frame, in turns with the bare window's so that each sees the
# same machine; the best of each is kept.
for ((i = 0; i < starts; ++i)); do
  LD_LAUNCH_NS="$(date +%s%N)" "$bare" --size "$size" --frames 30 >"$tmp/bare-$i.txt"
  n=0
  for game in "${games[@]}"; do
    n=$((n + 1))
    rm -f "$tmp/menu-$n.db"*
    LD_LAUNCH_NS="$(date +%s%N)" "$game" --scene "Main Menu" --frames 30 --fps 0 --size "$size" --stats \
      --prefs "$tmp/menu-$n.db" "${extra[@]}" >"$tmp/menu-$n-$i.txt" 2>/dev/null
  done
done
bare_start="$(for f in "$tmp"/bare-*.txt; do field "$f" "first frame"; done | best)"
bare_rss="$(for f in "$tmp"/bare-*.txt; do field "$f" "peak resident memory"; done | best)"
glmark_last="$(glmark_frame)"
glmark_ms="$(printf '%s\n%s\n' "$glmark_first" "$glmark_last" | best)"
echo "render_bench: ${size}, LP_NUM_THREADS=${LP_NUM_THREADS:-all}, $(sed -n 's/^stats: [0-9x]* pixels, //p' "$tmp/bare-0.txt")"
echo "glmark2-es2 phong: ${glmark_ms} ms a frame (the better of ${glmark_first} and ${glmark_last})"
echo "bare window: first frame ${bare_start} ms after launch, peak memory ${bare_rss} MiB"
n=0
for game in "${games[@]}"; do
  n=$((n + 1))
  out="$tmp/run-$n.txt"
  median="$(field "$out" "frame ms median")"
  p99="$(sed -n 's/.*frame ms median [0-9.]* p99 \([0-9.]*\).*/\1/p' "$out" | head -n 1)"
  start="$(for f in "$tmp"/menu-"$n"-*.txt; do field "$f" "first frame"; done | best)"
  rss="$(field "$out" "peak resident memory")"
  echo "--- $game"
  grep '^stats: ' "$out" | sed 's/^stats: /  /'
  echo "  run frame / glmark2 phong frame: $(ratio "$median" "$glmark_ms")" \
    "(p99/median $(ratio "$p99" "$median"))"
  echo "  first menu frame ${start} ms after launch: $(ratio "$start" "$bare_start") times the bare window's"
  echo "  peak memory of the run ${rss} MiB: $(awk -v a="$rss" -v b="$bare_rss" 'BEGIN { printf "%.1f", a - b }') MiB above the bare window's"
done
