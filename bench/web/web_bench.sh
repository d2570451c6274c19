#!/usr/bin/env bash
# Figures of the web build, after `cmake --build --preset web` and `cmake --build --preset
# release`: the page's download (as served, gzip -9 and brotli), the node build's speed on
# Career 0 beside the desktop's on the same core (whole processes, best of 3), and the page in a
# phone-emulating Chromium at 2340x1080 device pixels on two cores (bench/web/page_bench.mjs):
# the menu's and each driving scene's frames per second and peak wasm memory, at the automatic
# render scale and at 0.5 and 1. CORE picks the core of the node runs (default 1), CORES the browser's (default
# 2,3). TODAY_PAGE=DIR measures an older build's page folder beside it (its download and, at
# 2340x1080 CSS pixels, its frames), for before-and-after figures.
set -euo pipefail
cd "$(dirname "$0")/../.."
core="${CORE:-1}"
cores="${CORES:-2,3}"
page=build/web/page

download() { # page folder -> the table of what the page fetches
  local folder=$1 total=0 total_gz=0 total_br=0
  echo "download of $folder (bytes: as served / gzip -9 / brotli -q 11):"
  for file in index.html busgame-page.js busgame.js busgame.worker.js busgame.wasm busgame.data; do
    local size gz br
    size=$(stat -c %s "$folder/$file"); gz=$(gzip -9 -c "$folder/$file" | wc -c)
    br=$(brotli -c -q 11 "$folder/$file" | wc -c)
    total=$((total + size)); total_gz=$((total_gz + gz)); total_br=$((total_br + br))
    printf "  %-18s %10d %10d %10d\n" "$file" "$size" "$gz" "$br"
  done
  printf "  %-18s %10d %10d %10d\n" "all" "$total" "$total_gz" "$total_br"
}
download "$page"
[ -n "${TODAY_PAGE:-}" ] && download "$TODAY_PAGE"

# Seconds of game time the level bot plays Career 0 for, from its last step line ("[62.6 s] win menu").
play_seconds() { grep -o '^\[[0-9.]* s\]' "$1" | tail -n1 | tr -d '[] s'; }
best_wall() { # command... -> best wall seconds of three runs
  local best=""
  for _ in 1 2 3; do
    local start end
    start=$(date +%s.%N); taskset -c "$core" "$@" >/tmp/busgame-bench.out 2>/dev/null; end=$(date +%s.%N)
    best=$(echo "$start $end $best" | awk '{t=$2-$1; if ($3=="" || t<$3) print t; else print $3}')
  done
  echo "$best"
}
game_s=$(build/release/busgame --play Career 0 2>/dev/null >/tmp/busgame-bench.out; play_seconds /tmp/busgame-bench.out)
desktop=$(best_wall build/release/busgame --play Career 0)
node_wall=$(NODE_PATH=/usr/share/nodejs best_wall node build/web/busgame-node.js --play Career 0)
# What a node process costs before any play: node, compiling the program, its thread pool.
node_fixed=$(NODE_PATH=/usr/share/nodejs best_wall node build/web/busgame-node.js --play Career 99)
echo "Career 0 ($game_s s of game time) on core $core, whole process:"
awk -v g="$game_s" -v d="$desktop" -v n="$node_wall" 'BEGIN {
  printf "  desktop release  %.2f s  %.0fx real time\n  node (wasm)      %.2f s  %.0fx real time (%.2fx the desktop)\n", d, g/d, n, g/n, (g/n)/(g/d) }'
awk -v g="$game_s" -v n="$node_wall" -v f="$node_fixed" 'BEGIN {
  printf "  node start-up    %.2f s; the play alone %.0fx real time\n", f, g/(n-f) }'

servers=()
trap 'kill "${servers[@]}" 2>/dev/null' EXIT
serve() { # folder port
  python3 web/serve.py "$1" --port "$2" >/dev/null 2>&1 &
  servers+=($!)
  sleep 1
}
echo "the page on cores $cores, phone at 780x360 CSS pixels x3 (2340x1080):"
serve "$page" 8097
taskset -c "$cores" node bench/web/page_bench.mjs http://127.0.0.1:8097/ 1 auto 0.5 1
if [ -n "${TODAY_PAGE:-}" ]; then
  echo "the older page on cores $cores at 2340x1080 CSS pixels x1 (it draws at a ratio of 1):"
  serve "$TODAY_PAGE" 8098
  PHONE=2340x1080x1 taskset -c "$cores" node bench/web/page_bench.mjs http://127.0.0.1:8098/ 1 none
fi
