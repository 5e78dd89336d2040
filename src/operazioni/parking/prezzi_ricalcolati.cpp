/*
 * Builds a Tariffario from the stored price list, the auxiliary tariffs, the conventions and the
 * pricing settings. ricalcola uses it to price a stay that has left again and compares that with
 * the stored amount. nota turns a difference into the text shown.
 */
#include "parking/prezzi_ricalcolati.h"

#include "config/impostazioni.h"
#include "parking/convenzioni_sql.h"
#include "parking/impostazioni_prezzo.h"
#include "parking/parcheggio_sql.h"
#include "shell/programma.h"

namespace prezzi_ricalcolati {

std::optional<ricalcolo::Tariffario> tariffarioAttuale(Programma& programma) {
    // Reads the conventions too, through the default argument.
    return tariffarioAttuale(programma.archivio, programma.impostazioni);
}

std::optional<ricalcolo::Tariffario> tariffarioAttuale(Database& archivio, const Impostazioni& imp,
                                                       bool convenzioni) {
    const auto listino = parcheggio_sql::listino(archivio);
    // An empty price table gives no tariff at all.
    if (!listino) return std::nullopt;
    ricalcolo::Tariffario t;
    t.listino = *listino;
    t.ausiliarie = parcheggio_sql::tariffeAusiliarie(archivio);
    if (convenzioni)
        for (Convenzione& c : convenzioni_sql::tutte(archivio)) t.convenzioni[c.id] = std::move(c);
    const ImpostazioniPrezzo prezzo = leggiImpostazioniPrezzo(imp);
    t.regole = prezzo.regole;
    t.fineNotte = prezzo.fineNotte;
    t.oreMassime = prezzo.oreMassime;
    // The Uguale setting decides whether night is priced like day.
    t.notteComeGiorno = imp.leggi(chiavi::Uguale);
    return t;
}

std::optional<Ricalcolato> ricalcola(const ricalcolo::Tariffario& tariffario, const Soggiorno& s) {
    const QDateTime uscita = s.uscita();
    // An invalid exit time marks a stay still inside, which gets nothing.
    if (!uscita.isValid()) return std::nullopt;
    const auto r = ricalcolo::prezzo(s, uscita, tariffario);
    if (!r) return std::nullopt;
    Ricalcolato fatto{r->conteggio, r->costo, s.costoTotale(), false};
    // Stored 12,00 and recomputed 10,00 set diverso to true.
    fatto.diverso = fatto.costo != fatto.registrato;
    return fatto;
}

QString nota(const Ricalcolato& r) {
    // Equal amounts give an empty note.
    if (!r.diverso) return QString();
    return QStringLiteral(
               "Diverso dall'importo registrato %1: la tariffa è cambiata o l'importo è stato scritto a mano")
        .arg(r.registrato.formatoMigliaia());
}

}  // namespace prezzi_ricalcolati
