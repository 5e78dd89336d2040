// The report window and the charts driven as the administrator would: the
// totals of a period, the workbook read back cell by cell, the printouts,
// and the counts the charts draw.
#include "archivio/sql.h"
#include "common/date_italiane.h"
#include "config/impostazioni.h"
#include "parking/soggiorni_scritture.h"
#include "parking/soggiorni_sql.h"
#include "printing/StampaReport.h"
#include "printing/disegno_stampa.h"
#include "reports/Grafici_Parcheggio.h"
#include "reports/Grafico_Settimana.h"
#include "reports/Prospetto_Parcheggi.h"
#include "reports/prospetti_sql.h"
#include "shell/routine_archivio.h"
#include "support/dialoghi_di_prova.h"
#include "support/programma_di_prova.h"
#include "support/ricevute_di_prova.h"
#include "support/righe_di_testo.h"
#include "support/schermata.h"
#include "support/stampante_di_prova.h"
#include "support/tastiera_di_prova.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPieSeries>
#include <QPrintPreviewDialog>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QValueAxis>

namespace {

// The fake clock is set to this day in SetUp, and the period page's default range runs from the
// first of its month up to it.
const QDate kOggi(2026, 12, 13);

// The workbook as openpyxl reads it: every cell with its type and format,
// the sum's formula and its stored value, widths and the frozen pane.
QJsonObject leggiLibro(const QString& file) {
    // The workbook is loaded twice: once as written, to see the formula, and once with data_only,
    // to see the value stored for it. Each cell is listed as [type name, value as text, number
    // format, bold, horizontal alignment], and the tests index that array by those positions.
    const char* script = R"(
import json, sys, datetime, openpyxl
def celle(libro):
    foglio = libro.active
    righe = []
    for riga in foglio.iter_rows():
        righe.append([[type(c.value).__name__, str(c.value) if c.value is not None else None,
                       c.number_format, bool(c.font.b), c.alignment.horizontal] for c in riga])
    return foglio, righe
f, righe = celle(openpyxl.load_workbook(sys.argv[1]))
_, valori = celle(openpyxl.load_workbook(sys.argv[1], data_only=True))
print(json.dumps({"righe": righe, "valori": valori, "bloccato": f.freeze_panes,
                  "larghezze": {k: v.width for k, v in f.column_dimensions.items()}}))
)";
    // openpyxl comes as a Debian package, for the system's interpreter (not one earlier in PATH)
    const QString interprete = QFile::exists(QStringLiteral("/usr/bin/python3"))
                                   ? QStringLiteral("/usr/bin/python3")
                                   : QStringLiteral("python3");
    // The wait is capped at 30 seconds. A non-zero exit prints the interpreter's stderr. Output
    // that is not JSON gives an empty object, so the caller's size checks fail rather than crash.
    QProcess python;
    python.start(interprete, {QStringLiteral("-c"), QString::fromUtf8(script), file});
    python.waitForFinished(30000);
    const QByteArray uscita = python.readAllStandardOutput();
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    return QJsonDocument::fromJson(uscita).object();
}

class ProspettoParcheggi : public testing::Test {
  protected:
    void SetUp() override {
        // Clock at 09:05:00 on kOggi. The export names below take this time, which is why they
        // read "(09.05.00)".
        m_prova.orologio().imposta(QDateTime(kOggi, QTime(9, 5)));
        // 122,00 in December: hourly, night, a convention, a ZTL stay; one of November
        sosta("AA111AA", QStringLiteral("Orario"), 3050, QDate(2026, 12, 2), "08:10");
        // The dot form "22.00" is shown in the grid as "22:00".
        sosta("BB222BB", QStringLiteral("Notturno"), 4000, QDate(2026, 12, 5), "22.00");
        // The code after the kind matches the convention id inserted below.
        sosta("CC333CC", QStringLiteral("In Convenzione         12345"), 2150, QDate(2026, 12, 5), "09:30");
        sosta("DD444DD", QStringLiteral("ZTL"), 3000, QDate(2026, 12, 9), "10:00");
        sosta("EE555EE", QStringLiteral("Orario"), 999, QDate(2026, 11, 30), "11:00");
        // The convention must exist before the window is built, because a window constructed later
        // (ConvenzioneSceltaDallElenco) already lists TEATRO in its combo box.
        sql::esegui(m_prova.db(),
                    QStringLiteral(
                        "INSERT INTO Le_Convenzioni (Id_convenzione, Nome_Convenzione, Attivo, Mio_importo) "
                        "VALUES (12345, 'TEATRO', ?, 60000)"),
                    {true});
        // m_report is handed in by pointer, so it must outlive the window. m_finestra is declared
        // last and therefore destroyed first.
        m_finestra = std::make_unique<Prospetto_Parcheggi>(m_prova.programma(), m_ricevute, &m_report);
    }

