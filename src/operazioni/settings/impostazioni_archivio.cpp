/*
 * Saves the options and conventions data, each call inside inUnaTransazione. Price changes are
 * also journalled. Before saving, the old values are read inside the same transaction. Both
 * versions are flattened by valoriDi() into name and value pairs with thousands formatting.
 * annotaPrezzi() writes one entry listing only the pairs whose value changed. Adding, toggling or
 * deleting conventions, company lines and VAT rates go through a transaction with no journal entry
 * from here.
 */
#include "settings/impostazioni_archivio.h"

#include "comune/una_transazione.h"
#include "parking/convenzioni_sql.h"
#include "parking/parcheggio_sql.h"
#include "registro/registro_scritture.h"
#include "settings/dati_ditta_scritture.h"
#include "settings/dati_ditta_sql.h"
#include "settings/impostazioni_tariffe_scritture.h"
#include "settings/impostazioni_tariffe_sql.h"

#include <algorithm>

namespace impostazioni_archivio {

namespace tariffe_sql = impostazioni_tariffe_sql;

namespace {

using Valori = std::vector<std::pair<QString, QString>>;

// Four values for each category letter, such as "A prima ora", then the values of the whole list.
// annotaPrezzi() pairs old and new by these names, so a renamed label would show up as a change.
Valori valoriDi(const Listino& l) {
    Valori v;
    for (const auto& [lettera, p] : l.categorie) {
        v.emplace_back(lettera + QStringLiteral(" prima ora"), p.primaOra.formatoMigliaia());
        v.emplace_back(lettera + QStringLiteral(" ore successive"), p.oreSuccessive.formatoMigliaia());
        v.emplace_back(lettera + QStringLiteral(" giorno"), p.giorno.formatoMigliaia());
        v.emplace_back(lettera + QStringLiteral(" notte"), p.notte.formatoMigliaia());
    }
    v.emplace_back(QStringLiteral("giornaliero"), l.giornaliero.formatoMigliaia());
    v.emplace_back(QStringLiteral("notturno"), l.notturno.formatoMigliaia());
    v.emplace_back(QStringLiteral("festivo"), l.festivo.formatoMigliaia());
    v.emplace_back(QStringLiteral("tolleranza"), QString::number(l.tolleranza));
    v.emplace_back(QStringLiteral("tolleranza attiva"),
                   l.tolleranzaAttiva ? QStringLiteral("sì") : QStringLiteral("no"));
    v.emplace_back(QStringLiteral("frazionamento"), QString::number(l.frazionamento));
    return v;
}

Valori valoriDi(const TariffaAusiliaria& t) {
    return {{QStringLiteral("prima ora"), t.primaOra.formatoMigliaia()},
            {QStringLiteral("ore successive"), t.oreSuccessive.formatoMigliaia()},
            {QStringLiteral("attiva"), t.attiva ? QStringLiteral("sì") : QStringLiteral("no")}};
}

Valori valoriDi(const Convenzione& c) {
    return {{QStringLiteral("importo"), c.importo.formatoMigliaia()},
            {QStringLiteral("sforamento"), c.sforamento.formatoMigliaia()},
            {QStringLiteral("tempo"), c.tempo}};
}

// Journals the prices that changed, old and new, in the transaction under way.
void annotaPrezzi(Database& archivio, const QString& oggetto, const Valori& prima, const Valori& dopo) {
    // Only the new pairs are walked, each matched to an old one by name. A name that is missing
    // before counts as an empty old value, so it is always listed. A name present only before is
    // not listed. For example, before {"festivo","2"} and after {"festivo","3"} give "festivo 2"
    // and "festivo 3".
    QStringList vecchi, nuovi;
    for (const auto& [nome, valore] : dopo) {
        const auto era =
            std::find_if(prima.begin(), prima.end(), [&](const auto& p) { return p.first == nome; });
        const QString vecchio = era == prima.end() ? QString() : era->second;
        if (vecchio == valore) continue;
        vecchi << nome + QStringLiteral(" ") + vecchio;
        nuovi << nome + QStringLiteral(" ") + valore;
    }
    // Nothing changed, so no journal entry is written.
    if (nuovi.isEmpty()) return;
    // All changes go into one entry, with the old and new lists each joined by "; ".
    registro_sql::annota(archivio, {registro_sql::Azione::PrezziCambiati,
                                    oggetto,
                                    vecchi.join(QStringLiteral("; ")),
                                    nuovi.join(QStringLiteral("; ")),
                                    {},
                                    QString(),
                                    qint64(0)});
}

}  // namespace

// The old list is read before the save, in the same transaction. The journal is written only when
// the save reports true. With no earlier row, every value counts as new.
bool salvaListino(Database& archivio, int codice, const Listino& listino) {
    return inUnaTransazione(archivio, [&] {
        const auto prima = parcheggio_sql::listino(archivio);
        const bool salvato = tariffe_sql::salvaListino(archivio, codice, listino);
        if (salvato)
            annotaPrezzi(archivio, QStringLiteral("Listino"), prima ? valoriDi(*prima) : Valori{},
                         valoriDi(listino));
        return salvato;
    });
}

void salvaTariffaAusiliaria(Database& archivio, const TariffaAusiliaria& tariffa) {
    inUnaTransazione(archivio, [&] {
        Valori prima;
        // The old tariff is found by id; if none matches, prima stays empty and every value is
        // journalled as new.
        for (const TariffaAusiliaria& t : parcheggio_sql::tariffeAusiliarie(archivio))
            if (t.id == tariffa.id) prima = valoriDi(t);
        // The save returns nothing, so the journal step always runs. annotaPrezzi() writes nothing
        // when no value changed.
        tariffe_sql::salvaTariffaAusiliaria(archivio, tariffa);
        annotaPrezzi(archivio, QStringLiteral("Tariffa %1 (%2)").arg(tariffa.lettera, tariffa.descrizione),
                     prima, valoriDi(tariffa));
    });
}

// Unlike the saves, adding a convention writes no journal entry here; it passes back the value the
// SQL layer returns.
qint64 aggiungiConvenzione(Database& archivio, const Convenzione& convenzione) {
    return inUnaTransazione(archivio,
                            [&] { return tariffe_sql::aggiungiConvenzione(archivio, convenzione); });
}

bool invertiAttiva(Database& archivio, qint64 id) {
    return inUnaTransazione(archivio, [&] { return tariffe_sql::invertiAttiva(archivio, id); });
}

void salvaConvenzione(Database& archivio, const Convenzione& convenzione) {
    inUnaTransazione(archivio, [&] {
        // The old convention is read by id before the save; if it is missing, all its values are
        // journalled as new.
        const auto prima = convenzioni_sql::una(archivio, convenzione.id);
        tariffe_sql::salvaConvenzione(archivio, convenzione);
        // The journal object is "Convenzione", then the id and name of the convention being saved.
        annotaPrezzi(archivio, QStringLiteral("Convenzione %1 %2").arg(convenzione.id).arg(convenzione.nome),
                     prima ? valoriDi(*prima) : Valori{}, valoriDi(convenzione));
    });
}

bool eliminaConvenzione(Database& archivio, qint64 id) {
    return inUnaTransazione(archivio, [&] { return tariffe_sql::eliminaConvenzione(archivio, id); });
}

void salvaRigheDitta(Database& archivio, const std::array<QString, 5>& righe) {
    inUnaTransazione(archivio, [&] { dati_ditta_sql::salvaRighe(archivio, righe); });
}

bool aggiungiAliquota(Database& archivio, const QString& descrizione, const QString& iva) {
    return inUnaTransazione(archivio,
                            [&] { return dati_ditta_sql::aggiungiAliquota(archivio, descrizione, iva); });
}

bool eliminaAliquota(Database& archivio, qint64 id) {
    return inUnaTransazione(archivio, [&] { return dati_ditta_sql::eliminaAliquota(archivio, id); });
}

}  // namespace impostazioni_archivio
