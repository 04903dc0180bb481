# shellcheck shell=bash
# Sourced by the scripts that need a private X server.

# Starts Xvfb on a free display number, exports DISPLAY and sets xvfb_pid.
# What the server says goes to the file xvfb_log names, if set.
start_xvfb() {
  local display_file
  display_file=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$display_file" \
    >"${xvfb_log:-/dev/null}" 2>&1 &
  xvfb_pid=$!
  # Polled, with a deadline that only guards against a server that never starts.
  for _ in $(seq 300); do
    [ -s "$display_file" ] && break
    sleep 0.1
  done
  if [ ! -s "$display_file" ]; then
    rm -f "$display_file"
    echo "Xvfb did not start" >&2
    return 1
  fi
  local number
  number=$(head -n1 "$display_file")
  export DISPLAY=":$number"
  rm -f "$display_file"
}

# Says whether the server start_xvfb started still runs, and what it said
# into xvfb_log: for a client that could not reach it.
describe_xvfb() {
  if kill -0 "${xvfb_pid:-0}" 2>/dev/null; then
    echo "Xvfb on $DISPLAY (process $xvfb_pid) still runs; it said:"
  else
    echo "Xvfb on $DISPLAY (process ${xvfb_pid:-none}) has ended; it said:"
  fi
  cat "${xvfb_log:-/dev/null}"
}

# Stops the server start_xvfb started, if any; safe to call from an exit trap.
stop_xvfb() {
  if [ -n "${xvfb_pid:-}" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
  fi
}
