/*
 * Decides whether this desk signs the journal chain, and checks that chain. preparaFirma() clears
 * the connection's secret, then loads it from the keyring or creates one for an archive never
 * keyed. It registers that secret's check in the archive and hands the secret to the connection
 * only if the archive's check matches. controlla() walks the chain, then in one transaction either
 * records a break once or stores the new verified point, sealed when this desk signs. The
 * remaining functions turn signing states and results into text for the user.
 */
#include "registro/controllo_registro.h"

#include "archivio/database.h"
#include "archivio/transazione.h"
#include "cash/firma_registro.h"
#include "config/portachiavi.h"
#include "registro/registro_scritture.h"

namespace controllo_registro {

// One text for each of the four states; the empty string after the switch is reached only by a
// value outside them.
QString descrizione(Firma firma) {
    switch (firma) {
        case Firma::Firmata:
            return QStringLiteral("Catena firmata con il segreto dell'archivio");
        case Firma::NessunPortachiavi:
            return QStringLiteral("Catena NON firmata: nessun portachiavi di sistema su questa postazione");
        case Firma::SegretoAssente:
            return QStringLiteral(
                "Catena NON firmata da questa postazione: il segreto dell'archivio non è nel suo "
                "portachiavi");
        case Firma::SegretoDiverso:
            return QStringLiteral(
                "Catena NON firmata da questa postazione: il portachiavi ha un segreto diverso da quello "
                "dell'archivio");
    }
    return QString();
}

// An archive id "abc" gives the entry name "registro-abc"; importa() writes under the same name.
QString chiaveSegreto(const QString& archivio) {
    return QStringLiteral("registro-%1").arg(archivio);
}

Firma preparaFirma(Database& archivio, Portachiavi& portachiavi) {
    // Cleared first, so every early return below leaves the connection writing unsigned entries.
    archivio.impostaSegretoRegistro({});
    // a secret that lasts only this run would leave the chain unverifiable tomorrow
    if (!portachiavi.persistente()) return Firma::NessunPortachiavi;
    const registro_sql::Catena catena = registro_sql::catena(archivio);
    const QString chiave = chiaveSegreto(catena.archivio);
    const Portachiavi::Lettura letta = portachiavi.leggi(chiave);
    // A keyring that exists but cannot be read now counts the same as having none.
    if (letta.esito == Portachiavi::Esito::NonDisponibile) return Firma::NessunPortachiavi;
    QByteArray segreto;
    if (letta.esito == Portachiavi::Esito::Trovato) {
        segreto = QByteArray::fromHex(letta.valore.toLatin1());
    } else {
        // The archive already has a check but this desk has no secret. A fresh one could never
        // match, so the key must be imported.
        if (!catena.controlloSegreto.isEmpty()) return Firma::SegretoAssente;
        segreto = firma_registro::nuovoSegreto();
        // An empty new secret, or one the keyring will not keep, leaves the desk without signing.
        if (segreto.isEmpty() || !portachiavi.scrivi(chiave, QString::fromLatin1(segreto.toHex()), nullptr))
            return Firma::NessunPortachiavi;
    }
    const QString controllo = firma_registro::controllo(segreto);
    if (catena.controlloSegreto.isEmpty()) {
        // written only where no desk keyed the archive first
        Transazione t(archivio);
        registro_sql::registraSegreto(archivio, controllo);
        t.conferma();
    }
    // Read again after the possible write. This covers a keyring secret that belongs to another
    // archive, and also another desk registering its own check between the two reads. Either way
    // this desk does not sign.
    if (registro_sql::catena(archivio).controlloSegreto != controllo) return Firma::SegretoDiverso;
    // The only path that gives the connection a secret.
    archivio.impostaSegretoRegistro(segreto);
    return Firma::Firmata;
}

registro_sql::Verifica controlla(Database& archivio, bool incrementale) {
    // the walk only reads: other desks go on writing meanwhile, and what they
    // add after the head it saw is checked next time
    registro_sql::Verifica esito = registro_sql::verificaCatena(archivio, incrementale);
    // A single transaction for whatever the result leads to writing; it is committed even when
    // nothing was written.
    Transazione t(archivio);
    if (esito.rottura) {
        // A break is identified by the entry id in the object and by the reason. The same id with
        // a new reason is recorded again.
        const QString oggetto = QStringLiteral("Voce %1").arg(esito.rottura->id);
        // the same break is recorded once, however often it is found
        if (!registro_sql::esisteVoce(archivio, registro_sql::Azione::RegistroNonIntegro, oggetto,
                                      esito.rottura->perche))
            registro_sql::annota(archivio, {registro_sql::Azione::RegistroNonIntegro,
                                            oggetto,
                                            QString(),
                                            esito.rottura->perche,
                                            {},
                                            QString(),
                                            qint64(0)});
    } else if (esito.testa.ultima > 0 &&
               (esito.firmata || registro_sql::catena(archivio).controlloSegreto.isEmpty())) {
        // a desk without the secret of a keyed archive cannot seal the point: it leaves it
        const QByteArray& segreto = archivio.segretoRegistro();
        registro_sql::segnaVerificata(
            archivio, esito.testa,
            esito.firmata
                ? firma_registro::sigillo(segreto, esito.testa.ultima, esito.testa.voci, esito.testa.impronta)
                : QString());
    }
    t.conferma();
    return esito;
}

QString testoRottura(const registro_sql::Rottura& r) {
    return QStringLiteral("ATTENZIONE!! REGISTRO NON INTEGRO: voce n. %1, %2.").arg(r.id).arg(r.perche);
}

QString testoChiaveDaImportare() {
    return QStringLiteral(
        "Questa postazione non ha la chiave del registro di questo archivio: le voci che scrive non sono "
        "firmate. Esportare la chiave dal «Registro Operazioni» di una postazione che la possiede e "
        "importarla qui con «Importa chiave».");
}

QString testoNonFirmate(qint64 numero) {
    return QStringLiteral(
               "%1 voci del registro scritte da una postazione senza la chiave: la catena è integra, ma "
               "quelle voci non sono firmate. Importare la chiave su ogni postazione.")
        .arg(numero);
}

}  // namespace controllo_registro
