/*
 * Manages the folder where Excel files are kept. It offers a path box with browse and save, the
 * creation of a new folder inside the data folder, a list of the `.xlsx` and `.xls` files in that
 * folder, and the deletion or mailing of the selected file. The folder dialog and the link opening
 * go through the replaceable function members `scegliCartella` and `apriCollegamento`, which the
 * constructor sets and the handlers call instead of the dialogs. `aggiornaFile` rebuilds the list
 * after every change of folder or files and always clears the selected name.
 */
#include "settings/PaginaZtl.h"

#include "common/PulsantiDialogo.h"
#include "common/date_italiane.h"
#include "common/etichette.h"
#include "common/messaggi.h"
#include "common/orologio.h"
#include "config/cartella_dati.h"
#include "config/impostazioni.h"
#include "settings/cartella_excel.h"
#include "shell/programma.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

using Icona = ServizioMessaggi::Icona;
using Risposta = ServizioMessaggi::Risposta;

QString didascalia() {
    return QString::fromLatin1(cartella_dati::kDidascaliaProdotto);
}

}  // namespace

PaginaZtl::PaginaZtl(Programma& programma, QWidget* genitore) : QWidget(genitore), m_programma(programma) {
    // The dialog opens at the path currently typed in the box, whether or not it has been saved.
    scegliCartella = [this](const QString& titolo) {
        return QFileDialog::getExistingDirectory(this, titolo, m_percorso->text(), QFileDialog::ShowDirsOnly);
    };
    apriCollegamento = [](const QUrl& u) { return QDesktopServices::openUrl(u); };

    auto* layout = new QVBoxLayout(this);
    auto* ztl = new QGroupBox(QStringLiteral("[Tariffe ZTL]"));
    auto* g = new QGridLayout(ztl);
    m_percorso = new QLineEdit(programma.impostazioni.leggi(chiavi::ZTL_Path));
    m_percorso->setObjectName(QStringLiteral("percorsoExcel"));
    auto* sfoglia = pulsante(QStringLiteral("..."), "pulsanteSfogliaExcel");
    sfoglia->setToolTip(QStringLiteral("Seleziona il percorso dove salvare i file di excel"));
    auto* salva = pulsante(QStringLiteral("Salva Percorso"), "pulsanteSalvaPercorsoExcel");
    g->addWidget(etichettaPer(QStringLiteral("Cartella di destinazione file di excel"), m_percorso), 0, 0);
    g->addWidget(m_percorso, 0, 1);
    g->addWidget(sfoglia, 0, 2);
    g->addWidget(salva, 0, 3);
    m_nuovaCartella = new QLineEdit;
    m_nuovaCartella->setObjectName(QStringLiteral("nuovaCartella"));
    auto* crea = pulsante(QStringLiteral("Crea Cartella"), "pulsanteCreaCartella");
    g->addWidget(etichettaPer(QStringLiteral("Nome Cartella da Creare"), m_nuovaCartella), 1, 0);
    g->addWidget(m_nuovaCartella, 1, 1);
    g->addWidget(crea, 1, 3);
    layout->addWidget(ztl);

    auto* pannello = new QGroupBox(QStringLiteral("[Pannello di Controllo]"));
    auto* p = new QHBoxLayout(pannello);
    m_file = new QListWidget;
    m_file->setObjectName(QStringLiteral("fileExcel"));
    m_selezionato = new QLabel;
    m_selezionato->setObjectName(QStringLiteral("fileSelezionato"));
    auto* cancella = pulsante(QStringLiteral("Cancella File di Excel"), "pulsanteCancellaExcel");
    auto* invia = pulsante(QStringLiteral("Invia E-mail"), "pulsanteInviaEmail");
    auto* elenco = new QVBoxLayout;
    elenco->addWidget(etichettaPer(QStringLiteral("File Excel generati"), m_file));
    elenco->addWidget(m_file);
    p->addLayout(elenco, 2);
    auto* scelta = new QVBoxLayout;
    scelta->addWidget(new QLabel(QStringLiteral("File Selezionato")));
    m_selezionato->setStyleSheet(QStringLiteral("font-weight: bold;"));
    scelta->addWidget(m_selezionato);
    scelta->addWidget(cancella);
    scelta->addWidget(invia);
    scelta->addStretch();
    p->addLayout(scelta, 1);
    layout->addWidget(pannello, 1);

    connect(sfoglia, &QPushButton::clicked, this, [this] {
        const QString scelta = scegliCartella(QStringLiteral("Seleziona il percorso dove salvare i file di excel"));
        if (scelta.isEmpty()) return;
        // A browsed folder is only shown and listed. It is stored in the settings only when "Salva
        // Percorso" is pressed.
        m_percorso->setText(cartella_dati::daSceltaCartella(scelta));
        aggiornaFile();
    });
    connect(salva, &QPushButton::clicked, this, &PaginaZtl::salvaPercorso);
    connect(crea, &QPushButton::clicked, this, &PaginaZtl::creaCartella);
    connect(cancella, &QPushButton::clicked, this, &PaginaZtl::cancellaFile);
    connect(invia, &QPushButton::clicked, this, &PaginaZtl::inviaPosta);
    // The bold label follows the list's current text and is emptied whenever the list is rebuilt.
    connect(m_file, &QListWidget::currentTextChanged, m_selezionato, &QLabel::setText);
    aggiornaFile();
}

