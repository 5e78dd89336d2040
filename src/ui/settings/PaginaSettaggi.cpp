/*
 * Builds the settings page for the data path and program name, backup copies, deletion of old data
 * and import from the old Access archive. Dialogs, opening the Access source, the list of backup
 * places and program exit go through function members set in the constructor. Copies, restores,
 * deletions, compaction and the import run inside LavoroLungo on its own Database with an
 * Avanzamento, and each outcome is read from its Esito as cancelled, failed or done. carica fills
 * the places, fields and date lists before use and returns false when the archive does not answer.
 * A completed restore, import or stay deletion ends the program.
 */
#include "settings/PaginaSettaggi.h"

#include "archivio/avvio_archivio.h"
#include "common/LavoroLungo.h"
#include "common/PulsantiDialogo.h"
#include "common/date_italiane.h"
#include "common/etichette.h"
#include "common/messaggi.h"
#include "common/orologio.h"
#include "config/cartella_dati.h"
#include "config/impostazioni.h"
#include "config/luoghi_copia.h"
#include "importazione/archivio_access.h"
#include "importazione/file_resoconto.h"
#include "importazione/importazione_access.h"
#include "manutenzione/cancellazione_sql.h"
#include "manutenzione/cancellazione_storico.h"
#include "manutenzione/copie_archivio.h"
#include "manutenzione/ripristino_archivio.h"
#include "shell/programma.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

using Icona = ServizioMessaggi::Icona;
using Risposta = ServizioMessaggi::Risposta;

const QString kTitoloCopie = QStringLiteral("Temparo 1.0");
// cartellaScelta and scegliDestinazione tell the folder-of-choice entry apart from the volumes by
// this text alone.
const QString kRete = QStringLiteral("Rete");
const QString kTitoloImportazione = QStringLiteral("IMPORTAZIONE DAL VECCHIO PROGRAMMA");
// Cancel caption for jobs whose cancel works only until the deletion starts.
const QString kAnnullaPrimaDellaCancellazione =
    QStringLiteral("Annulla (solo prima che inizi la cancellazione)");
const QString kCancellazioneAnnullata =
    QStringLiteral("CANCELLAZIONE ANNULLATA: NESSUN DATO E' STATO CANCELLATO.");

// Where a place of the list keeps its folder and whether it is write-protected.
constexpr int kRuoloCartella = Qt::UserRole;
// Like kRuoloCartella, a role above Qt::UserRole so it does not clash with Qt's own roles; the
// Rete entry carries neither.
constexpr int kRuoloSoloLettura = Qt::UserRole + 1;

// "del 13/12/2026 alle 18:30, 1,2 MB": what the operator needs to recognise a backup.
QString descrizioneCopia(const QString& percorso) {
    // Date, time and size come from the file's last modification and its current size;
    // DataSizeTraditionalFormat counts in powers of 1024, shown with one decimal.
    const QFileInfo info(percorso);
    return QStringLiteral("del %1 alle %2, %3")
        .arg(info.lastModified().toString(QStringLiteral("dd/MM/yyyy")),
             info.lastModified().toString(QStringLiteral("HH:mm")),
             QLocale().formattedDataSize(info.size(), 1, QLocale::DataSizeTraditionalFormat));
}

QLineEdit* casella(const char* nome) {
    auto* c = new QLineEdit;
    c->setObjectName(QString::fromLatin1(nome));
    return c;
}

}  // namespace

PaginaSettaggi::PaginaSettaggi(Programma& programma, QWidget* genitore)
    : QWidget(genitore), m_programma(programma) {
    // A folder dialog parented to the page, showing directories only; an empty string means the
    // operator cancelled.
    scegliCartella = [this](const QString& titolo) {
        return QFileDialog::getExistingDirectory(this, titolo, QString(), QFileDialog::ShowDirsOnly);
    };
    scegliArchivioAccess = [this] {
        return QFileDialog::getOpenFileName(this, QStringLiteral("Archivio del vecchio programma"), QString(),
                                            QStringLiteral("Archivi Access (*.mdb *.accdb)"));
    };
    // Opening may throw ErroreLetturaAccess, which importaAccess catches and reports.
    apriSorgenteAccess = [](const QString& file) { return apriArchivioAccess(file); };
    // Ends the event loop with code 0; used after a restore, an import, and a stay deletion or
    // compaction, whose messages say the program will close.
    terminaProgramma = [] { QCoreApplication::exit(0); };
    // Asks for the mounted volumes on every call, so a refresh picks up a stick plugged in
    // meanwhile.
    luoghi = [] { return luoghi_copia::luoghi(luoghi_copia::volumiMontati()); };
    auto* layout = new QGridLayout(this);
    layout->addWidget(creaPercorso(), 0, 0);
    layout->addWidget(creaCopie(), 1, 0);
    layout->addWidget(creaCancellazione(), 0, 1, 2, 1);
    // The import row spans both columns below the other groups; the stretch on row 3 keeps spare
    // height underneath.
    layout->addWidget(creaImportazione(), 2, 0, 1, 2);
    layout->setRowStretch(3, 1);
}

