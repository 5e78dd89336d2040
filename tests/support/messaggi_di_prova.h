#pragma once

#include "common/messaggi.h"

#include <QStringList>
#include <deque>
#include <functional>
#include <vector>

// Records every message shown and answers the questions from a script.
// A question with no scripted answer fails the test.
class MessaggiDiProva final : public ServizioMessaggi {
  public:
    struct Messaggio {
        QString titolo;
        QString testo;
        Icona icona;
        bool domanda;
        Risposta predefinita;
    };

    void avvisa(const QString& titolo, const QString& testo, Icona icona) override;
    Risposta chiedi(const QString& titolo, const QString& testo, Icona icona, Risposta predefinita) override;
    Risposta chiediTreVie(const QString& titolo, const QString& testo, Icona icona) override {
        return chiedi(titolo, testo, icona, Risposta::Annulla);
    }
    std::optional<QString> chiediTesto(const QString& titolo, const QString& testo, bool nascosto) override;
    void notifica(const QString& testo) override { m_notifiche << testo; }

    void rispondi(Risposta risposta) { m_risposte.push_back(risposta); }
    // The text typed in the next input box; nothing means "Annulla".
    void scrivi(const std::optional<QString>& testo) {
        m_testi.emplace_back(testo.has_value(), testo.value_or(QString()));
    }
    // Run while each message is up, as a real box would take the activation.
    void mentreMostra(std::function<void()> azione) { m_mentreMostra = std::move(azione); }
    const QStringList& notifiche() const { return m_notifiche; }
    const std::vector<Messaggio>& mostrati() const { return m_mostrati; }
    QStringList testi() const;
    void svuota() { m_mostrati.clear(); }

  private:
    std::vector<Messaggio> m_mostrati;
    std::deque<Risposta> m_risposte;
    std::deque<std::pair<bool, QString>> m_testi;  // (typed, text)
    QStringList m_notifiche;
    std::function<void()> m_mentreMostra;
};
