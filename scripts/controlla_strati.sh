#!/usr/bin/env bash
# Fails when a file includes a header of a higher layer, when a layer above
# the store includes Qt SQL, or when a window includes a store write.
# Usage: controlla_strati.sh [SRC_DIR]
set -euo pipefail
radice=${1:-"$(dirname "$0")/../src"}
strati=(core store operazioni ui app)
errori=0

livello() {  # the index of a layer name
    local i
    for i in "${!strati[@]}"; do [ "${strati[$i]}" = "$1" ] && { echo "$i"; return; }; done
    echo -1
}

# The store's writes: the *_scritture.h headers and the transaction. Only an
# operation writes; a window reads through the other store headers.
scrittura() {
    [[ $1 == *_scritture.h || $1 == archivio/transazione.h ]]
}

while IFS= read -r file; do
    rel=${file#"$radice"/}
    strato=${rel%%/*}
    mio=$(livello "$strato")
    [ "$mio" -lt 0 ] && continue
    while IFS= read -r riga; do
        num=${riga%%:*}
        testo=${riga#*:}
        if [[ $testo =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"([^\"]+)\" ]]; then
            incluso=${BASH_REMATCH[1]}
            # the nearest layer that has it, from the top: the one the compiler would need
            for ((l = ${#strati[@]} - 1; l >= 0; l--)); do
                if [ -f "$radice/${strati[$l]}/$incluso" ]; then
                    if [ "$l" -gt "$mio" ]; then
                        echo "$rel:$num: include \"$incluso\" dello strato ${strati[$l]} (sopra $strato)"
                        errori=$((errori + 1))
                    elif [ "${strati[$l]}" = store ] && [ "$mio" -ge "$(livello ui)" ] && scrittura "$incluso"; then
                        echo "$rel:$num: scritture dell'archivio (\"$incluso\") incluse nello strato $strato"
                        errori=$((errori + 1))
                    fi
                    break
                fi
            done
        elif [[ $testo =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\<(QtSql/|QSql)([^\>]*)\> ]]; then
            if [ "$mio" -gt "$(livello store)" ]; then
                echo "$rel:$num: Qt SQL incluso nello strato $strato"
                errori=$((errori + 1))
            fi
        elif [[ $testo =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\<(QtWidgets/|QtPrintSupport/|QtGui/)?(QWidget|QDialog|QApplication|QPrinter|QPainter|QMessageBox)\> ]]; then
            if [ "$mio" -lt "$(livello ui)" ]; then
                echo "$rel:$num: finestre o stampa incluse nello strato $strato"
                errori=$((errori + 1))
            fi
        fi
    done < <(grep -n '#[[:space:]]*include' "$file" || true)
done < <(find "$radice" -type f \( -name '*.h' -o -name '*.cpp' \) | sort)

# one name a header: two layers with the same path would hide each other
doppi=$(cd "$radice" && find . -type f -name '*.h' | sed 's|^\./[^/]*/||' | sort | uniq -d)
if [ -n "$doppi" ]; then
    echo "intestazioni con lo stesso percorso in due strati: $doppi"
    errori=$((errori + 1))
fi

if [ "$errori" -gt 0 ]; then
    echo "$errori inclusioni verso l'alto"
    exit 1
fi
echo "strati in ordine"
