#pragma once

#include <QString>
#include <QtGlobal>

// The kinds of stay the desk prices.
enum class GenereSosta { Orario, Speciale, Giornaliero, Notturno, Convenzione, Personalizzato };

// The kind of a stay, with the convention it is under. The archive keeps it
// as text ("Orario", ..., "In Convenzione" + spaces + the convention's number);
// only the store reads and writes that text.
struct TipoSosta {
    GenereSosta genere = GenereSosta::Orario;
    qint64 idConvenzione = 0;  // for a convention stay

    static TipoSosta convenzione(qint64 id) { return {GenereSosta::Convenzione, id}; }
    // Kinds are told apart on their first 14 characters; an unknown text is hourly.
    static TipoSosta daTesto(const QString& testo);
    // The text as stored.
    QString testo() const;
    // The kind's name, without a convention's number ("In Convenzione").
    QString nome() const;

    bool inConvenzione() const { return genere == GenereSosta::Convenzione; }
    // Hourly-like stays are priced by the hour at the exit.
    bool orario() const { return genere == GenereSosta::Orario || genere == GenereSosta::Speciale; }

    bool operator==(const TipoSosta&) const = default;
};
