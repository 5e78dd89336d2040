/*
 * Builds the main window: a central Sfondo, a toolbar of function buttons and a seven-panel status
 * bar. Buttons, panel double-clicks and context-menu entries all go through apri(), which emits
 * funzioneRichiesta and then runs the opener registered with registra or shows a "not yet
 * available" notice. The session's rights enable or disable the administrator buttons. The cash
 * state is read from the archive at start-up and whenever the window becomes active. Leaving is
 * refused while the cash is open. avvia runs the start-up checks once the window has been built.
 */
#include "shell/FinestraPrincipale.h"

#include "archivio/database.h"
#include "common/date_italiane.h"
#include "common/messaggi.h"
#include "common/orologio.h"
#include "config/impostazioni.h"
#include "shell/abbonamenti_in_scadenza.h"
#include "shell/programma.h"
#include "shell/routine_archivio.h"

#include <QAction>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPrinterInfo>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>

namespace {

// Used as the title of the exit questions.
const QString kTitoloVortimo = QString::fromLatin1(cartella_dati::kDidascaliaProdotto);

// The empty area of the main window: the garage's own picture, if it has one.
class Sfondo final : public QWidget {
  public:
    // A missing or unreadable file leaves the QPixmap null, so paintEvent draws the company name
    // instead.
    Sfondo(const QString& immagine, const QString& ditta) : m_immagine(immagine), m_ditta(ditta) {
        setAutoFillBackground(true);
        QPalette p = palette();
        // The dark blue background shows behind the text when there is no picture.
        p.setColor(QPalette::Window, QColor(0x2f, 0x4f, 0x6f));
        setPalette(p);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter pittore(this);
        if (!m_immagine.isNull()) {
            // The picture is stretched over the whole area; its aspect ratio is not kept.
            pittore.drawPixmap(rect(), m_immagine);
            return;
        }
        pittore.setPen(QColor(0xdd, 0xe6, 0xee));
        QFont f = font();
        f.setPointSize(28);
        f.setBold(true);
        pittore.setFont(f);
        pittore.drawText(rect(), Qt::AlignCenter,
                         m_ditta.isEmpty() ? QStringLiteral("GESTIONE AUTORIMESSA") : m_ditta);
    }

  private:
    QPixmap m_immagine;
    QString m_ditta;
};

// One toolbar entry; the texts are UTF-8 literals in which & marks the mnemonic letter.
struct Pulsante {
    Funzione funzione;
    const char* testo;
    const char* suggerimento;
};

// Table order is toolbar order from left to right, and it also decides which button wins a shared
// mnemonic letter.
const Pulsante kPulsanti[] = {
    {Funzione::Parcheggio, "&Parcheggio",
     "Parcheggio Orario / Giornaliero / Notturno / In Convenzione ecc. ecc "},
    {Funzione::Prospetti, "P&rospetti", "Resoconti e Verifiche"},
    {Funzione::ClientiGarage, "Clienti &Garage",
     "Gestisce la parte anagrafica degli abbonati e rispettivi Veicoli"},
    {Funzione::Abbonamenti, "&Abbonamenti", "Gestisce gli abbonati e rispettive scadenze e avvisi"},
    {Funzione::ScadenzeAbbonamenti, "Scad. Abbonam. ", "scadenze e avvisi"},
    {Funzione::Tessere, "&Tessere", "Gestione delle Tessere a Scalare"},
    {Funzione::Fatturazione, "Fatturazione", "Fatturazione elettronica "},
    {Funzione::Targhe, "&Targhe", "Lista targhe dei veicoli passati in garage"},
    {Funzione::Utenti, "&Utenti", "Imposta le credenziali per l'accesso al programma"},
    {Funzione::Prenotazioni, "&Prenotazioni", "Prenotazioni e scadenze a mo di Rubbrica Outlook"},
    {Funzione::Opzioni, "&Opzioni", "Impostazioni, Tariffe, scadenze, Settaggi, ecc. ecc....."},
};

}  // namespace

