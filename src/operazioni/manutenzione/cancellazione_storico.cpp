/*
 * Runs the two deletions of old data in the same order. First it makes a dated copy of the archive
 * named prima_della_cancellazione. Then it deletes through cancellazione_sql, and for stays only
 * it compacts afterwards. An error from the copy or the deletion leaves the call, so the deletion
 * is never reached without a copy. Only a compaction error is caught, kept as text beside the
 * counts. Each resoconto turns a result into the text the operator reads.
 */
#include "manutenzione/cancellazione_storico.h"

#include "manutenzione/cancellazione_scritture.h"
#include "manutenzione/copie_archivio.h"

#include <QDir>

namespace cancellazione_storico {

EsitoSoste cancellaSoste(Database& archivio, const ParametriConnessione& parametri,
                         const QString& cartellaDati, const QDateTime& adesso, QDate da, QDate a,
                         Avanzamento* avanzamento) {
    EsitoSoste esito;
    esito.copia = copie_archivio::copiaDatata(
        archivio, parametri, cartellaDati, QStringLiteral("prima_della_cancellazione"), adesso, avanzamento);
    esito.conteggi = cancellazione_sql::cancellaSoste(archivio, da, a, avanzamento);
    // A compaction failure is not rethrown because the deletion has already run. The caller learns
    // of it only through esito.compattazione being non-empty.
    try {
        copie_archivio::compatta(archivio, avanzamento);
    } catch (const ErroreArchivio& e) {
        esito.compattazione = e.testoCompleto();
    }
    return esito;
}

EsitoAbbonati cancellaAbbonati(Database& archivio, const ParametriConnessione& parametri,
                               const QString& cartellaDati, const QDateTime& adesso,
                               Avanzamento* avanzamento) {
    EsitoAbbonati esito;
    esito.copia = copie_archivio::copiaDatata(
        archivio, parametri, cartellaDati, QStringLiteral("prima_della_cancellazione"), adesso, avanzamento);
    // No compaction follows here, unlike cancellaSoste, and EsitoAbbonati has no field to report
    // one.
    esito.conteggi = cancellazione_sql::cancellaAbbonati(archivio, avanzamento);
    return esito;
}

// The four counts fill %1 to %4 in the order soste, conservate, pagamenti, pagamentiConservati.
// The copy path is shown with the platform's separators. A compaction error, when present, goes on
// its own line after the path.
QString resoconto(const EsitoSoste& esito) {
    const cancellazione_sql::Esito& n = esito.conteggi;
    return QStringLiteral(
               "CANCELLAZIONE ESEGUITA.\n"
               "Soste cancellate: %1; conservate: %2 (veicoli ancora dentro o in una cassa aperta).\n"
               "Pagamenti delle soste cancellati: %3; conservati: %4.\n"
               "L'archivio com'era prima è salvato in %5")
               .arg(n.soste)
               .arg(n.conservate)
               .arg(n.pagamenti)
               .arg(n.pagamentiConservati)
               .arg(QDir::toNativeSeparators(esito.copia)) +
           (esito.compattazione.isEmpty() ? QString() : QStringLiteral("\n") + esito.compattazione);
}

QString resoconto(const EsitoAbbonati& esito) {
    const cancellazione_sql::EsitoAbbonati& n = esito.conteggi;
    return QStringLiteral(
               "CANCELLAZIONE ESEGUITA.\n"
               "Abbonati cancellati: %1, con %2 veicoli.\n"
               "Pagamenti degli abbonamenti conservati: %3 (sono la storia della cassa).\n"
               "L'archivio com'era prima è salvato in %4")
        .arg(n.abbonati)
        .arg(n.veicoli)
        .arg(n.pagamentiConservati)
        .arg(QDir::toNativeSeparators(esito.copia));
}

}  // namespace cancellazione_storico
