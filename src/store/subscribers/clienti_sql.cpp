#include "subscribers/clienti_sql.h"

#include "archivio/sql.h"

#include <QSqlQuery>

namespace clienti_sql {

std::vector<Cliente> elenco(Database& archivio) {
    QSqlQuery q = sql::esegui(
        archivio, QStringLiteral("SELECT c.Id_Cliente, c.Cliente, c.Via, c.Citta, c.Telefono, c.Notes, "
                                 "(SELECT count(*) FROM Mezzo m WHERE m.Relazione = c.Id_Cliente) "
                                 "FROM Cliente c ORDER BY c.Cliente, c.Id_Cliente"));
    std::vector<Cliente> righe;
    while (q.next())
        righe.push_back({q.value(0).toLongLong(), q.value(1).toString().trimmed(), q.value(2).toString(),
                         q.value(3).toString(), q.value(4).toString(), q.value(5).toString(),
                         q.value(6).toInt()});
    return righe;
}

}  // namespace clienti_sql
