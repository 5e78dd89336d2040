/*
 * Deletes old history (stays, or subscribers) each within one transaction, and writes a journal
 * entry. cancellaSoste first counts what it will keep and the takings it will remove, with no
 * writes. It then deletes in ranges of stay numbers, dependent rows before the stays, reporting
 * progress. Finally it resets the plate history to its seed row. The exclusion kDaConservare is
 * appended to every selection and takes three false values bound after the period's own.
 */
#include "manutenzione/cancellazione_sql.h"

#include "archivio/sql.h"
#include "archivio/transazione.h"
#include "cash/cassa_scritture.h"
#include "cash/cassa_sql.h"
#include "common/avanzamento.h"
#include "common/date_italiane.h"
#include "manutenzione/cancellazione_scritture.h"
#include "parking/soggiorni_sql.h"
#include "registro/registro_scritture.h"
#include "registro/registro_sql.h"

namespace cancellazione_sql {
namespace {

// Stays that must outlive any deletion: the vehicle is still inside, or the
// stay (or a further payment of it) counts in a cash period not yet closed.
const QString kDaConservare = QStringLiteral(
    "(Uscita = ? OR coalesce(ID_Utente, 0) IN (SELECT ID_Cassa FROM cassa WHERE Chiusa = ?) OR "
    "EXISTS (SELECT 1 FROM Pagamenti_Sosta p WHERE p.conta = Auto.conta AND "
    "p.ID_Utente IN (SELECT ID_Cassa FROM cassa WHERE Chiusa = ?)))");

// Stays deleted at a time, by their numbers: the count moves on, all in the one transaction.
constexpr qint64 kSosteAPasso = 20000;

// Runs a query returning a single number. A null result reads as 0.
qint64 numero(Database& archivio, const QString& testo, const QVariantList& valori) {
    return sql::valoreSingolo(archivio, testo, valori).toLongLong();
}

}  // namespace

std::vector<QDate> giorniDelleSoste(Database& archivio) {
    return soggiorni_sql::giorniConSoste(archivio);
}

Esito cancellaSoste(Database& archivio, QDate da, QDate a, Avanzamento* avanzamento) {
    const Progresso progresso(avanzamento);
    // Both dates must be valid for a swap, so a single date is never moved.
    if (da.isValid() && a.isValid() && da > a) std::swap(da, a);
    QString nelPeriodo = QStringLiteral("1 = 1");
    QVariantList valoriPeriodo;
    if (da.isValid() || a.isValid()) {
        nelPeriodo = QStringLiteral("Data BETWEEN ? AND ?");
        // With only one valid date, it is used at both ends, so the range is that one day.
        valoriPeriodo = {sql::data(archivio, da.isValid() ? da : a),
                         sql::data(archivio, a.isValid() ? a : da)};
    }
    // The three false values fill the three placeholders of kDaConservare: Uscita, and Chiusa
    // twice.
    const QVariantList valoriConservare = {false, false, false};
    const QString quali = QStringLiteral("%1 AND NOT %2").arg(nelPeriodo, kDaConservare);
    // The period's values come first because nelPeriodo precedes kDaConservare in `quali`.
    const QVariantList valori = valoriPeriodo + valoriConservare;

    Transazione t(archivio);
    // Called inside the transaction before any count, so everything below is read in the same
    // transaction as the deletes.
    cassa_sql::attendiAperturaOChiusura(archivio);
    Esito esito;
    esito.conservate = int(numero(
        archivio, QStringLiteral("SELECT count(*) FROM Auto WHERE %1 AND %2").arg(nelPeriodo, kDaConservare),
        valoriPeriodo + valoriConservare));
    esito.pagamentiConservati = int(numero(
        archivio,
        QStringLiteral("SELECT count(*) FROM Pagamenti_Sosta WHERE conta IN (SELECT conta FROM Auto WHERE "
                       "%1 AND %2)")
            .arg(nelPeriodo, kDaConservare),
        valoriPeriodo + valoriConservare));
    // Takings removed: the cost of the paid stays deleted plus every further payment of them, both
    // summed in ten-thousandths.
    const Importo incasso =
        Importo::daDecimi(numero(
            archivio,
            QStringLiteral("SELECT coalesce(sum(Costo), 0) FROM Auto WHERE %1 AND Pagato = ?").arg(quali),
            valori + QVariantList{true})) +
        Importo::daDecimi(
            numero(archivio,
                   QStringLiteral("SELECT coalesce(sum(Importo), 0) FROM Pagamenti_Sosta WHERE conta IN "
                                  "(SELECT conta FROM Auto WHERE %1)")
                       .arg(quali),
                   valori));
    // the days the deleted stays actually span, for the journal
    QSqlQuery giorni = sql::esegui(
        archivio, QStringLiteral("SELECT min(Data), max(Data) FROM Auto WHERE %1").arg(quali), valori);
    QDate primoGiorno, ultimoGiorno;
    if (giorni.next()) {
        primoGiorno = sql::leggiData(giorni.value(0));
        ultimoGiorno = sql::leggiData(giorni.value(1));
    }
    // The result is released before the next statements run on the same connection.
    giorni.finish();
    const qint64 daCancellare =
        numero(archivio, QStringLiteral("SELECT count(*) FROM Auto WHERE %1").arg(quali), valori);
    progresso.fase(QStringLiteral("Cancellazione delle soste"), daCancellare, true);
    // nothing is written before this point: a cancel up to here leaves the archive as it was
    progresso.inizioScrittura();
    const qint64 primo =
        sql::valoreSingolo(archivio, QStringLiteral("SELECT min(conta) FROM Auto WHERE %1").arg(quali),
                           valori)
            .toLongLong();
    const qint64 ultimo =
        sql::valoreSingolo(archivio, QStringLiteral("SELECT max(conta) FROM Auto WHERE %1").arg(quali),
                           valori)
            .toLongLong();
    const QString nelPasso = quali + QStringLiteral(" AND conta BETWEEN ? AND ?");
    // Ranges run over stay numbers, not row counts. For example, numbers 5 to 45000 take passes
    // 5–20004, 20005–40004 and 40005–60004. With nothing to delete, no pass runs and the min/max
    // results are not used.
    for (qint64 dal = primo; daCancellare > 0 && dal <= ultimo; dal += kSosteAPasso) {
        const QVariantList valoriPasso = valori + QVariantList{dal, dal + kSosteAPasso - 1};
        // Payments and owner details are found through the stays, so they go before the stays in
        // each pass. Otherwise their subqueries would find nothing.
        QSqlQuery pagamenti = sql::esegui(
            archivio,
            QStringLiteral("DELETE FROM Pagamenti_Sosta WHERE conta IN (SELECT conta FROM Auto WHERE %1)")
                .arg(nelPasso),
            valoriPasso);
        esito.pagamenti += pagamenti.numRowsAffected();
        pagamenti.finish();
        sql::esegui(archivio,
                    QStringLiteral("DELETE FROM Anagrafica_giornaliera_notturna WHERE Chiave IN "
                                   "(SELECT conta FROM Auto WHERE %1)")
                        .arg(nelPasso),
                    valoriPasso);
        QSqlQuery q =
            sql::esegui(archivio, QStringLiteral("DELETE FROM Auto WHERE %1").arg(nelPasso), valoriPasso);
        esito.soste += q.numRowsAffected();
        q.finish();
        // The cumulative count of stays deleted is reported, measured against daCancellare.
        progresso.avanza(esito.soste);
    }
    // the plate history goes whole; the seed row keeps the plate lists working
    sql::esegui(archivio, QStringLiteral("DELETE FROM Traccia_Auto"));
    // The history is refilled with exactly the one seed row after every deletion, even one that
    // removed no stays.
    sql::esegui(archivio,
                QStringLiteral("INSERT INTO Traccia_Auto (Targa, Marca, Modello, Altro) VALUES (?, ?, ?, ?)"),
                {QStringLiteral("00000001"), QStringLiteral("Marca"), QStringLiteral("Modello"),
                 QStringLiteral("P")});
    // With one valid date, the same day is shown at both ends, as in the bound range.
    const QString periodo = da.isValid() || a.isValid()
                                ? QStringLiteral("Soste dal %1 al %2")
                                      .arg(date_italiane::formatoData(da.isValid() ? da : a),
                                           date_italiane::formatoData(a.isValid() ? a : da))
                                : QStringLiteral("Tutte le soste");
    registro_sql::annota(archivio,
                         {registro_sql::Azione::StoricoEliminato, periodo,
                          QStringLiteral("%1 soste%2 e %3 pagamenti ulteriori, incasso %4 "
                                         "(%5 conservate)")
                              .arg(esito.soste)
                              .arg(esito.soste == 0 ? QString()
                                                    : QStringLiteral(" dal %1 al %2")
                                                          .arg(date_italiane::formatoData(primoGiorno),
                                                               date_italiane::formatoData(ultimoGiorno)))
                              .arg(esito.pagamenti)
                              .arg(incasso.formatoMigliaia())
                              .arg(esito.conservate),
                          QStringLiteral("eliminate"), incasso});
    // Nothing is confirmed unless every step above returned without throwing.
    t.conferma();
    return esito;
}

// Subscription payments are only counted, not deleted, so the cash history keeps them.
EsitoAbbonati cancellaAbbonati(Database& archivio, Avanzamento* avanzamento) {
    Transazione t(archivio);
    // There is no read-only phase here, so writing is marked as started before any count.
    Progresso(avanzamento).inizioScrittura();
    Progresso(avanzamento).fase(QStringLiteral("Cancellazione delle anagrafiche…"));
    EsitoAbbonati esito;
    esito.pagamentiConservati =
        int(numero(archivio, QStringLiteral("SELECT count(*) FROM Lista_Pagamenti"), {}));
    // Memos are reached through the subscribers' vehicles, so they go first, then the vehicles,
    // then the subscribers. Deleting a parent first would empty the subqueries of the later steps.
    QSqlQuery memo = sql::esegui(
        archivio, QStringLiteral("DELETE FROM Memo WHERE Campo_Razione IN (SELECT ID_Mezzo FROM Mezzo WHERE "
                                 "Relazione IN (SELECT Id_Cliente FROM Cliente))"));
    const int promemoria = memo.numRowsAffected();
    memo.finish();
    QSqlQuery veicoli = sql::esegui(
        archivio, QStringLiteral("DELETE FROM Mezzo WHERE Relazione IN (SELECT Id_Cliente FROM Cliente)"));
    esito.veicoli = veicoli.numRowsAffected();
    veicoli.finish();
    QSqlQuery q = sql::esegui(archivio, QStringLiteral("DELETE FROM Cliente"));
    esito.abbonati = q.numRowsAffected();
    q.finish();
    // The memo count appears only in the journal; the result keeps subscribers, vehicles and kept
    // payments.
    registro_sql::annota(archivio,
                         {registro_sql::Azione::StoricoEliminato, QStringLiteral("Anagrafiche clienti"),
                          QStringLiteral("%1 clienti con %2 veicoli e %3 promemoria")
                              .arg(esito.abbonati)
                              .arg(esito.veicoli)
                              .arg(promemoria),
                          QStringLiteral("eliminate; pagamenti conservati")});
    t.conferma();
    return esito;
}

}  // namespace cancellazione_sql
