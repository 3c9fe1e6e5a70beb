#!/usr/bin/env bash
# Starts the demonstration under Xvfb with a light window manager, switches it through its four
# languages from the keyboard as a user would, and writes one screenshot of the window per language.
#   tools/screenshots.sh <demonstration executable> <output folder>
set -euo pipefail
executable=$(realpath "$1")
output=$2
mkdir -p "$output"

source "$(dirname "$0")/xvfb-desktop.sh"
start_desktop
show_window 'Sample demo for VadiLanguage component' "$executable"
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

# The window started in the pseudo-language the build writes beside it: every text that reaches a
# language file is accented, longer and bracketed; a cut one has lost its ']'.
kill "${pids[-1]}" 2>/dev/null || true
show_window 'ḓḗḿǿ ƒǿř' "$executable" pseudo.lng
shoot pseudo

# The translation mode, in German: picking outlines the texts, a click on the button opens the
# editor on it, and what is typed shows on the button at once (nothing is saved).
kill "${pids[-1]}" 2>/dev/null || true
VADILANGUAGE_TRANSLATE=1 show_window 'Beispielprogramm' "$executable" german.lng
xdotool key --window "$window" ctrl+shift+t
shoot translate-picking
xdotool mousemove --window "$window" 352 208 click 1
editor=$(xdotool search --sync --onlyvisible --name '^Translate$' | head -n 1)
xdotool windowactivate --sync "$editor"
xdotool key ctrl+a
xdotool type --delay 20 "Klick mich"
shoot translate-editor
