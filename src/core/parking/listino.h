#pragma once

#include "common/importo.h"
#include "parking/tariffe.h"
#include "parking/tipo_sosta.h"

#include <QString>
#include <map>
#include <optional>
#include <vector>

// The prices as stored: the Parametri row and the auxiliary hourly tariffs.
struct PrezziCategoria {
    Importo primaOra;
    Importo oreSuccessive;
    Importo giorno;
    Importo notte;
};

struct Listino {
    int codice = 0;                                // Cod_Parametri of the row
    std::map<QString, PrezziCategoria> categorie;  // "P", "M", "G", "X", "S", "C"
    Importo giornaliero;                           // Costo_Giornaliero
    Importo notturno;                              // Costo_Notturno
    Importo festivo;
    int tolleranza = 0;
    bool tolleranzaAttiva = false;
    int frazionamento = 0;
    int copieIngresso = 1;  // N_Stampe
};

struct TariffaAusiliaria {
    qint64 id = 0;
    QString descrizione;
    QString tasto;
    QString lettera;
    Importo primaOra;
    Importo oreSuccessive;
    bool attiva = false;
};

// The six fixed categories in the order of the category dialog, with their entry keys.
struct CategoriaFissa {
    const char* lettera;
    const char* nome;  // as the category dialog lists it
    int tasto;         // Qt::Key_F4 ...
};
const std::vector<CategoriaFissa>& categorieFisse();
// The function key of each auxiliary letter: K F2, R F3, O F10, T F11, U F12.
int tastoAusiliario(const QString& lettera);

// What the tariff panel shows for a stay of category `lettera` and kind
// `genere`: the category's hourly prices (an auxiliary letter takes its row's,
// or P's when it has none), the day and night prices (night at the day price
// when `notteComeGiorno`), the holiday price, the convention price or the
// fraction, the tolerance.
tariffe::Pannello pannelloPer(const Listino& listino, const std::vector<TariffaAusiliaria>& ausiliarie,
                              const QString& lettera, GenereSosta genere, bool notteComeGiorno,
                              std::optional<Importo> prezzoConvenzione = std::nullopt);
