// The entry as an operation, on both engines: the plate checks hold on every
// path, a function key included, since all of them end here.
#include "archivio/sql.h"
#include "config/impostazioni.h"
#include "parking/IngressoVeicolo.h"
#include "parking/ingresso.h"
#include "shell/programma.h"
#include "support/archivio_di_prova.h"
#include "support/messaggi_di_prova.h"
#include "support/orologio_di_prova.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

namespace {

class IngressoVeicoloProva : public SuEntrambiIMotori {
  protected:
    void SetUp() override {
        SuEntrambiIMotori::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        m_impostazioni.completaConValoriConsegnati();
        m_orologio.imposta(QDateTime(QDate(2026, 12, 13), QTime(10, 0)));
        m_programma.emplace(
            Programma{db(), m_impostazioni, m_messaggi, m_orologio, m_cartella.path(), {}, {}});
    }

    std::variant<Soggiorno, QString> registra(const QString& targa) {
        return IngressoVeicolo(*m_programma)
            .registra({targa,
                       QStringLiteral("FIAT"),
                       QStringLiteral("PANDA"),
                       {GenereSosta::Orario},
                       QStringLiteral("P")});
    }

    int soste() { return sql::valoreSingolo(db(), QStringLiteral("SELECT count(*) FROM Auto")).toInt(); }

    QTemporaryDir m_cartella;
    Impostazioni m_impostazioni{m_cartella.path() + QLatin1Char('/')};
    MessaggiDiProva m_messaggi;
    OrologioDiProva m_orologio;
    std::optional<Programma> m_programma;
};

TEST_P(IngressoVeicoloProva, LaTargaSiControllaComeNellaCasella) {
    const QString troppoLunga =
        QStringLiteral("ATTENZIONE!! TARGA INESISTENTE, SCRIVERE LA TARGA IN MODO CORRETTA");
    const QString mancante = QStringLiteral("Attenzione!!! Inserire Targa o numero!");
    struct Caso {
        const char* targa;
        const char* scritta;  // nothing: refused with `rifiuto`
        QString rifiuto;
    };
    const Caso casi[] = {
        {"AB123CD", "AB123CD", {}},
        {"ABCDEFGHIJ", "BCDEFGHIJ", {}},  // ten characters pass the box, which drops the first over eight
        {"AB 123 CD", "AB123CD", {}},
        {"ABCDEFGHIJKL", nullptr, troppoLunga},
        {"ABCDEFGHIJK", nullptr, troppoLunga},
        {"", nullptr, mancante},
        {"A B", nullptr, mancante},
    };
    int scritte = 0;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.targa);
        const auto esito = registra(QString::fromLatin1(c.targa));
        if (c.scritta) {
            ASSERT_TRUE(std::holds_alternative<Soggiorno>(esito)) << std::get<QString>(esito).toStdString();
            const qint64 conta = std::get<Soggiorno>(esito).conta;
            EXPECT_EQ(
                sql::valoreSingolo(db(), QStringLiteral("SELECT Targa FROM Auto WHERE conta = ?"), {conta})
                    .toString(),
                QString::fromLatin1(c.scritta));
            ++scritte;
        } else {
            ASSERT_TRUE(std::holds_alternative<QString>(esito));
            EXPECT_EQ(std::get<QString>(esito), c.rifiuto);
        }
        EXPECT_EQ(soste(), scritte);
    }
}

SU_ENTRAMBI_I_MOTORI(IngressoVeicoloProva);

}  // namespace
