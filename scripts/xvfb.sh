# Sourced by the measuring scripts: an Xvfb of a size on a free display
# number, stopped when asked or when the script ends.
xvfb=""
avvia_xvfb() {  # dimensione (WxH), numero
  Xvfb ":$2" -screen 0 "${1}x24" -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  trap 'kill "$xvfb" 2>/dev/null || true' EXIT
  sleep 1
}
ferma_xvfb() {
  [[ -n "$xvfb" ]] || return 0
  kill "$xvfb" 2>/dev/null || true
  wait "$xvfb" 2>/dev/null || true
  trap - EXIT
  xvfb=""
}
