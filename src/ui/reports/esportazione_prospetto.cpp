/*
 * Opens the workbook with the report's columns, then runs the search again so each row is turned
 * into cells and written as soon as it is read. It then adds the footer, built from the count of
 * rows written and the firm's lines, and closes the file. Any error at any step is returned as
 * text.
 */
#include "reports/esportazione_prospetto.h"

#include "common/avanzamento.h"
#include "reports/foglio_prospetto.h"

namespace esportazione_prospetto {

QString esporta(Database& archivio, const Ricerca& ricerca, const QString& percorso, bool conImporti,
                const std::array<QString, 4>& ditta, Avanzamento* avanzamento, SeEsiste seEsiste) {
    ScritturaXlsx libro(percorso, foglio_prospetto::kNomeFoglio, foglio_prospetto::colonne(conImporti),
                        seEsiste);
    if (!libro.errore().isEmpty()) return libro.errore();
    if (ricerca) {
        std::vector<foglio_calcolo::Valore> celle;
        ricerca(
            archivio,
            [&](const prospetto::Riga& r) {
                foglio_prospetto::celle(r, conImporti, celle);
                return libro.riga(celle);
            },
            avanzamento, QStringLiteral("Esportazione in Excel"));
        // Checked again after the search, because a failed write inside the visit shows up only in
        // libro.errore().
        if (!libro.errore().isEmpty()) return libro.errore();
    }
    // the last moment to stop: the file is put in place next
    Progresso(avanzamento).controlla();
    return libro.concludi(foglio_prospetto::sotto(libro.righe(), ditta));
}

}  // namespace esportazione_prospetto
