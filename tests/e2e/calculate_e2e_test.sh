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
# The entries and expected texts are the worked examples of the golden file
# named by LOTSPLIT_WORKED_EXAMPLES (ctest sets it).
# Usage: calculate_e2e_test.sh PATH_TO_LOTSPLIT [SCREENSHOT_DIR]
# The expected texts hold dollar signs, in single quotes.
# shellcheck disable=SC2016
set -euo pipefail
binary="${1:?usage: calculate_e2e_test.sh PATH_TO_LOTSPLIT [SCREENSHOT_DIR]}"
shots="${2:-}"
. "$(dirname "$0")/lib.sh"
command -v xclip >/dev/null || e2e_fail "xclip is not installed (tools/setup installs it)"
golden_file="${LOTSPLIT_WORKED_EXAMPLES:-}"
[ -f "$golden_file" ] || e2e_fail "LOTSPLIT_WORKED_EXAMPLES names no file: '$golden_file'"

declare -A golden
e2e_load_golden "$golden_file"

expected() {  # expected EXAMPLE KEY: sets $text to the example's text, or fails
  [ -n "${golden["$1|$2"]+set}" ] || e2e_fail "$golden_file: example '$1' has no $2"
  text="${golden["$1|$2"]}"
}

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

# expect_example EXAMPLE EDIT_NAME CONTROL [EDIT_NAME CONTROL ...]: each
# edit, found by its accessible name, shows the example's text of CONTROL.
expect_example() {
  local example="$1" text pairs=()
  shift
  while [ $# -gt 0 ]; do
    expected "$example" "$2"
    pairs+=("$1" "$text")
    shift 2
  done
  expect_fields "$example" "${pairs[@]}"
}

press_calculate() { click "push button" Calculate; }

calculate() {  # calculate EXAMPLE: its unit and entries, then Calculate
  local text
  expected "$1" unit
  click "radio button" "$text" 10  # on the indicator
  expected "$1" amount
  type_into "Amount purchased" "$text"
  expected "$1" price
  type_into Price "$text"
  press_calculate
}

diagnostics() { grep -cF 'Failure left an event handler: ' "$E2E_TMP/app.log" || true; }

e2e_ensure_display
e2e_start_accessibility
e2e_start "$binary"
main="$(e2e_wait_window "$E2E_APP_PID" | sort -n | head -n1)"

calculate "Ounces 2 at 99.9"
e2e_wait_windows 1 "Ounces 2 at 99.9"
expect_example "Ounces 2 at 99.9" \
  Investment txtInvestment "Total weight" txtTotalGrams "Eighth weight" txtEth \
  "Nickel weight" txtNkl "Base price" txtBaseWhole "Half base price" txtBaseHalf \
  "Nickel base price" txtBaseNkl "Quarter pro price" txtProQtr "Eighth pro price" txtProEth \
  "Nickel pro price" txtProNkl

calculate "Pounds 1 at 99.9"
e2e_wait_windows 1 "Pounds 1 at 99.9"
# The fourth and fifth rows are now named after their captions Ounce and Half Oz.
expect_example "Pounds 1 at 99.9" \
  Investment txtInvestment "Total weight" txtTotalGrams "Half weight" txtHalf \
  "Eighth weight" txtEth "Ounce weight" txtDime "Quarter base price" txtBaseQtr \
  "Ounce pro price" txtProDime
shot pounds

# Kilos 3 at 100: the message opens over the finished breakdown.
calculate "Kilos 3 at 100"
e2e_wait_windows 2 "Kilos 3 at 100: the message"
box="$(dialog)"
read -r _ _ width height < <(e2e_geometry "$box")
echo "kilo message: title '$(e2e_title "$box")', ${width}x${height}"
shot kilos-message
xdotool windowfocus --sync "$box"
xdotool key Return
e2e_wait_windows 1 "Return in the kilo message"
expect_example "Kilos 3 at 100" \
  Investment txtInvestment "Total weight" txtTotalGrams \
  "Half weight" txtHalf "Quarter weight" txtQtr "Eighth weight" txtEth \
  "Base price" txtBaseWhole "Half base price" txtBaseHalf "Eighth base price" txtBaseEth \
  "Half pro price" txtProHalf "Quarter pro price" txtProQtr "Eighth pro price" txtProEth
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
# The kilo breakdown stays.
expect_fields "amount abc, OK" "Amount purchased" abc
expect_example "Kilos 3 at 100" \
  Investment txtInvestment "Total weight" txtTotalGrams "Eighth pro price" txtProEth

# Corrected, it calculates again; a second failure answered with Escape
# ends the program with exit code 0.
calculate "Ounces 1 at 100"
e2e_wait_windows 1 "Ounces 1 at 100"
expect_example "Ounces 1 at 100" \
  Investment txtInvestment "Total weight" txtTotalGrams "Eighth base price" txtBaseEth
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
