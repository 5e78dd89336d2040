// A PostgreSQL server that restarts under a desk: its connection is ended from
// outside, as a restart ends it, and the desk must carry on without half-done or
// doubled writes.
#include "archivio/sql.h"
#include "archivio/transazione.h"
#include "parking/parcheggio_scritture.h"
#include "parking/parcheggio_sql.h"
#include "parking/soggiorni_scritture.h"
#include "parking/soggiorni_sql.h"
#include "support/archivio_di_prova.h"
#include "support/collegamento_di_prova.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <QDir>
#include <QProcess>
#include <QUuid>
#include <functional>
#include <optional>

namespace {

using Collegamento = ErroreArchivio::Collegamento;
using collegamento_di_prova::interrompi;
using collegamento_di_prova::ServerGiu;

class Riconnessione : public SuEntrambiIMotori {
  protected:
    int soste() { return sql::valoreSingolo(db(), QStringLiteral("SELECT count(*) FROM Auto")).toInt(); }
    int sosteDi(const QString& targa) {
        return sql::valoreSingolo(db(), QStringLiteral("SELECT count(*) FROM Auto WHERE Targa = ?"), {targa})
            .toInt();
    }
    qint64 processo() {
        return sql::valoreSingolo(db(), QStringLiteral("SELECT pg_backend_pid()")).toLongLong();
    }
    void entra(const QString& targa) { soggiorni_sql::inserisci(db(), soggiorno(targa)); }

