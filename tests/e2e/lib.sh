# shellcheck shell=bash
# Sourced by the end-to-end scripts: a display, the program started on it,
# its windows, the places of its controls, a window manager when one is
# needed, and cleaning up after.
# The scripts run with set -euo pipefail; e2e_fail ends them with a message.

E2E_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
E2E_DIR="$E2E_ROOT/tests/e2e"
E2E_APP_PID=
E2E_WM_PID=
E2E_OWN_XVFB=
E2E_SERVER_PIDS=()
E2E_FAIL_LOGS=()
E2E_TMP="$(mktemp -d)"  # mode 0700, as a Wayland runtime directory must be

e2e_fail() {
  echo "FAIL: $*" >&2
  local entry
  for entry in "${E2E_FAIL_LOGS[@]}"; do
    [ -f "${entry#*:}" ] && sed "s/^/${entry%%:*}: /" "${entry#*:}" | tail -n 20 >&2
  done
  exit 1
}

# e2e_load_golden FILE: fills the caller's associative array golden with
# the worked examples of the golden file, golden[EXAMPLE|KEY]: each
# example's entries (unit, amount, price), its message ("" for none), the
# names of its result fields (fields), and its texts and captions by
# control name.
# shellcheck disable=SC2034  # golden is the caller's
e2e_load_golden() {
  [ -f "$1" ] || e2e_fail "no golden file of the worked examples: '$1'"
  local name key text
  while IFS=$'\t' read -r name key text; do
    golden["$name|$key"]="$text"
  done < <(python3 - "$1" <<'EOF' || e2e_fail "cannot read $1"
import json, sys
for e in json.load(open(sys.argv[1], encoding="utf-8"))["examples"]:
    values = dict(e["texts"], **e["captions"], unit=e["unit"], amount=e["amount"], price=e["price"],
                  message=e["message"] or "", fields=" ".join(e["texts"]))
    for key, text in values.items():
        assert "\t" not in e["name"] + text and "\n" not in e["name"] + text, (e["name"], key)
        print(e["name"], key, text, sep="\t")
EOF
  )
}

# e2e_server PID NAME LOG: a server the script started itself (a compositor,
# say), stopped at the end; the last lines of its log follow a failure.
e2e_server() {
  E2E_SERVER_PIDS+=("$1")
  E2E_FAIL_LOGS+=("$2:$3")
}