QWidget* PaginaSettaggi::creaImportazione() {
    auto* gruppo = new QGroupBox(QStringLiteral("Passare da un altro programma"));
    auto* g = new QHBoxLayout(gruppo);
    m_importaAccess = pulsante(QStringLiteral("&Importa archivio Access..."), "pulsanteImportaAccess");
    // it replaces the users and the settings: the administrator's alone
    m_importaAccess->setEnabled(m_programma.sessione.amministratore);
    auto* guida =
        new QLabel(QStringLiteral("Porta in un archivio ancora vuoto il db_stalvo.mdb del vecchio "
                                  "programma: prima una prova, poi, se confermata, l'importazione."));
    guida->setWordWrap(true);
    g->addWidget(m_importaAccess);
    g->addWidget(guida, 1);
    connect(m_importaAccess, &QPushButton::clicked, this, &PaginaSettaggi::importaAccess);
    return gruppo;
}

// A trial first, shown whole; the import itself only when the operator confirms it.
void PaginaSettaggi::importaAccess() {
    // The button state is set at construction and on carica; the method checks the session again,
    // so it returns at once for anyone but the administrator.
    if (!m_programma.sessione.amministratore) return;
    const QString file = scegliArchivioAccess();
    if (file.isEmpty()) return;
    // Owned here and shared by both runs, the trial and the real import, through the lambda's
    // reference capture.
    std::unique_ptr<importazione::SorgenteAccess> sorgente;
    try {
        sorgente = apriSorgenteAccess(file);
    } catch (const importazione::ErroreLetturaAccess& e) {
        m_programma.messaggi.avvisa(kTitoloImportazione, e.messaggio(), Icona::Errore);
        return;
    }
    // the import writes in one transaction that a cancel rolls back: it may stop at any table
    auto esegui = [&](bool prova) {
        importazione_access::Resoconto resoconto;
        LavoroLungo lavoro(this, m_programma.archivio, kTitoloImportazione);
        const LavoroLungo::Esito esito = lavoro.esegui([&](Database& propria, Avanzamento& a) {
            a.fase(prova ? QStringLiteral("Controllo del vecchio archivio: tabelle")
                         : QStringLiteral("Importazione del vecchio archivio: tabelle"));
            // Only the first callback knows the table count: it reopens the current phase with
            // that total, keeping its text, and later calls only advance.
            bool contate = false;
            resoconto = importazione_access::importa(propria, *sorgente, QFileInfo(file).fileName(), prova,
                                                     [&](int fatte, int totali) {
                                                         // A cancel reaches this callback as LavoroAnnullato;
                                                         // turning it into false asks importa to stop instead
                                                         // of letting the exception cross it.
                                                         try {
                                                             if (!contate)
                                                                 a.fase(a.stato().fase, totali, true);
                                                             contate = true;
                                                             a.avanza(fatte);
                                                             return true;
                                                         } catch (const LavoroAnnullato&) {
                                                             return false;
                                                         }
                                                     });
        });
        // An error from the job replaces the refusal text, and a cancel replaces it again, so a
        // cancel is reported as a cancel.
        if (esito.errore) resoconto.rifiuto = esito.errore->testoCompleto();
        if (esito.annullato())
            resoconto.rifiuto = QStringLiteral("IMPORTAZIONE ANNULLATA: NON E' STATO IMPORTATO NULLA.");
        return resoconto;
    };
    // The trial runs with prova true; only a trial with riuscita set leads on to the question.
    const importazione_access::Resoconto prova = esegui(true);
    if (!prova.riuscita) {
        m_programma.messaggi.avvisa(kTitoloImportazione, prova.testo(), Icona::Errore);
        return;
    }
    // The question shows the whole trial report; the default answer is No.
    if (m_programma.messaggi.chiedi(
            kTitoloImportazione,
            prova.testo() + QStringLiteral("\nCONFERMI L'IMPORTAZIONE DEL VECCHIO ARCHIVIO?\n"
                                           "AL TERMINE IL PROGRAMMA SI CHIUDERA'."),
            Icona::Domanda, Risposta::No) != Risposta::Si)
        return;
    const importazione_access::Resoconto esito = esegui(false);
    QString errore;
    // The report of the real run is saved into the data folder stamped with the current time; when
    // saving fails, errore is shown in place of the path.
    const QString salvato = importazione::salvaResoconto(esito.testo(), m_programma.cartellaDati,
                                                         m_programma.orologio.adesso(), &errore);
    m_programma.messaggi.avvisa(
        kTitoloImportazione,
        esito.testo() + (salvato.isEmpty() ? errore : QStringLiteral("Resoconto salvato in %1").arg(salvato)),
        esito.riuscita ? Icona::Informazione : Icona::Errore);
    // The program ends only after a successful import; a failed one leaves it running.
    if (esito.riuscita) terminaProgramma();
}

