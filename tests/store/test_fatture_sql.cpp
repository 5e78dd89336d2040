// Invoice numbers and invoice clients on both engines: a number is given once
// in a year whatever the desks do at the same moment, the counter never moves
// back except to take back the last number unused, and an archive of the
// previous version starts its paper counter past what it already printed.
#include "archivio/errore_archivio.h"
#include "archivio/schema.h"
#include "archivio/sql.h"
#include "fatture/clienti_fatturazione_scritture.h"
#include "fatture/clienti_fatturazione_sql.h"
#include "fatture/contatori_fatture_scritture.h"
#include "fatture/contatori_fatture_sql.h"
#include "fatture/fatture_cartacee_scritture.h"
#include "fatture/fatture_cartacee_sql.h"
#include "registro/registro_sql.h"
#include "subscribers/pagamenti_rette_scritture.h"
#include "subscribers/pagamenti_rette_sql.h"
#include "support/archivio_di_prova.h"

#include <gtest/gtest.h>
#include <atomic>
#include <set>
#include <thread>

namespace {

using contatori_fatture_sql::Contatore;
using Esito = contatori_fatture_sql::Riserva::Esito;
namespace cf = contatori_fatture_sql;

const QDate kOggi(2026, 12, 14);
const QDate kAnnoDopo(2027, 1, 4);

class ContatoriFatture : public SuEntrambiIMotori {
  protected:
    qint64 prossimo(Contatore c = Contatore::FatturaCartacea) { return cf::prossimo(db(), c); }
    void archiviaFattura(qint64 numero, const QDate& giorno) {
        sql::esegui(
            db(),
            QStringLiteral("INSERT INTO traccia_fattura (Numero_Fattura, Data, Cliente) VALUES (?, ?, ?)"),
            {numero, sql::data(db(), giorno), QStringLiteral("ROSSI SRL")});
    }
};

TEST_P(ContatoriFatture, UnArchivioNuovoParteDaUno) {
    for (Contatore c :
         {Contatore::FatturaCartacea, Contatore::DocumentoElettronico, Contatore::ProgressivoInvio})
        EXPECT_EQ(prossimo(c), 1);
    const auto r = cf::riservaProssimo(db(), Contatore::FatturaCartacea, kOggi);
    EXPECT_EQ(r.esito, Esito::Riservato);
    EXPECT_EQ(r.numero, 1);
    EXPECT_EQ(prossimo(), 2);
    const auto voci = registro_sql::voci(db(), {{}, {}, {}, registro_sql::Azione::NumeroFatturaRiservato});
    ASSERT_EQ(voci.size(), 1u);
    EXPECT_EQ(voci[0].oggetto, QStringLiteral("Fattura 1/2026"));
}

// The old archive proposed Fatt_Num, which could lag behind (or be 0); the
// counter starts past both it and the invoices already printed.
TEST_P(ContatoriFatture, LaMigrazioneParteOltreLeFattureStampate) {
    struct Caso {
        int fattNum;
        std::vector<qint64> stampate;
        qint64 atteso;
    };
    for (const Caso& caso : {Caso{0, {}, 1}, Caso{12, {3, 7}, 12}, Caso{5, {3, 9}, 10}, Caso{0, {4}, 5}}) {
        ArchivioDiProva prova(GetParam());
        Database& a = prova.db();
        riportaAllaVersione(a, 5);  // before the counters
        sql::esegui(a, QStringLiteral("DELETE FROM Num_fatture"));
        sql::esegui(a, QStringLiteral("INSERT INTO Num_fatture (Fatt_Num) VALUES (?)"), {caso.fattNum});
        for (qint64 n : caso.stampate)
            sql::esegui(a, QStringLiteral("INSERT INTO traccia_fattura (Numero_Fattura, Data) VALUES (?, ?)"),
                        {n, sql::data(a, kOggi)});
        auto aggiornato = Database::apri(prova.parametri());
        EXPECT_EQ(cf::prossimo(*aggiornato, Contatore::FatturaCartacea), caso.atteso)
            << "Fatt_Num " << caso.fattNum;
        EXPECT_EQ(cf::prossimo(*aggiornato, Contatore::DocumentoElettronico), 1);
    }
}

// A typed number moves the counter forward only; one already issued that
// year is refused unless the reprint is confirmed, and is free again the next year.
TEST_P(ContatoriFatture, NumeroScrittoAMano) {
    EXPECT_EQ(cf::riserva(db(), Contatore::FatturaCartacea, 10, kOggi).esito, Esito::Riservato);
    EXPECT_EQ(prossimo(), 11);
    const auto indietro = cf::riserva(db(), Contatore::FatturaCartacea, 4, kOggi);
    EXPECT_EQ(indietro.esito, Esito::Riservato);
    EXPECT_FALSE(indietro.contatoreAvanzato);
    EXPECT_EQ(prossimo(), 11);

    const auto doppio = cf::riserva(db(), Contatore::FatturaCartacea, 10, kOggi);
    EXPECT_EQ(doppio.esito, Esito::GiaEmesso);
    const auto ristampa = cf::riserva(db(), Contatore::FatturaCartacea, 10, kOggi, true);
    EXPECT_EQ(ristampa.esito, Esito::Riservato);
    EXPECT_FALSE(ristampa.registrato);
    EXPECT_EQ(cf::riserva(db(), Contatore::FatturaCartacea, 10, kAnnoDopo).esito, Esito::Riservato);

    // an invoice printed before the numbers were recorded counts too
    archiviaFattura(20, kOggi);
    EXPECT_EQ(cf::riserva(db(), Contatore::FatturaCartacea, 20, kOggi).esito, Esito::GiaEmesso);
    EXPECT_EQ(prossimo(), 11);
    EXPECT_EQ(cf::riservaProssimo(db(), Contatore::FatturaCartacea, kOggi).numero, 11);

    EXPECT_THROW(cf::riserva(db(), Contatore::FatturaCartacea, 0, kOggi), ErroreArchivio);
}

// The counter's own next number passes over those already taken by hand.
TEST_P(ContatoriFatture, IlProssimoSaltaINumeriGiaEmessi) {
    cf::riserva(db(), Contatore::DocumentoElettronico, 2, kOggi);
    cf::rilascia(db(), Contatore::DocumentoElettronico,
                 cf::riserva(db(), Contatore::DocumentoElettronico, 3, kOggi));  // counter back to 3
    EXPECT_EQ(cf::riservaProssimo(db(), Contatore::DocumentoElettronico, kOggi).numero, 3);
    archiviaFattura(1, kOggi);  // a paper invoice does not hold an electronic number
    EXPECT_EQ(cf::riserva(db(), Contatore::DocumentoElettronico, 1, kOggi).esito, Esito::Riservato);

    // the progressive never repeats, whatever the year
    EXPECT_EQ(cf::riservaProssimo(db(), Contatore::ProgressivoInvio, kOggi).numero, 1);
    EXPECT_EQ(cf::riserva(db(), Contatore::ProgressivoInvio, 1, kAnnoDopo).esito, Esito::GiaEmesso);
    EXPECT_EQ(cf::riservaProssimo(db(), Contatore::ProgressivoInvio, kAnnoDopo).numero, 2);
}

// A number whose invoice did not come out goes back only while it is the last one.
TEST_P(ContatoriFatture, RilascioDelNumeroNonUsato) {
    const auto primo = cf::riservaProssimo(db(), Contatore::FatturaCartacea, kOggi);
    cf::rilascia(db(), Contatore::FatturaCartacea, primo);
    EXPECT_EQ(prossimo(), 1);
    EXPECT_EQ(cf::riservaProssimo(db(), Contatore::FatturaCartacea, kOggi).numero, 1);

    const auto secondo = cf::riservaProssimo(db(), Contatore::FatturaCartacea, kOggi);
    const auto terzo = cf::riservaProssimo(db(), Contatore::FatturaCartacea, kOggi);
    cf::rilascia(db(), Contatore::FatturaCartacea, secondo);
    EXPECT_EQ(prossimo(), 4);  // 3 is out: the counter stays
    EXPECT_EQ(cf::riserva(db(), Contatore::FatturaCartacea, secondo.numero, kOggi).esito, Esito::Riservato);
    EXPECT_EQ(terzo.numero, 3);

    // giving back a confirmed reprint must not free the original invoice's number
    const auto ristampa = cf::riserva(db(), Contatore::FatturaCartacea, 3, kOggi, true);
    cf::rilascia(db(), Contatore::FatturaCartacea, ristampa);
    EXPECT_EQ(cf::riserva(db(), Contatore::FatturaCartacea, 3, kOggi).esito, Esito::GiaEmesso);
    EXPECT_EQ(prossimo(), 4);
}

TEST_P(ContatoriFatture, ValoriDelleImpostazioniAlzanoSoltanto) {
    cf::importaValoriIni(db(), 40, 7);
    EXPECT_EQ(prossimo(Contatore::DocumentoElettronico), 40);
    EXPECT_EQ(prossimo(Contatore::ProgressivoInvio), 7);
    cf::importaValoriIni(db(), 12, 9);  // another desk with an older file
    EXPECT_EQ(prossimo(Contatore::DocumentoElettronico), 40);
    EXPECT_EQ(prossimo(Contatore::ProgressivoInvio), 9);
    EXPECT_EQ(prossimo(Contatore::FatturaCartacea), 1);
}

// Two desks taking numbers at the same moment never get the same one.
TEST_P(ContatoriFatture, DuePostazioniInsiemeNumeriDiversi) {
    constexpr int kPerPostazione = 15;
    std::vector<qint64> numeri[2];
    QString errori[2];
    std::atomic<int> pronte = 0;
    auto postazione = [&](int i) {
        try {
            auto archivio = Database::apri(prova().parametri());
            ++pronte;
            while (pronte < 2) std::this_thread::yield();
            for (int n = 0; n < kPerPostazione; ++n) {
                const Contatore c = n % 2 ? Contatore::FatturaCartacea : Contatore::DocumentoElettronico;
                numeri[i].push_back(cf::riservaProssimo(*archivio, c, kOggi).numero * 2 + (n % 2));
            }
        } catch (const ErroreArchivio& e) {
            ++pronte;
            errori[i] = e.testoCompleto();
        }
    };
    std::thread prima(postazione, 0);
    std::thread seconda(postazione, 1);
    prima.join();
    seconda.join();
    EXPECT_EQ(errori[0], QString());
    EXPECT_EQ(errori[1], QString());
    std::set<qint64> tutti(numeri[0].begin(), numeri[0].end());
    tutti.insert(numeri[1].begin(), numeri[1].end());
    EXPECT_EQ(tutti.size(), numeri[0].size() + numeri[1].size());
    EXPECT_EQ(prossimo(Contatore::FatturaCartacea) + prossimo(Contatore::DocumentoElettronico) - 2,
              2 * kPerPostazione);
}

// The same typed number from two desks: one gets it, the other is told.
TEST_P(ContatoriFatture, StessoNumeroDaDuePostazioni) {
    auto altra = Database::apri(prova().parametri());
    EXPECT_EQ(cf::riserva(db(), Contatore::FatturaCartacea, 5, kOggi).esito, Esito::Riservato);
    EXPECT_EQ(cf::riserva(*altra, Contatore::FatturaCartacea, 5, kOggi).esito, Esito::GiaEmesso);
    EXPECT_EQ(cf::prossimo(*altra, Contatore::FatturaCartacea), 6);
}

// The lines and the invoiced payments go together or not at all.
TEST_P(ContatoriFatture, ArchivioDellaFatturaConIPagamenti) {
    auto pagamento = [&](const char* importo) {
        abbonati::Pagamento p;
        p.idMezzo = 1;
        p.scadenza = kOggi;
        p.pagato = kOggi;
        p.importo = *Importo::daTesto(QString::fromLatin1(importo));
        return pagamenti_rette_sql::inserisci(db(), p);
    };
    const qint64 primo = pagamento("80,00");
    const qint64 secondo = pagamento("40,00");
    const fattura_cartacea::Testata testata{3,
                                            kOggi,
                                            QStringLiteral("ROSSI SRL"),
                                            QStringLiteral("Via Roma 1"),
                                            QStringLiteral("01234567890"),
                                            QStringLiteral("IT60X0542811101000000123456"),
                                            QStringLiteral("Bonifico bancario")};
    const std::vector<fattura_cartacea::RigaArchiviata> righe = {
        {QStringLiteral("ABB"), QStringLiteral("Abbonamento Veicolo, EF456GH, CLIO, RENAULT"),
         *Importo::daTesto(QStringLiteral("100,00")), *Importo::daTesto(QStringLiteral("122,00")),
         QStringLiteral("€ 22,00")}};
    auto righeArchiviate = [&] {
        return sql::valoreSingolo(db(), QStringLiteral("SELECT count(*) FROM traccia_fattura")).toInt();
    };

    const auto sparito = fatture_cartacee_sql::archivia(db(), testata, righe, {primo, 999});
    ASSERT_TRUE(sparito.has_value());
    EXPECT_EQ(sparito->idPagamento, 999);
    EXPECT_TRUE(sparito->eliminato);
    EXPECT_EQ(righeArchiviate(), 0);
    EXPECT_FALSE(pagamenti_rette_sql::pagamento(db(), primo)->stampata);

    EXPECT_FALSE(fatture_cartacee_sql::archivia(db(), testata, righe, {primo}).has_value());
    EXPECT_EQ(righeArchiviate(), 1);
    EXPECT_TRUE(pagamenti_rette_sql::pagamento(db(), primo)->stampata);
    EXPECT_FALSE(pagamenti_rette_sql::pagamento(db(), secondo)->stampata);
    QSqlQuery q =
        sql::esegui(db(), QStringLiteral("SELECT Numero_Fattura, Data, Prezzo, Prezzo_Totale, Iva, Altro "
                                         "FROM traccia_fattura"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toLongLong(), 3);
    EXPECT_EQ(sql::leggiData(q.value(1)), kOggi);
    EXPECT_EQ(q.value(2).toLongLong(), 1000000);
    EXPECT_EQ(q.value(3).toLongLong(), 1220000);
    EXPECT_EQ(q.value(4).toString(), QStringLiteral("€ 22,00"));
    EXPECT_EQ(q.value(5).toString(), QStringLiteral("IT60X0542811101000000123456"));
    // the archived invoice holds its number for the year
    EXPECT_EQ(cf::riserva(db(), Contatore::FatturaCartacea, 3, kOggi).esito, Esito::GiaEmesso);
}

// Two desks putting one payment into two invoices at the same moment: exactly one
// invoice is archived; the other desk is told which invoice has the payment, and
// nothing of its own invoice is written. A reprint under the same number takes it again.
TEST_P(ContatoriFatture, UnPagamentoInUnaSolaFatturaTraDuePostazioni) {
    abbonati::Pagamento p;
    p.idMezzo = 1;
    p.scadenza = kOggi;
    p.pagato = kOggi;
    p.importo = Importo::daEuro(80);
    const qint64 id = pagamenti_rette_sql::inserisci(db(), p);
    const auto testata = [](qint64 numero) {
        fattura_cartacea::Testata t;
        t.numero = numero;
        t.data = kOggi;
        t.ragioneSociale = QStringLiteral("ROSSI SRL");
        return t;
    };
    const std::vector<fattura_cartacea::RigaArchiviata> righe = {
        {QStringLiteral("ABB"), QStringLiteral("Abbonamento Veicolo"), Importo::daEuro(80),
         Importo::daEuro(80), QString()}};

    QString erroreAltra;  // the refusal, or the archive's error
    std::atomic<bool> altraArchiviata = false;
    std::thread altraPostazione;
    const auto parametri = prova().parametri();
    // the other desk starts as this one is about to mark the payment
    db().osservaIstruzioni([&](const QString& istruzione) {
        if (!istruzione.startsWith(QStringLiteral("UPDATE Lista_Pagamenti")) || altraPostazione.joinable())
            return;
        altraPostazione = std::thread([&] {
            try {
                auto altra = Database::apri(parametri);
                const auto rifiuto = fatture_cartacee_sql::archivia(*altra, testata(4), righe, {id});
                altraArchiviata = !rifiuto;
                if (rifiuto) erroreAltra = rifiuto->messaggio();
            } catch (const ErroreArchivio& e) {
                erroreAltra = e.messaggio();
            }
        });
    });
    const auto nonFatturato = fatture_cartacee_sql::archivia(db(), testata(3), righe, {id});
    const bool archiviata = !nonFatturato;
    const QString errore = nonFatturato ? nonFatturato->messaggio() : QString();
    db().osservaIstruzioni({});
    ASSERT_TRUE(altraPostazione.joinable());
    altraPostazione.join();

    ASSERT_NE(archiviata, altraArchiviata.load()) << errore.toStdString() << erroreAltra.toStdString();
    const qint64 vincente = archiviata ? 3 : 4;
    const QString& rifiuto = archiviata ? erroreAltra : errore;
    EXPECT_EQ(rifiuto,
              QStringLiteral("ATTENZIONE!! IL PAGAMENTO N. %1 E' GIA' NELLA FATTURA %2/2026.\n"
                             "NESSUNA FATTURA E' STATA REGISTRATA: UN PAGAMENTO SI FATTURA UNA SOLA VOLTA.")
                  .arg(id)
                  .arg(vincente));
    EXPECT_EQ(sql::valoreSingolo(db(), QStringLiteral("SELECT count(*) FROM traccia_fattura")).toInt(), 1);
    EXPECT_EQ(sql::valoreSingolo(db(), QStringLiteral("SELECT max(Numero_Fattura) FROM traccia_fattura"))
                  .toLongLong(),
              vincente);

    EXPECT_FALSE(
        fatture_cartacee_sql::archivia(db(), testata(vincente), righe, {id}));  // the same invoice again
    EXPECT_EQ(sql::valoreSingolo(db(), QStringLiteral("SELECT count(*) FROM traccia_fattura")).toInt(), 2);
}

SU_ENTRAMBI_I_MOTORI(ContatoriFatture);

class ClientiFatturazione : public SuEntrambiIMotori {
  protected:
    static ClienteFattura rossi() {
        ClienteFattura c;
        c.cliente = QStringLiteral("Rossi & Figli S.r.l.");
        c.via = QStringLiteral("Via Roma 1");
        c.citta = QStringLiteral("Bologna");
        c.provincia = QStringLiteral("BO");
        c.cap = QStringLiteral("40121");
        c.telefono = QStringLiteral("051 123456");
        c.partitaIva = QStringLiteral("01234567890");
        c.codiceUnivoco = QStringLiteral("ABC1234");
        c.email = QStringLiteral("amministrazione@rossi.it");
        c.codiceFiscale = QStringLiteral("01234567890");
        c.iban = QStringLiteral("IT60X0542811101000000123456");
        return c;
    }
};

TEST_P(ClientiFatturazione, NuovoClienteLettoComeScritto) {
    const qint64 id = clienti_fatturazione_sql::inserisci(db(), rossi());
    ClienteFattura atteso = rossi();
    atteso.id = id;
    EXPECT_EQ(clienti_fatturazione_sql::cliente(db(), id), atteso);
    EXPECT_EQ(atteso.indirizzo(), QStringLiteral("Via Roma 1, Bologna, BO, 40121"));
}

// What the registry keeps: lengths, the "0000000" code stored empty, the
// list's "." for an empty IBAN (read back as empty) and its 27 characters.
TEST_P(ClientiFatturazione, TestiTagliatiComeLiTieneIlRegistro) {
    ClienteFattura lungo = rossi();
    lungo.cliente = QString(120, QLatin1Char('A'));
    lungo.provincia = QStringLiteral("BOL");
    lungo.partitaIva = QStringLiteral("012345678901234");
    lungo.codiceUnivoco = QStringLiteral("0000000");
    lungo.iban = QString(60, QLatin1Char('9'));
    const qint64 id = clienti_fatturazione_sql::inserisci(db(), lungo);
    auto letto = *clienti_fatturazione_sql::cliente(db(), id);
    EXPECT_EQ(letto.cliente.size(), 100);
    EXPECT_EQ(letto.provincia, QStringLiteral("BO"));
    EXPECT_EQ(letto.partitaIva, QStringLiteral("01234567890"));
    EXPECT_EQ(letto.codiceUnivoco, QString());
    EXPECT_EQ(letto.iban.size(), 60);

    letto.telefono = QStringLiteral("999");  // the list does not write the telephone
    letto.iban = QString(40, QLatin1Char('8'));
    ASSERT_TRUE(clienti_fatturazione_sql::aggiorna(db(), letto));
    auto riletto = *clienti_fatturazione_sql::cliente(db(), id);
    EXPECT_EQ(riletto.telefono, QStringLiteral("051 123456"));
    EXPECT_EQ(riletto.iban.size(), 27);
    riletto.iban.clear();
    ASSERT_TRUE(clienti_fatturazione_sql::aggiorna(db(), riletto));
    EXPECT_EQ(clienti_fatturazione_sql::cliente(db(), id)->iban, QStringLiteral("."));
    EXPECT_EQ(clienti_fattura::ibanLetto(QStringLiteral(".")), QString());
}

TEST_P(ClientiFatturazione, RicercaPrivacyECancellazione) {
    const qint64 rossiId = clienti_fatturazione_sql::inserisci(db(), rossi());
    ClienteFattura bianchi = rossi();
    bianchi.cliente = QStringLiteral("Bianchi 100% Srl");
    bianchi.id = clienti_fatturazione_sql::inserisci(db(), bianchi);
    const qint64 bianchiId = bianchi.id;

    auto nomi = [&](const QString& testo) {
        QStringList n;
        for (const auto& c : clienti_fatturazione_sql::elenco(db(), testo)) n << c.cliente;
        return n.join(QLatin1Char('|'));
    };
    EXPECT_EQ(nomi({}), QStringLiteral("Bianchi 100% Srl|Rossi & Figli S.r.l."));
    EXPECT_EQ(nomi(QStringLiteral("figli")), QStringLiteral("Rossi & Figli S.r.l."));
    EXPECT_EQ(nomi(QStringLiteral("0%")), QStringLiteral("Bianchi 100% Srl"));  // "%" is a letter here
    EXPECT_EQ(nomi(QStringLiteral("_")), QString());

    EXPECT_TRUE(clienti_fatturazione_sql::impostaPrivacy(db(), rossiId, true));
    EXPECT_FALSE(
        clienti_fatturazione_sql::impostaPrivacy(db(), rossiId, true));  // already set by another desk
    EXPECT_TRUE(clienti_fatturazione_sql::cliente(db(), rossiId)->privacy);

    EXPECT_TRUE(clienti_fatturazione_sql::elimina(db(), bianchiId));
    EXPECT_FALSE(clienti_fatturazione_sql::elimina(db(), bianchiId));
    EXPECT_FALSE(clienti_fatturazione_sql::aggiorna(db(), bianchi));
    EXPECT_EQ(nomi({}), QStringLiteral("Rossi & Figli S.r.l."));
}

SU_ENTRAMBI_I_MOTORI(ClientiFatturazione);

}  // namespace
