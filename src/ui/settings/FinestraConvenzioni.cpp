/*
 * Builds the conventions window. An entry row at the top (name, base amount, overrun amount, a
 * time set through its own dialog, the active flag and the own amount) adds a new convention on
 * Conferma. Below it, a grid is filled from the archive by ricarica. The grid's model saves inline
 * edits through a callback that calls salvaConvenzione and shows archive errors; those edits are
 * possible only while "Abilita modifiche" is ticked. With editing off, a double click flips a
 * row's active flag in the archive. Elimina deletes the selected convention after a confirmation.
 * An add or a delete ends by reloading the whole grid.
 */
#include "settings/FinestraConvenzioni.h"
#include "parking/convenzioni_sql.h"

#include "archivio/errore_archivio.h"
#include "common/CasellaImporto.h"
#include "common/DelegatoImporto.h"
#include "common/DelegatoMaiuscole.h"
#include "common/messaggi.h"
#include "settings/ModelloConvenzioni.h"
#include "settings/Setta_Tempo_convenzione.h"
#include "settings/impostazioni_archivio.h"
#include "shell/programma.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QVBoxLayout>

namespace sql = impostazioni_tariffe_sql;

FinestraConvenzioni::FinestraConvenzioni(Programma& programma, QWidget* genitore)
    : QDialog(genitore), m_programma(programma) {
    setWindowTitle(QStringLiteral("Convenzioni"));
    // The own-amount box gets its own green focus colour, the same green the model paints behind
    // the own-amount column.
    setStyleSheet(
        QStringLiteral("QLineEdit:focus { background: #ffffc0; } "
                       "QLineEdit#mioImporto:focus { background: #ccffcc; }"));
    auto* layout = new QVBoxLayout(this);
    auto* riga = new QGridLayout;
    m_nome = new QLineEdit;
    m_nome->setObjectName(QStringLiteral("nomeConvenzione"));
    // Upper-cases the name while it is typed. textEdited fires only on user edits, so this setText
    // does not call the handler again. The cursor is put back because setText moves it to the end.
    connect(m_nome, &QLineEdit::textEdited, this, [this](const QString& t) {
        const int cursore = m_nome->cursorPosition();
        m_nome->setText(t.toUpper());
        m_nome->setCursorPosition(cursore);
    });
    m_importo = new CasellaImporto;
    m_importo->setObjectName(QStringLiteral("importoBase"));
    // The amount boxes start emptied; conferma adds nothing while any of them gives no amount.
    m_importo->clear();
    m_sforamento = new CasellaImporto;
    m_sforamento->setObjectName(QStringLiteral("importoSforamento"));
    m_sforamento->clear();
    m_tempo = new QLineEdit;
    m_tempo->setObjectName(QStringLiteral("tempoParcheggio"));
    // Read-only: the time changes only through the "..." dialog or when conferma empties it.
    m_tempo->setReadOnly(true);
    auto* sceltaTempo = new QPushButton(QStringLiteral("..."));
    sceltaTempo->setObjectName(QStringLiteral("sceltaTempo"));
    // Not auto-default, so pressing Enter in a field does not open the time dialog.
    sceltaTempo->setAutoDefault(false);
    m_attivo = new QCheckBox(QStringLiteral("Attivo"));
    m_attivo->setObjectName(QStringLiteral("attivo"));
    m_attivo->setChecked(true);
    m_mioImporto = new CasellaImporto;
    m_mioImporto->setObjectName(QStringLiteral("mioImporto"));
    m_mioImporto->clear();
    // Each field takes one column, with its label above it. The "..." button, the active box and
    // the own amount follow in the next columns, and column 0, the name, gets the extra width.
    const std::pair<const char*, QWidget*> campi[] = {{"Nome Convenzione", m_nome},
                                                      {"Importo Base", m_importo},
                                                      {"Importo Sfor.", m_sforamento},
                                                      {"Tempo Parc.", m_tempo}};
    int colonna = 0;
    for (const auto& [testo, campo] : campi) {
        riga->addWidget(new QLabel(QString::fromLatin1(testo)), 0, colonna);
        riga->addWidget(campo, 1, colonna);
        ++colonna;
    }
    riga->addWidget(sceltaTempo, 1, colonna++);
    riga->addWidget(new QLabel(QStringLiteral("Attivo Sì/No")), 0, colonna);
    riga->addWidget(m_attivo, 1, colonna++);
    riga->addWidget(new QLabel(QStringLiteral("Mio Importo")), 0, colonna);
    riga->addWidget(m_mioImporto, 1, colonna++);
    riga->setColumnStretch(0, 3);
    layout->addLayout(riga);

    auto* comandi = new QHBoxLayout;
    auto* pulsanteConferma = new QPushButton(QStringLiteral("Conferma"));
    pulsanteConferma->setObjectName(QStringLiteral("pulsanteConferma"));
    pulsanteConferma->setAutoDefault(false);
    m_abilitaModifiche = new QCheckBox(QStringLiteral("Abilita modifiche"));
    m_abilitaModifiche->setObjectName(QStringLiteral("abilitaModifiche"));
    m_elimina = new QPushButton(QStringLiteral("Elimina"));
    m_elimina->setObjectName(QStringLiteral("pulsanteElimina"));
    m_elimina->setAutoDefault(false);
    // Off until a grid row is clicked. ricarica turns it off again, so every reload needs a fresh
    // click before a delete.
    m_elimina->setEnabled(false);
    auto* chiudi = new QPushButton(QStringLiteral("Chiudi"));
    chiudi->setAutoDefault(false);
    comandi->addWidget(pulsanteConferma);
    comandi->addWidget(m_abilitaModifiche);
    comandi->addStretch();
    comandi->addWidget(m_elimina);
    comandi->addWidget(chiudi);
    layout->addLayout(comandi);

    // The callback returns false after showing an archive error, so the model keeps the row as it
    // was.
    m_modello = new ModelloConvenzioni(
        [this](const Convenzione& c) {
            try {
                impostazioni_archivio::salvaConvenzione(m_programma.archivio, c);
                return true;
            } catch (const ErroreArchivio& e) {
                errore(e.testoCompleto());
                return false;
            }
        },
        this);
    m_griglia = new QTableView;
    m_griglia->setObjectName(QStringLiteral("grigliaConvenzioni"));
    m_griglia->setModel(m_modello);
    m_griglia->verticalHeader()->hide();
    // The id column stays hidden; toggles and deletes find the row by position and read its id
    // from the Convenzione.
    m_griglia->setColumnHidden(ModelloConvenzioni::Id, true);
    m_griglia->setColumnWidth(ModelloConvenzioni::V, 20);
    m_griglia->horizontalHeader()->setSectionResizeMode(ModelloConvenzioni::Nome, QHeaderView::Stretch);
    m_griglia->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_griglia->setSelectionMode(QAbstractItemView::SingleSelection);
    // Typing can start an edit, but only the cells the model flags editable respond: name, base
    // amount and own amount, while editing is on.
    m_griglia->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::AnyKeyPressed);
    auto* delegatoImporto = new DelegatoImporto(this);
    // One amount delegate serves both editable amount columns. The name column uses the
    // upper-casing delegate; the model's setData also upper-cases the name.
    m_griglia->setItemDelegateForColumn(ModelloConvenzioni::Importo_, delegatoImporto);
    m_griglia->setItemDelegateForColumn(ModelloConvenzioni::MioImporto, delegatoImporto);
    m_griglia->setItemDelegateForColumn(ModelloConvenzioni::Nome, new DelegatoMaiuscole(this));
    layout->addWidget(m_griglia, 1);

    connect(pulsanteConferma, &QPushButton::clicked, this, &FinestraConvenzioni::conferma);
    connect(chiudi, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_elimina, &QPushButton::clicked, this, &FinestraConvenzioni::elimina);
    connect(sceltaTempo, &QPushButton::clicked, this, [this] {
        Setta_Tempo_convenzione dialogo(this);
        if (dialogo.exec() == QDialog::Accepted) m_tempo->setText(dialogo.tempo());
    });
    // While editing, single cells are selected so each one can be edited. Otherwise whole rows are
    // selected, for toggling and deleting.
    connect(m_abilitaModifiche, &QCheckBox::toggled, this, [this](bool abilita) {
        m_modello->impostaModificabile(abilita);
        m_griglia->setSelectionBehavior(abilita ? QAbstractItemView::SelectItems
                                                : QAbstractItemView::SelectRows);
    });
    // A double click also fires clicked. doppioClic acts only when editing is off, so with editing
    // on the double click just opens the cell editor.
    connect(m_griglia, &QTableView::doubleClicked, this, &FinestraConvenzioni::doppioClic);
    connect(m_griglia, &QTableView::clicked, this, [this] { m_elimina->setEnabled(true); });
    invioPassaAvanti({m_nome, m_importo, m_sforamento, m_attivo, m_mioImporto});
    resize(900, 480);
    // The grid is filled before the window is shown.
    ricarica();
}

