#!/usr/bin/env bash
# Starts, restarts or stops a throwaway PostgreSQL cluster on 127.0.0.1 for the tests.
# Usage: postgres_di_prova.sh avvia DIR PORTA | riavvia DIR | ferma DIR
set -euo pipefail

azione=$1
cartella=$2
bin=$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -n 1)

come_postgres() {
  if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

case "$azione" in
  avvia)
    porta=$3
    mkdir -p "$cartella"
    [ "$(id -u)" -eq 0 ] && chown postgres:postgres "$cartella"
    come_postgres "$bin/initdb" -D "$cartella/dati" -U postgres -A trust -E UTF8 --locale=C.UTF-8 >/dev/null
    come_postgres "$bin/pg_ctl" -D "$cartella/dati" -l "$cartella/server.log" -w \
      -o "-c listen_addresses=127.0.0.1 -p $porta -k $cartella -c fsync=off -c synchronous_commit=off -c full_page_writes=off" \
      start >/dev/null
    ;;
  riavvia)
    # as an administrator restarts a server: its sessions are ended, it comes back on the same port
    come_postgres "$bin/pg_ctl" -D "$cartella/dati" -l "$cartella/server.log" -m fast -w restart >/dev/null
    ;;
  ferma)
    come_postgres "$bin/pg_ctl" -D "$cartella/dati" -m immediate stop >/dev/null 2>&1 || true
    rm -rf "$cartella"
    ;;
  *)
    echo "uso: $0 avvia DIR PORTA | riavvia DIR | ferma DIR" >&2
    exit 2
    ;;
esac
