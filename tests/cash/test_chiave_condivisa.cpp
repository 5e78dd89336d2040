// The journal's secret carried to a second desk in a file sealed with a
// passphrase, on both engines; and what a desk without it writes meanwhile.
#include "archivio/transazione.h"
#include "config/portachiavi.h"
#include "registro/chiave_condivisa.h"
#include "registro/controllo_registro.h"
#include "registro/registro_scritture.h"
#include "support/archivio_di_prova.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>

namespace {

using controllo_registro::Firma;
const QString kFrase = QStringLiteral("cavallo batteria graffetta");

void scrivi(Database& archivio, const char* oggetto) {
    Transazione t(archivio);
    registro_sql::annota(
        archivio, {registro_sql::Azione::MovimentoContanti, QString::fromUtf8(oggetto), QString(), QString(),
                   Importo::daEuro(5), QStringLiteral("prova"), qint64(0)});
    t.conferma();
}

class ChiaveCondivisa : public SuEntrambiIMotori {
  protected:
    void SetUp() override {
        SuEntrambiIMotori::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        db().impostaAutore(QStringLiteral("CASSA-1"), QStringLiteral("ADMINISTRATOR"));
        ASSERT_EQ(controllo_registro::preparaFirma(db(), m_primo), Firma::Firmata);
        m_secondo = db().altraConnessione();
        m_secondo->impostaAutore(QStringLiteral("CASSA-2"), QStringLiteral("MARIO"));
        ASSERT_EQ(controllo_registro::preparaFirma(*m_secondo, m_portachiaviSecondo), Firma::SegretoAssente);
    }
    QString file() const { return m_cartella.filePath(QStringLiteral("registro.chiave")); }

    QTemporaryDir m_cartella;
    PortachiaviInMemoria m_primo{true};
    PortachiaviInMemoria m_portachiaviSecondo{true};
    std::unique_ptr<Database> m_secondo;
};

// The second desk, without the key, goes on writing: the keyed desk finds no
// break, only entries it names as unsigned, and a signed entry after them covers
// them. Then the key travels: a wrong passphrase stores nothing, the right one
// makes the second desk sign, and both journalled.
TEST_P(ChiaveCondivisa, SenzaChiaveNessunaRotturaPoiLaChiaveViaggia) {
    scrivi(db(), "Cassa 1");
    scrivi(*m_secondo, "Sosta 7");
    scrivi(*m_secondo, "Sosta 8");
    scrivi(db(), "Cassa 2");
    auto esito = controllo_registro::controlla(db(), false);
    EXPECT_FALSE(esito.rottura.has_value()) << esito.rottura->perche.toStdString();
    EXPECT_TRUE(esito.firmata);
    EXPECT_EQ(esito.nonFirmate, 2);
    const auto voci = registro_sql::voci(db(), {});
    EXPECT_EQ(registro_sql::vociNonFirmate(db()).numero, 2);
    EXPECT_EQ(registro_sql::vociNonFirmate(db()).prima, voci[1].id);

    ASSERT_EQ(chiave_condivisa::esporta(db(), file(), QStringLiteral("corta")),
              QStringLiteral("La frase segreta deve avere almeno 10 caratteri."));
    ASSERT_EQ(chiave_condivisa::esporta(db(), file(), kFrase), QString());
    EXPECT_EQ(QFile(file()).permissions(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                               QFileDevice::ReadUser | QFileDevice::WriteUser);
    QFile letto(file());
    ASSERT_TRUE(letto.open(QIODevice::ReadOnly));
    const QByteArray contenuto = letto.readAll();
    EXPECT_FALSE(contenuto.contains(db().segretoRegistro().toHex()));
    EXPECT_FALSE(contenuto.contains(db().segretoRegistro().toBase64()));

    auto sbagliata = chiave_condivisa::importa(*m_secondo, m_portachiaviSecondo, file(), kFrase + u'x');
    EXPECT_EQ(sbagliata.errore, QStringLiteral("Frase segreta errata: la chiave non è stata importata."));
    EXPECT_EQ(controllo_registro::preparaFirma(*m_secondo, m_portachiaviSecondo), Firma::SegretoAssente);

    auto giusta = chiave_condivisa::importa(*m_secondo, m_portachiaviSecondo, file(), kFrase);
    EXPECT_EQ(giusta.errore, QString());
    EXPECT_EQ(giusta.firma, Firma::Firmata);
    EXPECT_EQ(m_secondo->segretoRegistro(), db().segretoRegistro());
    scrivi(*m_secondo, "Sosta 9");
    esito = controllo_registro::controlla(db(), false);
    EXPECT_FALSE(esito.rottura.has_value());
    EXPECT_EQ(esito.nonFirmate, 2);  // only the ones written before the key came
    const auto dopo = registro_sql::voci(db(), {});
    ASSERT_EQ(dopo.size(), 7u);
    EXPECT_EQ(dopo[4].azione, QStringLiteral("Chiave del registro esportata"));
    EXPECT_EQ(dopo[5].azione, QStringLiteral("Chiave del registro importata"));
    EXPECT_EQ(dopo[5].postazione, QStringLiteral("CASSA-2"));
    EXPECT_FALSE(dopo[6].firma.isEmpty());
}

// A key from another archive, or a file that is no key, is refused and the
// keyring left as it was.
TEST_P(ChiaveCondivisa, ChiaveDiUnAltroArchivioRifiutata) {
    ArchivioDiProva altro(GetParam());
    PortachiaviInMemoria suo(true);
    ASSERT_EQ(controllo_registro::preparaFirma(altro.db(), suo), Firma::Firmata);
    ASSERT_EQ(chiave_condivisa::esporta(altro.db(), file(), kFrase), QString());
    auto esito = chiave_condivisa::importa(*m_secondo, m_portachiaviSecondo, file(), kFrase);
    EXPECT_TRUE(esito.errore.startsWith(QStringLiteral("La chiave è quella di un altro archivio")))
        << esito.errore.toStdString();
    EXPECT_TRUE(m_secondo->segretoRegistro().isEmpty());
    EXPECT_EQ(controllo_registro::preparaFirma(*m_secondo, m_portachiaviSecondo), Firma::SegretoAssente);

    QFile f(file());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("non una chiave\n");
    f.close();
    EXPECT_EQ(chiave_condivisa::importa(*m_secondo, m_portachiaviSecondo, file(), kFrase).errore,
              QStringLiteral("Il file non contiene una chiave del registro."));
}

SU_ENTRAMBI_I_MOTORI(ChiaveCondivisa);

}  // namespace
