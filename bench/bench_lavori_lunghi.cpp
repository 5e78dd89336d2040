// The long jobs of the desk on a big archive, through the windows an operator uses:
// a backup ("&Copia" of "Settaggi"), a backup cancelled halfway, a year's period
// report and the deletion of the oldest year of stays with its compaction.
//   bench_lavori_lunghi ARCHIVIO [CARTELLA_SCHERMATE]
// The archive is copied into a temporary data folder first (the deletion changes it).
// For each job it prints its time, the steps its dialog showed with how many updates,
// the paint events of the job's window meanwhile and the longest the window's thread
// went without running its event loop (a 10 ms heartbeat on that thread).
#include "ambiente_finestre.h"
#include "archivio/database.h"
#include "archivio/sql.h"
#include "common/FinestraAvanzamento.h"
#include "common/LavoroLungo.h"
#include "common/messaggi.h"
#include "config/luoghi_copia.h"
#include "config/portachiavi.h"
#include "manutenzione/copie_archivio.h"
#include "reports/Prospetto_Parcheggi.h"
#include "settings/FinestraOpzioni.h"
#include "settings/PaginaSettaggi.h"
#include "shell/orologio_del_computer.h"
#include "shell/programma.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QMutex>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <atomic>
#include <cstdio>
#include <functional>
#include <map>

namespace {

// Answers yes to every question and no text to any request for one. It prints each warning and
// notification on a single line, with newlines turned into spaces, and keeps the last one in
// ultimo.
class MessaggiSi final : public ServizioMessaggi {
  public:
    void avvisa(const QString&, const QString& testo, Icona) override { dice(testo); }
    Risposta chiedi(const QString&, const QString&, Icona, Risposta) override { return Risposta::Si; }
    Risposta chiediTreVie(const QString&, const QString&, Icona) override { return Risposta::Si; }
    std::optional<QString> chiediTesto(const QString&, const QString&, bool) override { return std::nullopt; }
    void notifica(const QString& testo) override { dice(testo); }
    QString ultimo;

  private:
    void dice(const QString& testo) {
        ultimo = testo;
        std::printf("    messaggio: %s\n",
                    qPrintable(QString(testo).replace(QLatin1Char('\n'), QLatin1Char(' '))));
    }
};

// Setting the computer's clock does nothing here and reports no error.
class OrologioComputerFermo final : public OrologioDelComputer {
  public:
    std::optional<QString> imposta(const QDateTime&) override { return std::nullopt; }
};

// What one job showed and how the window's thread fared meanwhile.
class Osservazione final : public QObject {
  public:
    // Counts the window's paint events with an event filter and installs a probe that LavoroLungo
    // calls with each progress state. The probe records what each phase showed under the mutex,
    // because stampa reads the same data on the window's thread.
    Osservazione(QWidget* finestra, std::function<void(const Avanzamento::Stato&)> inPiu = {})
        : m_finestra(finestra), m_inPiu(std::move(inPiu)) {
        m_tempo.start();
        finestra->installEventFilter(this);
        LavoroLungo::sondaPerLeProve([this](const Avanzamento::Stato& s) {
            {
                QMutexLocker l(&m_mutex);
                auto& f = m_fasi[s.fase];
                // The first update of a phase sets its start; every update moves its end and
                // replaces its last text.
                if (f.aggiornamenti++ == 0) f.inizioMs = m_tempo.elapsed();
                f.fineMs = m_tempo.elapsed();
                f.totale = s.totale;
                f.ultimo = FinestraAvanzamento::testo(s);
                f.annullabile = s.annullabile;
                // Only consecutive repeats are skipped. A phase that comes back after another is
                // listed again, and stampa prints it twice with the same merged figures.
                if (m_ordine.isEmpty() || m_ordine.back() != s.fase) m_ordine << s.fase;
            }
            // Called outside the lock, so a callback that waits on the window's thread does not
            // hold the mutex while it waits.
            if (m_inPiu) m_inPiu(s);
        });
        // Runs every 10 ms on the window's thread. The largest gap between two ticks is the
        // longest the event loop was stopped: ticks at 100 ms and 350 ms give 250 ms. Each tick
        // also asks for a repaint, so the paint count shows whether the window kept drawing.
        connect(&m_battito, &QTimer::timeout, this, [this] {
            const qint64 ora = m_tempo.elapsed();
            m_attesaMassima = std::max(m_attesaMassima, ora - m_ultimoBattito);
            m_ultimoBattito = ora;
            m_finestra->update();
        });
        m_battito.start(10);
    }
    // Removes the probe, so later jobs do not call into a destroyed object.
    ~Osservazione() override { LavoroLungo::sondaPerLeProve({}); }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++m_ridisegni;
        // Returning false lets every event, paint included, still reach the window.
        return false;
    }
    // Stops the heartbeat first, so the longest wait covers only the job.
    void stampa(const char* lavoro) {
        m_battito.stop();
        std::printf(
            "  %s: %.2f s, finestra ridisegnata %d volte, thread della finestra fermo al massimo %lld ms\n",
            lavoro, m_tempo.elapsed() / 1000.0, m_ridisegni, static_cast<long long>(m_attesaMassima));
        QMutexLocker l(&m_mutex);
        for (const QString& fase : m_ordine) {
            const Fase& f = m_fasi[fase];
            std::printf("    %-45s da %6.2f a %6.2f s, %4d aggiornamenti, ultimo \"%s\"%s\n",
                        qPrintable(fase), f.inizioMs / 1000.0, f.fineMs / 1000.0, f.aggiornamenti,
                        qPrintable(f.ultimo), f.annullabile ? "" : " (non annullabile)");
        }
    }

