#!/usr/bin/env bash
# Starts CUPS if it is not running and adds the PDF printer the printing tests
# print on (Debian's cups-pdf). Prints the folder where its PDF files arrive.
set -euo pipefail

if [ "$(id -u)" -eq 0 ]; then SUDO=(); else SUDO=(sudo); fi

if ! lpstat -r 2>/dev/null | grep -q "is running"; then
  "${SUDO[@]}" cupsd
  for _ in $(seq 1 50); do
    lpstat -r 2>/dev/null | grep -q "is running" && break
    sleep 0.2
  done
fi

if ! lpstat -v PDF >/dev/null 2>&1; then
  "${SUDO[@]}" lpadmin -p PDF -E -v cups-pdf:/ -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd 2>/dev/null
fi
# poppler's cairo renderer keeps the text of the page readable in the PDF that comes out
"${SUDO[@]}" lpadmin -p PDF -o pdftops-renderer-default=pdftocairo

# cups-pdf writes into the PDF folder of the user who printed
echo "$(getent passwd "$(id -un)" | cut -d: -f6)/PDF"
