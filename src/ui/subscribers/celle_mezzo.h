#pragma once

#include "common/date_italiane.h"
#include "subscribers/abbonati.h"

#include <QString>
#include <functional>

// How an edited cell of a vehicle grid is read into the vehicle; false refuses the text.
namespace celle_mezzo {

using Lettura = std::function<bool(abbonati::Mezzo&, const QString&)>;

// A text cell: trimmed, at most `massimo` characters.
inline Lettura testo(QString abbonati::Mezzo::*campo, int massimo, bool maiuscolo) {
    return [campo, massimo, maiuscolo](abbonati::Mezzo& m, const QString& testo) {
        const QString t = maiuscolo ? testo.trimmed().toUpper() : testo.trimmed();
        if (t.size() > massimo) return false;
        m.*campo = t;
        return true;
    };
}

// A typed date: an unreadable one ("31/02/2024") is refused, never stored empty.
inline Lettura data(QDate abbonati::Mezzo::*campo) {
    return [campo](abbonati::Mezzo& m, const QString& testo) {
        const auto giorno = date_italiane::leggiData(testo.trimmed());
        if (!giorno) return false;
        m.*campo = *giorno;
        return true;
    };
}

inline Lettura prezzo() {
    return [](abbonati::Mezzo& m, const QString& testo) {
        const auto p = abbonati::leggiPrezzo(testo);
        if (!p) return false;
        m.prezzo = *p;
        return true;
    };
}

inline Lettura tipologia() {
    return [](abbonati::Mezzo& m, const QString& testo) {
        m.tipologia = abbonati::tipologiaDaTesto(testo);
        return true;
    };
}

}  // namespace celle_mezzo
