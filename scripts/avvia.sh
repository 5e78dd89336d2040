#!/usr/bin/env bash
# Installs what is needed, builds, and starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DAUTORIMESSA_TESTS=OFF -DAUTORIMESSA_BENCH=OFF
cmake --build build --target autorimessa
exec build/src/autorimessa "$@"
