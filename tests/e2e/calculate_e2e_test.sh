#!/usr/bin/env bash
# Calculate in the real program on an X display, driven like a user with
# xdotool: choose a unit, type the amount and the price, click Calculate;
# the results are read from outside by copying them (click into a field,
# Home, Shift+End, Ctrl+C) and reading the clipboard with xclip. An ounce
# and a pound breakdown, a kilo breakdown with its message, a bad entry with
# the failure dialog (OK goes on, Escape on a second one ends with code 0).
# Without a window manager nobody gives the focus: windowfocus before keys.
# Usage: calculate_e2e_test.sh PATH_TO_LOTSPLIT [SCREENSHOT_DIR]
set -euo pipefail
binary="${1:?usage: calculate_e2e_test.sh PATH_TO_LOTSPLIT [SCREENSHOT_DIR]}"
shots="${2:-}"
. "$(dirname "$0")/lib.sh"
command -v xclip >/dev/null || e2e_fail "xclip is not installed (tools/setup installs it)"

shot() {  # shot NAME: the whole screen, when a folder for screenshots was given
  if [ -n "$shots" ]; then /usr/bin/import -window root "$shots/$1.png"; fi
}


dialog() { e2e_windows | grep -vx "$main" | head -n1; }

# Places of the controls, relative to the client area below the menu bar
# (left, top, width, height), as the window lays them out.
declare -A place=(
  [txtAmount]="144 280 56 22" [txtPrice]="296 280 80 22" [btnEnter]="309 416 75 25"
  [txtInvestment]="296 43 80 22" [txtTotalGrams]="68 43 64 22" [txtBaseWhole]="170 43 80 22"
  [txtHalf]="68 104 64 22" [txtQtr]="68 136 64 22" [txtEth]="68 168 64 22"
  [txtDime]="68 200 64 22" [txtNkl]="68 232 64 22"
  [txtBaseHalf]="170 104 80 22" [txtBaseQtr]="170 136 80 22" [txtBaseEth]="170 168 80 22"
  [txtBaseDime]="170 200 78 22" [txtBaseNkl]="170 232 80 22"
  [txtProHalf]="296 105 80 22" [txtProQtr]="296 135 80 22" [txtProEth]="296 169 80 22"
  [txtProDime]="296 201 80 22" [txtProNkl]="296 233 80 22"
  # the radio buttons inside the Weights frame (8, 320; client area 4, 18 in)
  [radKilos]="18 344 108 46" [radPounds]="126 344 124 46" [radOunces]="250 344 124 46"
)

click() {  # click CONTROL [X_IN_CONTROL]: at its middle, or X pixels from its left
  local left top width height menu x
  read -r left top width height <<<"${place[$1]}"
  menu=$(($(e2e_geometry "$main" | cut -d' ' -f4) - 454))
  x=$((left + ${2:-$((width / 2))}))
  xdotool windowfocus --sync "$main"
  xdotool mousemove --window "$main" "$x" $((menu + top + height / 2)) click 1
}

type_into() {  # type_into EDIT TEXT: replaces the edit's text (Ctrl+A is About here)
  click "$1"
  xdotool key End shift+Home BackSpace
  xdotool type -- "$2"
}

read_field() {  # read_field EDIT: prints its text, copied through the clipboard
  printf 'nothing copied' | xclip -selection clipboard -loops 1 -quiet >/dev/null 2>&1 &
  sleep 0.1
  click "$1"
  xdotool key Home shift+End ctrl+c
  sleep 0.1
  xclip -o -selection clipboard
}

expect_fields() {  # expect_fields WHAT EDIT TEXT [EDIT TEXT ...]
  local what="$1" got
  shift
  while [ $# -gt 0 ]; do
    got="$(read_field "$1")"
    [ "$got" = "$2" ] || e2e_fail "$what: $1 shows '$got', not '$2'"
    shift 2
  done
  echo "ok: $what"
}

calculate() {  # calculate UNIT AMOUNT PRICE
  click "rad$1" 10  # on the indicator
  type_into txtAmount "$2"
  type_into txtPrice "$3"
  click btnEnter
}

diagnostics() { grep -cF 'Failure left an event handler: ' "$E2E_TMP/app.log" || true; }

e2e_ensure_display
e2e_start "$binary"
main="$(e2e_wait_window "$E2E_APP_PID" | sort -n | head -n1)"

calculate Ounces 2 99.9
e2e_wait_windows 1 "Ounces 2 at 99.9"
expect_fields "Ounces 2 at 99.9" \
  txtInvestment '$199.8' txtTotalGrams 57g txtEth 3.5g txtNkl 1g txtBaseWhole '$99.9' \
  txtBaseHalf '$50.00' txtBaseNkl '$3.00' txtProQtr '$50.00' txtProEth '$24.00' txtProNkl '$6.00'

calculate Pounds 1 99.9
e2e_wait_windows 1 "Pounds 1 at 99.9"
expect_fields "Pounds 1 at 99.9" \
  txtInvestment '$99.9' txtTotalGrams 454g txtHalf 227g txtEth 56.g txtDime 28g \
  txtBaseQtr '$25.00' txtProDime '$6.00'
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
  txtInvestment '$300' txtTotalGrams 6.6lbs txtHalf 1.1lbs txtQtr 0.5lbs txtEth 0.2lbs \
  txtBaseWhole '$100' txtBaseHalf '$50.00' txtBaseEth '$12.00' \
  txtProHalf '$150.00' txtProQtr '$75.00' txtProEth '$36.00'
shot kilos
[ "$(diagnostics)" -eq 0 ] || e2e_fail "a good press reported a failure: $(cat "$E2E_TMP/app.log")"

# A bad amount: the failure dialog; OK goes back to the window as it was.
type_into txtAmount abc
click btnEnter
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
  txtAmount abc txtInvestment '$300' txtTotalGrams 6.6lbs txtProEth '$36.00'

# Corrected, it calculates again; a second failure answered with Escape
# ends the program with exit code 0.
calculate Ounces 1 100
e2e_wait_windows 1 "Ounces 1 at 100"
expect_fields "corrected: Ounces 1 at 100" txtInvestment '$100' txtTotalGrams 28g txtBaseEth '$12.00'
type_into txtPrice xyz
click btnEnter
e2e_wait_windows 2 "price xyz"
xdotool windowfocus --sync "$(dialog)"
xdotool key Escape
e2e_wait_exit 10
[ "$E2E_EXIT_CODE" -eq 0 ] || e2e_fail "Escape in the failure dialog: exit code $E2E_EXIT_CODE"
[ "$(diagnostics)" -eq 2 ] || e2e_fail "not two diagnostic lines: $(cat "$E2E_TMP/app.log")"
grep -qF '"xyz" is an invalid float' "$E2E_TMP/app.log" || e2e_fail "the failure does not name xyz"
echo "ok: a second bad entry, Escape: exit code 0"
