/*
 * Turns failures of the database into `ErroreArchivio` exceptions worded for the operator. The
 * connection constructor picks one of five fixed texts, based on what a lost connection left
 * behind and on whether a write may already be saved. It then passes that text through the plain
 * constructor, so both forms fill `what()`, the message and the detail in the same way.
 * `testoCompleto` joins the message and the detail for display.
 */
#include "archivio/errore_archivio.h"

namespace {

// With `Integro`, and with any value besides `Ripristinato` and `Irraggiungibile`, both flags are
// ignored and the generic failure text is returned.
QString testoCollegamento(ErroreArchivio::Collegamento collegamento, bool forseSalvata) {
    using C = ErroreArchivio::Collegamento;
    // Never "not done" when it may have been: the operator would write it twice.
    if (collegamento == C::Ripristinato)
        return forseSalvata
                   ? QStringLiteral(
                         "IL COLLEGAMENTO ALL'ARCHIVIO CONDIVISO SI E' INTERROTTO MENTRE L'OPERAZIONE VENIVA "
                         "SALVATA ED E' STATO RIPRISTINATO. CONTROLLARE SE L'OPERAZIONE RISULTA REGISTRATA "
                         "PRIMA DI RIPETERLA.")
                   : QStringLiteral(
                         "IL COLLEGAMENTO ALL'ARCHIVIO CONDIVISO SI E' INTERROTTO ED E' STATO RIPRISTINATO. "
                         "L'OPERAZIONE NON E' STATA ESEGUITA: RIPETERLA.");
    if (collegamento == C::Irraggiungibile)
        return forseSalvata
                   ? QStringLiteral(
                         "IL COLLEGAMENTO ALL'ARCHIVIO CONDIVISO SI E' INTERROTTO MENTRE L'OPERAZIONE VENIVA "
                         "SALVATA E L'ARCHIVIO NON E' RAGGIUNGIBILE. QUANDO TORNERA' DISPONIBILE, "
                         "CONTROLLARE SE L'OPERAZIONE RISULTA REGISTRATA PRIMA DI RIPETERLA.")
                   : QStringLiteral(
                         "L'ARCHIVIO CONDIVISO NON E' RAGGIUNGIBILE. L'OPERAZIONE NON E' STATA ESEGUITA: "
                         "RIPETERLA QUANDO IL SERVER SARA' DI NUOVO DISPONIBILE.");
    return QStringLiteral("ERRORE NELL'ARCHIVIO: OPERAZIONE NON RIUSCITA.");
}

}  // namespace

// `what()` is the message, a space and the detail. When the detail is empty, it ends in a trailing
// space.
ErroreArchivio::ErroreArchivio(const QString& messaggio, const QString& dettaglio)
    : std::runtime_error((messaggio + QLatin1Char(' ') + dettaglio).toStdString()),
      m_messaggio(messaggio),
      m_dettaglio(dettaglio) {}

// A delegating constructor cannot also initialise members, so the connection state and
// `forseSalvata` are assigned in the body, over their defaults (`Integro`, false).
ErroreArchivio::ErroreArchivio(Collegamento collegamento, bool forseSalvata, const QString& dettaglio)
    : ErroreArchivio(testoCollegamento(collegamento, forseSalvata), dettaglio) {
    m_collegamento = collegamento;
    m_forseSalvata = forseSalvata;
}

// An empty detail gives the bare message; otherwise the detail follows after a blank line.
QString ErroreArchivio::testoCompleto() const {
    return m_dettaglio.isEmpty() ? m_messaggio : m_messaggio + QStringLiteral("\n\n") + m_dettaglio;
}
