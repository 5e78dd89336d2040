// The journal tampered with as someone with the database in hand would, on both
// engines: each change is found by the check made at start-up, which names the
// first entry it touches.
#include "archivio/sql.h"
#include "cash/cassa_sql.h"
#include "cash/movimenti_cassa.h"
#include "cash/periodi_cassa.h"
#include "config/portachiavi.h"
#include "registro/controllo_registro.h"
#include "registro/registro_sql.h"
#include "shell/sessione.h"
#include "support/archivio_di_prova.h"

#include <gtest/gtest.h>
#include <QCryptographicHash>
#include <functional>

namespace {

const QDateTime kMattina(QDate(2026, 12, 13), QTime(8, 0));
const Sessione kMario{QStringLiteral("MARIO"), false};
using registro_sql::Voce;

// The plain hash of an entry, as anyone who reads the program can compute it.
QString improntaInChiaro(const Voce& v) {
    QByteArray testo;
    for (const QString& c :
         {v.quando, v.postazione, v.operatore, v.azione, v.oggetto, v.prima, v.dopo, v.motivo,
          QString::number(v.idCassa), QString::number(v.importo.decimillesimi()), v.hashPrecedente}) {
        const QByteArray utf8 = c.toUtf8();
        testo += QByteArray::number(utf8.size()) + ':' + utf8;
    }
    return QString::fromLatin1(QCryptographicHash::hash(testo, QCryptographicHash::Sha256).toHex());
}

class CatenaRegistro : public SuEntrambiIMotori {
  protected:
    void SetUp() override {
        SuEntrambiIMotori::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        db().impostaAutore(QStringLiteral("CASSA-1"), kMario.utente);
    }

    // Start-up on this desk: the secret from the keyring, the incremental check.
    registro_sql::Verifica avvio() {
        EXPECT_EQ(controllo_registro::preparaFirma(db(), m_portachiavi), controllo_registro::Firma::Firmata);
        return controllo_registro::controlla(db(), true);
    }

    // A day: opened, one deposit, a start-up check, three more movements, the
    // blind closing. Returns the journal as it stands.
    std::vector<Voce> giornata() {
        EXPECT_EQ(controllo_registro::preparaFirma(db(), m_portachiavi), controllo_registro::Firma::Firmata);
        m_cassa = periodi_cassa::apri(db(), kMario, kMattina, Importo::daEuro(100), QString()).periodo->id;
        movimento(movimenti_contanti_sql::Tipo::Versamento, 40);
        EXPECT_FALSE(avvio().rottura.has_value());
        movimento(movimenti_contanti_sql::Tipo::Prelievo, 5);
        movimento(movimenti_contanti_sql::Tipo::Fondo, 20);
        movimento(movimenti_contanti_sql::Tipo::Versamento, 30);
        const Importo atteso = cassa_sql::totali(db(), m_cassa).contantiAttesi();
        conteggio_cassa::Conteggio contati;
        contati.imposta(3, 1);  // 50,00 = 100 - 40 - 5 + 20 - 30 + 5 over
        EXPECT_TRUE(periodi_cassa::chiudiContando(db(), m_cassa, kMattina.addSecs(8 * 3600), contati, atteso,
                                                  QStringLiteral("trovati 5 euro"), {})
                        .periodo.has_value());
        return registro_sql::voci(db(), {});
    }

    void movimento(movimenti_contanti_sql::Tipo tipo, int euro) {
        EXPECT_TRUE(movimenti_cassa::registra(db(), kMario, tipo, Importo::daEuro(euro),
                                              QStringLiteral("prova"), kMattina.addSecs(60))
                        .movimento.has_value());
    }

  public:  // the tampering, for the table of cases
    // What the database's own guard would stop: dropped first, as an attacker would.
    void togliGuardia() {
        if (db().motore() == Motore::SQLite) {
            sql::esegui(db(), QStringLiteral("DROP TRIGGER registro_immutabile_update"));
            sql::esegui(db(), QStringLiteral("DROP TRIGGER registro_immutabile_delete"));
        } else {
            sql::esegui(db(), QStringLiteral("ALTER TABLE Registro_Operazioni DISABLE TRIGGER USER"));
        }
    }
    void esegui(const QString& testo, const QVariantList& valori = {}) { sql::esegui(db(), testo, valori); }
    void elimina(qint64 id) {
        esegui(QStringLiteral("DELETE FROM Registro_Operazioni WHERE ID_Registro = ?"), {id});
    }
    void cambiaImporto(qint64 id) {
        esegui(
            QStringLiteral("UPDATE Registro_Operazioni SET Importo = Importo + 100000 WHERE ID_Registro = ?"),
            {id});
    }