    // Inserts a paid stay, then sets its kind and payment type with a separate UPDATE, keyed on
    // the conta that inserisci returns.
    void sosta(const char* targa, const QString& tipo, qint64 centesimi, const QDate& giorno,
               const char* entrata) {
        Soggiorno s;
        s.data = giorno;
        s.targa = QString::fromLatin1(targa);
        s.marca = QStringLiteral("FIAT");
        s.modello = QStringLiteral("PANDA");
        s.oraEntrata = QString::fromLatin1(entrata);
        s.oraUscita = QStringLiteral("18:00");
        s.tempo = QStringLiteral("2:30");
        s.costo = Importo::daCentesimi(centesimi);
        s.pagato = true;
        s.utente = QStringLiteral("ADMINISTRATOR");
        s.tipo = QStringLiteral("A");
        s.dataPagamento = giorno;
        const qint64 conta = soggiorni_sql::inserisci(m_prova.db(), s);
        sql::esegui(
            m_prova.db(),
            QStringLiteral("UPDATE Auto SET Tipo_Assistenza = ?, Tipo_Pagamento = 'C' WHERE conta = ?"),
            {tipo, conta});
    }

    // Text of the window's QLabel with the given object name.
    QString testo(const char* nome) {
        return m_finestra->findChild<QLabel*>(QString::fromLatin1(nome))->text();
    }

    ProgrammaDiProva m_prova;
    RicevuteDiProva m_ricevute;
    StampanteDiProva m_stampante;
    // Members are initialised in declaration order, so m_prova and m_stampante are ready before
    // m_report uses them here.
    StampaReport m_report{m_prova.programma(), m_stampante, [] { return QString(); }};
    std::unique_ptr<Prospetto_Parcheggi> m_finestra;
};

