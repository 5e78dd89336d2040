// The long jobs of the desk run through one runner: off the window's thread, on a
// connection of their own, with a progress dialog whose "Annulla" stops them only
// while stopping is safe. Each is cancelled here at a point the test chooses (the
// runner's probe, told on the job's thread), and the archive is checked afterwards.
#include "archivio/sql.h"
#include "common/FinestraAvanzamento.h"
#include "common/LavoroLungo.h"
#include "config/impostazioni.h"
#include "config/luoghi_copia.h"
#include "config/portachiavi.h"
#include "manutenzione/copie_archivio.h"
#include "printing/StampaReport.h"
#include "reports/Grafici_Parcheggio.h"
#include "reports/Prospetto_Parcheggi.h"
#include "settings/FinestraOpzioni.h"
#include "settings/PaginaSettaggi.h"
#include "shell/orologio_del_computer.h"
#include "support/movimenti_di_prova.h"
#include "support/programma_di_prova.h"
#include "support/ricevute_di_prova.h"
#include "support/schermata.h"
#include "support/stampante_di_prova.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSemaphore>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <functional>

namespace {

using Risposta = ServizioMessaggi::Risposta;
using Stato = Avanzamento::Stato;

class OrologioFermo final : public OrologioDelComputer {
  public:
    std::optional<QString> imposta(const QDateTime&) override { return std::nullopt; }
};

// What the dialog showed, and its cancel button, read on the window's thread while the
// job waits at the probe.
struct Visto {
    QString testoPulsante;
    bool pulsanteAttivo = false;
};

QPushButton* pulsanteAnnulla() {
    for (QWidget* w : QApplication::allWidgets())
        if (w->objectName() == QStringLiteral("pulsanteAnnulla")) return static_cast<QPushButton*>(w);
    return nullptr;
}

// The probe: at the first step whose text (as the dialog shows it) starts with `fase`, the job stands still
// while the window's thread presses "Annulla" as the operator would. Every step seen is kept.
class AnnullaAllaFase {
  public:
    explicit AnnullaAllaFase(QString fase, QString schermata = {})
        : m_fase(std::move(fase)), m_schermata(std::move(schermata)) {
        LavoroLungo::sondaPerLeProve([this](const Stato& s) {
            m_fasi << FinestraAvanzamento::testo(s);
            if (m_fase.isEmpty() || m_premuto || !FinestraAvanzamento::testo(s).startsWith(m_fase)) return;
            m_premuto = true;
            QMetaObject::invokeMethod(
                qApp,
                [this] {
                    QPushButton* p = pulsanteAnnulla();
                    if (!p) return;
                    m_visto = {p->text(), p->isEnabled()};
                    if (!m_schermata.isEmpty()) {
                        p->window()->show();  // before its moment: the job is held here
                        salvaSchermata(p->window(), m_schermata);
                    }
                    p->click();
                },
                Qt::BlockingQueuedConnection);
        });
    }
    ~AnnullaAllaFase() { LavoroLungo::sondaPerLeProve({}); }

    bool premuto() const { return m_premuto; }
    const Visto& visto() const { return m_visto; }
    const QStringList& fasi() const { return m_fasi; }

  private:
    QString m_fase;
    QString m_schermata;
    std::atomic<bool> m_premuto = false;
    Visto m_visto;
    QStringList m_fasi;
};

// Counts the window's paint events while a job runs: at the probe the job waits until the
// window has painted once more, which it can only do if its thread is free.
class Ridisegni final : public QObject {
  public:
    explicit Ridisegni(QWidget* finestra) : m_finestra(finestra) {
        finestra->installEventFilter(this);
        LavoroLungo::sondaPerLeProve([this](const Stato&) {
            if (m_chiesto.exchange(true)) return;
            m_durante = 0;
            QMetaObject::invokeMethod(
                m_finestra, [this] { m_finestra->update(); }, Qt::QueuedConnection);
            m_ridisegnata = m_dipinta.tryAcquire(1, 10000);
        });
    }
    ~Ridisegni() override { LavoroLungo::sondaPerLeProve({}); }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint && m_chiesto) {
            ++m_durante;
            m_dipinta.release();
        }
        return false;
    }
    bool ridisegnataDuranteIlLavoro() const { return m_ridisegnata; }

  private:
    QWidget* m_finestra;
    std::atomic<bool> m_chiesto = false;
    std::atomic<int> m_durante = 0;
    std::atomic<bool> m_ridisegnata = false;
    QSemaphore m_dipinta;
};

