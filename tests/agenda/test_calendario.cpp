/*
 * Widget tests of the Calendario week window, run on a test program with a test database, a test
 * printer and a StampaReport. SetUp fixes the clock at Thursday 1 January 2026, 10:05, so the
 * current week starts on Monday 29/12/2025. Dialogs are answered by callbacks registered with
 * alProssimoDialogo before the call that opens them. Message boxes get their answer in advance
 * through messaggi().rispondi, and what they showed is checked through mostrati(). The tests read
 * the database back with agenda_sql and the grid through the window's model.
 */
#include "agenda/Calendario.h"
#include "agenda/ModelloSettimana.h"
#include "agenda/agenda_scritture.h"
#include "agenda/agenda_sql.h"
#include "printing/StampaReport.h"
#include "printing/disegno_stampa.h"
#include "subscribers/clienti_scritture.h"
#include "subscribers/clienti_sql.h"
#include "support/dialoghi_di_prova.h"
#include "support/programma_di_prova.h"
#include "support/righe_di_testo.h"
#include "support/schermata.h"
#include "support/stampante_di_prova.h"
#include "support/tastiera_di_prova.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QBrush>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace {

using Risposta = ServizioMessaggi::Risposta;

// Returns the first child button whose text matches exactly, or nullptr when there is none.
QPushButton* pulsante(QWidget* w, const QString& testo) {
    for (QPushButton* p : w->findChildren<QPushButton*>())
        if (p->text() == testo) return p;
    return nullptr;
}

class FinestraCalendario : public testing::Test {
  protected:
    void SetUp() override {
        // Thursday 1 January 2026: the week starts on Monday 29/12/2025
        m_prova.orologio().imposta(QDateTime(QDate(2026, 1, 1), QTime(10, 5)));
    }
    // Tests write their bookings before calling this. The wait for exposure lets the later clicks
    // and visualRect use real geometry.
    void apri() {
        m_finestra = std::make_unique<Calendario>(m_prova.programma(), &m_report);
        m_finestra->resize(1400, 900);
        m_finestra->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_finestra.get()));
    }
    // Maps a slot text to its grid row through the slot list; a text that is not a slot gives -1.
    int riga(const char* ora) { return static_cast<int>(agenda::fasce().indexOf(QString::fromLatin1(ora))); }
    QString testo(const char* ora, int giorno) {
        // The column is the day, with 0 being Monday.
        return m_finestra->modello().index(riga(ora), giorno).data().toString();
    }
    QStringList ore(const QDate& giorno) {
        QStringList o;
        for (const auto& a : agenda_sql::settimana(m_prova.db(), agenda::lunediDi(giorno)))
            if (a.giorno == giorno) o << a.ora;
        return o;
    }

    ProgrammaDiProva m_prova;
    StampanteDiProva m_stampante;
    // m_prova is declared before m_report, so programma() already exists when the report is built
    // from it.
    StampaReport m_report{m_prova.programma(), m_stampante, [] { return QStringLiteral("BANCO"); }};
    std::unique_ptr<Calendario> m_finestra;
};

TEST_F(FinestraCalendario, SettimanaCorrenteElencoENavigazione) {
    apri();
    auto* settimane = m_finestra->findChild<QComboBox*>(QStringLiteral("elencoSettimane"));
    // The list matches settimane(): 37 Mondays, with the current week at index 7.
    ASSERT_EQ(settimane->count(), 37);
    EXPECT_EQ(settimane->currentIndex(), 7);
    EXPECT_EQ(settimane->currentText(), QStringLiteral("29/12/25   Lunedì"));
    EXPECT_EQ(m_finestra->lunedi(), QDate(2025, 12, 29));
    // Column 4 of the week of 29/12 is Friday 2 January.
    EXPECT_EQ(m_finestra->modello().headerData(4, Qt::Horizontal, Qt::DisplayRole).toString(),
              QStringLiteral("Venerdì (02/01/2026)"));
    EXPECT_EQ(m_finestra->modello().headerData(riga("15.20"), Qt::Vertical, Qt::DisplayRole).toString(),
              QStringLiteral("15.20"));

    // sposta stops at either end of the list: -100 lands on the first entry. Then +40 from index 0
    // stops at index 36, which is 20/07/2026.
    m_finestra->sposta(-100);  // stops at the first entry
    EXPECT_EQ(m_finestra->lunedi(), QDate(2025, 11, 10));
    m_finestra->sposta(40);
    EXPECT_EQ(m_finestra->lunedi(), QDate(2026, 7, 20));
    m_finestra->settimanaCorrente();
    EXPECT_EQ(m_finestra->lunedi(), QDate(2025, 12, 29));
}