void FinestraConvenzioni::errore(const QString& testo) {
    m_programma.messaggi.avvisa(m_programma.titolo(), testo, ServizioMessaggi::Icona::Errore);
}

// On an archive error the grid keeps its previous rows, and a generic notice is shown instead of
// the error text.
void FinestraConvenzioni::ricarica() {
    try {
        m_modello->imposta(convenzioni_sql::tutte(m_programma.archivio));
    } catch (const ErroreArchivio&) {
        m_programma.messaggi.avvisa(QStringLiteral("SCADENZE"),
                                    QStringLiteral("NESSUNA OPERAZIONE EFFETTUATA!"),
                                    ServizioMessaggi::Icona::Informazione);
    }
    m_elimina->setEnabled(false);
}

void FinestraConvenzioni::conferma() {
    // Each amount is an optional. If any is absent, or the name or time is blank, nothing is
    // added.
    const auto importo = m_importo->importo();
    const auto sforamento = m_sforamento->importo();
    const auto mio = m_mioImporto->importo();
    // a convention with a field missing is quietly not added
    if (m_nome->text().trimmed().isEmpty() || !importo || !sforamento || !mio || m_tempo->text().isEmpty())
        return;
    try {
        // The record gets id 0 and type "1", and its name is trimmed and upper-cased.
        impostazioni_archivio::aggiungiConvenzione(
            m_programma.archivio, {0, m_nome->text().trimmed().toUpper(), QStringLiteral("1"), *importo,
                                   *sforamento, m_tempo->text(), m_attivo->isChecked(), *mio});
    } catch (const ErroreArchivio& e) {
        errore(e.testoCompleto());
        // On failure the fields stay filled, so the entry can be corrected and confirmed again.
        return;
    }
    ricarica();
    m_nome->clear();
    m_importo->clear();
    m_sforamento->clear();
    m_tempo->clear();
    // After an add, the own amount is kept for the next entry and the active box is left
    // unchecked.
    m_attivo->setChecked(false);
    m_nome->setFocus();
}

