#!/usr/bin/env bash
# The in-context editor under a real X server and window manager, driven by keyboard and mouse as a
# translator drives it: the demonstration started in German in the mode, a button picked, typed
# and saved; the window's caption previewed, reverted and saved, which a second instance then
# shows; a menu item picked and not run; a file changed on disk meanwhile; a file that cannot be
# written. One run of the program for all of them.
#   InContextEditor.sh SAMPLE GERMAN_LNG DESKTOP_SCRIPT
set -euo pipefail
sample=$1 german=$2
source "$3"

work=$(mktemp -d)
# The programs end before the display they show on.
cleanup() {
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; wait "${pids[i]}" 2>/dev/null || true; done
  rm -rf "$work"
}
pids=()
fail() { echo "FAIL: $*" >&2; exit 1; }
# The program reads its files from its own folder.
cp "$sample" "$work/sample"
cp "$german" "$work/german.lng"
file=$work/german.lng

start_desktop
trap cleanup EXIT
# On the display, whatever platform the other tests run Qt on.
unset QT_QPA_PLATFORM
# The first window of a name, waited for up to twenty seconds: a window that never comes fails the
# test instead of hanging it.
find_window() {
  local found
  for _ in $(seq 200); do
    found=$(xdotool search --name "$1" 2>/dev/null | head -n 1 || true)
    [ -n "$found" ] && { echo "$found"; return 0; }
    sleep 0.1
  done
  for w in $(xdotool search --name "." 2>/dev/null); do echo "window: $(xdotool getwindowname "$w")" >&2; done
  fail "no window named $1"
}
VADILANGUAGE_TRANSLATE=1 "$work/sample" german.lng &
program=$!
pids+=("$program")
main=$(find_window "Beispielprogramm")
xdotool windowactivate --sync "$main"
sleep 0.5
title() { xdotool getwindowname "$main"; }
# Clicks at x y of the main window's client area (its stored form's coordinates, below the menu bar).
click() { xdotool mousemove --window "$main" "$1" "$2" click 1; sleep 0.4; }
editor() {
  xdotool windowactivate --sync "$(find_window '^Translate$')"
  sleep 0.3
}
typed() { xdotool key ctrl+a; xdotool type --delay 20 "$1"; sleep 0.3; }
wait_for() {  # wait_for WHAT CONDITION: the condition, a shell expression, tried for up to five seconds
  for _ in $(seq 50); do eval "$2" && return 0; sleep 0.1; done
  fail "$1"
}
line_of() { grep -n -x -F "$1" "$file" | cut -d: -f1; }

button_line=$(line_of "frmMain.btnClick.Caption=Hier klicken")
[ -n "$button_line" ] || fail "the German file has no caption of the button"
head_line=$(head -n 1 "$file")

xdotool key --window "$main" ctrl+shift+t
sleep 0.5

# A button: picked, not pressed (its click would open a message box), typed, saved in its place.
click 352 208
editor
typed "Klick mich"
xdotool key Return
# In its place, below the record of the designed text it was made from, which Save adds.
wait_for "the button's entry saved in its line" '[ "$(line_of "frmMain.btnClick.Caption=Klick mich")" = $((button_line + 1)) ]'
[ "$(sed -n "${button_line}p" "$file")" = ";= Click button" ] || fail "no record of the designed text above the entry"
[ "$(head -n 1 "$file")" = "$head_line" ] || fail "the file's first comment changed"
# Its message box would be a window named after the program.
xdotool search --onlyvisible --name '^sample$' >/dev/null 2>&1 && fail "the picked button was pressed"

# The window's caption: the preview shows on the window at once, Revert takes it back.
click 420 140
editor
typed "Vorschau"
wait_for "the preview on the window's caption" '[ "$(title)" = Vorschau ]'
xdotool key alt+r
wait_for "the caption reverted" '[ "$(title)" = "Beispielprogramm für die VadiLanguage-Komponente" ]'
typed "Neuer Titel"
xdotool key Return
wait_for "the saved caption applied again" '[ "$(title)" = "Neuer Titel" ]'
grep -q -x "frmMain.Caption=Neuer Titel" "$file" || fail "the caption not in the file"
# A second instance reading the file shows it too.
"$work/sample" german.lng &
pids+=($!)
wait_for "a second instance with the saved caption" '[ "$(xdotool search --onlyvisible --name "^Neuer Titel$" | wc -l)" -ge 2 ]'
kill "${pids[-1]}"

# A menu item: the title opens its menu, the last item (Beenden, which ends the program) is picked
# by keyboard and not run.
xdotool windowactivate --sync "$main"
click 24 10
xdotool key Up Return
sleep 0.5
kill -0 "$program" || fail "the picked menu item was run"
editor
typed "Schluss"
xdotool key Return
wait_for "the menu item's entry saved" 'grep -q -x "frmMain.Exit1.Caption=Schluss" "$file"'

# The caption changed on disk after the editor read it: refused, the file keeps the other change.
click 420 140
editor
sed -i 's/^frmMain.Caption=.*/frmMain.Caption=Von aussen/' "$file"
cp "$file" "$work/expected"
typed "Meins"
xdotool key Return
sleep 1
cmp -s "$file" "$work/expected" || fail "a file changed on disk was overwritten"

# A file that cannot be written: nothing lost, the program goes on.
chmod 0444 "$file"
click 352 208
editor
typed "Nichts"
xdotool key Return
sleep 1
cmp -s "$file" "$work/expected" || fail "a read-only file changed"
kill -0 "$program" || fail "the program ended"
echo "in-context editor: all steps passed"