TEST_F(FinestraCalendario, NuovoAppuntamentoSuQuattroFasce) {
    abbonati::Cliente c;
    c.nome = QStringLiteral("D'ANGELO MARIA");
    c.via = QStringLiteral("Via dell'Olmo 3");
    // The same Cliente is saved twice under two names; only the first contains the search text
    // used below.
    clienti_sql::inserisci(m_prova.db(), c);
    c.nome = QStringLiteral("ROSSI PAOLO");
    clienti_sql::inserisci(m_prova.db(), c);
    apri();
    // The arguments are the day column and the first and last slot rows; the labels below show the
    // selection.
    m_finestra->seleziona(0, riga("09.00"), riga("09.45"));
    EXPECT_EQ(m_finestra->findChild<QLabel*>(QStringLiteral("daOra"))->text(), QStringLiteral("09.00"));
    EXPECT_EQ(m_finestra->findChild<QLabel*>(QStringLiteral("adOra"))->text(), QStringLiteral("09.45"));
    EXPECT_EQ(m_finestra->findChild<QLabel*>(QStringLiteral("giornoScelto"))->text(),
              QStringLiteral("29/12/2025"));

    alProssimoDialogo([](QWidget* d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Lista Clienti"));
        // no name yet: Conferma does nothing and the window stays
        pulsante(d, QStringLiteral("Conferma"))->click();
        ASSERT_TRUE(d->isVisible());
        d->findChild<QLineEdit*>(QStringLiteral("cercaCliente"))->setFocus();
        // Typing "angelo" narrows the list to D'ANGELO MARIA alone, and clicking that row fills
        // the customer field.
        digita(QStringLiteral("angelo"));
        auto* griglia = d->findChild<QTableView*>(QStringLiteral("grigliaClienti"));
        ASSERT_EQ(griglia->model()->rowCount(), 1);
        QTest::mouseClick(griglia->viewport(), Qt::LeftButton, {},
                          griglia->visualRect(griglia->model()->index(0, 0)).center());
        EXPECT_EQ(d->findChild<QLineEdit*>(QStringLiteral("cliente"))->text(),
                  QStringLiteral("D'ANGELO MARIA"));
        d->findChild<QComboBox*>(QStringLiteral("motivo"))->setCurrentText(QStringLiteral("cambio d'olio"));
        salvaSchermata(d, QStringLiteral("agenda_lista_clienti"));
        pulsante(d, QStringLiteral("Conferma"))->click();
    });
    // Opens the customer dialog; the callback above answers it before this call returns.
    m_finestra->nuovoAppuntamento();

    EXPECT_EQ(ore(QDate(2025, 12, 29)), QStringList({"09.00", "09.15", "09.30", "09.45"}));
    const auto righe = agenda_sql::settimana(m_prova.db(), QDate(2025, 12, 29));
    EXPECT_EQ(righe.front().descrizione, QStringLiteral("D'ANGELO MARIA"));
    EXPECT_EQ(righe.front().note, QStringLiteral("cambio d'olio"));
    for (const char* ora : {"09.00", "09.15", "09.30", "09.45"})
        EXPECT_EQ(testo(ora, 0), QStringLiteral("D'ANGELO MARIA"));
    const auto sfondo = [this](const char* ora) {
        return m_finestra->modello().index(riga(ora), 0).data(Qt::BackgroundRole);
    };
    // The first slot of a booking has no background, and each slot after it is light red (255,
    // 192, 192).
    EXPECT_FALSE(sfondo("09.00").isValid());  // the first plain, the others light red
    EXPECT_EQ(sfondo("09.15").value<QBrush>().color(), QColor(255, 192, 192));
    EXPECT_EQ(sfondo("09.45").value<QBrush>().color(), QColor(255, 192, 192));
}

