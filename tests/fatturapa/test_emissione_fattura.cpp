// Writing an electronic invoice on both engines: the file exists exactly when
// its numbers are taken and its payments marked, and two desks writing at the
// same moment get different numbers and files.
#include "archivio/errore_archivio.h"
#include "fatturapa/emissione_fattura_elettronica.h"
#include "fatturapa/verifica_fattura.h"
#include "fatture/contatori_fatture_sql.h"
#include "fatture_di_prova.h"
#include "subscribers/pagamenti_rette_scritture.h"
#include "subscribers/pagamenti_rette_sql.h"
#include "support/archivio_di_prova.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <atomic>
#include <thread>

namespace {

namespace cf = contatori_fatture_sql;
namespace em = emissione_fattura_elettronica;
using cf::Contatore;
using Stato = em::Esito::Stato;

// Runs each test on both database engines; SetUp names the desk and operator the writes are
// attributed to and provides an empty temporary folder for the files.
class EmissioneFattura : public SuEntrambiIMotori {
  protected:
    void SetUp() override {
        SuEntrambiIMotori::SetUp();
        // When the base fixture skipped or failed, db() isn't ready, so nothing else is set up.
        if (IsSkipped() || HasFatalFailure()) return;
        db().impostaAutore(QStringLiteral("CASSA-1"), QStringLiteral("MARIO"));
        ASSERT_TRUE(m_cartella.isValid());
    }
    // Records a 15,00 payment for vehicle 1 and returns its id; it starts unmarked, which the
    // tests check again after a failure.
    qint64 pagamento() {
        abbonati::Pagamento p;
        p.idMezzo = 1;
        p.scadenza = p.pagato = QDate(2026, 3, 1);
        p.importo = Importo::daEuro(15);
        p.quando = QDateTime(p.pagato, QTime(10, 0));
        return pagamenti_rette_sql::inserisci(db(), p);
    }
    bool stampato(qint64 id) { return pagamenti_rette_sql::pagamento(db(), id)->stampata; }
    // The folder is a subfolder not created yet, so a refused invoice can be shown to leave no
    // folder behind.
    em::Richiesta richiesta(std::vector<qint64> pagamenti = {}) {
        em::Richiesta r;
        r.fattura = fatturaDiProva();
        r.cartella = m_cartella.filePath(QStringLiteral("Fatture Elettroniche"));
        r.pagamenti = std::move(pagamenti);
        return r;
    }
    QStringList fileNellaCartella(const QString& cartella) {
        // Hidden files are listed too, so a hidden file left behind by a write would be counted.
        return QDir(cartella).entryList(QDir::Files | QDir::Hidden);
    }
    // On a fresh archive both counters give 1 next; prossimo only reports the next number without
    // taking it, as the first test reads 2 and then still gets number 2.
    void nienteMosso(const std::vector<qint64>& pagamenti) {
        EXPECT_EQ(cf::prossimo(db(), Contatore::DocumentoElettronico), 1);
        EXPECT_EQ(cf::prossimo(db(), Contatore::ProgressivoInvio), 1);
        for (qint64 id : pagamenti) EXPECT_FALSE(stampato(id));
    }

