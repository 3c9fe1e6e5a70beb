#!/usr/bin/env bash
# Starts the Designer example under Xvfb with a light window manager, in English, and switches it
# to German, Russian and Arabic from its Language menu with the mouse and the keyboard, as a user
# would, writing one screenshot of the window for each, and one of the Arabic File menu.
#   tools/designer-screenshots.sh <designer executable> <output folder>
set -euo pipefail
executable=$(realpath "$1")
output=$2
mkdir -p "$output"

source "$(dirname "$0")/xvfb-desktop.sh"
start_desktop
show_window 'Example: a Designer form' "$executable" en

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
xdotool mousemove --window "$window" $(($(window_width) - 20)) 10 click 1
shoot designer-arabic-menu
xdotool key Escape

# The translation mode of the Qt bridge, in German: a click on a label while picking opens the
# editor on its text.
VADILANGUAGE_TRANSLATE=1 show_window 'Beispiel' "$executable" de
xdotool key --window "$window" ctrl+shift+t
shoot designer-translate-picking