// The month to date, shown first: totals, VAT, the kinds' counters and colours.
TEST_F(ProspettoParcheggi, PeriodoTotaliDettagliEColori) {
    m_finestra->show();
    auto* pagine = m_finestra->findChild<QTabWidget*>(QStringLiteral("pagine"));
    EXPECT_EQ(pagine->currentIndex(), Prospetto_Parcheggi::PaginaPeriodo);
    // The default period is the first of kOggi's month up to kOggi.
    EXPECT_EQ(m_finestra->findChild<QDateEdit*>(QStringLiteral("daData"))->date(), QDate(2026, 12, 1));
    EXPECT_EQ(m_finestra->findChild<QDateEdit*>(QStringLiteral("aData"))->date(), kOggi);
    // The search runs on the button's click, loading the four December stays.
    QTest::mouseClick(m_finestra->findChild<QPushButton*>(QStringLiteral("cercaPeriodo")), Qt::LeftButton);
    ASSERT_EQ(m_finestra->righe().size(), 4u);
    EXPECT_EQ(testo("totEntrate"), QStringLiteral("122,00"));
    EXPECT_EQ(testo("eventIva"), QStringLiteral("22,00"));
    EXPECT_EQ(testo("nVeicoli"), QStringLiteral("4"));
    // Counter and amount labels are numbered by kind: 0 is hourly (30,50) and 3 is convention
    // (21,50), the same positions as in the totals' arrays.
    EXPECT_EQ(testo("conteggio0"), QStringLiteral("1"));
    EXPECT_EQ(testo("importo0"), QStringLiteral("30,50"));
    EXPECT_EQ(testo("conteggio3"), QStringLiteral("1"));
    EXPECT_EQ(testo("importo3"), QStringLiteral("21,50"));

    auto* griglia = m_finestra->findChild<QTableView*>(QStringLiteral("grigliaProspetto"));
    // Reads a cell of the grid's model for a given role, such as text or colour.
    const auto cella = [griglia](int riga, int colonna, int ruolo) {
        return griglia->model()->data(griglia->model()->index(riga, colonna), ruolo);
    };
    // newest payment first: ZTL, then the two of the 5th, then the hourly stay
    EXPECT_EQ(cella(0, 1, Qt::DisplayRole).toString(), QStringLiteral("ZTL"));
    EXPECT_EQ(cella(0, 1, Qt::BackgroundRole).value<QColor>(), QColor(0xFF, 0x80, 0x80));
    // The night and convention stays share a payment day, so their order is not fixed. The night
    // row is located by its plate in column 4, and 3 - notturno is then the other of rows 1 and 2.
    const int notturno = cella(1, 4, Qt::DisplayRole).toString() == QStringLiteral("BB222BB") ? 1 : 2;
    EXPECT_EQ(cella(notturno, 1, Qt::BackgroundRole).value<QColor>(), QColor(0x00, 0x00, 0xC0));
    EXPECT_EQ(cella(notturno, 1, Qt::ForegroundRole).value<QColor>(), QColor(Qt::white));
    EXPECT_EQ(cella(notturno, 6, Qt::DisplayRole).toString(), QStringLiteral("22:00"));
    EXPECT_EQ(cella(3 - notturno, 1, Qt::DisplayRole).toString(), QStringLiteral("In Convenzione"));
    m_finestra->findChild<QCheckBox*>(QStringLiteral("mostraColori"))->setChecked(false);
    // With colours off the model returns no background at all, not a default colour.
    EXPECT_FALSE(cella(0, 1, Qt::BackgroundRole).isValid());
    m_finestra->findChild<QCheckBox*>(QStringLiteral("mostraColori"))->setChecked(true);
    salvaSchermata(m_finestra.get(), QStringLiteral("prospetto_parcheggi"));

    // "Raggruppa per ..": only the kind of the row; "Mostra Tutti" brings all back
    m_finestra->raggruppaPer(notturno);
    ASSERT_EQ(m_finestra->righe().size(), 1u);
    EXPECT_EQ(testo("totEntrate"), QStringLiteral("40,00"));
    m_finestra->mostraTutti();
    EXPECT_EQ(m_finestra->righe().size(), 4u);
    EXPECT_TRUE(m_prova.messaggi().mostrati().empty());

    // the week page draws a chart: nothing to print there
    auto* stampa = m_finestra->findChild<QPushButton*>(QStringLiteral("stampaEsporta"));
    // Switching pages changes whether Stampa/Esporta can be pressed.
    pagine->setCurrentIndex(Prospetto_Parcheggi::PaginaSettimana);
    EXPECT_FALSE(stampa->isEnabled());
    pagine->setCurrentIndex(Prospetto_Parcheggi::PaginaConvenzioni);
    EXPECT_TRUE(stampa->isEnabled());
}

