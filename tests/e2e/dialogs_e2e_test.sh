#!/usr/bin/env bash
# The dialogs of the real program on an X display, driven with xdotool:
# About by Ctrl+A from txtAmount, closed with Return; the failure dialog of a
# bad entry (amount abc, then Calculate) answered with OK (the program goes
# on), with Escape and with a click on Cancel (the program ends, code 0).
# Without a window manager nobody gives the focus: windowfocus before keys.
# Where a button is on the screen the running program tells over the
# accessibility bus (lib.sh's e2e_click).
# Usage: dialogs_e2e_test.sh PATH_TO_LOTSPLIT [SCREENSHOT_DIR]
set -euo pipefail
binary="${1:?usage: dialogs_e2e_test.sh PATH_TO_LOTSPLIT [SCREENSHOT_DIR]}"
shots="${2:-}"
. "$(dirname "$0")/lib.sh"

diagnostic='Failure left an event handler: numbers::EConvertError: "abc" is an invalid float'

shot() {  # shot NAME: the whole screen, when a folder for screenshots was given
  if [ -n "$shots" ]; then /usr/bin/import -window root "$shots/$1.png"; fi
}


start_program() {
  e2e_start "$binary"
  main="$(e2e_wait_window "$E2E_APP_PID" | sort -n | head -n1)"
  xdotool windowfocus --sync "$main"
}

# The window the program opened over the main window.
dialog() { e2e_windows | grep -vx "$main" | head -n1; }

stop_program() {
  kill "$E2E_APP_PID" 2>/dev/null || true
  wait "$E2E_APP_PID" 2>/dev/null || true
  E2E_APP_PID=
}

click_calculate() {
  xdotool windowfocus --sync "$main"
  e2e_click "push button" Calculate
}

enter_bad_amount_and_calculate() {
  xdotool windowfocus --sync "$main"
  xdotool key End BackSpace
  xdotool type abc
  click_calculate
}

expect_one_diagnostic() {  # expect_one_diagnostic WHEN
  grep -qxF "$diagnostic" "$E2E_TMP/app.log" || e2e_fail "$1: no diagnostic line: $(cat "$E2E_TMP/app.log")"
  [ "$(grep -cF 'Failure left an event handler: ' "$E2E_TMP/app.log")" -eq 1 ] ||
    e2e_fail "$1: not one diagnostic line: $(cat "$E2E_TMP/app.log")"
}

e2e_ensure_display
e2e_start_accessibility

# About: Ctrl+A with the focus in txtAmount, Return closes it.
start_program
xdotool key ctrl+a
e2e_wait_windows 2 "Ctrl+A in txtAmount"
about="$(dialog)"
read -r _ _ width height < <(e2e_geometry "$about")
echo "About: title '$(e2e_title "$about")', ${width}x${height}"
shot about
xdotool windowfocus --sync "$about"
xdotool key Return
e2e_wait_windows 1 "Return in About"
kill -0 "$E2E_APP_PID" 2>/dev/null || e2e_fail "the program ended after About"
! grep -qF 'Failure left' "$E2E_TMP/app.log" || e2e_fail "About reported a failure"
stop_program
echo "ok: About opens with Ctrl+A and closes with Return"

# The failure dialog, OK: the program goes on and the next failure gets its
# own dialog.
start_program
enter_bad_amount_and_calculate
e2e_wait_windows 2 "amount abc, Calculate"
box="$(dialog)"
[ "$(e2e_title "$box")" = "Lotsplit" ] || e2e_fail "failure dialog titled '$(e2e_title "$box")'"
read -r _ _ width height < <(e2e_geometry "$box")
echo "failure dialog: title '$(e2e_title "$box")', ${width}x${height}"
shot failure
xdotool windowfocus --sync "$box"
xdotool key Return
e2e_wait_windows 1 "OK in the failure dialog"
kill -0 "$E2E_APP_PID" 2>/dev/null || e2e_fail "the program ended after OK"
expect_one_diagnostic "OK"
click_calculate
e2e_wait_windows 2 "Calculate again after OK"
xdotool windowfocus --sync "$(dialog)"
xdotool key Return
e2e_wait_windows 1 "OK in the second failure dialog"
stop_program
echo "ok: OK in the failure dialog goes on"

# The failure dialog, Escape and a click on Cancel: the program ends, code 0.
for answer in Escape click; do
  start_program
  enter_bad_amount_and_calculate
  e2e_wait_windows 2 "amount abc, Calculate ($answer)"
  box="$(dialog)"
  xdotool windowfocus --sync "$box"
  if [ "$answer" = Escape ]; then
    xdotool key Escape
  else
    e2e_click "push button" Cancel
  fi
  e2e_wait_exit 10
  [ "$E2E_EXIT_CODE" -eq 0 ] || e2e_fail "Cancel ($answer): exit code $E2E_EXIT_CODE"
  expect_one_diagnostic "Cancel ($answer)"
  echo "ok: Cancel ($answer) ends the program with exit code 0"
done
