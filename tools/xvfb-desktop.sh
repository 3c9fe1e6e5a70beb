# Sourced by the screenshot scripts: a virtual display with a light window manager, a program shown
# on it, and screenshots of the display.
#   start_desktop                 Xvfb and openbox on a free display, stopped when the script ends
#   show_window TITLE COMMAND...  starts the program and sets $window to its window, activated
#   shoot NAME                    writes $output/NAME.png, the display trimmed to what is shown
#   window_width                  the width of $window in pixels

start_desktop() {
  # Xvfb takes a display no other server has and says which: two scripts at once get two.
  local number
  exec {displayfd}< <(Xvfb -displayfd 1 -screen 0 800x600x24 -nolisten tcp 2>/dev/null & echo "pid $!")
  read -r -u "$displayfd" _ xvfb
  read -r -t 10 -u "$displayfd" number || { echo "Xvfb did not start" >&2; return 1; }
  pids=("$xvfb")
  trap 'kill "${pids[@]}" 2>/dev/null || true' EXIT
  export DISPLAY=":$number"
  for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
  openbox >/dev/null 2>&1 &
  pids+=($!)
  sleep 1
}

show_window() {
  local title=$1; shift
  "$@" &
  pids+=($!)
  window=$(xdotool search --sync --onlyvisible --name "$title" | head -n 1)
  xdotool windowactivate --sync "$window"
  sleep 1
}

shoot() {
  sleep 0.7
  import -window root png:- | convert - -trim +repage "$output/$1.png"
  echo "wrote $output/$1.png"
}

window_width() { xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: \([0-9]*\)x.*/\1/p'; }