QWidget* PaginaSettaggi::creaPercorso() {
    auto* gruppo = new QGroupBox(QStringLiteral("Percorso dati"));
    auto* g = new QGridLayout(gruppo);
    m_percorso = casella("percorso");
    auto* sfoglia = pulsante(QStringLiteral("..."), "pulsanteSfogliaPercorso");
    sfoglia->setToolTip(QStringLiteral("Seleziona il percorso della fonte dati"));
    auto* programma = pulsante(QStringLiteral("Cartella programma"), "pulsanteCartellaProgramma");
    auto* salvaPercorso = pulsante(QStringLiteral("&Salva"), "pulsanteSalvaPercorso");
    g->addWidget(etichettaPer(QStringLiteral("Percorso"), m_percorso), 0, 0);
    g->addWidget(m_percorso, 0, 1);
    g->addWidget(sfoglia, 0, 2);
    g->addWidget(programma, 0, 3);
    g->addWidget(salvaPercorso, 0, 4);
    m_nomeProgramma = casella("nomeProgramma");
    m_specifiche = casella("specifiche");
    auto* salvaNome = pulsante(QStringLiteral("Sa&lva"), "pulsanteSalvaNome");
    g->addWidget(etichettaPer(QStringLiteral("Nome programma"), m_nomeProgramma), 1, 0);
    g->addWidget(m_nomeProgramma, 1, 1, 1, 3);
    g->addWidget(etichettaPer(QStringLiteral("Specifiche"), m_specifiche), 2, 0);
    g->addWidget(m_specifiche, 2, 1, 1, 3);
    g->addWidget(salvaNome, 2, 4);
    auto* nota = new QLabel(QStringLiteral("Il nuovo percorso sarà usato al prossimo avvio del programma."));
    nota->setWordWrap(true);
    g->addWidget(nota, 3, 0, 1, 5);

    connect(sfoglia, &QPushButton::clicked, this, [this] {
        const QString scelta = scegliCartella(QStringLiteral("Seleziona il percorso della fonte dati"));
        // An empty result means the dialog was cancelled, and the field keeps its text.
        if (!scelta.isEmpty()) m_percorso->setText(cartella_dati::daSceltaCartella(scelta));
    });
    connect(programma, &QPushButton::clicked, this, [this] {
        m_percorso->setText(cartella_dati::conSeparatore(m_programma.impostazioni.cartellaProgramma()));
    });
    connect(salvaPercorso, &QPushButton::clicked, this, [this] {
        QString errore;
        // A blank path is refused before anything is written.
        if (m_percorso->text().trimmed().isEmpty()) {
            m_programma.messaggi.avvisa(m_programma.titolo(),
                                        QStringLiteral("INDICARE IL PERCORSO DEI DATI."), Icona::Errore);
            m_percorso->setFocus();
            return;
        }
        // Writes the path beside the program, not in the data folder; the running program keeps
        // its current folder, as the notice says.
        if (!cartella_dati::salvaPercorso(m_programma.impostazioni.cartellaProgramma(),
                                          m_percorso->text().trimmed(), &errore))
            m_programma.messaggi.avvisa(m_programma.titolo(), errore, Icona::Errore);
        else
            m_programma.messaggi.avvisa(
                m_programma.titolo(),
                QStringLiteral("IL NUOVO PERCORSO SARA' USATO AL PROSSIMO AVVIO DEL PROGRAMMA."),
                Icona::Informazione);
    });
    connect(salvaNome, &QPushButton::clicked, this, [this] {
        QString errore;
        const cartella_dati::NomeProgramma nome{m_nomeProgramma->text(), m_specifiche->text()};
        // Programma's name changes only once the file is written, so the running title never shows
        // an unsaved name.
        if (cartella_dati::salvaNome(m_programma.cartellaDati, nome, &errore))
            m_programma.nome = nome;
        else
            m_programma.messaggi.avvisa(m_programma.titolo(), errore, Icona::Errore);
    });
    return gruppo;
}

