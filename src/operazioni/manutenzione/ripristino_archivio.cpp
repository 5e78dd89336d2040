#include "manutenzione/ripristino_archivio.h"

#include "manutenzione/copie_archivio.h"
#include "manutenzione/copie_archivio_scritture.h"

namespace ripristino_archivio {

QString ripristina(Database& archivio, const QString& fileArchivio, const QString& copia,
                   const QDateTime& adesso, Avanzamento* avanzamento) {
    // a whole file replaced, not rows: no transaction can hold it
    return copie_archivio::ripristina(archivio, fileArchivio, copia, adesso, avanzamento);
}

}  // namespace ripristino_archivio
