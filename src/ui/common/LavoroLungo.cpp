#include "common/LavoroLungo.h"

#include "archivio/database.h"
#include "common/FinestraAvanzamento.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QMutex>
#include <QMutexLocker>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <memory>

namespace {

// A job that ends sooner than this shows no dialog (a month's report flashes nothing).
constexpr int kAttesaPrimaDelDialogoMs = 400;

QMutex g_mutexSonda;
LavoroLungo::Sonda g_sonda;

LavoroLungo::Sonda sonda() {
    QMutexLocker l(&g_mutexSonda);
    return g_sonda;
}

// Keeps the job's window open and deaf while the job runs, before its dialog shows too:
// what it closed over is still being used, and a second press would start the job again.
class TieniFerma final : public QObject {
  public:
    explicit TieniFerma(QWidget* finestra) : m_finestra(finestra) {}
    bool eventFilter(QObject* destinatario, QEvent* evento) override {
        auto* w = qobject_cast<QWidget*>(destinatario);
        if (!m_finestra || !w || w->window() != m_finestra) return false;
        switch (evento->type()) {
            case QEvent::Close:
                evento->ignore();
                return true;
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::KeyPress:
            case QEvent::KeyRelease:
            case QEvent::Shortcut:
            case QEvent::ShortcutOverride:
            case QEvent::Wheel:
                return true;
            default:
                return false;
        }
    }

  private:
    QWidget* m_finestra;
};

}  // namespace

LavoroLungo::LavoroLungo(QWidget* finestra, const Database& archivio, QString titolo)
    : m_finestra(finestra), m_archivio(archivio), m_titolo(std::move(titolo)) {}

QString LavoroLungo::testoNonAnnullabile() {
    return QStringLiteral("Scrittura in corso: non si può annullare");
}

void LavoroLungo::sondaPerLeProve(Sonda s) {
    QMutexLocker l(&g_mutexSonda);
    g_sonda = std::move(s);
}

LavoroLungo::Esito LavoroLungo::esegui(const Lavoro& lavoro) {
    Avanzamento avanzamento;
    FinestraAvanzamento dialogo(avanzamento, m_titolo,
                                m_testoAnnulla.isEmpty() ? QStringLiteral("Annulla") : m_testoAnnulla,
                                m_finestra);
    QPointer<FinestraAvanzamento> verso(&dialogo);
    const Sonda perLeProve = sonda();
    avanzamento.osserva([verso, perLeProve](const Avanzamento::Stato& s) {
        if (perLeProve) perLeProve(s);
        QMetaObject::invokeMethod(
            verso.data(),
            [verso, s] {
                if (verso) verso->mostra(s);
            },
            Qt::QueuedConnection);
    });

    TieniFerma tieniFerma(m_finestra ? m_finestra->window() : nullptr);
    qApp->installEventFilter(&tieniFerma);
    QTimer attesaDialogo;
    attesaDialogo.setSingleShot(true);
    QObject::connect(&attesaDialogo, &QTimer::timeout, &dialogo, [&dialogo] { dialogo.show(); });
    attesaDialogo.start(kAttesaPrimaDelDialogoMs);

    Esito esito;
    const Database& archivio = m_archivio;
    std::unique_ptr<QThread> filo(QThread::create([&] {
        try {
            // opened, used and closed on this thread: a connection belongs to its thread
            std::unique_ptr<Database> propria = archivio.altraConnessione();
            lavoro(*propria, avanzamento);
        } catch (const LavoroAnnullato&) {
            esito.fine = Esito::Fine::Annullato;
        } catch (const ErroreArchivio& e) {
            esito.fine = Esito::Fine::Errore;
            esito.errore = e;
        } catch (const std::exception& e) {
            esito.fine = Esito::Fine::Errore;
            esito.errore =
                ErroreArchivio(QStringLiteral("OPERAZIONE NON RIUSCITA."), QString::fromLocal8Bit(e.what()));
        }
    }));
    QEventLoop attesa;
    QObject::connect(filo.get(), &QThread::finished, &attesa, &QEventLoop::quit, Qt::QueuedConnection);
    filo->start();
    attesa.exec();
    // also when the loop was left early (the program quitting): the job owns what it captured
    filo->wait();
    attesaDialogo.stop();
    qApp->removeEventFilter(&tieniFerma);
    return esito;
}
