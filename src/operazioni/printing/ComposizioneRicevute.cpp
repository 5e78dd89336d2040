/*
 * Builds the print documents for entry and exit receipts from a stay and a request, using the
 * operation context's archive, settings, clock and data folder. stile() gathers the layout inputs:
 * the first four company lines, the receipt settings, the greetings switch and the price list's
 * copy count. tariffe() gathers the stay's tariff type, the price panel, an auxiliary tariff pair
 * and the convention's name and amount. ingresso() and uscita() fill an rp record with the stay's
 * data, then call the layout function that matches the reprint and A6 choices. uscita() also
 * reports a logo file that was asked for but not found, and the line for the cash machine.
 */
#include "printing/ComposizioneRicevute.h"

#include "common/orologio.h"
#include "config/impostazioni.h"
#include "parking/convenzioni_sql.h"
#include "parking/ingresso.h"
#include "parking/parcheggio_sql.h"
#include "shell/routine_archivio.h"

#include <QDir>
#include <QFileInfo>

namespace rp = ricevute_parcheggio;

namespace {

// True when the letter, trimmed and upper-cased, is one of the six in the list, so " p " counts as
// "P". For these letters tariffe() never looks up an auxiliary tariff.
bool letteraFissa(const QString& lettera) {
    // Static, so the list is built once and shared by every call.
    static const QStringList kFisse{QStringLiteral("P"), QStringLiteral("M"), QStringLiteral("G"),
                                    QStringLiteral("X"), QStringLiteral("S"), QStringLiteral("C")};
    return kFisse.contains(lettera.trimmed().toUpper());
}

}  // namespace

ComposizioneRicevute::ComposizioneRicevute(ContestoOperazione contesto, bool auguri)
    : m_contesto(std::move(contesto)), m_auguri(auguri) {}

// Read afresh on each call, so every receipt shows the settings and company lines as they are at
// that moment.
rp::Stile ComposizioneRicevute::stile() {
    const Impostazioni& imp = m_contesto.impostazioni;
    rp::Stile s;
    // The rows are numbered from 1: i = 0 reads company row 1 into intestazione[0], and so on up
    // to row 4.
    for (int i = 0; i < 4; ++i) s.intestazione[size_t(i)] = leggi_riga_ditta(m_contesto.archivio, i + 1);
    s.carattere = imp.leggi(chiavi::Font_mio);
    s.birilli = imp.leggi(chiavi::SI_Birillo);
    s.larghezzaCodice = imp.leggi(chiavi::posizione_bar_code);
    s.nomeCategoria = imp.leggi(chiavi::Tipo_Veicolo_si_no);
    s.cifraSpeciale = Importo::daTestoOZero(imp.leggi(chiavi::cifra_speciale));
    s.notteComeGiorno = imp.leggi(chiavi::Uguale);
    s.mostraChiusura = imp.leggi(chiavi::Chiusura_Mostra);
    s.testoChiusura = imp.leggi(chiavi::Chiusura);
    s.testoFinale = imp.leggi(chiavi::Aggiungo_il_testo);
    s.auguri = m_auguri;
    // With no price list row, copieIngresso keeps the default that rp::Stile gives it.
    if (const auto listino = parcheggio_sql::listino(m_contesto.archivio))
        s.copieIngresso = listino->copieIngresso;
    return s;
}

// Only the first entry receipt passes conAusiliaria as true; reprints and exits never show an
// auxiliary tariff. The stay's letter is trimmed and compared without regard to case, so "a "
// matches an auxiliary tariff lettered "A". The first match wins.
rp::Tariffe ComposizioneRicevute::tariffe(const Soggiorno& soggiorno, const tariffe::Pannello& pannello,
                                          bool conAusiliaria, std::optional<Convenzione> convenzione) {
    rp::Tariffe t;
    t.tipo = soggiorno.tipoSosta;
    t.pannello = pannello;
    if (conAusiliaria && !letteraFissa(soggiorno.tipo)) {
        for (const TariffaAusiliaria& a : parcheggio_sql::tariffeAusiliarie(m_contesto.archivio))
            if (a.lettera.compare(soggiorno.tipo.trimmed(), Qt::CaseInsensitive) == 0) {
                t.ausiliaria = std::make_pair(a.primaOra, a.oreSuccessive);
                break;
            }
    }
    // If no convention arrives and none is found, nomeConvenzione and importoConvenzione keep
    // their defaults.
    if (t.tipo.inConvenzione()) {
        // the exit hands over the convention it read; the entry receipts read it here
        if (!convenzione) convenzione = convenzioni_sql::una(m_contesto.archivio, t.tipo.idConvenzione);
        if (convenzione) {
            t.nomeConvenzione = convenzione->nome;
            t.importoConvenzione = convenzione->importo;
        }
    }
    return t;
}

