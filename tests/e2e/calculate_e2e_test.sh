#!/usr/bin/env bash
# Calculate in the real program on an X display, driven like a user with
# xdotool: choose a unit, type the amount and the price, click Calculate;
# the results are read from outside by copying them (click into a field,
# Home, Shift+End, Ctrl+C) and reading the clipboard with xclip. Controls are
# known by their accessible names; where they are on the screen the running
# window tells over the accessibility bus (lib.sh's e2e_click). An ounce
# and a pound breakdown, a kilo breakdown with its message, a bad entry with
# the failure dialog (OK goes on, Escape on a second one ends with code 0).
# Without a window manager nobody gives the focus: windowfocus before keys.
# Usage: calculate_e2e_test.sh PATH_TO_LOTSPLIT [SCREENSHOT_DIR]
# The expected texts hold dollar signs, in single quotes.
# shellcheck disable=SC2016
set -euo pipefail
binary="${1:?usage: calculate_e2e_test.sh PATH_TO_LOTSPLIT [SCREENSHOT_DIR]}"
shots="${2:-}"
. "$(dirname "$0")/lib.sh"
command -v xclip >/dev/null || e2e_fail "xclip is not installed (tools/setup installs it)"

shot() {  # shot NAME: the whole screen, when a folder for screenshots was given
  if [ -n "$shots" ]; then /usr/bin/import -window root "$shots/$1.png"; fi
}


dialog() { e2e_windows | grep -vx "$main" | head -n1; }

click() {  # click ROLE NAME [X_IN_CONTROL]: the control in the main window
  xdotool windowfocus --sync "$main"
  e2e_click "$@"
}

type_into() {  # type_into EDIT_NAME TEXT: replaces the edit's text (Ctrl+A is About here)
  click text "$1"
  xdotool key End shift+Home BackSpace
  xdotool type -- "$2"
}

read_field() {  # read_field EDIT_NAME: prints its text, copied through the clipboard
  printf 'nothing copied' | xclip -selection clipboard -loops 1 -quiet >/dev/null 2>&1 &
  sleep 0.1
  click text "$1"
  xdotool key Home shift+End ctrl+c
  sleep 0.1
  xclip -o -selection clipboard
}

expect_fields() {  # expect_fields WHAT EDIT_NAME TEXT [EDIT_NAME TEXT ...]
  local what="$1" got
  shift
  while [ $# -gt 0 ]; do
    got="$(read_field "$1")"
    [ "$got" = "$2" ] || e2e_fail "$what: $1 shows '$got', not '$2'"
    shift 2
  done
  echo "ok: $what"
}

press_calculate() { click "push button" Calculate; }

calculate() {  # calculate UNIT AMOUNT PRICE
  click "radio button" "$1" 10  # on the indicator
  type_into "Amount purchased" "$2"
  type_into Price "$3"
  press_calculate
}

diagnostics() { grep -cF 'Failure left an event handler: ' "$E2E_TMP/app.log" || true; }

e2e_ensure_display
e2e_start_accessibility
e2e_start "$binary"
main="$(e2e_wait_window "$E2E_APP_PID" | sort -n | head -n1)"

calculate Ounces 2 99.9
e2e_wait_windows 1 "Ounces 2 at 99.9"
expect_fields "Ounces 2 at 99.9" \
  Investment '$199.8' "Total weight" 57g "Eighth weight" 3.5g "Nickel weight" 1g \
  "Base price" '$99.9' "Half base price" '$50.00' "Nickel base price" '$3.00' \
  "Quarter pro price" '$50.00' "Eighth pro price" '$24.00' "Nickel pro price" '$6.00'

calculate Pounds 1 99.9
e2e_wait_windows 1 "Pounds 1 at 99.9"
# The fourth and fifth rows are now named after their captions Ounce and Half Oz.
expect_fields "Pounds 1 at 99.9" \
  Investment '$99.9' "Total weight" 454g "Half weight" 227g "Eighth weight" 56.g \
  "Ounce weight" 28g "Quarter base price" '$25.00' "Ounce pro price" '$6.00'
shot pounds

# Kilos 3 at 100: the message opens over the finished breakdown.
calculate Kilos 3 100
e2e_wait_windows 2 "Kilos 3 at 100: the message"
box="$(dialog)"
read -r _ _ width height < <(e2e_geometry "$box")
echo "kilo message: title '$(e2e_title "$box")', ${width}x${height}"
shot kilos-message
xdotool windowfocus --sync "$box"
xdotool key Return
e2e_wait_windows 1 "Return in the kilo message"
expect_fields "Kilos 3 at 100" \
  Investment '$300' "Total weight" 6.6lbs \
  "Half weight" 1.1lbs "Quarter weight" 0.5lbs "Eighth weight" 0.2lbs \
  "Base price" '$100' "Half base price" '$50.00' "Eighth base price" '$12.00' \
  "Half pro price" '$150.00' "Quarter pro price" '$75.00' "Eighth pro price" '$36.00'
shot kilos
[ "$(diagnostics)" -eq 0 ] || e2e_fail "a good press reported a failure: $(cat "$E2E_TMP/app.log")"

# A bad amount: the failure dialog; OK goes back to the window as it was.
type_into "Amount purchased" abc
press_calculate
e2e_wait_windows 2 "amount abc"
box="$(dialog)"
[ "$(e2e_title "$box")" = "Lotsplit" ] || e2e_fail "failure dialog titled '$(e2e_title "$box")'"
grep -qxF 'Failure left an event handler: numbers::EConvertError: "abc" is an invalid float' \
  "$E2E_TMP/app.log" || e2e_fail "no diagnostic line: $(cat "$E2E_TMP/app.log")"
shot failure
xdotool windowfocus --sync "$box"
xdotool key Return
e2e_wait_windows 1 "OK in the failure dialog"
kill -0 "$E2E_APP_PID" 2>/dev/null || e2e_fail "the program ended after OK"
expect_fields "amount abc, OK: the kilo breakdown stays" \
  "Amount purchased" abc Investment '$300' "Total weight" 6.6lbs "Eighth pro price" '$36.00'

# Corrected, it calculates again; a second failure answered with Escape
# ends the program with exit code 0.
calculate Ounces 1 100
e2e_wait_windows 1 "Ounces 1 at 100"
expect_fields "corrected: Ounces 1 at 100" \
  Investment '$100' "Total weight" 28g "Eighth base price" '$12.00'
type_into Price xyz
press_calculate
e2e_wait_windows 2 "price xyz"
xdotool windowfocus --sync "$(dialog)"
xdotool key Escape
e2e_wait_exit 10
[ "$E2E_EXIT_CODE" -eq 0 ] || e2e_fail "Escape in the failure dialog: exit code $E2E_EXIT_CODE"
[ "$(diagnostics)" -eq 2 ] || e2e_fail "not two diagnostic lines: $(cat "$E2E_TMP/app.log")"
grep -qF '"xyz" is an invalid float' "$E2E_TMP/app.log" || e2e_fail "the failure does not name xyz"
echo "ok: a second bad entry, Escape: exit code 0"
