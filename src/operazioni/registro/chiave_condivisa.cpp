/*
 * Carries the journal's signing secret between desks in a passphrase-sealed file. esporta() first
 * checks that this desk can verify the chain's signature and that the passphrase is acceptable. It
 * then seals the connection's secret together with the archive id, writes it to a new owner-only
 * file and journals the export. importa() reads the file, opens it with the passphrase and checks
 * that the key belongs to this archive. It then stores the secret as hex in the keyring under
 * chiaveSegreto(). preparaFirma() reads it back and hands it to the connection. The import is
 * journalled only when that signing step succeeds.
 */
#include "registro/chiave_condivisa.h"

#include "archivio/database.h"
#include "archivio/transazione.h"
#include "cash/chiave_registro.h"
#include "cash/firma_registro.h"
#include "config/portachiavi.h"
#include "registro/registro_scritture.h"

#include <QDir>
#include <QFile>

namespace chiave_condivisa {
namespace {

// Each journal entry gets a transaction of its own, and it is committed only if annota returns.
// Its object is the file path in the platform's separators.
void annota(Database& archivio, registro_sql::Azione azione, const QString& percorso) {
    Transazione t(archivio);
    registro_sql::annota(
        archivio,
        {azione, QDir::toNativeSeparators(percorso), QString(), QString(), {}, QString(), qint64(0)});
    t.conferma();
}

}  // namespace

QString esporta(Database& archivio, const QString& percorso, const QString& passphrase) {
    const registro_sql::Catena catena = registro_sql::catena(archivio);
    // A desk that cannot verify the chain's signature holds no secret worth exporting, so nothing
    // is written.
    if (!registro_sql::firmaVerificabile(archivio, catena))
        return QStringLiteral(
            "Questa postazione non ha la chiave del registro: non c'è nessuna chiave da esportare.");
    // The passphrase is checked before any sealing; its problem text is returned as the error.
    if (const QString problema = chiave_registro::problemaPassphrase(passphrase); !problema.isEmpty())
        return problema;
    const QByteArray contenuto =
        chiave_registro::sigilla(archivio.segretoRegistro(), catena.archivio, passphrase);
    if (contenuto.isEmpty()) return QStringLiteral("IMPOSSIBILE CIFRARE LA CHIAVE DEL REGISTRO.");
    // The old file is removed first because NewOnly refuses an existing file. If a file appears
    // again between the remove and the open, the open fails and the error is reported.
    QFile::remove(percorso);
    QFile file(percorso);
    // created the owner's alone, before a byte is written
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                   QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
        file.write(contenuto) != contenuto.size() || !file.flush()) {
        const QString errore = file.errorString();
        file.close();
        QFile::remove(percorso);
        return QStringLiteral("IMPOSSIBILE SCRIVERE IL FILE %1: %2")
            .arg(QDir::toNativeSeparators(percorso), errore);
    }
    file.close();
    // The export is journalled only after the file has been closed in full.
    annota(archivio, registro_sql::Azione::ChiaveRegistroEsportata, percorso);
    return QString();
}

Importazione importa(Database& archivio, Portachiavi& portachiavi, const QString& percorso,
                     const QString& passphrase) {
    Importazione esito;
    QFile file(percorso);
    if (!file.open(QIODevice::ReadOnly)) {
        esito.errore = QStringLiteral("IMPOSSIBILE LEGGERE IL FILE %1: %2")
                           .arg(QDir::toNativeSeparators(percorso), file.errorString());
        return esito;
    }
    // At most 4096 bytes are read; anything past them in a longer file is ignored.
    const auto aperta = chiave_registro::apri(file.read(4096), passphrase);
    if (!aperta.chiave) {
        // Only a wrong passphrase gets its own message; every other failure to open is reported as
        // a file with no key.
        esito.errore = aperta.errore == chiave_registro::Errore::PassphraseErrata
                           ? QStringLiteral("Frase segreta errata: la chiave non è stata importata.")
                           : QStringLiteral("Il file non contiene una chiave del registro.");
        return esito;
    }
    // An archive never keyed (empty check) refuses every key. So does a key sealed for another
    // archive id, or one whose secret's check differs from the one the archive keeps.
    const registro_sql::Catena catena = registro_sql::catena(archivio);
    // the archive recognises its own secret by the check it keeps of it
    if (catena.controlloSegreto.isEmpty() || aperta.chiave->archivio != catena.archivio ||
        firma_registro::controllo(aperta.chiave->segreto) != catena.controlloSegreto) {
        esito.errore = QStringLiteral(
            "La chiave è quella di un altro archivio: non è stata importata. Esportare la chiave dalla "
            "finestra del registro di una postazione collegata a questo archivio.");
        return esito;
    }
    // Without a lasting keyring the secret could not outlive this run, so the import stops with
    // firma set to NessunPortachiavi.
    if (!portachiavi.persistente()) {
        esito.firma = controllo_registro::Firma::NessunPortachiavi;
        esito.errore = QStringLiteral(
            "Nessun portachiavi di sistema su questa postazione: la chiave non può essere conservata.");
        return esito;
    }
    QString errore;
    // Stored as hex under the entry name built from the archive id, which is the entry and format
    // that preparaFirma() reads back.
    if (!portachiavi.scrivi(controllo_registro::chiaveSegreto(catena.archivio),
                            QString::fromLatin1(aperta.chiave->segreto.toHex()), &errore)) {
        esito.errore = QStringLiteral("IMPOSSIBILE CONSERVARE LA CHIAVE NEL PORTACHIAVI: %1").arg(errore);
        return esito;
    }
    // preparaFirma() reads the keyring again and gives the secret to the connection. If that gives
    // anything but Firmata, the result has an empty error and no journal entry, and the state is
    // found in firma.
    esito.firma = controllo_registro::preparaFirma(archivio, portachiavi);
    if (esito.firma == controllo_registro::Firma::Firmata)
        annota(archivio, registro_sql::Azione::ChiaveRegistroImportata, percorso);
    return esito;
}

}  // namespace chiave_condivisa
