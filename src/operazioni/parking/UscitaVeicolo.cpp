/*
 * The exit works in two steps. prepara reads the stay once and gathers its convention, the panel,
 * the pricing settings and one clock reading into a Contesto, from which uscita::proposta makes
 * the proposal. conferma runs uscita::conferma on that same Contesto with the operator's choices,
 * then writes through uscite_sql::scriviUscita. daPagare and conteggio run the same decision
 * without writing, so the dialog can preview the amount and its working. The Preparata carries
 * every value between the calls, so the exit date is the moment read in prepara.
 */
#include "parking/UscitaVeicolo.h"

#include "common/orologio.h"
#include "config/impostazioni.h"
#include "parking/convenzioni_sql.h"
#include "parking/impostazioni_prezzo.h"
#include "parking/ingresso.h"
#include "parking/prezzi_ricalcolati.h"
#include "parking/soggiorni_sql.h"
#include "parking/uscite_scritture.h"
#include "parking/uscite_sql.h"

UscitaVeicolo::UscitaVeicolo(ContestoOperazione contesto) : m_contesto(std::move(contesto)) {}

std::variant<UscitaVeicolo::Preparata, UscitaVeicolo::Rifiuto> UscitaVeicolo::prepara(
    qint64 conta, const tariffe::Pannello& pannello) {
    const Impostazioni& imp = m_contesto.impostazioni;
    const auto s = uscite_sql::soggiorno(m_contesto.archivio, conta);
    // A stay that is missing, or both out and paid, gets an empty refusal. One out but unpaid, or
    // paid but still inside, goes on.
    if (!s || (s->uscito && s->pagato)) return Rifiuto{};
    Preparata p;
    // An id of zero means no convention. If the id is set but the convention is not found, time
    // and overrun keep their defaults.
    if (const qint64 id = s->tipoSosta.idConvenzione) {
        p.convenzione = convenzioni_sql::una(m_contesto.archivio, id);
        if (p.convenzione) {
            p.contesto.tempoConvenzione = p.convenzione->tempo;
            p.contesto.prezzoSforamento = p.convenzione->sforamento;
        }
    }
    p.contesto.soggiorno = *s;
    p.contesto.pannello = pannello;
    const ImpostazioniPrezzo prezzo = leggiImpostazioniPrezzo(imp);
    p.contesto.regole = prezzo.regole;
    // Read once here; conferma dates the exit with this same moment.
    p.contesto.adesso = m_contesto.orologio.adesso();
    p.contesto.fineNotte = prezzo.fineNotte;
    p.contesto.oreMassime = prezzo.oreMassime;
    QString errore;
    const auto proposta = uscita::proposta(p.contesto, &errore);
    if (!proposta) return Rifiuto{m_contesto.titolo, errore};
    p.proposta = *proposta;
    // Locked only when all three hold: a Personalizzato proposal, a user who is not the
    // administrator, and a non-zero amount.
    p.importoBloccato = p.proposta.genere == uscita::Genere::Personalizzato &&
                        !m_contesto.sessione.amministratore && !p.proposta.importo.zero();
    // Passing false skips reading every convention; the stay's own one is added below, so its
    // stored panel can still be built.
    if (auto listino = prezzi_ricalcolati::tariffarioAttuale(m_contesto.archivio, imp, false)) {
        if (p.convenzione) listino->convenzioni[p.convenzione->id] = *p.convenzione;
        // the ticks are the operator's own inputs to the tariff; the prices are not
        tariffe::Pannello memorizzato = ricalcolo::pannello(*listino, s->tipo, s->tipoSosta);
        // The two ticks are copied from the given panel, so the comparison sees only prices. When
        // they match, importoDiListino stays empty.
        memorizzato.tolleranzaAttiva = pannello.tolleranzaAttiva;
        memorizzato.tariffaFestiva = pannello.tariffaFestiva;
        if (memorizzato != pannello)
            if (const auto r = ricalcolo::prezzo(*s, p.contesto.adesso, *listino, pannello.tariffaFestiva))
                p.importoDiListino = r->costo;
    }
    return p;
}

