#!/usr/bin/env bash
# Installs what is needed, builds, and runs every test on SQLite and PostgreSQL.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build

pg=$(mktemp -d /tmp/autorimessa-pg.XXXXXX)
porta=${AUTORIMESSA_PORTA_PROVA:-54329}
trap 'bash scripts/postgres_di_prova.sh ferma "$pg"' EXIT
bash scripts/postgres_di_prova.sh avvia "$pg" "$porta"
export AUTORIMESSA_TEST_PG="127.0.0.1:$porta:postgres"
export QT_QPA_PLATFORM=offscreen
export AUTORIMESSA_TEST_STAMPANTE=PDF
AUTORIMESSA_TEST_CARTELLA_PDF=$(bash scripts/stampante_di_prova.sh)
export AUTORIMESSA_TEST_CARTELLA_PDF

export TZ=Europe/Rome
ctest --test-dir build --output-on-failure -j 2
