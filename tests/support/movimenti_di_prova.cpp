/*
 * Writes takings into a test database through the same write functions the program uses, so that
 * reports and totals read them as real ones. The first two helpers stand alone, while
 * incassiDiOgniTipo chains a cash stay, a card issue and top-up, a card-paid stay and an extra,
 * all dated with the given day.
 */
#include "support/movimenti_di_prova.h"
#include "cards/tessere_scritture.h"
#include "parking/parcheggio_scritture.h"
#include "parking/uscite_scritture.h"
#include "subscribers/pagamenti_rette_scritture.h"

#include "archivio/sql.h"
#include "cards/tessere_sql.h"
#include "parking/parcheggio_sql.h"
#include "parking/uscite_sql.h"
#include "subscribers/pagamenti_rette_sql.h"

// The entry must be registered first: the counter it returns identifies the stay that scriviUscita
// closes, and it is what the caller gets back.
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
    // The parsed cost is dereferenced unchecked, so `costo` must be a valid amount text such as
    // "3,50".
    r.costo = *Importo::daTesto(QString::fromLatin1(costo));
    // This exit passes "C" where the card-paid exit in incassiDiOgniTipo passes "T" together with
    // the card payment.
    uscite_sql::scriviUscita(archivio, s, r, QStringLiteral("C"), giorno);
    return conta;
}

void pagamentoAbbonamento(Database& archivio, qint64 cassa, int euro, bool pagato, const QDate& giorno) {
    // Each call inserts a new customer and a new vehicle, so calling it twice gives two
    // subscribers with the same name and plate.
    const qint64 cliente =
        sql::inserisci(archivio, QStringLiteral("INSERT INTO Cliente (Cliente) VALUES (?)"),
                       {QStringLiteral("BIANCHI ANNA")}, QStringLiteral("Id_Cliente"));
    const qint64 mezzo = sql::inserisci(
        archivio, QStringLiteral("INSERT INTO Mezzo (Relazione, Marca, Modello, Targa) VALUES (?, ?, ?, ?)"),
        {cliente, QStringLiteral("FIAT"), QStringLiteral("500"), QStringLiteral("EF456GH")},
        QStringLiteral("ID_Mezzo"));
    // The amount is stored in ten-thousandths, the payment time is 11:00 of `giorno` in the form
    // sql::dataOra gives for this database, and `cassa` fills ID_Utente.
    sql::esegui(
        archivio,
        QStringLiteral("INSERT INTO Lista_Pagamenti (ID_Relazione_Pagamenti, Importo, Pagato, Ora_Pagato, "
                       "ID_Utente) VALUES (?, ?, ?, ?, ?)"),
        {mezzo, Importo::daEuro(euro).decimillesimi(), pagato,
         sql::dataOra(archivio, QDateTime(giorno, QTime(11, 0))), cassa});
}

void incassiDiOgniTipo(Database& archivio, const QString& operatore, const QDate& giorno) {
    sostaUscitaPagata(archivio, QStringLiteral("AA111AA"), "3,50", giorno);

    tessere::Tessera nuova;
    nuova.codice = QStringLiteral("CARD0001");
    nuova.cliente = QStringLiteral("ROSSI LUCA");
    nuova.dataEmissione = giorno;
    nuova.oraEmissione = QStringLiteral("09:00");
    // The result of emetti is dereferenced unchecked: the helper expects the issue to succeed and
    // uses its id for the top-up and the payment below.
    const qint64 carta = *tessere_sql::emetti(archivio, nuova);
    tessere_sql::ricarica(archivio, carta, giorno, QStringLiteral("09:05"), Importo::daEuro(20));

    Soggiorno s;
    s.data = giorno;
    s.targa = QStringLiteral("BB222BB");
    s.tipoSosta = {GenereSosta::Orario};
    s.oraEntrata = QStringLiteral("09:10");
    s.conta = parcheggio_sql::registraIngresso(archivio, s);
    uscita::Risultato r;
    r.oraUscita = QStringLiteral("12:10");
    r.tempo = QStringLiteral("3:00");
    r.costo = Importo::daEuro(7);
    // The whole 7,00 is paid at the exit, and the card payment is stamped with the exit time 12:10
    // of the same day.
    r.pagatoOra = r.costo;
    uscite_sql::PagamentoTessera conCarta{carta, QDateTime(giorno, QTime(12, 10))};
    uscite_sql::scriviUscita(archivio, s, r, QStringLiteral("T"), giorno, false, nullptr, {}, &conCarta);

    abbonati::Extra lavaggio;
    // Vehicle and type are left at 0 for the free-standing extra the header describes.
    lavaggio.idMezzo = 0;
    lavaggio.tipo = 0;
    lavaggio.descrizione = QStringLiteral("LAVAGGIO");
    lavaggio.cliente = QStringLiteral("VERDI ANNA");
    lavaggio.data = giorno;
    lavaggio.importo = Importo::daEuro(5);
    // The id that inserisciExtra returns is marked paid at once, by the same operator who inserted
    // it.
    pagamenti_rette_sql::impostaExtraPagato(
        archivio, pagamenti_rette_sql::inserisciExtra(archivio, lavaggio, operatore), true, operatore);
}
