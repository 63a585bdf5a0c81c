#!/usr/bin/env bash
# The real program on an X display: one window "Lotsplit", 393 wide with a
# 454-high client area below its menu bar, centred on the screen, of a size
# the window manager is told it cannot change; a close
# request from the window manager (WM_DELETE_WINDOW) or a quit signal ends
# it with code 0.
set -euo pipefail
binary="${1:?usage: window_e2e_test.sh PATH_TO_LOTSPLIT}"
. "$(dirname "$0")/lib.sh"

e2e_ensure_display
e2e_start "$binary"
window="$(e2e_wait_window "$E2E_APP_PID")"
sleep 0.3  # a second window would show up by now

# Exactly one mapped window, the program's, titled "Lotsplit".
all="$(xdotool search --onlyvisible --name '^Lotsplit$' || true)"
mine="$(xdotool search --onlyvisible --pid "$E2E_APP_PID" || true)"
[ "$(wc -w <<<"$mine")" -eq 1 ] || e2e_fail "the program maps $(wc -w <<<"$mine") windows"
[ "$all" = "$mine" ] || e2e_fail "windows titled Lotsplit: '$all', the program's: '$mine'"
window="$mine"
[ "$(e2e_title "$window")" = "Lotsplit" ] || e2e_fail "title '$(e2e_title "$window")'"
# The desktop entry ties itself to the window by its StartupWMClass.
wm_class="$(xprop -id "$window" WM_CLASS)"
[ "$wm_class" = 'WM_CLASS(STRING) = "lotsplit", "Lotsplit"' ] || e2e_fail "$wm_class"
grep -qx 'StartupWMClass=lotsplit' "$E2E_ROOT/packaging/org.example.lotsplit.desktop" ||
  e2e_fail "the desktop entry's StartupWMClass is not the window's class"

# Size and place, before a window manager adds a frame and moves it.
read -r x y width height < <(e2e_geometry "$window")
read -r screen_width screen_height < <(e2e_screen_size)
echo "window ${width}x${height} at $x,$y on a ${screen_width}x${screen_height} screen"
[ "$width" -eq 393 ] || e2e_fail "width $width, not 393"
menu=$((height - 454))
((menu > 10 && menu < 60)) || e2e_fail "height $height leaves a menu bar of $menu pixels"
[ "$x" -eq $(((screen_width - width) / 2)) ] || e2e_fail "left $x, not centred"
[ "$y" -eq $(((screen_height - height) / 2)) ] || e2e_fail "top $y, not centred"

# Not resizable: the window manager is told minimum = maximum = its size.
hints="$(xprop -id "$window" WM_NORMAL_HINTS)"
grep -q "program specified minimum size: $width by $height" <<<"$hints" ||
  e2e_fail "minimum size hint: $hints"
grep -q "program specified maximum size: $width by $height" <<<"$hints" ||
  e2e_fail "maximum size hint: $hints"

# The client area starts right below the menu bar: the controls stand
# there at their places. Edits are white inside a border, on the window's
# E2E2E2. txtAmount: left 144, top 280, 56 x 22; txtBaseDime: left 170,
# top 200, 78 wide (its neighbours are 80).
shot="$E2E_TMP/window.png"
import -window "$window" "$shot"
expect_pixel() {  # expect_pixel X Y what [not]
  local colour
  colour="$(e2e_pixel "$shot" "$1" $((menu + $2)))"
  if [ "${4:-}" = not ]; then
    [ "$colour" != "$3" ] || e2e_fail "client pixel $1,$2 is $colour ($5)"
  else
    [ "$colour" = "$3" ] || e2e_fail "client pixel $1,$2 is $colour, not $3 ($5)"
  fi
}
expect_pixel 172 279 E2E2E2 "" "just above txtAmount"
expect_pixel 172 280 E2E2E2 not "txtAmount's top border"
expect_pixel 172 291 FFFFFF "" "inside txtAmount"
expect_pixel 172 301 E2E2E2 not "txtAmount's bottom border"
expect_pixel 172 302 E2E2E2 "" "just below txtAmount"
expect_pixel 143 291 E2E2E2 "" "left of txtAmount"
expect_pixel 144 291 E2E2E2 not "txtAmount's left border"
expect_pixel 199 291 E2E2E2 not "txtAmount's right border"
expect_pixel 200 291 E2E2E2 "" "right of txtAmount"
expect_pixel 247 211 E2E2E2 not "txtBaseDime's right border"
expect_pixel 248 211 E2E2E2 "" "right of txtBaseDime"
expect_pixel 249 243 E2E2E2 not "txtBaseNkl's right border"
expect_pixel 5 $((454 - 1)) E2E2E2 "" "the client area's bottom row"

# A close request through the window manager protocol ends the program.
e2e_start_wm
e2e_wait_managed "$window"
wmctrl -i -c "$window"
e2e_wait_exit 10
[ "$E2E_EXIT_CODE" -eq 0 ] || e2e_fail "exit code $E2E_EXIT_CODE after the close request"
echo "closed by WM_DELETE_WINDOW, exit code 0"

# The desktop's other quit requests (log-out's SIGTERM, a closed terminal's
# SIGHUP, Ctrl+C's SIGINT) end it the same way, with text typed or not.
for signal in TERM HUP INT; do
  e2e_start "$binary"
  window="$(e2e_wait_window "$E2E_APP_PID")"
  kill -s "$signal" "$E2E_APP_PID"
  e2e_wait_exit 10
  [ "$E2E_EXIT_CODE" -eq 0 ] || e2e_fail "exit code $E2E_EXIT_CODE after SIG$signal"
  echo "SIG$signal: exit code 0"
done
