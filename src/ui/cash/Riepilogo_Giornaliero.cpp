/*
 * Shows a daily cash summary for a chosen day and prints it on the roll or on A4, or exports it to
 * Excel. carica reads the summary for the day at the clock's current time. It runs on start, on
 * every date change, and again before each print or export, so the output reflects the archive at
 * that moment and not when the preview was loaded. On a read error the stored summary and the
 * preview are cleared, and the action that asked stops.
 */
#include "cash/Riepilogo_Giornaliero.h"

#include "archivio/errore_archivio.h"
#include "cash/lettura_riepilogo.h"
#include "common/CasellaImporto.h"
#include "common/cartella_excel.h"
#include "common/esportazione_xlsx.h"
#include "common/etichette.h"
#include "common/messaggi.h"
#include "common/orologio.h"
#include "config/impostazioni.h"
#include "printing/ServizioRicevute.h"
#include "shell/programma.h"

#include <QDateEdit>
#include <QDir>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

Riepilogo_Giornaliero::Riepilogo_Giornaliero(Programma& programma, ServizioRicevute& stampa,
                                             QWidget* genitore)
    : QDialog(genitore), m_programma(programma), m_stampa(stampa) {
    setWindowTitle(QStringLiteral("Riepilogo giornaliero"));
    auto* layout = new QVBoxLayout(this);

    auto* campi = new QGridLayout;
    m_giorno = new QDateEdit(programma.orologio.oggi());
    m_giorno->setObjectName(QStringLiteral("giorno"));
    m_giorno->setCalendarPopup(true);
    m_giorno->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    m_anteprima = new QPlainTextEdit;
    m_anteprima->setObjectName(QStringLiteral("anteprima"));
    m_anteprima->setReadOnly(true);
    m_anteprima->setLineWrapMode(QPlainTextEdit::NoWrap);
    // A fixed-width font keeps the roll's columns lined up in the preview, as on paper.
    m_anteprima->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // as wide as the roll's columns, and a little more for the scroll bar
    m_anteprima->setMinimumWidth(m_anteprima->fontMetrics().horizontalAdvance(
                                     QString(riepilogo_giornaliero::kColonneRotolo + 4, u'0')) +
                                 30);
    // The tall minimum leaves room to show most of a day's roll without scrolling.
    m_anteprima->setMinimumHeight(520);
    campi->addWidget(etichettaPer(QStringLiteral("&Giorno"), m_giorno), 0, 0);
    campi->addWidget(m_giorno, 0, 1, Qt::AlignLeft);
    campi->addWidget(etichettaPer(QStringLiteral("A&nteprima"), m_anteprima), 1, 0, Qt::AlignTop);
    campi->addWidget(m_anteprima, 1, 1);
    layout->addLayout(campi, 1);

    auto* pulsanti = new QHBoxLayout;
    auto* rotolo = new QPushButton(QStringLiteral("&Stampa"));
    rotolo->setObjectName(QStringLiteral("stampaRotolo"));
    auto* a4 = new QPushButton(QStringLiteral("Stampa &A4"));
    a4->setObjectName(QStringLiteral("stampaA4"));
    auto* excel = new QPushButton(QStringLiteral("&Esporta in Excel"));
    excel->setObjectName(QStringLiteral("esporta"));
    auto* chiudi = new QPushButton(QStringLiteral("&Chiudi"));
    chiudi->setObjectName(QStringLiteral("chiudi"));
    // The stretch goes in before index 3, so Stampa, A4 and Excel sit on the left and Chiudi is
    // pushed to the right.
    for (QPushButton* p : {rotolo, a4, excel, chiudi}) pulsanti->addWidget(p);
    pulsanti->insertStretch(3);
    layout->addLayout(pulsanti);

    // Enter in the day goes on to "Stampa", as in every box of the program
    invioPassaAvanti(m_giorno);
    // Tab moves through the day and the four buttons before the preview, which is read-only and
    // comes last.
    setTabOrder(m_giorno, rotolo);
    setTabOrder(rotolo, a4);
    setTabOrder(a4, excel);
    setTabOrder(excel, chiudi);
    setTabOrder(chiudi, m_anteprima);
    // Every date change reloads, so the preview always matches the chosen day.
    connect(m_giorno, &QDateEdit::dateChanged, this, [this] { carica(); });
    connect(rotolo, &QPushButton::clicked, this, &Riepilogo_Giornaliero::stampaRotolo);
    connect(a4, &QPushButton::clicked, this, &Riepilogo_Giornaliero::stampaA4);
    connect(excel, &QPushButton::clicked, this, [this] { esporta(); });
    connect(chiudi, &QPushButton::clicked, this, &QDialog::reject);
    m_giorno->setFocus();
    carica();
}

// Returns false and leaves m_riepilogo empty on an archive error, and every action checks the
// result before using the summary. The preview shows the first element of the roll document's
// text, its lines joined by newlines.
bool Riepilogo_Giornaliero::carica() {
    try {
        m_riepilogo =
            lettura_riepilogo::leggi(m_programma.archivio, m_giorno->date(), m_programma.orologio.adesso());
    } catch (const ErroreArchivio& e) {
        m_riepilogo.reset();
        m_anteprima->clear();
        m_programma.mostraErrore(e);
        return false;
    }
    m_anteprima->setPlainText(
        testoDelDocumento(riepilogo_giornaliero::rotolo(*m_riepilogo)).at(0).join(u'\n'));
    return true;
}

// The summary is reloaded just before printing, so the paper can differ from a preview loaded
// earlier if the archive changed.
void Riepilogo_Giornaliero::stampaRotolo() {
    if (carica()) m_stampa.stampa(riepilogo_giornaliero::rotolo(*m_riepilogo));
}

void Riepilogo_Giornaliero::stampaA4() {
    if (carica()) m_stampa.stampa(riepilogo_giornaliero::a4(*m_riepilogo));
}

// Returns the written path, or an empty string if no folder was chosen, the read failed, or the
// export failed. The folder is asked for before reading, so cancelling it skips the archive read.
// The file name comes from fileLibero, built from the day and the current time, and
// SeEsiste::Rifiuta is passed for a file that already exists.
QString Riepilogo_Giornaliero::esporta() {
    const auto cartella = cartellaExcel(m_programma.impostazioni, m_programma.messaggi);
    if (!cartella) return QString();
    if (!carica()) return QString();
    const QString percorso =
        riepilogo_giornaliero::fileLibero(*cartella, m_riepilogo->giorno, m_programma.orologio.adesso());
    const QString errore =
        esportaXlsx(riepilogo_giornaliero::foglio(*m_riepilogo), percorso, {}, SeEsiste::Rifiuta);
    // A non-empty text from esportaXlsx means the export failed, and it is shown as the error
    // message.
    if (!errore.isEmpty()) {
        m_programma.messaggi.avvisa(QStringLiteral("File Excel"), errore, ServizioMessaggi::Icona::Errore);
        return QString();
    }
    m_programma.messaggi.notifica(
        QStringLiteral("Riepilogo esportato in %1").arg(QDir::toNativeSeparators(percorso)));
    return percorso;
}