    QTemporaryDir m_cartella;
};

TEST_P(EmissioneFattura, ScriveIlFileEPoiPrendeINumeriESegnaIPagamenti) {
    const qint64 p = pagamento();
    const em::Esito e = em::emetti(db(), richiesta({p}));
    ASSERT_EQ(e.stato, Stato::Scritta) << e.messaggio.toStdString();
    // The name joins the sender's country and code with the transmission progressive padded to
    // five digits; the base invoice's number 7 is replaced by the document counter's 1.
    EXPECT_EQ(QFileInfo(e.percorso).fileName(), QStringLiteral("IT01234567890_00001.xml"));
    EXPECT_EQ(fileNellaCartella(QFileInfo(e.percorso).path()), QStringList({"IT01234567890_00001.xml"}));
    QFile f(e.percorso);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const fatturapa::Verifica v = fatturapa::verificaFattura(f.readAll());
    EXPECT_TRUE(v.superata());
    EXPECT_EQ(v.fattura->corpi[0].numero, QStringLiteral("1"));
    EXPECT_EQ(cf::prossimo(db(), Contatore::DocumentoElettronico), 2);
    EXPECT_EQ(cf::prossimo(db(), Contatore::ProgressivoInvio), 2);
    EXPECT_TRUE(stampato(p));

    // the next one: new numbers, the first file untouched
    const em::Esito seconda = em::emetti(db(), richiesta());
    ASSERT_EQ(seconda.stato, Stato::Scritta);
    EXPECT_EQ(QFileInfo(seconda.percorso).fileName(), QStringLiteral("IT01234567890_00002.xml"));
    EXPECT_EQ(seconda.numero, 2);
}

TEST_P(EmissioneFattura, CartellaNonScrivibileNonMuoveNulla) {
    const qint64 p = pagamento();
    em::Richiesta r = richiesta({p});
    // the tests may run as root, for whom no mode bit makes a folder read-only
    r.cartella = QStringLiteral("/proc");
    const em::Esito e = em::emetti(db(), r);
    EXPECT_EQ(e.stato, Stato::Fallita);
    EXPECT_TRUE(e.messaggio.contains(QStringLiteral("IMPOSSIBILE SCRIVERE"))) << e.messaggio.toStdString();
    EXPECT_FALSE(QFile::exists(QStringLiteral("/proc/IT01234567890_00001.xml")));
    // The failed write took no number and marked no payment.
    nienteMosso({p});
}

TEST_P(EmissioneFattura, SeLaTransazioneFallisceIlFileVieneTolto) {
    const qint64 p = pagamento();
    // The payment exists when the request is built but not when the transaction marks it, so
    // emetti fails after producing the file.
    ASSERT_TRUE(pagamenti_rette_sql::elimina(db(), p));  // deleted at another desk meanwhile
    const em::Richiesta r = richiesta({p});
    const em::Esito e = em::emetti(db(), r);
    EXPECT_EQ(e.stato, Stato::Fallita);
    EXPECT_TRUE(e.messaggio.contains(QStringLiteral("ELIMINATO"))) << e.messaggio.toStdString();
    // The file written for the failed transaction is taken away, leaving the folder empty.
    EXPECT_EQ(fileNellaCartella(r.cartella), QStringList());
    nienteMosso({});
}

TEST_P(EmissioneFattura, RifiutiSenzaFileNeNumeri) {
    const qint64 p = pagamento();
    em::Richiesta senzaNatura = richiesta({p});
    senzaNatura.fattura.corpi[0].linee[0].aliquota = {};
    em::Richiesta senzaRighe = richiesta({p});
    senzaRighe.fattura.corpi[0].linee.clear();
    em::Richiesta codiceCorto = richiesta({p});
    codiceCorto.fattura.codiceDestinatario = QStringLiteral("ABC123");
    // Each pair joins a request broken one way with the text its first finding must contain; the
    // requests are copied into the list.
    for (const auto& [r, atteso] : {std::pair{senzaNatura, "Natura"},
                                    {senzaRighe, "NESSUNA MOVIMENTAZIONE EFFETTUATA"},
                                    {codiceCorto, "CodiceDestinatario"}}) {
        SCOPED_TRACE(atteso);
        const em::Esito e = em::emetti(db(), r);
        EXPECT_EQ(e.stato, Stato::NonValida);
        ASSERT_FALSE(e.rilievi.isEmpty());
        EXPECT_TRUE(e.rilievi.first().riga().contains(QLatin1String(atteso)))
            << e.rilievi.first().riga().toStdString();
        // Refusals come before any file work, so the folder is never even created.
        EXPECT_FALSE(QDir(r.cartella).exists());
    }
    nienteMosso({p});
}

TEST_P(EmissioneFattura, NumeroBattutoGiaEmessoSiChiede) {
    ASSERT_EQ(em::emetti(db(), richiesta()).stato, Stato::Scritta);
    em::Richiesta r = richiesta();
    // A number typed by the operator that the counter has already given out.
    r.numero = 1;
    const em::Esito e = em::emetti(db(), r);
    EXPECT_EQ(e.stato, Stato::NumeroGiaEmesso);
    EXPECT_EQ(fileNellaCartella(r.cartella), QStringList({"IT01234567890_00001.xml"}));
    // The refused attempt took no progressive either: the next is still 2.
    EXPECT_EQ(cf::prossimo(db(), Contatore::ProgressivoInvio), 2);

    r.ancheSeEmesso = true;
    const em::Esito confermata = em::emetti(db(), r);
    ASSERT_EQ(confermata.stato, Stato::Scritta) << confermata.messaggio.toStdString();
    EXPECT_EQ(confermata.numero, 1);
    // With confirmation the document keeps number 1 while the transmission progressive moves to 2,
    // so the file name differs from the first one.
    EXPECT_EQ(confermata.progressivo, 2);
}

TEST_P(EmissioneFattura, UnFileEsistenteSiSostituisceSoloDopoAverChiesto) {
    em::Richiesta r = richiesta();
    ASSERT_TRUE(QDir().mkpath(r.cartella));
    const QString vecchio = QDir(r.cartella).filePath(QStringLiteral("IT01234567890_00001.xml"));
    QFile f(vecchio);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("vecchio");
    f.close();
    const em::Esito e = em::emetti(db(), r);
    // A file with the name the next progressive would give is not overwritten: the result points
    // at it, its content stays and no counter moves.
    EXPECT_EQ(e.stato, Stato::FileEsistente);
    EXPECT_EQ(e.percorso, vecchio);
    EXPECT_EQ(fileNellaCartella(r.cartella), QStringList({"IT01234567890_00001.xml"}));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("vecchio"));
    f.close();
    nienteMosso({});

