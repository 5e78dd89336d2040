/*
 * Scripted message service for tests: every box shown is appended to one record, while questions
 * and text prompts take their answers from two separate queues in the order the test filled them;
 * a missing answer fails the test but lets it go on.
 */
#include "support/messaggi_di_prova.h"

#include <gtest/gtest.h>

void MessaggiDiProva::avvisa(const QString& titolo, const QString& testo, Icona icona) {
    m_mostrati.push_back({titolo, testo, icona, false, Risposta::Ok});
    if (m_mentreMostra) m_mentreMostra();
}

// The default is returned only after the failure is recorded, when nothing was queued, so a test
// cannot pass by relying on it silently.
ServizioMessaggi::Risposta MessaggiDiProva::chiedi(const QString& titolo, const QString& testo, Icona icona,
                                                   Risposta predefinita) {
    m_mostrati.push_back({titolo, testo, icona, true, predefinita});
    if (m_risposte.empty()) {
        ADD_FAILURE() << "domanda senza risposta preparata: " << testo.toStdString();
        return predefinita;
    }
    const Risposta r = m_risposte.front();
    m_risposte.pop_front();
    return r;
}

QStringList MessaggiDiProva::testi() const {
    QStringList t;
    for (const Messaggio& m : m_mostrati) t << m.testo;
    return t;
}

// The hidden flag is ignored; the prompt is recorded as a question, and a queued "nothing" comes
// back as nullopt, as Annulla would.
std::optional<QString> MessaggiDiProva::chiediTesto(const QString& titolo, const QString& testo, bool) {
    m_mostrati.push_back({titolo, testo, Icona::Domanda, true, Risposta::Ok});
    if (m_testi.empty()) {
        ADD_FAILURE() << "richiesta di testo senza risposta preparata: " << testo.toStdString();
        return std::nullopt;
    }
    const auto [scritto, testoScritto] = m_testi.front();
    m_testi.pop_front();
    if (!scritto) return std::nullopt;
    return testoScritto;
}