FinestraPrincipale::FinestraPrincipale(Programma& programma, QWidget* genitore)
    : QMainWindow(genitore), m_programma(programma) {
    setWindowTitle(QStringLiteral("GESTIONE AUTORIMESSA"));
    m_sfondo = new Sfondo(m_programma.cartellaDati + QStringLiteral("sfondo.bmp"), m_programma.nome.ditta);
    m_sfondo->setObjectName(QStringLiteral("sfondo"));
    m_sfondo->installEventFilter(this);
    setCentralWidget(m_sfondo);
    creaBarraStrumenti();
    creaBarraDiStato();
    // before anything can be shown or clicked
    applicaDiritti();
}

void FinestraPrincipale::creaBarraStrumenti() {
    auto* barra = addToolBar(QStringLiteral("Strumenti"));
    barra->setObjectName(QStringLiteral("barraStrumenti"));
    barra->setMovable(false);
    barra->setToolButtonStyle(Qt::ToolButtonTextOnly);
    QFont carattere = barra->font();
    carattere.setPointSize(carattere.pointSize() + 1);
    carattere.setBold(true);
    barra->setFont(carattere);
    // Each button is recorded in m_azioni so that azione() and applicaDiritti can find it; a
    // repeated Funzione would overwrite the earlier entry.
    auto aggiungi = [this, barra](Funzione f, const QString& testo, const QString& suggerimento) {
        QAction* a = barra->addAction(testo);
        if (!suggerimento.isEmpty()) a->setToolTip(suggerimento);
        connect(a, &QAction::triggered, this, [this, f] { apri(f); });
        m_azioni[f] = a;
        return a;
    };
    for (const Pulsante& p : kPulsanti)
        aggiungi(p.funzione, QString::fromUtf8(p.testo), QString::fromUtf8(p.suggerimento));
    QAction* uscita = barra->addAction(QStringLiteral("&Uscita Prog."));
    uscita->setToolTip(QStringLiteral("Chiude ed esce dal programma"));
    uscita->setObjectName(QStringLiteral("azioneUscita"));
    connect(uscita, &QAction::triggered, this, &FinestraPrincipale::esci);

    // "Webcam", "Gest. Cassa" and "&Note su.." stay against the right edge.
    auto* spazio = new QWidget;
    // The expanding spacer pushes the actions added after it against the right edge.
    spazio->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    barra->addWidget(spazio);
    aggiungi(Funzione::Webcam, QStringLiteral("Webcam"), QString())
        ->setVisible(m_programma.impostazioni.leggi(chiavi::Cam_si_no));
    aggiungi(Funzione::GestioneCassa, QStringLiteral("Gest. Cassa"), QString())
        ->setVisible(m_programma.impostazioni.leggi(chiavi::Mostra_Cassa));
    aggiungi(Funzione::NoteSu, QStringLiteral("&Note su.."), QString());
    // A tool button has no mnemonic of its own: the caption's letter becomes its
    // action's shortcut, for the first button that has it (P, T and U are shared).
    QList<QKeySequence> lettereUsate;
    // "&Parcheggio" and "&Prenotazioni" both yield Alt+P, which goes to Parcheggio because it
    // comes first; likewise "&Utenti" takes Alt+U before "&Uscita Prog.". Captions without & such
    // as "Webcam" give an empty sequence and are skipped.
    for (QAction* a : barra->actions()) {
        const QKeySequence lettera = QKeySequence::mnemonic(a->text());
        if (lettera.isEmpty() || lettereUsate.contains(lettera)) continue;
        lettereUsate << lettera;
        a->setShortcut(lettera);
    }
    // The spacer widget receives the filter too, but the QToolButton check in eventFilter keeps it
    // out of the key handling.
    for (QAction* a : barra->actions())
        if (QWidget* pulsante = barra->widgetForAction(a)) pulsante->installEventFilter(this);
}

