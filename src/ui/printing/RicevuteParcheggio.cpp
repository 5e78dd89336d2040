/*
 * Implements the desk's receipt service over the shared Programma and a print destination. Each
 * receipt is first composed by a fresh ComposizioneRicevute, and an archive error is shown and
 * stops everything. Then, with two printers configured, the entry or exit printer is selected and
 * the document goes to m_stampante (empty: the system default). An exit receipt also writes its
 * cash line to payment.txt. A failure to print or to write is reported to the operator and undoes
 * nothing.
 */
#include "printing/RicevuteParcheggio.h"

#include "archivio/database.h"
#include "common/messaggi.h"
#include "common/orologio.h"
#include "config/impostazioni.h"
#include "shell/contesto_del_programma.h"
#include "shell/programma.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

using Icona = ServizioMessaggi::Icona;

RicevuteParcheggio::RicevuteParcheggio(Programma& programma, DestinazioneStampa& destinazione)
    : m_programma(programma), m_destinazione(destinazione) {}

void RicevuteParcheggio::impostaAuguri(bool attivo) {
    m_programma.auguri = attivo;
}

bool RicevuteParcheggio::auguri() const {
    return m_programma.auguri;
}

ComposizioneRicevute RicevuteParcheggio::composizione() const {
    // Built on each call, so a change to the greetings switch applies to the next receipt.
    return ComposizioneRicevute(contestoDi(m_programma), m_programma.auguri);
}

void RicevuteParcheggio::ricevutaIngresso(const RichiestaRicevutaIngresso& richiesta) {
    DocumentoStampa documento;
    try {
        documento = composizione().ingresso(richiesta);
    } catch (const ErroreArchivio& e) {
        m_programma.mostraErrore(e);
        return;
    }
    // A reprint keeps the current printer; only a first entry receipt switches to the entry
    // printer.
    if (!richiesta.ristampa) scegliStampante(true);
    invia(documento);
}

QString RicevuteParcheggio::ricevutaUscita(const RichiestaRicevutaUscita& richiesta) {
    ComposizioneRicevute::Uscita ricevuta;
    try {
        ricevuta = composizione().uscita(richiesta);
    } catch (const ErroreArchivio& e) {
        m_programma.mostraErrore(e);
        return QString();
    }
    if (!ricevuta.logoMancante.isEmpty())
        m_programma.messaggi.avvisa(m_programma.titolo(),
                                    QStringLiteral("LOGO NON TROVATO: ") +
                                        QDir::toNativeSeparators(ricevuta.logoMancante) +
                                        QStringLiteral("\nLA RICEVUTA SARA' STAMPATA SENZA LOGO."),
                                    Icona::Avviso);
    scegliStampante(false);
    invia(ricevuta.documento);
    // The cash file is written even when printing failed, since invia only warns.
    if (!ricevuta.lineaCassa.isEmpty()) scriviFileCassa(ricevuta.lineaCassa);
    return ricevuta.lineaCassa;
}

void RicevuteParcheggio::stampa(const DocumentoStampa& documento) {
    invia(documento);
}

QString RicevuteParcheggio::problemaStampante() const {
    if (m_destinazione.esiste(m_stampante)) return QString();
    const QString rimedio = QStringLiteral(
        "\nSCEGLIERE LA STAMPANTE CON \"Scegli Stampante\" OPPURE TOGLIERE \"Stampa Ricevuta\".");
    // Here the destination has not accepted the current name, and an empty name means the system
    // has no default printer.
    if (m_stampante.isEmpty())
        return QStringLiteral("ATTENZIONE!! NESSUNA STAMPANTE PREDEFINITA NEL SISTEMA.") + rimedio;
    return QStringLiteral("ATTENZIONE!! LA STAMPANTE \"") + m_stampante +
           QStringLiteral("\" NON E' DISPONIBILE.") + rimedio;
}

void RicevuteParcheggio::stampanteIniziale() {
    const Impostazioni& imp = m_programma.impostazioni;
    if (imp.leggi(chiavi::Stampante_doppia))
        selezionaStampante(imp.leggi(chiavi::Stampante_Uscita).trimmed());
}

bool RicevuteParcheggio::selezionaStampante(const QString& nome) {
    // An empty name (the system default) is always accepted; any other name must be known to the
    // destination.
    if (!nome.isEmpty() && !m_destinazione.esiste(nome)) return false;
    if (nome != m_stampante) {
        m_stampante = nome;
        // The callback fires only on a real change, so choosing the same printer again leaves the
        // status bar alone.
        if (stampanteCambiata) stampanteCambiata(nome);
    }
    return true;
}

void RicevuteParcheggio::scegliStampante(bool ingresso) {
    const Impostazioni& imp = m_programma.impostazioni;
    // With a single printer, the operator's own choice is never overridden.
    if (!imp.leggi(chiavi::Stampante_doppia)) return;
    const QString nome = imp.leggi(ingresso ? chiavi::Stampante_entrata : chiavi::Stampante_Uscita).trimmed();
    // A blank setting keeps the current printer. An unavailable name keeps it as well, and the
    // warning says where the receipt goes instead, "PREDEFINITA" when none was chosen.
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
    if (m_destinazione.stampa(documento, m_stampante, &errore)) return;
    m_programma.messaggi.avvisa(m_programma.titolo(),
                                QStringLiteral("ATTENZIONE!! LA STAMPA NON E' RIUSCITA.\n") + errore,
                                Icona::Errore);
}

void RicevuteParcheggio::scriviFileCassa(const QString& linea) {
    QSaveFile file(QDir(m_programma.cartellaDati).filePath(QStringLiteral("payment.txt")));
    if (file.open(QIODevice::WriteOnly)) {
        // QSaveFile writes to a temporary file and replaces payment.txt only on commit. toLatin1
        // turns characters outside Latin-1 into '?'.
        file.write(linea.toLatin1() + "\r\n");  // the machine reads ANSI text, as it always has
        if (file.commit()) return;
    }
    // Reached both when the file cannot be opened and when the commit fails; errorString tells
    // which.
    m_programma.messaggi.avvisa(
        m_programma.titolo(),
        QStringLiteral("ATTENZIONE!! IMPOSSIBILE SCRIVERE IL FILE PER LA CASSA AUTOMATICA:\n") +
            file.errorString(),
        Icona::Errore);
}
