/*
 * Stands in for receipt printing by writing one log line per request with qInfo. Nothing reaches a
 * printer.
 */
#include "printing/ricevute.h"

#include <QDebug>

void RicevuteSoloRegistrate::ricevutaIngresso(const RichiestaRicevutaIngresso& r) {
    // Shows the stay's conta and plate, with the A6 or thermal format.
    qInfo().noquote() << "Ricevuta d'ingresso richiesta:" << r.soggiorno.conta << r.soggiorno.targa
                      << (r.a6 ? "A6" : "termica");
}

void RicevuteSoloRegistrate::ricevutaUscita(const RichiestaRicevutaUscita& r) {
    qInfo().noquote() << "Ricevuta d'uscita richiesta:" << r.soggiorno.conta << r.soggiorno.targa
                      << r.soggiorno.costo.formatoValuta() << r.copie << "copie";
}

void RicevuteSoloRegistrate::stampa(const DocumentoStampa& documento) {
    // Only the number of operations is logged, not their content.
    qInfo().noquote() << "Stampa richiesta:" << documento.operazioni().size() << "operazioni";
}