  public:
    static Soggiorno soggiorno(const QString& targa) {
        Soggiorno s;
        s.data = QDate(2024, 4, 3);
        s.targa = targa;
        s.tipoSosta = {GenereSosta::Orario};
        s.tipo = QStringLiteral("P");
        s.oraEntrata = QStringLiteral("08:15");
        return s;
    }
};

// The archive's error that `azione` throws; none when it succeeds.
std::optional<ErroreArchivio> errore(const std::function<void()>& azione) {
    try {
        azione();
    } catch (const ErroreArchivio& e) {
        return e;
    }
    return std::nullopt;
}

TEST_P(Riconnessione, UnaLetturaRiesceSulNuovoCollegamento) {
    entra(QStringLiteral("AB123CD"));
    struct Caso {
        const char* nome;
        std::function<int()> leggi;
    };
    const Caso casi[] = {
        // run at once: the driver still calls the connection good right after the failure
        {"senza valori", [&] { return soste(); }},
        // prepared first: the preparation meets the closed connection
        {"con valori", [&] { return sosteDi(QStringLiteral("AB123CD")); }},
        {"del tabellone", [&] { return int(soggiorni_sql::delGiorno(db(), QDate(2024, 4, 3)).size()); }},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        const qint64 prima = processo();
        interrompi(db());
        int letti = -1;
        EXPECT_FALSE(errore([&] { letti = caso.leggi(); }));
        EXPECT_EQ(letti, 1);
        EXPECT_NE(processo(), prima);  // on a new connection
    }
    // set up as the first one: the same options string (it carries sslmode too) and session settings
    EXPECT_EQ(
        sql::valoreSingolo(db(), QStringLiteral("SELECT current_setting('application_name')")).toString(),
        QStringLiteral("autorimessa"));
    EXPECT_EQ(
        sql::valoreSingolo(db(), QStringLiteral("SELECT current_setting('client_min_messages')")).toString(),
        QStringLiteral("warning"));
}

TEST_P(Riconnessione, UnaTransazioneInterrottaNonLasciaNullaELaSeguenteRiesce) {
    struct Caso {
        const char* nome;
        bool interrottaPrimaDellaConferma;
        bool forseSalvata;  // a lost commit may have reached the server: it is not called undone
    };
    const Caso casi[] = {
        {"prima di una scrittura", false, false},
        {"prima della conferma", true, true},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        const int prima = soste();
        const auto e = errore([&] {
            Transazione t(db());
            entra(QStringLiteral("AA111AA"));
            interrompi(db());
            if (!caso.interrottaPrimaDellaConferma) entra(QStringLiteral("BB222BB"));
            t.conferma();
        });
        ASSERT_TRUE(e) << "la transazione interrotta è risultata salvata";
        EXPECT_EQ(e->collegamento(), Collegamento::Ripristinato);
        EXPECT_EQ(e->forseSalvata(), caso.forseSalvata);
        EXPECT_EQ(soste(), prima);

        Transazione t(db());
        entra(QStringLiteral("CC333CC"));
        t.conferma();
        EXPECT_EQ(soste(), prima + 1);
    }
    EXPECT_EQ(sosteDi(QStringLiteral("AA111AA")), 0);
}

// A caller that catches the failure and goes on must not write what follows on its
// own, outside the transaction that was lost.
TEST_P(Riconnessione, DopoLaPerditaNullaDellaTransazioneVieneEseguito) {
    {
        Transazione t(db());
        entra(QStringLiteral("AA111AA"));
        interrompi(db());
        EXPECT_TRUE(errore([&] { entra(QStringLiteral("BB222BB")); }));
        const auto dopo = errore([&] { entra(QStringLiteral("CC333CC")); });
        ASSERT_TRUE(dopo);
        EXPECT_EQ(dopo->collegamento(), Collegamento::Ripristinato);
        const auto conferma = errore([&] { t.conferma(); });
        ASSERT_TRUE(conferma);
        EXPECT_FALSE(conferma->forseSalvata());
    }
    EXPECT_EQ(soste(), 0);
    entra(QStringLiteral("DD444DD"));
    EXPECT_EQ(soste(), 1);
}

// Left without conferma (an early return): its rollback meets the closed connection.
TEST_P(Riconnessione, TransazioneAbbandonataSulCollegamentoPerso) {
    {
        Transazione t(db());
        entra(QStringLiteral("AA111AA"));
        interrompi(db());
    }
    EXPECT_EQ(soste(), 0);
    entra(QStringLiteral("BB222BB"));
    EXPECT_EQ(soste(), 1);
}

// The server restarted between two operations: the next write is either refused and
// not done, or done once; never twice, and never silently run again.
TEST_P(Riconnessione, LaScritturaDopoIlRiavvioNonVieneRipetuta) {
    struct Caso {
        const char* nome;
        std::function<void()> scrivi;
        bool segnalata;
        bool forseSalvata;
    };
    const Caso casi[] = {
        // its preparation meets the closed connection: it never ran
        {"un ingresso da solo", [&] { entra(QStringLiteral("AA111AA")); }, true, false},
        // sent as it is: the server could have run it before the connection broke
        {"un ingresso senza valori",
         [&] { sql::esegui(db(), QStringLiteral("INSERT INTO Auto (Targa) VALUES ('BB222BB')")); }, true,
         true},
        // nothing of the transaction had been sent when its BEGIN failed: begun again
        {"un ingresso nella sua transazione",
         [&] { parcheggio_sql::registraIngresso(db(), soggiorno(QStringLiteral("CC333CC"))); }, false, false},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        const int prima = soste();
        interrompi(db());
        const auto e = errore(caso.scrivi);
        ASSERT_EQ(e.has_value(), caso.segnalata) << (e ? e->testoCompleto().toStdString() : "non segnalata");
        if (e) {
            EXPECT_EQ(e->collegamento(), Collegamento::Ripristinato);
            EXPECT_EQ(e->forseSalvata(), caso.forseSalvata);
        }
        EXPECT_EQ(soste(), prima + (caso.segnalata ? 0 : 1));
        caso.scrivi();  // the operator does it again
        EXPECT_EQ(soste(), prima + (caso.segnalata ? 1 : 2));
    }
}

TEST_P(Riconnessione, ServerAncoraGiuPoiDiNuovoRaggiungibile) {
    entra(QStringLiteral("AA111AA"));
    {
        const ServerGiu giu(prova().parametri().nomeArchivio);
        interrompi(db());
        // each operation tries again, and each is refused for the same reason
        const std::function<void()> operazioni[] = {
            [&] { soste(); },
            [&] { entra(QStringLiteral("BB222BB")); },
            [&] { Transazione t(db()); },
            [&] { soste(); },
        };
        for (const auto& operazione : operazioni) {
            const auto e = errore(operazione);
            ASSERT_TRUE(e);
            EXPECT_EQ(e->collegamento(), Collegamento::Irraggiungibile);
            EXPECT_FALSE(e->forseSalvata());
            EXPECT_TRUE(e->dettaglio().contains(QStringLiteral("not currently accepting connections")))
                << e->dettaglio().toStdString();
        }
    }
    // back: a write first, which must not be told that it was cut off
    entra(QStringLiteral("BB222BB"));
    EXPECT_EQ(soste(), 2);
}

INSTANTIATE_TEST_SUITE_P(Motori, Riconnessione, testing::Values(Motore::PostgreSQL), nomeMotore);

// A port no one listens on now, chosen by the system: other desks' tests may run at the same time.
int portaLibera() {
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in indirizzo{};
    indirizzo.sin_family = AF_INET;
    indirizzo.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t lunghezza = sizeof indirizzo;
    int porta = 0;
    if (bind(s, reinterpret_cast<sockaddr*>(&indirizzo), sizeof indirizzo) == 0 &&
        getsockname(s, reinterpret_cast<sockaddr*>(&indirizzo), &lunghezza) == 0)
        porta = ntohs(indirizzo.sin_port);
    close(s);
    return porta;
}

// A cluster of its own, really restarted: the shared test server is left alone.
class ServerDaRiavviare {
  public:
    ServerDaRiavviare()
        : m_cartella(QDir::tempPath() + QStringLiteral("/autorimessa-riavvio-") +
                     QUuid::createUuid().toString(QUuid::Id128).left(12)),
          m_porta(portaLibera()) {
        m_avviato = script({QStringLiteral("avvia"), m_cartella, QString::number(m_porta)});
    }
    ~ServerDaRiavviare() { script({QStringLiteral("ferma"), m_cartella}); }
    ServerDaRiavviare(const ServerDaRiavviare&) = delete;
    ServerDaRiavviare& operator=(const ServerDaRiavviare&) = delete;