std::variant<UscitaVeicolo::Scritta, UscitaVeicolo::Rifiuto> UscitaVeicolo::conferma(
    const Preparata& p, const uscita::Scelte& scelte, const QString& tipoPagamento,
    std::optional<qint64> idTessera) {
    // A refusal of the choices returns before anything is written, so the dialog can be shown
    // again.
    auto esito = uscita::conferma(p.contesto, p.proposta, scelte);
    if (auto* rifiuto = std::get_if<uscita::Rifiuto>(&esito))
        return Rifiuto{rifiuto->titolo, rifiuto->messaggio};
    const auto& r = std::get<uscita::Risultato>(esito);
    const Soggiorno& s = p.contesto.soggiorno;
    const bool birilli = m_contesto.impostazioni.leggi(chiavi::SI_Birillo);
    // an amount typed over the one proposed (a recorded one the administrator changes) goes in the journal
    std::optional<registro_sql::Annotazione> sovrascritto;
    const uscita::Proposta& proposto = p.proposta;
    // The journal records proposed minus chosen: 10,00 proposed and 8,00 typed gives 2,00. Only
    // when no amount was typed over does the list price check below apply.
    if (proposto.importoModificabile && !proposto.importo.zero() && scelte.importo != proposto.importo)
        sovrascritto =
            registro_sql::Annotazione{registro_sql::Azione::ImportoModificato, soggiorni_sql::nelRegistro(s),
                                      QStringLiteral("importo %1").arg(proposto.importo.formatoMigliaia()),
                                      QStringLiteral("importo %1").arg(scelte.importo.formatoMigliaia()),
                                      proposto.importo - scelte.importo};
    // priced with prices typed in the panel instead of the stored ones
    else if (p.importoDiListino && r.costo != *p.importoDiListino)
        sovrascritto = registro_sql::Annotazione{
            registro_sql::Azione::ImportoModificato, soggiorni_sql::nelRegistro(s),
            QStringLiteral("tariffa %1").arg(p.importoDiListino->formatoMigliaia()),
            QStringLiteral("prezzi del pannello %1").arg(r.costo.formatoMigliaia()), *p.importoDiListino - r.costo};
    bool liberato = false;
    std::optional<uscite_sql::PagamentoTessera> tessera;
    // The card charge takes a fresh clock reading, not the moment from prepara.
    if (idTessera) tessera = uscite_sql::PagamentoTessera{*idTessera, m_contesto.orologio.adesso()};
    // With a card but nothing to take now, the payment type stays the one the caller gave.
    const bool conTessera = tessera && r.pagatoOra > Importo();
    const auto scritto = uscite_sql::scriviUscita(
        m_contesto.archivio, s, r, conTessera ? kPagamentoConTessera : tipoPagamento,
        p.contesto.adesso.date(), birilli, &liberato, sovrascritto, tessera ? &*tessera : nullptr);
    // No written stay plus the card's outcome explain the failure. A missing card or too low a
    // balance gives tesseraRifiutata; anything else is taken as another desk's exit.
    if (!scritto && tessera && tessera->esito == tessere_sql::EsitoAddebito::NonTrovata)
        return Rifiuto{QStringLiteral("Ricerca"),
                       tessere::kNessunaTessera + QStringLiteral("\nL'USCITA NON E' STATA REGISTRATA."),
                       false, true};
    if (!scritto && tessera && tessera->esito == tessere_sql::EsitoAddebito::CreditoInsufficiente)
        return Rifiuto{QStringLiteral("Controllo CArd"),
                       tessere::kCreditoInsufficiente + QStringLiteral("\nCredito Residuo: ") +
                           tessera->saldo.formatoSemplice() + QStringLiteral("\nDa pagare: ") +
                           r.pagatoOra.formatoSemplice() +
                           QStringLiteral("\nL'USCITA NON E' STATA REGISTRATA: LA SOSTA RESTA DA PAGARE."),
                       false, true};
    if (!scritto) return Rifiuto{m_contesto.titolo, kGiaUscito, true};
    Scritta fatta{*scritto, r, p.convenzione, false};
    // Set only with cones enabled, a real exit, no cone freed, a stay from before the exit day,
    // and hourly or special pricing.
    fatta.birilloNonTrovato =
        birilli && r.uscita && !liberato && s.data < p.contesto.adesso.date() &&
        (p.proposta.genere == uscita::Genere::Orario || p.proposta.genere == uscita::Genere::Speciale);
    return fatta;
}

// The same decision as conferma with nothing written; zero when the choices would be refused.
Importo UscitaVeicolo::daPagare(const Preparata& p, const uscita::Scelte& scelte) {
    const auto esito = uscita::conferma(p.contesto, p.proposta, scelte);
    const auto* r = std::get_if<uscita::Risultato>(&esito);
    return r ? r->pagatoOra : Importo();
}

std::optional<Conteggio> UscitaVeicolo::conteggio(const Preparata& p, const uscita::Scelte& scelte) {
    const auto esito = uscita::conferma(p.contesto, p.proposta, scelte);
    const auto* r = std::get_if<uscita::Risultato>(&esito);
    if (!r) return std::nullopt;
    return r->conteggio;
}
