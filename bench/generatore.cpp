/*
 * Fills an archive with a repeatable made-up history: one cash session per day with that day's
 * stays, the occasional further payment and trace row, then customers with subscriptions and their
 * payments. Preparata keeps one prepared query per table, reused for every row; inserts with
 * RETURNING are followed by next, value and finish to read the new key before the query is run
 * again. Each day is committed in its own transaction, while all subscriptions share a single one.
 * fileDiBenchmark and archivioDiBenchmark choose the file from the environment and generate
 * history only when the file does not exist yet.
 */
#include "generatore.h"

#include "archivio/sql.h"
#include "archivio/transazione.h"
#include "common/importo.h"

#include <QFile>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTime>
#include <cstdio>

namespace {

// Throws at construction if the statement cannot be prepared, so an unprepared query is never
// executed.
struct Preparata {
    Preparata(Database& db, const QString& sql) : q(sql::connessione(db)) {
        if (!q.prepare(sql)) throw ErroreArchivio(QStringLiteral("preparazione fallita"), sql);
    }
    void esegui(const QVariantList& valori) {
        // Values are bound by position, in the order of the statement's placeholders.
        for (int i = 0; i < valori.size(); ++i) q.bindValue(i, valori[i]);
        if (!q.exec()) throw ErroreArchivio(QStringLiteral("inserimento fallito"), q.lastQuery());
    }
    QSqlQuery q;
};

// Two letters, three zero-padded digits, two letters, e.g. "AB007CD".
QString targaCasuale(QRandomGenerator& r) {
    auto lettera = [&r] { return QChar(u'A' + r.bounded(26)); };
    return QString(lettera()) + lettera() +
           QStringLiteral("%1").arg(r.bounded(1000), 3, 10, QLatin1Char('0')) + lettera() + lettera();
}

// Weighted choice among the kinds a garage sees.
QString tipoAssistenza(QRandomGenerator& r) {
    // Shares out of 100: Orario 70, Giornaliero 10, Notturno 8, In Convenzione 5 (with a number
    // from 1 to 5), Personalizzato 5, Speciale 2.
    const int x = r.bounded(100);
    if (x < 70) return QStringLiteral("Orario");
    if (x < 80) return QStringLiteral("Giornaliero");
    if (x < 88) return QStringLiteral("Notturno");
    if (x < 93) return QStringLiteral("In Convenzione        %1").arg(1 + r.bounded(5));
    if (x < 98) return QStringLiteral("Personalizzato");
    return QStringLiteral("Speciale");
}

QString categoria(QRandomGenerator& r, const QString& tipo) {
    // Agreement stays get "-"; the others draw from the table: P 10 in 20, M 5, G 2, X, S and C
    // one each.
    if (tipo.startsWith(QStringLiteral("In Convenzione"))) return QStringLiteral("-");
    static const char* lettere[] = {"P", "P", "P", "P", "P", "P", "P", "P", "P", "P",
                                    "M", "M", "M", "M", "M", "G", "G", "X", "S", "C"};
    return QString::fromLatin1(lettere[r.bounded(20)]);
}

}  // namespace