e2e_cleanup() {
  if [ -n "$E2E_APP_PID" ] && kill -0 "$E2E_APP_PID" 2>/dev/null; then
    kill "$E2E_APP_PID" 2>/dev/null || true
    wait "$E2E_APP_PID" 2>/dev/null || true
  fi
  # The window manager, then the servers, the last started first (one may
  # use another).
  local pid i stop=("$E2E_WM_PID")
  for ((i = ${#E2E_SERVER_PIDS[@]} - 1; i >= 0; i--)); do stop+=("${E2E_SERVER_PIDS[i]}"); done
  for pid in "${stop[@]}"; do
    [ -n "$pid" ] || continue
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  if [ -n "$E2E_OWN_XVFB" ]; then stop_xvfb; fi
  rm -rf "$E2E_TMP"
}
trap e2e_cleanup EXIT

# The display of the caller (./test exports one), else an Xvfb of our own.
e2e_ensure_display() {
  if [ -z "${DISPLAY:-}" ]; then
    # shellcheck source=../../tools/xvfb.sh
    . "$E2E_ROOT/tools/xvfb.sh"
    start_xvfb || e2e_fail "could not start Xvfb"
    E2E_OWN_XVFB=1
  fi
}

# e2e_start BINARY: starts the program on the X display; its pid is in
# E2E_APP_PID, its output in $E2E_TMP/app.log.
e2e_start() {
  QT_QPA_PLATFORM=xcb "$1" >"$E2E_TMP/app.log" 2>&1 &
  E2E_APP_PID=$!
}

# e2e_wait_window PID [SECONDS]: prints the ids of the mapped windows of the
# process once there is at least one.
e2e_wait_window() {
  local pid="$1" limit="${2:-10}" i ids
  for i in $(seq 1 $((limit * 20))); do
    ids="$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null || true)"
    if [ -n "$ids" ]; then
      echo "$ids"
      return 0
    fi
    kill -0 "$pid" 2>/dev/null ||
      e2e_fail "the program ended before showing a window; it printed: $(cat "$E2E_TMP/app.log" 2>/dev/null)"
    sleep 0.05
  done
  e2e_fail "no window mapped within ${limit}s"
}

# e2e_geometry WINDOW: prints "x y width height" of the window on the screen.
e2e_geometry() {
  xwininfo -id "$1" | awk '
    /Absolute upper-left X:/ { x = $NF }
    /Absolute upper-left Y:/ { y = $NF }
    /^ *Width:/ { w = $NF }
    /^ *Height:/ { h = $NF }
    END { print x, y, w, h }'
}

# e2e_screen_size: prints "width height" of the screen.
e2e_screen_size() {
  xwininfo -root | awk '/^ *Width:/ { w = $NF } /^ *Height:/ { h = $NF } END { print w, h }'
}

# e2e_title WINDOW: prints the window's title.
e2e_title() {
  xdotool getwindowname "$1"
}

# e2e_start_wm: starts jwm (with no menus, tray or start-up programs) and
# waits until it manages windows; a window manager already running on the
# display is used as it is. A window manager may move windows: check
# positions before.
e2e_start_wm() {
  if wmctrl -m >/dev/null 2>&1; then return 0; fi
  jwm -f "$E2E_ROOT/tools/jwmrc" >"$E2E_TMP/jwm.log" 2>&1 &
  E2E_WM_PID=$!
  local i
  for i in $(seq 1 200); do
    wmctrl -m >/dev/null 2>&1 && return 0
    kill -0 "$E2E_WM_PID" 2>/dev/null || e2e_fail "jwm did not start: $(cat "$E2E_TMP/jwm.log")"
    sleep 0.05
  done
  e2e_fail "jwm did not take over the display"
}

# e2e_wait_managed WINDOW: waits until the window manager lists the window.
e2e_wait_managed() {
  local id i
  id="$(printf '0x%08x' "$1")"
  for i in $(seq 1 200); do
    wmctrl -l | awk '{ print $1 }' | grep -qix "$id" && return 0
    sleep 0.05
  done
  e2e_fail "the window manager did not take window $id"
}

# e2e_wait_exit [SECONDS]: waits for the program to end and sets
# E2E_EXIT_CODE; fails if it is still running after the time. (Not in $(...):
# only this shell can wait for its child.)
E2E_EXIT_CODE=
# shellcheck disable=SC2034  # read by the scripts that source this
e2e_wait_exit() {
  local limit="${1:-10}" i
  for i in $(seq 1 $((limit * 20))); do
    if ! kill -0 "$E2E_APP_PID" 2>/dev/null; then
      E2E_EXIT_CODE=0
      wait "$E2E_APP_PID" || E2E_EXIT_CODE=$?
      E2E_APP_PID=
      return 0
    fi
    sleep 0.05
  done
  e2e_fail "the program did not end within ${limit}s"
}

# e2e_pixel IMAGE X Y: prints the pixel's colour as RRGGBB.
e2e_pixel() {
  convert "$1" -format "%[hex:p{$2,$3}]" info: | cut -c1-6
}

# The program's mapped top-level windows, oldest first.
e2e_windows() { xdotool search --onlyvisible --pid "$E2E_APP_PID" 2>/dev/null | sort -n || true; }

# e2e_wait_windows COUNT WHAT [SECONDS]: until the program maps COUNT
# windows, for at most SECONDS (5).
e2e_wait_windows() {
  local i
  for i in $(seq 1 $((${3:-5} * 20))); do
    [ "$(e2e_windows | wc -l)" -eq "$1" ] && return 0
    sleep 0.05
  done
  e2e_fail "$2: the program maps $(e2e_windows | wc -l) windows, not $1"
}

# --- the places of the program's controls, from its accessibility tree ------
# Qt 6.4 shows no object names there: a control is known by its role and
# accessible name (what a screen reader says), e.g. "push button" Calculate.
E2E_PYTHON=/usr/bin/python3  # Debian's own: pyatspi lives there
E2E_A11Y_SECONDS=30           # for the session to come up, for an answer
E2E_TREE_PID=
E2E_TREE_ASK=
E2E_TREE_ANSWER=
E2E_PLACE=

# e2e_start_accessibility: before e2e_start. A private session bus with the
# accessibility bus switched on (a11y_session.py), its environment exported
# for the programs started after, and a helper that finds the program's
# controls in the tree (a11y_tree.py); both are stopped at the end.
e2e_start_accessibility() {
  local dir="$E2E_TMP/a11y" pid i line
  mkdir "$dir"
  # With it set Qt 6.4 connects but never registers: the bus is found
  # through the session bus.
  unset AT_SPI_BUS_ADDRESS
  "$E2E_PYTHON" "$E2E_DIR/a11y_session.py" "$dir" >"$dir/session.env" 2>"$dir/session.log" &
  pid=$!
  e2e_server "$pid" a11y-session "$dir/session.log"
  for i in $(seq 1 $((E2E_A11Y_SECONDS * 20))); do
    grep -qx ready "$dir/session.env" && break
    kill -0 "$pid" 2>/dev/null || e2e_fail "the accessibility session did not start"
    sleep 0.05
  done
  grep -qx ready "$dir/session.env" || e2e_fail "no accessibility session within ${E2E_A11Y_SECONDS}s"
  while IFS= read -r line && [ "$line" != ready ]; do
    export "${line?}"  # NAME=VALUE
  done <"$dir/session.env"

  mkfifo "$dir/ask" "$dir/answer"
  "$E2E_PYTHON" "$E2E_DIR/a11y_tree.py" <"$dir/ask" >"$dir/answer" 2>"$dir/tree.log" &
  E2E_TREE_PID=$!
  e2e_server "$E2E_TREE_PID" a11y-tree "$dir/tree.log"
  # In this order: the helper opens the questions first.
  exec {E2E_TREE_ASK}>"$dir/ask" {E2E_TREE_ANSWER}<"$dir/answer"
}

# e2e_place ROLE NAME: sets E2E_PLACE to "X Y WIDTH HEIGHT", on the screen,
# of the running program's one control of that role and name, in any of its
# windows; waits for it to appear. (Not in $(...): e2e_fail must end the
# script.)
e2e_place() {
  [ -n "$E2E_TREE_PID" ] || e2e_fail "e2e_place $1 '$2': no e2e_start_accessibility"
  kill -0 "$E2E_TREE_PID" 2>/dev/null || e2e_fail "the accessibility tree helper ended"
  printf '%s\t%s\t%s\n' "$E2E_APP_PID" "$1" "$2" >&"$E2E_TREE_ASK"
  local answer
  read -r -t "$E2E_A11Y_SECONDS" -u "$E2E_TREE_ANSWER" answer ||
    e2e_fail "no answer from the accessibility tree for $1 '$2'"
  case "$answer" in
    "!"*) e2e_fail "${answer#! }" ;;
  esac
  E2E_PLACE="$answer"
}

# e2e_click ROLE NAME [X_IN_CONTROL]: a click on the control, at its middle
# or X pixels from its left edge, half-way down.
e2e_click() {
  e2e_place "$1" "$2"
  local x y width height
  read -r x y width height <<<"$E2E_PLACE"
  xdotool mousemove "$((x + ${3:-$((width / 2))}))" "$((y + height / 2))" click 1
}
