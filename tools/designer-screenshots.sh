#!/usr/bin/env bash
# Starts the Designer example under Xvfb with a light window manager, in English, and switches it
# to German, Russian and Arabic from its Language menu with the mouse and the keyboard, as a user
# would, writing one screenshot of the window for each, and one of the Arabic File menu.
#   tools/designer-screenshots.sh <designer executable> <output folder>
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
"$executable" en &
pids+=($!)
window=$(xdotool search --sync --onlyvisible --name 'Example: a Designer form' | head -n 1)
xdotool windowactivate --sync "$window"
sleep 1

shoot() {
  sleep 0.7
  import -window root png:- | convert - -trim +repage "$output/$1.png"
  echo "wrote $output/$1.png"
}

width() { xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: \([0-9]*\)x.*/\1/p'; }

# The Language menu lists Deutsch, English, Русский, العربية; it is the menu after File, which a
# right-to-left language moves to the right end. A click opens File, the arrow key the next menu
# with its first entry chosen.
choose() {
  local file_x=$1 next=$2 downs=$3
  xdotool mousemove --window "$window" "$file_x" 10 click 1
  sleep 0.4
  xdotool key "$next"
  sleep 0.4
  for _ in $(seq "$downs"); do xdotool key Down; done
  xdotool key Return
}

shoot designer-english
choose 20 Right 0
shoot designer-german
choose 20 Right 2
shoot designer-russian
choose 20 Right 3
shoot designer-arabic
xdotool mousemove --window "$window" $(($(width) - 20)) 10 click 1
shoot designer-arabic-menu
xdotool key Escape