QWidget* PaginaSettaggi::creaCopie() {
    auto* gruppo = new QGroupBox(QStringLiteral("[Copie di sicurezza]"));
    auto* g = new QGridLayout(gruppo);
    m_destinazioni = new QListWidget;
    m_destinazioni->setObjectName(QStringLiteral("destinazioniCopia"));
    // Until carica calls elencaLuoghi, the list holds only the folder-of-choice entry.
    m_destinazioni->addItem(kRete);
    m_destinazioni->setMaximumHeight(80);
    m_sorgente = casella("sorgente");
    m_destinazione = casella("destinazione");
    m_sorgente->setReadOnly(true);
    m_destinazione->setReadOnly(true);
    auto* copia = pulsante(QStringLiteral("&Copia"), "pulsanteCopia");
    auto* ripristina = pulsante(QStringLiteral("&Ripristina"), "pulsanteRipristina");
    g->addWidget(etichettaPer(QStringLiteral("Unità"), m_destinazioni), 0, 0);
    g->addWidget(m_destinazioni, 0, 1, 1, 2);
    g->addWidget(etichettaPer(QStringLiteral("Sorgente"), m_sorgente), 1, 0);
    g->addWidget(m_sorgente, 1, 1, 1, 2);
    g->addWidget(etichettaPer(QStringLiteral("Destinaz."), m_destinazione), 2, 0);
    g->addWidget(m_destinazione, 2, 1, 1, 2);
    g->addWidget(copia, 3, 1);
    g->addWidget(ripristina, 3, 2);
    auto* guida =
        new QLabel(QStringLiteral("Scegliere un'unità rimovibile, oppure \"Rete\" per una cartella a "
                                  "scelta; poi \"Copia\" o \"Ripristina\"."));
    guida->setWordWrap(true);
    g->addWidget(guida, 4, 0, 1, 3);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(2, 1);
    // Activation by keyboard or double click and a single click both choose; for the Rete entry
    // each of them opens the folder dialog.
    connect(m_destinazioni, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* v) { scegliDestinazione(m_destinazioni->row(v)); });
    // moving along the list with the arrows shows where a copy would go
    connect(m_destinazioni, &QListWidget::currentRowChanged, this, [this] {
        // For Rete before a folder is picked, or with no current item, the destination field is
        // left as it was.
        if (!cartellaScelta().isEmpty())
            m_destinazione->setText(copie_archivio::fileCopia(m_programma.archivio, cartellaScelta()));
    });
    connect(m_destinazioni, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* v) { scegliDestinazione(m_destinazioni->row(v)); });
    connect(copia, &QPushButton::clicked, this, &PaginaSettaggi::copia);
    connect(ripristina, &QPushButton::clicked, this, &PaginaSettaggi::ripristina);
    return gruppo;
}

