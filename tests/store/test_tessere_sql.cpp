// Prepaid cards on both engines: a debit either takes the money with its
// spending row or changes nothing, also when two desks debit the same card at
// once; a stay paid by card is written with its debit or not at all; one
// active card per code.
#include "archivio/sql.h"
#include "archivio/transazione.h"
#include "cards/tessere_scritture.h"
#include "cards/tessere_sql.h"
#include "parking/parcheggio_scritture.h"
#include "parking/parcheggio_sql.h"
#include "parking/uscite_scritture.h"
#include "parking/uscite_sql.h"
#include "registro/registro_sql.h"
#include "support/archivio_di_prova.h"

#include <gtest/gtest.h>
#include <atomic>
#include <chrono>
#include <future>
#include <thread>

namespace {

using tessere_sql::EsitoAddebito;
const QDate kOggi(2026, 12, 10);
const QDateTime kAlle11(kOggi, QTime(11, 0, 30));

class TessereSql : public SuEntrambiIMotori {
  protected:
    qint64 emetti(const QString& codice, const char* importo, Database* archivio = nullptr) {
        tessere::Tessera t;
        t.codice = codice;
        t.cliente = QStringLiteral("Mario Rossi");
        t.dataEmissione = kOggi;
        t.oraEmissione = QStringLiteral("09:00");
        t.saldo = *Importo::daTesto(QString::fromLatin1(importo));
        return tessere_sql::emetti(archivio ? *archivio : db(), t).value_or(0);
    }
    Importo saldo(qint64 id) { return tessere_sql::tessera(db(), id)->saldo; }
    size_t voci(registro_sql::Azione azione) { return registro_sql::voci(db(), {{}, {}, {}, azione}).size(); }
    qint64 sosta(const QString& targa) {
        Soggiorno s;
        s.data = kOggi;
        s.targa = targa;
        s.tipoSosta = {GenereSosta::Orario};
        s.oraEntrata = QStringLiteral("09:00");
        return parcheggio_sql::registraIngresso(db(), s);
    }
    // The exit of an unpaid stay that takes `costo` now.
    static uscita::Risultato pagata(const char* costo) {
        uscita::Risultato r;
        r.oraUscita = QStringLiteral("11:00");
        r.tempo = QStringLiteral("2:00");
        r.costo = *Importo::daTesto(QString::fromLatin1(costo));
        r.pagatoOra = r.costo;
        return r;
    }
};

// Issuing writes the balance and the first top-up; the debit takes all of a
// balance that covers it and nothing of one that does not.
TEST_P(TessereSql, AddebitoSoloConCreditoSufficiente) {
    const qint64 id = emetti(QStringLiteral("CARD0001"), "10,00");
    ASSERT_GT(id, 0);
    const auto ricariche = tessere_sql::ricariche(db(), id);
    ASSERT_EQ(ricariche.size(), 1u);
    EXPECT_EQ(ricariche[0].importo, Importo::daEuro(10));
    EXPECT_EQ(ricariche[0].codice, QStringLiteral("CARD0001"));

    struct Caso {
        const char* importo;
        EsitoAddebito atteso;
        const char* saldoDopo;
    };
    const Caso casi[] = {
        {"10,01", EsitoAddebito::CreditoInsufficiente, "10,00"},
        {"10,00", EsitoAddebito::Addebitato, "0,00"},
        {"0,01", EsitoAddebito::CreditoInsufficiente, "0,00"},
    };
    size_t speseAttese = 0;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.importo);
        Importo residuo = Importo::daEuro(99);
        EXPECT_EQ(tessere_sql::addebita(
                      db(), {id, *Importo::daTesto(QString::fromLatin1(c.importo)), kAlle11}, &residuo),
                  c.atteso);
        const Importo atteso = *Importo::daTesto(QString::fromLatin1(c.saldoDopo));
        EXPECT_EQ(residuo, atteso);
        EXPECT_EQ(saldo(id), atteso);
        if (c.atteso == EsitoAddebito::Addebitato) ++speseAttese;
        EXPECT_EQ(tessere_sql::spese(db(), id).size(), speseAttese);
        EXPECT_EQ(voci(registro_sql::Azione::TesseraAddebitata), speseAttese);
    }
    const auto spesa = tessere_sql::spese(db(), id).at(0);
    EXPECT_EQ(spesa.data, kOggi);
    EXPECT_EQ(spesa.ora, QStringLiteral("11:00:30"));
    EXPECT_EQ(spesa.importo, Importo::daEuro(10));

    // a disabled card pays nothing, whatever its balance
    const qint64 altra = emetti(QStringLiteral("CARD0002"), "50,00");
    ASSERT_TRUE(tessere_sql::disattiva(db(), altra));
    EXPECT_EQ(tessere_sql::addebita(db(), {altra, Importo::daEuro(1), kAlle11}), EsitoAddebito::NonTrovata);
    EXPECT_EQ(saldo(altra), Importo::daEuro(50));
}