// After a booking the week is read again, and the keyboard goes on from the slot it was on.
TEST_F(FinestraCalendario, DopoLaPrenotazioneIlCursoreRestaSullaFascia) {
    apri();
    auto* griglia = m_finestra->findChild<QTableView*>(QStringLiteral("grigliaSettimana"));
    m_finestra->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_finestra.get()));
    griglia->setFocus();
    griglia->setCurrentIndex(m_finestra->modello().index(riga("10.45"), 2));
    // From 10.45, Down reaches 11.00 and Shift+Down extends to 11.15, both on Wednesday (column
    // 2).
    premi(Qt::Key_Down);
    premi(Qt::Key_Down, Qt::ShiftModifier);  // 11.00 and 11.15 of Wednesday
    alProssimoDialogo([](QWidget* d) {
        d->findChild<QLineEdit*>(QStringLiteral("cliente"))->setText(QStringLiteral("BIANCHI"));
        pulsante(d, QStringLiteral("Conferma"))->click();
    });
    m_finestra->nuovoAppuntamento();
    ASSERT_EQ(ore(QDate(2025, 12, 31)), QStringList({"11.00", "11.15"}));
    // After the week is read again, the current cell is the last slot of the selection, not the
    // top of the grid.
    EXPECT_EQ(griglia->currentIndex().row(), riga("11.15"));
    EXPECT_EQ(griglia->currentIndex().column(), 2);
    m_finestra->activateWindow();  // no window manager hands the focus back offscreen
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_finestra.get()));
    // Down then moves to 11.30, and the labels follow the current cell.
    premi(Qt::Key_Down);
    EXPECT_EQ(m_finestra->findChild<QLabel*>(QStringLiteral("daOra"))->text(), QStringLiteral("11.30"));
    EXPECT_EQ(m_finestra->findChild<QLabel*>(QStringLiteral("giornoScelto"))->text(),
              QStringLiteral("31/12/2025"));
}

TEST_F(FinestraCalendario, CancellaSoloLeFasceScelteDopoLaConferma) {
    agenda_sql::prenota(m_prova.db(), QDate(2025, 12, 29), agenda::fasceTra("09.00", "09.45"), "Rossi", "");
    agenda_sql::prenota(m_prova.db(), QDate(2025, 12, 30), {"09.00"}, "Bianchi", "");
    apri();
    m_finestra->seleziona(0, riga("09.00"), riga("09.15"));
    // With No, nothing is deleted; the question is shown once and has No as its default.
    m_prova.messaggi().rispondi(Risposta::No);
    m_finestra->cancella();
    EXPECT_EQ(ore(QDate(2025, 12, 29)).size(), 4);
    ASSERT_EQ(m_prova.messaggi().mostrati().size(), 1u);
    EXPECT_EQ(m_prova.messaggi().mostrati()[0].testo, QStringLiteral("CONFERMI LA CANCELLAZIONE ? "));
    EXPECT_EQ(m_prova.messaggi().mostrati()[0].predefinita, Risposta::No);

    m_finestra->seleziona(0, riga("09.00"), riga("09.15"));
    // With Yes, only Monday's 09.00 and 09.15 go; Monday's later slots and Tuesday's 09.00 stay.
    m_prova.messaggi().rispondi(Risposta::Si);
    m_finestra->cancella();
    EXPECT_EQ(ore(QDate(2025, 12, 29)), QStringList({"09.30", "09.45"}));
    EXPECT_EQ(ore(QDate(2025, 12, 30)), QStringList({"09.00"}));
    EXPECT_EQ(testo("09.30", 0), QStringLiteral("Rossi"));
    EXPECT_TRUE(testo("09.00", 0).isEmpty());

    // free slots: nothing asked, nothing done
    m_prova.messaggi().svuota();
    // Wednesday 12.00 to 12.30 holds no booking.
    m_finestra->seleziona(2, riga("12.00"), riga("12.30"));
    m_finestra->cancella();
    EXPECT_TRUE(m_prova.messaggi().mostrati().empty());
}

