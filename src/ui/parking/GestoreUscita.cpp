#include "parking/GestoreUscita.h"
#include "parking/convenzioni_sql.h"

#include "archivio/database.h"
#include "common/date_italiane.h"
#include "common/messaggi.h"
#include "common/orologio.h"
#include "config/impostazioni.h"
#include "parking/PannelloTariffe.h"
#include "parking/filtro_Uscito_Pagato.h"
#include "parking/ingresso.h"
#include "parking/parcheggio_sql.h"
#include "parking/uscite_sql.h"
#include "printing/ricevute.h"
#include "shell/programma.h"

using Icona = ServizioMessaggi::Icona;

GestoreUscita::GestoreUscita(Programma& programma, ServizioRicevute& ricevute, PannelloTariffe& tariffe,
                             QWidget* finestra)
    : QObject(finestra),
      m_programma(programma),
      m_ricevute(ricevute),
      m_tariffe(tariffe),
      m_finestra(finestra) {}

void GestoreUscita::avvisa(const QString& titolo, const QString& testo, int icona) {
    m_programma.messaggi.avvisa(titolo, testo, static_cast<Icona>(icona));
}

void GestoreUscita::controllaCambioInGiornaliero(const Soggiorno& s, const QString& tipoSelezionato) {
    if (s.uscito) return;
    const Impostazioni& imp = m_programma.impostazioni;
    const QDateTime entrata = s.entrata();
    const QDateTime adesso = m_programma.orologio.adesso();
    try {
        const QString domanda = tariffe::domandaCambioInGiornaliero(
            s.tipoAssistenza, tipoSelezionato, entrata, adesso,
            imp.leggi(chiavi::ore_cambio_parcheggio_orario_in_giornaliero));
        if (!domanda.isEmpty() &&
            m_programma.messaggi.chiedi(QString::fromLatin1(cartella_dati::kDidascaliaProdotto), domanda,
                                        Icona::Informazione,
                                        ServizioMessaggi::Risposta::No) == ServizioMessaggi::Risposta::Si) {
            parcheggio_sql::cambiaTipo(m_programma.archivio, s.conta, ingresso::kGiornaliero);
            emit soggiornoCambiato(s.conta);
            return;
        }
        if (imp.leggi(chiavi::sforamento_attivo)) {
            const QString messaggio = tariffe::cambioAutomaticoInGiornaliero(
                s.tipoAssistenza, entrata, adesso, imp.leggi(chiavi::quanto_sforo));
            if (!messaggio.isEmpty()) {
                parcheggio_sql::cambiaTipo(m_programma.archivio, s.conta, ingresso::kGiornaliero);
                emit soggiornoCambiato(s.conta);
                avvisa(m_programma.titolo(), messaggio, int(Icona::Nessuna));
            }
        }
    } catch (const ErroreArchivio& e) {
        avvisa(m_programma.titolo(), e.testoCompleto(), int(Icona::Errore));
    }
}

