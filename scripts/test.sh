#!/usr/bin/env bash
# Installs what is needed, builds, and runs every test on SQLite and PostgreSQL.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
# ccache keeps compiled objects between runs; paths are taken relative to the
# checkout so another clone of the project reuses them
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
cache=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${cache[@]}"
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

# The same tests built with AddressSanitizer and UndefinedBehaviorSanitizer: a
# use after free or an undefined operation fails the run. Leaks are not checked
# (Qt keeps its global objects until the process ends).
cmake -S . -B build-sanitizer -G Ninja -DCMAKE_BUILD_TYPE=Debug -DAUTORIMESSA_BENCH=OFF "${cache[@]}" \
  -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined"
cmake --build build-sanitizer
ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-sanitizer --output-on-failure -j 2 -E '^Strati\.Sonda'

# The Debian package, built in its own folder and checked (lintian errors fail).
bash scripts/pacchetto.sh build-pacchetto
