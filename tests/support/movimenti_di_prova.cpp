#include "support/movimenti_di_prova.h"

#include "archivio/sql.h"
#include "parking/parcheggio_sql.h"
#include "parking/uscite_sql.h"

qint64 sostaUscitaPagata(Database& archivio, const QString& targa, const char* costo, const QDate& giorno) {
    Soggiorno s;
    s.data = giorno;
    s.targa = targa;
    s.tipoSosta = {GenereSosta::Orario};
    s.oraEntrata = QStringLiteral("09:00");
    s.conta = parcheggio_sql::registraIngresso(archivio, s);
    const qint64 conta = s.conta;
    uscita::Risultato r;
    r.oraUscita = QStringLiteral("10:30");
    r.tempo = QStringLiteral("1:30");
    r.costo = *Importo::daTesto(QString::fromLatin1(costo));
    uscite_sql::scriviUscita(archivio, s, r, QStringLiteral("C"), giorno);
    return conta;
}

void pagamentoAbbonamento(Database& archivio, qint64 cassa, int euro, bool pagato, const QDate& giorno) {
    const qint64 cliente =
        sql::inserisci(archivio, QStringLiteral("INSERT INTO Cliente (Cliente) VALUES (?)"),
                       {QStringLiteral("BIANCHI ANNA")}, QStringLiteral("Id_Cliente"));
    const qint64 mezzo = sql::inserisci(
        archivio, QStringLiteral("INSERT INTO Mezzo (Relazione, Marca, Modello, Targa) VALUES (?, ?, ?, ?)"),
        {cliente, QStringLiteral("FIAT"), QStringLiteral("500"), QStringLiteral("EF456GH")},
        QStringLiteral("ID_Mezzo"));
    sql::esegui(
        archivio,
        QStringLiteral("INSERT INTO Lista_Pagamenti (ID_Relazione_Pagamenti, Importo, Pagato, Ora_Pagato, "
                       "ID_Utente) VALUES (?, ?, ?, ?, ?)"),
        {mezzo, Importo::daEuro(euro).decimillesimi(), pagato,
         sql::dataOra(archivio, QDateTime(giorno, QTime(11, 0))), cassa});
}
