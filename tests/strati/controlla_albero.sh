#!/usr/bin/env bash
# The layer check must refuse each upward include and each store write a window
# includes, planted in the fixture tree.
set -u
qui=$(dirname "$0")
uscita=$(bash "$qui/../../scripts/controlla_strati.sh" "$qui/albero") && { echo "il controllo ha accettato l'albero"; exit 1; }
for atteso in "core/parking/regola.h:3" "store/parking/interrogazione.cpp:3" "ui/parking/finestra.h:4" \
    "ui/parking/finestra_che_scrive.cpp:2" "ui/parking/finestra_che_scrive.cpp:3"; do
    grep -q "^$atteso:" <<<"$uscita" || { echo "non segnalato: $atteso"; echo "$uscita"; exit 1; }
done
[ "$(grep -c ':' <<<"$uscita")" -eq 5 ] || { echo "segnalazioni in più:"; echo "$uscita"; exit 1; }
echo "ok"
