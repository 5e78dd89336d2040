#pragma once

#include "parking/convenzione.h"
#include "parking/listino.h"
#include "parking/soggiorno.h"
#include "parking/uscita.h"

#include <QDateTime>
#include <QTime>
#include <map>
#include <optional>
#include <vector>

// Pricing a stay away from the exit: the working of a stay that has left, the
// price simulator and the preview of a price change all load the panel the
// desk would load for the stay and run the exit's own rules on it.
namespace ricalcolo {

// The prices and the settings the engine reads.
struct Tariffario {
    Listino listino;
    std::vector<TariffaAusiliaria> ausiliarie;
    std::map<qint64, Convenzione> convenzioni;
    tariffe::Regole regole;
    QTime fineNotte = QTime(8, 0);  // notturno_limite_sforo
    int oreMassime = 0;             // limite_max
    bool notteComeGiorno = false;   // Uguale
};

// The panel the desk loads for a stay of category `lettera` and kind `tipo`.
tariffe::Pannello pannello(const Tariffario& tariffario, const QString& lettera, const TipoSosta& tipo);

// The stay priced as if it left at `uscita` (the holiday tick as `festivo`).
// Nothing when it cannot be priced (a convention no longer in the registry).
std::optional<uscita::Risultato> prezzo(const Soggiorno& soggiorno, const QDateTime& uscita,
                                        const Tariffario& tariffario, bool festivo = false);

}  // namespace ricalcolo
