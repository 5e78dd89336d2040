// The subscription desk driven as an operator would: an extra charge typed,
// paid with its receipt and taken back with the administrator's password; the
// subscription list with its overdue marks and amounts due, a fee taken from
// it after the cash period changed, the fee edited in place, the reminder
// letter printed and the list previewed.
#include "archivio/sql.h"
#include "cash/cassa_scritture.h"
#include "cash/cassa_sql.h"
#include "config/impostazioni.h"
#include "printing/StampaReport.h"
#include "shell/utenti_scritture.h"
#include "shell/utenti_sql.h"
#include "subscribers/Extra_form.h"
#include "subscribers/Lista_Auto_in_Garage.h"
#include "subscribers/abbonamenti_scritture.h"
#include "subscribers/abbonamenti_sql.h"
#include "subscribers/clienti_sql.h"
#include "subscribers/pagamenti_rette.h"
#include "subscribers/pagamenti_rette_scritture.h"
#include "subscribers/pagamenti_rette_sql.h"
#include "subscribers/scadenze_scritture.h"
#include "subscribers/scadenze_sql.h"
#include "support/abbonati_di_prova.h"
#include "support/accessibilita_di_prova.h"
#include "support/programma_di_prova.h"
#include "support/ricevute_di_prova.h"
#include "support/righe_di_testo.h"
#include "support/schermata.h"
#include "support/stampante_di_prova.h"
#include "support/tastiera_di_prova.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

using Risposta = ServizioMessaggi::Risposta;
const QDateTime kAdesso(QDate(2024, 3, 20), QTime(10, 15, 30));

template <typename T>
T* figlio(QWidget* w, const char* nome) {
    T* f = w->findChild<T*>(QString::fromLatin1(nome));
    if (!f) ADD_FAILURE() << "manca " << nome;
    return f;
}