    r.sostituisci = true;
    // With replacement allowed the same name is rewritten with a valid invoice.
    ASSERT_EQ(em::emetti(db(), r).stato, Stato::Scritta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(fatturapa::verificaFattura(f.readAll()).superata());
}

TEST_P(EmissioneFattura, DuePostazioniInsiemeNumeriEFileDiversi) {
    constexpr int kPerPostazione = 4;
    std::vector<em::Esito> esiti[2];
    QString errori[2];
    // Spin barrier: both desks start emitting only once both have opened their archive, so their
    // calls overlap on the counters.
    std::atomic<int> pronte = 0;
    const em::Richiesta r = richiesta();
    auto postazione = [&](int i) {
        try {
            // Each thread opens its own connection with the test archive's parameters and uses
            // only that one.
            auto archivio = Database::apri(prova().parametri());
            ++pronte;
            while (pronte < 2) std::this_thread::yield();
            for (int n = 0; n < kPerPostazione; ++n) esiti[i].push_back(em::emetti(*archivio, r));
        } catch (const ErroreArchivio& e) {
            // Counting a desk that failed to open as ready keeps the other thread from spinning
            // forever.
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
    QSet<qint64> numeri;
    QSet<QString> file;
    for (const auto& lista : esiti)
        for (const em::Esito& e : lista) {
            EXPECT_EQ(e.stato, Stato::Scritta) << e.messaggio.toStdString();
            numeri.insert(e.numero);
            file.insert(e.percorso);
        }
    // Eight successes with eight distinct numbers, paths and files mean no two emissions shared a
    // number.
    EXPECT_EQ(numeri.size(), 2 * kPerPostazione);
    EXPECT_EQ(file.size(), 2 * kPerPostazione);
    EXPECT_EQ(fileNellaCartella(r.cartella).size(), 2 * kPerPostazione);
}

SU_ENTRAMBI_I_MOTORI(EmissioneFattura);

}  // namespace
