#!/usr/bin/env bash
# Installs what Lane Dash needs to build, run and test on Debian (bookworm or later). Packages that
# are already installed are skipped, so a set-up machine is left untouched and nothing is asked.
#
#   scripts/setup.sh [--release | --web]
#
# --release adds the tools that make and check the Debian package (scripts/release.sh, and the
# package step of scripts/test.sh); --web installs what the web build needs instead (scripts/web.sh).
set -euo pipefail

packages=(
  cmake g++ pkg-config
  libsdl2-dev libsdl2-ttf-dev zlib1g-dev
  libgles-dev libegl-dev libglm-dev libsqlite3-dev sqlite3
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-wqy-microhei xvfb xauth libgl1-mesa-dri
  openjdk-17-jdk-headless
  libcpp-httplib-dev nlohmann-json3-dev libssl-dev libpqxx-dev postgresql
)
if [[ "${1:-}" == "--release" ]]; then
  packages+=(dpkg-dev file lintian desktop-file-utils appstream librsvg2-bin)
elif [[ "${1:-}" == "--web" ]]; then
  # Only what the web build and its browser tests need (scripts/web.sh): emscripten with its
  # optimiser, Debian's source tools, the font and its cutter, compression, the icon's renderer and
  # the browser. The machine's own node, npm and tclsh do as well as Debian's.
  packages=(cmake emscripten binaryen dpkg-dev fonttools brotli librsvg2-bin libglm-dev
            fonts-wqy-microhei chromium python3)
  command -v node >/dev/null 2>&1 || packages+=(nodejs)
  command -v npm >/dev/null 2>&1 || packages+=(npm)
  command -v tclsh >/dev/null 2>&1 || packages+=(tcl)
elif [[ $# -gt 0 ]]; then
  echo "usage: $0 [--release | --web]" >&2
  exit 2
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: all packages present"
  exit 0
fi

if ! command -v apt-get >/dev/null 2>&1; then
  echo "setup: apt-get not found; install these packages by hand: ${missing[*]}" >&2
  exit 1
fi

sudo=()
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then
    sudo=(sudo)
  else
    echo "setup: not root and sudo is missing; install as root: ${missing[*]}" >&2
    exit 1
  fi
fi

echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