void doppioClicSu(QTableView* griglia, int riga, int colonna) {
    const QRect r = griglia->visualRect(griglia->model()->index(riga, colonna));
    QTest::mouseClick(griglia->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(griglia->viewport(), Qt::LeftButton, {}, r.center());
}

QString cella(QTableView* griglia, int riga, int colonna, int ruolo = Qt::DisplayRole) {
    return griglia->model()->index(riga, colonna).data(ruolo).toString();
}

// A charge typed in free mode, proposed again at its amount, paid with its two-copy receipt
// (marked before printing), and undone by a clerk only with the administrator's password.
TEST(FinestraExtra, PagataEAnnullataConLaPasswordDellAmministratore) {
    ProgrammaDiProva prova({QStringLiteral("LUCIA"), false});
    prova.orologio().imposta(kAdesso);
    utenti_sql::impostaPassword(prova.db(), QStringLiteral("administrator"), QStringLiteral("Capo2026"));
    RicevuteDiProva stampe;
    Extra_form finestra(prova.programma(), stampe, 0, QString());
    finestra.show();
    finestra.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&finestra));
    EXPECT_EQ(figlio<QLabel>(&finestra, "intestazione")->text(), QStringLiteral("ASSEGNAZIONE LIBERA"));
    EXPECT_FALSE(figlio<QToolButton>(&finestra, "cancellaVoce")->isEnabled());  // the administrator's

    compila({QStringLiteral("Lavaggio dell'auto"), QStringLiteral("Bianchi"), QStringLiteral("12.5")});
    premi(Qt::Key_Space);  // OK
    ASSERT_EQ(finestra.righe().size(), 1u);
    const abbonati::Extra voce = finestra.righe()[0];
    EXPECT_EQ(voce.descrizione, QStringLiteral("Lavaggio dell'auto"));
    EXPECT_EQ(voce.cliente, QStringLiteral("Bianchi"));
    EXPECT_EQ(voce.importo, Importo::daCentesimi(1250));
    EXPECT_EQ(voce.data, kAdesso.date());
    EXPECT_EQ(voce.tipo, 0);
    EXPECT_TRUE(figlio<QLineEdit>(&finestra, "cliente")->text().isEmpty());
    EXPECT_EQ(figlio<QLineEdit>(&finestra, "totaleExtra")->text(), QStringLiteral("€ 12,50"));

    // the same description again proposes its amount
    digita(QStringLiteral("Lavaggio dell'auto"));
    premi(Qt::Key_Return);
    EXPECT_EQ(figlio<QLineEdit>(&finestra, "importoExtra")->text(), QStringLiteral("12,50"));
    salvaSchermata(&finestra, QStringLiteral("extra_libero"));

    auto* griglia = figlio<QTableView>(&finestra, "grigliaExtra");
    prova.messaggi().rispondi(Risposta::Si);  // the payment
    prova.messaggi().rispondi(Risposta::Si);  // its receipt
    doppioClicSu(griglia, 0, 1);
    EXPECT_TRUE(pagamenti_rette_sql::unExtra(prova.db(), voce.id)->pagato);
    EXPECT_TRUE(finestra.righe().empty());  // the unpaid ones are listed
    ASSERT_EQ(stampe.documenti.size(), 1u);
    const auto lavori = testoDelDocumento(stampe.documenti[0]);
    ASSERT_EQ(lavori.size(), 2u);
    for (const QStringList& copia : lavori) {
        const QString testo = copia.join(u'\n');
        EXPECT_TRUE(testo.contains(QStringLiteral("Ric. del   :20/03/2024"))) << testo.toStdString();
        EXPECT_TRUE(testo.contains(QStringLiteral("Descrizione:Lavaggio dell'auto")));
        EXPECT_TRUE(testo.contains(QStringLiteral("Cliente    :Bianchi")));
        EXPECT_TRUE(testo.contains(QStringLiteral("Costo      :€ 12,50")));
    }

    // taken back: a wrong password changes nothing, the right one does
    const auto pagati = finestra.findChildren<QRadioButton*>();
    for (QRadioButton* b : pagati)
        if (b->text() == QStringLiteral("Pagati")) b->click();
    ASSERT_EQ(finestra.righe().size(), 1u);
    prova.messaggi().svuota();
    prova.messaggi().rispondi(Risposta::Si);
    prova.messaggi().scrivi(QStringLiteral("sbagliata"));
    doppioClicSu(griglia, 0, 1);
    EXPECT_TRUE(prova.messaggi().testi().contains(QStringLiteral("PASSORD ERRATA!!")));
    EXPECT_TRUE(pagamenti_rette_sql::unExtra(prova.db(), voce.id)->pagato);
    prova.messaggi().rispondi(Risposta::Si);
    prova.messaggi().scrivi(QStringLiteral("Capo2026"));
    doppioClicSu(griglia, 0, 1);
    EXPECT_FALSE(pagamenti_rette_sql::unExtra(prova.db(), voce.id)->pagato);
    EXPECT_EQ(stampe.documenti.size(), 1u);  // no receipt for taking it back
}

// Enter alone takes a charge in: each box hands on to the next, and on "OK" it saves.
TEST(FinestraExtra, InvioFinoAOkSalva) {
    ProgrammaDiProva prova;
    prova.orologio().imposta(kAdesso);
    RicevuteDiProva stampe;
    Extra_form finestra(prova.programma(), stampe, 0, QString());
    finestra.show();
    finestra.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&finestra));
    digita(QStringLiteral("Custodia casco"));
    premi(Qt::Key_Return);
    digita(QStringLiteral("Bianchi"));
    premi(Qt::Key_Return);
    digita(QStringLiteral("4"));
    premi(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("okExtra"));
    EXPECT_TRUE(finestra.righe().empty());  // nothing saved before "OK"
    premi(Qt::Key_Return);
    ASSERT_EQ(finestra.righe().size(), 1u);
    EXPECT_EQ(finestra.righe()[0].descrizione, QStringLiteral("Custodia casco"));
    EXPECT_EQ(finestra.righe()[0].importo, Importo::daEuro(4));
    EXPECT_TRUE(finestra.isVisible());
}

