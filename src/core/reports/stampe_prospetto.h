#pragma once

#include "printing/documento_stampa.h"
#include "reports/prospetto.h"

#include <QDate>
#include <QString>
#include <vector>

// What the report window prints of itself without a template: the summary
// and the convention list on the receipt printer, the convention list on A4.
// Pure layouts, tested as text.
namespace stampe_prospetto {

// The summary of the stays on the roll: counters and amounts by kind, total.
struct Riepilogo {
    QString carattere;     // the receipt font of the settings
    QString intestazione;  // the company's first line
    QDate dal;
    QDate al;
    prospetto::Totali totali;
};
DocumentoStampa riepilogoTermico(const Riepilogo& r);

struct ListaConvenzione {
    QString convenzione;  // as the page's list shows it
    QDate dal;
    QDate al;
    QDate oggi;
    std::vector<prospetto::RigaConvenzione> righe;
};
DocumentoStampa convenzioneTermica(const ListaConvenzione& l);
DocumentoStampa convenzioneA4(const ListaConvenzione& l);

}  // namespace stampe_prospetto