QWidget* PaginaSettaggi::creaCancellazione() {
    auto* gruppo = new QGroupBox(QStringLiteral("Cancellazione...."));
    auto* v = new QVBoxLayout(gruppo);
    auto* avviso =
        new QLabel(QStringLiteral("ATTENZIONE!!!! QUESTA OPERAZIONE CANCELLERA' I DATI IN MODO "
                                  "IRREVERSIBILE. PROCEDERE CON MOLTA CAUTELA..."));
    avviso->setWordWrap(true);
    avviso->setStyleSheet(QStringLiteral("color: #b00000; font-weight: bold;"));
    v->addWidget(avviso);
    auto* date = new QGridLayout;
    m_daData = new QComboBox;
    m_daData->setObjectName(QStringLiteral("daData"));
    m_aData = new QComboBox;
    m_aData->setObjectName(QStringLiteral("aData"));
    date->addWidget(etichettaPer(QStringLiteral("Da data"), m_daData), 0, 0);
    date->addWidget(m_daData, 0, 1);
    date->addWidget(etichettaPer(QStringLiteral("A data"), m_aData), 1, 0);
    date->addWidget(m_aData, 1, 1);
    v->addLayout(date);
    m_cosa = new QButtonGroup(this);
    const char* voci[] = {"Parcheggio Orario", "Veicoli", "Anagrafica Proprietari", "Agenda"};
    for (int i = 0; i < 4; ++i) {
        auto* r = new QRadioButton(QString::fromLatin1(voci[i]));
        r->setObjectName(QStringLiteral("cancella_%1").arg(i));
        // Ids 0 to 3 follow the order of voci and are compared against the page's option names in
        // cancella.
        m_cosa->addButton(r, i);
        v->addWidget(r);
        // vehicles and the diary are deleted with their owners and appointments elsewhere
        if (i == Veicoli || i == Agenda) r->setEnabled(false);
    }
    // The first option is the default, so checkedId has a value from the start.
    m_cosa->button(ParcheggioOrario)->setChecked(true);
    // cancella does nothing unless this box is ticked.
    m_conferma = new QCheckBox(QStringLiteral("Conferma!"));
    m_conferma->setObjectName(QStringLiteral("confermaCancellazione"));
    v->addWidget(m_conferma);
    auto* esegui = pulsante(QStringLiteral("Conferma Cancellazione"), "pulsanteConfermaCancellazione");
    v->addWidget(esegui);
    v->addStretch();
    connect(esegui, &QPushButton::clicked, this, &PaginaSettaggi::cancella);
    return gruppo;
}

void PaginaSettaggi::elencaLuoghi() {
    // The text of the current entry is kept so it can be reselected after the rebuild; read-only
    // entries carry their suffix in this text.
    const QString scelto = m_destinazioni->currentItem() ? m_destinazioni->currentItem()->text() : QString();
    // Keeps currentRowChanged from firing while the list is cleared and refilled, which would
    // rewrite the destination field.
    QSignalBlocker quieto(m_destinazioni);
    m_destinazioni->clear();
    // the removable volumes and network mounts (a stick put in since counts), a write-protected
    // one to restore from only, then a folder of choice
    for (const luoghi_copia::Luogo& l : luoghi()) {
        auto* voce =
            new QListWidgetItem(l.soloLettura ? l.cartella + QStringLiteral(" (sola lettura)") : l.cartella);
        voce->setData(kRuoloCartella, l.cartella);
        voce->setData(kRuoloSoloLettura, l.soloLettura);
        m_destinazioni->addItem(voce);
    }
    m_destinazioni->addItem(kRete);
    // An exact text match reselects the entry; if that place has gone, no entry is current and
    // cartellaScelta gives nothing.
    const auto uguali = m_destinazioni->findItems(scelto, Qt::MatchExactly);
    if (!scelto.isEmpty() && !uguali.isEmpty()) m_destinazioni->setCurrentItem(uguali.front());
}

bool PaginaSettaggi::carica() {
    elencaLuoghi();
    // Refreshed on each load, since the session may differ from the one at construction.
    m_importaAccess->setEnabled(m_programma.sessione.amministratore);
    const auto percorso = cartella_dati::leggiPercorso(m_programma.impostazioni.cartellaProgramma());
    // Any other outcome of the read leaves the field as it was.
    if (percorso.stato == cartella_dati::Percorso::Stato::Letto) m_percorso->setText(percorso.cartella);
    if (const auto nome = cartella_dati::leggiNome(m_programma.cartellaDati)) {
        m_nomeProgramma->setText(nome->titolo);
        m_specifiche->setText(nome->ditta);
    }
    m_sorgente->setText(archivioInUso());
    // Filled only once, from the first entry; when that entry is Rete it has no folder, so the
    // field stays empty.
    if (m_destinazione->text().isEmpty() && m_destinazioni->count() > 0) {
        const QString prima = m_destinazioni->item(0)->data(kRuoloCartella).toString();
        if (!prima.isEmpty()) m_destinazione->setText(copie_archivio::fileCopia(m_programma.archivio, prima));
    }
    // the stay days double as the probe that the archive answers
    std::vector<QDate> giorni;
    try {
        giorni = cancellazione_sql::giorniDelleSoste(m_programma.archivio);
    } catch (const ErroreArchivio&) {
        m_programma.messaggi.avvisa(QString::fromUtf8(avvio_archivio::kTitoloControllo),
                                    QString::fromUtf8(avvio_archivio::kMsgArchivioNonTrovato),
                                    Icona::Informazione);
        return false;
    }
    // Both lists get the same days, each item carrying its QDate for cancella.
    for (QComboBox* lista : {m_daData, m_aData}) {
        lista->clear();
        for (const QDate& g : giorni) lista->addItem(date_italiane::formatoData(g), g);
    }
    if (!giorni.empty()) {
        // The last day in the first list and the first day in the second is exactly the selection
        // cancella treats as the whole range.
        m_daData->setCurrentIndex(int(giorni.size()) - 1);
        m_aData->setCurrentIndex(0);
    }
    return true;
}

