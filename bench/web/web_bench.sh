#!/usr/bin/env bash
# Figures of the web build, after `cmake --build --preset web` and `cmake --build --preset
# release`: the page's download (as served and gzip-compressed), the node build's speed on
# Career 0 beside the desktop's on the same core (whole processes, best of 3), and the page in a
# phone-emulating Chromium (bench/web/page_bench.mjs). CORE picks the core (default 1).
set -euo pipefail
cd "$(dirname "$0")/../.."
core="${CORE:-1}"
page=build/web/page
echo "download (bytes, as served / gzip -9):"
total=0; total_gz=0
for file in index.html busgame-page.js busgame.js busgame.worker.js busgame.wasm busgame.data; do
  size=$(stat -c %s "$page/$file"); gz=$(gzip -9 -c "$page/$file" | wc -c)
  total=$((total + size)); total_gz=$((total_gz + gz))
  printf "  %-18s %10d %10d\n" "$file" "$size" "$gz"
done
printf "  %-18s %10d %10d\n" "all" "$total" "$total_gz"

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

python3 build/web/page/serve.py "$page" --port 8097 >/dev/null 2>&1 &
server=$!
trap 'kill $server' EXIT
sleep 1
node bench/web/page_bench.mjs http://127.0.0.1:8097/ 3
