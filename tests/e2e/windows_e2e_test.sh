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
# at the end; with a SCREENSHOT_DIR, saves window.png, message.png,
# failure.png and managed.png (framed by the window manager) there.
# Usage: windows_e2e_test.sh PATH_TO_LOTSPLIT_EXE [SCREENSHOT_DIR]
set -euo pipefail
exe="$(realpath "${1:?usage: windows_e2e_test.sh PATH_TO_LOTSPLIT_EXE [SCREENSHOT_DIR]}")"
shots="${2:-}"
unset DISPLAY WAYLAND_DISPLAY
. "$(dirname "$0")/lib.sh"
for tool in xdotool xclip wmctrl jwm import xwininfo; do
  command -v "$tool" >/dev/null || e2e_fail "$tool is not installed (tools/cross-check installs it)"
done

# --- the expected texts: the worked examples of the golden file -------------
# LOTSPLIT_WORKED_EXAMPLES names it (as ctest sets it for the Linux tests),
# else the tree's own.
golden_file="${LOTSPLIT_WORKED_EXAMPLES:-$E2E_ROOT/tests/golden/worked-examples.json}"
declare -A golden
e2e_load_golden "$golden_file"
# example NAME [FIELD...]: sets example_unit, _amount, _price, _message
# and example_texts (FIELD=TEXT ...) from the golden file, for the fields
# named or else every result field.
example() {
  local key field name="$1"
  shift
  for key in unit amount price message fields; do
    [ -n "${golden["$name|$key"]+set}" ] || e2e_fail "$golden_file: example '$name' has no $key"
  done
  example_unit="${golden["$name|unit"]}"
  example_amount="${golden["$name|amount"]}"
  example_price="${golden["$name|price"]}"
  example_message="${golden["$name|message"]}"
  example_texts=()
  # shellcheck disable=SC2086  # the names, split at their spaces
  [ "$#" -gt 0 ] || set -- ${golden["$name|fields"]}
  for field in "$@"; do
    [ -n "${golden["$name|$field"]+set}" ] || e2e_fail "$golden_file: example '$name' has no $field"
    example_texts+=("$field=${golden["$name|$field"]}")
  done
  [ "${#example_texts[@]}" -gt 0 ] || e2e_fail "$golden_file: example '$1' has no texts"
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

# How long a window may take to open or close: Wine on a busy machine.
window_seconds=30

# The window the program opened over the main window.
dialog() { e2e_windows | grep -vx "$main" | head -n1; }

# new_dialog OLD WHAT: waits until the one window over the main window is
# another than OLD (a menu that closes as the box it opened shows), then
# prints it.
new_dialog() {
  local i box
  for i in $(seq 1 $((window_seconds * 20))); do
    box="$(dialog)"
    if [ "$(e2e_windows | wc -l)" -eq 2 ] && [ -n "$box" ] && [ "$box" != "$1" ]; then
      echo "$box"
      return 0
    fi
    sleep 0.05
  done
  e2e_fail "$2: the program maps $(e2e_windows | wc -l) windows, none new"
}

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
# The clipboard first holds a text of this call's own, so a copy that is
# late is waited for (one that never comes reads as that text, or empty:
# every text copied here has something in it).
copied() {
  local mark="nothing copied ($RANDOM$RANDOM)" holder got i
  printf '%s' "$mark" | xclip -selection clipboard -quiet >/dev/null 2>&1 &
  holder=$!
  for i in $(seq 1 200); do
    [ "$(xclip -o -selection clipboard 2>/dev/null || true)" = "$mark" ] && break
    sleep 0.05
  done
  xdotool key "$@"
  for i in $(seq 1 400); do
    got="$(xclip -o -selection clipboard 2>/dev/null || true)"
    [ -z "$got" ] || [ "$got" = "$mark" ] || break
    sleep 0.05
  done
  printf '%s\n' "$got" | sed 's/\r$//' | tr '\r' '\n'
  kill "$holder" 2>/dev/null || true
  wait "$holder" 2>/dev/null || true
}

read_field() {  # read_field EDIT: its text, copied through the clipboard
  click "$1"
  copied Home shift+End ctrl+c
}

# read_box BOX: a message box's text and buttons, as Ctrl+C in it copies
# them on Windows (with its own title, which Qt leaves empty: the title
# the user sees, the application's name, is the window's, e2e_title).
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

# calculate NAME [FIELD...]: the worked example pressed, its texts checked
# (those of the fields named, else all).
calculate() {
  example "$@"
  click "$example_unit" 10  # on the indicator
  type_into txtAmount "$example_amount"
  type_into txtPrice "$example_price"
  click btnEnter
  if [ -n "$example_message" ]; then
    e2e_wait_windows 2 "$1: the message" "$window_seconds"
    local box text
    box="$(dialog)"
    [ "$(e2e_title "$box")" = Lotsplit ] || e2e_fail "$1: the message is titled '$(e2e_title "$box")'"
    text="$(read_box "$box")"
    expect_in_box "$1: the message" "$text" "$example_message" "OK   "
    shot message
    xdotool key Return
  fi
  e2e_wait_windows 1 "$1" "$window_seconds"
  expect_texts "$1" "${example_texts[@]}"
}

e2e_ensure_display
# A new prefix, made before the program starts (several seconds) and with
# no display, so that no "updating the configuration" window opens on it.
(unset DISPLAY; "$wine" wineboot -i >/dev/null 2>&1 && /usr/lib/wine/wineserver -w) ||
  e2e_fail "could not make a Wine prefix"
# Windows draws its message boxes in the system's dialog face, which Wine
# maps to Tahoma; Wine's own Tahoma (fonts-wine) goes into the prefix's
# Fonts folder, where this Wine looks for it (else a serif stands in).
tahoma=(/usr/share/wine/fonts/tahoma*.ttf)
[ -e "${tahoma[0]}" ] || e2e_fail "no Tahoma of Wine's own (fonts-wine is not installed)"
cp "${tahoma[@]}" "$WINEPREFIX/drive_c/windows/Fonts/"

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
# A kilo breakdown disables the Dime and Nickel rows (until Clear), and a
# disabled edit takes no focus to copy from: from here on the fields read
# are the enabled ones (the window tests check the others' texts).
enabled_fields=(txtInvestment txtTotalGrams txtHalf txtQtr txtEth txtBaseWhole txtBaseHalf
                txtBaseQtr txtBaseEth txtProHalf txtProQtr txtProEth)
calculate "Kilos 3 at 100" "${enabled_fields[@]}"
[ "$(diagnostics)" -eq 0 ] || e2e_fail "a good press reported a failure: $(app_log)"

# --- the failure dialog: OK goes on -----------------------------------------------
type_into txtAmount abc
click btnEnter
e2e_wait_windows 2 "amount abc" "$window_seconds"
box="$(dialog)"
[ "$(e2e_title "$box")" = Lotsplit ] || e2e_fail "failure dialog titled '$(e2e_title "$box")'"
text="$(read_box "$box")"
expect_in_box "the failure dialog" "$text" \
  'Press OK to ignore and risk data corruption.' 'Press Cancel to kill the program.' 'OK   Cancel   '
grep -qF '"abc" is an invalid float' <<<"$text" || e2e_fail "the failure dialog does not name abc: $text"
app_log | grep -qxF 'Failure left an event handler: numbers::EConvertError: "abc" is an invalid float' ||
  e2e_fail "no diagnostic line: $(app_log)"
shot failure
xdotool key Return
e2e_wait_windows 1 "OK in the failure dialog" "$window_seconds"
kill -0 "$E2E_APP_PID" 2>/dev/null || e2e_fail "the program ended after OK"
example "Kilos 3 at 100" "${enabled_fields[@]}"
expect_texts "amount abc, OK: the kilo breakdown stays" txtAmount=abc "${example_texts[@]}"

# --- corrected, it calculates again; About by Ctrl+A and by the menu ---------------
calculate "Ounces 1 at 100" "${enabled_fields[@]}"
click txtAmount
xdotool key ctrl+a
e2e_wait_windows 2 "Ctrl+A in the amount" "$window_seconds"
box="$(dialog)"
about="$(read_box "$box")"
expect_in_box "About by Ctrl+A" "$about" 'Lotsplit 0.1b' 'Created July 2012 for the hell of it.' "OK   "
xdotool key Return
e2e_wait_windows 1 "Return in About" "$window_seconds"
echo "ok: About by Ctrl+A"
click_at 15 $((-menu / 2))  # File, in the menu bar
e2e_wait_windows 2 "File in the menu bar" "$window_seconds"
menu_popup="$(dialog)"
xdotool mousemove --window "$menu_popup" 20 10 click 1  # its one item, About
box="$(new_dialog "$menu_popup" "File > About")"
[ "$(read_box "$box")" = "$about" ] || e2e_fail "File > About shows another box: $(read_box "$box")"
xdotool key Return
e2e_wait_windows 1 "Return in About from the menu" "$window_seconds"
[ "$(diagnostics)" -eq 1 ] || e2e_fail "About reported a failure: $(app_log)"
echo "ok: About through File > About"

# --- a second failure, Cancel: the program ends, exit status 0 -----------------------
type_into txtPrice xyz
click btnEnter
e2e_wait_windows 2 "price xyz" "$window_seconds"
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
sleep 0.5  # the frame drawn
shot managed
wmctrl -i -c "$main"
e2e_wait_exit 30
[ "$E2E_EXIT_CODE" -eq 0 ] || e2e_fail "exit status $E2E_EXIT_CODE after the close request"
echo "ok: closed by the window manager (WM_DELETE_WINDOW), exit status 0"
