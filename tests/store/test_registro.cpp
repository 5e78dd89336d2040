// The journal of money actions, on both engines: one entry per action in its
// transaction, none for a refused one, and the chain check finding a changed row.
#include "archivio/sql.h"
#include "cards/tessere_scritture.h"
#include "cards/tessere_sql.h"
#include "cash/cassa_scritture.h"
#include "cash/cassa_sql.h"
#include "parking/parcheggio_scritture.h"
#include "parking/parcheggio_sql.h"
#include "parking/soggiorni_scritture.h"
#include "parking/soggiorni_sql.h"
#include "parking/uscite_scritture.h"
#include "parking/uscite_sql.h"
#include "registro/registro_sql.h"
#include "subscribers/clienti_scritture.h"
#include "subscribers/clienti_sql.h"
#include "subscribers/pagamenti_rette.h"
#include "subscribers/pagamenti_rette_scritture.h"
#include "subscribers/pagamenti_rette_sql.h"
#include "support/archivio_di_prova.h"

#include <gtest/gtest.h>
#include <functional>

namespace {

using registro_sql::Azione;
// A fixed date would put the exit outside its own day, so the cancel would be refused.
const QDate kOggi = QDate::currentDate();  // cancelling an exit is allowed on its day only

class Registro : public SuEntrambiIMotori {
  protected:
    void SetUp() override {
        SuEntrambiIMotori::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // Every journal entry checked below must carry this workstation and this operator.
        db().impostaAutore(QStringLiteral("CASSA-1"), QStringLiteral("MARIO"));
    }
    qint64 apriCassa() {
        // Opening is expected to succeed; the optional is dereferenced without a check.
        return *cassa_sql::apri(db(), 1, QStringLiteral("MARIO"), QDateTime(kOggi, QTime(8, 0)),
                                Importo::daEuro(50), {}, nullptr);
    }
    // The cost is given as comma-decimal text, for example "3,50", and parsed by Importo::daTesto.
    qint64 sostaPagata(const QString& targa, const char* costo = "3,50") {
        Soggiorno s;
        s.data = kOggi;
        s.targa = targa;
        s.tipoSosta = {GenereSosta::Orario};
        s.oraEntrata = QStringLiteral("09:00");
        const qint64 conta = parcheggio_sql::registraIngresso(db(), s);
        uscita::Risultato r;
        r.oraUscita = QStringLiteral("10:30");
        r.tempo = QStringLiteral("1:30");
        r.costo = *Importo::daTesto(QString::fromLatin1(costo));
        // The exit is written on the stay as reread from the archive, paid in cash on kOggi.
        uscite_sql::scriviUscita(db(), *uscite_sql::soggiorno(db(), conta), r, QStringLiteral("C"), kOggi);
        return conta;
    }
    // An empty filter returns every entry.
    size_t quante() { return registro_sql::voci(db(), {}).size(); }
    std::optional<qint64> tessera(const QString& codice, const char* importo) {
        tessere::Tessera t;
        t.codice = codice;
        t.cliente = QStringLiteral("Mario Rossi");
        t.dataEmissione = kOggi;
        t.oraEmissione = QStringLiteral("09:00");
        t.saldo = *Importo::daTesto(QString::fromLatin1(importo));
        // Returns nullopt when the card is refused, as for a code that is still active.
        return tessere_sql::emetti(db(), t);
    }
};

TEST_P(Registro, OgniAzioneScriveUnaVoce) {
    const qint64 cassa = apriCassa();
    ASSERT_EQ(quante(), 1u);  // the opening itself
    struct Caso {
        const char* nome;
        std::function<void()> azione;
        Azione attesa;
        const char* importo;
    };
    const qint64 annullata = sostaPagata(QStringLiteral("AA111AA"));
    const qint64 cambiata = sostaPagata(QStringLiteral("BB222BB"));
    const qint64 eliminata = sostaPagata(QStringLiteral("CC333CC"), "7,00");
    // A custom stay with no exit; its amount is overwritten with an override below.
    const qint64 sovrascritta = [&] {
        Soggiorno s;
        s.data = kOggi;
        s.targa = QStringLiteral("DD444DD");
        s.tipoSosta = {GenereSosta::Personalizzato};
        return parcheggio_sql::registraIngresso(db(), s);
    }();
    // Yesterday's stay is the one that deleting the day removes.
    const QDate ieri = kOggi.addDays(-1);
    Soggiorno vecchia;
    vecchia.data = ieri;
    vecchia.targa = QStringLiteral("EE555EE");
    vecchia.tipoSosta = {GenereSosta::Orario};
    parcheggio_sql::registraIngresso(db(), vecchia);
    abbonati::Mezzo abbonamento;
    abbonamento.idCliente = clienti_sql::inserisci(
        db(),
        {0, QStringLiteral("Rossi Mario"), QStringLiteral("Via Po 1"), QString(), QString(), QString()});
    abbonamento.marca = QStringLiteral("FIAT");
    abbonamento.modello = QStringLiteral("PANDA");
    abbonamento.targa = QStringLiteral("FF666FF");
    abbonamento.prezzo = Importo::daEuro(60);
    abbonamento.inizio = kOggi;
    abbonamento.scadenza = kOggi.addMonths(1);
    qint64 mezzo = 0;
    qint64 anticipo = 0;
    // The extra row is written directly; its amount is stored in ten-thousandths, and its ID is
    // returned.
    const qint64 extra = sql::inserisci(
        db(),
        QStringLiteral(
            "INSERT INTO extra_relazione (campo_relazione, Descrizione, Importo, Tipo) VALUES (0, ?, ?, 0)"),
        {QStringLiteral("Lavaggio"), Importo::daEuro(5).decimillesimi()}, QStringLiteral("ID"));
    const size_t primaDeiCasi = quante();
    ASSERT_EQ(primaDeiCasi, 1u);  // entries, plain exits and new subscribers are not in the journal

    qint64 carta = 0;
    // The cases run in order and share state: carta, mezzo and anticipo are set by earlier cases
    // and used by later ones.
    const Caso casi[] = {
        {"tessera emessa", [&] { carta = tessera(QStringLiteral("CARD0001"), "20,00").value_or(0); },
         Azione::TesseraRicaricata, "20,00"},
        {"tessera ricaricata",
         [&] {
             ASSERT_TRUE(
                 tessere_sql::ricarica(db(), carta, kOggi, QStringLiteral("10:00"), Importo::daEuro(5)));
         },
         Azione::TesseraRicaricata, "5,00"},
        {"tessera addebitata",
         [&] {
             EXPECT_EQ(
                 tessere_sql::addebita(db(), {carta, Importo::daEuro(3), QDateTime(kOggi, QTime(11, 0))}),
                 tessere_sql::EsitoAddebito::Addebitato);
         },
         Azione::TesseraAddebitata, "3,00"},
        {"tessera disattivata", [&] { ASSERT_TRUE(tessere_sql::disattiva(db(), carta)); },
         Azione::TesseraDisattivata, "22,00"},
        {"tessera riattivata",
         [&] { EXPECT_EQ(tessere_sql::riattiva(db(), carta), tessere_sql::EsitoRiattivazione::Riattivata); },
         Azione::TesseraRiattivata, "22,00"},
        {"tessera eliminata", [&] { ASSERT_TRUE(tessere_sql::elimina(db(), carta)); },
         Azione::TesseraEliminata, "22,00"},
        {"uscita annullata",
         [&] {
             EXPECT_EQ(uscite_sql::annullaUscita(db(), annullata, kOggi, nullptr, QStringLiteral("errore")),
                       uscite_sql::EsitoAnnullamento::Annullata);
         },
         Azione::UscitaAnnullata, "3,50"},
        {"tipo di pagamento", [&] { uscite_sql::cambiaTipoPagamento(db(), cambiata, QStringLiteral("B")); },
         Azione::TipoPagamentoCambiato, "3,50"},
        {"sosta eliminata",
         [&] { parcheggio_sql::eliminaSoggiorno(db(), eliminata, QStringLiteral("doppia")); },
         Azione::SoggiornoEliminato, "7,00"},
        {"importo sovrascritto",
         [&] {
             uscita::Risultato r;
             r.costo = Importo::daEuro(15);
             ASSERT_TRUE(uscite_sql::scriviUscita(
                 db(), *uscite_sql::soggiorno(db(), sovrascritta), r, QStringLiteral("C"), kOggi, false,
                 nullptr,
                 registro_sql::Annotazione{Azione::ImportoModificato, QStringLiteral("Sosta"),
                                           QStringLiteral("20,00"), QStringLiteral("15,00"),
                                           Importo::daEuro(5)}));
         },
         Azione::ImportoModificato, "5,00"},
        {"pagamento anticipato",
         [&] {
             const auto nuovo =
                 pagamenti_rette::inserisciVeicolo(db(), abbonamento, true, QDateTime(kOggi, QTime(9, 0)));
             mezzo = nuovo.mezzo.id;
             anticipo = nuovo.anticipo->id;
         },
         Azione::PagamentoAbbonamentoRegistrato, "60,00"},
        {"retta pagata",
         [&] {
             ASSERT_TRUE(
                 pagamenti_rette::registra(db(), mezzo, abbonamento.scadenza, QDateTime(kOggi, QTime(9, 5)))
                     .registrato);
         },
         Azione::PagamentoAbbonamentoRegistrato, "60,00"},
        {"retta annullata",
         [&] { ASSERT_TRUE(pagamenti_rette::annullaUltimo(db(), mezzo, std::nullopt).annullato); },
         Azione::PagamentoAbbonamentoAnnullato, "60,00"},
        {"retta eliminata", [&] { ASSERT_TRUE(pagamenti_rette::elimina(db(), anticipo).eliminato); },
         Azione::PagamentoAbbonamentoEliminato, "60,00"},
        {"extra pagato",
         [&] {
             ASSERT_TRUE(pagamenti_rette_sql::impostaExtraPagato(db(), extra, true, QStringLiteral("MARIO")));
         },
         Azione::ExtraPagato, "5,00"},
        {"extra non pagato",
         [&] {
             ASSERT_TRUE(
                 pagamenti_rette_sql::impostaExtraPagato(db(), extra, false, QStringLiteral("MARIO")));
         },
         Azione::ExtraNonPagato, "5,00"},
        {"extra eliminato", [&] { ASSERT_TRUE(pagamenti_rette_sql::eliminaExtra(db(), extra)); },
         Azione::ExtraEliminato, "5,00"},
        {"giornata eliminata", [&] { EXPECT_EQ(soggiorni_sql::cancellaGiorno(db(), ieri, false), 1); },
         Azione::GiornoEliminato, "0,00"},
        {"cassa chiusa",
         [&] {
             ASSERT_TRUE(cassa_sql::chiudi(db(), cassa, QDateTime(kOggi, QTime(20, 0)), Importo::daEuro(80)));
         },
         Azione::CassaChiusa, "80,00"},
        {"cassa riaperta", [&] { ASSERT_TRUE(cassa_sql::riapri(db(), cassa, nullptr)); },
         Azione::CassaRiaperta, "30,00"},
    };
    // Each action must add exactly one entry, and that entry must be the last one.
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const size_t prima = quante();
        c.azione();
        const auto voci = registro_sql::voci(db(), {});
        ASSERT_EQ(voci.size(), prima + 1);
        const auto& v = voci.back();
        EXPECT_EQ(v.azione, registro_sql::nome(c.attesa));
        EXPECT_EQ(v.importo, *Importo::daTesto(QString::fromLatin1(c.importo)));
        EXPECT_EQ(v.operatore, QStringLiteral("MARIO"));
        EXPECT_EQ(v.postazione, QStringLiteral("CASSA-1"));
        EXPECT_EQ(v.idCassa, cassa);
        // The timestamp starts with today's ISO date and carries a zone, either an offset or Z.
        EXPECT_TRUE(v.quando.startsWith(kOggi.toString(Qt::ISODate)));
        EXPECT_TRUE(v.quando.contains(QLatin1Char('+')) || v.quando.endsWith(QLatin1Char('Z')))
            << v.quando.toStdString();
    }
    // The filter's fourth field picks entries by action; the reason given for the deletion is
    // stored with its entry.
    EXPECT_EQ(registro_sql::voci(db(), {{}, {}, {}, Azione::SoggiornoEliminato})[0].motivo,
              QStringLiteral("doppia"));
    // the voids and overrides of the period: the cancelled exit, the deleted stay, the override,
    // the cancelled and the deleted fee, the extra set unpaid and the one deleted, the day
    EXPECT_EQ(registro_sql::storniDelPeriodo(db(), cassa),
              (registro_sql::Storni{8, Importo::daCentesimi(14550)}));
    EXPECT_EQ(cassa_sql::totali(db(), cassa).storni, 8);
    // verifica returns nullopt when the chain is intact.
    EXPECT_FALSE(registro_sql::verifica(db()).has_value());
}

