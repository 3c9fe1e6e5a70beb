#!/usr/bin/env bash
# Starts the languages example under Xvfb with a light window manager, chooses Hebrew and then
# Arabic from its Language menu with the mouse and the keyboard, as a user would, and writes one
# screenshot of the window for each.
#   tools/languages-screenshots.sh <languages executable> <output folder>
set -euo pipefail
executable=$(realpath "$1")
output=$2
mkdir -p "$output"

source "$(dirname "$0")/xvfb-desktop.sh"
start_desktop
show_window 'Example: switching languages' "$executable"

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
width=$(window_width)
xdotool mousemove --window "$window" $((width - 65)) 10 click 1
shoot languages-hebrew-menu
xdotool key Escape
choose $((width - 65)) 4
shoot languages-arabic
