#pragma once

#include "config/portachiavi.h"

#include <memory>

// The desktop's keyring (Secret Service or KWallet) through QtKeychain. Each call
// waits for the keyring's answer; the keyring may ask the user to unlock it.
class PortachiaviDiSistema : public Portachiavi {
public:
    Lettura leggi(const QString& chiave) override;
    bool scrivi(const QString& chiave, const QString& valore, QString* errore) override;
    bool cancella(const QString& chiave, QString* errore) override;
    bool persistente() const override { return true; }

    // The keyring if one answers, otherwise secrets in memory for this run.
    static std::unique_ptr<Portachiavi> delProgramma();
};
