#pragma once

#include "parking/listino.h"

#include <QString>
#include <vector>

// The entries of the category dialog for a kind: the six fixed categories in
// the order P, M, G, X, S, C, then, for hourly and special stays, the active
// auxiliary tariffs. With prices, each entry shows them after a "|".
struct VoceCategoria {
    QString testo;
    QString lettera;
};

std::vector<VoceCategoria> vociCategoria(const QString& tipo, const Listino& listino,
                                         const std::vector<TariffaAusiliaria>& ausiliarie, bool conPrezzi);
// The heading of the price column for a kind, empty when it has none.
QString intestazionePrezzi(const QString& tipo);
