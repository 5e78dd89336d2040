#include "support/dialoghi_di_prova.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <deque>
#include <exception>
#include <string>

namespace {

constexpr int kAttesaMassimaMs = 5000;
constexpr int kPassoMs = 10;

struct Attesa {
    std::function<void(QWidget*)> azione;
    std::source_location dove;
};

// Rejects modal dialogs until none is left, so that every exec() returns.
void chiudiDialoghiModali() {
    for (int volte = 0; volte < 50; ++volte) {  // one that will not close is hidden, never looped on
        QPointer<QWidget> dialogo = QApplication::activeModalWidget();
        if (!dialogo) return;
        if (auto* d = qobject_cast<QDialog*>(dialogo.data()))
            d->reject();
        else
            dialogo->close();
        if (dialogo && dialogo->isVisible()) dialogo->hide();
    }
}

// The actions waiting for their dialogs, served in order by a poll that runs
// in whatever event loop is turning (a dialog's exec() included). Each poll is
// a fresh single-shot timer, so a dialog opened inside an action is served by
// the nested loop too. Listens to gtest to drop what a test leaves behind.
class Regia final : public testing::EmptyTestEventListener {
  public:
    static Regia& una() {
        static Regia* regia = [] {
            auto* r = new Regia;
            testing::UnitTest::GetInstance()->listeners().Append(r);  // gtest owns it
            return r;
        }();
        return *regia;
    }

    void aggiungi(Attesa attesa) {
        if (m_chiudiTutto) return;  // the test has failed: its dialogs are only closed
        if (m_attese.empty()) m_dallaTesta.restart();
        m_attese.push_back(std::move(attesa));
        pianifica(0);
    }

    void OnTestEnd(const testing::TestInfo&) override {
        // After a fatal failure the test stopped early: its missing dialogs say nothing new.
        if (!testing::Test::HasFatalFailure())
            for (const Attesa& a : m_attese)
                ADD_FAILURE_AT(a.dove.file_name(), static_cast<int>(a.dove.line()))
                    << "nessun dialogo modale si è aperto prima della fine della prova";
        m_attese.clear();
        m_chiudiTutto = false;
    }

  private:
    void pianifica(int ms) {
        if (m_passoPianificato) return;
        m_passoPianificato = true;
        QTimer::singleShot(ms, qApp, [this] { passo(); });
    }

    void passo() {
        m_passoPianificato = false;
        if (m_chiudiTutto) {
            chiudiDialoghiModali();
            pianifica(kPassoMs);
            return;
        }
        if (m_attese.empty()) return;
        QWidget* dialogo = QApplication::activeModalWidget();
        if (!dialogo) {
            if (m_dallaTesta.hasExpired(kAttesaMassimaMs)) {
                const Attesa scaduta = prendi();
                ADD_FAILURE_AT(scaduta.dove.file_name(), static_cast<int>(scaduta.dove.line()))
                    << "nessun dialogo modale si è aperto entro " << kAttesaMassimaMs / 1000 << " s";
            }
            if (!m_attese.empty()) pianifica(kPassoMs);
            return;
        }
        Attesa attesa = prendi();
        if (!m_attese.empty()) pianifica(kPassoMs);
        esegui(attesa, dialogo);
        if (m_chiudiTutto || !m_attese.empty()) pianifica(kPassoMs);
    }

    Attesa prendi() {
        Attesa a = std::move(m_attese.front());
        m_attese.pop_front();
        m_dallaTesta.restart();
        return a;
    }

    void esegui(const Attesa& attesa, QWidget* dialogo) {
        const char* file = attesa.dove.file_name();
        const int riga = static_cast<int>(attesa.dove.line());
        const std::string titolo = "«" + dialogo->windowTitle().toStdString() + "»";
        QPointer<QWidget> guardia(dialogo);
        bool fallita = false;
        try {
            attesa.azione(dialogo);
        } catch (const std::exception& e) {
            ADD_FAILURE_AT(file, riga) << "l'azione sul dialogo " << titolo << " ha lanciato: " << e.what();
            fallita = true;
        } catch (...) {
            ADD_FAILURE_AT(file, riga) << "l'azione sul dialogo " << titolo << " ha lanciato un'eccezione";
            fallita = true;
        }
        if (testing::Test::HasFatalFailure()) {
            fallita = true;
        } else if (guardia && guardia->isVisible()) {
            ADD_FAILURE_AT(file, riga) << "il dialogo " << titolo << " è rimasto aperto dopo l'azione";
            fallita = true;
        }
        if (fallita) {
            m_chiudiTutto = true;
            m_attese.clear();
            chiudiDialoghiModali();
        }
    }

    std::deque<Attesa> m_attese;
    QElapsedTimer m_dallaTesta;  // since the first action began to wait
    bool m_passoPianificato = false;
    bool m_chiudiTutto = false;
};

}  // namespace

void alProssimoDialogo(std::function<void(QWidget* dialogo)> azione, std::source_location dove) {
    Regia::una().aggiungi({std::move(azione), dove});
}
