#!/bin/sh
# Writes FILE.gz (gzip -9) and FILE.br (brotli, best) beside each file the page fetches in DIR,
# for a server that sends a compressed copy to a browser that accepts it.
#   compress-page.sh DIR
set -eu
cd "$1"
for file in index.html busgame-page.js page-lifecycle.js page-storage.js busgame.js busgame.worker.js \
  busgame.wasm busgame.data; do
  [ -f "$file" ] || continue
  gzip -9 -n -c "$file" >"$file.gz"
  if command -v brotli >/dev/null 2>&1; then brotli -f -q 11 -o "$file.br" "$file"; fi
done
