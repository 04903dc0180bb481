# shellcheck shell=bash
# Sourced by the scripts that start the program in a private X server and
# look at its first frame: the package check, the memcheck session and
# scripts/run without a display. Needs scripts/lib/xvfb.sh sourced and
# start_xvfb run first.

# program_status is read by the scripts that source this file.
# shellcheck disable=SC2034
program_pid=
program_status=

# Starts COMMAND... in FOLDER, in the background, and sets program_pid.
start_program() {
  local folder=$1
  shift
  (cd "$folder" && exec "$@") &
  program_pid=$!
}

# Waits for the program's window to show a picture and saves it as OUTPUT,
# using GRAB_TOOL (tools/grab_window). Returns 1, with program_status set,
# when the program ends first, and 1 after SECONDS without a picture: a
# deadline that only guards against a hang.
save_first_frame() {
  local grab_tool=$1 output=$2 seconds=$3
  local waited=0
  while [ "$waited" -lt "$seconds" ]; do
    "$grab_tool" "$output" 1 2>/dev/null && return 0
    if ! kill -0 "$program_pid" 2>/dev/null; then
      program_status=0
      wait "$program_pid" || program_status=$?
      program_pid=
      return 1
    fi
    waited=$((waited + 1))
  done
  return 1
}

# Ends the program if it still runs; safe to call from an exit trap.
stop_program() {
  if [ -n "$program_pid" ]; then
    kill "$program_pid" 2>/dev/null || true
    wait "$program_pid" 2>/dev/null || true
    program_pid=
  fi
}
