/*
 * Holds the entry panel's checks and conversions, with no state kept between calls. The convention
 * kind is written as a fixed name, padding and an id, and is read back by its prefix. Plate, brand
 * and model checks return a message, or empty text when the input is accepted. Exit search codes
 * and owner names are normalised.
 */
#include "parking/ingresso.h"

namespace ingresso {

bool eInConvenzione(const QString& tipoAssistenza) {
    // kInConvenzione is 14 characters long, so any suffix passes, such as the padded id written by
    // tipoConvenzione.
    return tipoAssistenza.left(14) == kInConvenzione;
}

QString tipoConvenzione(qint64 id) {
    return kInConvenzione + QString(9, QLatin1Char(' ')) + QString::number(id);
}

qint64 idConvenzione(const QString& tipoAssistenza) {
    // A non-convention kind gives 0. So does a suffix that toLongLong cannot read after trimming.
    if (!eInConvenzione(tipoAssistenza)) return 0;
    // everything after the name: a number of four or more digits is read whole
    return tipoAssistenza.mid(kInConvenzione.size()).trimmed().toLongLong();
}

QString controllaTargaPerIngresso(const QString& targa) {
    // Anything of 3 characters or fewer is refused even when not blank, and the blank check
    // catches longer input made only of spaces.
    if (targa.trimmed().isEmpty() || targa.size() <= 3)
        return QStringLiteral("Attenzione!!! Inserire Targa o numero!");
    return QString();
}

std::optional<QString> targaAllUscitaDallaCasella(const QString& targa, QString* errore) {
    if (targa.size() >= 11) {
        if (errore)
            *errore = QStringLiteral("ATTENZIONE!! TARGA INESISTENTE, SCRIVERE LA TARGA IN MODO CORRETTA");
        return std::nullopt;
    }
    QString pulita = targa;
    pulita.remove(QLatin1Char(' '));
    // At most 10 characters reach this point, so after the spaces go a 9- or 10-character plate
    // loses its first character: "XAB1234CD" becomes "AB1234CD".
    if (pulita.size() > 8) pulita.remove(0, 1);
    return pulita;
}

QString controllaMarca(const QString& marca) {
    return marca.size() >= 56 ? QStringLiteral("ATTENZIONE!! MARCA TROPPO LONGA, SCRIVERE MENO CARATTERI")
                              : QString();
}

QString controllaModello(const QString& modello) {
    return modello.size() >= 56 ? QStringLiteral("ATTENZIONE!! MODELLO TROPPO LONGO, SCRIVERE MENO CARATTERI")
                                : QString();
}

QString numeroProgressivo(qint64 numero) {
    QString testo = QStringLiteral("%1").arg(numero, 8, 10, QLatin1Char('0'));
    // The width only pads, so a nine-digit number keeps its last eight digits (123456789 becomes
    // "23456789"). Ten or more digits are left as they are.
    if (testo.size() == 9) testo.remove(0, 1);
    return testo;
}

QString maiuscoleIniziali(const QString& nome) {
    QString risultato = nome.toLower();
    bool inizioParola = true;
    for (QChar& c : risultato) {
        // accented letters are letters: "müller" -> "Müller", not "MüLler"
        const bool lettera = c.isLetter();
        if (inizioParola && lettera) c = c.toUpper();
        // Any non-letter, digits included, starts a new word, so "3a" becomes "3A".
        inizioParola = !lettera;
    }
    return risultato;
}

QString codiceCercato(const QString& testo, bool modalitaProgressiva) {
    static const QString kDaTogliere = QStringLiteral("\",%/'.();!+^&\\?][{}=|:_");
    QString pulito;
    for (QChar c : testo)
        if (!kDaTogliere.contains(c)) pulito += c;
    pulito = pulito.trimmed().toUpper();
    // Only codes of 1 to 8 characters are filled to 8: "123" becomes "00000123". Empty or longer
    // codes are left as they are.
    if (modalitaProgressiva && !pulito.isEmpty() && pulito.size() < 9)
        pulito = pulito.rightJustified(8, QLatin1Char('0'));
    return pulito;
}

bool tastiFunzioneAmmessi(const QString& tipo) {
    // Orario, Speciale and any text not named here are allowed.
    return tipo != kNotturno && tipo != kGiornaliero && tipo != kPersonalizzato && !eInConvenzione(tipo);
}

}  // namespace ingresso
