# Sourced by the end-to-end checks: a work folder, the end of every process they start, and a real
# X server with a window manager to run the program on. Every wait polls, not for a fixed time.
work=$(mktemp -d)
pids=()

cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# Waits up to 20 s, polling, until the file exists and is not empty.
wait_for_file() {
  for _ in $(seq 400); do [ -s "$1" ] && return 0; sleep 0.05; done
  return 1
}

# Waits up to 60 s, polling, for a visible window whose name matches the pattern and gives its id.
# A window that goes away while xdotool looks at it ends that search with BadWindow, as the
# program's short-lived start-up windows do; the next search goes on.
wait_for_window() {
  local window
  for _ in $(seq 1200); do
    window=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1)
    [ -n "$window" ] && { echo "$window"; return 0; }
    sleep 0.05
  done
  return 1
}

# Starts Xvfb and openbox, and points DISPLAY at the server once the window manager is up.
start_desktop() {
  # -displayfd lets the server pick a free display, so several runs can share the machine.
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  pids+=($!)
  wait_for_file "$work/display" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
  export DISPLAY=:$(cat "$work/display")
  unset QT_QPA_PLATFORM

  openbox --sm-disable --startup "sh -c 'echo up >$work/wm'" >"$work/openbox.log" 2>&1 &
  pids+=($!)
  wait_for_file "$work/wm" || fail "openbox did not start: $(cat "$work/openbox.log")"
}