// Fills the source field and the copy question; for PostgreSQL it names the shared archive instead
// of giving a file path.
QString PaginaSettaggi::archivioInUso() const {
    // a shared archive is copied from its server, not from a file of the data folder
    if (m_programma.archivio.motore() == Motore::PostgreSQL)
        return QStringLiteral("Archivio condiviso \"%1\"")
            .arg(avvio_archivio::parametriConnessione(m_programma.impostazioni, m_programma.cartellaDati)
                     .nomeArchivio);
    return cartella_dati::fileDatabase(m_programma.cartellaDati);
}

QString PaginaSettaggi::cartellaScelta() const {
    const auto* voce = m_destinazioni->currentItem();
    if (!voce) return {};
    // The display text picks out Rete; other entries give the folder from their role, without the
    // read-only suffix.
    return voce->text() == kRete ? m_cartellaRete : voce->data(kRuoloCartella).toString();
}

void PaginaSettaggi::scegliDestinazione(int riga) {
    // A negative row, as for an item not in the list, is ignored.
    if (riga < 0) return;
    m_destinazioni->setCurrentRow(riga);
    if (m_destinazioni->item(riga)->text() == kRete) {
        // only the place is chosen here: "&Copia" and "&Ripristina" say what they will do
        const QString scelta =
            scegliCartella(QStringLiteral("Seleziona il percorso del PC Portatile (o Laptop)"));
        // Cancelling the dialog keeps the folder chosen before, if any.
        if (!scelta.isEmpty()) m_cartellaRete = cartella_dati::daSceltaCartella(scelta);
    }
    // Both fields are refreshed on every choice, even when no folder results.
    m_sorgente->setText(archivioInUso());
    if (!cartellaScelta().isEmpty())
        m_destinazione->setText(copie_archivio::fileCopia(m_programma.archivio, cartellaScelta()));
}

void PaginaSettaggi::copia() {
    const QString cartella = cartellaScelta();
    if (cartella.isEmpty()) {
        m_programma.messaggi.avvisa(kTitoloCopie, QStringLiteral("SCEGLIERE DOVE COPIARE L'ARCHIVIO."),
                                    Icona::Informazione);
        return;
    }
    // currentItem cannot be null here: an empty cartellaScelta has already returned above.
    if (m_destinazioni->currentItem()->data(kRuoloSoloLettura).toBool()) {
        m_programma.messaggi.avvisa(
            kTitoloCopie,
            QStringLiteral("L'UNITA' %1 E' PROTETTA DA SCRITTURA: SI PUO' SOLO RIPRISTINARE DA ESSA.")
                .arg(QDir::toNativeSeparators(cartella)),
            Icona::Errore);
        return;
    }
    // Source and destination are recomputed now, so the question shows the paths actually used.
    m_sorgente->setText(archivioInUso());
    m_destinazione->setText(copie_archivio::fileCopia(m_programma.archivio, cartella));
    QString domanda = QStringLiteral("CONFERMI LA COPIA DELL'ARCHIVIO?\nDa: %1\nA: %2")
                          .arg(QDir::toNativeSeparators(m_sorgente->text()),
                               QDir::toNativeSeparators(m_destinazione->text()));
    // An existing file at the destination is described by date, time and size, so the operator
    // knows what is being replaced.
    if (QFileInfo(m_destinazione->text()).isFile())
        domanda += QStringLiteral("\nLa copia che vi si trova (%1) sarà sostituita.")
                       .arg(descrizioneCopia(m_destinazione->text()));
    // Here the default answer is Si, unlike the other questions on this page.
    if (m_programma.messaggi.chiedi(kTitoloCopie, domanda, Icona::Domanda, Risposta::Si) != Risposta::Si)
        return;
    // Taken from the field before the job starts, so the job writes to the path the operator
    // confirmed.
    const QString destinazione = m_destinazione->text();
    LavoroLungo lavoro(this, m_programma.archivio, kTitoloCopie);
    const LavoroLungo::Esito esito = lavoro.esegui([&](Database& propria, Avanzamento& a) {
        copie_archivio::copia(propria, propria.parametri(), destinazione, &a);
    });
    // A cancel is checked before errors; its message states that no file was written.
    if (esito.annullato())
        m_programma.messaggi.avvisa(
            kTitoloCopie,
            QStringLiteral("COPIA ANNULLATA: NESSUN FILE E' STATO SCRITTO SU %1.").arg(destinazione),
            Icona::Informazione);
    else if (esito.errore)
        m_programma.messaggi.avvisa(kTitoloCopie, esito.errore->testoCompleto(), Icona::Errore);
    else
        m_programma.messaggi.avvisa(kTitoloCopie, QStringLiteral("COPIA COMPLETATA"), Icona::Informazione);
}