void FinestraPrincipale::creaBarraDiStato() {
    // Seven panels are stored in order, so pannello(n) is m_pannelli[n − 1].
    for (int i = 1; i <= 7; ++i) {
        auto* p = new QLabel;
        p->setObjectName(QStringLiteral("pannello%1").arg(i));
        p->setFrameShape(QFrame::Panel);
        p->setFrameShadow(QFrame::Sunken);
        // Panel 4 has the narrowest minimum width but the largest stretch (3); panel 1 stretches
        // by 2 and the others by 1.
        p->setMinimumWidth(i == 4 ? 40 : 90);
        // The filter is what lets eventFilter react to double-clicks on the panels.
        p->installEventFilter(this);
        statusBar()->addWidget(p, i == 1 ? 2 : (i == 4 ? 3 : 1));
        m_pannelli.push_back(p);
    }
    // Only the first 30 characters are shown, in upper case; the tooltip holds the full path.
    pannello(1)->setText(QLatin1Char(' ') + m_programma.cartellaDati.left(30).toUpper() + QLatin1Char(' '));
    pannello(1)->setToolTip(m_programma.cartellaDati);
    pannello(2)->setText(QPrinterInfo::defaultPrinterName());
    pannello(3)->setText(QStringLiteral("Foto Veicoli in Garage"));
    pannello(3)->setToolTip(QStringLiteral("Mostra i Veicoli in Garage "));
    // When the camera is off the panel is disabled, and eventFilter checks isEnabled before
    // opening the photos.
    pannello(3)->setEnabled(m_programma.impostazioni.leggi(chiavi::Cam_si_no));
    pannello(5)->setText(QLatin1Char(' ') + m_programma.sessione.utente + QLatin1Char(' '));
    // Panel 6 starts with the date, but aggiornaStatoCassa later overwrites it with the cash
    // state.
    pannello(6)->setText(date_italiane::formatoData(m_programma.orologio.oggi()));
    pannello(7)->setText(QStringLiteral("Calendario"));
    // Each panel is widened to fit its starting text plus 16 pixels; texts set later do not resize
    // it.
    for (QLabel* p : m_pannelli)
        p->setMinimumWidth(std::max(p->minimumWidth(), p->fontMetrics().horizontalAdvance(p->text()) + 16));
}

QAction* FinestraPrincipale::azione(Funzione funzione) const {
    const auto it = m_azioni.find(funzione);
    // Returns nullptr for functions without a toolbar button; applicaDiritti dereferences the
    // result directly, so it asks only for functions that have one.
    return it == m_azioni.end() ? nullptr : it->second;
}

QLabel* FinestraPrincipale::pannello(int numero) const {
    // at() throws std::out_of_range for numbers outside 1..7.
    return m_pannelli.at(static_cast<size_t>(numero - 1));
}

void FinestraPrincipale::registra(Funzione funzione, Apertura apertura) {
    // Any opener already registered for the same function is replaced.
    m_aperture[funzione] = std::move(apertura);
}

void FinestraPrincipale::apri(Funzione funzione) {
    // Emitted before the lookup, so listeners hear of every request, including those without an
    // opener.
    emit funzioneRichiesta(funzione);
    const auto it = m_aperture.find(funzione);
    if (it != m_aperture.end()) {
        it->second();
        return;
    }
    m_programma.messaggi.avvisa(
        m_programma.titolo(),
        QStringLiteral("QUESTA FUNZIONE NON E' ANCORA DISPONIBILE IN QUESTA VERSIONE DEL PROGRAMMA."),
        ServizioMessaggi::Icona::Informazione);
}

void FinestraPrincipale::applicaDiritti() {
    const bool amministratore = m_programma.sessione.amministratore;
    // These three are enabled only for an administrator; Abbonamenti is only ever switched on
    // here, never off, so for other users it keeps whatever state it had.
    for (Funzione f : {Funzione::Prospetti, Funzione::ScadenzeAbbonamenti, Funzione::Utenti})
        azione(f)->setEnabled(amministratore);
    if (amministratore) azione(Funzione::Abbonamenti)->setEnabled(true);
}

// On an archive error the error is shown and false is returned, leaving *aperta untouched, which
// is why callers initialise it to false.
bool FinestraPrincipale::leggiCassaAperta(bool* aperta) {
    try {
        *aperta = cassa_aperta(m_programma.archivio);
        return true;
    } catch (const ErroreArchivio& e) {
        m_programma.mostraErrore(e);
        return false;
    }
}

// Unlike leggiCassaAperta, an error here shows only status text and no message, since this runs on
// every activation.
void FinestraPrincipale::aggiornaStatoCassa() {
    bool aperta = false;
    try {
        aperta = cassa_aperta(m_programma.archivio);
    } catch (const ErroreArchivio&) {
        pannello(6)->setText(QStringLiteral("Archivio non raggiungibile"));
        return;
    }
    mostraStatoCassa(aperta);
}