// The buttons that appear on the selected row leave its amount readable.
TEST(FinestraExtra, IPulsantiDellaRigaNonCopronoLImporto) {
    ProgrammaDiProva prova;
    prova.orologio().imposta(kAdesso);
    RicevuteDiProva stampe;
    Extra_form finestra(prova.programma(), stampe, 0, QString());
    finestra.show();
    finestra.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&finestra));
    digita(QStringLiteral("Custodia casco"));
    premi(Qt::Key_Return);
    premi(Qt::Key_Return);
    digita(QStringLiteral("4"));
    premi(Qt::Key_Return);
    premi(Qt::Key_Return);
    ASSERT_EQ(finestra.righe().size(), 1u);
    auto* griglia = figlio<QTableView>(&finestra, "grigliaExtra");
    griglia->setFocus();
    griglia->setCurrentIndex(griglia->model()->index(0, 1));
    auto* paga = figlio<QToolButton>(&finestra, "pagaVoce");
    ASSERT_TRUE(paga->isVisible());
    const QModelIndex importo = griglia->model()->index(0, 5);
    EXPECT_EQ(importo.data().toString(), QStringLiteral("€ 4,00"));
    EXPECT_FALSE(paga->geometry().intersects(griglia->visualRect(importo)));
}

class FinestraGarage : public testing::Test {
  protected:
    void SetUp() override {
        m_prova.orologio().imposta(kAdesso);
        m_prova.impostazioni().scrivi(chiavi::Extra_Si_no, true);
    }
    qint64 veicolo(const QString& nome, const QString& targa, const QDate& scadenza, int euro) {
        abbonati::Mezzo m =
            abbonati_di_prova::mezzo(abbonati_di_prova::cliente(m_prova.db(), nome), targa, scadenza);
        m.prezzo = Importo::daEuro(euro);
        return pagamenti_rette::inserisciVeicolo(m_prova.db(), m, false, kAdesso).mezzo.id;
    }
    void extra(qint64 idMezzo, int euro) {
        abbonati::Extra e;
        e.idMezzo = idMezzo;
        e.descrizione = QStringLiteral("Lavaggio");
        e.data = kAdesso.date();
        e.importo = Importo::daEuro(euro);
        pagamenti_rette_sql::inserisciExtra(m_prova.db(), e, QStringLiteral("ADMINISTRATOR"));
    }
    qint64 apriCassa(const QTime& ora) {
        return *cassa_sql::apri(m_prova.db(), 1, QStringLiteral("ADMINISTRATOR"),
                                QDateTime(kAdesso.date(), ora), Importo::daEuro(50), {}, nullptr);
    }
    int riga(const Lista_Auto_in_Garage& lista, qint64 id) {
        for (size_t i = 0; i < lista.righe().size(); ++i)
            if (lista.righe()[i].mezzo.id == id) return int(i);
        return -1;
    }

    ProgrammaDiProva m_prova;
    RicevuteDiProva m_stampe;
    StampanteDiProva m_stampante;
    QString m_nomeStampante = QStringLiteral("BANCO");
    StampaReport m_report{m_prova.programma(), m_stampante, [this] { return m_nomeStampante; }};
};