void PaginaZtl::aggiornaFile() {
    m_file->clear();
    m_selezionato->clear();
    // A blank path leaves the list empty. Otherwise `QDir` on an empty path would list the current
    // working directory.
    if (m_percorso->text().trimmed().isEmpty()) return;
    // Only files are listed, sorted by name, with both Excel extensions.
    m_file->addItems(QDir(m_percorso->text()).entryList({QStringLiteral("*.xlsx"), QStringLiteral("*.xls")},
                                                        QDir::Files, QDir::Name));
}

void PaginaZtl::salvaPercorso() {
    // The trimmed path is stored, while the box keeps its text as typed.
    m_programma.impostazioni.scrivi(chiavi::ZTL_Path, m_percorso->text().trimmed());
    aggiornaFile();
}

// A name rejected by `erroreNomeCartella` is reported and gets the focus back. An existing folder
// and a failed `mkpath` each end the method with a message. Only when the operator answers Yes
// does the new folder become the saved Excel path.
void PaginaZtl::creaCartella() {
    const QString nome = m_nuovaCartella->text().trimmed();
    if (const QString errore = cartella_excel::erroreNomeCartella(nome); !errore.isEmpty()) {
        m_programma.messaggi.avvisa(didascalia(), errore, Icona::Errore);
        m_nuovaCartella->setFocus();
        return;
    }
    // under the data folder: the program has no business elsewhere on the disk
    const QString percorso = cartella_dati::conSeparatore(QDir(m_programma.cartellaDati).filePath(nome));
    if (QFileInfo::exists(percorso)) {
        m_programma.messaggi.avvisa(didascalia(),
                                    QStringLiteral("Cartella %1 Esiste Già!!! ").arg(percorso.toUpper()),
                                    Icona::Nessuna);
        return;
    }
    if (!QDir().mkpath(percorso)) {
        m_programma.messaggi.avvisa(didascalia(), QStringLiteral("IMPOSSIBILE CREARE LA CARTELLA %1").arg(percorso),
                                    Icona::Errore);
        return;
    }
    if (m_programma.messaggi.chiedi(
            didascalia(),
            QStringLiteral("\nCARTELLA CREATA!! VUOI IMPOSTARLA COME CARTELLA PER SALVARE I FILE DI EXCEL? "),
            Icona::Informazione, Risposta::No) != Risposta::Si)
        return;
    m_percorso->setText(percorso);
    salvaPercorso();
    m_programma.messaggi.avvisa(didascalia(), QStringLiteral("OPERAZIONE CONCLUSA CON SUCCESSO!!!!"), Icona::Nessuna);
}

void PaginaZtl::cancellaFile() {
    auto* voce = m_file->currentItem();
    if (!voce) return;
    const QString nome = voce->text();
    // The question defaults to No and shows the file name on a new line.
    if (m_programma.messaggi.chiedi(didascalia(),
                                    QStringLiteral("ATTENZIONE! CONFERMI LA CANCELLAZIONE DEL FILE \n") + nome,
                                    Icona::Informazione, Risposta::No) != Risposta::Si)
        return;
    // only a name the list showed, inside the listed folder
    QFile file(QDir(m_percorso->text()).filePath(nome));
    // A failed removal is reported with the file's own error text. The list is rebuilt either way,
    // so it shows what is actually on disk.
    if (!file.remove())
        m_programma.messaggi.avvisa(didascalia(),
                                    QStringLiteral("IL FILE %1 NON E' STATO CANCELLATO: %2").arg(nome, file.errorString()),
                                    Icona::Errore);
    aggiornaFile();
}

void PaginaZtl::inviaPosta() {
    // With no file selected the attachment is empty and the message is built without one. The
    // recipient comes from the settings, and the subject carries today's date from the program's
    // clock.
    const QString allegato =
        m_file->currentItem() ? QDir(m_percorso->text()).filePath(m_file->currentItem()->text()) : QString();
    const QUrl collegamento = cartella_excel::collegamentoPosta(
        m_programma.impostazioni.leggi(chiavi::destinatario_a), QString(),
        QStringLiteral("Invio File ZTL del ") + date_italiane::formatoData(m_programma.orologio.oggi()),
        QStringLiteral("Salve invio file\r\n"), allegato);
    // A false result from opening the mail link means no mail program took it, and the operator is
    // told so.
    if (!apriCollegamento(collegamento))
        m_programma.messaggi.avvisa(didascalia(), QStringLiteral("NESSUN PROGRAMMA DI POSTA DISPONIBILE."),
                                    Icona::Errore);
}
