#!/usr/bin/env bash
# Checks the man page against the README's table of controls: every row's
# input and effect must appear in the rendered page, word for word (spacing
# and line breaks aside). Renders with man -l and fails on any warning.
#
# Usage: check_man_page.sh README.md vase.1
set -euo pipefail
readme=$1
page=$2
[ -f "$page" ] || { echo "no man page at $page" >&2; exit 1; }

export LC_ALL=C.UTF-8 MANWIDTH=80
warnings=$(man --warnings -l "$page" 2>&1 >/dev/null)
if [ -n "$warnings" ]; then
  echo "man -l warns on $page:" >&2
  echo "$warnings" >&2
  exit 1
fi
rendered=$(man -l "$page" 2>/dev/null | col -b | tr -s ' \t\n' ' ')

# The rows of the table under "## Controls", cells without their backticks.
mapfile -t cells < <(awk '
  /^## Controls/ { inside = 1; next }
  /^## / { inside = 0 }
  inside && /^\| / && !/^\| input/ && !/^\|---/ {
    split($0, cell, "|")
    for (i = 2; i <= 3; i++) { gsub(/`/, "", cell[i]); gsub(/^ +| +$/, "", cell[i]); print cell[i] }
  }' "$readme")
if [ ${#cells[@]} -eq 0 ]; then
  echo "no controls found in $readme" >&2
  exit 1
fi

missing=0
for cell in "${cells[@]}"; do
  if [[ "$rendered" != *"$cell"* ]]; then
    echo "not in the man page: $cell" >&2
    missing=1
  fi
done
[ "$missing" -eq 0 ] && echo "man page: all ${#cells[@]} control cells of the README found"
exit "$missing"
