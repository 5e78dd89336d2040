// The administrator's consent asked of another user, on both engines: empty or
// cancelled stops quietly, a wrong password is refused, told and journalled with
// what was asked, and the guarded action is not done; the right one lets it
// through with no entry beyond the action's own.
#include "common/orologio_di_sistema.h"
#include "config/impostazioni.h"
#include "registro/registro_sql.h"
#include "shell/consenso_amministratore.h"
#include "shell/programma.h"
#include "shell/utenti_scritture.h"
#include "subscribers/abbonamenti_sql.h"
#include "subscribers/correzione_mezzo.h"
#include "subscribers/pagamenti_rette.h"
#include "support/abbonati_di_prova.h"
#include "support/archivio_di_prova.h"
#include "support/messaggi_di_prova.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// Each test runs once per database engine. SetUp gives the administrator a known password and
// builds a Programma whose session is MARIO without administrator rights, so
// consensoAmministratore has to ask.
class ConsensoAmministratore : public SuEntrambiIMotori {
  protected:
    void SetUp() override {
        SuEntrambiIMotori::SetUp();
        // If the base set-up skipped the engine or failed, db() cannot be used, so nothing more is
        // prepared.
        if (IsSkipped() || HasFatalFailure()) return;
        // This is the password the consent is checked against; "Capo2026" is the right answer in
        // both tests.
        utenti_sql::impostaPassword(db(), QStringLiteral("administrator"), QStringLiteral("Capo2026"));
        // The journal records these two values as station and operator; the first test checks them
        // on the denial entry.
        db().impostaAutore(QStringLiteral("CASSA-1"), QStringLiteral("MARIO"));
        m_impostazioni = std::make_unique<Impostazioni>(prova().cartella());
        m_programma = std::make_unique<Programma>(Programma{db(),
                                                            *m_impostazioni,
                                                            m_messaggi,
                                                            m_orologio,
                                                            prova().cartella(),
                                                            {QStringLiteral("GARAGE"), {}},
                                                            Sessione{QStringLiteral("MARIO"), false}});
    }
    // The journal entries written after entry `dopo`.
    std::vector<registro_sql::Voce> vociDopo(qint64 dopo) {
        // Reads the whole journal with an empty filter and keeps entries whose id is above `dopo`,
        // so it relies on new entries getting larger ids.
        std::vector<registro_sql::Voce> nuove;
        for (const auto& v : registro_sql::voci(db(), {}))
            if (v.id > dopo) nuove.push_back(v);
        return nuove;
    }

    OrologioDiSistema m_orologio;
    MessaggiDiProva m_messaggi;
    std::unique_ptr<Impostazioni> m_impostazioni;
    std::unique_ptr<Programma> m_programma;
};

