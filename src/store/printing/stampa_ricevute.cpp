/*
 * Builds and prints the entry and exit receipts of the parking, and writes the line for the
 * automatic cash machine. Each document is built from the request's stay plus a style and a set of
 * tariffs. The style comes from the settings and the company header; the tariffs come from the
 * panel, the auxiliary tariffs and the conventions. A build can throw ErroreArchivio, which the
 * public methods show before printing nothing. With two printers configured, the entry or exit
 * printer is selected before sending. Print and cash-file failures end in a warning to the
 * operator.
 */
#include "printing/stampa_ricevute.h"
#include "parking/convenzioni_sql.h"

#include "archivio/database.h"
#include "common/messaggi.h"
#include "common/orologio.h"
#include "config/impostazioni.h"
#include "parking/ingresso.h"
#include "parking/parcheggio_sql.h"
#include "shell/programma.h"
#include "shell/routine_archivio.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

using Icona = ServizioMessaggi::Icona;
namespace rp = ricevute_parcheggio;

namespace {

// These category letters never look up an auxiliary tariff (see `tariffe`). The letter is compared
// trimmed and in upper case, so " p" matches.
bool letteraFissa(const QString& lettera) {
    static const QStringList kFisse{QStringLiteral("P"), QStringLiteral("M"), QStringLiteral("G"),
                                    QStringLiteral("X"), QStringLiteral("S"), QStringLiteral("C")};
    return kFisse.contains(lettera.trimmed().toUpper());
}

// Example: "Fiat", "Panda", "ab123cd" gives "Fiat Panda (AB123CD)".
QString veicoloDelTabellone(const Soggiorno& s) {
    return s.marca + QLatin1Char(' ') + s.modello + QStringLiteral(" (") + s.targa.toUpper() +
           QLatin1Char(')');
}

}  // namespace

RicevuteParcheggio::RicevuteParcheggio(Programma& programma, DestinazioneStampa& destinazione)
    : m_programma(programma), m_destinazione(destinazione) {}

rp::Stile RicevuteParcheggio::stile() {
    const Impostazioni& imp = m_programma.impostazioni;
    rp::Stile s;
    for (int i = 0; i < 4; ++i) s.intestazione[size_t(i)] = leggi_riga_ditta(m_programma.archivio, i + 1);
    s.carattere = imp.leggi(chiavi::Font_mio);
    s.birilli = imp.leggi(chiavi::SI_Birillo);
    s.larghezzaCodice = imp.leggi(chiavi::posizione_bar_code);
    s.nomeCategoria = imp.leggi(chiavi::Tipo_Veicolo_si_no);
    // A setting that is not a valid amount gives zero.
    s.cifraSpeciale = Importo::daTestoOZero(imp.leggi(chiavi::cifra_speciale));
    s.notteComeGiorno = imp.leggi(chiavi::Uguale);
    s.mostraChiusura = imp.leggi(chiavi::Chiusura_Mostra);
    s.testoChiusura = imp.leggi(chiavi::Chiusura);
    s.testoFinale = imp.leggi(chiavi::Aggiungo_il_testo);
    s.auguri = m_auguri;
    // With no price list stored, `copieIngresso` keeps the style's default.
    if (const auto listino = parcheggio_sql::listino(m_programma.archivio))
        s.copieIngresso = listino->copieIngresso;
    return s;
}

