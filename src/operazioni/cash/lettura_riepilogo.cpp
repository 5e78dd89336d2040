#include "cash/lettura_riepilogo.h"

#include "cash/cassa_sql.h"
#include "cash/movimenti_contanti_sql.h"
#include "registro/registro_sql.h"
#include "shell/routine_archivio.h"

#include <algorithm>

namespace lettura_riepilogo {

namespace {

riepilogo_giornaliero::Periodo periodo(Database& archivio, const cassa_sql::Periodo& p) {
    riepilogo_giornaliero::Periodo r;
    r.numero = p.id;
    r.operatore = p.operatore;
    r.apertura = p.apertura;
    r.chiusura = p.chiusura;
    r.chiusa = p.chiusa;
    r.iniziale = p.cifraApertura;
    // the period's figures read once: the expected cash is made of the same rows the summary lists
    cassa_sql::Totali totali;
    totali.iniziale = p.cifraApertura;
    totali.incassi = r.incassi = cassa_sql::incassi(archivio, p.id, &r.numeri);
    for (const auto& m : movimenti_contanti_sql::delPeriodo(archivio, p.id)) {
        totali.movimenti += m.effetto();
        r.movimenti.push_back({m.quando, movimenti_contanti_sql::nome(m.tipo), m.effetto(), m.motivo});
    }
    for (const auto& v : registro_sql::vociDiStorno(archivio, p.id))
        r.storni.push_back({QDateTime::fromString(v.quando, Qt::ISODate).toLocalTime(), v.operatore, v.azione,
                            v.oggetto, v.importo, v.motivo});
    if (!p.chiusa) {
        r.contantiAttesi = totali.contantiAttesi();
    } else {
        r.rilevato = p.cifraChiusura;
        // counted blind, the closing kept the cash it expected and the difference; a
        // closing that confirmed the proposed amount has nothing to set against it
        r.contantiAttesi = p.conteggioCieco ? p.contantiAttesi : p.cifraChiusura;
        if (p.conteggioCieco) r.differenza = p.differenza;
        r.notaConteggio = p.notaConteggio;
    }
    return r;
}

}  // namespace

riepilogo_giornaliero::Riepilogo leggi(Database& archivio, const QDate& giorno, const QDateTime& adesso) {
    riepilogo_giornaliero::Riepilogo r;
    r.giorno = giorno;
    r.letto = adesso;
    r.intestazione = leggi_riga_ditta(archivio, 1);
    auto periodi = cassa_sql::apertiTra(archivio, giorno, giorno);
    // the list comes newest first: the summary goes as the day went
    std::reverse(periodi.begin(), periodi.end());
    for (const cassa_sql::Periodo& p : periodi) r.periodi.push_back(periodo(archivio, p));
    return r;
}

}  // namespace lettura_riepilogo
