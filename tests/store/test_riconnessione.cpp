// A PostgreSQL server that restarts under a desk: its connection is ended from
// outside, as a restart ends it, and the desk must carry on without half-done or
// doubled writes.
#include "archivio/sql.h"
#include "archivio/transazione.h"
#include "parking/parcheggio_sql.h"
#include "parking/soggiorni_sql.h"
#include "support/archivio_di_prova.h"
#include "support/collegamento_di_prova.h"

#include <gtest/gtest.h>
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

}  // namespace