// The workbook equals the grid: typed cells, the sum as a formula with its
// stored value, the heading frozen, the widths set, the name in the export folder.
TEST_F(ProspettoParcheggi, EsportazioneRilettaDalLibro) {
    QTemporaryDir cartella;
    // The export folder comes from the ZTL_Path setting. It is given here with a trailing slash
    // and in SceltaDellaStampa without one; both are accepted.
    ASSERT_TRUE(m_prova.impostazioni().scrivi(chiavi::ZTL_Path, cartella.path() + QLatin1Char('/')));
    m_finestra->cercaPeriodo();
    const QString file = m_finestra->esportaInExcel(true);
    // The name takes the fake clock's time, with seconds at 00.
    ASSERT_EQ(file, QDir(cartella.path()).filePath(QStringLiteral("Data 13_12_2026 Ora (09.05.00).xlsx")));
    const QJsonObject libro = leggiLibro(file);
    const QJsonArray righe = libro[QStringLiteral("righe")].toArray();
    // Row 0 is the heading, rows 1–4 the stays, row 5 the sum, row 6 the vehicle count, and row 8
    // the first company line.
    ASSERT_GE(righe.size(), 9);
    const auto cella = [&](int riga, int colonna) { return righe[riga].toArray()[colonna].toArray(); };
    EXPECT_EQ(cella(0, 0)[1].toString(), QStringLiteral("Tipo Parcheggio"));
    EXPECT_EQ(cella(0, 8)[1].toString(), QStringLiteral("Costo"));
    EXPECT_TRUE(cella(0, 0)[3].toBool());
    // every cell of every row read back equal to the grid's row: the export reads the search again
    const auto giornoLetto = [](const QDate& d) {
        // openpyxl reads a date cell back as a datetime, so its text carries a midnight time.
        return d.toString(Qt::ISODate) + QStringLiteral(" 00:00:00");
    };
    const auto oraLetta = [](const QString& t) {
        // Time cells are read back as "HH:mm:ss", so the row's own time text is parsed and printed
        // the same way before comparing.
        return date_italiane::leggiOra(t).value_or(QTime()).toString(QStringLiteral("HH:mm:ss"));
    };
    ASSERT_EQ(m_finestra->righe().size(), 4u);
    for (int i = 0; i < 4; ++i) {
        const prospetto::Riga& r = m_finestra->righe()[size_t(i)];
        const int riga = i + 1;
        // Expected text of columns 0–7 for this row. The duration's dot becomes a colon, as in the
        // grid.
        const QStringList attese = {prospetto::tipoBreve(r.tipoAssistenza),
                                    r.marca + QLatin1Char(' ') + r.modello,
                                    r.targa,
                                    giornoLetto(r.data),
                                    oraLetta(r.oraEntrata),
                                    giornoLetto(r.dataPagamento),
                                    oraLetta(r.oraUscita),
                                    QString(r.tempo).replace(u'.', u':')};
        ASSERT_EQ(righe[riga].toArray().size(), 9);
        for (int colonna = 0; colonna < 8; ++colonna)
            EXPECT_EQ(cella(riga, colonna)[1].toString(), attese[colonna]) << riga << "," << colonna;
        EXPECT_EQ(cella(riga, 2)[1].toString(), r.targa);
        EXPECT_TRUE(cella(riga, 2)[3].toBool());  // the plate stands out
        EXPECT_EQ(cella(riga, 3)[0].toString(), QStringLiteral("datetime"));
        EXPECT_EQ(cella(riga, 3)[1].toString(), r.data.toString(Qt::ISODate) + QStringLiteral(" 00:00:00"));
        EXPECT_EQ(cella(riga, 3)[2].toString(), QStringLiteral("dd/mm/yyyy"));
        EXPECT_EQ(cella(riga, 4)[0].toString(), QStringLiteral("time"));
        EXPECT_EQ(cella(riga, 4)[2].toString(), QStringLiteral("hh:mm"));
        // a number (whole euros are read back as whole numbers), not text
        EXPECT_TRUE(QStringList({QStringLiteral("float"), QStringLiteral("int")})
                        .contains(cella(riga, 8)[0].toString()));
        EXPECT_EQ(Importo::daTesto(cella(riga, 8)[1].toString().replace(u'.', u',')), r.costo);
        EXPECT_TRUE(cella(riga, 8)[2].toString().contains(QStringLiteral("€")));
        // the rows centred, the amount left-aligned
        for (int colonna = 0; colonna < 8; ++colonna)
            EXPECT_EQ(cella(riga, colonna)[4].toString(), QStringLiteral("center")) << riga << "," << colonna;
        EXPECT_EQ(cella(riga, 8)[4].toString(), QStringLiteral("left"));
    }
    EXPECT_EQ(cella(5, 8)[1].toString(), QStringLiteral("=SUM(I2:I5)"));
    EXPECT_TRUE(cella(5, 8)[3].toBool());
    const QJsonArray valori = libro[QStringLiteral("valori")].toArray();
    // The data_only read returns 122, so the file stores a computed value beside the formula.
    EXPECT_EQ(valori[5].toArray()[8].toArray()[1].toString().toDouble(), 122.0);
    EXPECT_EQ(cella(6, 0)[1].toString(), QStringLiteral("Totale Veicoli:"));
    EXPECT_EQ(cella(6, 1)[1].toString(), QStringLiteral("4"));
    // the company's first line four rows under the table
    EXPECT_EQ(cella(8, 0)[1].toString(), leggi_riga_ditta(m_prova.db(), 1));
    // A frozen pane at A2 keeps the heading row in view while scrolling.
    EXPECT_EQ(libro[QStringLiteral("bloccato")].toString(), QStringLiteral("A2"));
    EXPECT_NEAR(libro[QStringLiteral("larghezze")].toObject()[QStringLiteral("H")].toDouble(), 21.7, 0.1);

    // without amounts: no cost column, no sum; in the same second, beside the first file, not over it
    const QString secondo = m_finestra->esportaInExcel(false);
    EXPECT_EQ(secondo,
              QDir(cartella.path()).filePath(QStringLiteral("Data 13_12_2026 Ora (09.05.00) 2.xlsx")));
    // Re-reading the first file shows it still has nine columns, so the second export left it
    // unchanged.
    EXPECT_EQ(leggiLibro(file)[QStringLiteral("righe")].toArray()[0].toArray().size(), 9);
    const QJsonObject senza = leggiLibro(secondo);
    for (const auto& riga : senza[QStringLiteral("righe")].toArray()) EXPECT_LE(riga.toArray().size(), 8);
}