// Today 20/03: 09/03 overdue with its marker, red expiry and 11 days in the reminder frame,
// 10/03 not; fee 60,00 with an unpaid extra of 15,00 shows 75,00 on an orange cell. A fee
// taken from the list after its cash period was closed and another opened lands in the new one.
TEST_F(FinestraGarage, RitardoDovutoEPagamentoNelPeriodoNuovo) {
    const qint64 rossi =
        veicolo(QStringLiteral("Rossi Mario"), QStringLiteral("AA111AA"), QDate(2024, 3, 9), 60);
    const qint64 verdi =
        veicolo(QStringLiteral("Verdi Anna"), QStringLiteral("BB222BB"), QDate(2024, 3, 10), 50);
    extra(rossi, 15);
    const qint64 prima = apriCassa(QTime(8, 0));
    Lista_Auto_in_Garage lista(m_prova.programma(),
                               {m_stampe, &m_report, [this] { return m_nomeStampante; }});
    lista.resize(1500, 600);
    lista.show();
    auto* griglia = figlio<QTableView>(&lista, "grigliaAbbonamenti");
    ASSERT_EQ(lista.righe().size(), 2u);
    const int r = riga(lista, rossi), v = riga(lista, verdi);
    EXPECT_EQ(cella(griglia, r, 0), QStringLiteral("*"));
    EXPECT_EQ(cella(griglia, v, 0), QString());
    EXPECT_EQ(griglia->model()->index(r, 10).data(Qt::BackgroundRole).value<QBrush>().color(),
              QColor(Qt::red));
    EXPECT_EQ(griglia->model()->index(v, 10).data(Qt::BackgroundRole).value<QBrush>().color(),
              QColor(Qt::white));
    EXPECT_EQ(cella(griglia, r, 8), QStringLiteral("75,00"));
    EXPECT_EQ(cella(griglia, r, 14), QStringLiteral("15,00"));
    EXPECT_TRUE(griglia->model()->index(r, 8).data(Qt::BackgroundRole).isValid());
    EXPECT_FALSE(griglia->model()->index(v, 8).data(Qt::BackgroundRole).isValid());
    EXPECT_EQ(figlio<QLabel>(&lista, "totaleVeicoli")->text(), QStringLiteral("Totale Veicoli: 2"));

    QTest::mouseClick(griglia->viewport(), Qt::LeftButton, {},
                      griglia->visualRect(griglia->model()->index(v, 1)).center());
    EXPECT_FALSE(figlio<QGroupBox>(&lista, "sollecitoPagamento")->isVisibleTo(&lista));
    QTest::mouseClick(griglia->viewport(), Qt::LeftButton, {},
                      griglia->visualRect(griglia->model()->index(r, 1)).center());
    EXPECT_TRUE(figlio<QGroupBox>(&lista, "sollecitoPagamento")->isVisibleTo(&lista));
    EXPECT_EQ(figlio<QLabel>(&lista, "giorniRitardo")->text(), QStringLiteral("11"));
    EXPECT_EQ(figlio<QLabel>(&lista, "periodo")->text(), QStringLiteral("Mensile"));
    salvaSchermata(&lista, QStringLiteral("lista_veicoli_abbonamento"));

    // the row menu and the pay button are within reach of a screen reader
    const QStringList voci = vociDelMenuDa(
        accessibile(&lista, QAccessible::Button, QStringLiteral("Menu della riga: abbonamenti")));
    EXPECT_TRUE(voci.contains(QStringLiteral("Conferma Pagamento"))) << voci.join(u'|').toStdString();
    EXPECT_EQ(figlio<QToolButton>(&lista, "confermaPagamento")->accessibleName(),
              QStringLiteral("Conferma pagamento"));

    // no printer to take the receipt: told before anything is recorded
    m_stampe.problema = QStringLiteral("NESSUNA STAMPANTE");
    figlio<QToolButton>(&lista, "confermaPagamento")->click();
    EXPECT_EQ(m_prova.messaggi().testi().last(), QStringLiteral("NESSUNA STAMPANTE"));
    EXPECT_TRUE(pagamenti_rette_sql::diMezzo(m_prova.db(), rossi).empty());
    m_stampe.problema.clear();

    // the period the list opened with is closed and another opened before the fee is taken
    ASSERT_TRUE(
        cassa_sql::chiudi(m_prova.db(), prima, QDateTime(kAdesso.date(), QTime(9, 0)), Importo::daEuro(50)));
    const qint64 nuova = apriCassa(QTime(9, 30));
    m_prova.messaggi().rispondi(Risposta::Si);
    figlio<QToolButton>(&lista, "confermaPagamento")->click();
    const auto pagamenti = pagamenti_rette_sql::diMezzo(m_prova.db(), rossi);
    ASSERT_EQ(pagamenti.size(), 1u);
    EXPECT_EQ(pagamenti[0].idCassa, nuova);
    EXPECT_EQ(pagamenti[0].importo, Importo::daEuro(75));
    EXPECT_EQ(abbonamenti_sql::mezzo(m_prova.db(), rossi)->scadenza, QDate(2024, 4, 9));
    ASSERT_EQ(m_stampe.documenti.size(), 1u);  // "Stampa Ricevuta" is ticked
    const QString ricevuta = testoDelDocumento(m_stampe.documenti[0]).at(0).join(u'\n');
    EXPECT_TRUE(ricevuta.contains(QStringLiteral("Pros. S.:09/04/2024"))) << ricevuta.toStdString();
    // searched again, the same vehicle selected, nothing owed beyond the fee
    EXPECT_EQ(lista.selezionata()->mezzo.id, rossi);
    EXPECT_EQ(cella(griglia, riga(lista, rossi), 8), QStringLiteral("60,00"));
    EXPECT_EQ(cella(griglia, riga(lista, rossi), 0), QString());
}

