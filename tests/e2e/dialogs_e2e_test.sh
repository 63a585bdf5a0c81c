#!/usr/bin/env bash
# The dialogs of the real program under an X server, driven with xdotool:
# About by Ctrl+A from txtAmount, closed with Return; the failure dialog of a
# bad entry (amount abc, Calculate) answered with OK, Escape and a click on
# Cancel. Usage: dialogs_e2e_test.sh PATH_TO_LOTSPLIT [SCREENSHOT_DIR]
set -uo pipefail

binary="$1"
shots="${2:-}"
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
trap 'cleanup' EXIT

if [ -z "${DISPLAY:-}" ]; then
  . "$here/../../tools/xvfb.sh"
  start_xvfb || exit 1
fi

failures=0
pid=

cleanup() {
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill "$pid"; wait "$pid" 2>/dev/null; fi
  if declare -F stop_xvfb >/dev/null; then stop_xvfb; fi
  rm -rf "$work"
}

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }

shot() {  # shot NAME: the whole screen, when a folder for screenshots was given
  [ -n "$shots" ] && /usr/bin/import -window root "$shots/$1.png"
}

# The visible top-level windows of the program, oldest first.
windows() { xdotool search --onlyvisible --pid "$pid" 2>/dev/null | sort -n; }

wait_for_windows() {  # wait_for_windows COUNT: until the program shows COUNT windows
  local i
  for i in $(seq 1 100); do
    [ "$(windows | wc -l)" -eq "$1" ] && return 0
    sleep 0.05
  done
  return 1
}

start_program() {
  "$binary" >"$work/stdout" 2>"$work/stderr" &
  pid=$!
  if ! wait_for_windows 1; then
    fail "the main window did not appear"
    return 1
  fi
  main="$(windows | head -n1)"
  xdotool windowfocus --sync "$main"
}

# The window the program opened over the main window.
dialog() { windows | grep -vx "$main" | head -n1; }

wait_for_exit() {  # wait_for_exit: the program's exit code, or 124 if it did not end
  local i
  for i in $(seq 1 100); do
    if ! kill -0 "$pid" 2>/dev/null; then
      wait "$pid"
      local rc=$?
      pid=
      return "$rc"
    fi
    sleep 0.05
  done
  return 124
}

stop_program() {
  if [ -n "$pid" ]; then kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; pid=; fi
}

# Amount abc, then a click on Calculate at its place in the client area,
# which starts below the menu bar.
enter_bad_amount_and_calculate() {
  xdotool windowfocus --sync "$main"
  xdotool key End BackSpace
  xdotool type abc
  eval "$(xdotool getwindowgeometry --shell "$main")"
  local menu=$((HEIGHT - 454))
  xdotool mousemove --window "$main" $((309 + 37)) $((menu + 416 + 12)) click 1
}

diagnostic='Failure left an event handler: numbers::EConvertError: "abc" is an invalid float'

# --- About -------------------------------------------------------------
if start_program; then
  xdotool key ctrl+a
  if wait_for_windows 2; then
    about="$(dialog)"
    eval "$(xdotool getwindowgeometry --shell "$about")"
    echo "About: '$(xdotool getwindowname "$about")', ${WIDTH}x${HEIGHT}"
    shot about
    pass "Ctrl+A in txtAmount opens About"
    xdotool windowfocus --sync "$about"
    xdotool key Return
    if wait_for_windows 1; then pass "Return closes About"; else fail "Return did not close About"; fi
    xdotool windowfocus --sync "$main"
    if kill -0 "$pid" 2>/dev/null; then pass "the program goes on"; else fail "the program ended"; fi
    [ -s "$work/stdout" ] && fail "About wrote to standard output: $(cat "$work/stdout")"
  else
    fail "Ctrl+A in txtAmount opened no window"
  fi
  stop_program
fi

# --- the failure dialog: OK goes on -------------------------------------
if start_program; then
  enter_bad_amount_and_calculate
  if wait_for_windows 2; then
    box="$(dialog)"
    [ "$(xdotool getwindowname "$box")" = "Lotsplit" ] || fail "failure dialog title '$(xdotool getwindowname "$box")'"
    shot failure
    xdotool windowfocus --sync "$box"
    xdotool key Return
    if wait_for_windows 1 && kill -0 "$pid" 2>/dev/null; then
      pass "Return (OK) closes the failure dialog and the program goes on"
    else
      fail "after OK the program did not go on"
    fi
    grep -qxF "$diagnostic" "$work/stdout" && pass "diagnostic line on standard output" ||
      fail "no diagnostic line: $(cat "$work/stdout")"
    # Usable again: the next bad entry gets its own dialog.
    xdotool windowfocus --sync "$main"
    xdotool mousemove --window "$main" $((309 + 37)) $((HEIGHT - 454 + 416 + 12)) click 1
    if wait_for_windows 2; then
      pass "Calculate after OK shows the failure dialog again"
      xdotool windowfocus --sync "$(dialog)"
      xdotool key Return
    else
      fail "Calculate after OK showed nothing"
    fi
  else
    fail "amount abc and Calculate showed no failure dialog"
  fi
  stop_program
fi

# --- the failure dialog: Escape and a click on Cancel end the program -----
for answer in Escape click; do
  start_program || continue
  enter_bad_amount_and_calculate
  if ! wait_for_windows 2; then
    fail "amount abc and Calculate showed no failure dialog ($answer)"
    stop_program
    continue
  fi
  box="$(dialog)"
  xdotool windowfocus --sync "$box"
  if [ "$answer" = Escape ]; then
    xdotool key Escape
  else
    # Cancel is the right-hand button in the bottom right corner.
    eval "$(xdotool getwindowgeometry --shell "$box")"
    xdotool mousemove --window "$box" $((WIDTH - 53)) $((HEIGHT - 22)) click 1
  fi
  wait_for_exit
  rc=$?
  if [ "$rc" -eq 0 ]; then pass "Cancel ($answer) ends the program with exit code 0"; else
    fail "Cancel ($answer): exit code $rc"; stop_program; fi
  [ "$(grep -cF 'Failure left an event handler: ' "$work/stdout")" -eq 1 ] &&
    grep -qxF "$diagnostic" "$work/stdout" && pass "one diagnostic line ($answer)" ||
    fail "diagnostic ($answer): $(cat "$work/stdout")"
done

echo "dialogs e2e: $failures failure(s)"
[ "$failures" -eq 0 ]