// "Stampa/Esporta" asks where to: the stays may go to Excel, the convention list may not.
TEST_F(ProspettoParcheggi, SceltaDellaStampa) {
    QTemporaryDir cartella;
    ASSERT_TRUE(m_prova.impostazioni().scrivi(chiavi::ZTL_Path, cartella.path()));
    m_finestra->cercaPeriodo();
    // The handler is registered before the click because the choice dialog is modal; it runs on
    // the next dialog shown.
    alProssimoDialogo([](QWidget* scelta) {
        EXPECT_EQ(scelta->windowTitle(), QStringLiteral("Scelta Stampa per PARCHEGGI"));
        // The workbook that follows has at most eight columns, so this click turns the amounts
        // option off.
        scelta->findChild<QCheckBox*>(QStringLiteral("aggiungiImporti"))->click();
        scelta->findChild<QPushButton*>(QStringLiteral("excel"))->click();
    });
    m_finestra->findChild<QPushButton*>(QStringLiteral("stampaEsporta"))->click();
    const QStringList scritti = QDir(cartella.path()).entryList({QStringLiteral("*.xlsx")}, QDir::Files);
    ASSERT_EQ(scritti.size(), 1);
    for (const auto& riga :
         leggiLibro(QDir(cartella.path()).filePath(scritti[0]))[QStringLiteral("righe")].toArray())
        EXPECT_LE(riga.toArray().size(), 8);  // no amounts asked for

    m_finestra->findChild<QTabWidget*>(QStringLiteral("pagine"))
        ->setCurrentIndex(Prospetto_Parcheggi::PaginaConvenzioni);
    auto* convenzioni = m_finestra->findChild<QComboBox*>(QStringLiteral("convenzione"));
    convenzioni->setCurrentIndex(convenzioni->findText(QStringLiteral("TEATRO")));
    m_finestra->cercaConvenzione();
    alProssimoDialogo([](QWidget* scelta) {
        EXPECT_EQ(scelta->windowTitle(), QStringLiteral("Scelta Stampa per CONVENZIONI"));
        // The convention list cannot go to Excel. Escape closes the choice, and no receipt is
        // produced.
        EXPECT_FALSE(scelta->findChild<QPushButton*>(QStringLiteral("excel"))->isEnabled());
        premi(Qt::Key_Escape);
    });
    m_finestra->findChild<QPushButton*>(QStringLiteral("stampaEsporta"))->click();
    EXPECT_TRUE(m_ricevute.documenti.empty());
}

