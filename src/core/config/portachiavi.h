#pragma once

#include <QHash>
#include <QString>

// Where the program keeps the secrets it must reuse (the mail password).
// Never an INI file: the system's keyring when one runs, otherwise memory only,
// so the operator is asked again after a restart.
class Portachiavi {
public:
    enum class Esito { Trovato, Assente, NonDisponibile };

    struct Lettura {
        Esito esito = Esito::Assente;
        QString valore;
        QString errore;  // why the keyring could not answer, for the operator
    };

    virtual ~Portachiavi() = default;

    virtual Lettura leggi(const QString& chiave) = 0;
    virtual bool scrivi(const QString& chiave, const QString& valore, QString* errore) = 0;
    // Removing a missing entry is not an error.
    virtual bool cancella(const QString& chiave, QString* errore) = 0;
    // False when secrets only last until the program ends.
    virtual bool persistente() const = 0;
};

// The name of the mail password's entry: one per account, so changing server or
// user never hands an old password to another account.
QString chiavePasswordPosta(const QString& server, const QString& utente);

// Secrets kept for this run only: the fallback with no keyring and the fake for tests.
class PortachiaviInMemoria : public Portachiavi {
public:
    explicit PortachiaviInMemoria(bool persistente = false) : persistente_(persistente) {}

    Lettura leggi(const QString& chiave) override;
    bool scrivi(const QString& chiave, const QString& valore, QString* errore) override;
    bool cancella(const QString& chiave, QString* errore) override;
    bool persistente() const override { return persistente_; }

private:
    QHash<QString, QString> voci_;
    bool persistente_;
};
