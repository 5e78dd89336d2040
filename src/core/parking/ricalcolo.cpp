/*
 * Prices a stay away from the exit desk. It fills an uscita::Contesto as the desk would and hands
 * it to uscita::prezzoDiTariffa. pannello looks up the stay's convention price, if any, and
 * delegates to pannelloPer. prezzo adds the holiday flag, the rules, the night settings and, for
 * conventions, the free time and overrun price.
 */
#include "parking/ricalcolo.h"

namespace ricalcolo {

tariffe::Pannello pannello(const Tariffario& t, const QString& lettera, const TipoSosta& tipo) {
    std::optional<Importo> prezzoConvenzione;
    // A convention id not found in the registry leaves the price empty, so the panel takes the
    // fraction setting instead.
    if (tipo.inConvenzione()) {
        if (const auto it = t.convenzioni.find(tipo.idConvenzione); it != t.convenzioni.end())
            prezzoConvenzione = it->second.importo;
    }
    return pannelloPer(t.listino, t.ausiliarie, lettera, tipo.genere, t.notteComeGiorno, prezzoConvenzione);
}

std::optional<uscita::Risultato> prezzo(const Soggiorno& s, const QDateTime& quando, const Tariffario& t,
                                        bool festivo) {
    uscita::Contesto c;
    c.soggiorno = s;
    c.pannello = pannello(t, s.tipo, s.tipoSosta);
    c.pannello.tariffaFestiva = festivo;
    c.regole = t.regole;
    c.adesso = quando;
    c.fineNotte = t.fineNotte;
    c.oreMassime = t.oreMassime;
    if (s.tipoSosta.inConvenzione()) {
        const auto it = t.convenzioni.find(s.tipoSosta.idConvenzione);
        // Here a missing convention stops pricing, because neither the free time nor the overrun
        // price could be set.
        if (it == t.convenzioni.end()) return std::nullopt;
        c.tempoConvenzione = it->second.tempo;
        c.prezzoSforamento = it->second.sforamento;
    }
    return uscita::prezzoDiTariffa(c);
}

}  // namespace ricalcolo