bool GestoreUscita::esci(qint64 conta, const OpzioniStampa& stampa) {
    const Impostazioni& imp = m_programma.impostazioni;
    std::optional<Soggiorno> s;
    uscita::Contesto contesto;
    try {
        s = uscite_sql::soggiorno(m_programma.archivio, conta);
        if (!s || (s->uscito && s->pagato)) return false;
        if (const qint64 id = ingresso::idConvenzione(s->tipoAssistenza)) {
            if (const auto conv = convenzioni_sql::una(m_programma.archivio, id)) {
                contesto.tempoConvenzione = conv->tempo;
                contesto.prezzoSforamento = conv->sforamento;
            }
        }
    } catch (const ErroreArchivio& e) {
        avvisa(m_programma.titolo(), e.testoCompleto(), int(Icona::Errore));
        return false;
    }
    QString errore;
    const auto pannello = m_tariffe.leggi(&errore);
    if (!pannello) {
        avvisa(m_programma.titolo(), errore, int(Icona::Errore));
        return false;
    }
    contesto.soggiorno = *s;
    contesto.pannello = *pannello;
    contesto.regole = {imp.leggi(chiavi::Scelta_Tolleranza_si_no),
                       Importo::daTestoOZero(imp.leggi(chiavi::cifra_speciale))};
    contesto.adesso = m_programma.orologio.adesso();
    contesto.fineNotte =
        date_italiane::leggiOra(imp.leggi(chiavi::notturno_limite_sforo)).value_or(QTime(8, 0));
    contesto.oreMassime = imp.leggi(chiavi::limite_max);

    const auto proposta = uscita::proposta(contesto, &errore);
    if (!proposta) {
        avvisa(m_programma.titolo(), errore, int(Icona::Errore));
        return false;
    }
    if (!proposta->avviso.isEmpty()) avvisa(m_programma.titolo(), proposta->avviso, int(Icona::Avviso));

    // a custom amount already recorded may be changed only by the administrator
    const bool bloccato = proposta->genere == uscita::Genere::Personalizzato &&
                          !m_programma.sessione.amministratore && !proposta->importo.zero();
    const QString veicolo = s->marca + QLatin1Char(' ') + s->modello + QStringLiteral(" (") +
                            s->targa.toUpper() + QLatin1Char(')');
    filtro_Uscito_Pagato dialogo(veicolo, *proposta, imp.leggi(chiavi::N_Ricevute_Uscita), bloccato,
                                 m_finestra);
    std::variant<uscita::Risultato, uscita::Rifiuto> esito;
    for (;;) {
        // an hourly exit needs no input: it confirms by itself
        if (!proposta->confermaAutomatica && dialogo.exec() != QDialog::Accepted) return false;
        esito = uscita::conferma(contesto, *proposta, dialogo.scelte());
        if (std::holds_alternative<uscita::Risultato>(esito)) break;
        const auto& rifiuto = std::get<uscita::Rifiuto>(esito);
        if (!rifiuto.messaggio.isEmpty()) avvisa(rifiuto.titolo, rifiuto.messaggio, int(Icona::Informazione));
        if (proposta->confermaAutomatica) return false;
    }
    const auto& r = std::get<uscita::Risultato>(esito);
    const bool birilli = imp.leggi(chiavi::SI_Birillo);
    bool birilloLiberato = false;
    try {
        birilloLiberato = uscite_sql::scriviUscita(m_programma.archivio, conta, r, m_tariffe.tipoPagamento(),
                                                   contesto.adesso.date(), birilli);
    } catch (const ErroreArchivio& e) {
        avvisa(m_programma.titolo(),
               QStringLiteral("ATTENZIONE!! L'USCITA NON E' STATA REGISTRATA.\n") + e.testoCompleto(),
               int(Icona::Errore));
        return false;
    }
    if (!r.avviso.isEmpty()) avvisa(QStringLiteral("Controllo Tempo di Sosta"), r.avviso, int(Icona::Avviso));
    // a vehicle of an earlier day going out without its cone: said, and it goes out all the same
    if (birilli && r.uscita && !birilloLiberato && s->data < contesto.adesso.date() &&
        (proposta->genere == uscita::Genere::Orario || proposta->genere == uscita::Genere::Speciale))
        avvisa(QStringLiteral("CONTROLLO BIRILLO"),
               QStringLiteral("ATTENZIONE!! NUMERO BIRILLO NON TROVATO, E STATO PROBABILMENTE CANCELLA\n"
                              "FARO' COMUNQUE USCIRE IL VEICOLO!!"),
               int(Icona::Errore));
    if (stampa.automatica) {
        RichiestaRicevutaUscita ricevuta;
        try {
            ricevuta.soggiorno = uscite_sql::soggiorno(m_programma.archivio, conta).value_or(*s);
            if (const auto scheda = parcheggio_sql::anagrafica(m_programma.archivio, conta)) {
                ricevuta.proprietario = scheda->nome;
                ricevuta.telefono = scheda->telefono;
                ricevuta.nota = scheda->altro;
            }
        } catch (const ErroreArchivio&) {
            ricevuta.soggiorno = *s;  // the stay is written; the receipt shows what is known
        }
        ricevuta.a6 = imp.leggi(chiavi::A6);
        ricevuta.copie =
            proposta->confermaAutomatica ? imp.leggi(chiavi::N_Ricevute_Uscita) : dialogo.copie();
        ricevuta.giorni = r.giorni;
        ricevuta.pagato = r.pagato;
        ricevuta.testoAggiuntivo = proposta->testoRicevuta;
        ricevuta.pannello = *pannello;
        ricevuta.stampaAutomatica = stampa.automatica;
        ricevuta.tagliaRicevuta = stampa.taglia;
        ricevuta.tempoTrascorso = proposta->testoGiorni;
        ricevuta.tempoLibero = proposta->tempoLibero;
        ricevuta.giorniPersonalizzato = r.giorni;
        ricevuta.importoPersonalizzato = dialogo.scelte().importo;
        const QString linea = m_ricevute.ricevutaUscita(ricevuta);
        if (!linea.isEmpty()) emit lineaCassaAutomatica(linea);
    }
    emit soggiornoCambiato(conta);
    return true;
}

