#!/usr/bin/env bash
# Installs what is missing, then builds and tests twice: a Release build and an
# AddressSanitizer/UndefinedBehaviorSanitizer build. The end-to-end window test runs under a
# virtual X server (xvfb-run), so no real display is needed. The Release build is then packaged
# and checked (lintian, the desktop and AppStream entries), and the package's game is run from a
# scratch root; in CI (CI=true, as root) the package is also installed, played and removed.
# Last, the web build is built and played in headless Chromium (scripts/web.sh; its libraries are
# built once and kept in build-web/deps/). LD_SKIP_WEB=1 leaves it out, and says so.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
jobs="$(nproc)"

"$root/scripts/setup.sh" --release

run_suite() {
  local build="$1"
  shift
  echo "=== configure $build ($*)"
  cmake -S "$root" -B "$build" "$@"
  echo "=== build $build"
  cmake --build "$build" -j"$jobs"
  echo "=== test $build"
  # xvfb-run gives the window test a display; -a picks a free server number.
  xvfb-run -a -s "-screen 0 1280x1024x24" \
    ctest --test-dir "$build" --output-on-failure -j"$jobs" --timeout 900
}

run_suite "$root/build-release" -DCMAKE_BUILD_TYPE=Release
echo "=== package build-release"
"$root/scripts/package.sh" "$root/build-release" "$root/build-release/package"
deb=("$root"/build-release/package/lanedash_*.deb)
install_args=()
if [[ "${CI:-}" == "true" ]]; then install_args=(--system); fi
"$root/scripts/install_check.sh" "${install_args[@]}" "${deb[0]}"
ASAN_OPTIONS="detect_leaks=1:abort_on_error=1" UBSAN_OPTIONS="print_stacktrace=1" \
  run_suite "$root/build-sanitize" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLD_SANITIZE=ON
if [ "${LD_SKIP_WEB:-0}" = 1 ]; then
  echo "=== web build and browser tests SKIPPED (LD_SKIP_WEB=1)"
else
  echo "=== web build"
  "$root/scripts/web.sh" build
  echo "=== browser tests"
  "$root/scripts/web.sh" test
fi
echo "=== all tests passed"
