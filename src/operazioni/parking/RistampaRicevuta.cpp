/*
 * Builds the print request for a board reprint from the stay as it is stored now. A paid stay
 * gives an exit receipt request, an unpaid one an entry receipt request, and a stay no longer in
 * the archive gives monostate. The panel and the options from the caller pass into the request
 * unchanged.
 */
#include "parking/RistampaRicevuta.h"

#include "common/orologio.h"
#include "config/impostazioni.h"
#include "parking/uscite_sql.h"

RistampaRicevuta::RistampaRicevuta(ContestoOperazione contesto) : m_contesto(std::move(contesto)) {}

std::variant<std::monostate, RichiestaRicevutaIngresso, RichiestaRicevutaUscita> RistampaRicevuta::richiesta(
    qint64 conta, const tariffe::Pannello& pannello, const Opzioni& opzioni) {
    const Impostazioni& imp = m_contesto.impostazioni;
    const auto s = uscite_sql::soggiorno(m_contesto.archivio, conta);
    if (!s) return std::monostate{};
    if (s->pagato) {
        RichiestaRicevutaUscita r;
        r.soggiorno = *s;
        r.a6 = imp.leggi(chiavi::A6);
        r.copie = 2;
        // Days count both ends: a stay dated yesterday and reprinted today gives 1 + 1 = 2, and
        // one of today gives 1.
        r.giorni = 1 + int(s->data.daysTo(m_contesto.orologio.oggi()));
        r.pagato = false;
        r.pannello = pannello;
        r.stampaAutomatica = opzioni.stampaAutomatica;
        r.tagliaRicevuta = opzioni.tagliaRicevuta;
        r.ristampa = true;
        return r;
    }
    RichiestaRicevutaIngresso r;
    r.soggiorno = *s;
    // The cone is shown only while cones are enabled in the settings; otherwise it is left empty.
    r.birillo = imp.leggi(chiavi::SI_Birillo) ? s->birillo : QString();
    r.ristampa = true;
    r.pannello = pannello;
    return r;
}