// What is refused leaves no entry: an exit already written by another desk,
// a period closed twice, a cancel on a closed period, a card action refused.
TEST_P(Registro, UnAzioneRifiutataNonScriveNulla) {
    const qint64 cassa = apriCassa();
    const qint64 conta = sostaPagata(QStringLiteral("AA111AA"));
    // The period is closed here, so the cancel of the exit below is refused.
    ASSERT_TRUE(cassa_sql::chiudi(db(), cassa, QDateTime(kOggi, QTime(20, 0)), {}));
    const qint64 carta = *tessera(QStringLiteral("CARD0001"), "2,00");
    const qint64 spenta = *tessera(QStringLiteral("CARD0002"), "9,00");
    ASSERT_TRUE(tessere_sql::disattiva(db(), spenta));
    // After CARD0002 is disabled, a new card with the same code can be issued.
    ASSERT_TRUE(tessera(QStringLiteral("CARD0002"), "1,00").has_value());
    const size_t prima = quante();
    // a card short of money, a code still active, a disabled card topped up or enabled over an active one
    EXPECT_EQ(tessere_sql::addebita(db(), {carta, Importo::daEuro(3), QDateTime(kOggi, QTime(11, 0))}),
              tessere_sql::EsitoAddebito::CreditoInsufficiente);
    // CARD0001 is still active, so issuing the code again is refused.
    EXPECT_FALSE(tessera(QStringLiteral("CARD0001"), "5,00").has_value());
    EXPECT_FALSE(tessere_sql::ricarica(db(), spenta, kOggi, QStringLiteral("10:00"), Importo::daEuro(5)));
    EXPECT_EQ(tessere_sql::riattiva(db(), spenta), tessere_sql::EsitoRiattivazione::CodiceAttivo);
    EXPECT_FALSE(cassa_sql::chiudi(db(), cassa, QDateTime(kOggi, QTime(21, 0)), {}));
    EXPECT_EQ(uscite_sql::annullaUscita(db(), conta, kOggi, nullptr, QStringLiteral("x")),
              uscite_sql::EsitoAnnullamento::CassaChiusa);
    Soggiorno vecchio = *uscite_sql::soggiorno(db(), conta);
    vecchio.uscito = false;  // as decided before another desk let it out
    vecchio.pagato = false;
    vecchio.costo = {};
    // This copy says the stay has not exited, but the archive already holds the exit, so the write
    // returns no result.
    EXPECT_FALSE(uscite_sql::scriviUscita(db(), vecchio, {}, QStringLiteral("C"), kOggi, false, nullptr,
                                          registro_sql::Annotazione{Azione::ImportoModificato})
                     .has_value());
    EXPECT_EQ(quante(), prima);
}