void PaginaSettaggi::ripristina() {
    const QString cartella = cartellaScelta();
    if (cartella.isEmpty()) {
        m_programma.messaggi.avvisa(
            kTitoloCopie, QStringLiteral("SCEGLIERE DA DOVE RIPRISTINARE L'ARCHIVIO."), Icona::Informazione);
        return;
    }
    // The restore always targets the database file of the data folder, whatever archivioInUso
    // shows for copies.
    const QString fileArchivio = cartella_dati::fileDatabase(m_programma.cartellaDati);
    m_destinazione->setText(fileArchivio);
    m_sorgente->setText(copie_archivio::fileCopia(m_programma.archivio, cartella));
    // The copy is looked for under the name fileCopia gives for that folder; when it is missing
    // nothing else happens.
    if (!QFileInfo(m_sorgente->text()).isFile()) {
        m_programma.messaggi.avvisa(
            kTitoloCopie,
            QStringLiteral("NESSUNA COPIA DA RIPRISTINARE IN %1").arg(QDir::toNativeSeparators(cartella)),
            Icona::Errore);
        return;
    }
    if (m_programma.messaggi.chiedi(
            kTitoloCopie,
            QStringLiteral("CONFERMI IL RIPRISTINO DELL'ARCHIVIO?\nDa: %1 (copia %2)\nA: %3\n"
                           "I DATI ATTUALI SARANNO SOSTITUITI E IL PROGRAMMA SI CHIUDERA'.")
                .arg(QDir::toNativeSeparators(m_sorgente->text()), descrizioneCopia(m_sorgente->text()),
                     QDir::toNativeSeparators(fileArchivio)),
            Icona::Domanda, Risposta::No) != Risposta::Si)
        return;
    ripristino_archivio::Esito ripristinato;
    const QString sorgente = m_sorgente->text();
    // Read once before the job and passed into it.
    const QDateTime adesso = m_programma.orologio.adesso();
    LavoroLungo lavoro(this, m_programma.archivio, kTitoloCopie);
    // The cancel caption states the point after which the restore can no longer be stopped.
    lavoro.testoAnnulla(QStringLiteral("Annulla (fino alla sostituzione dell'archivio)"));
    const LavoroLungo::Esito esito = lavoro.esegui([&](Database& propria, Avanzamento& a) {
        ripristinato = ripristino_archivio::ripristina(propria, fileArchivio, sorgente, adesso, &a);
    });
    if (esito.annullato()) {
        m_programma.messaggi.avvisa(
            kTitoloCopie, QStringLiteral("RIPRISTINO ANNULLATO: L'ARCHIVIO IN USO NON E' STATO TOCCATO."),
            Icona::Informazione);
        return;
    }
    if (esito.errore) {
        m_programma.messaggi.avvisa(kTitoloCopie, esito.errore->testoCompleto(), Icona::Errore);
        return;
    }
    // The message names where the previous archive was saved and the entries the copy lacked; then
    // the program ends.
    m_programma.messaggi.avvisa(
        kTitoloCopie,
        QStringLiteral("RIPRISTINO COMPLETATO\nL'archivio precedente è stato salvato in %1\n%2\n"
                       "IL PROGRAMMA SI CHIUDERA' E DOVRA' ESSERE RIAVVIATO.")
            .arg(QDir::toNativeSeparators(ripristinato.sicurezza),
                 ripristino_archivio::testoVociMancanti(ripristinato.vociNonNellaCopia)),
        Icona::Informazione);
    terminaProgramma();
}