// A missing or unset folder is said, and nothing is written anywhere.
TEST_F(ProspettoParcheggi, CartellaDiEsportazioneMancante) {
    m_finestra->cercaPeriodo();
    QTemporaryDir cartella;
    // The working directory is moved into the temporary folder so that a write through an empty or
    // relative path would land there and show up in the final emptiness check.
    const QString corrente = QDir::currentPath();
    QDir::setCurrent(cartella.path());
    // An unset path and a folder that does not exist.
    for (const QString& percorso : {QString(), cartella.filePath(QStringLiteral("spostata/"))}) {
        ASSERT_TRUE(m_prova.impostazioni().scrivi(chiavi::ZTL_Path, percorso));
        // Messages are cleared on each pass so that exactly one message can be counted per path.
        m_prova.messaggi().svuota();
        EXPECT_TRUE(m_finestra->esportaInExcel(true).isEmpty());
        ASSERT_EQ(m_prova.messaggi().mostrati().size(), 1u);
        EXPECT_EQ(m_prova.messaggi().mostrati()[0].titolo, QStringLiteral("File Excel"));
        EXPECT_TRUE(
            m_prova.messaggi().mostrati()[0].testo.startsWith(QStringLiteral("PERCORSO NON TROVATO!!")));
    }
    EXPECT_TRUE(QDir(cartella.path()).entryList(QDir::Files | QDir::NoDotAndDotDot).isEmpty());
    QDir::setCurrent(corrente);
}

// A4 through the grouped template, the summary on the roll with the frame's counters.
TEST_F(ProspettoParcheggi, StampaA4ERiepilogoA80Colonne) {
    m_finestra->cercaPeriodo();
    // The A4 print opens a preview window, which is closed here; the same template is then
    // composed directly to read its text.
    ASSERT_TRUE(m_finestra->stampaA4());
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* a = qobject_cast<QPrintPreviewDialog*>(w)) a->close();
    const auto documento = m_report.componi(QStringLiteral("lista_parcheggio_prospetto_gruppo"));
    ASSERT_TRUE(documento.has_value());
    const QStringList pagina = testoDellePagine(*documento).at(0);
    const QString tutto = pagina.join(u'\n');
    for (const char* atteso : {"PROSPETTO PARCHEGGI", "Dal: 01/12/2026", "Al: 13/12/2026",
                               "Tipologia: Notturno", "FIAT PANDA BB222BB", "Tot. Entrate:", "122,00"})
        EXPECT_TRUE(tutto.contains(QString::fromUtf8(atteso))) << atteso << "\n" << tutto.toStdString();
    salvaImmagine(immagineDelLavoro(documento->lavori().at(0), 100, 0),
                  QStringLiteral("prospetto_parcheggi_a4"));

    // The answer is queued before the call because stampa80Colonne asks for confirmation first.
    m_prova.messaggi().rispondi(ServizioMessaggi::Risposta::Si);
    ASSERT_TRUE(m_finestra->stampa80Colonne());
    EXPECT_EQ(m_prova.messaggi().mostrati().back().testo, QStringLiteral("CONFERMI LA STAMPA? "));
    ASSERT_EQ(m_ricevute.documenti.size(), 1u);
    const QStringList righe = testoDelDocumento(m_ricevute.documenti[0]).at(0);
    // The first three lines (heading, title, interval label) are skipped. The ZTL stay has no line
    // of its own, yet the total includes it: 30,50 + 40,00 + 21,50 + 30,00 = 122,00.
    EXPECT_EQ(righeComeTesto(righe.mid(3)),
              righeComeTesto({"Da 01/12/26 a 13/12/26", "---------------------", "Orario: 1 - (30,50)",
                              "Notturno: 1 - (40,00)", "Giornaliero: 0 - (0,00)",
                              "In Convenzione: 1 - (21,50)", "Personalizzato: 0 - (0,00)",
                              "Speciale: 0 - (0,00)", "---------------------", "Totale : 122,00", ""}));

    // answered No: nothing printed
    m_prova.messaggi().rispondi(ServizioMessaggi::Risposta::No);
    // With No the call returns false and no document is added.
    EXPECT_FALSE(m_finestra->stampa80Colonne());
    EXPECT_EQ(m_ricevute.documenti.size(), 1u);
}

