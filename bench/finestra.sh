#!/usr/bin/env bash
# Opens the timed-parking window offscreen on the million-stay archive and on an empty
# one, each time in a fresh process, and compares opening time and resident memory.
#   bash bench/finestra.sh [CARTELLA_BUILD] [volte]
# The archive is AUTORIMESSA_BENCH_DB, or /tmp/autorimessa-bench.mdb (bench_archivio
# builds it on its first run).
set -euo pipefail
build=${1:-build}
volte=${2:-3}
archivio=${AUTORIMESSA_BENCH_DB:-/tmp/autorimessa-bench.mdb}
if [ ! -f "$archivio" ]; then
  AUTORIMESSA_BENCH_DB="$archivio" "$build/bench/bench_archivio" --benchmark_filter='^$'
fi
vuota=$(mktemp -d)
trap 'rm -rf "$vuota"' EXIT
"$build/bench/genera_archivio" "$vuota/vuoto.mdb" 0 0 2>/dev/null

risultati=()
for ((i = 1; i <= volte; i++)); do
  for a in "$archivio" "$vuota/vuoto.mdb"; do
    riga=$(QT_QPA_PLATFORM=offscreen "$build/bench/bench_finestra" "$a" 2>/dev/null)
    echo "$riga"
    risultati+=("$riga")
  done
done

# medians over the processes of each archive: first opening, resident memory with the window
printf '%s\n' "${risultati[@]}" | awk -v pieno="$archivio" '
  function valore(chiave,   i, c) {
    for (i = 1; i <= NF; i++) { split($i, c, "="); if (c[1] == chiave) return c[2] }
  }
  function mediana(v, n,   i, j, t) {
    for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (v[j] < v[i]) { t = v[i]; v[i] = v[j]; v[j] = t }
    return v[int((n + 1) / 2)]
  }
  {
    quale = (valore("archivio") == pieno) ? "pieno" : "vuoto"
    n[quale]++
    if (quale == "pieno") { tp[n[quale]] = valore("prima_apertura_ms"); mp[n[quale]] = valore("rss_con_finestra_mb") }
    else { tv[n[quale]] = valore("prima_apertura_ms"); mv[n[quale]] = valore("rss_con_finestra_mb") }
  }
  END {
    ap = mediana(tp, n["pieno"]); av = mediana(tv, n["vuoto"])
    rp = mediana(mp, n["pieno"]); rv = mediana(mv, n["vuoto"])
    printf "\nPrima apertura (mediana di %d processi): archivio pieno %.1f ms, vuoto %.1f ms; obiettivo < 150 ms: %s\n",
      n["pieno"], ap, av, (ap < 150 ? "raggiunto" : "NON RAGGIUNTO")
    printf "Memoria residente con la finestra: archivio pieno %.1f MB, vuoto %.1f MB, differenza %.1f MB; obiettivo <= 20 MB: %s\n",
      rp, rv, rp - rv, (rp - rv <= 20 ? "raggiunto" : "NON RAGGIUNTO")
  }'
