#!/usr/bin/env bash
# Makes a release into dist/ (emptied first): the Debian package lanedash_<version>_<arch>.deb,
# checked as scripts/package.sh does and played from a scratch root; when the tree has the web
# build (scripts/web.sh), its site as lanedash-web_<version>.zip; and SHA256SUMS of them.
#
#   scripts/release.sh [--web]
#
# The package is built in build-package/ (Release, the game alone: no tests or benchmarks). The web
# site is zipped from build-web/site/ as it stands; --web builds it first (`scripts/web.sh build`,
# which takes a while). Without --web and with no site built, the release has no web zip and
# says so.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
web=0
for arg in "$@"; do
  case "$arg" in
    --web) web=1 ;;
    *)
      echo "usage: $0 [--web]" >&2
      exit 2
      ;;
  esac
done

"$root/scripts/setup.sh" --release
build="$root/build-package"
dist="$root/dist"
echo "=== release: configure and build $build"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DLD_SANITIZE=OFF -DLD_BUILD_TESTS=OFF \
  -DLD_BUILD_BENCH=OFF -DLD_BUILD_JNI=OFF
cmake --build "$build" -j"$(nproc)"
version="$("$build/lanedash" --version | sed -n 's/^lanedash //p')"

rm -rf "$dist"
mkdir -p "$dist"
"$root/scripts/package.sh" "$build" "$dist"
debs=("$dist"/lanedash_"$version"_*.deb)
"$root/scripts/install_check.sh" "${debs[0]}"

made=("$(basename "${debs[0]}")")
if [[ -f "$root/scripts/web.sh" ]]; then
  if [[ $web -eq 1 ]]; then
    echo "=== release: scripts/web.sh build"
    bash "$root/scripts/web.sh" build
  fi
  site="$root/build-web/site"
  if [[ -d "$site" && -n "$(ls -A "$site")" ]]; then
    zip="lanedash-web_$version.zip"
    (cd "$root/build-web" && cmake -E tar cf "$dist/$zip" --format=zip site)
    made+=("$zip")
    if [[ $web -eq 0 ]]; then
      echo "release: zipped the web site as it was already built in build-web/site/" \
        "(newest file $(find "$site" -type f -printf '%TY-%Tm-%Td %TH:%TM\n' | sort | tail -n 1));" \
        "pass --web to build it anew"
    fi
  elif [[ $web -eq 1 ]]; then
    echo "release: FAILED: scripts/web.sh build left nothing in build-web/site/" >&2
    exit 1
  else
    echo "release: no web site in build-web/site/ yet: the release has no web zip" \
      "(pass --web to build it)"
  fi
elif [[ $web -eq 1 ]]; then
  echo "release: FAILED: --web, but this tree has no web build (scripts/web.sh)" >&2
  exit 1
else
  echo "release: this tree has no web build (scripts/web.sh): the release is the package alone"
fi

(cd "$dist" && sha256sum "${made[@]}" >SHA256SUMS)
echo "=== release $version in $dist:"
(cd "$dist" && ls -l "${made[@]}" SHA256SUMS && cat SHA256SUMS)
