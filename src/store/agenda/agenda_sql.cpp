/*
 * Reads and writes the Agenda table: a week of bookings as Appuntamento values, a booking of
 * several slots on one day, deletion by id and the list of reasons already used. Every statement
 * goes through sql::esegui with bound parameters, and dates are passed through sql::data so the
 * engine gets its own form. The two writing functions run all their statements inside one
 * Transazione and call conferma only after the loop.
 */
#include "agenda/agenda_sql.h"

#include "agenda/agenda_scritture.h"
#include "archivio/sql.h"
#include "archivio/transazione.h"

namespace agenda_sql {

// The range is half-open, from lunedi up to but not including lunedi plus 7 days, so exactly seven
// days are read whatever weekday lunedi falls on; bookings in the same slot come out in ID_agenda
// order.
std::vector<agenda::Appuntamento> settimana(Database& archivio, const QDate& lunedi) {
    // the next Monday is left out: its bookings belong to the next week
    QSqlQuery q = sql::esegui(archivio,
                              QStringLiteral("SELECT ID_agenda, data_agenda, ora_agenda, Descrizione, Notes "
                                             "FROM Agenda WHERE data_agenda >= ? AND data_agenda < ? "
                                             "ORDER BY data_agenda, ora_agenda, ID_agenda"),
                              {sql::data(archivio, lunedi), sql::data(archivio, lunedi.addDays(7))});
    std::vector<agenda::Appuntamento> righe;
    while (q.next()) {
        agenda::Appuntamento a;
        a.id = q.value(0).toLongLong();
        a.giorno = sql::leggiData(q.value(1));
        a.ora = q.value(2).toString();
        a.descrizione = q.value(3).toString();
        a.note = q.value(4).toString();
        righe.push_back(a);
    }
    return righe;
}

// Inserts one row per entry of fasce, each with the same day, name and reason, and returns the
// number of slots asked for; an empty list inserts nothing and returns 0.
int prenota(Database& archivio, const QDate& giorno, const QStringList& fasce, const QString& nome,
            const QString& motivo) {
    Transazione t(archivio);
    for (const QString& ora : fasce)
        sql::esegui(archivio,
                    QStringLiteral("INSERT INTO Agenda (data_agenda, ora_agenda, Descrizione, Notes) "
                                   "VALUES (?, ?, ?, ?)"),
                    {sql::data(archivio, giorno), ora, nome, motivo});
    t.conferma();
    return static_cast<int>(fasce.size());
}

// Sums the rows each DELETE removed, so unknown ids add 0 and a repeated id counts once: {5, 5, 9}
// with both rows present gives 2.
int cancella(Database& archivio, const std::vector<qint64>& id) {
    Transazione t(archivio);
    int cancellate = 0;
    for (qint64 n : id)
        cancellate += sql::esegui(archivio, QStringLiteral("DELETE FROM Agenda WHERE ID_agenda = ?"), {n})
                          .numRowsAffected();
    t.conferma();
    return cancellate;
}

// The comparison with '' also drops NULL notes, since a NULL comparison is never true.
QStringList motivi(Database& archivio) {
    QSqlQuery q = sql::esegui(
        archivio, QStringLiteral("SELECT DISTINCT Notes FROM Agenda WHERE Notes <> '' ORDER BY Notes"));
    QStringList m;
    while (q.next()) m << q.value(0).toString();
    return m;
}

}  // namespace agenda_sql
