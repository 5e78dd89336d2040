#pragma once

#include <QString>
#include <optional>

// The rules of the entry panel, away from the window.
namespace ingresso {

inline const QString kOrario = QStringLiteral("Orario");
inline const QString kGiornaliero = QStringLiteral("Giornaliero");
inline const QString kNotturno = QStringLiteral("Notturno");
inline const QString kPersonalizzato = QStringLiteral("Personalizzato");
inline const QString kSpeciale = QStringLiteral("Speciale");
inline const QString kInConvenzione = QStringLiteral("In Convenzione");

// Kinds are compared on their first 14 characters.
bool eInConvenzione(const QString& tipoAssistenza);
// "In Convenzione" + 8 spaces + the convention's id.
QString tipoConvenzione(qint64 idConvenzione);
// The id read back from what follows the name; 0 when there is none.
qint64 idConvenzione(const QString& tipoAssistenza);

// Conferma: more than 3 characters, not only blanks. The message, or empty when fine.
QString controllaTargaPerIngresso(const QString& targa);

// Leaving the plate box: 11 or more characters are refused (the message in
// `errore`); otherwise spaces go and a plate still over 8 characters loses its first.
std::optional<QString> targaAllUscitaDallaCasella(const QString& targa, QString* errore);
// Brand and model: 56 characters or more are refused.
QString controllaMarca(const QString& marca);
QString controllaModello(const QString& modello);

// The progressive number as a plate: 8 digits with leading zeros.
QString numeroProgressivo(qint64 numero);

// Names as the owner card rewrites them: each word's first letter capital,
// the rest lower case; a word starts after anything that is not a letter ("d'angelo" -> "D'Angelo",
// "müller" -> "Müller").
QString maiuscoleIniziali(const QString& nome);

// Shown when a convention stay is changed to another kind.
inline const QString kAvvisoCambioDaConvenzione = QStringLiteral(
    "ATTENZIONE!! Stai cambiando da 'Convenzione' in altra tipologia di Parcheggio, dovrai cambiare\n"
    "anche la tipologia di Veicolo, Piccolo, Medio, Grande ....\n"
    "Di base la imposterò a (P)iccolo!");

// What the exit search keeps of a typed or scanned code: the reader's
// punctuation goes, and in progressive-number mode a short number is zero-filled.
QString codiceCercato(const QString& testo, bool modalitaProgressiva);

// Function-key entry is allowed only for hourly-like kinds.
bool tastiFunzioneAmmessi(const QString& tipoSelezionato);

}  // namespace ingresso