// The exit of a stay paid by card: the stay, its debit and the spending row
// together; a balance short by a cent leaves the stay unpaid and the card as it was.
TEST_P(TessereSql, UscitaPagataConTesseraOppureNulla) {
    const qint64 id = emetti(QStringLiteral("CARD0001"), "10,00");
    const qint64 costosa = sosta(QStringLiteral("AA111AA"));
    uscite_sql::PagamentoTessera carta{id, kAlle11};
    EXPECT_FALSE(uscite_sql::scriviUscita(db(), *uscite_sql::soggiorno(db(), costosa), pagata("10,01"),
                                          QStringLiteral("B"), kOggi, false, nullptr, {}, &carta)
                     .has_value());
    EXPECT_EQ(carta.esito, EsitoAddebito::CreditoInsufficiente);
    EXPECT_EQ(carta.saldo, Importo::daEuro(10));
    const Soggiorno rimasta = *uscite_sql::soggiorno(db(), costosa);
    EXPECT_FALSE(rimasta.pagato);
    EXPECT_FALSE(rimasta.uscito);
    EXPECT_EQ(rimasta.costo, Importo());
    EXPECT_EQ(saldo(id), Importo::daEuro(10));
    EXPECT_TRUE(tessere_sql::spese(db(), id).empty());
    EXPECT_EQ(voci(registro_sql::Azione::TesseraAddebitata), 0u);

    const qint64 giusta = sosta(QStringLiteral("BB222BB"));
    carta = {id, kAlle11};
    const auto scritta = uscite_sql::scriviUscita(db(), *uscite_sql::soggiorno(db(), giusta), pagata("10,00"),
                                                  QStringLiteral("B"), kOggi, false, nullptr, {}, &carta);
    ASSERT_TRUE(scritta.has_value());
    EXPECT_TRUE(scritta->pagato);
    EXPECT_EQ(scritta->costo, Importo::daEuro(10));
    EXPECT_EQ(carta.esito, EsitoAddebito::Addebitato);
    EXPECT_EQ(carta.addebitato, Importo::daEuro(10));
    EXPECT_EQ(carta.saldo, Importo());
    EXPECT_EQ(saldo(id), Importo());
    ASSERT_EQ(tessere_sql::spese(db(), id).size(), 1u);
    const auto voce = registro_sql::voci(db(), {{}, {}, {}, registro_sql::Azione::TesseraAddebitata});
    ASSERT_EQ(voce.size(), 1u);
    EXPECT_TRUE(voce[0].dopo.contains(QStringLiteral("BB222BB"))) << voce[0].dopo.toStdString();

    // an exit that takes no money now does not touch the card
    const qint64 gratis = sosta(QStringLiteral("CC333CC"));
    carta = {id, kAlle11};
    ASSERT_TRUE(uscite_sql::scriviUscita(db(), *uscite_sql::soggiorno(db(), gratis), pagata("0,00"),
                                         QStringLiteral("C"), kOggi, false, nullptr, {}, &carta)
                    .has_value());
    EXPECT_EQ(carta.addebitato, Importo());
    EXPECT_EQ(tessere_sql::spese(db(), id).size(), 1u);
}

// Two desks debit the same card at once: the second waits for the first and
// is refused on the balance the first left, never below zero.
TEST_P(TessereSql, DuePostazioniSullaStessaTessera) {
    const qint64 id = emetti(QStringLiteral("CARD0001"), "10,00");
    Transazione prima(db());
    ASSERT_EQ(tessere_sql::addebita(db(), {id, Importo::daEuro(6), kAlle11}), EsitoAddebito::Addebitato);

    std::promise<void> aDebito;  // the other desk sends its debit, which waits for this one
    std::optional<EsitoAddebito> esitoSeconda;
    Importo residuoSeconda;
    QString errore;
    std::thread seconda([&] {
        bool segnalata = false;
        const auto segnala = [&] {
            if (!std::exchange(segnalata, true)) aDebito.set_value();
        };
        try {
            auto altra = Database::apri(prova().parametri());
            altra->osservaIstruzioni([&](const QString& istruzione) {
                // SQLite waits at its BEGIN, PostgreSQL at the row
                if (istruzione.startsWith(QStringLiteral("BEGIN")) ||
                    istruzione.startsWith(QStringLiteral("UPDATE Tessere")))
                    segnala();
            });
            esitoSeconda = tessere_sql::addebita(*altra, {id, Importo::daEuro(6), kAlle11}, &residuoSeconda);
        } catch (const ErroreArchivio& e) {
            errore = e.testoCompleto();
        }
        segnala();
    });
    aDebito.get_future().wait();
    prima.conferma();
    seconda.join();

    EXPECT_EQ(errore, QString());
    EXPECT_EQ(esitoSeconda, EsitoAddebito::CreditoInsufficiente);
    EXPECT_EQ(residuoSeconda, Importo::daEuro(4));
    EXPECT_EQ(saldo(id), Importo::daEuro(4));
    EXPECT_EQ(tessere_sql::spese(db(), id).size(), 1u);
}

