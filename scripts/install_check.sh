#!/usr/bin/env bash
# Checks that the installed game plays: from a scratch root (the package unpacked into a temporary
# folder) and, with --system, installed on this machine with apt-get and removed again with
# dpkg -r. Each run of the game keeps its saves in a temporary XDG data folder (never the player's
# own), and after the removal the check sees those saves still there.
#
#   scripts/install_check.sh [--system] DEB
#
# --system needs root and a machine where lanedash is not installed already (an installed copy is
# left alone: only the scratch root is checked then). CI (CI=true) passes it.
set -euo pipefail

system=0
if [[ "${1:-}" == "--system" ]]; then
  system=1
  shift
fi
if [[ $# -ne 1 ]]; then
  echo "usage: $0 [--system] DEB" >&2
  exit 2
fi
deb="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
[[ -f "$deb" ]] || {
  echo "install check: no package at $1" >&2
  exit 1
}
version="$(dpkg-deb -f "$deb" Version)"
scratch="$(mktemp -d)"
installed_here=0
cleanup() {
  if [[ $installed_here -eq 1 ]]; then
    echo "install check: removing the package after a failure"
    dpkg -r lanedash >/dev/null || true
  fi
  rm -rf "$scratch"
}
trap cleanup EXIT

fail() {
  if [[ -s "$scratch/game.log" ]]; then
    echo "install check: the game's last messages:" >&2
    tail -n 20 "$scratch/game.log" >&2
  fi
  echo "install check: FAILED: $*" >&2
  exit 1
}

# Runs the game at $1 from the root folder (so nothing is found beside the working folder), with a
# home and an XDG data folder of the check's own; its log goes to game.log.
play() {
  (cd / && env -u LANEDASH_PREFS HOME="$scratch/home" XDG_DATA_HOME="$scratch/data" "$@" \
    2>"$scratch/game.log")
}

# The version, a headless autopilot run that saves, and a window under Xvfb that draws its menu.
check_game() {
  local game="$1" where="$2"
  local says
  says="$(play "$game" --version)" || fail "$where: --version exited with $?"
  [[ "$says" == "lanedash $version" ]] || fail "$where: --version says '$says', not 'lanedash $version'"
  local summary
  summary="$(play "$game" --headless --bot --scene "Game Play" --frames 600 --seed 3)" || fail "$where: headless run"
  echo "install check: $where: $summary"
  [[ -s "$scratch/data/lanedash/prefs.db" ]] ||
    fail "$where: the run kept no saves in \$XDG_DATA_HOME/lanedash/"
  local shot="$scratch/menu-$where.png"
  play xvfb-run -a -s "-screen 0 1280x1024x24" "$game" --frames 40 --size 450x800 \
    --screenshot "$shot" || fail "$where: the window did not open"
  [[ $(stat -c %s "$shot") -gt 10000 ]] || fail "$where: the menu's screenshot is empty"
  if [[ -n "${LD_INSTALL_SHOTS:-}" ]]; then cp "$shot" "$LD_INSTALL_SHOTS/"; fi
}

mkdir -p "$scratch/home" "$scratch/data" "$scratch/root"
dpkg-deb -x "$deb" "$scratch/root"
check_game "$scratch/root/usr/games/lanedash" scratch-root

if [[ $system -eq 1 ]]; then
  if [[ "$(id -u)" -ne 0 ]]; then fail "--system needs root"; fi
  if dpkg-query -W -f='${Status}' lanedash 2>/dev/null | grep -q "install ok installed"; then
    echo "install check: lanedash is installed on this machine already; left alone"
    exit 0
  fi
  rm -rf "$scratch/data"
  echo "=== install check: apt-get install $(basename "$deb")"
  installed_here=1
  DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
    -o DPkg::Lock::Timeout=300 "$deb" >"$scratch/apt.log" 2>&1 || {
    cat "$scratch/apt.log" >&2
    fail "apt-get install"
  }
  [[ -x /usr/games/lanedash ]] || fail "no /usr/games/lanedash after installing"
  check_game /usr/games/lanedash installed
  echo "=== install check: dpkg -r lanedash"
  dpkg -r lanedash >"$scratch/dpkg.log" 2>&1 || {
    cat "$scratch/dpkg.log" >&2
    fail "dpkg -r"
  }
  installed_here=0
  [[ ! -e /usr/games/lanedash ]] || fail "/usr/games/lanedash is still there after dpkg -r"
  [[ -s "$scratch/data/lanedash/prefs.db" ]] || fail "dpkg -r took the player's saves"
fi
echo "install check: passed"