void FinestraPrincipale::mostraStatoCassa(bool aperta) {
    pannello(6)->setText(aperta ? QStringLiteral("Cassa Aperta") : QStringLiteral("Cassa Chiusa"));
}

// With no primary screen an invalid QSize is passed, which matches none of the checks.
void FinestraPrincipale::avvia() {
    const QScreen* schermo = QGuiApplication::primaryScreen();
    avvia(schermo ? schermo->size() : QSize());
}

void FinestraPrincipale::avvia(QSize schermo) {
    // first: a No to the resolution question ends the checks early
    applicaDiritti();
    // Only exactly 640×480 triggers the question; with the default answer No, avvia returns before
    // the archive checks.
    if (schermo == QSize(640, 480)) {
        const auto risposta = m_programma.messaggi.chiedi(
            m_programma.titolo(),
            QStringLiteral("ATTENZIONE!! Questo programma richiede una risoluzione grafica di 800 x 600\n"
                           "Vuoi che cambio per te la risoluzione?"),
            ServizioMessaggi::Icona::Domanda, ServizioMessaggi::Risposta::No);
        if (risposta != ServizioMessaggi::Risposta::Si) return;
        showMaximized();
    }
    // Only SQLite has a local file whose presence can be checked; other engines skip this.
    if (m_programma.archivio.motore() == Motore::SQLite &&
        !QFileInfo::exists(cartella_dati::fileDatabase(m_programma.cartellaDati))) {
        m_programma.messaggi.avvisa(
            QStringLiteral("CONTROLLO"),
            QStringLiteral("ARCHIVIO NON TROVATO SU QUESTO PERCORSO, CONTROLLARE PERCORSO E FONTE DATI "),
            ServizioMessaggi::Icona::Informazione);
        apri(Funzione::OpzioniSettaggi);
    }
    try {
        // A positive count of recently expired subscriptions opens the deadlines; an archive error
        // is shown and the start-up continues.
        if (abbonamentiScadutiDaPoco(m_programma.archivio, m_programma.orologio.oggi()) > 0)
            apri(Funzione::ScadenzeAbbonamenti);
    } catch (const ErroreArchivio& e) {
        m_programma.mostraErrore(e);
    }
    if (m_programma.impostazioni.leggi(chiavi::Mostra_Cassa)) apri(Funzione::AperturaCassa);
    // Runs last, so panel 6 reflects the cash after any opener for AperturaCassa has run.
    aggiornaStatoCassa();
}

void FinestraPrincipale::mostraIngrandita() {
    showMaximized();
    // the operator's keys and clicks wait; a window system that never answers does not hold the start
    QElapsedTimer attesa;
    attesa.start();
    // Waits at most 3000 ms, in 50 ms slices, for the window to be exposed; user input is held
    // back, not lost.
    while (!(windowHandle() && windowHandle()->isExposed()) && attesa.elapsed() < 3000)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 50);
    // One final pass handles the paint events queued once the window has been exposed.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void FinestraPrincipale::posizionaNellAreaLibera(QWidget* finestra) const {
    // The free area is the central widget's rectangle in global coordinates.
    const QRect area(m_sfondo->mapToGlobal(QPoint(0, 0)), m_sfondo->size());
    // the frame the window manager adds is known once a window has been shown:
    // until then it is taken to be the same as the main window's
    QSize cornice = finestra->frameGeometry().size() - finestra->geometry().size();
    if (cornice.isNull()) cornice = frameGeometry().size() - geometry().size();
    // boundedTo only shrinks: the window is reduced to fit inside the area with its frame, but
    // never enlarged.
    finestra->resize(finestra->size().boundedTo(area.size() - cornice));
    const QSize esterna = finestra->size() + cornice;
    // Centred including the frame: an area 1000 wide and an outer width of 600 put the left edge
    // at area.left() + 200.
    finestra->move(area.left() + (area.width() - esterna.width()) / 2,
                   area.top() + (area.height() - esterna.height()) / 2);
}

void FinestraPrincipale::changeEvent(QEvent* evento) {
    // Whenever the window becomes active again, for example after a dialog closes, panel 6 is
    // refreshed.
    if (evento->type() == QEvent::ActivationChange && isActiveWindow()) aggiornaStatoCassa();
    QMainWindow::changeEvent(evento);
}