bool GestoreUscita::annulla(qint64 conta) {
    const QDate oggi = m_programma.orologio.oggi();
    try {
        QDate pagato;
        if (!uscite_sql::annullabile(m_programma.archivio, conta, oggi, &pagato)) {
            avvisa(QStringLiteral("ANNULLA USCITA"),
                   QStringLiteral(
                       "IMPOSSIBILE ANNULLARE L'USCITA, OPERAZIONE POSSIBILE NEL SOLO GIORNO DI USCITA : ") +
                       date_italiane::formatoData(pagato),
                   int(Icona::Errore));
            return false;
        }
        if (m_programma.messaggi.chiedi(QString::fromLatin1(cartella_dati::kDidascaliaProdotto),
                                        QStringLiteral("CONFERMI L'ANNULLAMENTO DELL'USCITA? \n"),
                                        Icona::Informazione,
                                        ServizioMessaggi::Risposta::No) != ServizioMessaggi::Risposta::Si)
            return false;
        uscite_sql::annullaUscita(m_programma.archivio, conta, oggi);
    } catch (const ErroreArchivio& e) {
        avvisa(m_programma.titolo(), e.testoCompleto(), int(Icona::Errore));
        return false;
    }
    emit soggiornoCambiato(conta);
    return true;
}

void GestoreUscita::cambiaPagamento(qint64 conta, const QString& tipo) {
    try {
        uscite_sql::cambiaTipoPagamento(m_programma.archivio, conta, tipo);
    } catch (const ErroreArchivio& e) {
        avvisa(m_programma.titolo(), e.testoCompleto(), int(Icona::Errore));
        return;
    }
    emit soggiornoCambiato(conta);
}

void GestoreUscita::ristampa(qint64 conta, const OpzioniStampa& stampa) {
    if (m_programma.messaggi.chiedi(QString::fromLatin1(cartella_dati::kDidascaliaProdotto),
                                    QStringLiteral("CONFERMI LA STAMPA? \n"), Icona::Informazione,
                                    ServizioMessaggi::Risposta::No) != ServizioMessaggi::Risposta::Si)
        return;
    const Impostazioni& imp = m_programma.impostazioni;
    try {
        const auto s = uscite_sql::soggiorno(m_programma.archivio, conta);
        if (!s) return;
        QString errore;
        const auto pannello = m_tariffe.leggi(&errore);
        if (!pannello) {
            avvisa(m_programma.titolo(), errore, int(Icona::Errore));
            return;
        }
        if (s->pagato) {
            RichiestaRicevutaUscita r;
            r.soggiorno = *s;
            r.a6 = imp.leggi(chiavi::A6);
            r.copie = 2;
            r.giorni = 1 + int(s->data.daysTo(m_programma.orologio.oggi()));
            r.pagato = false;
            r.pannello = *pannello;
            r.stampaAutomatica = stampa.automatica;
            r.tagliaRicevuta = stampa.taglia;
            m_ricevute.ricevutaUscita(r);
        } else {
            const bool birilli = imp.leggi(chiavi::SI_Birillo);
            RichiestaRicevutaIngresso r;
            r.soggiorno = *s;
            r.birillo = birilli ? s->birillo : QString();
            r.ristampa = true;
            r.pannello = *pannello;
            m_ricevute.ricevutaIngresso(r);
        }
    } catch (const ErroreArchivio& e) {
        avvisa(m_programma.titolo(), e.testoCompleto(), int(Icona::Errore));
    }
}