// The amount due edited in place opens on the fee and writes only the fee: the extra stays
// owed on its own. A search by plate with an apostrophe runs and finds nothing.
TEST_F(FinestraGarage, ModificaDelDovutoScriveLaRettaERicercaPerTarga) {
    const qint64 neri =
        veicolo(QStringLiteral("Neri Luca"), QStringLiteral("CC333CC"), QDate(2024, 3, 25), 50);
    extra(neri, 5);
    Lista_Auto_in_Garage lista(m_prova.programma(),
                               {m_stampe, &m_report, [this] { return m_nomeStampante; }});
    lista.resize(1500, 600);
    lista.show();
    lista.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&lista));
    auto* griglia = figlio<QTableView>(&lista, "grigliaAbbonamenti");
    EXPECT_EQ(cella(griglia, 0, 8), QStringLiteral("55,00"));
    figlio<QCheckBox>(&lista, "abilitaModifiche")->setChecked(true);
    doppioClicSu(griglia, 0, 8);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), QStringLiteral("50,00"));
    editor->selectAll();
    digita(QStringLiteral("52"));
    premi(Qt::Key_Return);
    // the view commits the editor on its next turn
    EXPECT_TRUE(QTest::qWaitFor([&] { return cella(griglia, 0, 8) == QStringLiteral("57,00"); }));
    const auto m = abbonamenti_sql::mezzo(m_prova.db(), neri);
    EXPECT_EQ(m->prezzo, Importo::daEuro(52));
    EXPECT_EQ(pagamenti_rette_sql::extraNonPagati(m_prova.db(), neri).size(), 1u);
    EXPECT_EQ(cella(griglia, 0, 8), QStringLiteral("57,00"));

    figlio<QComboBox>(&lista, "campoRicerca")->setCurrentIndex(1);  // Targa
    figlio<QLineEdit>(&lista, "elementoDaCercare")->setFocus();
    digita(QStringLiteral("C'3"));
    premi(Qt::Key_Return);
    EXPECT_TRUE(lista.righe().empty());
    EXPECT_TRUE(m_prova.messaggi().mostrati().empty());
    figlio<QLineEdit>(&lista, "elementoDaCercare")->clear();
    digita(QStringLiteral("c33"));
    premi(Qt::Key_Return);
    EXPECT_EQ(lista.righe().size(), 1u);
}

