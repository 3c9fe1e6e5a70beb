#!/usr/bin/env bash
# Starts the demonstration under Xvfb with a light window manager, switches it through its four
# languages from the keyboard as a user would, and writes one screenshot of the window per language.
#   tools/screenshots.sh <demonstration executable> <output folder>
set -euo pipefail
executable=$(realpath "$1")
output=$2
mkdir -p "$output"

display=":$((100 + RANDOM % 400))"
Xvfb "$display" -screen 0 800x600x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
pids=("$xvfb")
trap 'kill "${pids[@]}" 2>/dev/null || true' EXIT
export DISPLAY=$display
for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done

openbox >/dev/null 2>&1 &
pids+=($!)
sleep 1
"$executable" &
pids+=($!)
window=$(xdotool search --sync --onlyvisible --name 'Sample demo for VadiLanguage component' | head -n 1)
sleep 1

shoot() {
  sleep 0.7
  import -window root png:- | convert - -trim +repage "$output/$1.png"
  echo "wrote $output/$1.png"
}

xdotool windowactivate --sync "$window"
shoot english
# The focus starts on the button; Tab reaches the checked radio button, and the arrow keys check
# the next one, which applies its language.
xdotool key --window "$window" Tab
for language in german french russian; do
  xdotool key --window "$window" Down
  shoot "$language"
done
# And the translated File menu, opened with the mouse.
xdotool mousemove --window "$window" 20 10 click 1
shoot russian-menu
