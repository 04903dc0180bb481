#!/usr/bin/env bash
# Runs the real program under valgrind's memcheck in its own Xvfb for a short
# session driven through XTest (xdotool): start-up, drags with each modifier,
# a few keys, the profile panel with a drag and its keys, Escape. Fails on any memory error or definite leak that the
# suppression file does not attribute to the libraries we draw with.
#
# Usage: session.sh VASE_EXECUTABLE TEXTURE_FILE GRAB_WINDOW_TOOL OUTPUT_DIR
set -euo pipefail
vase=$(realpath "$1")
texture=$(realpath "$2")
grab_window=$(realpath "$3")
out_dir=$(realpath -m "$4")
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/scripts/lib/xvfb.sh"
source "$root/scripts/lib/memcheck.sh"
source "$root/scripts/lib/first_frame.sh"

mkdir -p "$out_dir"
work=$(mktemp -d)
cleanup() {
  stop_program
  stop_xvfb
  rm -rf "$work"
}
trap cleanup EXIT

xvfb_log=$out_dir/memcheck-xvfb.log
start_xvfb

cp "$texture" "$work/VentPrairie.raw"
log="$out_dir/memcheck.log"
start_program "$work" valgrind "${memcheck_options[@]}" --log-file="$log" "$vase"

# Start-up under valgrind takes a while; the first frame shows when it is done.
if ! save_first_frame "$grab_window" "$out_dir/memcheck-first-frame.png" 300; then
  echo "memcheck: no first frame (program status ${program_status:-still running}); see $log"
  cat "$log"
  describe_xvfb
  exit 1
fi

drag() {  # modifiers..., then the drag
  local keys=("$@")
  xdotool mousemove 150 150
  for key in "${keys[@]}"; do xdotool keydown "$key"; done
  xdotool mousedown 1 mousemove 170 160 mousemove 190 175 mouseup 1
  for key in "${keys[@]}"; do xdotool keyup "$key"; done
}
drag shift
drag shift ctrl
drag ctrl
drag alt
drag ctrl alt
drag
xdotool key x key Y key a key p key q key S key Left key ctrl+Down key alt+Prior
# The profile panel: the pointer over it, a plain drag from the base's edge
# point, then its keys, the file save and the undo history among them.
xdotool key e
xdotool mousemove 120 250 mousemove 147 277
xdotool mousedown 1 mousemove 140 262 mousemove 132 250 mouseup 1
xdotool key n key n key l key i key d key D key u key U key o key w key ctrl+s key ctrl+z key e
xdotool key Escape

# Escape ends the program; the deadline only guards against one that hangs.
for _ in $(seq 600); do
  kill -0 "$program_pid" 2>/dev/null || break
  sleep 1
done
kill "$program_pid" 2>/dev/null || true
status=0
wait "$program_pid" || status=$?
program_pid=
if [ "$status" -ne 0 ]; then
  echo "memcheck: the program ended with status $status; see $log"
  grep -v '^==[0-9]*== *$' "$log" | head -150
  exit 1
fi
grep -E 'ERROR SUMMARY' "$log"
echo "memcheck: clean session; log in $log"
