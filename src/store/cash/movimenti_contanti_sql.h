#pragma once

#include "common/importo.h"

#include <QDateTime>
#include <QString>
#include <vector>

class Database;

// Cash put into or taken out of the drawer while a period is open: a
// "Versamento" to the safe or the bank, a "Prelievo", a "Fondo" added for change.
namespace movimenti_contanti_sql {

enum class Tipo { Versamento, Prelievo, Fondo };
// "Versamento", "Prelievo", "Fondo".
QString nome(Tipo tipo);
// Fondo puts cash in; the others take it out.
bool entrata(Tipo tipo);

struct Movimento {
    qint64 id = 0;
    qint64 idCassa = 0;
    QDateTime quando;
    Tipo tipo = Tipo::Versamento;
    Importo importo;  // always positive: the kind says which way
    QString motivo;
    QString operatore;
    // what it does to the drawer
    Importo effetto() const { return entrata(tipo) ? importo : -importo; }
    bool operator==(const Movimento&) const = default;
};

// A period's movements, oldest first.
std::vector<Movimento> delPeriodo(Database& archivio, qint64 idCassa);
// Cash put in less cash taken out.
Importo netto(Database& archivio, qint64 idCassa);

}  // namespace movimenti_contanti_sql
