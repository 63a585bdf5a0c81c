#!/usr/bin/env bash
# The real lotsplit.exe under Wine on an X display, driven like a user with
# xdotool as the Linux end-to-end tests drive the Linux binary:
#   the window: one, titled "Lotsplit", a client area 393 wide and 454 high
#     below its menu bar;
#   the worked examples: a unit clicked, the amount and the price typed,
#     Calculate clicked, every result field read back by copying it (click,
#     Home, Shift+End, Ctrl+C) and reading the X clipboard, which Wine
#     serves; the kilo message, read back the same way (Ctrl+C in a message
#     box copies its text on Windows);
#   the failure dialog of a bad entry, its title, text and buttons read
#     back the same way: OK goes on with the window as it was; on a second
#     one, Cancel (Escape) ends the program with exit status 0;
#   About by Ctrl+A in the amount, and through the menu, File > About;
#   a close request from the window manager (jwm) ends it with status 0.
# Wine offers Linux clients no accessibility bus, so a control is found by
# its place in the window's layout (the table below). Without a window
# manager nobody gives the focus: windowfocus before keys.
# Runs on an X server of its own and in a Wine prefix of its own, both gone
# at the end; with a SCREENSHOT_DIR, saves window.png and failure.png there.
# Usage: windows_e2e_test.sh PATH_TO_LOTSPLIT_EXE [SCREENSHOT_DIR]
set -euo pipefail
exe="$(realpath "${1:?usage: windows_e2e_test.sh PATH_TO_LOTSPLIT_EXE [SCREENSHOT_DIR]}")"
shots="${2:-}"
unset DISPLAY WAYLAND_DISPLAY
. "$(dirname "$0")/lib.sh"
for tool in xdotool xclip wmctrl jwm import xwininfo; do
  command -v "$tool" >/dev/null || e2e_fail "$tool is not installed (tools/cross-check installs it)"
done

