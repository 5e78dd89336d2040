#include "printing/ricevute.h"

#include <QDebug>

void RicevuteSoloRegistrate::ricevutaIngresso(const RichiestaRicevutaIngresso& r) {
    qInfo().noquote() << "Ricevuta d'ingresso richiesta:" << r.soggiorno.conta << r.soggiorno.targa
                      << (r.a6 ? "A6" : "termica");
}