void FinestraConvenzioni::doppioClic(const QModelIndex& indice) {
    // With editing on, the double click belongs to the cell editor, so nothing is toggled.
    if (m_abilitaModifiche->isChecked() || !indice.isValid()) return;
    const auto* c = m_modello->convenzione(indice.row());
    if (!c) return;
    try {
        // The flag is flipped in the archive first. The call's result then becomes the row's shown
        // flag, with no reload of the grid.
        m_modello->impostaAttiva(indice.row(),
                                 impostazioni_archivio::invertiAttiva(m_programma.archivio, c->id));
    } catch (const ErroreArchivio& e) {
        errore(e.testoCompleto());
    }
}

void FinestraConvenzioni::elimina() {
    // Uses the view's current index, which the click that enables Elimina also sets. A row with an
    // empty name is never deleted.
    const auto* c = m_modello->convenzione(m_griglia->currentIndex().row());
    if (!c || c->nome.isEmpty()) return;
    if (m_programma.messaggi.chiedi(QString::fromLatin1(cartella_dati::kDidascaliaProdotto),
                                    QStringLiteral("\nCONFERMI LA CANCELLAZIONE? "),
                                    ServizioMessaggi::Icona::Informazione,
                                    ServizioMessaggi::Risposta::No) != ServizioMessaggi::Risposta::Si)
        return;
    try {
        // A false result means the archive refused the delete; the message names the vehicles
        // still in the garage with this convention.
        if (!impostazioni_archivio::eliminaConvenzione(m_programma.archivio, c->id))
            errore(QStringLiteral("ATTENZIONE!! LA CONVENZIONE \"%1\" NON PUO' ESSERE CANCELLATA:\n"
                                  "CI SONO VEICOLI IN GARAGE CON QUESTA CONVENZIONE.")
                       .arg(c->nome));
    } catch (const ErroreArchivio& e) {
        errore(e.testoCompleto());
    }
    // The grid is reloaded in every case, also after a refusal or an error, and the first row is
    // then selected. Elimina stays off until the next click.
    ricarica();
    if (m_modello->rowCount() > 0) m_griglia->selectRow(0);
}
