#pragma once

#include "cash/conteggio_cassa.h"
#include "cash/incassi.h"
#include "common/importo.h"
#include "printing/documento_stampa.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <optional>
#include <vector>

// The printouts of the cash register: the closing printout of a period and
// the three landscape listings of its movements.
namespace stampe_cassa {

struct Chiusura {
    QString intestazione;  // company line 1
    QString carattere;     // the printer's font
    QString operatore;
    QDate data;
    QTime ora;
    incassi::Incassi incassi;  // what the period took, by source and kind
    Importo iniziale;
    std::optional<Importo> rilevato;  // the amount counted, when the period is closed already
    int storni = 0;                   // voids and overrides of the period, and the money they took away
    Importo importoStorni;
    Importo movimenti;  // cash put in less cash taken out ("Versamento", "Prelievo", "Fondo")
    // the drawer counted blind: the notes and coins, and the operator's note
    struct Conta {
        Importo atteso;  // as the operator was shown it
        conteggio_cassa::Conteggio tagli;
        QString nota;
    };
    std::optional<Conta> conteggio;
    // where the journal stood at the closing
    qint64 vociRegistro = 0;
    QString improntaRegistro;

    // the float, the cash taken and the cash moved: what the drawer should hold
    Importo contantiAttesi() const {
        return conteggio ? conteggio->atteso : iniziale + incassi.diTipo(incassi::Tipo::Contanti) + movimenti;
    }
};
// Each source's cash, the float and the cash expected; the count with its
// difference; then, apart, what was paid in every other kind (not in the
// drawer); the journal's place.
DocumentoStampa chiusura(const Chiusura& dati);
// The same on an A4 page, with the notes and coins counted.
DocumentoStampa chiusuraA4(const Chiusura& dati);

// A stay of the period; its times are the "hh:mm" texts the stay keeps.
struct RigaSosta {
    QDate data;
    QString parcheggio;  // the kind of stay
    QString targa;
    QString entrata;
    QString uscita;
    QString tempo;
    Importo costo;
};
struct RigaPagamento {
    QString cliente;
    QString marca;  // brand and model
    QString targa;
    Importo importo;
    QDateTime quando;
};

struct Movimenti {
    QString operatore;
    QDateTime apertura;
    Importo cifraApertura;
    QDateTime chiusura;  // invalid while never closed
    Importo cifraChiusura;
    std::vector<RigaSosta> soste;
    Importo totaleSoste;
    std::vector<RigaPagamento> pagamenti;
    Importo totalePagamenti;
    // listed but not taken: apart from the takings
    Importo nonPagatiSoste;
    Importo nonPagatiPagamenti;

    Importo altriIncassi;  // extras paid on their own, cards sold and topped up: not listed

    Importo incassoNetto() const { return totaleSoste + totalePagamenti + altriIncassi; }
};
enum class Lista { Parcheggi, Abbonamenti, Entrambi };
// What a listing shows as not paid: that of the rows it lists.
Importo nonPagati(const Movimenti& dati, Lista lista);
DocumentoStampa listaMovimenti(const Movimenti& dati, Lista lista);

// A stay's times as the movement window shows them: "9:05" -> "09.05".
QString oraConPunto(const QString& ora);

}  // namespace stampe_cassa