rp::Tariffe RicevuteParcheggio::tariffe(const Soggiorno& soggiorno, const tariffe::Pannello& pannello,
                                        bool conAusiliaria, std::optional<Convenzione> convenzione) {
    rp::Tariffe t;
    t.tipo = soggiorno.tipoAssistenza.trimmed();
    t.pannello = pannello;
    // The first auxiliary tariff whose letter equals the stay's (trimmed, case ignored) is taken.
    // When none matches, `ausiliaria` stays unset.
    if (conAusiliaria && !letteraFissa(soggiorno.tipo)) {
        for (const TariffaAusiliaria& a : parcheggio_sql::tariffeAusiliarie(m_programma.archivio))
            if (a.lettera.compare(soggiorno.tipo.trimmed(), Qt::CaseInsensitive) == 0) {
                t.ausiliaria = std::make_pair(a.primaOra, a.oreSuccessive);
                break;
            }
    }
    // When the convention cannot be found, its name and amount stay unset and the receipt is built
    // without them.
    if (ingresso::eInConvenzione(t.tipo)) {
        // the exit hands over the convention it read; the entry receipts read it here
        if (!convenzione)
            convenzione = convenzioni_sql::una(m_programma.archivio, ingresso::idConvenzione(t.tipo));
        if (convenzione) {
            t.nomeConvenzione = convenzione->nome;
            t.importoConvenzione = convenzione->importo;
        }
    }
    return t;
}

DocumentoStampa RicevuteParcheggio::documentoIngresso(const RichiestaRicevutaIngresso& r) {
    const Soggiorno& s = r.soggiorno;
    rp::Ingresso i;
    i.oggi = m_programma.orologio.oggi();
    i.birillo = r.birillo;
    i.oraEntrata = s.oraEntrata;
    i.categoria = descrivi_categoria(m_programma.archivio, s.tipo);
    // A reprint has no owner, phone or note and no auxiliary tariff. In ricevutaIngresso it also
    // keeps the printer already selected.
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
    // `stile()` is read for each document, so settings changed meanwhile show on the next receipt.
    return r.a6 ? rp::ingressoA6(stile(), t, i) : rp::ingressoTermico(stile(), t, i);
}

DocumentoStampa RicevuteParcheggio::documentoUscita(const RichiestaRicevutaUscita& r) {
    const Soggiorno& s = r.soggiorno;
    const Impostazioni& imp = m_programma.impostazioni;
    const rp::Tariffe t = tariffe(s, r.pannello, false, r.convenzione);
    const bool personalizzato = t.tipo == ingresso::kPersonalizzato;
    rp::Uscita u;
    u.oggi = m_programma.orologio.oggi();
    u.veicolo = veicoloDelTabellone(s);
    u.oraEntrata = s.oraEntrata;
    u.oraUscita = s.oraUscita;
    u.tempo = s.tempo;
    u.costo = s.costo;
    u.uscito = s.uscito;
    u.copie = r.copie;
    // Conventions print the elapsed time; other tariffs print the number of days.
    u.giorniOTempo = ingresso::eInConvenzione(t.tipo) ? r.tempoTrascorso : QString::number(r.giorni);
    // The paid mark is printed only for the custom tariff.
    u.pagato = personalizzato && r.pagato;
    u.categoria = descrivi_categoria(m_programma.archivio, s.tipo);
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
    // A6 exit receipts skip the logo and its check.
    if (r.a6) return rp::uscitaA6(stile(), t, u);
    // The logo is used only when the setting asks for it and the print is automatic. A missing
    // Logo.bmp in the data folder gives a warning, and the receipt prints without it.
    if (imp.leggi(chiavi::Logo_ricevuta_si_no) && r.stampaAutomatica) {
        u.percorsoLogo = QDir(m_programma.cartellaDati).filePath(QStringLiteral("Logo.bmp"));
        u.logo = QFileInfo(u.percorsoLogo).isFile();
        if (!u.logo)
            m_programma.messaggi.avvisa(m_programma.titolo(),
                                        QStringLiteral("LOGO NON TROVATO: ") +
                                            QDir::toNativeSeparators(u.percorsoLogo) +
                                            QStringLiteral("\nLA RICEVUTA SARA' STAMPATA SENZA LOGO."),
                                        Icona::Avviso);
    }
    return rp::uscitaTermica(stile(), t, u);
}