TEST_P(ConsensoAmministratore, ChiestoAgliAltriUtentiEPasswordErrataNelRegistro) {
    const QString richiesta = QStringLiteral("Eliminazione della tessera 0007 (ROSSI), saldo 5,00");
    // The last journal id before any prompt; every later check counts only what comes after it.
    const qint64 inizio = registro_sql::testa(db()).ultima;
    m_messaggi.scrivi(QString());  // empty: cancelled quietly
    EXPECT_FALSE(consensoAmministratore(*m_programma, richiesta));
    m_messaggi.scrivi(std::nullopt);  // "Annulla"
    EXPECT_FALSE(consensoAmministratore(*m_programma, richiesta));
    // Neither an empty answer nor a cancel writes a journal entry.
    EXPECT_TRUE(vociDopo(inizio).empty());

    m_messaggi.scrivi(QStringLiteral("sbagliata"));
    EXPECT_FALSE(consensoAmministratore(*m_programma, richiesta));
    m_messaggi.scrivi(QStringLiteral("Capo2026"));
    EXPECT_TRUE(consensoAmministratore(*m_programma, richiesta));
    // Password prompts are questions, so only the notices are collected: the wrong password gives
    // exactly one, and the right one gives none.
    QStringList avvisi;
    for (const auto& m : m_messaggi.mostrati())
        if (!m.domanda) avvisi << m.testo;
    EXPECT_EQ(avvisi, QStringList{"PASSORD ERRATA!!"});
    // The first message shown is the first password prompt, carrying the consent's title.
    EXPECT_EQ(m_messaggi.mostrati().front().titolo, QStringLiteral("OPERAZIONE DA AMMINISTRATORE"));

    // the wrong password only, with who typed it and what for
    const auto voci = vociDopo(inizio);
    // Four prompts were answered, but only the wrong password left an entry.
    ASSERT_EQ(voci.size(), 1u);
    EXPECT_EQ(voci[0].azione, QStringLiteral("Consenso dell'amministratore negato"));
    EXPECT_EQ(voci[0].oggetto, richiesta);
    EXPECT_EQ(voci[0].motivo, QStringLiteral("password errata"));
    EXPECT_EQ(voci[0].operatore, QStringLiteral("MARIO"));
    EXPECT_EQ(voci[0].postazione, QStringLiteral("CASSA-1"));
    // The journal's own check still passes after the denial was appended.
    EXPECT_EQ(registro_sql::verifica(db()), std::nullopt);

    m_programma->sessione.amministratore = true;  // never asked
    // With an administrator session the call returns true without prompting, so no queued answer
    // is used and no entry is written.
    EXPECT_TRUE(consensoAmministratore(*m_programma, richiesta));
    EXPECT_EQ(vociDopo(inizio).size(), 1u);
}

// An expiry moved without a payment, the correction that asks for the consent.
TEST_P(ConsensoAmministratore, LaCorrezioneDellaScadenzaAspettaLaPasswordGiusta) {
    const QDate scadenza(2026, 12, 31);
    const qint64 cliente = abbonati_di_prova::cliente(db(), QStringLiteral("ROSSI"));
    // A vehicle for ROSSI expiring on 2026-12-31, inserted without the flag set, so there is a
    // record to correct.
    const qint64 id = pagamenti_rette::inserisciVeicolo(
                          db(), abbonati_di_prova::mezzo(cliente, QStringLiteral("AB123CD"), scadenza), false,
                          QDateTime(QDate(2026, 12, 1), QTime(9, 0)))
                          .mezzo.id;
    struct Caso {
        const char* nome;
        QString password;
        bool scritto;
        QStringList azioniAttese;
    };
    // The wrong password differs from the right one only in its first letter's case, so the check
    // is case-sensitive.
    const Caso casi[] = {
        {"password errata", QStringLiteral("capo2026"), false, {"Consenso dell'amministratore negato"}},
        {"password giusta", QStringLiteral("Capo2026"), true, {"Abbonamento modificato"}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // The record is read again in each round; since the refused round leaves it unchanged,
        // both rounds move 2026-12-31 to 2027-01-31.
        const abbonati::Mezzo prima = *abbonamenti_sql::mezzo(db(), id);
        abbonati::Mezzo dopo = prima;
        dopo.scadenza = prima.scadenza.addMonths(1);
        const qint64 inizio = registro_sql::testa(db()).ultima;
        m_messaggi.scrivi(c.password);
        // The return value says whether the correction was written, and the stored expiry must
        // match it.
        EXPECT_EQ(correzione_mezzo::scrivi(*m_programma, prima, dopo), c.scritto);
        EXPECT_EQ(abbonamenti_sql::mezzo(db(), id)->scadenza, c.scritto ? dopo.scadenza : prima.scadenza);
        QStringList azioni;
        for (const auto& v : vociDopo(inizio)) azioni << v.azione;
        // A refusal journals only the denial, and a success journals only the modification, with
        // no separate consent entry.
        EXPECT_EQ(azioni, c.azioniAttese);
    }
}

SU_ENTRAMBI_I_MOTORI(ConsensoAmministratore);

}  // namespace
