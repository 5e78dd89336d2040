#pragma once

#include "comune/contesto_operazione.h"
#include "parking/soggiorno.h"
#include "parking/tipo_sosta.h"

#include <QString>
#include <variant>

// Registering a vehicle at the entrance: the new stay is made from what the
// operator typed, the settings and the clock, and written once; the cone and
// the plate archive follow as the operator answers.
class IngressoVeicolo {
  public:
    explicit IngressoVeicolo(ContestoOperazione contesto);

    struct Dati {
        QString targa;
        QString marca;
        QString modello;
        TipoSosta tipoSosta;
        QString categoria;
    };
    // Refused (the message to show) when the plate cannot enter; otherwise the
    // stay as written, with the number the database gave it (in progressive
    // mode also its plate, whatever number the panel showed). Its day and time
    // come from one reading of the clock. Throws ErroreArchivio.
    std::variant<Soggiorno, QString> registra(const Dati& dati);
    // The cone chosen for the stay; returns the text the receipt shows.
    QString assegnaBirillo(qint64 conta, int numero);
    // A plate never seen before goes into the archive with its brand, model and category.
    void ricordaVeicolo(const Soggiorno& soggiorno);

  private:
    ContestoOperazione m_contesto;
};
