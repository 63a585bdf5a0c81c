#!/usr/bin/env bash
# Start-up figures under Xvfb: milliseconds from exec to the window being
# mapped, and resident memory once idle, for Lotsplit and for a bare Qt 6
# window (and, for reference, the bare window with one line of text),
# alternating them. Prints the medians and Lotsplit's ratios to the bare window.
# Usage: bench/startup.sh [RUNS] [LOTSPLIT_BINARY]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
runs="${1:-15}"
lotsplit="${2:-$here/../build/lotsplit}"
work="$(mktemp -d)"
trap 'stop_xvfb; rm -rf "$work"' EXIT

cc -O2 -o "$work/maptime" "$here/startup/maptime.c" -lX11
c++ -O2 -std=c++20 -fPIC -o "$work/bare_window" "$here/startup/bare_window.cpp" \
  $(pkg-config --cflags --libs Qt6Widgets)
c++ -O2 -std=c++20 -fPIC -o "$work/text_window" "$here/startup/text_window.cpp" \
  $(pkg-config --cflags --libs Qt6Widgets)

. "$here/../tools/xvfb.sh"
start_xvfb 1280x1024x24
# Warm the caches (fontconfig, shared libraries) once for both.
"$work/maptime" "$work/bare_window" >/dev/null
"$work/maptime" "$lotsplit" >/dev/null

: >"$work/bare"; : >"$work/text"; : >"$work/lotsplit"
for _ in $(seq 1 "$runs"); do
  "$work/maptime" "$work/bare_window" >>"$work/bare"
  "$work/maptime" "$lotsplit" >>"$work/lotsplit"
  "$work/maptime" "$work/text_window" >>"$work/text"
done

median() { sort -n | awk '{a[NR]=$1} END {print (NR%2 ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2)}'; }
bm=$(cut -d' ' -f1 "$work/bare" | median);     br=$(cut -d' ' -f2 "$work/bare" | median)
lm=$(cut -d' ' -f1 "$work/lotsplit" | median); lr=$(cut -d' ' -f2 "$work/lotsplit" | median)
tm=$(cut -d' ' -f1 "$work/text" | median);     tr=$(cut -d' ' -f2 "$work/text" | median)
printf '%-12s %14s %14s\n' program "mapped (ms)" "RSS idle (kB)"
printf '%-12s %14s %14s\n' "bare Qt" "$bm" "$br"
printf '%-12s %14s %14s\n' "bare + text" "$tm" "$tr"
printf '%-12s %14s %14s\n' Lotsplit "$lm" "$lr"
awk -v a="$lm" -v b="$bm" -v c="$lr" -v d="$br" -v n="$runs" \
  'BEGIN {printf "%-12s %14.2f %14.2f   (medians of %d alternating runs)\n", "ratio", a/b, c/d, n}'