    bool avviato() const { return m_avviato; }
    bool riavvia() { return script({QStringLiteral("riavvia"), m_cartella}); }
    // The cluster's own empty database holds the program's tables.
    ParametriConnessione parametri() const {
        ParametriConnessione p;
        p.motore = Motore::PostgreSQL;
        p.server = QStringLiteral("127.0.0.1");
        p.porta = m_porta;
        p.utente = QStringLiteral("postgres");
        p.nomeArchivio = QStringLiteral("postgres");
        return p;
    }

  private:
    static bool script(const QStringList& argomenti) {
        return QProcess::execute(QStringLiteral("bash"),
                                 QStringList{QStringLiteral(AUTORIMESSA_SCRIPT_POSTGRES)} + argomenti) == 0;
    }

    QString m_cartella;
    int m_porta;
    bool m_avviato = false;
};

TEST(RiavvioDiPostgres, UnRiavvioDelServerVieneSuperato) {
    richiediPostgres();
    if (IsSkipped() || HasFatalFailure()) return;
    ServerDaRiavviare server;
    ASSERT_TRUE(server.avviato());
    auto db = Database::crea(server.parametri());
    const auto soste = [&] {
        return sql::valoreSingolo(*db, QStringLiteral("SELECT count(*) FROM Auto")).toInt();
    };
    parcheggio_sql::registraIngresso(*db, Riconnessione::soggiorno(QStringLiteral("AA111AA")));

    ASSERT_TRUE(server.riavvia());
    EXPECT_EQ(soste(), 1);

    const auto interrotta = errore([&] {
        Transazione t(*db);
        soggiorni_sql::inserisci(*db, Riconnessione::soggiorno(QStringLiteral("BB222BB")));
        ASSERT_TRUE(server.riavvia());
        soggiorni_sql::inserisci(*db, Riconnessione::soggiorno(QStringLiteral("CC333CC")));
        t.conferma();
    });
    ASSERT_TRUE(interrotta);
    EXPECT_EQ(interrotta->collegamento(), Collegamento::Ripristinato);
    EXPECT_FALSE(interrotta->forseSalvata());
    EXPECT_EQ(soste(), 1);

    ASSERT_TRUE(server.riavvia());
    parcheggio_sql::registraIngresso(*db, Riconnessione::soggiorno(QStringLiteral("DD444DD")));
    EXPECT_EQ(soste(), 2);
}

}  // namespace