void PaginaSettaggi::cancella() {
    // Needs the tick and at least one date list with a selection; customer deletion also passes
    // through this check.
    if (!m_conferma->isChecked() || (m_daData->currentIndex() < 0 && m_aData->currentIndex() < 0)) return;
    auto& messaggi = m_programma.messaggi;
    const QString titolo = m_programma.titolo();
    const int cosa = m_cosa->checkedId();
    // Customer records ignore the dates; they go in their own job, and the program keeps running
    // afterwards.
    if (cosa == AnagraficaProprietari) {
        if (messaggi.chiedi(titolo,
                            QStringLiteral("CONFERMI LA CANCELLAZIONE DELLE ANAGRAFICHE DEI CLIENTI?"),
                            Icona::Errore, Risposta::No) != Risposta::Si)
            return;
        cancellazione_storico::EsitoAbbonati cancellati;
        const QString cartella = m_programma.cartellaDati;
        const QDateTime adesso = m_programma.orologio.adesso();
        LavoroLungo lavoro(this, m_programma.archivio, titolo);
        lavoro.testoAnnulla(kAnnullaPrimaDellaCancellazione);
        const LavoroLungo::Esito esito = lavoro.esegui([&](Database& propria, Avanzamento& a) {
            cancellati =
                cancellazione_storico::cancellaAbbonati(propria, propria.parametri(), cartella, adesso, &a);
        });
        if (esito.annullato())
            messaggi.avvisa(titolo, kCancellazioneAnnullata, Icona::Informazione);
        else if (esito.errore)
            m_programma.mostraErrore(*esito.errore);
        else
            messaggi.avvisa(titolo, cancellazione_storico::resoconto(cancellati), Icona::Informazione);
        return;
    }
    // The disabled options, or any other id, end here with nothing done.
    if (cosa != ParcheggioOrario) return;
    if (messaggi.chiedi(
            titolo,
            QStringLiteral("Dopo la fase di cancellazione, l'archivio dovrà essere ricompattato,\n"
                           "questa operazine chiuderà il programma e dovrà'\n"
                           "essere riavviato, PROCEDO??"),
            Icona::Errore, Risposta::No) != Risposta::Si)
        return;
    // The default selection means everything: with 30 days listed, the first list at index 29 and
    // the second at 0 make tutto true, and no range question is asked.
    const bool tutto = m_daData->currentIndex() == m_daData->count() - 1 && m_aData->currentIndex() == 0;
    // Any answer but Si to the range question skips the deletion, but since the closing question
    // was accepted the archive is still compacted and the program ends.
    const bool conferma =
        tutto ||
        messaggi.chiedi(titolo,
                        QStringLiteral("CONFERMI LA CANCELLAZIONE DELLA \n LISTA DELLE AUTO TRA I GIORNI? "
                                       "\n%1 E %2")
                            .arg(m_daData->currentText(), m_aData->currentText()),
                        Icona::Errore, Risposta::No) == Risposta::Si;
    const QString cartella = m_programma.cartellaDati;
    const QDateTime adesso = m_programma.orologio.adesso();
    // For the whole range both dates are null QDates; otherwise each comes from the data stored
    // with the selected item.
    const QDate da = tutto ? QDate() : m_daData->currentData().toDate();
    const QDate a = tutto ? QDate() : m_aData->currentData().toDate();
    cancellazione_storico::EsitoSoste cancellate;
    LavoroLungo lavoro(this, m_programma.archivio, titolo);
    // The cancel caption names the step that can still be stopped, deletion or compaction.
    lavoro.testoAnnulla(conferma ? kAnnullaPrimaDellaCancellazione
                                 : QStringLiteral("Annulla (solo prima che inizi la compattazione)"));
    const LavoroLungo::Esito esito = lavoro.esegui([&](Database& propria, Avanzamento& avanzamento) {
        if (conferma)
            cancellate = cancellazione_storico::cancellaSoste(propria, propria.parametri(), cartella, adesso,
                                                              da, a, &avanzamento);
        else
            copie_archivio::compatta(propria, &avanzamento);
    });
    if (esito.annullato()) {
        messaggi.avvisa(titolo,
                        conferma ? kCancellazioneAnnullata : QStringLiteral("COMPATTAZIONE ANNULLATA."),
                        Icona::Informazione);
        return;
    }
    if (esito.errore) {
        // nothing was half done: without its copy nothing is deleted, the deletion is one
        // transaction, and the compaction changes nothing when it fails
        m_programma.mostraErrore(*esito.errore);
        return;
    }
    // The report is shown only after a deletion; both paths then end the program for the restart
    // the first question announced.
    if (conferma) messaggi.avvisa(titolo, cancellazione_storico::resoconto(cancellate), Icona::Informazione);
    terminaProgramma();
}
