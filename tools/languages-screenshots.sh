#!/usr/bin/env bash
# Starts the languages example under Xvfb with a light window manager, chooses Hebrew and then
# Arabic from its Language menu with the mouse and the keyboard, as a user would, and writes one
# screenshot of the window for each.
#   tools/languages-screenshots.sh <languages executable> <output folder>
set -euo pipefail
executable=$(realpath "$1")
output=$2
mkdir -p "$output"

display=":$((100 + RANDOM % 400))"
Xvfb "$display" -screen 0 800x600x24 -nolisten tcp >/dev/null 2>&1 &
pids=($!)
trap 'kill "${pids[@]}" 2>/dev/null || true' EXIT
export DISPLAY=$display
for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done

openbox >/dev/null 2>&1 &
pids+=($!)
sleep 1
"$executable" &
pids+=($!)
window=$(xdotool search --sync --onlyvisible --name 'Example: switching languages' | head -n 1)
xdotool windowactivate --sync "$window"
sleep 1

shoot() {
  sleep 0.7
  import -window root png:- | convert - -trim +repage "$output/$1.png"
  echo "wrote $output/$1.png"
}

# The menu lists Deutsch, English, עברית, العربية; its title is the second of the menu bar, which
# a right-to-left language moves to the right end.
choose() {
  local title_x=$1 downs=$2
  xdotool mousemove --window "$window" "$title_x" 10 click 1
  sleep 0.5
  for _ in $(seq "$downs"); do xdotool key Down; done
  xdotool key Return
}

shoot languages-english
choose 65 3
shoot languages-hebrew
width=$(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: \([0-9]*\)x.*/\1/p')
xdotool mousemove --window "$window" $((width - 65)) 10 click 1
shoot languages-hebrew-menu
xdotool key Escape
choose $((width - 65)) 4
shoot languages-arabic
