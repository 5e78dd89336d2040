// The exit as an operation, on both engines: what it reads, and two desks on one stay.
#include "archivio/sql.h"
#include "config/impostazioni.h"
#include "parking/UscitaVeicolo.h"
#include "parking/ingresso.h"
#include "parking/parcheggio_sql.h"
#include "parking/uscite_sql.h"
#include "settings/impostazioni_tariffe_sql.h"
#include "shell/programma.h"
#include "support/archivio_di_prova.h"
#include "support/messaggi_di_prova.h"
#include "support/orologio_di_prova.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

namespace {

const QDate kOggi(2026, 12, 13);

// One desk: its own connection, settings, clock and operator.
class Postazione {
  public:
    explicit Postazione(Database& archivio)
        : m_impostazioni(m_cartella.path() + QLatin1Char('/')),
          m_programma{archivio, m_impostazioni, m_messaggi, m_orologio, m_cartella.path(), {}, {}} {
        m_impostazioni.completaConValoriConsegnati();
        m_orologio.imposta(QDateTime(kOggi, QTime(11, 30)));
    }
    Programma& programma() { return m_programma; }

  private:
    QTemporaryDir m_cartella;
    Impostazioni m_impostazioni;
    MessaggiDiProva m_messaggi;
    OrologioDiProva m_orologio;
    Programma m_programma;
};

tariffe::Pannello pannello() {
    tariffe::Pannello p;
    p.primaOra = Importo::daEuro(2);
    p.oreSuccessive = Importo::daCentesimi(150);
    p.giornaliero = Importo::daEuro(18);
    p.notturno = Importo::daEuro(12);
    p.convenzioneOFrazione = Importo::daEuro(5);
    return p;
}

class UscitaVeicoloProva : public SuEntrambiIMotori {
  protected:
    qint64 entra(const QString& tipo) {
        Soggiorno s;
        s.data = kOggi;
        s.tipoSosta = TipoSosta::daTesto(tipo);
        s.targa = QStringLiteral("AB123CD");
        s.oraEntrata = QStringLiteral("09:00");
        s.tipo = QStringLiteral("P");
        return parcheggio_sql::registraIngresso(db(), s);
    }
};

// Before deciding the stay is read once (and its convention once); after
// writing it is read once more, for the receipt. Nothing else reads Auto.
TEST_P(UscitaVeicoloProva, LeggeIlSoggiornoUnaVoltaPrimaEUnaDopo) {
    Convenzione bar;
    bar.nome = QStringLiteral("BAR SPORT");
    bar.importo = Importo::daEuro(5);
    bar.sforamento = Importo::daEuro(2);
    bar.tempo = QStringLiteral("01.00");
    bar.attiva = true;
    const qint64 idBar = impostazioni_tariffe_sql::aggiungiConvenzione(db(), bar);
    struct Caso {
        QString tipo;
        int lettureConvenzione;
    };
    for (const Caso& caso : {Caso{ingresso::kOrario, 0}, Caso{ingresso::tipoConvenzione(idBar), 1}}) {
        SCOPED_TRACE(caso.tipo.toStdString());
        const qint64 conta = entra(caso.tipo);
        Postazione desk(db());
        int lettureAuto = 0;
        int lettureConvenzioni = 0;
        QStringList scritture;
        db().osservaIstruzioni([&](const QString& testo) {
            const QString t = testo.simplified().toUpper();
            if (t.startsWith(QStringLiteral("SELECT")) && t.contains(QStringLiteral(" FROM AUTO ")))
                ++lettureAuto;
            if (t.startsWith(QStringLiteral("SELECT")) && t.contains(QStringLiteral("FROM LE_CONVENZIONI")))
                ++lettureConvenzioni;
            if (t.startsWith(QStringLiteral("UPDATE AUTO"))) scritture << t;
        });
        UscitaVeicolo uscita(desk.programma());
        auto preparata = uscita.prepara(conta, pannello());
        ASSERT_TRUE(std::holds_alternative<UscitaVeicolo::Preparata>(preparata));
        EXPECT_EQ(lettureAuto, 1);
        auto esito = uscita.conferma(std::get<UscitaVeicolo::Preparata>(preparata), {}, QStringLiteral("C"));
        db().osservaIstruzioni({});
        ASSERT_TRUE(std::holds_alternative<UscitaVeicolo::Scritta>(esito));
        EXPECT_EQ(lettureAuto, 2);
        EXPECT_EQ(lettureConvenzioni, caso.lettureConvenzione);
        ASSERT_EQ(scritture.size(), 1);
        const Soggiorno& scritto = std::get<UscitaVeicolo::Scritta>(esito).soggiorno;
        EXPECT_TRUE(scritto.uscito && scritto.pagato);
        EXPECT_EQ(scritto.oraUscita, QStringLiteral("11:30"));
        EXPECT_EQ(scritto, *uscite_sql::soggiorno(db(), conta));  // the receipt shows what is stored
    }
}

// Two desks open the exit of one stay; the second to confirm is refused with
// the reason, and the archive keeps the first desk's exit alone.
TEST_P(UscitaVeicoloProva, DuePostazioniSullaStessaUscita) {
    const qint64 conta = entra(ingresso::kGiornaliero);
    auto altra = Database::apri(prova().parametri());
    Postazione prima(db());
    Postazione seconda(*altra);
    UscitaVeicolo uscitaPrima(prima.programma());
    UscitaVeicolo uscitaSeconda(seconda.programma());
    const auto p1 = std::get<UscitaVeicolo::Preparata>(uscitaPrima.prepara(conta, pannello()));
    const auto p2 = std::get<UscitaVeicolo::Preparata>(uscitaSeconda.prepara(conta, pannello()));
    uscita::Scelte scelte;
    const auto e1 = uscitaPrima.conferma(p1, scelte, QStringLiteral("C"));
    ASSERT_TRUE(std::holds_alternative<UscitaVeicolo::Scritta>(e1));
    scelte.moltiplicaGiorni = false;  // the second desk would have written another amount
    const auto e2 = uscitaSeconda.conferma(p2, scelte, QStringLiteral("B"));
    ASSERT_TRUE(std::holds_alternative<UscitaVeicolo::Rifiuto>(e2));
    EXPECT_TRUE(std::get<UscitaVeicolo::Rifiuto>(e2).altraPostazione);
    EXPECT_EQ(std::get<UscitaVeicolo::Rifiuto>(e2).messaggio, UscitaVeicolo::kGiaUscito);
    const auto s = uscite_sql::soggiorno(db(), conta);
    EXPECT_EQ(s->tipoPagamento, QStringLiteral("C"));
    EXPECT_EQ(s->costo, std::get<UscitaVeicolo::Scritta>(e1).soggiorno.costo);
    // a stay already settled is not offered again
    EXPECT_TRUE(std::holds_alternative<UscitaVeicolo::Rifiuto>(uscitaSeconda.prepara(conta, pannello())));
}

SU_ENTRAMBI_I_MOTORI(UscitaVeicoloProva);

}  // namespace