  private:
    struct Fase {
        qint64 inizioMs = 0, fineMs = 0, totale = 0;
        int aggiornamenti = 0;
        QString ultimo;
        bool annullabile = true;
    };
    QWidget* m_finestra;
    std::function<void(const Avanzamento::Stato&)> m_inPiu;
    QElapsedTimer m_tempo;
    QTimer m_battito;
    // Starts at 0, so the first gap is counted from when the timer started.
    qint64 m_ultimoBattito = 0;
    qint64 m_attesaMassima = 0;
    int m_ridisegni = 0;
    QMutex m_mutex;
    std::map<QString, Fase> m_fasi;
    QStringList m_ordine;
};

// On the window's thread, while the job waits at the probe.
void sullaFinestra(const std::function<void()>& azione) {
    // The calling thread waits until the action has run on the application's thread. It must be
    // called from the job's thread: called on the window's own thread, a blocking queued call
    // would deadlock.
    QMetaObject::invokeMethod(qApp, azione, Qt::BlockingQueuedConnection);
}

// Looks among the top-level widgets for the progress dialog by its object name; returns nullptr if
// none is shown.
QWidget* dialogoAvanzamento() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QStringLiteral("finestraAvanzamento")) return w;
    return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    const QStringList argomenti = QCoreApplication::arguments();
    if (argomenti.size() < 2 || !QFileInfo(argomenti.at(1)).isFile()) {
        std::fprintf(stderr, "uso: bench_lavori_lunghi ARCHIVIO [CARTELLA_SCHERMATE]\n");
        return 2;
    }
    const QString schermate = argomenti.size() > 2 ? argomenti.at(2) : QDir::currentPath();
    QTemporaryDir dati;
    QTemporaryDir chiavetta;
    // The jobs run on a copy in a temporary folder, because the deletion changes the archive.
    const QString file = dati.filePath(QStringLiteral("db_stalvo.mdb"));
    if (!QFile::copy(argomenti.at(1), file)) {
        std::fprintf(stderr, "copia dell'archivio non riuscita\n");
        return 1;
    }
    try {
        ParametriConnessione p;
        p.fileSqlite = file;
        auto db = Database::apri(p);
        // The first date chooses which stays are deleted; the last date chooses the year of the
        // report.
        const QDate primo =
            sql::leggiData(sql::valoreSingolo(*db, QStringLiteral("SELECT min(Data) FROM Auto")));
        const QDate ultimo =
            sql::leggiData(sql::valoreSingolo(*db, QStringLiteral("SELECT max(Data) FROM Auto")));
        std::printf("archivio: %lld soste dal %s al %s, %.0f MB\n",
                    sql::valoreSingolo(*db, QStringLiteral("SELECT count(*) FROM Auto")).toLongLong(),
                    qPrintable(primo.toString(QStringLiteral("dd/MM/yyyy"))),
                    qPrintable(ultimo.toString(QStringLiteral("dd/MM/yyyy"))), QFileInfo(file).size() / 1e6);
        MessaggiSi messaggi;
        bench::Banco banco(*db, messaggi, dati.path());
        Programma& programma = banco.programma;
        PortachiaviInMemoria portachiavi(true);
        OrologioComputerFermo orologioComputer;
        FinestraOpzioni opzioni(programma, portachiavi, orologioComputer);
        PaginaSettaggi* settaggi = opzioni.paginaSettaggi();
        const QString cartellaCopie = chiavetta.path();
        // The only backup destination is the temporary folder that stands for the USB stick.
        settaggi->luoghi = [cartellaCopie] {
            return std::vector<luoghi_copia::Luogo>{{cartellaCopie, false}};
        };
        // Replaced with an empty function, so a call from the page cannot end the benchmark's
        // process.
        settaggi->terminaProgramma = [] {};
        opzioni.resize(1000, 700);
        opzioni.show();
        opzioni.mostraSettaggi();
        // Selects the single destination, so the copy button has a place to write to.
        opzioni.findChild<QListWidget*>(QStringLiteral("destinazioniCopia"))->setCurrentRow(0);
        auto* copia = opzioni.findChild<QPushButton*>(QStringLiteral("pulsanteCopia"));
        // Worked out before copying, so the file's presence and size can be checked afterwards.
        const QString fileCopia = copie_archivio::fileCopia(*db, cartellaCopie);

        {
            // Atomic because the probe sets it on the job's thread; the screenshot is taken only
            // once.
            std::atomic<bool> fotografato = false;
            Osservazione o(&opzioni, [&](const Avanzamento::Stato& s) {
                // Fires at the first update at least halfway through the copy: with a total of
                // 400, at 200 done.
                if (fotografato || s.fase != QStringLiteral("Copia dell'archivio…") || s.fatti * 2 < s.totale)
                    return;
                fotografato = true;
                sullaFinestra([&] {
                    QWidget* d = dialogoAvanzamento();
                    const QString png = QDir(schermate).filePath(QStringLiteral("avanzamento_copia.png"));
                    if (d && d->grab().save(png))
                        std::printf("    dialogo a metà copia: %s\n", qPrintable(png));
                });
            });
            copia->click();
            o.stampa("Copia");
            std::printf("    copia: %s, %.0f MB\n", QFileInfo::exists(fileCopia) ? "presente" : "ASSENTE",
                        QFileInfo(fileCopia).size() / 1e6);
        }
        // Removing the first copy means the count after the cancelled copy shows only what that
        // copy leaves behind.
        QFile::remove(fileCopia);
        {
            std::atomic<bool> annullata = false;
            Osservazione o(&opzioni, [&](const Avanzamento::Stato& s) {
                if (annullata || s.fase != QStringLiteral("Copia dell'archivio…") || s.fatti * 2 < s.totale)
                    return;
                annullata = true;
                // Clicks every widget named pulsanteAnnulla, on the window's thread, while the job
                // is held at the probe.
                sullaFinestra([] {
                    for (QWidget* w : QApplication::allWidgets())
                        if (w->objectName() == QStringLiteral("pulsanteAnnulla"))
                            static_cast<QPushButton*>(w)->click();
                });
            });
            copia->click();
            o.stampa("Copia annullata a metà");
            // Hidden files are counted too, so leftovers of the cancelled copy are included.
            std::printf(
                "    file nella cartella delle copie: %lld\n",
                static_cast<long long>(QDir(cartellaCopie).entryList(QDir::Files | QDir::Hidden).size()));
        }
        {
            Prospetto_Parcheggi prospetto(programma, banco.ricevute, nullptr);
            prospetto.resize(1200, 800);
            prospetto.show();
            // The whole year before the year of the last stay: a last stay in 2026 gives all of
            // 2025.
            const int anno = ultimo.year() - 1;
            prospetto.findChild<QDateEdit*>(QStringLiteral("daData"))->setDate(QDate(anno, 1, 1));
            prospetto.findChild<QDateEdit*>(QStringLiteral("aData"))->setDate(QDate(anno, 12, 31));
            std::atomic<bool> fotografato = false;
            Osservazione o(&prospetto, [&](const Avanzamento::Stato& s) {
                // Skips updates before a total is known, then takes the screenshot at a third:
                // with a total of 900, at 300 done.
                if (fotografato || s.totale == 0 || s.fatti * 3 < s.totale) return;
                fotografato = true;
                sullaFinestra([&] {
                    QWidget* d = dialogoAvanzamento();
                    const QString png = QDir(schermate).filePath(QStringLiteral("avanzamento_prospetto.png"));
                    if (d && d->grab().save(png))
                        std::printf("    dialogo a un terzo: %s\n", qPrintable(png));
                });
            });
            prospetto.cercaPeriodo();
            o.stampa(qPrintable(QStringLiteral("Prospetto dell'anno %1").arg(anno)));
            std::printf("    righe mostrate: %zu\n", prospetto.righe().size());
        }
        {
            // the oldest stays: from the first day to the end of the archive's second year
            auto* da = opzioni.findChild<QComboBox*>(QStringLiteral("daData"));
            auto* a = opzioni.findChild<QComboBox*>(QStringLiteral("aData"));
            // In the newest-first list the last item is the oldest date.
            da->setCurrentIndex(da->count() - 1);
            for (int i = 0; i < a->count(); ++i)
                if (a->itemData(i).toDate().year() == primo.year() + 1) {
                    a->setCurrentIndex(i);  // newest first: the year's last day with stays
                    break;
                }
            // Ticks the confirmation, so the button goes on to delete.
            opzioni.findChild<QCheckBox*>(QStringLiteral("confermaCancellazione"))->setChecked(true);
            // No extra callback: only the time, the phases, the paints and the heartbeat are
            // recorded.
            Osservazione o(&opzioni);
            opzioni.findChild<QPushButton*>(QStringLiteral("pulsanteConfermaCancellazione"))->click();
            o.stampa(qPrintable(QStringLiteral("Cancellazione dal %1 al %2 e compattazione")
                                    .arg(da->currentText(), a->currentText())));
        }
    } catch (const ErroreArchivio& e) {
        // Archive errors end the run with code 1; a wrong command line returns 2.
        std::fprintf(stderr, "%s\n", qPrintable(e.testoCompleto()));
        return 1;
    }
    return 0;
}
