# shellcheck shell=bash
# Sourced by the scripts that need a private X server.

# Starts Xvfb on a free display number, exports DISPLAY and sets xvfb_pid.
start_xvfb() {
  local display_file
  display_file=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$display_file" >/dev/null 2>&1 &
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

# Stops the server start_xvfb started, if any; safe to call from an exit trap.
stop_xvfb() {
  if [ -n "${xvfb_pid:-}" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
  fi
}