TEST_F(FinestraCalendario, SenzaModificheLeCelleUgualiSiUnisconoEAvvisano) {
    agenda_sql::prenota(m_prova.db(), QDate(2025, 12, 29), agenda::fasceTra("09.00", "09.45"), "Rossi",
                        "lavaggio");
    agenda_sql::prenota(m_prova.db(), QDate(2025, 12, 29), {"10.00"}, "Verdi", "tagliando");
    agenda_sql::prenota(m_prova.db(), QDate(2026, 1, 1), {"15.20"}, "Neri", "lavaggio");
    apri();
    salvaSchermata(m_finestra.get(), QStringLiteral("agenda_settimana"));
    // With details on, the cell shows the time, the name and the indented note.
    m_finestra->findChild<QCheckBox*>(QStringLiteral("mostraDettagli"))->setChecked(true);
    EXPECT_EQ(testo("15.20", 3), QStringLiteral("15.20)Neri\n          (lavaggio)"));
    // With edits off and details off, vertically adjacent cells with the same text merge: Rossi's
    // four slots span 4 rows, while Verdi's single slot spans 1.
    m_finestra->findChild<QCheckBox*>(QStringLiteral("abilitaModifiche"))->setChecked(false);
    QTableView* griglia = m_finestra->griglia();
    EXPECT_EQ(griglia->rowSpan(riga("09.00"), 0), 1);  // with details each slot shows its own time
    m_finestra->findChild<QCheckBox*>(QStringLiteral("mostraDettagli"))->setChecked(false);
    EXPECT_EQ(griglia->rowSpan(riga("09.00"), 0), 4);
    EXPECT_EQ(griglia->rowSpan(riga("10.00"), 0), 1);
    EXPECT_EQ(griglia->rowSpan(riga("10.15"), 0), 1);  // free slots are not merged
    salvaSchermata(m_finestra.get(), QStringLiteral("agenda_settimana_unita"));

    // With edits off, clicking a booked cell does not open a booking; it shows one warning that
    // names the booking's holder.
    QTest::mouseClick(griglia->viewport(), Qt::LeftButton, {},
                      griglia->visualRect(griglia->model()->index(riga("10.00"), 0)).center());
    ASSERT_EQ(m_prova.messaggi().mostrati().size(), 1u);
    EXPECT_EQ(m_prova.messaggi().mostrati()[0].titolo, QStringLiteral("Assegnazioe NON consentita"));
    EXPECT_EQ(m_prova.messaggi().mostrati()[0].testo, QStringLiteral("Attenzione! Cella assegnata a Verdi"));
}

