# shellcheck shell=bash
# The turntable's share of scripts/bench: the time of a 60-frame 300 x 300
# turn into each format, and what each frame after the first costs (the
# turn's time less that of a one-frame turn, over the other 59), beside one
# --output frame; the turn drawn in one process against as many --output
# frames drawn in one process, the encoders' time taken apart
# (bench/turntable_bench), within 1.3 times; then the peak memory of a
# 90-frame 800 x 800 turn against
# one --output frame at that size, which must stay within 64 MiB of it
# whatever the count of frames, the frames being streamed to the encoder.
#
# Usage: measure_turntable BUILD_FOLDER RESULTS_FOLDER ROUNDS [--smoke]
# --smoke: the least of it (16 x 16, two frames), its figures meaning nothing.
# Needs measure_run, ratio_of and median from bench_export.sh.

measure_turntable() {
  local build=$1 results=$2 rounds=$3 smoke=${4:-}
  local vase="$build/vase" frames=60 size=300x300 large=800x800 large_frames=90
  local budget_kib=$((64 * 1024))
  if [ "$smoke" = --smoke ]; then
    frames=2 size=16x16 large=16x16 large_frames=2
  fi
  (
    cd "$build" || exit
    for _ in $(seq "$rounds"); do
      echo "output $(measure_run env -u DISPLAY "$vase" --output "$results/turn.png" --size "$size")"
      for format in webp gif; do
        echo "$format $(measure_run env -u DISPLAY "$vase" --turntable "$results/turn.$format" \
          --frames "$frames" --size "$size")"
        echo "$format-1 $(measure_run env -u DISPLAY "$vase" --turntable "$results/turn.$format" \
          --frames 1 --size "$size")"
      done
    done >"$results/turntable-times.txt"
    local output
    output=$(awk '$1 == "output" { print $2 }' "$results/turntable-times.txt" | median)
    echo "  vase --output, $size: $output s (median)"
    for format in webp gif; do
      local whole one
      whole=$(awk -v f="$format" '$1 == f { print $2 }' "$results/turntable-times.txt" | median)
      one=$(awk -v f="$format-1" '$1 == f { print $2 }' "$results/turntable-times.txt" | median)
      echo "  vase --turntable, $frames frames of $size into .$format: $whole s;" \
        "each frame after the first $(awk -v a="$whole" -v b="$one" -v n="$frames" \
          'BEGIN { if (n > 1) printf "%.1f", 1000 * (a - b) / (n - 1); else print 0 }') ms"
    done
    local failed=0 judged=0
    "$build/bench/turntable_bench" "$results" "$frames" "$size" "$rounds" || judged=$?
    if [ "$judged" -ne 0 ] && { [ "$smoke" != --smoke ] || [ "$judged" -ne 3 ]; }; then
      failed=1
    fi
    local single
    single=$(measure_run env -u DISPLAY "$vase" --output "$results/turn.png" --size "$large")
    single=${single##* }
    echo "  peak memory of one --output frame at $large: $single KiB"
    for format in webp gif; do
      local peak
      peak=$(measure_run env -u DISPLAY "$vase" --turntable "$results/turn.$format" \
        --frames "$large_frames" --size "$large")
      peak=${peak##* }
      echo "  peak memory of $large_frames frames at $large into .$format: $peak KiB," \
        "$(((peak - single) / 1024)) MiB more (at most $((budget_kib / 1024)))"
      if [ "$smoke" != --smoke ] && [ $((peak - single)) -gt "$budget_kib" ]; then
        failed=1
      fi
    done
    rm -f "$results"/turn.*
    exit "$failed"
  )
}
