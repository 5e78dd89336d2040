/*
 * Prices the exit of a stay in two steps. proposta works out what the exit dialog opens with from
 * the Contesto (stay, tariff panel, clock), and conferma turns that Proposta plus the operator's
 * Scelte into the Risultato to write, or a Rifiuto. prezzoDiTariffa chains the two with fixed
 * choices to get the engine's price without the dialog. Money paid earlier is carried from
 * Soggiorno into both structures, and only the excess is charged through Proposta::daPagare.
 */
#include "parking/uscita.h"

#include "common/date_italiane.h"
#include "parking/convenzioni.h"
#include "parking/ingresso.h"

namespace uscita {
namespace {

// Clock minutes from entry to now, clamped at 0 so an entry later than now shows no time rather
// than a negative one; hourly and convention exits replace this text in conferma.
QString trascorso(const Contesto& c) {
    const qint64 minuti =
        std::max<qint64>(0, date_italiane::minutiDiOrologio(c.soggiorno.entrata(), c.adesso));
    return date_italiane::formatoDurata(int(minuti));
}

}  // namespace

std::optional<Proposta> proposta(const Contesto& c, QString* errore) {
    Proposta p;
    p.genere = c.soggiorno.tipoSosta.genere;
    // At least 1 for every kind; night stays overwrite it with the nights the night engine counts,
    // and a convention keeps it while showing elapsed time in the label instead.
    const int giorni = tariffe::giorniDaPagare(c.soggiorno.data, c.adesso.date());
    p.giorni = giorni;
    p.testoGiorni = QString::number(giorni);
    p.pagatoPrima = c.soggiorno.pagato;
    // A stay paid earlier records its full cost so the exit can charge only what the price now
    // exceeds it by.
    if (p.pagatoPrima) p.giaPagato = c.soggiorno.costoTotale();
    switch (p.genere) {
        case Genere::Orario:
        case Genere::Speciale:
            // No price is worked out here; conferma prices hourly stays at the confirmation time,
            // and the dialog confirms them without input.
            p.importoVisibile = false;
            p.confermaAutomatica = true;
            break;
        case Genere::Giornaliero:
            p.conteggio = tariffe::conteggioGiornaliero(c.pannello, c.soggiorno.data, c.adesso.date());
            // The amount is taken from the working, so the shown amount and the listed steps
            // cannot disagree.
            p.importo = p.conteggio.totale();
            break;
        case Genere::Notturno: {
            const auto notte =
                tariffe::prezzoNotturno(c.pannello, c.soggiorno.data, c.adesso, c.fineNotte, c.oreMassime);
            p.conteggio = notte.conteggio;
            p.importo = p.conteggio.totale();
            p.giorni = notte.notti;
            p.testoGiorni = QString::number(notte.notti);
            p.giorniModificabili = notte.giorniModificabili;
            p.avviso = notte.avviso;
            p.testoRicevuta = notte.testoRicevuta;
            break;
        }
        case Genere::Convenzione: {
            const auto conv = convenzioni::prezzo(c.soggiorno.entrata(), c.adesso, c.tempoConvenzione,
                                                  c.pannello.convenzioneOFrazione, c.prezzoSforamento,
                                                  c.pannello.tolleranzaMinuti);
            // An unreadable convention time is the only failure; the message is written only when
            // the caller passed a pointer, and prezzoDiTariffa passes none.
            if (!conv) {
                if (errore) *errore = convenzioni::kMessaggioTempoIllegibile;
                return std::nullopt;
            }
            p.conteggio = conv->conteggio;
            p.importo = p.conteggio.totale();
            // The days label shows the convention's elapsed time and a different title, and the
            // days cannot be changed.
            p.testoGiorni = conv->trascorso;
            p.titoloGiorni = QStringLiteral("Ore di Permanenza");
            p.giorniModificabili = false;
            p.testoRicevuta = conv->testoRicevuta;
            p.tempoLibero = conv->libero;
            break;
        }
        case Genere::Personalizzato:
            p.importoModificabile = true;
            p.giorniN = true;
            p.uscito = c.soggiorno.uscito;
            // A custom stay already paid opens as exited and paid, with the days tick off and its
            // recorded cost as the amount.
            if (c.soggiorno.pagato) {
                p.uscito = true;
                p.pagato = true;
                p.giorniN = false;
                p.conteggio.aggiungi(QStringLiteral("Importo personalizzato già pagato"),
                                     c.soggiorno.costoTotale());
                p.importo = p.conteggio.totale();
            }
            break;
    }
    return p;
}

std::variant<Risultato, Rifiuto> conferma(const Contesto& c, const Proposta& p, const Scelte& s) {
    Risultato r;
    r.oraUscita = date_italiane::formatoOra(c.adesso.time());
    r.tempo = trascorso(c);
    r.uscita = s.uscito;
    r.pagato = s.pagato;
    r.giorni = p.giorni;
    Conteggio& conto = r.conteggio;
    // Used when the multiply tick is off: a single step of one day or night at the panel price,
    // and the receipt shows 1 day; a 3-day daily stay at 10,00 is then charged 10,00.
    const auto unoSolo = [&](const QString& singolare, const Importo& prezzo) {
        conto.aggiungi(tariffe::perPrezzo(1, singolare, singolare, prezzo) +
                           QStringLiteral(" (giorni non moltiplicati)"),
                       prezzo);
        r.giorni = 1;
    };
    switch (p.genere) {
        case Genere::Orario:
        case Genere::Speciale: {
            // Hourly stays are priced on the whole time from entry to now, and the engine's
            // duration text replaces the clock time from trascorso.
            const auto esito = tariffe::prezzoOrario(
                p.genere == Genere::Speciale ? tariffe::Oraria::Speciale : tariffe::Oraria::Orario,
                c.pannello, c.regole, c.soggiorno.entrata(), c.adesso);
            r.tempo = esito.durata;
            conto = esito.conteggio;
            // within the tolerance the stay keeps its amount
            if (!esito.importo)
                conto.aggiungi(QStringLiteral("Resta l'importo della sosta"), c.soggiorno.costo);
            r.avviso = esito.avviso;
            // Hourly stays print no day count on the receipt.
            r.giorni = 0;
            break;
        }
        case Genere::Giornaliero:
            if (s.moltiplicaGiorni)
                conto = p.conteggio;
            else
                unoSolo(QStringLiteral("giorno"), c.pannello.giornaliero);
            break;
        case Genere::Notturno:
            if (s.moltiplicaGiorni)
                conto = p.conteggio;
            else
                unoSolo(QStringLiteral("notte"), c.pannello.notturno);
            break;
        case Genere::Convenzione:
            // The elapsed time already worked out for the convention label becomes the written
            // time.
            r.tempo = p.testoGiorni;
            conto = p.conteggio;
            break;
        case Genere::Personalizzato:
            // A custom exit must be exited, paid or both; otherwise it is refused with a message.
            if (!s.uscito && !s.pagato)
                return Rifiuto{
                    QStringLiteral("Personalizzato"),
                    QStringLiteral("ATTENZIONE!! devi spuntare almeno uno tra <USCITO> e <PAGATO>!")};
            if (s.giorniN) {
                // With the days tick on, zero or fewer days refuses without a message; 3 days at
                // 5,00 writes one step of 15,00.
                if (s.giorni <= 0) return Rifiuto{};
                conto.aggiungi(tariffe::perPrezzo(s.giorni, QStringLiteral("giorno personalizzato"),
                                                  QStringLiteral("giorni personalizzati"), s.importo),
                               s.importo * s.giorni);
                r.giorni = s.giorni;
            } else {
                conto.aggiungi(QStringLiteral("Importo personalizzato"), s.importo);
                r.giorni = 0;
            }
            // A custom stay confirmed as paid but not exited writes "0:00" as its exit time.
            if (!s.uscito) r.oraUscita = QStringLiteral("0:00");
            break;
    }
    // Written, summed and printed as the same cents.
    conto.portaA(QStringLiteral("Arrotondamento al centesimo"), conto.totale().arrotondatoAlCentesimo());
    // The cost is the rounded total, so it matches the cents printed on the working.
    r.costo = conto.totale();
    r.pagatoPrima = p.pagatoPrima;
    r.giaPagato = p.giaPagato;
    // With an earlier payment of 5,00 and a price now of 8,00 this is 3,00; a lower price gives
    // zero, and without the paid tick nothing is taken.
    r.pagatoOra = r.pagato ? p.daPagare(r.costo) : Importo();
    return r;
}

std::optional<Risultato> prezzoDiTariffa(const Contesto& c) {
    const auto p = proposta(c, nullptr);
    if (!p) return std::nullopt;
    Scelte s;
    // A custom stay is charged its recorded amount as one step, since the days tick is off; for
    // the other kinds the amount box plays no part in conferma.
    s.importo = p->genere == Genere::Personalizzato ? c.soggiorno.costoTotale() : p->importo;
    s.giorniN = false;
    s.uscito = true;
    s.pagato = true;
    const auto esito = conferma(c, *p, s);
    const auto* r = std::get_if<Risultato>(&esito);
    // A refusal from conferma is reported as nothing, like an unpriceable stay.
    if (!r) return std::nullopt;
    return *r;
}

}  // namespace uscita