# --- the expected texts: the worked examples, in one place -------------------
# NAME|UNIT|AMOUNT|PRICE|MESSAGE, then the result fields' texts after the
# press, as FIELD=TEXT.
# shellcheck disable=SC2016  # a $ in them is a dollar sign
examples=(
  'Ounces 2 at 99.9|Ounces|2|99.9|'
  'txtInvestment=$199.8 txtTotalGrams=57g txtHalf=14g txtQtr=7g txtEth=3.5g txtDime=2g txtNkl=1g txtBaseWhole=$99.9 txtBaseHalf=$50.00 txtBaseQtr=$25.00 txtBaseEth=$12.00 txtBaseDime=$6.00 txtBaseNkl=$3.00 txtProHalf=$100.00 txtProQtr=$50.00 txtProEth=$24.00 txtProDime=$12.00 txtProNkl=$6.00'
  'Pounds 1 at 99.9|Pounds|1|99.9|'
  'txtInvestment=$99.9 txtTotalGrams=454g txtHalf=227g txtQtr=113g txtEth=56.g txtDime=28g txtNkl=14g txtBaseWhole=$99.9 txtBaseHalf=$50.00 txtBaseQtr=$25.00 txtBaseEth=$12.00 txtBaseDime=$6.00 txtBaseNkl=$3.00 txtProHalf=$50.00 txtProQtr=$25.00 txtProEth=$12.00 txtProDime=$6.00 txtProNkl=$3.00'
  'Kilos 3 at 100|Kilos|3|100|Shit dude, with that kind of money you can hire an accountant!'
  'txtInvestment=$300 txtTotalGrams=6.6lbs txtHalf=1.1lbs txtQtr=0.5lbs txtEth=0.2lbs txtDime=0 txtNkl=0 txtBaseWhole=$100 txtBaseHalf=$50.00 txtBaseQtr=$25.00 txtBaseEth=$12.00 txtBaseDime=$0.0 txtBaseNkl=$0.0 txtProHalf=$150.00 txtProQtr=$75.00 txtProEth=$36.00 txtProDime=$0.0 txtProNkl=$0.0'
  'Ounces 1 at 100|Ounces|1|100|'
  'txtInvestment=$100 txtTotalGrams=28g txtHalf=14g txtQtr=7g txtEth=3.5g txtDime=2g txtNkl=1g txtBaseWhole=$100 txtBaseHalf=$50.00 txtBaseQtr=$25.00 txtBaseEth=$12.00 txtBaseDime=$6.00 txtBaseNkl=$3.00 txtProHalf=$50.00 txtProQtr=$25.00 txtProEth=$12.00 txtProDime=$6.00 txtProNkl=$3.00'
)
# example NAME: sets example_unit, _amount, _price, _message and
# example_texts (FIELD=TEXT ...) from the table.
example() {
  local i
  for ((i = 0; i < ${#examples[@]}; i += 2)); do
    IFS='|' read -r name example_unit example_amount example_price example_message <<<"${examples[i]}"
    if [ "$name" = "$1" ]; then
      read -r -a example_texts <<<"${examples[i + 1]}"
      return 0
    fi
  done
  e2e_fail "no worked example '$1'"
}

# --- where the controls are: left, top, width, height in the client area ----
# (the window's table of controls; the radio buttons' places are inside
# their frame's client area, which starts 4 pixels right of and 18 below
# the frame's corner at 8,320).
declare -A place=(
  [txtAmount]='144 280 56 22' [txtPrice]='296 280 80 22' [btnEnter]='309 416 75 25'
  [txtTotalGrams]='68 43 64 22' [txtBaseWhole]='170 43 80 22' [txtInvestment]='296 43 80 22'
  [txtHalf]='68 104 64 22' [txtQtr]='68 136 64 22' [txtEth]='68 168 64 22'
  [txtDime]='68 200 64 22' [txtNkl]='68 232 64 22'
  [txtBaseHalf]='170 104 80 22' [txtBaseQtr]='170 136 80 22' [txtBaseEth]='170 168 80 22'
  [txtBaseDime]='170 200 78 22' [txtBaseNkl]='170 232 80 22'
  [txtProHalf]='296 105 80 22' [txtProQtr]='296 135 80 22' [txtProEth]='296 169 80 22'
  [txtProDime]='296 201 80 22' [txtProNkl]='296 233 80 22'
  [Kilos]='18 344 108 46' [Pounds]='126 344 124 46' [Ounces]='250 344 124 46'
)

wine=/usr/lib/wine/wine64
export WINEPREFIX="$E2E_TMP/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# Before lib.sh's cleanup stops the display: the program, then the prefix's
# Wine server and the helpers it started.
windows_cleanup() {
  if [ -n "$E2E_APP_PID" ]; then kill "$E2E_APP_PID" 2>/dev/null || true; fi
  if [ -d "$WINEPREFIX" ]; then
    /usr/lib/wine/wineserver -k 2>/dev/null || true
    /usr/lib/wine/wineserver -w 2>/dev/null || true
  fi
  e2e_cleanup
}
trap windows_cleanup EXIT

shot() {  # shot NAME: the whole screen, when a folder for screenshots was given
  if [ -n "$shots" ]; then import -window root "$shots/$1.png"; fi
}

# The program's output, with Windows' line ends made Unix ones.
app_log() { tr -d '\r' <"$E2E_TMP/app.log"; }
diagnostics() { app_log | grep -cF 'Failure left an event handler: ' || true; }

start_program() {
  "$wine" "$exe" >"$E2E_TMP/app.log" 2>&1 &
  E2E_APP_PID=$!
  main="$(e2e_wait_window "$E2E_APP_PID" 60 | sort -n | head -n1)"
  read -r _ _ _ main_height < <(e2e_geometry "$main")
  menu=$((main_height - 454))
  xdotool windowfocus --sync "$main"
}

# The window the program opened over the main window.
dialog() { e2e_windows | grep -vx "$main" | head -n1; }

click_at() {  # click_at X Y: a click at that point of the main window's client area
  xdotool windowfocus --sync "$main"
  xdotool mousemove --window "$main" "$1" "$((menu + $2))" click 1
}

click() {  # click CONTROL [X_IN_CONTROL]: at its middle, or X pixels from its left edge
  [ -n "${place[$1]:-}" ] || e2e_fail "no place for $1"
  local left top width height
  read -r left top width height <<<"${place[$1]}"
  click_at "$((left + ${2:-$((width / 2))}))" "$((top + height / 2))"
}

type_into() {  # type_into EDIT TEXT: replaces the edit's text (Ctrl+A is About here)
  click "$1"
  xdotool key End shift+Home BackSpace
  xdotool type -- "$2"
}

# copied KEYS...: the keys, then what they put on the clipboard, with the
# line ends made Unix ones (Windows' CR LF, and the lone CR a text may hold).
copied() {
  printf 'nothing copied' | xclip -selection clipboard -quiet >/dev/null 2>&1 &
  local holder=$!
  sleep 0.2
  xdotool key "$@"
  sleep 0.3
  xclip -o -selection clipboard | sed 's/\r$//' | tr '\r' '\n'
  kill "$holder" 2>/dev/null || true
  wait "$holder" 2>/dev/null || true
}

read_field() {  # read_field EDIT: its text, copied through the clipboard
  click "$1"
  copied Home shift+End ctrl+c
}

# read_box BOX: a message box's title, text and buttons, as Ctrl+C in it
# copies them on Windows.
read_box() {
  xdotool windowfocus --sync "$1"
  copied ctrl+c
}

expect_texts() {  # expect_texts WHAT FIELD=TEXT...
  local what="$1" field want got
  shift
  for pair in "$@"; do
    field="${pair%%=*}" want="${pair#*=}"
    got="$(read_field "$field")"
    [ "$got" = "$want" ] || e2e_fail "$what: $field shows '$got', not '$want'"
  done
  echo "ok: $what: ${#@} fields"
}

expect_in_box() {  # expect_in_box WHAT BOX_TEXT LINE...: each line is one of the box's
  local what="$1" text="$2"
  shift 2
  for line in "$@"; do
    grep -qxF -- "$line" <<<"$text" || e2e_fail "$what: no line '$line' in the box: $text"
  done
}

calculate() {  # calculate NAME: the worked example pressed, its texts checked
  example "$1"
  click "$example_unit" 10  # on the indicator
  type_into txtAmount "$example_amount"
  type_into txtPrice "$example_price"
  click btnEnter
  if [ -n "$example_message" ]; then
    e2e_wait_windows 2 "$1: the message"
    local box text
    box="$(dialog)"
    text="$(read_box "$box")"
    expect_in_box "$1: the message" "$text" Lotsplit "$example_message" "OK   "
    shot message
    xdotool key Return
  fi
  e2e_wait_windows 1 "$1"
  expect_texts "$1" "${example_texts[@]}"
}

e2e_ensure_display
# A new prefix, made before the program starts (several seconds) and with
# no display, so that no "updating the configuration" window opens on it.
(unset DISPLAY; "$wine" wineboot -i >/dev/null 2>&1 && /usr/lib/wine/wineserver -w) ||
  e2e_fail "could not make a Wine prefix"

# --- the window ---------------------------------------------------------------
start_program
sleep 0.3  # a second window would show up by now
[ "$(e2e_windows | wc -l)" -eq 1 ] || e2e_fail "the program maps $(e2e_windows | wc -l) windows"
[ "$(e2e_title "$main")" = Lotsplit ] || e2e_fail "title '$(e2e_title "$main")'"
read -r x y width height < <(e2e_geometry "$main")
echo "client area ${width}x${height} at $x,$y, a menu bar of $menu pixels"
[ "$width" -eq 393 ] || e2e_fail "client width $width, not 393"
if [ "$menu" -le 10 ] || [ "$menu" -ge 60 ]; then
  e2e_fail "client height $height leaves a menu bar of $menu pixels"
fi
shot window

# --- the worked examples, the kilo message --------------------------------------
calculate "Ounces 2 at 99.9"
calculate "Pounds 1 at 99.9"
calculate "Kilos 3 at 100"
[ "$(diagnostics)" -eq 0 ] || e2e_fail "a good press reported a failure: $(app_log)"

# --- the failure dialog: OK goes on -----------------------------------------------
type_into txtAmount abc
click btnEnter
e2e_wait_windows 2 "amount abc"
box="$(dialog)"
[ "$(e2e_title "$box")" = Lotsplit ] || e2e_fail "failure dialog titled '$(e2e_title "$box")'"
text="$(read_box "$box")"
expect_in_box "the failure dialog" "$text" Lotsplit \
  'Press OK to ignore and risk data corruption.' 'Press Cancel to kill the program.' 'OK   Cancel   '
grep -qF '"abc" is an invalid float' <<<"$text" || e2e_fail "the failure dialog does not name abc: $text"
app_log | grep -qxF 'Failure left an event handler: numbers::EConvertError: "abc" is an invalid float' ||
  e2e_fail "no diagnostic line: $(app_log)"
shot failure
xdotool key Return
e2e_wait_windows 1 "OK in the failure dialog"
kill -0 "$E2E_APP_PID" 2>/dev/null || e2e_fail "the program ended after OK"
example "Kilos 3 at 100"
expect_texts "amount abc, OK: the kilo breakdown stays" txtAmount=abc "${example_texts[@]}"

# --- corrected, it calculates again; About by Ctrl+A and by the menu ---------------
calculate "Ounces 1 at 100"
click txtAmount
xdotool key ctrl+a
e2e_wait_windows 2 "Ctrl+A in the amount"
box="$(dialog)"
about="$(read_box "$box")"
expect_in_box "About by Ctrl+A" "$about" 'Lotsplit 0.1b' 'Created July 2012 for the hell of it.' "OK   "
xdotool key Return
e2e_wait_windows 1 "Return in About"
echo "ok: About by Ctrl+A"
click_at 15 $((-menu / 2))  # File, in the menu bar
e2e_wait_windows 2 "File in the menu bar"
menu_popup="$(dialog)"
xdotool mousemove --window "$menu_popup" 20 10 click 1  # its one item, About
e2e_wait_windows 2 "File > About"
box="$(dialog)"
[ "$(read_box "$box")" = "$about" ] || e2e_fail "File > About shows another box: $(read_box "$box")"
xdotool key Return
e2e_wait_windows 1 "Return in About from the menu"
[ "$(diagnostics)" -eq 1 ] || e2e_fail "About reported a failure: $(app_log)"
echo "ok: About through File > About"

# --- a second failure, Cancel: the program ends, exit status 0 -----------------------
type_into txtPrice xyz
click btnEnter
e2e_wait_windows 2 "price xyz"
box="$(dialog)"
xdotool windowfocus --sync "$box"
xdotool key Escape
e2e_wait_exit 30
[ "$E2E_EXIT_CODE" -eq 0 ] || e2e_fail "Cancel in the failure dialog: exit status $E2E_EXIT_CODE"
[ "$(diagnostics)" -eq 2 ] || e2e_fail "not two diagnostic lines: $(app_log)"
echo "ok: Cancel in the failure dialog ends the program, exit status 0"

# --- closed by the window manager ----------------------------------------------------
start_program
e2e_start_wm
e2e_wait_managed "$main"
wmctrl -i -c "$main"
e2e_wait_exit 30
[ "$E2E_EXIT_CODE" -eq 0 ] || e2e_fail "exit status $E2E_EXIT_CODE after the close request"
echo "ok: closed by the window manager (WM_DELETE_WINDOW), exit status 0"