void RicevuteParcheggio::ricevutaIngresso(const RichiestaRicevutaIngresso& richiesta) {
    DocumentoStampa documento;
    try {
        // The document is built before any printer is chosen, so a failed archive read shows the
        // error and prints nothing.
        documento = documentoIngresso(richiesta);
    } catch (const ErroreArchivio& e) {
        m_programma.mostraErrore(e);
        return;
    }
    if (!richiesta.ristampa) scegliStampante(true);
    invia(documento);
}

QString RicevuteParcheggio::ricevutaUscita(const RichiestaRicevutaUscita& richiesta) {
    DocumentoStampa documento;
    try {
        documento = documentoUscita(richiesta);
    } catch (const ErroreArchivio& e) {
        m_programma.mostraErrore(e);
        return QString();
    }
    scegliStampante(false);
    invia(documento);
    // The cash line is written only for non-A6 receipts with the cash machine setting on. An empty
    // line from lineaCassaAutomatica writes no file. The line is returned even when writing the
    // file failed, which only warns.
    if (richiesta.a6 || !m_programma.impostazioni.leggi(chiavi::Cassa_Si_No)) return QString();
    const QString linea = rp::lineaCassaAutomatica(richiesta.soggiorno.costo);
    if (!linea.isEmpty()) scriviFileCassa(linea);
    return linea;
}

void RicevuteParcheggio::stampa(const DocumentoStampa& documento) {
    invia(documento);
}

bool RicevuteParcheggio::selezionaStampante(const QString& nome) {
    // An empty name, meaning the default printer, is always accepted. An unknown name is refused
    // and the current printer stays. The callback fires only on an actual change.
    if (!nome.isEmpty() && !m_destinazione.esiste(nome)) return false;
    if (nome != m_stampante) {
        m_stampante = nome;
        if (stampanteCambiata) stampanteCambiata(nome);
    }
    return true;
}

void RicevuteParcheggio::scegliStampante(bool ingresso) {
    const Impostazioni& imp = m_programma.impostazioni;
    // Without the two-printer setting, or with an empty name configured, the current printer is
    // kept as it is.
    if (!imp.leggi(chiavi::Stampante_doppia)) return;
    const QString nome = imp.leggi(ingresso ? chiavi::Stampante_entrata : chiavi::Stampante_Uscita).trimmed();
    if (nome.isEmpty() || selezionaStampante(nome)) return;
    m_programma.messaggi.avvisa(m_programma.titolo(),
                                QStringLiteral("LA STAMPANTE \"") + nome +
                                    QStringLiteral("\" NON E' DISPONIBILE.\nLA RICEVUTA VA ALLA STAMPANTE ") +
                                    (m_stampante.isEmpty() ? QStringLiteral("PREDEFINITA") : m_stampante) +
                                    QLatin1Char('.'),
                                Icona::Avviso);
}

void RicevuteParcheggio::invia(const DocumentoStampa& documento) {
    QString errore;
    // On failure, the destination's error text is appended to the warning.
    if (m_destinazione.stampa(documento, m_stampante, &errore)) return;
    m_programma.messaggi.avvisa(m_programma.titolo(),
                                QStringLiteral("ATTENZIONE!! LA STAMPA NON E' RIUSCITA.\n") + errore,
                                Icona::Errore);
}

void RicevuteParcheggio::scriviFileCassa(const QString& linea) {
    // QSaveFile writes to a temporary file and replaces payment.txt only on commit, so a failed
    // write leaves the previous file whole.
    QSaveFile file(QDir(m_programma.cartellaDati).filePath(QStringLiteral("payment.txt")));
    if (file.open(QIODevice::WriteOnly)) {
        // Each write replaces the whole file with one line ending in CR LF.
        file.write(linea.toLatin1() + "\r\n");  // the machine reads ANSI text, as it always has
        if (file.commit()) return;
    }
    m_programma.messaggi.avvisa(
        m_programma.titolo(),
        QStringLiteral("ATTENZIONE!! IMPOSSIBILE SCRIVERE IL FILE PER LA CASSA AUTOMATICA:\n") +
            file.errorString(),
        Icona::Errore);
}
