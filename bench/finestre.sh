#!/usr/bin/env bash
# Opens each main window offscreen on the million-stay archive and on an empty one,
# each time in a fresh process, and compares the opening's CPU time and the resident
# memory the window adds. Targets: at most 200 ms of CPU on the full archive, and at
# most 10 MB more memory than the same window takes on the empty one. Exits with 1
# when a window misses one.
#   bash bench/finestre.sh [CARTELLA_BUILD] [volte] [finestra...]
# The archive is AUTORIMESSA_BENCH_DB, or /tmp/autorimessa-bench.mdb (bench_archivio
# builds it on its first run); it is read from a copy, which opening brings up to date.
# With AUTORIMESSA_BENCH_PG=host:port:user the windows open on that PostgreSQL server
# instead: the full archive is its database autorimessa_bench (bench_postgres's; made
# here with a million stays when missing), the empty one autorimessa_bench_vuoto.
set -euo pipefail
build=${1:-build}
volte=${2:-3}
shift $(( $# > 2 ? 2 : $# ))
lavoro=$(mktemp -d)
trap 'rm -rf "$lavoro"' EXIT
if [ -n "${AUTORIMESSA_BENCH_PG:-}" ]; then
  server=$(echo "$AUTORIMESSA_BENCH_PG" | cut -d: -f1-3)
  declare -A archivi=([pieno]="pg:$server:autorimessa_bench" [vuoto]="pg:$server:autorimessa_bench_vuoto")
  if ! QT_QPA_PLATFORM=offscreen "$build/bench/bench_finestre" "${archivi[pieno]}" utenti >/dev/null 2>&1; then
    "$build/bench/genera_archivio" "${archivi[pieno]}" 1000000 5000
  fi
else
  archivio=${AUTORIMESSA_BENCH_DB:-/tmp/autorimessa-bench.mdb}
  if [ ! -f "$archivio" ]; then
    AUTORIMESSA_BENCH_DB="$archivio" "$build/bench/bench_archivio" --benchmark_filter='^$'
  fi
  cp "$archivio" "$lavoro/pieno.mdb"
  declare -A archivi=([pieno]="$lavoro/pieno.mdb" [vuoto]="$lavoro/vuoto.mdb")
fi
"$build/bench/genera_archivio" "${archivi[vuoto]}" 0 0 2>/dev/null
# the first opening builds what the migrations add: not a window's cost
for a in pieno vuoto; do
  QT_QPA_PLATFORM=offscreen "$build/bench/bench_finestre" "${archivi[$a]}" utenti >/dev/null 2>&1 || true
done
if [ $# -gt 0 ]; then elenco=("$@"); else mapfile -t elenco < <("$build/bench/bench_finestre" --elenco); fi

risultati=()
for ((i = 1; i <= volte; i++)); do
  for f in "${elenco[@]}"; do
    for a in pieno vuoto; do
      riga=$(QT_QPA_PLATFORM=offscreen "$build/bench/bench_finestre" "${archivi[$a]}" "$f" 2>>"$lavoro/messaggi")
      risultati+=("$a $riga")
    done
  done
done
if [ -s "$lavoro/messaggi" ]; then echo "Detto durante le aperture:"; sort -u "$lavoro/messaggi"; echo; fi

# medians over the processes of each window and archive
printf '%s\n' "${risultati[@]}" | awk -v volte="$volte" '
  function valore(chiave,   i, c) {
    for (i = 2; i <= NF; i++) { split($i, c, "="); if (c[1] == chiave) return c[2] }
  }
  function mediana(lista,   v, n, i, j, t) {
    n = split(lista, v, " ")
    for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (v[j] + 0 < v[i] + 0) { t = v[i]; v[i] = v[j]; v[j] = t }
    return v[int((n + 1) / 2)]
  }
  {
    f = valore("finestra"); a = $1
    if (!(f in visto)) { visto[f] = 1; ordine[++n] = f }
    cpu[f, a] = cpu[f, a] " " valore("cpu_ms")
    tempo[f, a] = tempo[f, a] " " valore("tempo_ms")
    rss[f, a] = rss[f, a] " " valore("crescita_mb")
  }
  END {
    printf "%-14s %14s %14s %12s %12s %12s %12s  %s\n", "finestra", "cpu pieno ms", "cpu vuoto ms",
      "tempo pieno", "MB pieno", "MB vuoto", "MB in piu", "obiettivi (<= 200 ms, <= 10 MB)"
    mancati = 0
    for (k = 1; k <= n; k++) {
      f = ordine[k]
      cp = mediana(cpu[f, "pieno"]); cv = mediana(cpu[f, "vuoto"]); tp = mediana(tempo[f, "pieno"])
      mp = mediana(rss[f, "pieno"]); mv = mediana(rss[f, "vuoto"])
      esito = (cp <= 200 && mp - mv <= 10) ? "raggiunti" : "NON RAGGIUNTI"
      if (esito != "raggiunti") mancati++
      printf "%-14s %14.1f %14.1f %12.1f %12.1f %12.1f %12.1f  %s\n", f, cp, cv, tp, mp, mv, mp - mv, esito
    }
    printf "\nMediane di %d processi per finestra e archivio (CPU del processo durante apertura e prima pittura).\n", volte
    if (mancati) { printf "%d finestre fuori obiettivo.\n", mancati; exit 1 }
    print "Tutte le finestre negli obiettivi."
  }'
