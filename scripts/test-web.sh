#!/usr/bin/env bash
# The web build's tests: builds the libraries (once per machine) and the web preset, then
#  1. the node build plays levels of every kind beside the desktop build (DESKTOP_GAME, the dev
#     build's busgame): the same state hashes, the same steps at the same game times;
#  2. Chromium emulating a phone plays the page (web/tests/phone.test.mjs), checks what keeps
#     it light: download, memory, render scale (web/tests/light.test.mjs), and uses it as a
#     phone's app: background, screen, fingers, sensor, vibration, installed and offline
#     (web/tests/phone-app.test.mjs);
#  3. the saved progress survives reloads, a reopened browser and browser kills, and storage the
#     browser refuses leaves the game playing (web/tests/storage.test.mjs).
# Screenshots and figures go to build/web/test-out.
set -euo pipefail
cd "$(dirname "$0")/.."
desktop_game="${1:-build/dev/busgame}"
[ -x "$desktop_game" ] || { echo "error: no desktop game at $desktop_game (build the dev preset first)" >&2; exit 1; }

started=$SECONDS
prefix=$(bash scripts/build-web-deps.sh | tail -n1)
echo "web tests: libraries ready in $((SECONDS - started)) s"
export NODE_PATH=/usr/share/nodejs
cmake --preset web -DBUSGAME_WEB_PREFIX="$prefix" >/dev/null
cmake --build --preset web
echo "web tests: web build ready at $((SECONDS - started)) s"

out=build/web/test-out
rm -rf "$out" && mkdir -p "$out"
node_game=build/web/busgame-node.js

# One play on both builds; its printed steps (game times included) must be the same.
plays=(
  "--play Career 0 --state-hash"
  "--play Parking 2 --state-hash"
  "--play Highway 1 --state-hash"
  "--play Multiplayer 0 --state-hash"
  "--play Offroad 0"
  "--play FunMode ch1"
  "--play Overload 7"
)
compare_play() {
  local args=$1 name
  name=$(echo "$args" | tr -c 'A-Za-z0-9\n' '_')
  # shellcheck disable=SC2086  # the play's words are separate arguments
  "$desktop_game" $args >"$out/$name.desktop" 2>/dev/null || true
  # shellcheck disable=SC2086
  node "$node_game" $args >"$out/$name.node" 2>/dev/null || true
  if diff -u "$out/$name.desktop" "$out/$name.node" >"$out/$name.diff"; then
    echo "ok   node plays as the desktop: $args ($(tail -n1 "$out/$name.node"))"
  else
    echo "FAIL node plays unlike the desktop: $args"
    cat "$out/$name.diff"
    return 1
  fi
}
failed=0
pids=()
for args in "${plays[@]}"; do
  compare_play "$args" &
  pids+=($!)
  if [ ${#pids[@]} -ge 2 ]; then
    wait "${pids[0]}" || failed=1
    pids=("${pids[@]:1}")
  fi
done
for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
echo "web tests: node plays done at $((SECONDS - started)) s"

(cd web/tests && npm ci --no-audit --no-fund --silent)
node web/tests/phone.test.mjs build/web/page "$desktop_game" "$out" || failed=1
node web/tests/light.test.mjs build/web/page "$out" || failed=1
node web/tests/phone-app.test.mjs build/web/page "$out" || failed=1
echo "web tests: phone, light and app checks done at $((SECONDS - started)) s"
node web/tests/storage.test.mjs build/web/page "$out" || failed=1
echo "web tests: done in $((SECONDS - started)) s"
exit $failed
