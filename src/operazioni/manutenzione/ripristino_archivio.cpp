#include "manutenzione/ripristino_archivio.h"

#include "archivio/database.h"
#include "archivio/errore_archivio.h"
#include "archivio/transazione.h"
#include "manutenzione/copie_archivio.h"
#include "manutenzione/copie_archivio_scritture.h"
#include "registro/registro_scritture.h"

#include <QDir>

namespace ripristino_archivio {

QString testoVociMancanti(qint64 voci) {
    return QStringLiteral(
               "%1 voci del registro dell'archivio sostituito non sono nella copia ripristinata "
               "(restano nell'archivio salvato).")
        .arg(voci);
}

Esito ripristina(Database& archivio, const QString& fileArchivio, const QString& copia,
                 const QDateTime& adesso, Avanzamento* avanzamento) {
    Esito esito;
    // counted before the archive goes: what the restore takes out of the journal
    if (archivio.motore() == Motore::SQLite) {
        const copie_archivio::UltimaVoce ultima = copie_archivio::ultimaVoceDelRegistro(copia);
        esito.vociNonNellaCopia = registro_sql::vociNonIn(archivio, ultima.id, ultima.impronta);
    }
    // a whole file replaced, not rows: no transaction can hold it
    esito.sicurezza = copie_archivio::ripristina(archivio, fileArchivio, copia, adesso, avanzamento);
    // the restored journal goes on from the copy's last entry and says what it lost
    try {
        Transazione t(archivio);
        registro_sql::annota(archivio, {registro_sql::Azione::ArchivioRipristinato,
                                        QDir::toNativeSeparators(copia),
                                        testoVociMancanti(esito.vociNonNellaCopia),
                                        QStringLiteral("archivio sostituito salvato in %1")
                                            .arg(QDir::toNativeSeparators(esito.sicurezza)),
                                        {},
                                        QString(),
                                        qint64(0)});
        t.conferma();
    } catch (const ErroreArchivio&) {
        // a copy from an older program has the journal's columns only after the next start
    }
    return esito;
}

}  // namespace ripristino_archivio
