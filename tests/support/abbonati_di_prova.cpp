/*
 * Builds the starting rows for the subscription tests. cliente writes a subscriber through the
 * store's own insert and returns its number. mezzo fills in a vehicle value in memory only, so the
 * caller must write it. extra puts a row straight into extra_relazione with plain SQL.
 */
#include "support/abbonati_di_prova.h"
#include "subscribers/clienti_scritture.h"

#include "archivio/sql.h"
#include "subscribers/clienti_sql.h"

namespace abbonati_di_prova {

qint64 cliente(Database& archivio, const QString& nome, const QString& via, const QString& telefono) {
    return clienti_sql::inserisci(archivio, {0, nome, via, QStringLiteral("Torino"), telefono, QString()});
}

abbonati::Mezzo mezzo(qint64 idCliente, const QString& targa, const QDate& scadenza) {
    abbonati::Mezzo m;
    m.idCliente = idCliente;
    m.tipoMezzo = QStringLiteral("Auto");
    m.marca = QStringLiteral("FIAT");
    m.modello = QStringLiteral("PANDA");
    m.targa = targa;
    m.prezzo = Importo::daEuro(80);
    // The start is one calendar month before expiry, and QDate::addMonths clamps to the end of the
    // month: a scadenza of 31 March gives an inizio of 28 February (29 in a leap year).
    m.inizio = scadenza.addMonths(-1);
    m.scadenza = scadenza;
    return m;
}

void extra(Database& archivio, qint64 idMezzo, const Extra& e) {
    // The amount is stored as its decimillesimi integer, and the day goes through sql::data for
    // this archive rather than being bound as a raw QDate.
    sql::esegui(
        archivio,
        QStringLiteral("INSERT INTO extra_relazione (campo_relazione, Descrizione, Datazione, Importo, "
                       "Tipo, Pagato) VALUES (?, ?, ?, ?, ?, ?)"),
        {idMezzo, e.descrizione, sql::data(archivio, e.giorno), e.importo.decimillesimi(), e.tipo, e.pagato});
}

}  // namespace abbonati_di_prova
