# shellcheck shell=bash
# Sourced: starts a private X server and exports DISPLAY; stop_xvfb ends it.
# Usage: start_xvfb [WIDTHxHEIGHTxDEPTH]
start_xvfb() {
  local screen="${1:-1280x1024x24}" fdfile
  fdfile="$(mktemp)"
  Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$fdfile" >/dev/null 2>&1 &
  XVFB_PID=$!
  for _ in $(seq 1 100); do
    [ -s "$fdfile" ] && break
    sleep 0.05
  done
  if [ ! -s "$fdfile" ]; then
    echo "could not start Xvfb" >&2
    kill "$XVFB_PID" 2>/dev/null || true
    rm -f "$fdfile"
    return 1
  fi
  DISPLAY=":$(head -n1 "$fdfile")"
  export DISPLAY
  rm -f "$fdfile"
}

stop_xvfb() {
  if [ -n "${XVFB_PID:-}" ]; then
    kill "$XVFB_PID" 2>/dev/null || true
    wait "$XVFB_PID" 2>/dev/null || true
    XVFB_PID=
  fi
}