DocumentoStampa ComposizioneRicevute::ingresso(const RichiestaRicevutaIngresso& r) {
    const Soggiorno& s = r.soggiorno;
    rp::Ingresso i;
    i.oggi = m_contesto.orologio.oggi();
    i.birillo = r.birillo;
    i.oraEntrata = s.oraEntrata;
    i.categoria = descrivi_categoria(m_contesto.archivio, s.tipo);
    // A reprint ignores r.a6 and the auxiliary tariff, and it carries no owner, phone or note.
    // Only here is the plate upper-cased.
    if (r.ristampa) {
        // as the board row shows the vehicle: brand and model together, then the plate
        i.marca = s.marca + QLatin1Char(' ') + s.modello;
        i.targa = s.targa.toUpper();
        return rp::ristampaIngresso(stile(), tariffe(s, r.pannello, false), i);
    }
    i.marca = s.marca;
    i.modello = s.modello;
    i.targa = s.targa;
    i.cliente = r.proprietario;
    i.cellulare = r.telefono;
    i.altro = r.nota;
    const rp::Tariffe t = tariffe(s, r.pannello, true);
    // A6 or thermal layout, chosen by the request; both get the auxiliary tariff found above.
    return r.a6 ? rp::ingressoA6(stile(), t, i) : rp::ingressoTermico(stile(), t, i);
}

ComposizioneRicevute::Uscita ComposizioneRicevute::uscita(const RichiestaRicevutaUscita& r) {
    Uscita fatta;
    const Soggiorno& s = r.soggiorno;
    const Impostazioni& imp = m_contesto.impostazioni;
    // The convention the exit already holds is passed on, so tariffe() reads the archive for it
    // only when the request carries none.
    const rp::Tariffe t = tariffe(s, r.pannello, false, r.convenzione);
    const bool personalizzato = t.tipo.genere == GenereSosta::Personalizzato;
    rp::Uscita u;
    u.oggi = m_contesto.orologio.oggi();
    u.veicolo = s.veicolo();
    u.oraEntrata = s.oraEntrata;
    u.oraUscita = s.oraUscita;
    u.tempo = s.tempo;
    u.costo = s.costoTotale();
    u.giaPagato = r.giaPagato;
    u.uscito = s.uscito;
    u.copie = r.copie;
    // Convention stays show the elapsed time text; other stays show the day count as a number, so
    // giorni = 3 gives "3".
    u.giorniOTempo = t.tipo.inConvenzione() ? r.tempoTrascorso : QString::number(r.giorni);
    // The paid mark reaches the receipt only for a personalised stay; for any other kind it is
    // always false.
    u.pagato = personalizzato && r.pagato;
    u.categoria = descrivi_categoria(m_contesto.archivio, s.tipo);
    u.categoriaSoggiorno = u.categoria;
    u.testoOrario = r.testoAggiuntivo;
    u.tagliaRicevuta = r.tagliaRicevuta;
    u.tempoTrascorso = r.tempoTrascorso;
    u.tempoLibero = r.tempoLibero;
    u.giorniPersonalizzato = r.giorniPersonalizzato;
    u.importoPersonalizzato = r.importoPersonalizzato;
    u.cliente = r.proprietario;
    u.cellulare = r.telefono;
    u.altro = r.nota;
    // The price breakdown is filled in only when the receipt-detail setting is on; otherwise
    // u.dettaglio keeps its default.
    if (imp.leggi(chiavi::Dettaglio_prezzo_ricevuta)) u.dettaglio = r.conteggio.passi();
    // The A6 layout returns at once: it has no logo, no logoMancante and no cash-machine line,
    // even when the cash setting is on.
    if (r.a6) {
        fatta.documento = rp::uscitaA6(stile(), t, u);
        return fatta;
    }
    // The logo is tried only for automatic thermal printing. It is Logo.bmp in the data folder. If
    // that path is not a regular file, the receipt is laid out without the logo and the path is
    // handed back in logoMancante.
    if (imp.leggi(chiavi::Logo_ricevuta_si_no) && r.stampaAutomatica) {
        u.percorsoLogo = QDir(m_contesto.cartellaDati).filePath(QStringLiteral("Logo.bmp"));
        u.logo = QFileInfo(u.percorsoLogo).isFile();
        if (!u.logo) fatta.logoMancante = u.percorsoLogo;
    }
    fatta.documento = rp::uscitaTermica(stile(), t, u);
    // a reprint must not ask the machine to take the same money again
    if (imp.leggi(chiavi::Cassa_Si_No) && !r.ristampa)
        fatta.lineaCassa = rp::lineaCassaAutomatica(s.costoTotale() - r.giaPagato);
    return fatta;
}
