#!/usr/bin/env bash
# The program's peak memory after a named sequence of searches, on Xvfb
# screens of two sizes: bench/sequenza_ricerche (the real windows on the
# shipped data; it prints the resident set after every step) run under
# /usr/bin/time -v, whose "Maximum resident set size" is the peak.
#
#   bash scripts/memoria.sh                 # build/ already built
#   MEMORIA_SCHERMI="1600x1200:93 3840x2160:94" bash scripts/memoria.sh
#
# Each entry of MEMORIA_SCHERMI is a screen size and a free X display
# number; an Xvfb is started on it and stopped afterwards. QT_SCALE_FACTOR
# passes through to the program.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/xvfb.sh
build="${BUILD:-build}"
programma="$build/bin/sequenza_ricerche"
schermi="${MEMORIA_SCHERMI:-1600x1200:93 3840x2160:94}"
if [[ ! -x "$programma" ]]; then
  echo "memoria.sh: $programma is missing (build the benchmarks first)" >&2
  exit 1
fi

for voce in $schermi; do
  dimensione="${voce%%:*}"
  numero="${voce##*:}"
  avvia_xvfb "$dimensione" "$numero"
  echo "== Xvfb ${dimensione} (display :$numero)${QT_SCALE_FACTOR:+, QT_SCALE_FACTOR=$QT_SCALE_FACTOR}"
  registro="$(mktemp)"
  QT_QPA_PLATFORM=xcb DISPLAY=":$numero" /usr/bin/time -v "$programma" 2>"$registro"
  massimo_kb="$(sed -n 's/^[[:space:]]*Maximum resident set size (kbytes): //p' "$registro")"
  rm -f "$registro"
  awk -v kb="$massimo_kb" 'BEGIN { printf "peak (Maximum resident set size): %.1f MB\n", kb / 1024 }'
  ferma_xvfb
done
