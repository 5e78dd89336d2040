#!/usr/bin/env bash
# Installs every Debian package the program and its tests need. Safe to run again.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config git ccache
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libqt6sql6-psql qt6-translations-l10n
  qt6-charts-dev libqt6opengl6-dev qt6-multimedia-dev gstreamer1.0-plugins-good qtkeychain-qt6-dev
  libgl-dev
  libsodium-dev libzint-dev libxlsxwriter-dev libxml2-dev libcurl4-openssl-dev mdbtools-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  postgresql postgresql-client libpq-dev
  sqlite3 libsqlite3-dev fonts-dejavu-core unzip python3-openpyxl libxml2-utils python3-aiosmtpd openssl
  file lintian
  cups cups-client cups-bsd printer-driver-cups-pdf poppler-utils zbar-tools
)

if [ "$(id -u)" -eq 0 ]; then SUDO=(); else SUDO=(sudo); fi

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installo: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  "${SUDO[@]}" apt-get update -q
  "${SUDO[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
