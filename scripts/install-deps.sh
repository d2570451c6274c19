#!/usr/bin/env bash
# Installs the Debian 12 packages the game builds and runs with. Safe to run again: it only
# calls apt-get when a package is missing.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libepoxy-dev libstb-dev
  xvfb xauth libgl1-mesa-dri mesa-utils fonts-dejavu-core fontconfig libfontconfig-dev
  libbullet-dev librecast-dev nlohmann-json3-dev rapidjson-dev libpugixml-dev libsqlite3-dev libcurl4-openssl-dev
  libglm-dev libspdlog-dev libcli11-dev libgtest-dev libgmock-dev libbenchmark-dev
  clang-format
  # The web build: the compiler, the tools that unpack and build Debian's source packages, and
  # the browser of its tests and brotli (the page's compressed files).
  emscripten dpkg-dev tcl python3 openssl chromium brotli
)

# The browser tests' client comes from the npm registry: npm is needed where node came alone.
command -v npm >/dev/null 2>&1 || packages+=(npm)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  sudo_cmd=()
elif command -v sudo >/dev/null 2>&1; then
  sudo_cmd=(sudo)
else
  echo "error: packages are missing (${missing[*]}) and neither root nor sudo is available" >&2
  exit 1
fi

"${sudo_cmd[@]}" apt-get update -q
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
