/*
 * Keeps the shared invoice counters in Contatori_Fatture and records each number taken in
 * Numeri_Fatture_Emessi, keyed by counter, year and number. riserva and riservaProssimo each open
 * a transaction, lock the counter's row through prossimoBloccato and pass the number to prendi.
 * prendi records the number, advances the counter when the number reached it, and writes a journal
 * entry. The Riserva it returns says which of those steps happened, so that rilascia can undo only
 * those; annoDi files every progressive under year 0.
 */
#include "fatture/contatori_fatture_sql.h"

#include "archivio/errore_archivio.h"
#include "archivio/sql.h"
#include "archivio/transazione.h"
#include "fatture/contatori_fatture_scritture.h"
#include "registro/registro_scritture.h"
#include "registro/registro_sql.h"

#include <algorithm>

namespace contatori_fatture_sql {

namespace {

// These strings are the Contatore values the queries match, so each must equal the key of its
// counter row.
QString nome(Contatore contatore) {
    switch (contatore) {
        case Contatore::FatturaCartacea:
            return QStringLiteral("Fattura");
        case Contatore::DocumentoElettronico:
            return QStringLiteral("Fattura_Elettronica");
        case Contatore::ProgressivoInvio:
            return QStringLiteral("Progressivo_Invio");
    }
    return QString();
}

// The progressive names a file for ever; the documents are numbered per year.
int annoDi(Contatore contatore, const QDate& giorno) {
    return contatore == Contatore::ProgressivoInvio ? 0 : giorno.year();
}

// Takes the counter's row for this transaction: the other desk waits here
// (PostgreSQL: the row lock; SQLite: the write lock is already ours).
qint64 prossimoBloccato(Database& archivio, Contatore contatore) {
    // The update changes nothing but takes the row's write lock before the read, so two desks
    // cannot read the same Prossimo; a missing row is an error rather than a silent 1.
    const int righe = sql::esegui(archivio,
                                  QStringLiteral("UPDATE Contatori_Fatture SET Prossimo = Prossimo "
                                                 "WHERE Contatore = ?"),
                                  {nome(contatore)})
                          .numRowsAffected();
    if (righe != 1)
        throw ErroreArchivio(
            QStringLiteral("IL CONTATORE DELLE FATTURE \"%1\" MANCA NELL'ARCHIVIO.").arg(nome(contatore)));
    return prossimo(archivio, contatore);
}

// Numbers are matched within the year; for FatturaCartacea the rows of traccia_fattura also count,
// dated from 1 January of the year up to, but not including, 1 January of the next.
bool emesso(Database& archivio, Contatore contatore, qint64 numero, int anno) {
    if (sql::valoreSingolo(archivio,
                           QStringLiteral("SELECT count(*) FROM Numeri_Fatture_Emessi "
                                          "WHERE Contatore = ? AND Anno = ? AND Numero = ?"),
                           {nome(contatore), anno, numero})
            .toInt() > 0)
        return true;
    // invoices printed before the numbers were recorded
    if (contatore != Contatore::FatturaCartacea) return false;
    return sql::valoreSingolo(
               archivio,
               QStringLiteral("SELECT count(*) FROM traccia_fattura WHERE Numero_Fattura = ? "
                              "AND Data >= ? AND Data < ?"),
               {numero, sql::data(archivio, QDate(anno, 1, 1)), sql::data(archivio, QDate(anno + 1, 1, 1))})
               .toInt() > 0;
}

// Example: with prossimoLetto 10, an unused 12 is recorded, the counter goes to 13 and the journal
// shows 10 then 13; an unused 8 is recorded but leaves the counter at 10. An issued number taken
// with ancheSeEmesso is not recorded again.
Riserva prendi(Database& archivio, Contatore contatore, qint64 numero, const QDate& giorno,
               bool ancheSeEmesso, qint64 prossimoLetto) {
    Riserva r;
    r.numero = numero;
    r.anno = annoDi(contatore, giorno);
    if (emesso(archivio, contatore, numero, r.anno)) {
        if (!ancheSeEmesso) {
            r.esito = Riserva::Esito::GiaEmesso;
            return r;
        }
    } else {
        sql::esegui(
            archivio,
            QStringLiteral("INSERT INTO Numeri_Fatture_Emessi (Contatore, Anno, Numero) VALUES (?, ?, ?)"),
            {nome(contatore), r.anno, numero});
        r.registrato = true;
    }
    // The value read is repeated as a condition, so if the counter changed since then no row
    // matches and an error is thrown before the transaction is confirmed.
    if (numero >= prossimoLetto) {
        const int righe = sql::esegui(archivio,
                                      QStringLiteral("UPDATE Contatori_Fatture SET Prossimo = ? "
                                                     "WHERE Contatore = ? AND Prossimo = ?"),
                                      {numero + 1, nome(contatore), prossimoLetto})
                              .numRowsAffected();
        if (righe != 1)
            throw ErroreArchivio(
                QStringLiteral("IL CONTATORE DELLE FATTURE E' STATO CAMBIATO DA UN'ALTRA "
                               "POSTAZIONE: RIPROVARE."));
        r.contatoreAvanzato = true;
    }
    // Written for every reservation, even a reprint of an issued number below the counter, where
    // before and after are the same.
    registro_sql::annota(archivio, {.azione = registro_sql::Azione::NumeroFatturaRiservato,
                                    .oggetto = descrizione(contatore, numero, r.anno),
                                    .prima = QString::number(prossimoLetto),
                                    .dopo = QString::number(std::max(prossimoLetto, numero + 1))});
    return r;
}

}  // namespace

QString descrizione(Contatore contatore, qint64 numero, int anno) {
    switch (contatore) {
        case Contatore::FatturaCartacea:
            return QStringLiteral("Fattura %1/%2").arg(numero).arg(anno);
        case Contatore::DocumentoElettronico:
            return QStringLiteral("Fattura elettronica %1/%2").arg(numero).arg(anno);
        case Contatore::ProgressivoInvio:
            return QStringLiteral("Progressivo invio %1").arg(numero);
    }
    return QString();
}

// A missing row or a value below 1 reads as 1.
qint64 prossimo(Database& archivio, Contatore contatore) {
    const QVariant v = sql::valoreSingolo(
        archivio, QStringLiteral("SELECT Prossimo FROM Contatori_Fatture WHERE Contatore = ?"),
        {nome(contatore)});
    return std::max<qint64>(1, v.toLongLong());
}

Riserva riserva(Database& archivio, Contatore contatore, qint64 numero, const QDate& giorno,
                bool ancheSeEmesso) {
    if (numero < 1) throw ErroreArchivio(QStringLiteral("IL NUMERO DELLA FATTURA DEVE ESSERE ALMENO 1."));
    Transazione t(archivio);
    const Riserva r =
        prendi(archivio, contatore, numero, giorno, ancheSeEmesso, prossimoBloccato(archivio, contatore));
    t.conferma();
    return r;
}

Riserva riservaProssimo(Database& archivio, Contatore contatore, const QDate& giorno) {
    Transazione t(archivio);
    const qint64 letto = prossimoBloccato(archivio, contatore);
    qint64 numero = letto;
    while (emesso(archivio, contatore, numero, annoDi(contatore, giorno))) ++numero;
    const Riserva r = prendi(archivio, contatore, numero, giorno, false, letto);
    t.conferma();
    return r;
}

void rilascia(Database& archivio, Contatore contatore, const Riserva& r) {
    // A GiaEmesso result took nothing, so there is nothing to give back.
    if (r.esito != Riserva::Esito::Riservato) return;
    Transazione t(archivio);
    // Locks the counter row first, as the reservations do, so that a give-back and a reservation
    // on another desk cannot interleave.
    prossimoBloccato(archivio, contatore);
    if (r.registrato)
        sql::esegui(archivio,
                    QStringLiteral(
                        "DELETE FROM Numeri_Fatture_Emessi WHERE Contatore = ? AND Anno = ? AND Numero = ?"),
                    {nome(contatore), r.anno, r.numero});
    // The counter returns to numero only while it still stands at numero + 1; once a later number
    // has been taken, no row matches and the counter stays where it is.
    if (r.contatoreAvanzato)
        sql::esegui(
            archivio,
            QStringLiteral("UPDATE Contatori_Fatture SET Prossimo = ? WHERE Contatore = ? AND Prossimo = ?"),
            {r.numero, nome(contatore), r.numero + 1});
    if (r.registrato || r.contatoreAvanzato)
        registro_sql::annota(archivio, {.azione = registro_sql::Azione::NumeroFatturaRiservato,
                                        .oggetto = descrizione(contatore, r.numero, r.anno),
                                        .prima = QString::number(r.numero),
                                        .dopo = QStringLiteral("restituito, non usato")});
    t.conferma();
}

// The condition Prossimo < valore only ever raises a counter, so desks that import different
// values end at the highest; FatturaCartacea is not imported.
void importaValoriIni(Database& archivio, qint64 documentoElettronico, qint64 progressivoInvio) {
    Transazione t(archivio);
    for (const auto& [contatore, valore] : {std::pair{Contatore::DocumentoElettronico, documentoElettronico},
                                            std::pair{Contatore::ProgressivoInvio, progressivoInvio}})
        sql::esegui(
            archivio,
            QStringLiteral("UPDATE Contatori_Fatture SET Prossimo = ? WHERE Contatore = ? AND Prossimo < ?"),
            {valore, nome(contatore), valore});
    t.conferma();
}

}  // namespace contatori_fatture_sql