TEST_F(ProspettoParcheggi, ConvenzioneSceltaDallElenco) {
    // A new window is built to check that the convention list is already filled on construction.
    Prospetto_Parcheggi finestra(m_prova.programma(), m_ricevute, &m_report);
    auto* elenco = finestra.findChild<QComboBox*>(QStringLiteral("convenzione"));
    ASSERT_GE(elenco->findText(QStringLiteral("TEATRO")), 0);
    elenco->setCurrentIndex(elenco->findText(QStringLiteral("TEATRO")));
    finestra.cercaConvenzione();
    ASSERT_EQ(finestra.righeConvenzione().size(), 1u);
    EXPECT_EQ(finestra.righeConvenzione()[0].targa, QStringLiteral("CC333CC"));
    // The list's total, 6 euros, is not the stay's 21,50, so it does not come from the stay's
    // cost.
    EXPECT_EQ(finestra.totali().entrate, Importo::daEuro(6));
    m_prova.messaggi().rispondi(ServizioMessaggi::Risposta::Si);
    ASSERT_TRUE(finestra.stampa80Colonne());
    EXPECT_EQ(m_prova.messaggi().mostrati().back().testo,
              QStringLiteral("CONFERMI LA STAMPA SU CARTA TERMICA? "));
    // The second line of the receipt's first page names the convention.
    EXPECT_EQ(testoDelDocumento(m_ricevute.documenti.back()).at(0).at(1), QStringLiteral("Conv.: TEATRO"));
    // the workbook is for the stays, not the convention list
    EXPECT_TRUE(finestra.esportaInExcel(true).isEmpty());
}

// The week chart's scale comes from the bars it draws.
TEST_F(ProspettoParcheggi, GraficoDellaSettimana) {
    // The week starts on Monday 30 November, and days are indexed from it: Saturday the 5th is
    // index 5, and the night kind is index 1.
    prospetto::Settimana s = prospetti_sql::settimana(m_prova.db(), QDate(2026, 11, 30));
    EXPECT_EQ(s.conteggi[5][1], 1);  // Saturday 5: the night stay
    // Setting a peak of 120 must move the chart's scale to 200, the next hundred up.
    s.conteggi[2][3] = 120;
    Grafico_Settimana grafico(s);
    // The chart's vertical axis ends exactly at the computed scale, so no bar is cut.
    EXPECT_EQ(grafico.scala(), 200);
    auto* asse =
        grafico.findChild<QChartView*>(QStringLiteral("graficoSettimana"))->chart()->axes(Qt::Vertical).at(0);
    EXPECT_EQ(qobject_cast<QValueAxis*>(asse)->max(), 200);
    grafico.show();
    QTest::qWait(100);
    salvaSchermata(&grafico, QStringLiteral("grafico_settimana"));
}

