#!/usr/bin/env bash
# Makes the Debian package from a Release build folder that is already built, and checks it: the
# version agrees in CMake, CHANGELOG.md and the AppStream entry; lintian reports no error; the
# desktop entry passes desktop-file-validate and the AppStream entry `appstreamcli validate`.
#
#   scripts/package.sh BUILD_DIR OUT_DIR
#
# Leaves OUT_DIR/lanedash_<version>_<arch>.deb (in place of any lanedash_*.deb there before) and
# prints its path as the last line. The tools come from `scripts/setup.sh --release`.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
if [[ $# -ne 2 ]]; then
  echo "usage: $0 BUILD_DIR OUT_DIR" >&2
  exit 2
fi
build="$(cd "$1" && pwd)"
mkdir -p "$2"
out="$(cd "$2" && pwd)"

fail() {
  echo "package: FAILED: $*" >&2
  exit 1
}

for tool in cpack lintian desktop-file-validate appstreamcli dpkg-shlibdeps dpkg-deb rsvg-convert; do
  command -v "$tool" >/dev/null || fail "$tool is missing (scripts/setup.sh --release installs it)"
done
cache="$build/CMakeCache.txt"
[[ -f "$cache" ]] || fail "$build is not a configured build folder"
grep -qx 'CMAKE_BUILD_TYPE:STRING=Release' "$cache" || fail "$build is not a Release build"
if grep -qx 'LD_SANITIZE:BOOL=ON' "$cache"; then fail "$build is a sanitizer build"; fi
[[ -x "$build/lanedash" ]] || fail "$build has no lanedash (build it first)"

# One version everywhere: CMake's, the changelog's newest entry and the AppStream entry's newest
# release, on the same day.
version="$("$build/lanedash" --version | sed -n 's/^lanedash //p')"
date="$(sed -n 's/^set(LD_RELEASE_DATE \([0-9-]*\)).*/\1/p' "$root/CMakeLists.txt")"
[[ -n "$version" && -n "$date" ]] || fail "no version or release date in the build"
changelog_top="$(grep -m1 '^## ' "$root/CHANGELOG.md" || true)"
[[ "$changelog_top" == "## $version ($date)" ]] ||
  fail "CHANGELOG.md's newest entry is '$changelog_top', not '## $version ($date)'"
metainfo="$root/packaging/org.lanedash.LaneDash.metainfo.xml.in"
release_top="$(grep -m1 -o '<release [^>]*>' "$metainfo" || true)"
[[ "$release_top" == "<release version=\"$version\" date=\"$date\">" ]] ||
  fail "the AppStream entry's newest release is '$release_top', not $version of $date"

echo "=== package: cpack in $build"
rm -f "$build"/lanedash_*.deb
(cd "$build" && cpack -G DEB) || fail "cpack"
debs=("$build"/lanedash_"$version"_*.deb)
[[ -f "${debs[0]}" ]] || fail "cpack made no lanedash_${version}_*.deb"
deb="${debs[0]}"
rm -f "$out"/lanedash_*.deb
cp "$deb" "$out/"
deb="$out/$(basename "$deb")"

echo "=== package: lintian"
# Lintian exits non-zero on an error among its findings (--fail-on error) or when it could not
# check; it warns that it runs as root (CI does), which is no finding.
lintian_status=0
lintian_out="$(lintian --info --fail-on error "$deb" 2>&1)" || lintian_status=$?
lintian_out="$(grep -v 'running with root privileges' <<<"$lintian_out" || true)"
[[ -z "$lintian_out" ]] || echo "$lintian_out"
[[ $lintian_status -eq 0 ]] || fail "lintian (status $lintian_status): an error among its findings, or no check"

echo "=== package: desktop entry and AppStream entry, as installed"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
dpkg-deb -x "$deb" "$scratch"
desktop-file-validate "$scratch/usr/share/applications/lanedash.desktop" || fail "desktop entry"
# --no-net: the homepage and the screenshot are not fetched (the machines reach no web site).
appstreamcli validate --no-net "$scratch/usr/share/metainfo/org.lanedash.LaneDash.metainfo.xml" ||
  fail "AppStream entry"
for size in 16x16 32x32 48x48 64x64 128x128 256x256 scalable; do
  ls "$scratch/usr/share/icons/hicolor/$size/apps/lanedash."* >/dev/null 2>&1 ||
    fail "no $size icon in the package"
done
[[ -f "$scratch/usr/share/man/man6/lanedash.6.gz" ]] || fail "no manual page in the package"
depends="$(dpkg-deb -f "$deb" Depends)"
for needed in fonts-wqy-microhei libsdl2-2.0-0 libsqlite3-0; do
  grep -q "$needed" <<<"$depends" || fail "the package does not depend on $needed: $depends"
done
echo "package: $(basename "$deb"): Depends: $depends"
echo "$deb"
