/*
 * Stores and reads the cash movements of a period in Movimenti_Contanti, each kind kept as a
 * one-letter code that codice writes and tipoDa reads back. registra inserts a row inside the
 * caller's transaction and then writes a journal entry with the movement's signed effect on the
 * drawer. delPeriodo returns the period's rows in key order. netto sums them in SQL, counting
 * Fondo rows as cash in and every other row as cash out, the same rule entrata gives.
 */
#include "cash/movimenti_contanti_scritture.h"

#include "archivio/sql.h"
#include "registro/registro_scritture.h"

#include <QSqlQuery>

namespace movimenti_contanti_sql {

namespace {

// The letter each kind is kept with.
QString codice(Tipo tipo) {
    switch (tipo) {
        case Tipo::Versamento:
            return QStringLiteral("V");
        case Tipo::Prelievo:
            return QStringLiteral("P");
        case Tipo::Fondo:
            return QStringLiteral("F");
    }
    return QStringLiteral("V");
}

// Any code other than F or P, including an empty or unknown one, reads back as Versamento, so no
// row is dropped for its code.
Tipo tipoDa(const QString& codice) {
    if (codice == QLatin1String("F")) return Tipo::Fondo;
    if (codice == QLatin1String("P")) return Tipo::Prelievo;
    return Tipo::Versamento;
}

}  // namespace

QString nome(Tipo tipo) {
    switch (tipo) {
        case Tipo::Versamento:
            return QStringLiteral("Versamento");
        case Tipo::Prelievo:
            return QStringLiteral("Prelievo");
        case Tipo::Fondo:
            return QStringLiteral("Fondo");
    }
    return QString();
}

bool entrata(Tipo tipo) {
    return tipo == Tipo::Fondo;
}

// The journal entry names the row by the key the insert just got, so the insert must come first;
// the entry's change field carries effetto(), which is negative for Versamento and Prelievo.
qint64 registra(Database& archivio, const Movimento& m) {
    const qint64 id = sql::inserisci(
        archivio,
        QStringLiteral("INSERT INTO Movimenti_Contanti (ID_Cassa, Momento, Tipo, Importo, Motivo, Operatore) "
                       "VALUES (?, ?, ?, ?, ?, ?)"),
        {m.idCassa, sql::dataOra(archivio, m.quando), codice(m.tipo), m.importo.decimillesimi(), m.motivo,
         m.operatore},
        QStringLiteral("ID_Movimento"));
    registro_sql::annota(
        archivio, {registro_sql::Azione::MovimentoContanti, QStringLiteral("Movimento %1").arg(id), QString(),
                   QStringLiteral("%1 %2").arg(nome(m.tipo), m.importo.formatoMigliaia()), m.effetto(),
                   m.motivo, m.idCassa});
    return id;
}

std::vector<Movimento> delPeriodo(Database& archivio, qint64 idCassa) {
    QSqlQuery q = sql::esegui(archivio,
                              QStringLiteral("SELECT ID_Movimento, ID_Cassa, Momento, Tipo, Importo, Motivo, "
                                             "Operatore FROM Movimenti_Contanti WHERE ID_Cassa = ? ORDER BY "
                                             "ID_Movimento"),
                              {idCassa});
    std::vector<Movimento> righe;
    // The braced values follow Movimento's field order: id, period, moment, kind, amount, reason,
    // operator.
    while (q.next())
        righe.push_back({q.value(0).toLongLong(), q.value(1).toLongLong(), sql::leggiDataOra(q.value(2)),
                         tipoDa(q.value(3).toString()), Importo::daDecimi(q.value(4).toLongLong()),
                         q.value(5).toString(), q.value(6).toString()});
    return righe;
}

// Example: a Fondo of 50 and a Prelievo of 20 give 50 - 20 = 30; with no rows, coalesce turns the
// NULL sum into 0.
Importo netto(Database& archivio, qint64 idCassa) {
    return Importo::daDecimi(
        sql::valoreSingolo(
            archivio,
            QStringLiteral("SELECT coalesce(sum(CASE WHEN Tipo = ? THEN Importo ELSE -Importo END), "
                           "0) FROM Movimenti_Contanti WHERE ID_Cassa = ?"),
            {QStringLiteral("F"), idCassa})
            .toLongLong());
}

}  // namespace movimenti_contanti_sql