void generaStorico(Database& archivio, const DimensioniArchivio& dim) {
    // A fixed seed, so equal sizes produce the same archive on every run.
    QRandomGenerator r(20261213);
    // Ceiling division: with 300 stays a day, 1000 stays need (1000 + 299) / 300 = 4 days.
    const int giorni = (dim.soggiorni + dim.soggiorniAlGiorno - 1) / dim.soggiorniAlGiorno;
    // Counted back so the last generated day is ultimoGiorno: four days ending on the 13th start
    // on the 10th.
    const QDate primo = dim.ultimoGiorno.addDays(-(giorni - 1));

    Preparata cassa(archivio,
                    QStringLiteral("INSERT INTO cassa (Campo_Relazione, Operatore, Data_Apertura, "
                                   "Cifra_Apertura, Cifra_Chiusura, Chiusa, "
                                   "Data_Chiusura) VALUES (?, ?, ?, ?, ?, ?, ?) RETURNING ID_Cassa"));
    Preparata soggiorno(
        archivio,
        QStringLiteral("INSERT INTO Auto (Data, Tipo_Assistenza, Targa, Marca, Modello, Data_Entrata, "
                       "Data_Uscita, Tempo, Costo, "
                       "Pagato, Utente, Birillo, Tipo, Uscita, Data_Pagamento, ID_Utente, Tipo_Pagamento) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING conta"));
    Preparata ulteriore(archivio, QStringLiteral("INSERT INTO Pagamenti_Sosta (conta, ID_Utente, Importo, "
                                                 "Data_Pagamento, Tipo_Pagamento) VALUES (?, ?, ?, ?, ?)"));
    Preparata traccia(
        archivio,
        QStringLiteral("INSERT INTO Traccia_Auto (Targa, Marca, Modello, Altro) VALUES (?, ?, ?, ?)"));

    int scritti = 0;
    for (int g = 0; g < giorni && scritti < dim.soggiorni; ++g) {
        const QDate giorno = primo.addDays(g);
        const bool oggi = giorno == dim.ultimoGiorno;
        Transazione t(archivio);
        // Every past day's session is closed at 23:00; the last day's stays open, with an empty
        // closing date.
        cassa.esegui(
            {1, QStringLiteral("ADMINISTRATOR"), sql::dataOra(archivio, QDateTime(giorno, QTime(7, 0))),
             Importo::daEuro(150).decimillesimi(), Importo::daEuro(150).decimillesimi(), !oggi,
             oggi ? sql::dataOra(archivio, {}) : sql::dataOra(archivio, QDateTime(giorno, QTime(23, 0)))});
        cassa.q.next();
        const qint64 idCassa = cassa.q.value(0).toLongLong();
        // Finishing releases the result so the same query can be run again on the next day.
        cassa.q.finish();
        // Only the last day may be partial: 1000 stays at 300 a day give 300, 300, 300, 100.
        const int quanti = std::min(dim.soggiorniAlGiorno, dim.soggiorni - scritti);
        for (int i = 0; i < quanti; ++i) {
            const QString tipo = tipoAssistenza(r);
            const QString targa = targaCasuale(r);
            // Entry from 6:00 to 21:59, then a stay of 20 to 619 minutes.
            const QTime entrata(6 + r.bounded(16), r.bounded(60));
            const int minuti = 20 + r.bounded(600);
            // today's vehicles are partly still inside
            const bool uscito = !oggi || r.bounded(3) == 0;
            // QTime wraps past midnight, so a late long stay shows an exit earlier than its entry.
            const QTime uscita = entrata.addSecs(minuti * 60);
            // 1.50 for each whole hour plus one: 20 minutes cost 1.50, 90 minutes cost 3.00.
            const Importo costo = Importo::daCentesimi(150 * (1 + minuti / 60));
            // A vehicle still inside gets 00:00 as exit and time, cost 0, unpaid, no payment date,
            // ID_Utente 0 and no payment type; one that left is paid to the day's session, "B" one
            // time in four, otherwise "C".
            soggiorno.esegui(
                {sql::data(archivio, giorno), tipo, targa, QStringLiteral("FIAT"), QStringLiteral("PANDA"),
                 entrata.toString(QStringLiteral("HH:mm")),
                 uscito ? uscita.toString(QStringLiteral("HH:mm")) : QStringLiteral("00:00"),
                 uscito ? QStringLiteral("%1:%2")
                              .arg(minuti / 60, 2, 10, QLatin1Char('0'))
                              .arg(minuti % 60, 2, 10, QLatin1Char('0'))
                        : QStringLiteral("00:00"),
                 uscito ? costo.decimillesimi() : 0, uscito, QStringLiteral("ADMINISTRATOR"),
                 QStringLiteral("..."), categoria(r, tipo), uscito,
                 uscito ? sql::data(archivio, giorno) : sql::data(archivio, {}), uscito ? idCassa : 0,
                 uscito ? (r.bounded(4) == 0 ? QStringLiteral("B") : QStringLiteral("C")) : QString()});
            soggiorno.q.next();
            const qint64 conta = soggiorno.q.value(0).toLongLong();
            soggiorno.q.finish();
            // About one exited stay in thirty gets a further payment of 1.50 on the same day and
            // session.
            if (uscito && r.bounded(30) == 0)
                ulteriore.esegui({conta, idCassa, Importo::daCentesimi(150).decimillesimi(),
                                  sql::data(archivio, giorno), QStringLiteral("C")});
            if (r.bounded(10) == 0)
                traccia.esegui({targa, QStringLiteral("FIAT"), QStringLiteral("PANDA"), QString()});
        }
        scritti += quanti;
        t.conferma();
        // Progress is printed every hundred days.
        if (g % 100 == 0) std::fprintf(stderr, "\r%d soggiorni...", scritti);
    }
    std::fprintf(stderr, "\r%d soggiorni.\n", scritti);

    Preparata cliente(
        archivio,
        QStringLiteral(
            "INSERT INTO Cliente (Cliente, Via, Citta, Telefono) VALUES (?, ?, ?, ?) RETURNING Id_Cliente"));
    Preparata mezzo(archivio, QStringLiteral("INSERT INTO Mezzo (Relazione, Tipo_Mezzo, Marca, Modello, "
                                             "Tipologia, Targa, Prezzo, Data_Inizio, "
                                             "Data_Scadenza, tipo_abbonamento, Ubicazione, In_essere) VALUES "
                                             "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) "
                                             "RETURNING ID_Mezzo"));
    Preparata pagamento(archivio, QStringLiteral("INSERT INTO Lista_Pagamenti (ID_Relazione_Pagamenti, "
                                                 "ID_Auto, Data_Pagato, Data_Pagamento, Importo, Pagato, "
                                                 "Ora_Pagato, ID_Utente) VALUES (?, 0, ?, ?, ?, ?, ?, ?)"));
    // Subscriptions start within the last anniDiAbbonamenti years, or from the history's first day
    // when that is zero or less.
    const QDate primoAbbonamento =
        dim.anniDiAbbonamenti > 0 ? dim.ultimoGiorno.addYears(-dim.anniDiAbbonamenti) : primo;
    // Days counted inclusively, so a window of a single day gives 1.
    const int giorniAbbonamenti = static_cast<int>(primoAbbonamento.daysTo(dim.ultimoGiorno)) + 1;
    Transazione t(archivio);
    for (int a = 0; a < dim.abbonamenti; ++a) {
        cliente.esegui({QStringLiteral("Cliente %1").arg(a), QStringLiteral("Via Roma %1").arg(a % 200),
                        QStringLiteral("Milano"), QStringLiteral("02 %1").arg(1000000 + a)});
        cliente.q.next();
        const qint64 idCliente = cliente.q.value(0).toLongLong();
        cliente.q.finish();
        // bounded(n) gives 0 to n-1, so a start falls at least 30 days before the last day
        // whenever the window is longer than 30 days.
        const QDate inizio = primoAbbonamento.addDays(r.bounded(std::max(1, giorniAbbonamenti - 30)));
        // a subscription runs one to twenty-four months; one that ended before the
        // last day is no longer running, so the running ones are a few thousand at
        // 50,000, as in a garage whose registry has grown over the years
        const int durata = 1 + r.bounded(24);
        // Months elapsed, in 30-day blocks and at least 1: 95 days give 3.
        const int mesiFinoAdOggi = std::max<int>(1, static_cast<int>(inizio.daysTo(dim.ultimoGiorno) / 30));
        const bool finito = durata < mesiFinoAdOggi;
        // Example with 3 months elapsed: a duration of 2 has ended and spans 2 months; a duration
        // of 5 is still running and spans 3. Nine in ten running ones are marked In_essere, ended
        // ones never.
        const int mesi = finito ? durata : mesiFinoAdOggi;
        // Monthly price from 80 to 120 euro in steps of 10.
        const Importo prezzo = Importo::daEuro(80 + r.bounded(5) * 10);
        mezzo.esegui({idCliente, QStringLiteral("Auto"), QStringLiteral("FIAT"), QStringLiteral("PUNTO"),
                      1 + r.bounded(5), targaCasuale(r), prezzo.decimillesimi(), sql::data(archivio, inizio),
                      sql::data(archivio, inizio.addMonths(mesi)), QStringLiteral("0"),
                      QStringLiteral("Posto %1").arg(a), !finito && r.bounded(10) != 0});
        mezzo.q.next();
        const qint64 idMezzo = mezzo.q.value(0).toLongLong();
        mezzo.q.finish();
        // Up to the last twelve months are paid, each one a month before its due date: with mesi
        // 3, dues fall at start +3, +2 and +1 months.
        for (int m = 0; m < std::min(mesi, 12); ++m) {
            const QDate scadenza = inizio.addMonths(mesi - m);
            const QDate pagato = scadenza.addMonths(-1);
            pagamento.esegui({idMezzo, sql::data(archivio, pagato), sql::data(archivio, scadenza),
                              prezzo.decimillesimi(), true,
                              sql::dataOra(archivio, QDateTime(pagato, QTime(10, 0))),
                              1 + std::max<qint64>(0, primo.daysTo(pagato))});
        }
    }
    t.conferma();
}

QString fileDiBenchmark(const char* variabile, const QString& predefinito) {
    const QString file = qEnvironmentVariable(variabile);
    return file.isEmpty() ? predefinito : file;
}

// An existing file is opened as it is, whatever its sizes; the requested dimensions apply only
// when it is created.
std::unique_ptr<Database> archivioDiBenchmark(const QString& file, const DimensioniArchivio& dimensioni) {
    ParametriConnessione p;
    p.fileSqlite = file;
    if (QFile::exists(file)) return Database::apri(p);
    auto db = Database::crea(p);
    generaStorico(*db, dimensioni);
    return db;
}
