#!/usr/bin/env bash
# Lane Dash in the browser.
#   scripts/web.sh build         installs what is missing, builds the wasm libraries once (kept in
#                                build-web/deps/), builds the game and leaves the site ready to
#                                serve in build-web/site/
#   scripts/web.sh serve [PORT]  serves build-web/site on http://127.0.0.1:PORT/ (default 8080)
#   scripts/web.sh test          runs the browser tests (headless Chromium) on the built site
#   scripts/web.sh bench         prints download size, time to the first frame, frames a second
#                                that reach the screen, and the web ÷ native frame time
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$root/build-web"
site="$out/site"
jobs="$(nproc)"
# Debian's emscripten runs its tools with the machine's node, which needs Debian's node modules.
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"

install_missing() {
  "$root/scripts/setup.sh" --web
}

build() {
  install_missing
  bash "$root/scripts/web/build_deps.sh"
  # GLM is headers only: the machine's copy serves the browser build too.
  mkdir -p "$out/deps/prefix/include"
  [ -d "$out/deps/prefix/include/glm" ] || cp -r /usr/include/glm "$out/deps/prefix/include/"

  # The page's font: only the glyphs the game's texts use.
  local data="$out/data"
  mkdir -p "$data"
  find "$data" -mindepth 1 ! -name lanedash.ttf -delete
  python3 "$root/scripts/web/font_text.py" "$root" >"$out/font-text.txt"
  /usr/bin/python3 -m fontTools.subset /usr/share/fonts/truetype/wqy/wqy-microhei.ttc \
    --font-number=0 --text-file="$out/font-text.txt" --output-file="$data/lanedash.ttf.new" \
    --layout-features='*' --no-hinting --desubroutinize 2>/dev/null
  if ! cmp -s "$data/lanedash.ttf.new" "$data/lanedash.ttf"; then
    mv "$data/lanedash.ttf.new" "$data/lanedash.ttf"
  else
    rm "$data/lanedash.ttf.new"
  fi

  emcmake cmake -S "$root" -B "$out/game" -DCMAKE_BUILD_TYPE=Release \
    -DLD_WEB_PREFIX="$out/deps/prefix" -DLD_WEB_DATA="$data" >/dev/null
  cmake --build "$out/game" -j"$jobs"

  rm -rf "$site.new"
  mkdir -p "$site.new"
  cp "$out/game/lanedash.js" "$out/game/lanedash.wasm" "$out/game/lanedash.data" "$site.new/"
  cp "$root"/src/app/web/{index.html,page.js,manifest.webmanifest,icon.svg} "$site.new/"
  for size in 192 512; do
    rsvg-convert -w "$size" -h "$size" "$root/src/app/web/icon.svg" -o "$site.new/icon-$size.png"
  done
  # The offline copy is named after this build, so a new build replaces the old one.
  local version
  version="$(cat "$site.new"/lanedash.{js,wasm,data} "$site.new"/{index.html,page.js} |
             sha256sum | cut -c1-16)"
  sed "s/@BUILD@/$version/" "$root/src/app/web/service-worker.js" >"$site.new/service-worker.js"
  # Precompressed copies for servers that send them (scripts/web/serve.py does).
  for f in "$site.new"/*.{js,wasm,data,html,webmanifest,svg}; do
    brotli -q 11 -k -f "$f"
    gzip -9 -k -f "$f"
  done
  rm -rf "$site"
  mv "$site.new" "$site"
  echo "web: site ready in $site ($(du -sh --apparent-size "$site" | cut -f1) with its compressed copies)"
}

node_packages() {
  (cd "$root/tests/web" && { [ -d node_modules/playwright-core ] || npm ci --no-audit --no-fund; })
}

case "${1:-}" in
  build) build ;;
  serve)
    [ -f "$site/index.html" ] || build
    exec python3 "$root/scripts/web/serve.py" "$site" "${2:-8080}"
    ;;
  test)
    install_missing
    [ -f "$site/index.html" ] || build
    node_packages
    exec node "$root/tests/web/run_tests.mjs" "$site"
    ;;
  bench)
    install_missing
    [ -f "$site/index.html" ] || build
    node_packages
    exec node "$root/tests/web/web_bench.mjs" "$site" "${@:2}"
    ;;
  *)
    sed -n '2,9p' "$0" | sed 's/^# \{0,1\}//'
    exit 2
    ;;
esac