bool FinestraPrincipale::eventFilter(QObject* oggetto, QEvent* evento) {
    // A key on a toolbar button goes to m_tastiBarra when one is set; returning true swallows it.
    if (evento->type() == QEvent::KeyPress && m_tastiBarra && qobject_cast<QToolButton*>(oggetto) &&
        m_tastiBarra(static_cast<QKeyEvent*>(evento)->key()))
        return true;
    // Double-clicks are not consumed; they continue to the base class.
    if (evento->type() == QEvent::MouseButtonDblClick) {
        if (oggetto == pannello(1)) apri(Funzione::OpzioniSettaggi);
        if (oggetto == pannello(2)) apri(Funzione::SceltaStampante);
        if (oggetto == pannello(3) && pannello(3)->isEnabled()) apri(Funzione::FotoVeicoli);
        if (oggetto == pannello(7)) apri(Funzione::Calendario);
        if (oggetto == m_sfondo && m_programma.impostazioni.leggi(chiavi::Extra_Si_no))
            apri(Funzione::ExtraLibero);
    }
    // The context menu is consumed so that no default menu follows it.
    if (oggetto == m_sfondo && evento->type() == QEvent::ContextMenu) {
        mostraMenuContestuale(static_cast<QContextMenuEvent*>(evento)->globalPos());
        return true;
    }
    return QMainWindow::eventFilter(oggetto, evento);
}

void FinestraPrincipale::mostraMenuContestuale(const QPoint& dove) {
    // The menu lives on the stack; exec() blocks, and a chosen entry's handler runs before exec()
    // returns.
    QMenu menu(this);
    connect(menu.addAction(QStringLiteral("Grafici")), &QAction::triggered, this,
            [this] { apri(Funzione::Grafici); });
    connect(menu.addAction(QStringLiteral("Guida all'uso")), &QAction::triggered, this,
            [this] { apri(Funzione::GuidaAllUso); });
    if (m_programma.sessione.amministratore)
        connect(menu.addAction(QStringLiteral("Registro Operazioni")), &QAction::triggered, this,
                [this] { apri(Funzione::RegistroOperazioni); });
    menu.exec(dove);
}

void FinestraPrincipale::esci() {
    bool aperta = false;
    // If the read fails, the error is shown and close() goes ahead; closeEvent then asks for
    // confirmation through uscitaConsentita.
    if (leggiCassaAperta(&aperta) && aperta) {
        m_programma.messaggi.avvisa(
            QStringLiteral("Cassa"),
            QStringLiteral(
                "ATTENZIONE! LA CASSA NON E' STATA CHIUSA, IMPOSSIBILE USCIRE SENZA CHIUDERE PRIMA LA CASSA"),
            ServizioMessaggi::Icona::Errore);
        return;
    }
    // close() raises closeEvent, where the exit confirmation is asked.
    close();
}

bool FinestraPrincipale::uscitaConsentita() {
    bool aperta = false;
    // An unreachable database cannot tell: the operator may still leave.
    if (leggiCassaAperta(&aperta) && aperta) {
        const auto risposta = m_programma.messaggi.chiedi(
            kTitoloVortimo,
            QStringLiteral(
                "\nATTENZIONE! LA CASSA NON E' STATA CHIUSA! IMPOSSIBILE USCIRE SENZA AVERLA PRIMA CHIUSA! "
                "VUOI CHIUDERE LA CASSA? "),
            ServizioMessaggi::Icona::Domanda, ServizioMessaggi::Risposta::No);
        // Returns false even after Sì: the window stays open, and closing the cash does not by
        // itself quit the program.
        if (risposta == ServizioMessaggi::Risposta::Si) apri(Funzione::ChiusuraCassa);
        return false;
    }
    // No is the default answer, so only an explicit Sì lets the program quit.
    return m_programma.messaggi.chiedi(kTitoloVortimo,
                                       QStringLiteral("\nCONFERMI L'USCITA DEFINITIVA DAL PROGRAMMA? "),
                                       ServizioMessaggi::Icona::Domanda,
                                       ServizioMessaggi::Risposta::No) == ServizioMessaggi::Risposta::Si;
}

void FinestraPrincipale::closeEvent(QCloseEvent* evento) {
    // Every close attempt, including one from the window manager, passes through this check.
    if (uscitaConsentita())
        evento->accept();
    else
        evento->ignore();
}