// The reminder letter opens editable with the row's data and prints what the operator left in
// it; "Anteprima Lista" refuses the thermal printer and otherwise fills report.mdb with the
// amount due under `Altro`.
TEST_F(FinestraGarage, SollecitoEAnteprimaLista) {
    const qint64 rossi =
        veicolo(QStringLiteral("Rossi Mario"), QStringLiteral("AA111AA"), QDate(2024, 3, 9), 60);
    extra(rossi, 15);
    veicolo(QStringLiteral("Verdi Anna"), QStringLiteral("BB222BB"), QDate(2024, 3, 30), 50);
    Lista_Auto_in_Garage lista(m_prova.programma(),
                               {m_stampe, &m_report, [this] { return m_nomeStampante; }});
    lista.resize(1500, 600);
    lista.show();
    lista.seleziona(riga(lista, rossi));

    QString mostrato;
    QTimer::singleShot(0, [&mostrato] {
        auto* finestra = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(finestra, nullptr);
        auto* testo = finestra->findChild<QPlainTextEdit*>(QStringLiteral("testoLibero"));
        mostrato = testo->toPlainText();
        salvaSchermata(finestra, QStringLiteral("sollecito_di_pagamento"));
        testo->appendPlainText(QStringLiteral("P.S. aggiunto a mano"));
        finestra->findChild<QPushButton*>(QStringLiteral("stampaTesto"))->click();
        finestra->accept();
    });
    figlio<QPushButton>(&lista, "sollecitoDiPagamento")->click();
    EXPECT_TRUE(mostrato.startsWith(QStringLiteral(
        "Egregio Sig. Rossi Mario Le comunichiamo che la retta per il parcheggio presso il Nostro Garage è "
        "scaduta il giorno 09/03/2024 (11 giorni fa) dell'importo di € 75,00 per il suo veicolo Auto FIAT "
        "PANDA targato AA111AA, pertanto")))
        << mostrato.toStdString();
    EXPECT_TRUE(mostrato.contains(QStringLiteral("\n\nCordiali Saluti la direzione \n\nLi... 20/03/2024")));
    ASSERT_EQ(m_stampe.documenti.size(), 1u);
    const QString stampato = testoDelDocumento(m_stampe.documenti[0]).at(0).join(u'\n');
    EXPECT_TRUE(stampato.contains(QStringLiteral("P.S. aggiunto a mano")));
    EXPECT_TRUE(stampato.contains(QStringLiteral("Egregio Sig. Rossi Mario")));

    m_nomeStampante = QStringLiteral("Wincor Nixdorf TH230");
    EXPECT_FALSE(lista.anteprimaLista());
    EXPECT_TRUE(m_prova.messaggi().testi().contains(
        QStringLiteral("Attenzione!! E' impostata la Stampante Termica. ")));

    m_nomeStampante = QStringLiteral("BANCO");
    ASSERT_TRUE(lista.anteprimaLista());
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* a = qobject_cast<QPrintPreviewDialog*>(w); a && a->isVisible()) a->close();
    const auto documento = m_report.componi(QStringLiteral("report1"));
    ASSERT_TRUE(documento.has_value());
    const QString pagina = testoDellePagine(*documento).at(0).join(u'\n');
    EXPECT_TRUE(pagina.contains(QStringLiteral("75,00"))) << pagina.toStdString();
    EXPECT_TRUE(pagina.contains(QStringLiteral("Totale Veicoli: 2")));
    EXPECT_TRUE(pagina.contains(QStringLiteral("125,00")));  // 75,00 + 50,00
}