TEST_F(FinestraCalendario, StampaDellaSettimanaInOrizzontaleEDelGiorno) {
    agenda_sql::prenota(m_prova.db(), QDate(2025, 12, 29), agenda::fasceTra("09.00", "09.15"), "Rossi", "");
    agenda_sql::prenota(m_prova.db(), QDate(2026, 1, 4), {"20.30"}, "D'Angelo", "");
    agenda_sql::prenota(m_prova.db(), QDate(2026, 1, 1), {"15.20"}, "Neri", "");
    agenda_sql::prenota(m_prova.db(), QDate(2026, 1, 1), {"15.20"}, "Verdi", "");
    apri();
    // Today, Thursday, is in the shown week, so giorno3 is preselected; ticking interaSettimana
    // clears the day.
    alProssimoDialogo([](QWidget* d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Stampa Appuntamenti"));
        // today (Thursday) is in the shown week: chosen
        auto* giovedi = d->findChild<QAbstractButton*>(QStringLiteral("giorno3"));
        auto* settimana = d->findChild<QCheckBox*>(QStringLiteral("interaSettimana"));
        EXPECT_TRUE(giovedi->isChecked());
        EXPECT_FALSE(settimana->isChecked());
        settimana->click();
        EXPECT_FALSE(giovedi->isChecked());
        pulsante(d, QStringLiteral("Conferma"))->click();
    });
    m_finestra->stampa();
    QPrintPreviewDialog* anteprima = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* a = qobject_cast<QPrintPreviewDialog*>(w); a && a->isVisible()) anteprima = a;
    ASSERT_NE(anteprima, nullptr);
    // The preview is closed so that the next lookup finds only the new one.
    EXPECT_EQ(anteprima->windowTitle(), QStringLiteral("RIEPILOGO VENDITE"));
    anteprima->close();

    // The week report is composed again by name to check its layout: A4 landscape.
    const auto documento = m_report.componi(QStringLiteral("agenda_report"));
    ASSERT_TRUE(documento.has_value());
    EXPECT_EQ(documento->formato(), DocumentoStampa::Formato::A4Orizzontale);
    const auto pagine = testoDellePagine(*documento);
    ASSERT_FALSE(pagine.empty());
    QStringList tutte;
    for (const QStringList& p : pagine) tutte << p;
    const auto riga = [&tutte](const QString& inizio) {
        for (const QString& r : tutte)
            if (r.startsWith(inizio)) return r.trimmed();
        return QString();
    };
    EXPECT_TRUE(tutte.join('\n').contains(QStringLiteral("Dal Lunedì (29/12/2025)")))
        << righeComeTesto(tutte);
    EXPECT_TRUE(tutte.join('\n').contains(QStringLiteral("Al  Domenica (04/01/2026)")));
    EXPECT_EQ(riga(QStringLiteral("09.00")), QStringLiteral("09.00 Rossi"));
    // Day column d starts at character 6 + 22*d. For Thursday, d = 3: 5 time characters plus 67
    // spaces put the text at 72. For Monday there is one space, giving "09.00 Rossi". Bookings in
    // the same slot are joined by "; ".
    EXPECT_EQ(
        riga(QStringLiteral("15.20")),
        QStringLiteral("15.20") + QString(7 + 3 * 22 - 6, QLatin1Char(' ')) + QStringLiteral("Neri; Verdi"));
    EXPECT_EQ(
        riga(QStringLiteral("20.30")),
        QStringLiteral("20.30") + QString(7 + 6 * 22 - 6, QLatin1Char(' ')) + QStringLiteral("D'Angelo"));
    // The first job is rendered to an image and saved.
    salvaImmagine(immagineDelLavoro(documento->lavori().at(0), 80, 0),
                  QStringLiteral("agenda_stampa_settimana"));

    // one day
    alProssimoDialogo([](QWidget* d) {
        // Choosing a day leaves the whole-week box unticked, and the report is composed under the
        // name agenda_report_giorno.
        d->findChild<QAbstractButton*>(QStringLiteral("giorno0"))->click();
        EXPECT_FALSE(d->findChild<QCheckBox*>(QStringLiteral("interaSettimana"))->isChecked());
        pulsante(d, QStringLiteral("Conferma"))->click();
    });
    m_finestra->stampa();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* a = qobject_cast<QPrintPreviewDialog*>(w); a && a->isVisible()) a->close();
    const auto giorno = m_report.componi(QStringLiteral("agenda_report_giorno"));
    ASSERT_TRUE(giorno.has_value());
    QStringList righeGiorno;
    for (const QStringList& p : testoDellePagine(*giorno)) righeGiorno << p;
    EXPECT_TRUE(righeGiorno.join('\n').contains(QStringLiteral("Lunedì (29/12/2025)")))
        << righeComeTesto(righeGiorno);
    // In the day report the name follows the time after two spaces.
    EXPECT_TRUE(righeGiorno.contains(QStringLiteral("09.15  Rossi"))) << righeComeTesto(righeGiorno);
}

}  // namespace
