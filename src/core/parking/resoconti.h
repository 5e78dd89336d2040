#pragma once

#include "parking/listino.h"
#include "parking/soggiorno.h"
#include "printing/documento_stampa.h"

#include <QDate>
#include <QString>
#include <vector>

// Texts and printouts built from the stays: the tariff balloon, the notice
// of stays left open on other days and the end-of-day summary.
namespace resoconti {

// The lines of the "T A R I F F E !!!" balloon.
QString testoTariffe(const Listino& listino, const std::vector<TariffaAusiliaria>& ausiliarie);

// The "ATTENZIONE!!!" balloon: stays of other days still unpaid or inside.
QString testoNonEspletati(const std::vector<Soggiorno>& soggiorni);

// "Stampa Fine Giornata": totals by kind of the paid stays given.
DocumentoStampa resocontoGiorno(const QDate& giorno, const std::vector<Soggiorno>& pagati);

}  // namespace resoconti