// The memo mark of the first cell: none white, one dated before today red, one today dark
// blue with red text; "Cancella Nota" sits on the vehicle with exactly one memo and clears
// it. "Contratti Attivi" adds the stopped subscriptions, with "No", and takes them away again.
TEST_F(FinestraGarage, NoteEContrattiFermi) {
    const qint64 senza = veicolo(QStringLiteral("Alfa"), QStringLiteral("AA000AA"), QDate(2024, 3, 15), 50);
    const qint64 passata = veicolo(QStringLiteral("Beta"), QStringLiteral("BB000BB"), QDate(2024, 3, 16), 50);
    const qint64 oggi = veicolo(QStringLiteral("Gamma"), QStringLiteral("CC000CC"), QDate(2024, 3, 17), 50);
    const qint64 fermo = veicolo(QStringLiteral("Delta"), QStringLiteral("DD000DD"), QDate(2024, 3, 18), 50);
    scadenze_sql::inserisciMemo(m_prova.db(), {passata, QDate(2024, 3, 19), QStringLiteral("09:00"),
                                               QStringLiteral("telefonare"), false});
    scadenze_sql::inserisciMemo(m_prova.db(), {oggi, QDate(2024, 3, 20), QStringLiteral("18:00"),
                                               QStringLiteral("ritira chiavi"), false});
    abbonamenti_sql::impostaInEssere(m_prova.db(), fermo, false);
    Lista_Auto_in_Garage lista(m_prova.programma(),
                               {m_stampe, &m_report, [this] { return m_nomeStampante; }});
    lista.resize(1500, 600);
    lista.show();
    auto* griglia = figlio<QTableView>(&lista, "grigliaAbbonamenti");
    ASSERT_EQ(lista.righe().size(), 3u);
    const auto sfondo = [&](qint64 id) {
        return griglia->model()->index(riga(lista, id), 0).data(Qt::BackgroundRole).value<QBrush>().color();
    };
    const auto testo = [&](qint64 id) {
        return griglia->model()->index(riga(lista, id), 0).data(Qt::ForegroundRole).value<QBrush>().color();
    };
    EXPECT_EQ(sfondo(senza), QColor(Qt::white));
    EXPECT_EQ(sfondo(passata), QColor(Qt::red));
    EXPECT_EQ(sfondo(oggi), QColor(0, 0, 128));
    EXPECT_EQ(testo(oggi), QColor(Qt::red));

    auto* cancella = figlio<QToolButton>(&lista, "cancellaNota");
    lista.seleziona(riga(lista, senza));
    EXPECT_FALSE(cancella->isVisibleTo(&lista));
    lista.seleziona(riga(lista, passata));
    ASSERT_TRUE(cancella->isVisibleTo(&lista));
    m_prova.messaggi().rispondi(Risposta::Si);
    cancella->click();
    EXPECT_EQ(m_prova.messaggi().testi(),
              QStringList{QStringLiteral("SEI SICURO DI VOLERLO ELIMINARE IL MEMO ? ")});
    EXPECT_TRUE(scadenze_sql::memoAttivi(m_prova.db(), passata).empty());
    EXPECT_EQ(sfondo(passata), QColor(Qt::white));
    EXPECT_EQ(scadenze_sql::memoAttivi(m_prova.db(), oggi).size(), 1u);

    auto* contratti = figlio<QCheckBox>(&lista, "contrattiAttivi");
    contratti->click();
    EXPECT_EQ(contratti->text(), QStringLiteral("Tutti Contratti"));
    ASSERT_EQ(lista.righe().size(), 4u);
    EXPECT_EQ(cella(griglia, riga(lista, fermo), 11), QStringLiteral("No"));
    contratti->click();
    EXPECT_EQ(contratti->text(), QStringLiteral("Contratti Attivi"));
    EXPECT_EQ(lista.righe().size(), 3u);
    EXPECT_EQ(riga(lista, fermo), -1);
}