class LavoriLunghi : public testing::TestWithParam<Motore> {
  protected:
    void SetUp() override {
        if (GetParam() == Motore::PostgreSQL) {
            richiediPostgres();
            if (IsSkipped() || HasFatalFailure()) return;
        }
        m_prova =
            std::make_unique<ProgrammaDiProva>(Sessione{QStringLiteral("ADMINISTRATOR"), true}, GetParam());
        m_prova->orologio().imposta(QDateTime(QDate(2026, 12, 13), QTime(9, 0)));
    }
    void treSoste() {
        for (int i = 0; i < 3; ++i)
            sostaUscitaPagata(m_prova->db(), QStringLiteral("AA%1").arg(i), "3,00",
                              QDate(2026, 11, 2 + i * 5));
    }

    // The options window on "Settaggi", copying to `cartella`.
    void apriSettaggi(const QString& cartella) {
        m_opzioni =
            std::make_unique<FinestraOpzioni>(m_prova->programma(), m_portachiavi, m_orologioComputer);
        PaginaSettaggi* s = m_opzioni->paginaSettaggi();
        s->luoghi = [cartella] { return std::vector<luoghi_copia::Luogo>{{cartella, false}}; };
        s->terminaProgramma = [this] { ++m_terminato; };
        m_opzioni->show();
        m_opzioni->mostraSettaggi();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_opzioni.get()));
        auto* luoghi = figlio<QListWidget>("destinazioniCopia");
        luoghi->setCurrentRow(0);
    }
    template <typename T>
    T* figlio(const char* nome) {
        auto* f = m_opzioni->findChild<T*>(QString::fromLatin1(nome));
        EXPECT_NE(f, nullptr) << nome;
        return f;
    }
    QStringList testi() const {
        QStringList t;
        for (const auto& m : m_prova->messaggi().mostrati()) t << m.testo;
        return t;
    }
    int soste() {
        return sql::valoreSingolo(m_prova->db(), QStringLiteral("SELECT count(*) FROM Auto")).toInt();
    }
    // "Parcheggio Orario" over every day, both questions answered Yes.
    void cancellaTutteLeSoste() {
        figlio<QCheckBox>("confermaCancellazione")->setChecked(true);
        m_prova->messaggi().rispondi(Risposta::Si);
        figlio<QPushButton>("pulsanteConfermaCancellazione")->click();
    }

    std::unique_ptr<ProgrammaDiProva> m_prova;
    PortachiaviInMemoria m_portachiavi{true};
    OrologioFermo m_orologioComputer;
    std::unique_ptr<FinestraOpzioni> m_opzioni;
    int m_terminato = 0;
};