  protected:
    PortachiaviInMemoria m_portachiavi{true};
    qint64 m_cassa = 0;
};

TEST_P(CatenaRegistro, ManomissioniTrovateAllAvvio) {
    struct Caso {
        const char* nome;
        // given the journal, tampers with it and says which entry the check must name
        std::function<qint64(CatenaRegistro&, const std::vector<Voce>&)> manomissione;
        const char* perche;
    };
    const Caso casi[] = {
        {"importo cambiato",
         [](CatenaRegistro& t, const std::vector<Voce>& v) {
             t.cambiaImporto(v[3].id);
             return v[3].id;
         },
         "contenuto della voce"},
        {"voce di mezzo eliminata",
         [](CatenaRegistro& t, const std::vector<Voce>& v) {
             t.elimina(v[3].id);
             return v[4].id;
         },
         "precedente manca"},
        {"voce eliminata prima dell'ultima verifica",
         [](CatenaRegistro& t, const std::vector<Voce>& v) {
             // not walked again at start-up: the count of entries tells
             t.elimina(v[0].id);
             return v[1].id;
         },
         "voci eliminate prima di questa"},
        {"ultime voci eliminate dopo la chiusura",
         [](CatenaRegistro& t, const std::vector<Voce>& v) {
             t.elimina(v[v.size() - 1].id);
             t.elimina(v[v.size() - 2].id);
             return v.back().id;
         },
         "chiusura della cassa n. 1 è stata eliminata"},
        {"voci scambiate",
         [](CatenaRegistro& t, const std::vector<Voce>& v) {
             const QString sposta =
                 QStringLiteral("UPDATE Registro_Operazioni SET ID_Registro = ? WHERE ID_Registro = ?");
             t.esegui(sposta, {qint64(-1), v[3].id});
             t.esegui(sposta, {v[3].id, v[4].id});
             t.esegui(sposta, {v[4].id, qint64(-1)});
             return v[3].id;
         },
         "spostata"},
        {"catena riscritta con impronte ricalcolate",
         [](CatenaRegistro& t, const std::vector<Voce>& v) {
             // the amount changed and every plain hash after it recomputed, the closing's
             // anchor in the archive rewritten to match: only the keyed links tell
             std::vector<Voce> riscritte = v;
             riscritte[3].importo = riscritte[3].importo + Importo::daEuro(10);
             for (size_t i = 3; i < riscritte.size(); ++i) {
                 riscritte[i].hashPrecedente = riscritte[i - 1].hash;
                 riscritte[i].hash = improntaInChiaro(riscritte[i]);
                 t.esegui(QStringLiteral(
                              "UPDATE Registro_Operazioni SET Importo = ?, Hash_Precedente = ?, Hash = ? "
                              "WHERE ID_Registro = ?"),
                          {riscritte[i].importo.decimillesimi(), riscritte[i].hashPrecedente,
                           riscritte[i].hash, riscritte[i].id});
             }
             t.esegui(QStringLiteral("UPDATE cassa SET Registro_Impronta = ?"), {riscritte.back().hash});
             return v[3].id;
         },
         "firma della voce non corrisponde"},
        {"punto di verifica spostato oltre la modifica",
         [](CatenaRegistro& t, const std::vector<Voce>& v) {
             // the mark of the last check moved past the change: its seal no longer holds
             t.cambiaImporto(v[1].id);
             t.esegui(
                 QStringLiteral("UPDATE Catena_Registro SET Verificata_Fino = ?, Verificata_Impronta = ?"),
                 {v.back().id, v.back().hash});
             return v[1].id;
         },
         "contenuto della voce"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        m_prova = std::make_unique<ArchivioDiProva>(GetParam());
        db().impostaAutore(QStringLiteral("CASSA-1"), kMario.utente);
        const std::vector<Voce> voci = giornata();
        ASSERT_EQ(voci.size(), 7u);  // opening, 4 movements, count, closing
        togliGuardia();
        const qint64 attesa = c.manomissione(*this, voci);

        const auto trovata = avvio();
        ASSERT_TRUE(trovata.rottura.has_value());
        EXPECT_EQ(trovata.rottura->id, attesa);
        EXPECT_TRUE(trovata.rottura->perche.contains(QString::fromUtf8(c.perche)))
            << trovata.rottura->perche.toStdString();
        // recorded once, however often it is found, and nothing repaired
        avvio();
        const auto registrate =
            registro_sql::voci(db(), {{}, {}, {}, registro_sql::Azione::RegistroNonIntegro});
        ASSERT_EQ(registrate.size(), 1u);
        EXPECT_EQ(registrate[0].oggetto, QStringLiteral("Voce %1").arg(attesa));
        EXPECT_TRUE(controllo_registro::controlla(db(), false).rottura.has_value());
    }
}

// Sound: the start-up walks only what was added since the last check; the
// check marks its point, and a desk without a keyring says the chain is unkeyed.
TEST_P(CatenaRegistro, ControlloIncrementaleESenzaPortachiavi) {
    const auto voci = giornata();
    const auto prima = avvio();
    ASSERT_FALSE(prima.rottura.has_value());
    EXPECT_TRUE(prima.firmata);
    EXPECT_EQ(prima.controllate, 5);  // those after the check made in the middle of the day
    EXPECT_EQ(prima.testa.voci, 7);
    EXPECT_EQ(avvio().controllate, 0);
    for (const Voce& v : registro_sql::voci(db(), {})) EXPECT_EQ(v.firma.size(), 64) << v.id;

    PortachiaviInMemoria soloInMemoria;
    EXPECT_EQ(controllo_registro::preparaFirma(db(), soloInMemoria),
              controllo_registro::Firma::NessunPortachiavi);
    EXPECT_TRUE(db().segretoRegistro().isEmpty());
    PortachiaviInMemoria vuoto(true);  // another desk's keyring, without this archive's secret
    EXPECT_EQ(controllo_registro::preparaFirma(db(), vuoto), controllo_registro::Firma::SegretoAssente);
    const auto senzaFirma = controllo_registro::controlla(db(), false);
    EXPECT_FALSE(senzaFirma.rottura.has_value());
    EXPECT_FALSE(senzaFirma.firmata);
}

SU_ENTRAMBI_I_MOTORI(CatenaRegistro);

}  // namespace