// Opened for a subscriber from the list: the name locked, the heading in capitals, every
// charge of the vehicle whatever its day.
TEST_F(FinestraGarage, ExtraDelCliente) {
    const qint64 rossi =
        veicolo(QStringLiteral("Rossi Mario"), QStringLiteral("AA111AA"), QDate(2024, 3, 9), 60);
    abbonati::Extra vecchio;
    vecchio.idMezzo = rossi;
    vecchio.descrizione = QStringLiteral("Cambio olio");
    vecchio.data = QDate(2024, 1, 5);
    vecchio.importo = Importo::daEuro(40);
    pagamenti_rette_sql::inserisciExtra(m_prova.db(), vecchio, QStringLiteral("ADMINISTRATOR"));
    Extra_form finestra(m_prova.programma(), m_stampe, rossi, QStringLiteral("ROSSI MARIO"));
    finestra.show();
    EXPECT_EQ(figlio<QLabel>(&finestra, "intestazione")->text(), QStringLiteral("ROSSI MARIO"));
    EXPECT_FALSE(figlio<QLineEdit>(&finestra, "cliente")->isEnabled());
    ASSERT_EQ(finestra.righe().size(), 1u);
    EXPECT_EQ(finestra.righe()[0].descrizione, QStringLiteral("Cambio olio"));
    salvaSchermata(&finestra, QStringLiteral("extra_del_cliente"));

    // the administrator pays and takes back without being asked a password, then deletes it
    const qint64 id = finestra.righe()[0].id;
    m_prova.messaggi().rispondi(Risposta::Si);
    m_prova.messaggi().rispondi(Risposta::No);  // no receipt
    finestra.pagaOAnnulla(0);
    ASSERT_TRUE(pagamenti_rette_sql::unExtra(m_prova.db(), id)->pagato);
    EXPECT_TRUE(m_stampe.documenti.empty());
    m_prova.messaggi().rispondi(Risposta::Si);
    for (QRadioButton* b : finestra.findChildren<QRadioButton*>())
        if (b->text() == QStringLiteral("Tutti")) b->click();
    finestra.pagaOAnnulla(0);
    EXPECT_FALSE(pagamenti_rette_sql::unExtra(m_prova.db(), id)->pagato);
    auto* griglia = figlio<QTableView>(&finestra, "grigliaExtra");
    QTest::mouseClick(griglia->viewport(), Qt::LeftButton, {},
                      griglia->visualRect(griglia->model()->index(0, 2)).center());
    auto* cancella = figlio<QToolButton>(&finestra, "cancellaVoce");
    ASSERT_TRUE(cancella->isVisibleTo(&finestra));
    m_prova.messaggi().svuota();
    m_prova.messaggi().rispondi(Risposta::Si);
    cancella->click();
    EXPECT_EQ(m_prova.messaggi().testi(),
              QStringList{QStringLiteral("CAMBIO OLIO\nCONFERMI LA CANCELLAZIONE DI? ")});
    EXPECT_FALSE(pagamenti_rette_sql::unExtra(m_prova.db(), id).has_value());
    EXPECT_TRUE(finestra.righe().empty());
}

// The list opens ready for a name: what the operator types goes into "Elemento da cercare"
// and Enter searches, without first hunting for the box.
TEST_F(FinestraGarage, ApertaSiScriveSubitoNellaRicerca) {
    veicolo(QStringLiteral("Rossi Mario"), QStringLiteral("AA111AA"), QDate(2024, 3, 9), 60);
    veicolo(QStringLiteral("Verdi Anna"), QStringLiteral("BB222BB"), QDate(2024, 3, 30), 50);
    // built as the main window builds it: a child turned into a window of its own
    QWidget principale;
    auto* lista = new Lista_Auto_in_Garage(
        m_prova.programma(), {m_stampe, &m_report, [this] { return m_nomeStampante; }}, &principale);
    lista->setWindowFlag(Qt::Window);
    lista->resize(1300, 600);
    lista->show();
    lista->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(lista));
    ASSERT_EQ(lista->righe().size(), 2u);
    digita(QStringLiteral("verdi"));
    premi(Qt::Key_Return);
    EXPECT_EQ(figlio<QLineEdit>(lista, "elementoDaCercare")->text(), QStringLiteral("verdi"));
    ASSERT_EQ(lista->righe().size(), 1u);
    EXPECT_EQ(lista->righe()[0].mezzo.targa, QStringLiteral("BB222BB"));
}

}  // namespace
