/*
 * Lists invoice customers from the archive, filtered by part of the name, for picking one or
 * editing them in place. Each column gets a reader and, where editable, a setter, built with testo
 * and cifre. A ModelloModificabile holds the rows; it calls salva for edited rows and a warning
 * callback for refused digit fields. A QSortFilterProxyModel sits between the model and the table,
 * so table rows must go through mapToSource (see corrente). The context menu toggles privacy or
 * deletes; each action is confirmed and followed by ricarica, which also runs on every change of
 * the search text.
 */
#include "invoicing/Lista_Clienti_fattura.h"

#include "archivio/errore_archivio.h"
#include "common/MenuDiRiga.h"
#include "common/PulsantiDialogo.h"
#include "common/etichette.h"
#include "common/messaggi.h"
#include "common/orologio.h"
#include "fatture/clienti_fatturazione_sql.h"
#include "invoicing/Nuovo_Cliente_Fattura.h"
#include "invoicing/anagrafica_clienti_fattura.h"
#include "shell/programma.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QSortFilterProxyModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace {

using Colonna = ModelloModificabile<ClienteFattura>::Colonna;

// The column reads and writes one QString member through a member pointer; its setter accepts any
// text.
Colonna testo(const char* intestazione, QString ClienteFattura::*campo) {
    return {QString::fromUtf8(intestazione), [campo](const ClienteFattura& c) { return QVariant(c.*campo); },
            [campo](ClienteFattura& c, const QString& t) {
                c.*campo = t;
                return true;
            }};
}

// Postcode and VAT number: digits and spaces only.
Colonna cifre(const char* intestazione, QString ClienteFattura::*campo) {
    // Keeps testo's reader and replaces the setter. The pattern is anchored, so "20 100" and ""
    // are stored, while "20A" returns false and leaves the field unchanged.
    Colonna c = testo(intestazione, campo);
    c.modifica = [campo](ClienteFattura& cl, const QString& t) {
        static const QRegularExpression kCifre(QStringLiteral("^[0-9 ]*$"));
        if (!kCifre.match(t).hasMatch()) return false;
        cl.*campo = t;
        return true;
    };
    return c;
}

// These are view column positions in the list passed to the model (consenso 0, Cliente 1, … Cap 5,
// Partita Iva 6); they must change together with that list.
const int kColonnaCap = 5;
const int kColonnaPartitaIva = 6;

// In-place editing as on the desk: Enter keeps the value and opens the next
// column; postcode and VAT number take digits and spaces only.
class DelegatoClienti final : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The validator stops other characters from being typed in the two digit columns; the cifre
    // setter checks again when the value is stored. Editors that are not a QLineEdit are returned
    // unchanged.
    QWidget* createEditor(QWidget* genitore, const QStyleOptionViewItem& opzioni,
                          const QModelIndex& indice) const override {
        QWidget* editor = QStyledItemDelegate::createEditor(genitore, opzioni, indice);
        auto* casella = qobject_cast<QLineEdit*>(editor);
        if (casella && (indice.column() == kColonnaCap || indice.column() == kColonnaPartitaIva))
            casella->setValidator(
                new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9 ]*")), casella));
        return editor;
    }

  protected:
    // Enter commits the value and closes with EditNextItem, which opens the editor in the next
    // column. Returning true consumes the key so nothing else handles it; all other events go to
    // the base filter.
    bool eventFilter(QObject* oggetto, QEvent* evento) override {
        if (evento->type() == QEvent::KeyPress) {
            const int tasto = static_cast<QKeyEvent*>(evento)->key();
            if (auto* editor = qobject_cast<QWidget*>(oggetto);
                editor && (tasto == Qt::Key_Return || tasto == Qt::Key_Enter)) {
                emit commitData(editor);
                emit closeEditor(editor, QAbstractItemDelegate::EditNextItem);
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(oggetto, evento);
    }
};

}  // namespace

