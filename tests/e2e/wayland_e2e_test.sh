#!/usr/bin/env bash
# The real program natively on Wayland, under a headless weston of its own on
# a private runtime directory (no X server, no display needed): one toplevel
# titled "Lotsplit" whose app_id names the desktop entry, of a fixed size
# (minimum = maximum = 393 wide, the 454-high client area plus the menu bar),
# drawn into a buffer, and ended by SIGTERM with code 0. What the program
# asks of the compositor is read from the client side of the protocol
# (WAYLAND_DEBUG).
set -euo pipefail
binary="${1:?usage: wayland_e2e_test.sh PATH_TO_LOTSPLIT}"

# shellcheck source=lib.sh
. "$(dirname "$0")/lib.sh"
runtime="$E2E_TMP"
command -v weston >/dev/null || e2e_fail "weston is not installed (tools/setup installs it)"

unset DISPLAY WAYLAND_DISPLAY
export XDG_RUNTIME_DIR="$runtime"
socket=lotsplit-test
weston --backend=headless-backend.so --socket="$socket" --width=1024 --height=768 \
  --idle-time=0 --no-config >"$runtime/weston.log" 2>&1 &
weston_pid=$!
e2e_server "$weston_pid" weston "$runtime/weston.log"
for _ in $(seq 1 200); do
  [ -S "$runtime/$socket" ] && break
  kill -0 "$weston_pid" 2>/dev/null || e2e_fail "weston ended at start-up"
  sleep 0.05
done
[ -S "$runtime/$socket" ] || e2e_fail "weston made no socket within 10s"

log="$runtime/app.log"
WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=1 "$binary" >"$log" 2>&1 &
E2E_APP_PID=$!

# Shown: the toplevel configured and a buffer attached to its surface after.
shown() {
  awk '/xdg_surface@[0-9]+\.configure\(/ { configured = 1 }
       configured && /-> wl_surface@[0-9]+\.attach\(wl_buffer@/ { found = 1 }
       END { exit !found }' "$log"
}
for _ in $(seq 1 400); do
  shown && break
  kill -0 "$E2E_APP_PID" 2>/dev/null || { cat "$log" >&2; e2e_fail "the program ended before showing its window"; }
  sleep 0.05
done
shown || e2e_fail "no window drawn within 20s"

requests() {  # requests NAME: the arguments of each xdg_toplevel.NAME request
  sed -n "s/.*-> xdg_toplevel@[0-9]*\.$1(\(.*\))\$/\1/p" "$log"
}
toplevels="$(grep -c -- '-> xdg_surface@[0-9]*\.get_toplevel(' "$log" || true)"
[ "$toplevels" -eq 1 ] || e2e_fail "$toplevels toplevels, not one"
title="$(requests set_title | tail -n1)"
app_id="$(requests set_app_id | tail -n1)"
min_size="$(requests set_min_size | tail -n1)"
max_size="$(requests set_max_size | tail -n1)"
echo "set_title($title) set_app_id($app_id) set_min_size($min_size) set_max_size($max_size)"

[ "$title" = '"Lotsplit"' ] || e2e_fail "title $title"
[ "$app_id" = '"org.example.lotsplit"' ] || e2e_fail "app_id $app_id, not the desktop entry's name"
[[ -n "$min_size" && "$min_size" = "$max_size" ]] ||
  e2e_fail "minimum size ($min_size) and maximum size ($max_size) differ: the window could be resized"
width="${min_size%%,*}"
height="${min_size##* }"
[ "$width" -eq 393 ] || e2e_fail "width $width, not 393"
menu=$((height - 454))
((menu > 10 && menu < 60)) || e2e_fail "height $height leaves a menu bar of $menu pixels"

# The desktop's quit request ends it as on X, with code 0.
kill -s TERM "$E2E_APP_PID"
e2e_wait_exit 10
[ "$E2E_EXIT_CODE" -eq 0 ] || e2e_fail "exit code $E2E_EXIT_CODE after SIGTERM"
echo "SIGTERM: exit code 0"
