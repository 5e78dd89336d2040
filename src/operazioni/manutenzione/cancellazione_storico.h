#pragma once

#include "archivio/database.h"
#include "manutenzione/cancellazione_sql.h"

#include <QDate>
#include <QDateTime>
#include <QString>

class Avanzamento;

// The deletion of old data from the page "Settaggi", which cannot be undone:
// each first keeps a verified, dated copy of the whole archive in the data
// folder, then deletes in one transaction. When the copy fails nothing is
// deleted (ErroreArchivio says why).
namespace cancellazione_storico {

struct EsitoSoste {
    QString copia;  // where the archive as it was is kept
    cancellazione_sql::Esito conteggi;
    QString compattazione;  // why the compaction that follows failed; the deletion stands
};

// The stays of the days from `da` to `a` (both invalid: every day), then the
// compaction of the archive. Given an Avanzamento, a cancel is heard until the
// deletion starts (during the copy), never after.
EsitoSoste cancellaSoste(Database& archivio, const ParametriConnessione& parametri,
                         const QString& cartellaDati, const QDateTime& adesso, QDate da, QDate a,
                         Avanzamento* avanzamento = nullptr);

struct EsitoAbbonati {
    QString copia;
    cancellazione_sql::EsitoAbbonati conteggi;
};

EsitoAbbonati cancellaAbbonati(Database& archivio, const ParametriConnessione& parametri,
                               const QString& cartellaDati, const QDateTime& adesso,
                               Avanzamento* avanzamento = nullptr);

// What the operator is told afterwards: where the copy is, what went and what stayed.
QString resoconto(const EsitoSoste& esito);
QString resoconto(const EsitoAbbonati& esito);

}  // namespace cancellazione_storico
