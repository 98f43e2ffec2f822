#!/usr/bin/env bash
# Takes the game's screenshot set from the real program: the main menu and each of its screens,
# the runner before the start, running, jumping and rolling, runs on the track with every kind of
# obstacle, the town's hammer, the game-over panel (and with its gems doubled), the pause panel,
# its countdown and its settings, the notice of a second copy of the game that does not save, and
# the menus, the HUD and the pause panel in English, the world leaderboard (from a server of the
# build on loopback), at a 450x800 and a 720x1280 window, and the web build's page in a browser when
# it is built. Builds nothing.
#
#   scripts/screenshots.sh OUT_DIR [BUILD_DIR]
#
# BUILD_DIR defaults to build-release/ (the program BUILD_DIR/lanedash). Without an X display the
# program runs under xvfb-run. Every shot is a fixed number of frames of 1/60 s from a fixed seed,
# driven by an input script from scripts/shots/ or by the autopilot, so the set is the same each
# time. A software renderer draws about 20 frames a second: the whole set takes a few minutes.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/.." && pwd)"
if [[ $# -lt 1 || $# -gt 2 ]]; then
  echo "usage: $0 OUT_DIR [BUILD_DIR]" >&2
  exit 2
fi
out="$1"
build="${2:-$root/build-release}"
game="$build/lanedash"
shots="$here/shots"
if [[ ! -x "$game" ]]; then
  echo "$0: no program at $game (build it first, or name the build folder)" >&2
  exit 1
fi
mkdir -p "$out"
out="$(cd "$out" && pwd)"
# Fresh saves speak the system's language: the set is taken in 中文 (the English shots below store
# the language first), whatever this machine's locale is.
unset LC_ALL LC_MESSAGES
export LANG=zh_CN.UTF-8

run() {
  if [[ -n "${DISPLAY:-}" ]]; then
    "$@"
  else
    xvfb-run -a -s "-screen 0 1280x1024x24" "$@"
  fi
}

# name       frames  seed  driver (an input script of scripts/shots/, or "bot")
#
# prestart   the view before the first tap: the runner, the prompt, the track ahead
# run        the autopilot's run: red and green trains side by side, a gem, coin rows, the HUD
# track      a ramp train leading onto red trains, a large barricade, the track bending away
# track2     a small barricade ahead, a green train alongside, a red one beyond
# jump       mid-jump, knees tucked, the shadow left on the ground
# roll       rolling low under the line of sight
# crash      the moment after running into a train's front: the fall, before the summary
# pause      the pause panel over the frozen run (the pause key, a second into the run)
# countdown  the 3-2-1 after resuming, on "2", the HUD back over the still run
# pause-settings  the settings opened from the pause panel (its buttons pressed where they show)
# over-long  the game-over panel after a run down the centre lane into a barricade
# over       a second, short run into a train: the totals now hold both runs
#
# A driver "ui:SCRIPT" is a script of presses on the 720x1280 reference canvas, scaled to each size.
readonly SET=(
  "prestart 20 1 -"
  "run 300 17 bot"
  "track 318 19 bot"
  "track2 338 1 bot"
  "jump 56 1 jump.txt"
  "roll 49 1 roll.txt"
  "crash 110 1 crash.txt"
  "pause 80 1 pause.txt"
  "countdown 160 1 countdown.txt"
  "pause-settings 100 1 ui:pause-settings.txt"
  "over-long 470 1 start.txt"
  "over 190 1 crash.txt"
)

# The town's hammer, each shot in saves of its own (the set's totals are left as they are). The
# seeds put a block with a barricade beside the hammer's row on the first town: "Centre Ramp"
# (seed 14) and "Split" (seed 12).
#
# name         frames  seed  (the autopilot runs)
# hammer       from the roofs of the centre trains: the hammer swung out over the right lane, its
#              cell cleared, the left lane's barricade of that row standing, a knocked barricade
#              at its foot against the wall
# hammer-lane  from the right lane itself: the hammer out over the runner's lane ahead
readonly PROPS_SET=(
  "hammer 536 14"
  "hammer-lane 540 12"
)

# The main menu's screens. Their scripts (scripts/shots/menu/) press buttons at positions given on
# the 720x1280 reference canvas; they are scaled to each window size here.
#
# name              frames  script of scripts/shots/menu/ ("-": none)
readonly MENU_SET=(
  "menu 40 -"
  "menu-upgrades 40 upgrades.txt"
  "menu-characters 80 characters.txt"
  "menu-missions 40 missions.txt"
  "menu-signin 40 signin.txt"
  "menu-leaderboard 40 leaderboard.txt"
  "menu-settings 40 settings.txt"
  "menu-exit 80 exit.txt"
  "menu-focus 40 focus.txt"
)

# Runs the game for one shot, writing OUT_DIR/NAME-SIZE.png and its log; a failure ends the set.
shoot() {
  local name="$1" size="$2"
  shift 2
  local file="$out/$name-$size.png"
  if ! run "$game" "$@" --screenshot "$file" >"$out/$name-$size.log" 2>&1; then
    echo "$0: $name at $size failed; see $out/$name-$size.log" >&2
    exit 1
  fi
  echo "$file"
}

# Writes a menu script placed from 720x1280 onto WxH the way the interface is: one scale for both
# axes (the smaller fit), each press kept at its distance from the edge or centre its button hangs
# from. A press line may name that place in a comment ("# top-left", "# middle", "# top"); it is
# the bottom centre otherwise. In a portrait phone shape every place gives the same point.
scaled_script() {
  local script="$1" width="$2" height="$3"
  awk -v W="$width" -v H="$height" '
    BEGIN { s = (W / 720 < H / 1280) ? W / 720 : H / 1280 }
    function px(x, h) {
      return h == "left" ? x * s : h == "right" ? W - (720 - x) * s : W / 2 + (x - 360) * s
    }
    function py(y, v) { return v == "top" ? H - (1280 - y) * s : v == "middle" ? H / 2 + (y - 640) * s : y * s }
    $2 == "down" || $2 == "move" || $2 == "up" {
      v = "bottom"; h = "centre"
      if ($5 == "#" && $6 != "") { n = split($6, part, "-"); v = part[1]; if (n > 1) h = part[2] }
      printf "%s %s %d %d\n", $1, $2, px($3, h), py($4, v); next
    }
    { print }' "$script"
}

# Adds to `args` what a shot's driver asks for: "bot" the autopilot, "-" nothing, "ui:SCRIPT" or
# "menu/SCRIPT" a script of presses on the reference canvas scaled to SIZE (written as
# OUT_DIR/NAME-SIZE.input), anything else an input script of scripts/shots/ as it stands.
driver_args() {
  local name="$1" size="$2" driver="$3"
  case "$driver" in
    bot) args+=(--bot) ;;
    -) ;;
    ui:* | menu/*)
      local scaled="$out/$name-$size.input"
      scaled_script "$shots/${driver#ui:}" "${size%x*}" "${size#*x}" >"$scaled"
      args+=(--input "$scaled")
      ;;
    *) args+=(--input "$shots/$driver") ;;
  esac
}

# The menu also at a landscape desktop window.
for size in 450x800 720x1280 1280x720; do
  prefs="$out/prefs-menu-$size.db"
  rm -f "$prefs" "$prefs-wal" "$prefs-shm"
  for shot in "${MENU_SET[@]}"; do
    read -r name frames script <<<"$shot"
    args=(--scene "Main Menu" --frames "$frames" --seed 1 --size "$size" --prefs "$prefs")
    if [[ "$script" != "-" ]]; then
      scaled="$out/$name-$size.input"
      scaled_script "$shots/menu/$script" "${size%x*}" "${size#*x}" >"$scaled"
      args+=(--input "$scaled")
    fi
    shoot "$name" "$size" "${args[@]}"
  done
  rm -f "$prefs" "$prefs-wal" "$prefs-shm"
done

# The world leaderboard: a lanedash-board of this build on loopback (a store of its own in
# OUT_DIR), given real runs by headless autopilot sessions of eight players (each its own saves,
# its name set in them first), then the leaderboard of one of them, all time and this week, and
# its board name being changed. Left
# out when the build has no server.
readonly WORLD_PLAYERS=("Mei" "Juno_77" "Dash Kid" "Ollie" "Sam-3" "Rin" "Tomo" "Ava")
if [[ -x "$build/lanedash-board" ]]; then
  world="$out/world"
  rm -rf "$world"
  mkdir -p "$world"
  "$build/lanedash-board" --listen 127.0.0.1:0 --store "sqlite:$world/board.db" >"$world/server.log" 2>&1 &
  server=$!
  for _ in $(seq 50); do
    grep -q "^listening on" "$world/server.log" && break
    sleep 0.1
  done
  port="$(sed -n 's/^listening on 127.0.0.1:\([0-9]*\)$/\1/p' "$world/server.log")"
  if [[ -z "$port" ]]; then
    echo "$0: the world leaderboard did not start; see $world/server.log" >&2
    kill "$server" 2>/dev/null || true
    exit 1
  fi
  for i in "${!WORLD_PLAYERS[@]}"; do
    mkdir -p "$world/p$i"
    sqlite3 "$world/p$i/prefs.db" "CREATE TABLE world_board_identity (key TEXT PRIMARY KEY,
      value TEXT NOT NULL); INSERT INTO world_board_identity VALUES ('name', '${WORLD_PLAYERS[$i]}');"
    "$game" --headless --bot-tires 40 --seed $(((i + 1) * 7)) --frames 9000 --scene "Game Play" \
      --prefs "$world/p$i/prefs.db" --board "http://127.0.0.1:$port" >"$world/p$i.log" 2>&1
  done
  for size in 450x800 720x1280; do
    for shot in "menu-world world.txt" "menu-world-week world-week.txt" \
      "menu-world-name world-name.txt"; do
      read -r name script <<<"$shot"
      rm -rf "$world/shot"
      cp -r "$world/p0" "$world/shot"
      scaled="$out/$name-$size.input"
      scaled_script "$shots/menu/$script" "${size%x*}" "${size#*x}" >"$scaled"
      shoot "$name" "$size" --scene "Main Menu" --frames 85 --seed 1 --size "$size" \
        --prefs "$world/shot/prefs.db" --input "$scaled"
    done
  done
  kill "$server" 2>/dev/null || true
  wait "$server" 2>/dev/null || true
  rm -rf "$world"
fi

# The game-over panel once the run's gems have been doubled (a script of the reference canvas,
# scaled like the menu's), and the notice a second copy of the game shows: another process holds
# the store's lock (a record lock on prefs.db.lock, the kind a running copy holds, taken by a
# small Python holder) while the menu and a run are shot.
#
# name           frames  scene (_ for a space)  driver (as in SET)
readonly STORE_SET=(
  "over-doubled  600     Game_Play              ui:doubled.txt"
  "notice-menu   40      Main_Menu              -"
  "notice-run    300     Game_Play              bot"
)

for size in 450x800 720x1280; do
  prefs="$out/prefs-store-$size.db"
  rm -f "$prefs" "$prefs-wal" "$prefs-shm" "$prefs.lock"
  holder=""
  for shot in "${STORE_SET[@]}"; do
    read -r name frames scene driver <<<"$shot"
    args=(--scene "${scene//_/ }" --frames "$frames" --seed 1 --size "$size" --prefs "$prefs")
    driver_args "$name" "$size" "$driver"
    if [[ "$name" == notice-* && -z "$holder" ]]; then
      python3 -c 'import fcntl, sys, time
f = open(sys.argv[1], "a+")
fcntl.lockf(f, fcntl.LOCK_EX)
time.sleep(3600)' "$prefs.lock" &
      holder=$!
      sleep 0.3
    fi
    shoot "$name" "$size" "${args[@]}"
  done
  if [[ -n "$holder" ]]; then
    kill "$holder" 2>/dev/null || true
    wait "$holder" 2>/dev/null || true
  fi
  rm -f "$prefs" "$prefs-wal" "$prefs-shm" "$prefs.lock"
done

for size in 450x800 720x1280; do
  for shot in "${PROPS_SET[@]}"; do
    read -r name frames seed <<<"$shot"
    prefs="$out/prefs-props-$size.db"
    rm -f "$prefs" "$prefs-wal" "$prefs-shm"
    shoot "$name" "$size" --scene "Game Play" --frames "$frames" --seed "$seed" --size "$size" \
      --prefs "$prefs" --bot
    rm -f "$prefs" "$prefs-wal" "$prefs-shm" "$out/last-run.txt"
  done
done

for size in 450x800 720x1280; do
  # One saved-progress file per size, fresh each time: the game-over totals add up the runs of
  # this set only.
  prefs="$out/prefs-$size.db"
  rm -f "$prefs" "$prefs-wal" "$prefs-shm"
  for shot in "${SET[@]}"; do
    read -r name frames seed driver <<<"$shot"
    args=(--scene "Game Play" --frames "$frames" --seed "$seed" --size "$size" --prefs "$prefs")
    driver_args "$name" "$size" "$driver"
    shoot "$name" "$size" "${args[@]}"
  done
  # menu-leaderboard-runs: back on the menu after the set's runs, whose best the menu's start has
  # posted, the leaderboard (signed in on the way) lists it.
  scaled="$out/menu-leaderboard-runs-$size.input"
  scaled_script "$shots/menu/leaderboard.txt" "${size%x*}" "${size#*x}" >"$scaled"
  shoot menu-leaderboard-runs "$size" --scene "Main Menu" --frames 40 --seed 1 --size "$size" \
    --prefs "$prefs" --input "$scaled"
  # replay: the last run of the set (kept as last-run.txt beside the saves) watched again, with
  # the replay mark over the HUD.
  shoot replay "$size" --frames 60 --size "$size" --prefs "$prefs" --input "$out/last-run.txt"
  rm -f "$prefs" "$prefs-wal" "$prefs-shm" "$out/last-run.txt"
done

# The settings beyond the sound, each switched on from the settings panel (a menu script) in saves
# of its own, then what it changes: the colour-safe palette and reduced motion on the track of the
# "run" and "track" shots, English on the settings screen (built again there) and the HUD, larger text on
# the settings panel. The palette and
# the default are also shown as a viewer without working green or red cones sees them, by
# scripts/colour_vision.py (which prints the contrast between the two trains' sides).
#
# setting  menu script   then: name frames seed driver
readonly SETTINGS_SET=(
  "palette  palette.txt  palette 300 17 bot"
  "reduced  reduced.txt  reduced-motion 318 19 bot"
  "english  english.txt  run-english 300 17 bot"
  "large    large.txt    -"
)

for size in 450x800 720x1280; do
  for entry in "${SETTINGS_SET[@]}"; do
    read -r setting script name frames seed driver <<<"$entry"
    prefs="$out/prefs-$setting-$size.db"
    rm -f "$prefs" "$prefs-wal" "$prefs-shm"
    scaled="$out/menu-$setting-$size.input"
    scaled_script "$shots/menu/$script" "${size%x*}" "${size#*x}" >"$scaled"
    shoot "menu-$setting" "$size" --scene "Main Menu" --frames 40 --seed 1 --size "$size" \
      --prefs "$prefs" --input "$scaled"
    if [[ "$name" != "-" ]]; then
      shoot "$name" "$size" --scene "Game Play" --frames "$frames" --seed "$seed" --size "$size" \
        --prefs "$prefs" --bot
    fi
    rm -f "$prefs" "$prefs-wal" "$prefs-shm" "$out/last-run.txt"
  done
  for name in run palette; do
    python3 "$here/colour_vision.py" "$out/$name-$size.png" >"$out/$name-$size-vision.log"
    cat "$out/$name-$size-vision.log"
  done
done

# The character screen and a run with each character. Saves seeded with gems (sqlite3, in the same
# table the game keeps) let the scripts of scripts/shots/characters/ buy: each character owned and
# not, an outfit tried on, the gem shop of a player short of gems, then the second character bought
# and run with (run, jump, roll, game over), then the third.
#
# name                 frames  script  (saves: "fresh" has no gems, "rich" 1000)
readonly CHARACTER_MENU_SET=(
  "fresh menu-char-shop 110 buy.txt"
  "rich menu-char-dash 70 open.txt"
  "rich menu-char-juno 90 next.txt"
  "rich menu-char-moko 140 next2.txt"
  "rich menu-char-outfit 70 outfit.txt"
  "rich menu-char-juno-owned 110 buy.txt"
  "run juno"
  "rich menu-char-moko-owned 110 buy.txt"
  "run moko"
)

# Copies a saves file with its write-ahead log, if it has one.
copy_saves() {
  rm -f "$2" "$2-wal" "$2-shm"
  cp "$1" "$2"
  if [[ -f "$1-wal" ]]; then cp "$1-wal" "$2-wal"; fi
}

for size in 450x800 720x1280; do
  for kind in fresh rich; do
    db="$out/prefs-char-$kind-$size.db"
    rm -f "$db" "$db-wal" "$db-shm"
    gems=0
    [[ "$kind" == rich ]] && gems=1000
    sqlite3 "$db" "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL,
                   value INTEGER NOT NULL); INSERT INTO prefs VALUES ('TotalDiamonds', 0, $gems);"
  done
  for entry in "${CHARACTER_MENU_SET[@]}"; do
    read -r kind name frames script <<<"$entry"
    if [[ "$kind" == run ]]; then
      # A run with the character just bought: its own saves, copied so the run changes nothing.
      db="$out/prefs-char-run-$size.db"
      rm -f "$db" "$db-wal" "$db-shm"
      copy_saves "$out/prefs-char-rich-$size.db" "$db"
      shoot "$name-run" "$size" --scene "Game Play" --frames 300 --seed 17 --size "$size" \
        --prefs "$db" --bot
      for move in "jump 56 jump.txt" "roll 49 roll.txt" "over 190 crash.txt"; do
        read -r shot count input <<<"$move"
        copy_saves "$out/prefs-char-rich-$size.db" "$db"
        shoot "$name-$shot" "$size" --scene "Game Play" --frames "$count" --seed 1 \
          --size "$size" --prefs "$db" --input "$shots/$input"
      done
      rm -f "$db" "$db-wal" "$db-shm" "$out/last-run.txt"
      continue
    fi
    scaled="$out/$name-$size.input"
    scaled_script "$shots/characters/$script" "${size%x*}" "${size#*x}" >"$scaled"
    shoot "$name" "$size" --scene "Main Menu" --frames "$frames" --seed 1 --size "$size" \
      --prefs "$out/prefs-char-$kind-$size.db" --input "$scaled"
  done
  rm -f "$out"/prefs-char-*-"$size".db*
done

# Power-ups and the daily word, on a fixed local date (--now). "fresh": a store of its own for the
# shot; "done": a copy of a store in which a first headless run (seed 2) has collected the whole
# day's word, so that every power-up slot gets a power-up and the menu shows the countdown; "rich":
# a fresh store holding the coins for every upgrade level.
#
# name            scene  frames seed store  driver (as in SET; "menu/..." a menu script)
# letter          a letter of the day's word standing in the runner's lane ahead
# word-row        the run's word row just after the first letter: one green, the rest grey
# magnet          the magnet in hand, coins streaming in from ahead
# jetpack         the jetpack flight at its height
# boom-stick      the boom stick ride (the runner's body hidden, the rider on the board)
# unicorn         the unicorn ride
# coin-line       the flight's line of coins in the sky ahead
# menu-word       the main menu's word row after that run
# menu-timer      the main menu's countdown once the word is complete
# upgrades-full   the upgrades screen with every track bought to its last level
# no-coins        the not-enough-coins notice on the upgrades screen
readonly NOW="2026-12-24T18:00:00"
readonly POWER_SET=(
  "letter play 797 2 fresh bot"
  "word-row play 835 2 fresh bot"
  "magnet play 845 18 done bot"
  "jetpack play 905 1 done bot"
  "boom-stick play 905 2 done bot"
  "unicorn play 905 23 done bot"
  "coin-line play 980 10 done bot"
  "menu-word menu 40 4 partial -"
  "menu-timer menu 40 1 done -"
  "upgrades-full menu 130 1 rich menu/upgrades-full.txt"
  "no-coins menu 40 1 fresh menu/no-coins.txt"
)
seed_tool="$build/bench/prefs_tool"
for size in 450x800 720x1280; do
  done_prefs="$out/prefs-done-$size.db"
  partial_prefs="$out/prefs-partial-$size.db"
  rm -f "$done_prefs"* "$partial_prefs"*
  "$game" --headless --scene "Game Play" --bot --seed 2 --frames 5100 --now "$NOW" \
    --prefs "$done_prefs" >"$out/prep-done-$size.log" 2>&1
  "$game" --headless --scene "Game Play" --bot --seed 2 --frames 835 --now "$NOW" \
    --prefs "$partial_prefs" >"$out/prep-partial-$size.log" 2>&1
  for shot in "${POWER_SET[@]}"; do
    read -r name scene frames seed store driver <<<"$shot"
    prefs="$out/prefs-$name-$size.db"
    rm -f "$prefs"*
    case "$store" in
      done) cp "$done_prefs" "$prefs" ;;
      partial) cp "$partial_prefs" "$prefs" ;;
      rich) "$seed_tool" "$prefs" int TotalCoins 46500 ;;
    esac
    args=(--frames "$frames" --seed "$seed" --size "$size" --prefs "$prefs" --now "$NOW")
    if [[ "$scene" == play ]]; then args+=(--scene "Game Play"); else args+=(--scene "Main Menu"); fi
    driver_args "$name" "$size" "$driver"
    shoot "$name" "$size" "${args[@]}"
    rm -f "$prefs"*
    # The power-up bar (its sign and its name) in English too.
    if [[ "$name" == magnet || "$name" == jetpack ]]; then
      cp "$done_prefs" "$prefs"
      "$build/bench/prefs_tool" "$prefs" int Language 1 >/dev/null
      shoot "$name-en" "$size" "${args[@]}"
      rm -f "$prefs"*
    fi
  done
  rm -f "$done_prefs"* "$partial_prefs"*
done

# The interface in English (the saved "Language" 1, written by prefs_tool before the first shot):
# each menu screen of MENU_SET, the HUD, the pause panel and its settings card, the game-over panel
# with its objectives. The same shots in the default language are above, without "english-".
#
# name                    scene      frames seed driver (as in SET; "menu/..." a menu script)
readonly ENGLISH_SET=(
  "menu                   Main_Menu  40     1    -"
  "menu-upgrades          Main_Menu  40     1    menu/upgrades.txt"
  "menu-characters        Main_Menu  80     1    menu/characters.txt"
  "menu-missions          Main_Menu  40     1    menu/missions.txt"
  "menu-signin            Main_Menu  40     1    menu/signin.txt"
  "menu-leaderboard       Main_Menu  40     1    menu/leaderboard.txt"
  "menu-settings          Main_Menu  40     1    menu/settings.txt"
  "menu-exit              Main_Menu  80     1    menu/exit.txt"
  "run                    Game_Play  300    17   bot"
  "pause                  Game_Play  80     1    pause.txt"
  "pause-settings         Game_Play  100    1    ui:pause-settings.txt"
  "over                   Game_Play  190    1    crash.txt"
)
for size in 450x800 720x1280; do
  prefs="$out/prefs-english-$size.db"
  rm -f "$prefs" "$prefs-wal" "$prefs-shm"
  "$build/bench/prefs_tool" "$prefs" int Language 1
  for shot in "${ENGLISH_SET[@]}"; do
    read -r name scene frames seed driver <<<"$shot"
    args=(--scene "${scene//_/ }" --frames "$frames" --seed "$seed" --size "$size" --prefs "$prefs")
    driver_args "english-$name" "$size" "$driver"
    shoot "english-$name" "$size" "${args[@]}"
  done
  rm -f "$prefs" "$prefs-wal" "$prefs-shm" "$out/last-run.txt"
done

# The screens a new player meets first, in both languages (each shot in saves of its own, the
# language and any balances stored first by prefs_tool): the shops with and without the money for
# what they sell, a locked character, an outfit tried on, the exit panel, the game-over panel of a
# run without gems (no double-gems button, no gap) and one whose gems were doubled at once (no
# advert on a desktop), the gem shop's ways to earn, the pause panel over the start card and the
# card again after resuming (no countdown), and the first run's hint as the first train in the
# runner's lane comes near, the menu at the larger text size (the store links' row at one size) and
# the HUD's daily word row (its title and its reward with the gem).
#
# name              scene      frames seed driver (as in SET)       saves
readonly FIRST_SET=(
  "shop-upgrades-poor Main_Menu 40  1  menu/upgrades.txt           TotalCoins=0"
  "shop-upgrades-rich Main_Menu 40  1  menu/upgrades.txt           TotalCoins=600"
  "shop-locked        Main_Menu 90  1  ui:characters/next.txt      TotalDiamonds=0"
  "shop-locked-rich   Main_Menu 90  1  ui:characters/next.txt      TotalDiamonds=300"
  "shop-outfit        Main_Menu 70  1  ui:characters/outfit.txt    TotalDiamonds=1000"
  "exit               Main_Menu 80  1  menu/exit.txt               -"
  "over-no-gems       Game_Play 190 1  crash.txt                   -"
  "over-doubled       Game_Play 600 1  ui:doubled.txt              -"
  "shop-gems          Main_Menu 110 1  ui:characters/buy.txt       -"
  "pause-start        Game_Play 40  1  pause-start.txt             -"
  "pause-start-resumed Game_Play 60 1  pause-start-resumed.txt     -"
  "first-run-hint     Game_Play 320 1  start.txt                   -"
  "menu-large         Main_Menu 40  1  -                           LargeText=1"
  "hud-word           Game_Play 80  1  start.txt                   FirstRunDone=1"
)
for size in 450x800 720x1280; do
  for language in zh en; do
    for shot in "${FIRST_SET[@]}"; do
      read -r name scene frames seed driver saves <<<"$shot"
      prefs="$out/prefs-first-$size.db"
      rm -f "$prefs" "$prefs-wal" "$prefs-shm"
      "$build/bench/prefs_tool" "$prefs" int Language "$([[ $language == zh ]] && echo 0 || echo 1)"
      for kv in ${saves//,/ }; do
        [[ "$kv" == "-" ]] || "$build/bench/prefs_tool" "$prefs" int "${kv%%=*}" "${kv#*=}"
      done
      args=(--scene "${scene//_/ }" --frames "$frames" --seed "$seed" --size "$size" --prefs "$prefs")
      driver_args "$name-$language" "$size" "$driver"
      shoot "$name-$language" "$size" "${args[@]}"
      rm -f "$prefs" "$prefs-wal" "$prefs-shm" "$out/last-run.txt"
    done
  done
done

# Watching a run again, in both languages: the replay at its start (the mark and its hint above
# "GET READY"), at the run's end (the game-over panel, the mark gone from over its buttons) and
# after the recording's end, which goes back to the menu by itself.
for size in 450x800 720x1280; do
  for language in zh en; do
    prefs="$out/prefs-replay-$size.db"
    rm -f "$prefs" "$prefs-wal" "$prefs-shm" "$out/last-run.txt"
    "$build/bench/prefs_tool" "$prefs" int Language "$([[ $language == zh ]] && echo 0 || echo 1)"
    run "$game" --headless --scene "Game Play" --frames 200 --seed 1 --size "$size" \
      --prefs "$prefs" --input "$shots/crash.txt" >"$out/replay-record-$language-$size.log" 2>&1
    for watch in "replay-start 20" "replay-over 190" "replay-end 260"; do
      read -r name frames <<<"$watch"
      shoot "$name-$language" "$size" --frames "$frames" --size "$size" --prefs "$prefs" \
        --input "$out/last-run.txt"
    done
    rm -f "$prefs" "$prefs-wal" "$prefs-shm" "$out/last-run.txt"
  done
done

# The web build's page in headless Chromium, at a phone's size (390x844, touch) and a desktop's
# (1280x800): the menu, a run and the game-over panel, taken by its browser tests. Only when the
# site is built (scripts/web.sh build): this script builds nothing.
if [[ -f "$root/build-web/site/index.html" && -d "$root/tests/web/node_modules/playwright-core" ]]; then
  LD_WEB_SHOTS="$out/web" node "$root/tests/web/run_tests.mjs" "$root/build-web/site" \
    >"$out/web-tests.log" 2>&1 || echo "$0: the web build's browser tests failed (see web-tests.log)" >&2
else
  echo "$0: no web build in build-web/site (scripts/web.sh build): its page is not shot" >&2
fi
