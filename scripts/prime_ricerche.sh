#!/usr/bin/env bash
# First searches beside their floor: each scan's benchmark run in RUNS fresh
# processes (one new window each) on every screen asked for; prints the
# medians of the search time, of its floor and of their ratio (each run's
# ratio is taken within that run), and of the wait before the click for the
# window's first frame to reach the screen (not part of either time).
#
#   bash scripts/prime_ricerche.sh
#   RUNS=7 SCHERMI="offscreen 1600x1200:93 3840x2160:94 3840x2160:95@2" bash scripts/prime_ricerche.sh
#
# A screen is "offscreen" (Qt's offscreen platform) or WxH:N, an Xvfb of that
# size started on the free display number N and stopped afterwards; "@S"
# runs the programs with QT_SCALE_FACTOR=S.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/xvfb.sh
bin="${BUILD:-build}/bin"
runs="${RUNS:-5}"
schermi="${SCHERMI:-offscreen 1600x1200:93 3840x2160:94 3840x2160:95@2}"
scansioni=(
  "localita_bench BM_RicercaPerNome/iterations:1 name search \"Roma\" in IT"
  "localita_bench BM_RicercaLimitrofe/1/iterations:1 neighbour scan over US, 40 N 75 W"
  "airports_bench BM_ricerca_per_posizione/iterations:1 airport scan by position"
)

mediana() { sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
campo() { sed -n "s/^ *\"$1\": \([-0-9.e+]*\),\{0,1\}$/\1/p" | head -1; }

for schermo in $schermi; do
  scala=""
  if [[ "$schermo" == *@* ]]; then
    scala="${schermo##*@}"
    schermo="${schermo%@*}"
  fi
  if [[ "$schermo" == offscreen ]]; then
    ambiente=(QT_QPA_PLATFORM=offscreen)
    nome="offscreen"
  else
    dimensione="${schermo%%:*}"
    numero="${schermo##*:}"
    avvia_xvfb "$dimensione" "$numero"
    ambiente=(QT_QPA_PLATFORM=xcb "DISPLAY=:$numero")
    nome="Xvfb $dimensione"
  fi
  [[ -n "$scala" ]] && ambiente+=("QT_SCALE_FACTOR=$scala") && nome="$nome, QT_SCALE_FACTOR=$scala"
  echo "== $nome ($runs fresh runs each)"
  for voce in "${scansioni[@]}"; do
    read -r programma filtro descrizione <<<"$voce"
    tempi=() pavimenti=() rapporti=() attese=()
    for ((i = 0; i < runs; i++)); do
      json="$(env "${ambiente[@]}" "$bin/$programma" --benchmark_filter="^${filtro}\$" --benchmark_format=json 2>/dev/null)"
      tempi+=("$(campo ms <<<"$json")")
      pavimenti+=("$(campo ms_pavimento <<<"$json")")
      rapporti+=("$(campo rapporto <<<"$json")")
      attese+=("$(campo ms_schermo <<<"$json")")
    done
    printf '%-40s %8.1f ms  floor %8.1f ms  ratio %5.2f  (window to screen %6.1f ms)\n' "$descrizione" \
      "$(printf '%s\n' "${tempi[@]}" | mediana)" "$(printf '%s\n' "${pavimenti[@]}" | mediana)" \
      "$(printf '%s\n' "${rapporti[@]}" | mediana)" "$(printf '%s\n' "${attese[@]}" | mediana)"
  done
  ferma_xvfb
done
