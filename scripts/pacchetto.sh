#!/usr/bin/env bash
# Builds the Debian package in build-pacchetto/ (or the folder given) and checks
# it: its control fields and files, lintian (an error fails the run), and that
# the program taken out of the package finds its libraries and starts.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
cartella=${1:-build-pacchetto}

# the compiler and linker flags of a Debian build (hardening included); CMake
# reads them from the environment when the folder is first configured
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
eval "$(dpkg-buildflags --export=sh)"
export CXXFLAGS="$CPPFLAGS $CXXFLAGS"  # CMake reads no CPPFLAGS (_FORTIFY_SOURCE is there)
# Passed on the command line too: CMake reads the environment only when a folder
# is first configured, so a folder configured before would keep building without them.
cmake -S . -B "$cartella" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS="$CXXFLAGS" -DCMAKE_EXE_LINKER_FLAGS="$LDFLAGS" \
  -DCMAKE_SHARED_LINKER_FLAGS="$LDFLAGS" -DCMAKE_MODULE_LINKER_FLAGS="$LDFLAGS" \
  -DAUTORIMESSA_TESTS=OFF -DAUTORIMESSA_BENCH=OFF
rm -f "$cartella"/autorimessa_*.deb
cmake --build "$cartella" --target package

pacchetti=("$cartella"/autorimessa_*.deb)
if [ ${#pacchetti[@]} -ne 1 ] || [ ! -f "${pacchetti[0]}" ]; then
  echo "pacchetto.sh: atteso un solo autorimessa_*.deb in $cartella, trovati: ${pacchetti[*]}" >&2
  exit 1
fi
deb=${pacchetti[0]}
dpkg-deb --info "$deb"
dpkg -c "$deb"
lintian --fail-on error --display-info "$deb"

prova=$(mktemp -d)
trap 'rm -rf "$prova"' EXIT
dpkg-deb -x "$deb" "$prova"
if ldd "$prova/usr/bin/autorimessa" | grep 'not found'; then
  echo "pacchetto.sh: il programma del pacchetto non trova queste librerie" >&2
  exit 1
fi
# --version needs no display: it must print the package's own version
atteso="autorimessa $(dpkg-deb -f "$deb" Version)"
versione=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$prova/usr/bin/autorimessa" --version)
if [ "$versione" != "$atteso" ]; then
  echo "pacchetto.sh: il programma del pacchetto dice «$versione», atteso «$atteso»" >&2
  exit 1
fi
echo "Pacchetto pronto: $deb"