// The journal cannot be changed through the program's connection; a row
// changed or removed behind its back is named by the check.
TEST_P(Registro, LaCatenaTrovaLaVoceCambiata) {
    const qint64 cassa = apriCassa();
    ASSERT_TRUE(cassa_sql::chiudi(db(), cassa, QDateTime(kOggi, QTime(20, 0)), {}));
    ASSERT_TRUE(cassa_sql::riapri(db(), cassa, nullptr));
    ASSERT_TRUE(cassa_sql::chiudi(db(), cassa, QDateTime(kOggi, QTime(21, 0)), {}));
    const auto voci = registro_sql::voci(db(), {});
    // Four entries: the opening, the first closing, the reopening and the second closing.
    ASSERT_EQ(voci.size(), 4u);
    // Both statements are refused by the database itself and raise ErroreArchivio.
    EXPECT_THROW(sql::esegui(db(), QStringLiteral("UPDATE Registro_Operazioni SET Importo = 0")),
                 ErroreArchivio);
    EXPECT_THROW(sql::esegui(db(), QStringLiteral("DELETE FROM Registro_Operazioni")), ErroreArchivio);
    EXPECT_FALSE(registro_sql::verifica(db()).has_value());

    // by hand, past the guard
    const auto aMano = [&](const QString& istruzione, const QVariantList& valori) {
        if (db().motore() == Motore::SQLite) {
            sql::esegui(db(), QStringLiteral("DROP TRIGGER IF EXISTS registro_immutabile_update"));
            sql::esegui(db(), QStringLiteral("DROP TRIGGER IF EXISTS registro_immutabile_delete"));
        } else {
            sql::esegui(db(), QStringLiteral("SET session_replication_role = replica"));
        }
        sql::esegui(db(), istruzione, valori);
    };
    // The text of the last entry is changed, and verifica must name that entry.
    aMano(QStringLiteral("UPDATE Registro_Operazioni SET Dopo = ? WHERE ID_Registro = ?"),
          {QStringLiteral("chiusa, cifra 1.000,00"), voci[3].id});
    auto rotta = registro_sql::verifica(db());
    ASSERT_TRUE(rotta.has_value());
    EXPECT_EQ(rotta->id, voci[3].id);
    aMano(QStringLiteral("DELETE FROM Registro_Operazioni WHERE ID_Registro = ?"), {voci[1].id});
    rotta = registro_sql::verifica(db());
    ASSERT_TRUE(rotta.has_value());
    // voci[3] is still altered, but verifica names voci[2], the earlier of the two broken entries.
    EXPECT_EQ(rotta->id, voci[2].id);  // the entry after the missing one
}

SU_ENTRAMBI_I_MOTORI(Registro);

}  // namespace
