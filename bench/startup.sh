#!/usr/bin/env bash
# Start-up figures under Xvfb, alternating three programs run after run:
# Lotsplit, a Qt 6 window holding one label (the yardstick: the least a
# window that shows text pays), the same label under a menu bar (the least a
# window pays whose size follows its font) and a bare Qt 6 window. For each: the
# milliseconds from exec to the window mapped and to its first painted
# frame, and the resident memory once idle. Prints the medians and each
# program's ratios to the one-label window, and the machine's load. A
# second Lotsplit binary, say one built before a change, joins the
# alternation as "baseline".
# Usage: bench/startup.sh [RUNS] [LOTSPLIT_BINARY] [BASELINE_LOTSPLIT_BINARY]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
runs="${1:-15}"
lotsplit="${2:-$here/../build/lotsplit}"
baseline="${3:-}"
work="$(mktemp -d)"
trap 'stop_xvfb; rm -rf "$work"' EXIT

cc -O2 -o "$work/maptime" "$here/startup/maptime.c" -lX11 -lXdamage
read -ra qt_flags <<<"$(pkg-config --cflags --libs Qt6Widgets)"
for yardstick in bare_window text_window menu_window; do
  c++ -O2 -std=c++20 -fPIC -o "$work/$yardstick" "$here/startup/$yardstick.cpp" "${qt_flags[@]}"
done

. "$here/../tools/xvfb.sh"
start_xvfb 1280x1024x24
programs=(lotsplit menu_window text_window bare_window)
[ -z "$baseline" ] || programs=(baseline "${programs[@]}")
binary() {
  case "$1" in
    lotsplit) echo "$lotsplit" ;;
    baseline) echo "$baseline" ;;
    *) echo "$work/$1" ;;
  esac
}
# Warm the caches (fontconfig, shared libraries) once for each.
for p in "${programs[@]}"; do "$work/maptime" "$(binary "$p")" >/dev/null; done

load_before="$(cut -d' ' -f1-3 /proc/loadavg)"
for p in "${programs[@]}"; do : >"$work/$p.runs"; done
failed=0
for _ in $(seq 1 "$runs"); do
  for p in "${programs[@]}"; do
    "$work/maptime" "$(binary "$p")" 2>"$work/stderr" >>"$work/$p.runs" ||
      { failed=$((failed + 1)); grep '^maptime' "$work/stderr" | sed "s|^|$p: |" >&2 || true; }
  done
done
load_after="$(cut -d' ' -f1-3 /proc/loadavg)"

median() { sort -n | awk '{a[NR]=$1} END {print (NR%2 ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2)}'; }
column() { cut -d' ' -f"$2" "$work/$1.runs" | median; }
declare -A label=([baseline]=baseline [lotsplit]=Lotsplit [menu_window]="menu, label"
  [text_window]="one label" [bare_window]="bare window")
printf '%-12s %12s %12s %14s %9s %9s %9s\n' program "mapped ms" "painted ms" "RSS idle kB" \
  "mapped×" "painted×" "RSS×"
tm=$(column text_window 1); tp=$(column text_window 2); tr=$(column text_window 3)
for p in "${programs[@]}"; do
  m=$(column "$p" 1); d=$(column "$p" 2); r=$(column "$p" 3)
  awk -v n="${label[$p]}" -v m="$m" -v d="$d" -v r="$r" -v tm="$tm" -v tp="$tp" -v tr="$tr" \
    'BEGIN {printf "%-12s %12.1f %12.1f %14d %9.2f %9.2f %9.2f\n", n, m, d, r, m/tm, d/tp, r/tr}'
done
mm=$(column menu_window 1); mp=$(column menu_window 2); mr=$(column menu_window 3)
awk -v m="$(column lotsplit 1)" -v d="$(column lotsplit 2)" -v r="$(column lotsplit 3)" \
  -v mm="$mm" -v mp="$mp" -v mr="$mr" \
  'BEGIN {printf "Lotsplit to the menu-bar window: mapped %.2f×, painted %.2f×, RSS %.2f×\n",
    m/mm, d/mp, r/mr}'
[ "$failed" -eq 0 ] || echo "$failed runs failed and are left out"
echo "medians of $runs alternating runs; ratios to the one-label window;" \
  "load average before $load_before, after $load_after ($(nproc) cores)"