// A backup cancelled while copying or while checking leaves no file at all; the earlier
// backup of that folder is still whole. Uncancelled, the options window goes on painting
// while the copy runs, and the copy is made.
TEST_P(LavoriLunghi, CopiaAnnullataNonLasciaFileEFinestraViva) {
    treSoste();
    QTemporaryDir chiavetta;
    apriSettaggi(chiavetta.path());
    const QString copia = copie_archivio::fileCopia(m_prova->db(), chiavetta.path());
    for (const char* fase : {"Copia dell'archivio", "Verifica della copia"}) {
        SCOPED_TRACE(fase);
        m_prova->messaggi().svuota();
        m_prova->messaggi().rispondi(Risposta::Si);
        AnnullaAllaFase annulla{QString::fromUtf8(fase), QStringLiteral("avanzamento_copia")};
        figlio<QPushButton>("pulsanteCopia")->click();
        ASSERT_TRUE(annulla.premuto());
        EXPECT_TRUE(annulla.visto().pulsanteAttivo);
        EXPECT_EQ(annulla.visto().testoPulsante, QStringLiteral("Annulla"));
        EXPECT_TRUE(QDir(chiavetta.path()).isEmpty())
            << QDir(chiavetta.path()).entryList().join(u' ').toStdString();
        ASSERT_EQ(testi().size(), 2);
        EXPECT_TRUE(testi()[1].startsWith(QStringLiteral("COPIA ANNULLATA"))) << testi()[1].toStdString();
    }

    m_prova->messaggi().svuota();
    m_prova->messaggi().rispondi(Risposta::Si);
    {
        Ridisegni ridisegni(m_opzioni.get());
        figlio<QPushButton>("pulsanteCopia")->click();
        EXPECT_TRUE(ridisegni.ridisegnataDuranteIlLavoro());
    }
    EXPECT_EQ(testi().value(1), QStringLiteral("COPIA COMPLETATA"));
    if (GetParam() == Motore::SQLite) {
        EXPECT_TRUE(copie_archivio::verificaFile(copia).valida);
    }
    EXPECT_EQ(QDir(chiavetta.path()).entryList(QDir::Files), QStringList{QFileInfo(copia).fileName()});

    // cancelled again: the backup already there is left as it was
    const QDateTime scritta = QFileInfo(copia).lastModified();
    m_prova->messaggi().svuota();
    m_prova->messaggi().rispondi(Risposta::Si);
    AnnullaAllaFase annulla{QStringLiteral("Verifica della copia")};
    figlio<QPushButton>("pulsanteCopia")->click();
    EXPECT_EQ(QDir(chiavetta.path()).entryList(QDir::Files), QStringList{QFileInfo(copia).fileName()});
    EXPECT_EQ(QFileInfo(copia).lastModified(), scritta);
}

// The deletion may be cancelled while its safety copy is made: nothing deleted, no copy
// kept, the program goes on. Once the rows start going the button says it cannot stop,
// a press does nothing, and the deletion ends whole.
TEST_P(LavoriLunghi, CancellazioneAnnullabileSoloPrimaDiScrivere) {
    treSoste();
    QTemporaryDir chiavetta;
    apriSettaggi(chiavetta.path());
    const QDir dati(m_prova->programma().cartellaDati);
    {
        AnnullaAllaFase annulla{QStringLiteral("Copia dell'archivio")};
        cancellaTutteLeSoste();
        ASSERT_TRUE(annulla.premuto());
        EXPECT_EQ(annulla.visto().testoPulsante,
                  QStringLiteral("Annulla (solo prima che inizi la cancellazione)"));
    }
    EXPECT_EQ(soste(), 3);
    EXPECT_EQ(m_terminato, 0);
    EXPECT_EQ(testi().value(1), QStringLiteral("CANCELLAZIONE ANNULLATA: NESSUN DATO E' STATO CANCELLATO."));
    EXPECT_TRUE(dati.entryList({QStringLiteral("*prima_della_cancellazione*"), QStringLiteral("*.parziale*")})
                    .isEmpty());

    m_prova->messaggi().svuota();
    // a keyed desk: the job's own connection must sign its journal entries too
    m_prova->db().impostaSegretoRegistro(QByteArray(32, 'k'));
    AnnullaAllaFase tardi{QStringLiteral("Cancellazione delle soste: 3 di 3"),
                          QStringLiteral("avanzamento_cancellazione")};
    cancellaTutteLeSoste();
    ASSERT_TRUE(tardi.premuto());
    EXPECT_FALSE(tardi.visto().pulsanteAttivo);
    EXPECT_EQ(tardi.visto().testoPulsante, LavoroLungo::testoNonAnnullabile());
    EXPECT_TRUE(tardi.fasi().contains(QStringLiteral("Cancellazione delle soste: 3 di 3")))
        << tardi.fasi().join(u'|').toStdString();
    EXPECT_TRUE(tardi.fasi().contains(QStringLiteral("Compattazione dell'archivio…")));
    EXPECT_EQ(soste(), 0);
    EXPECT_EQ(m_terminato, 1);
    EXPECT_TRUE(testi().value(1).startsWith(QStringLiteral("CANCELLAZIONE ESEGUITA.\nSoste cancellate: 3;")));
    EXPECT_FALSE(sql::valoreSingolo(m_prova->db(), QStringLiteral("SELECT Firma FROM Registro_Operazioni "
                                                                  "ORDER BY ID_Registro DESC LIMIT 1"))
                     .toString()
                     .isEmpty());
}

