#pragma once

#include "common/importo.h"
#include "printing/documento_stampa.h"

#include <QDate>
#include <QString>
#include <QTime>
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
    Importo parcheggi;
    Importo abbonamenti;
    Importo iniziale;
    Importo totale;
};
DocumentoStampa chiusura(const Chiusura& dati);

// A row as the movement window shows it.
struct RigaSosta {
    QString data;
    QString parcheggio;
    QString targa;
    QString entrata;
    QString uscita;
    QString tempo;
    QString costo;
};
struct RigaPagamento {
    QString cliente;
    QString marca;  // brand and model
    QString targa;
    QString importo;
    QString quando;
};

struct Movimenti {
    QString operatore;
    QString dataApertura;
    QString oraApertura;
    QString cifraApertura;
    QString dataChiusura;
    QString oraChiusura;
    QString cifraChiusura;
    Importo incassoNetto;  // parking + subscriptions
    std::vector<RigaSosta> soste;
    QString totaleSoste;  // as the window shows it
    std::vector<RigaPagamento> pagamenti;
    QString totalePagamenti;
};
enum class Lista { Parcheggi, Abbonamenti, Entrambi };
DocumentoStampa listaMovimenti(const Movimenti& dati, Lista lista);

// A stay's times as the movement window shows them: "9:05" -> "09.05".
QString oraConPunto(const QString& ora);

}  // namespace stampe_cassa
