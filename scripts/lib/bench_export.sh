# shellcheck shell=bash
# The mesh export's share of scripts/bench: a 400 x 400-step STL (1.28
# million facets) from vase --export against bench/minimal_export, the least
# work that writes the same bytes (the same grid, a tight loop over the
# facets, large writes, fsync as the program does), and the peak memory of
# exports of every format at 400 and 1000 steps against vase --version's.
# Round after round, each command once, so that a change in the machine's
# load falls on both alike; medians of wall and processor time. Then a
# hollow vase (--wall 2) against the filled one at the same tolerance, so at
# the same steps around and along, and the hollow one's peak memory at the
# finest tolerance and at 1000 steps each way. The maker's line each export
# prints on standard error is left out.
#
# Usage: measure_export BUILD_FOLDER RESULTS_FOLDER ROUNDS [--smoke]
# --smoke: the least of it (3 x 3 steps, no 1000-step runs, a tolerance of
# 1 mm), its figures meaning nothing.

# "WALL_S USER_S SYS_S PEAK_KIB" of one run of a command, from GNU time.
measure_run() {
  local report
  report=$(mktemp)
  /usr/bin/time -f '%e %U %S %M' -o "$report" "$@" >/dev/null
  cat "$report"
  rm -f "$report"
}

# A / B to two places; 0 when B is 0 (too short to time, as in a smoke run).
ratio_of() {
  awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print 0 }'
}

median() {
  sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}

measure_export() {
  local build=$1 results=$2 rounds=$3 smoke=${4:-}
  local vase="$build/vase" minimal="$build/bench/minimal_export"
  local stl="$results/export-400.stl" least="$results/minimal-400.stl"
  local steps=400 large_steps=(400 1000) tolerance=0.01 finest=0.001
  if [ "$smoke" = --smoke ]; then
    steps=3
    large_steps=(3)
    tolerance=1
    finest=1
  fi
  local times="$results/export-times.txt"
  (
    cd "$build" || exit 1
    env -u DISPLAY "$vase" --export "$stl" --steps "${steps}x$steps" 2>/dev/null
    "$minimal" "$least" "$steps"
    if ! cmp -s "$stl" "$least"; then
      echo "vase --export and minimal_export wrote different files" >&2
      exit 1
    fi
    : >"$times"
    for _ in $(seq "$rounds"); do
      echo "export $(measure_quiet "$vase" --export "$stl" --steps "${steps}x$steps")"
      echo "least $(measure_run "$minimal" "$least" "$steps")"
    done >>"$times"
    local export_wall least_wall export_cpu least_cpu
    export_wall=$(awk '$1 == "export" { print $2 }' "$times" | median)
    least_wall=$(awk '$1 == "least" { print $2 }' "$times" | median)
    export_cpu=$(awk '$1 == "export" { print $3 + $4 }' "$times" | median)
    least_cpu=$(awk '$1 == "least" { print $3 + $4 }' "$times" | median)
    local ratio cpu_ratio
    ratio=$(ratio_of "$export_wall" "$least_wall")
    cpu_ratio=$(ratio_of "$export_cpu" "$least_cpu")
    echo "  vase --export, $steps x $steps STL: $export_wall s wall, $export_cpu s processor (medians)"
    echo "  least work, same bytes: $least_wall s wall, $least_cpu s processor"
    echo "  ratios: $ratio of the wall times, $cpu_ratio of the processor times" \
      "(target at most 1.5: $(awk -v r="$ratio" -v c="$cpu_ratio" \
        'BEGIN { print (r + 0 <= 1.5 && c + 0 <= 1.5 ? "met" : "NOT met") }'))"

    local version_kib
    version_kib=$(measure_run "$vase" --version | awk '{ print $4 }')
    echo "  peak memory of vase --version: $version_kib KiB"
    local format peak over
    for steps in "${large_steps[@]}"; do
      for format in stl glb obj; do
        # OBJ at 1000 steps is a 930 MB text file: its memory is the same
        # as at 400, its time only the disk's.
        [ "$format" = obj ] && [ "$steps" = 1000 ] && continue
        peak=$(measure_quiet "$vase" --export "$results/export-peak.$format" \
          --steps "${steps}x$steps" | awk '{ print $4 }')
        say_peak "--export .$format at $steps x $steps" "$peak" "$version_kib"
      done
    done
    measure_hollow "$vase" "$results" "$rounds" "$tolerance"
    say_peak "--export .stl --wall 2 --tolerance $finest" "$(measure_quiet "$vase" \
      --export "$results/export-peak.stl" --wall 2 --tolerance "$finest" |
      awk '{ print $4 }')" "$version_kib"
    say_peak "--export .stl --wall 2 --steps ${large_steps[-1]}x${large_steps[-1]}" "$(measure_quiet "$vase" \
      --export "$results/export-peak.stl" --wall 2 --steps "${large_steps[-1]}x${large_steps[-1]}" |
      awk '{ print $4 }')" "$version_kib"
    rm -f "$results"/export-peak.* "$stl" "$least"
  )
}

# measure_run of vase without a display, the maker's line left out.
measure_quiet() {
  measure_run env -u DISPLAY "$@" 2>/dev/null
}

# "  peak memory of WHAT: PEAK KiB, OVER KiB above --version (target ...)".
say_peak() {
  local what=$1 peak=$2 version_kib=$3 over
  over=$((peak - version_kib))
  echo "  peak memory of $what: $peak KiB, $over KiB above --version (target at most 16384:" \
    "$([ "$over" -le 16384 ] && echo met || echo NOT met))"
}

# The hollow vase against the filled one at the same tolerance.
measure_hollow() {
  local vase=$1 results=$2 rounds=$3 tolerance=$4
  local times="$results/export-hollow-times.txt"
  : >"$times"
  for _ in $(seq "$rounds"); do
    echo "solid $(measure_quiet "$vase" --export "$results/solid.stl" --tolerance "$tolerance")"
    echo "hollow $(measure_quiet "$vase" --export "$results/hollow.stl" --tolerance "$tolerance" \
      --wall 2)"
  done >>"$times"
  local solid_wall hollow_wall solid_cpu hollow_cpu ratio cpu_ratio
  solid_wall=$(awk '$1 == "solid" { print $2 }' "$times" | median)
  hollow_wall=$(awk '$1 == "hollow" { print $2 }' "$times" | median)
  solid_cpu=$(awk '$1 == "solid" { print $3 + $4 }' "$times" | median)
  hollow_cpu=$(awk '$1 == "hollow" { print $3 + $4 }' "$times" | median)
  ratio=$(ratio_of "$hollow_wall" "$solid_wall")
  cpu_ratio=$(ratio_of "$hollow_cpu" "$solid_cpu")
  echo "  --tolerance $tolerance STL, filled: $solid_wall s wall, $solid_cpu s processor;" \
    "hollow (--wall 2): $hollow_wall s wall, $hollow_cpu s processor (medians)"
  echo "  ratios: $ratio of the wall times, $cpu_ratio of the processor times" \
    "(target at most 2: $(awk -v r="$ratio" -v c="$cpu_ratio" \
      'BEGIN { print (r + 0 <= 2 && c + 0 <= 2 ? "met" : "NOT met") }'))"
  rm -f "$results/solid.stl" "$results/hollow.stl"
}