// A report cancelled while its rows are read shows nothing of them: the grid and the
// totals stay as they were. The same search let run fills them, its rows counted.
TEST_P(LavoriLunghi, ProspettoAnnullatoNonMostraMezzaLista) {
    treSoste();
    RicevuteDiProva ricevute;
    StampanteDiProva stampante;
    StampaReport report{m_prova->programma(), stampante, [] { return QString(); }};
    Prospetto_Parcheggi prospetto(m_prova->programma(), ricevute, &report);
    // the year
    prospetto.findChild<QDateEdit*>(QStringLiteral("daData"))->setDate(QDate(2026, 1, 1));
    prospetto.findChild<QDateEdit*>(QStringLiteral("aData"))->setDate(QDate(2026, 12, 31));
    {
        AnnullaAllaFase annulla{QStringLiteral("Lettura dei parcheggi")};
        prospetto.cercaPeriodo();
        ASSERT_TRUE(annulla.premuto());
    }
    EXPECT_TRUE(prospetto.righe().empty());
    EXPECT_EQ(prospetto.totali().veicoli, 0);
    EXPECT_TRUE(m_prova->messaggi().mostrati().empty());

    AnnullaAllaFase guarda{QString()};
    prospetto.cercaPeriodo();
    EXPECT_EQ(prospetto.righe().size(), 3u);
    EXPECT_EQ(prospetto.totali().veicoli, 3);
    EXPECT_TRUE(guarda.fasi().contains(QStringLiteral("Lettura dei parcheggi: 0 di 3")))
        << guarda.fasi().join(u'|').toStdString();
}

