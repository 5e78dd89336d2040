/*
 * Converts between the text a stay's kind is stored as and TipoSosta. daTesto reads a trimmed text
 * into a kind, testo writes it back with a convention's number, and nome gives the bare kind name.
 * The three rely on the same ingresso constants, so a text written by testo reads back as the same
 * kind.
 */
#include "parking/tipo_sosta.h"

#include "parking/ingresso.h"

// The convention test comes first because that text carries the convention's number after its
// name; every other kind must equal its constant after trimming, and anything unmatched, including
// an empty text, becomes hourly.
TipoSosta TipoSosta::daTesto(const QString& testo) {
    const QString t = testo.trimmed();
    if (ingresso::eInConvenzione(t)) return convenzione(ingresso::idConvenzione(t));
    if (t == ingresso::kGiornaliero) return {GenereSosta::Giornaliero};
    if (t == ingresso::kNotturno) return {GenereSosta::Notturno};
    if (t == ingresso::kPersonalizzato) return {GenereSosta::Personalizzato};
    if (t == ingresso::kSpeciale) return {GenereSosta::Speciale};
    return {GenereSosta::Orario};
}

QString TipoSosta::testo() const {
    // Only a convention stay gets its number added; every other kind is stored as its bare name.
    if (genere == GenereSosta::Convenzione) return ingresso::tipoConvenzione(idConvenzione);
    return nome();
}

QString TipoSosta::nome() const {
    switch (genere) {
        case GenereSosta::Orario:
            return ingresso::kOrario;
        case GenereSosta::Speciale:
            return ingresso::kSpeciale;
        case GenereSosta::Giornaliero:
            return ingresso::kGiornaliero;
        case GenereSosta::Notturno:
            return ingresso::kNotturno;
        case GenereSosta::Convenzione:
            return ingresso::kInConvenzione;
        case GenereSosta::Personalizzato:
            return ingresso::kPersonalizzato;
    }
    // Reached only for a genere value outside the enumerators, which then reads as hourly, the
    // same fallback daTesto uses.
    return ingresso::kOrario;
}