// One active card per code: a disabled card's code goes to a new card, and
// the old one cannot come back while the new one is active; enabling takes
// off only a trailing "~".
TEST_P(TessereSql, UnSoloCodiceAttivo) {
    const qint64 vecchia = emetti(QStringLiteral("CARD0001"), "5,00");
    EXPECT_EQ(emetti(QStringLiteral("CARD0001"), "7,00"), 0);  // still active
    auto altraPostazione = Database::apri(prova().parametri());
    EXPECT_EQ(emetti(QStringLiteral("card0001"), "7,00", altraPostazione.get()), 0);  // whatever the case
    EXPECT_EQ(tessere_sql::elenco(db()).size(), 1u);

    ASSERT_TRUE(tessere_sql::disattiva(db(), vecchia));
    EXPECT_EQ(tessere_sql::tessera(db(), vecchia)->codice, QStringLiteral("CARD0001~"));
    EXPECT_FALSE(tessere_sql::disattiva(db(), vecchia));
    const qint64 nuova = emetti(QStringLiteral("CARD0001"), "7,00", altraPostazione.get());
    ASSERT_GT(nuova, 0);
    EXPECT_EQ(tessere_sql::attiva(db(), QStringLiteral("CARD0001"))->id, nuova);

    EXPECT_EQ(tessere_sql::riattiva(db(), vecchia), tessere_sql::EsitoRiattivazione::CodiceAttivo);
    EXPECT_FALSE(tessere_sql::tessera(db(), vecchia)->attiva);
    // the database itself refuses a second active row with the code
    EXPECT_THROW(
        sql::esegui(db(), QStringLiteral("UPDATE Tessere SET Attiva = ?, Bar_Code = ? WHERE ID_Tessere = ?"),
                    {true, QStringLiteral("CARD0001"), vecchia}),
        ErroreArchivio);

    ASSERT_TRUE(tessere_sql::disattiva(db(), nuova));
    EXPECT_EQ(tessere_sql::riattiva(db(), vecchia), tessere_sql::EsitoRiattivazione::Riattivata);
    EXPECT_EQ(tessere_sql::tessera(db(), vecchia)->codice, QStringLiteral("CARD0001"));
    EXPECT_EQ(tessere_sql::riattiva(db(), vecchia), tessere_sql::EsitoRiattivazione::GiaAttiva);
    EXPECT_EQ(tessere_sql::elenco(db(), QStringLiteral("CARD0001~")).size(), 1u);  // the new one, disabled
}

// A top-up raises the balance with its history row; refused for a disabled
// card or an amount that is not positive, and then nothing is written.
TEST_P(TessereSql, Ricarica) {
    const qint64 id = emetti(QStringLiteral("CARD0001"), "20,00");
    EXPECT_TRUE(
        tessere_sql::ricarica(db(), id, kOggi.addDays(1), QStringLiteral("10:15"), Importo::daEuro(15)));
    EXPECT_EQ(saldo(id), Importo::daEuro(35));
    const auto ricariche = tessere_sql::ricariche(db(), id);
    ASSERT_EQ(ricariche.size(), 2u);
    EXPECT_EQ(ricariche[0].data, kOggi.addDays(1));  // newest first
    EXPECT_EQ(ricariche[0].ora, QStringLiteral("10:15"));
    EXPECT_EQ(ricariche[0].importo, Importo::daEuro(15));

    EXPECT_FALSE(tessere_sql::ricarica(db(), id, kOggi, QStringLiteral("10:15"), Importo()));
    EXPECT_FALSE(tessere_sql::ricarica(db(), id, kOggi, QStringLiteral("10:15"), -Importo::daEuro(5)));
    EXPECT_FALSE(tessere_sql::ricarica(db(), id, QDate(), QStringLiteral("10:15"), Importo::daEuro(5)));
    ASSERT_TRUE(tessere_sql::disattiva(db(), id));
    EXPECT_FALSE(tessere_sql::ricarica(db(), id, kOggi, QStringLiteral("10:15"), Importo::daEuro(5)));
    EXPECT_EQ(saldo(id), Importo::daEuro(35));
    EXPECT_EQ(tessere_sql::ricariche(db(), id).size(), 2u);
}

SU_ENTRAMBI_I_MOTORI(TessereSql);

}  // namespace