Lista_Clienti_fattura::Lista_Clienti_fattura(Programma& programma, QWidget* genitore)
    : QDialog(genitore), m_programma(programma) {
    setWindowTitle(QStringLiteral("Lista Clienti Fattura"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    resize(1000, 460);
    auto* layout = new QVBoxLayout(this);
    auto* sopra = new QHBoxLayout;
    m_ricerca = new QLineEdit;
    m_ricerca->setObjectName(QStringLiteral("casellaRicerca"));
    m_ricerca->setPlaceholderText(QStringLiteral("parte del nome"));
    sopra->addWidget(etichettaPer(QStringLiteral("&Cerca Cliente"), m_ricerca));
    sopra->addWidget(m_ricerca, 1);
    m_modifiche = new QCheckBox(QStringLiteral("&Abilita Modifiche"));
    m_modifiche->setObjectName(QStringLiteral("abilitaModifiche"));
    sopra->addWidget(m_modifiche);
    layout->addLayout(sopra);

    // Has no header and no setter: it shows "*" when the customer gave privacy consent and cannot
    // be edited.
    Colonna consenso{QString(), [](const ClienteFattura& c) {
                         return QVariant(c.privacy ? QStringLiteral("*") : QString());
                     }};
    consenso.allineamento = Qt::AlignCenter;
    Colonna iban = testo("Iban", &ClienteFattura::iban);
    // Displays the IBAN through clienti_fattura::ibanLetto, while the setter from testo stores the
    // text as typed.
    iban.valore = [](const ClienteFattura& c) { return QVariant(clienti_fattura::ibanLetto(c.iban)); };
    m_modello = new ModelloModificabile<ClienteFattura>(
        {consenso, testo("Cliente", &ClienteFattura::cliente), testo("Via", &ClienteFattura::via),
         testo("Città", &ClienteFattura::citta), testo("Prov.", &ClienteFattura::provincia),
         cifre("Cap", &ClienteFattura::cap), cifre("Partita Iva", &ClienteFattura::partitaIva),
         testo("Codice Fiscale", &ClienteFattura::codiceFiscale),
         testo("Cod. Univoco", &ClienteFattura::codiceUnivoco), testo("E-Mail", &ClienteFattura::email),
         Colonna{QStringLiteral("ID"), [](const ClienteFattura& c) { return QVariant(c.id); }}, iban},
        [this](const ClienteFattura& c) { return salva(c); },
        [this] {
            // Called when the model refuses a Cap or Partita Iva value.
            m_programma.messaggi.avvisa(QStringLiteral("Lista Clienti Fattura"),
                                        QStringLiteral("SOLO CIFRE E SPAZI IN CAP E PARTITA IVA."),
                                        ServizioMessaggi::Icona::Avviso);
        },
        this);
    // The proxy provides header-click sorting; the model keeps its own row order.
    m_ordine = new QSortFilterProxyModel(this);
    m_ordine->setSourceModel(m_modello);
    m_griglia = new QTableView;
    m_griglia->setObjectName(QStringLiteral("grigliaClienti"));
    m_griglia->setModel(m_ordine);
    m_griglia->setItemDelegate(new DelegatoClienti(m_griglia));
    m_griglia->setSortingEnabled(true);
    m_griglia->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_griglia->setSelectionMode(QAbstractItemView::SingleSelection);
    // These triggers open editors, but the model receives whether edits are allowed through
    // consentiModifiche, driven by the checkbox.
    m_griglia->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::AnyKeyPressed |
                               QAbstractItemView::EditKeyPressed);
    m_griglia->verticalHeader()->hide();
    m_griglia->setContextMenuPolicy(Qt::CustomContextMenu);
    layout->addWidget(m_griglia, 1);

    auto* sotto = new QHBoxLayout;
    auto* nuovo = new QPushButton(QStringLiteral("&Nuovo Cliente"));
    nuovo->setObjectName(QStringLiteral("nuovoCliente"));
    nuovo->setAutoDefault(false);
    sotto->addWidget(nuovo);
    const auto pulsanti = pulsantiConfermaChiudi(this);
    sotto->addLayout(pulsanti.riga, 1);
    layout->addLayout(sotto);

    // Every keystroke in the search box queries the archive again.
    connect(m_ricerca, &QLineEdit::textChanged, this, &Lista_Clienti_fattura::ricarica);
    connect(m_modifiche, &QCheckBox::toggled, this, [this](bool si) { m_modello->consentiModifiche(si); });
    // With edits off a double-click picks the customer; with edits on it opens the editor instead.
    connect(m_griglia, &QTableView::doubleClicked, this, [this] {
        if (!m_modifiche->isChecked()) conferma();
    });
    connect(m_griglia, &QWidget::customContextMenuRequested, this, &Lista_Clienti_fattura::menuContestuale);
    offriMenuDiRiga(m_griglia, QStringLiteral("clienti"));
    connect(nuovo, &QPushButton::clicked, this, &Lista_Clienti_fattura::nuovoCliente);
    connect(pulsanti.conferma, &QPushButton::clicked, this, &Lista_Clienti_fattura::conferma);
    ricarica();
    m_ricerca->setFocus();
}

// On an archive error it warns and returns, leaving the previous rows and column widths. Otherwise
// the first row in sorted order is selected.
void Lista_Clienti_fattura::ricarica() {
    try {
        m_modello->imposta(clienti_fatturazione_sql::elenco(m_programma.archivio, m_ricerca->text()));
    } catch (const ErroreArchivio&) {
        m_programma.messaggi.avvisa(QStringLiteral("SCADENZE"),
                                    QStringLiteral("NESSUNA OPERAZIONE EFFETTUATA!"),
                                    ServizioMessaggi::Icona::Errore);
        return;
    }
    m_griglia->resizeColumnsToContents();
    if (m_ordine->rowCount() > 0) m_griglia->selectRow(0);
}

// The current view index is mapped through the proxy to the model row. Callers treat a null result
// as no selection.
const ClienteFattura* Lista_Clienti_fattura::corrente() const {
    return m_modello->riga(m_ordine->mapToSource(m_griglia->currentIndex()).row());
}

// The choice is copied into m_scelto before the dialog closes.
void Lista_Clienti_fattura::conferma() {
    const ClienteFattura* c = corrente();
    if (!c) return;
    m_scelto = *c;
    accept();
}

// Returns true only when aggiorna reports the row was updated. A missing customer or an archive
// error returns false to the model.
bool Lista_Clienti_fattura::salva(const ClienteFattura& c) {
    try {
        if (anagrafica_clienti_fattura::aggiorna(m_programma.archivio, c)) return true;
        m_programma.messaggi.avvisa(
            QStringLiteral("Lista Clienti Fattura"),
            QStringLiteral("IL CLIENTE NON ESISTE PIU': LA MODIFICA NON E' STATA SALVATA."),
            ServizioMessaggi::Icona::Avviso);
    } catch (const ErroreArchivio& e) {
        m_programma.mostraErrore(e);
    }
    return false;
}

// Right-clicking outside the rows does nothing. The clicked row is selected first so that
// corrente() returns it.
void Lista_Clienti_fattura::menuContestuale(const QPoint& dove) {
    const QModelIndex indice = m_griglia->indexAt(dove);
    if (!indice.isValid()) return;
    m_griglia->selectRow(indice.row());
    m_griglia->setCurrentIndex(indice);
    const ClienteFattura* c = corrente();
    if (!c) return;
    // The customer is copied so the actions do not depend on the model's rows, which ricarica
    // replaces.
    const ClienteFattura cliente = *c;
    QMenu menu(this);
    // The label offers the opposite of the customer's current privacy state.
    connect(menu.addAction(cliente.privacy ? QStringLiteral("Privacy No") : QStringLiteral("Privacy Sì")),
            &QAction::triggered, this, [this, cliente] { cambiaPrivacy(cliente); });
    connect(menu.addAction(QStringLiteral("Cancella")), &QAction::triggered, this,
            [this, cliente] { cancella(cliente); });
    menu.exec(m_griglia->viewport()->mapToGlobal(dove));
}

// Writes the negated flag by id. A false result means the customer changed elsewhere. After
// confirmation the list reloads in every outcome.
void Lista_Clienti_fattura::cambiaPrivacy(const ClienteFattura& c) {
    if (m_programma.messaggi.chiedi(m_programma.titolo(), QStringLiteral("CONFERMI LA MODIFICA? "),
                                    ServizioMessaggi::Icona::Domanda) != ServizioMessaggi::Risposta::Si)
        return;
    try {
        if (!anagrafica_clienti_fattura::impostaPrivacy(m_programma.archivio, c.id, !c.privacy))
            m_programma.messaggi.avvisa(
                m_programma.titolo(), QStringLiteral("IL CLIENTE E' STATO CAMBIATO DA UN'ALTRA POSTAZIONE."),
                ServizioMessaggi::Icona::Avviso);
    } catch (const ErroreArchivio& e) {
        m_programma.mostraErrore(e);
    }
    ricarica();
}

// After confirmation the list reloads even when the delete fails, so the grid matches the archive.
void Lista_Clienti_fattura::cancella(const ClienteFattura& c) {
    if (m_programma.messaggi.chiedi(m_programma.titolo(), QStringLiteral("CONFERMI LA CANCELLAZIONE? "),
                                    ServizioMessaggi::Icona::Domanda) != ServizioMessaggi::Risposta::Si)
        return;
    try {
        anagrafica_clienti_fattura::elimina(m_programma.archivio, c.id);
    } catch (const ErroreArchivio& e) {
        m_programma.mostraErrore(e);
    }
    ricarica();
}

// The dialog is modal; the list reloads each time it emits clienteAggiunto, so several additions
// are all shown.
void Lista_Clienti_fattura::nuovoCliente() {
    Nuovo_Cliente_Fattura nuovo(m_programma, this);
    connect(&nuovo, &Nuovo_Cliente_Fattura::clienteAggiunto, this, &Lista_Clienti_fattura::ricarica);
    nuovo.exec();
}
