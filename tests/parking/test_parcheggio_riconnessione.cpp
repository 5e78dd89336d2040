// The parking window on a shared PostgreSQL archive whose server restarts, or
// stays down for a while: the operator is told, nothing is written twice, and
// the window works again without restarting the program.
#include "archivio/sql.h"
#include "parking/ModelloTabellone.h"
#include "parking/Parcheggio_a_tempo.h"
#include "support/collegamento_di_prova.h"
#include "support/programma_di_prova.h"
#include "support/ricevute_di_prova.h"
#include "support/tastiera_di_prova.h"

#include <gtest/gtest.h>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

namespace {

class ParcheggioSuPostgres : public testing::Test {
  protected:
    void SetUp() override {
        richiediPostgres();
        if (IsSkipped() || HasFatalFailure()) return;
        m_prova = std::make_unique<ProgrammaDiProva>(Sessione{QStringLiteral("ADMINISTRATOR"), true},
                                                     Motore::PostgreSQL);
        m_prova->orologio().imposta(QDateTime(QDate(2026, 12, 10), QTime(9, 41)));
        m_prova->impostazioni().scrivi(chiavi::Festivi_SI_NO, false);
        m_finestra = std::make_unique<Parcheggio_a_tempo>(m_prova->programma(), m_ricevute);
        m_finestra->resize(1400, 800);
        m_finestra->show();
        m_finestra->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_finestra.get()));
    }

    void entraConF6(const QString& targa) {
        if (!m_finestra->isActiveWindow()) {
            m_finestra->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(m_finestra.get()));
        }
        QLineEdit* casella = m_finestra->findChild<QComboBox*>(QStringLiteral("casellaTarga"))->lineEdit();
        casella->setFocus();
        casella->selectAll();
        digita(targa);
        premi(Qt::Key_F6);
    }

    int soste() {
        return sql::valoreSingolo(m_prova->db(), QStringLiteral("SELECT count(*) FROM Auto")).toInt();
    }

    std::unique_ptr<ProgrammaDiProva> m_prova;
    RicevuteDiProva m_ricevute;
    std::unique_ptr<Parcheggio_a_tempo> m_finestra;
};

TEST_F(ParcheggioSuPostgres, LaFinestraLavoraAncoraDopoIlRiavvioDelServer) {
    entraConF6(QStringLiteral("AA111AA"));
    ASSERT_EQ(soste(), 1);

    // restarted between two entries: the next one is done, once
    collegamento_di_prova::interrompi(m_prova->db());
    // The connection was cut just before this entry, so this checks that the entry still goes
    // through with no message shown. It must also be stored exactly once, which the three counts
    // below check.
    entraConF6(QStringLiteral("BB222BB"));
    EXPECT_TRUE(m_prova->messaggi().testi().isEmpty())
        << m_prova->messaggi().testi().join(u'\n').toStdString();
    EXPECT_EQ(soste(), 2);
    EXPECT_EQ(m_finestra->tabellone().rowCount(), 2);
    EXPECT_EQ(m_ricevute.ingressi.size(), 2u);

    {
        // ServerGiu keeps the archive server down only while this block lasts. Leaving the block
        // brings it back, and the retry further down relies on that.
        const collegamento_di_prova::ServerGiu giu(m_prova->parametri().nomeArchivio);
        // The open connection is cut as well, so this entry cannot reuse it and runs into the
        // server being down.
        collegamento_di_prova::interrompi(m_prova->db());
        entraConF6(QStringLiteral("CC333CC"));
        const QString attesi = QStringLiteral(
            "ATTENZIONE!! IL VEICOLO NON E' STATO REGISTRATO.\n"
            "L'ARCHIVIO CONDIVISO NON E' RAGGIUNGIBILE. L'OPERAZIONE NON E' STATA ESEGUITA: "
            "RIPETERLA QUANDO IL SERVER SARA' DI NUOVO DISPONIBILE.");
        bool detto = false;
        // Any message shown during the test counts. Only the start of the text is compared, so
        // extra text after the expected warning is allowed.
        for (const auto& m : m_prova->messaggi().mostrati())
            detto = detto || (m.titolo == QStringLiteral("Entrata Veicolo") && m.testo.startsWith(attesi));
        EXPECT_TRUE(detto) << m_prova->messaggi().testi().join(u'\n').toStdString();
        EXPECT_EQ(m_ricevute.ingressi.size(), 2u);  // no receipt for what was not written
    }
    // This runs after the block has ended, so the query can reach the server again. It still finds
    // two rows, which means the failed entry left nothing behind.
    EXPECT_EQ(soste(), 2);

    // the server is back: the same window, without restarting the program
    m_prova->messaggi().svuota();
    // This is the same plate that was refused while the server was down.
    entraConF6(QStringLiteral("CC333CC"));
    EXPECT_TRUE(m_prova->messaggi().testi().isEmpty())
        << m_prova->messaggi().testi().join(u'\n').toStdString();
    EXPECT_EQ(soste(), 3);
    EXPECT_EQ(m_finestra->tabellone().rowCount(), 3);
    EXPECT_EQ(m_ricevute.ingressi.size(), 3u);
}

}  // namespace