TEST_F(ProspettoParcheggi, GraficiDelMeseDellAnnoEFasce) {
    Grafici_Parcheggio grafici(m_prova.programma());
    grafici.show();
    // December has hourly, night and convention stays, one each, for a total of 3. The year adds
    // November's hourly stay, for a total of 4.
    EXPECT_EQ(grafici.conteggiMese(), (std::array<int, 6>{1, 1, 0, 1, 0, 0}));  // December: ZTL not a kind
    EXPECT_EQ(grafici.conteggiAnno(), (std::array<int, 6>{2, 1, 0, 1, 0, 0}));
    EXPECT_EQ(grafici.findChild<QLabel*>(QStringLiteral("meseTotale"))->text(), QStringLiteral("3"));
    EXPECT_EQ(grafici.findChild<QLabel*>(QStringLiteral("annoTotale"))->text(), QStringLiteral("4"));
    QTest::qWait(100);
    salvaSchermata(&grafici, QStringLiteral("grafici_mese_anno"));

    auto* pagine = grafici.findChild<QTabWidget*>(QStringLiteral("pagine"));
    pagine->setCurrentIndex(1);
    auto* torta = grafici.findChild<QChartView*>(QStringLiteral("tortaAnno"));
    ASSERT_EQ(torta->chart()->series().size(), 1);
    // The pie has one slice per kind, six in all, even for kinds with no stays.
    EXPECT_EQ(qobject_cast<QPieSeries*>(torta->chart()->series().at(0))->count(), 6);
    auto* fasce = grafici.findChild<QTableView*>(QStringLiteral("fasceOrarie"));
    // Hour bands count every stay, ZTL included. The year's entry hours 8, 9, 10, 11 and 22 give
    // five bands of one stay each, hence "Massimo: 1".
    EXPECT_EQ(fasce->model()->rowCount(), 5);
    EXPECT_TRUE(grafici.findChild<QLabel*>(QStringLiteral("fasceOrarieEstremi"))
                    ->text()
                    .contains(QStringLiteral("Massimo: 1")));
    QTest::qWait(100);
    salvaSchermata(&grafici, QStringLiteral("grafici_torta_fasce"));

    pagine->setCurrentIndex(2);
    auto* mesi = grafici.findChild<QTabWidget*>(QStringLiteral("mesi"));
    mesi->setCurrentIndex(11);
    // The December tab (index 11) has four bands: hours 8, 9, 10 and 22, without November's 11.
    EXPECT_EQ(grafici.findChild<QTableView*>(QStringLiteral("fasceMese12"))->model()->rowCount(), 4);
    QTest::qWait(100);
    salvaSchermata(&grafici, QStringLiteral("grafici_mese_12"));

    // a year without stays: no pie, and the window says why
    grafici.findChild<QComboBox*>(QStringLiteral("anno"))->setCurrentText(QStringLiteral("2030"));
    pagine->setCurrentIndex(1);  // showing the page counts the year again
    EXPECT_TRUE(torta->chart()->series().isEmpty());
    EXPECT_TRUE(grafici.findChild<QLabel*>(QStringLiteral("tortaVuota"))
                    ->text()
                    .startsWith(QStringLiteral("Nessun parcheggio")));
    salvaSchermata(&grafici, QStringLiteral("grafici_torta_vuota"));
}

// Opened, the window is typed into at once: the focus is in the first box of its page, and a
// page chosen by its Alt number hands the focus to its own first box.
TEST_F(ProspettoParcheggi, OgniPaginaSiApreSullaPrimaCasella) {
    m_finestra->show();
    m_finestra->activateWindow();
    // Focus is checked only once the window is really active, since it is not given to an inactive
    // window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_finestra.get()));
    ASSERT_TRUE(QApplication::focusWidget());
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("daData"));
    // Alt plus a digit picks a page, and each page's first box takes the focus. The order switches
    // page on every press and ends back on page 2 with daData.
    const std::pair<Qt::Key, const char*> pagine[] = {{Qt::Key_4, "convDaData"},
                                                      {Qt::Key_1, "dataDiRicerca"},
                                                      {Qt::Key_3, "settimana"},
                                                      {Qt::Key_2, "daData"}};
    for (const auto& [tasto, casella] : pagine) {
        premi(tasto, Qt::AltModifier);
        ASSERT_TRUE(QApplication::focusWidget());
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(casella));
    }
}

}  // namespace
