/*
 * Stores, reads and deletes secrets in the desktop keyring under one service name, running each
 * QtKeychain job to its end through esegui, which spins a local event loop until the job's
 * finished signal. leggi turns the job's error into found, absent or unavailable, and cancella
 * counts a missing entry as deleted. delProgramma probes the keyring with a read and falls back to
 * secrets kept in memory when none answers.
 */
#include "segreti/portachiavi_di_sistema.h"

#include <qt6keychain/keychain.h>

#include <QEventLoop>

namespace {

const QString kServizio = QStringLiteral("autorimessa");

// Runs a keyring job to its end; returns its error code and text.
QKeychain::Error esegui(QKeychain::Job& lavoro, QString* errore) {
    // The job lives on the caller's stack, so it must not delete itself once finished.
    lavoro.setAutoDelete(false);
    QEventLoop attesa;
    // Connected before start, so a job that finishes at once still ends the wait.
    QObject::connect(&lavoro, &QKeychain::Job::finished, &attesa, &QEventLoop::quit);
    lavoro.start();
    // Other events keep running while the window takes no clicks or keys until the keyring
    // answers.
    attesa.exec(QEventLoop::ExcludeUserInputEvents);
    // The text is set only on failure, and only when the caller asked for it.
    if (lavoro.error() != QKeychain::NoError && errore)
        *errore = QStringLiteral("Portachiavi di sistema non disponibile: %1").arg(lavoro.errorString());
    return lavoro.error();
}

}  // namespace

Portachiavi::Lettura PortachiaviDiSistema::leggi(const QString& chiave) {
    QKeychain::ReadPasswordJob lavoro(kServizio);
    lavoro.setKey(chiave);
    QString errore;
    switch (esegui(lavoro, &errore)) {
        case QKeychain::NoError:
            return {Esito::Trovato, lavoro.textData(), {}};
        case QKeychain::EntryNotFound:
            return {Esito::Assente, {}, {}};
        default:
            return {Esito::NonDisponibile, {}, errore};
    }
}

bool PortachiaviDiSistema::scrivi(const QString& chiave, const QString& valore, QString* errore) {
    QKeychain::WritePasswordJob lavoro(kServizio);
    lavoro.setKey(chiave);
    lavoro.setTextData(valore);
    return esegui(lavoro, errore) == QKeychain::NoError;
}

bool PortachiaviDiSistema::cancella(const QString& chiave, QString* errore) {
    QKeychain::DeletePasswordJob lavoro(kServizio);
    lavoro.setKey(chiave);
    const QKeychain::Error esito = esegui(lavoro, errore);
    // Deleting a key that is not there counts as done, and the text esegui wrote is cleared.
    if (esito == QKeychain::EntryNotFound) {
        if (errore) errore->clear();
        return true;
    }
    return esito == QKeychain::NoError;
}

std::unique_ptr<Portachiavi> PortachiaviDiSistema::delProgramma() {
    // A probe read tells a running keyring (found or not found) from none at all.
    auto sistema = std::make_unique<PortachiaviDiSistema>();
    // Found or absent both mean a keyring answered; only NonDisponibile means there is none.
    if (sistema->leggi(QStringLiteral("sonda")).esito != Esito::NonDisponibile) return sistema;
    return std::make_unique<PortachiaviInMemoria>();
}
