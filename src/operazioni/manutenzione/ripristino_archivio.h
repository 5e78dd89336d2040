#pragma once

#include <QDateTime>
#include <QString>

class Avanzamento;
class Database;

// The archive replaced by one of its copies, from the page "Settaggi": the
// current one is kept aside first, with its journal. Refused with ErroreArchivio
// while another desk writes, or on PostgreSQL. The program must end afterwards.
namespace ripristino_archivio {

struct Esito {
    QString sicurezza;             // where the replaced archive was kept
    qint64 vociNonNellaCopia = 0;  // its journal entries the copy lacks
};

Esito ripristina(Database& archivio, const QString& fileArchivio, const QString& copia,
                 const QDateTime& adesso, Avanzamento* avanzamento = nullptr);

// "12 voci del registro dell'archivio sostituito non sono nella copia ..."
QString testoVociMancanti(qint64 voci);

}  // namespace ripristino_archivio
