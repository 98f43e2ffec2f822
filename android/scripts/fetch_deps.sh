#!/usr/bin/env bash
# Puts the native libraries' sources where android/app/jni/CMakeLists.txt expects them, at the
# versions the README names, and SDL's Java activity where Gradle compiles it. Run once, on the
# machine with the Android tools (needs curl, tar, unzip and git for SDL_ttf's bundled FreeType).
# Not run where the game is developed.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
jni="$here/app/jni"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

fetch() {  # name url folder-inside-archive
  local name="$1" url="$2" inner="$3"
  if [ -d "$jni/$name" ]; then echo "fetch_deps: $name already present"; return; fi
  echo "fetch_deps: $name from $url"
  curl -fsSL "$url" -o "$tmp/$name.archive"
  case "$url" in
    *.zip) unzip -q "$tmp/$name.archive" -d "$tmp/$name" ;;
    *) mkdir -p "$tmp/$name" && tar -xf "$tmp/$name.archive" -C "$tmp/$name" ;;
  esac
  mv "$tmp/$name/$inner" "$jni/$name"
}

fetch SDL https://github.com/libsdl-org/SDL/releases/download/release-2.26.5/SDL2-2.26.5.tar.gz SDL2-2.26.5
fetch SDL_ttf https://github.com/libsdl-org/SDL_ttf/releases/download/release-2.20.2/SDL2_ttf-2.20.2.tar.gz SDL2_ttf-2.20.2
fetch sqlite https://www.sqlite.org/2022/sqlite-amalgamation-3400100.zip sqlite-amalgamation-3400100
fetch glm https://github.com/g-truc/glm/releases/download/0.9.9.8/glm-0.9.9.8.zip glm

# SDL_ttf's FreeType lives in a submodule the release archive leaves empty.
if [ ! -f "$jni/SDL_ttf/external/freetype/CMakeLists.txt" ]; then
  (cd "$jni/SDL_ttf/external" && ./download.sh)
fi

# SDL's Java side, which LaneDashActivity extends.
java="$here/app/src/main/java/org/libsdl/app"
if [ ! -d "$java" ]; then
  mkdir -p "$java"
  cp "$jni/SDL/android-project/app/src/main/java/org/libsdl/app/"*.java "$java/"
fi

# The font, read from the APK's assets at run time.
assets="$here/app/src/main/assets"
mkdir -p "$assets"
if [ ! -f "$assets/wqy-microhei.ttc" ]; then
  cp /usr/share/fonts/truetype/wqy/wqy-microhei.ttc "$assets/" 2>/dev/null || {
    echo "fetch_deps: copy wqy-microhei.ttc (Debian package fonts-wqy-microhei) into $assets" >&2
    exit 1
  }
fi
echo "fetch_deps: done"