// The export reads the report again from the archive as it writes: its bar counts the
// rows written; cancelled midway it leaves no file, not even a partial one.
TEST_P(LavoriLunghi, EsportazioneAnnullataNonLasciaFile) {
    treSoste();
    QTemporaryDir cartella;
    ASSERT_TRUE(m_prova->impostazioni().scrivi(chiavi::ZTL_Path, cartella.path() + QLatin1Char('/')));
    RicevuteDiProva ricevute;
    StampanteDiProva stampante;
    StampaReport report{m_prova->programma(), stampante, [] { return QString(); }};
    Prospetto_Parcheggi prospetto(m_prova->programma(), ricevute, &report);
    prospetto.findChild<QDateEdit*>(QStringLiteral("daData"))->setDate(QDate(2026, 1, 1));
    prospetto.findChild<QDateEdit*>(QStringLiteral("aData"))->setDate(QDate(2026, 12, 31));
    prospetto.cercaPeriodo();
    ASSERT_EQ(prospetto.righe().size(), 3u);
    {
        AnnullaAllaFase annulla{QStringLiteral("Esportazione in Excel: 1 di 3")};
        EXPECT_TRUE(prospetto.esportaInExcel(true).isEmpty());
        ASSERT_TRUE(annulla.premuto());
    }
    EXPECT_TRUE(QDir(cartella.path()).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(m_prova->messaggi().notifiche().value(0),
              QStringLiteral("ESPORTAZIONE INTERROTTA: NESSUN FILE SCRITTO."));

    AnnullaAllaFase guarda{QString()};
    const QString file = prospetto.esportaInExcel(true);
    EXPECT_TRUE(QFileInfo(file).isFile());
    EXPECT_EQ(QDir(cartella.path()).entryList(QDir::Files).size(), 1);
    EXPECT_TRUE(guarda.fasi().contains(QStringLiteral("Esportazione in Excel: 3 di 3")))
        << guarda.fasi().join(u'|').toStdString();
}

// The hour bands over the whole archive, cancelled, leave the page as it was.
TEST_P(LavoriLunghi, GraficiAnnullatiNonMostranoNiente) {
    treSoste();
    Grafici_Parcheggio grafici(m_prova->programma());
    auto* fasce = grafici.findChild<QTableView*>(QStringLiteral("fasceOrarie"));
    ASSERT_NE(fasce, nullptr);
    {
        AnnullaAllaFase annulla{QStringLiteral("Conteggio per fascia oraria")};
        grafici.mostraTorta();
        ASSERT_TRUE(annulla.premuto());
    }
    EXPECT_EQ(fasce->model()->rowCount(), 0);
    grafici.mostraTorta();
    EXPECT_GT(fasce->model()->rowCount(), 0);
}

// The old program's file, in memory: two users.
class SorgenteDiProva final : public importazione::SorgenteAccess {
  public:
    class Utenti final : public importazione::TabellaAccess {
      public:
        const std::vector<importazione::ColonnaAccess>& colonne() const override { return m_colonne; }
        bool prossima(std::vector<importazione::ValoreAccess>& riga) override {
            if (m_letta >= 2) return false;
            riga = m_letta++ == 0
                       ? std::vector<importazione::ValoreAccess>{qint64(1), QStringLiteral("administrator"),
                                                                 QStringLiteral("vecchia")}
                       : std::vector<importazione::ValoreAccess>{qint64(4), QStringLiteral("MARIO"),
                                                                 QStringLiteral("mario")};
            return true;
        }

      private:
        std::vector<importazione::ColonnaAccess> m_colonne{
            {QStringLiteral("ID_Utente"), importazione::TipoAccess::Intero},
            {QStringLiteral("Nome_Utente"), importazione::TipoAccess::Testo},
            {QStringLiteral("Password"), importazione::TipoAccess::Testo}};
        int m_letta = 0;
    };
    QString formato() const override { return QStringLiteral("Jet 4 (Access 2000-2003)"); }
    QStringList tabelle() const override { return {QStringLiteral("Password")}; }
    std::unique_ptr<importazione::TabellaAccess> apri(const QString&) override {
        return std::make_unique<Utenti>();
    }
};

// The import, cancelled after its trial and its confirmation, while it writes in its one
// transaction: nothing of the old file is in the archive, and the program goes on.
TEST_P(LavoriLunghi, ImportazioneAnnullataNonImportaNulla) {
    QTemporaryDir chiavetta;
    apriSettaggi(chiavetta.path());
    PaginaSettaggi* s = m_opzioni->paginaSettaggi();
    s->scegliArchivioAccess = [] { return QStringLiteral("/vecchio/db_stalvo.mdb"); };
    s->apriSorgenteAccess = [](const QString&) { return std::make_unique<SorgenteDiProva>(); };
    const auto mario = [this] {
        return sql::valoreSingolo(m_prova->db(),
                                  QStringLiteral("SELECT count(*) FROM Password WHERE nome_utente = 'MARIO'"))
            .toInt();
    };
    m_prova->messaggi().rispondi(Risposta::Si);
    AnnullaAllaFase annulla{QStringLiteral("Importazione del vecchio archivio")};
    figlio<QPushButton>("pulsanteImportaAccess")->click();
    ASSERT_TRUE(annulla.premuto());
    EXPECT_TRUE(annulla.fasi().contains(QStringLiteral("Controllo del vecchio archivio: tabelle")))
        << annulla.fasi().join(u'|').toStdString();
    EXPECT_TRUE(
        testi().value(1).contains(QStringLiteral("IMPORTAZIONE ANNULLATA: NON E' STATO IMPORTATO NULLA.")))
        << testi().join(u'|').toStdString();
    EXPECT_EQ(mario(), 0);
    EXPECT_EQ(m_terminato, 0);
}

SU_ENTRAMBI_I_MOTORI(LavoriLunghi);

// A restore cancelled while the backup is brought beside the archive leaves the archive
// in use as it was, and no work file; the program goes on.
TEST(LavoriLunghiSqlite, RipristinoAnnullatoNonToccaLArchivio) {
    ProgrammaDiProva prova;
    prova.orologio().imposta(QDateTime(QDate(2026, 12, 13), QTime(9, 0)));
    QTemporaryDir chiavetta;
    const QString copia = copie_archivio::fileCopia(prova.db(), chiavetta.path());
    copie_archivio::copia(prova.db(), prova.parametri(), copia);
    sostaUscitaPagata(prova.db(), QStringLiteral("DOPO"), "3,00", QDate(2026, 12, 12));
    PortachiaviInMemoria portachiavi{true};
    OrologioFermo orologio;
    FinestraOpzioni opzioni(prova.programma(), portachiavi, orologio);
    PaginaSettaggi* s = opzioni.paginaSettaggi();
    const QString cartella = chiavetta.path();
    s->luoghi = [cartella] { return std::vector<luoghi_copia::Luogo>{{cartella, false}}; };
    int terminato = 0;
    s->terminaProgramma = [&] { ++terminato; };
    opzioni.show();
    opzioni.mostraSettaggi();
    opzioni.findChild<QListWidget*>(QStringLiteral("destinazioniCopia"))->setCurrentRow(0);
    prova.messaggi().rispondi(Risposta::Si);
    AnnullaAllaFase annulla{QStringLiteral("Preparazione del ripristino")};
    opzioni.findChild<QPushButton*>(QStringLiteral("pulsanteRipristina"))->click();
    ASSERT_TRUE(annulla.premuto());
    EXPECT_EQ(annulla.visto().testoPulsante,
              QStringLiteral("Annulla (fino alla sostituzione dell'archivio)"));
    EXPECT_EQ(terminato, 0);
    EXPECT_EQ(prova.messaggi().mostrati().back().testo,
              QStringLiteral("RIPRISTINO ANNULLATO: L'ARCHIVIO IN USO NON E' STATO TOCCATO."));
    EXPECT_EQ(sql::valoreSingolo(prova.db(), QStringLiteral("SELECT count(*) FROM Auto WHERE Targa = 'DOPO'"))
                  .toInt(),
              1);
    EXPECT_TRUE(QDir(prova.programma().cartellaDati).entryList({QStringLiteral("*.parziale*")}).isEmpty());
}

// The dialog's words: the counts in the Italian way.
TEST(LavoriLunghiSqlite, TestoDelDialogo) {
    Stato s;
    s.fase = QStringLiteral("Lettura dei parcheggi");
    s.fatti = 120000;
    s.totale = 328500;
    s.contiNelTesto = true;
    EXPECT_EQ(FinestraAvanzamento::testo(s), QStringLiteral("Lettura dei parcheggi: 120.000 di 328.500"));
    s.fase = QStringLiteral("Copia dell'archivio…");
    s.contiNelTesto = false;
    EXPECT_EQ(FinestraAvanzamento::testo(s), QStringLiteral("Copia dell'archivio…"));
}

}  // namespace
