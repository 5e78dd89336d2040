#pragma once

#include <QDateTime>
#include <QString>

class Avanzamento;
class Database;

// The archive replaced by one of its copies, from the page "Settaggi": the
// current one is kept aside first (its path returned). Refused with ErroreArchivio
// while another desk writes, or on PostgreSQL. The program must end afterwards.
namespace ripristino_archivio {

QString ripristina(Database& archivio, const QString& fileArchivio, const QString& copia,
                   const QDateTime& adesso, Avanzamento* avanzamento = nullptr);

}  // namespace ripristino_archivio
