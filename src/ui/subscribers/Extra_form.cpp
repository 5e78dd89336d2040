/*
 * Lists, adds and settles extra charges, either those of one subscription vehicle (non-zero
 * `idMezzo`) or the free-standing ones of a chosen day (`idMezzo` 0). The constructor builds the
 * entry boxes, a paid/unpaid/all filter and a read-only sorted grid over `ModelloTabella<Extra>`,
 * then loads the choices and the rows. Every change goes through the archive and ends in `elenca`:
 * entering a charge, paying or unpaying it, deleting it, or changing a filter. `elenca` reloads
 * the rows for `m_idMezzo`, the filter day and `m_filtro`, recomputes the total and moves the two
 * row buttons. `pagaOAnnulla` and `elimina` take rows of the source model, which `rigaCorrente`
 * gets by mapping the view's index back through the sort proxy.
 */
#include "subscribers/Extra_form.h"

#include "archivio/errore_archivio.h"
#include "common/CasellaImporto.h"
#include "common/MenuDiRiga.h"
#include "common/ModelloTabella.h"
#include "common/SceltaData.h"
#include "common/date_italiane.h"
#include "common/etichette.h"
#include "common/griglia.h"
#include "common/messaggi.h"
#include "common/orologio.h"
#include "printing/ServizioRicevute.h"
#include "printing/ricevute_abbonati.h"
#include "shell/consenso_amministratore.h"
#include "shell/programma.h"
#include "subscribers/extra_abbonati.h"
#include "subscribers/stile_ricevute_abbonati.h"

#include <QBrush>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using abbonati::Extra;
using pagamenti_rette_sql::FiltroExtra;

// Dialog backgrounds: the first for free-standing charges, the second for a vehicle's, picked once
// in the constructor through libero().
const QColor kSfondoLibero(0xC0, 0xFF, 0xC0);
const QColor kSfondoAbbonato(84, 201, 201);
// Unpaid and paid colours, used for the rows, for the footer legend and for the total box under
// the matching filter, so all three always agree.
const QColor kDaPagare(0x80, 0xFF, 0x80);
const QColor kPagato(0xFF, 0x80, 0x80);

// Shared by every column, so the whole row takes the paid or unpaid colour; any role other than
// the background gets an empty QVariant.
QVariant coloreRiga(const Extra& e, int ruolo) {
    if (ruolo == Qt::BackgroundRole) return QBrush(e.pagato ? kPagato : kDaPagare);
    return {};
}

// Both Window and Base are set so the colour fills a plain widget and an input box alike; without
// autoFillBackground a label or a dialog would not paint its Window colour.
void dipingi(QWidget* w, const QColor& colore) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, colore);
    p.setColor(QPalette::Base, colore);
    w->setAutoFillBackground(true);
    w->setPalette(p);
}

// Shown when the archive leaves the row unchanged and gives no reason of its own (an empty
// `rifiuto`).
const QString kVoceCambiata = QStringLiteral(
    "ATTENZIONE!! LA VOCE E' STATA CAMBIATA O ELIMINATA DA UN'ALTRA POSTAZIONE: NULLA E' STATO REGISTRATO.");

}  // namespace

// Closing while open takes the focus from the description, whose leaving proposes an
// amount: that must not reach a window already half destroyed.
Extra_form::~Extra_form() {
    // Removes every connection from the description's line edit to this dialog, which here is only
    // the editingFinished link to proponiImporto.
    m_descrizione->lineEdit()->disconnect(this);
}

// Builds the window from top to bottom, then wires the signals and loads the data; the size is
// fixed last so that it fits the filled boxes and grid.
Extra_form::Extra_form(Programma& programma, ServizioRicevute& ricevute, qint64 idMezzo,
                       const QString& cliente, QWidget* genitore)
    : QDialog(genitore), m_programma(programma), m_ricevute(ricevute), m_idMezzo(idMezzo) {
    setWindowTitle(QStringLiteral("Importi Extra"));
    setModal(true);
    // The entry day starts at the clock's today and changes only through the "..." chooser,
    // because its box is read-only.
    m_data = programma.orologio.oggi();

    auto* layout = new QVBoxLayout(this);
    auto* titolo = new QLabel(QStringLiteral("C l i e n t e"));
    titolo->setAlignment(Qt::AlignCenter);
    // libero() can already be used here because m_idMezzo is set in the initializer list.
    m_intestazione = new QLabel(libero() ? QStringLiteral("ASSEGNAZIONE LIBERA") : cliente.toUpper());
    m_intestazione->setObjectName(QStringLiteral("intestazione"));
    m_intestazione->setAlignment(Qt::AlignCenter);
    QFont grande = m_intestazione->font();
    grande.setPointSize(grande.pointSize() + 8);
    grande.setBold(true);
    m_intestazione->setFont(grande);
    layout->addWidget(titolo);
    layout->addWidget(m_intestazione);

    auto* campi = new QGridLayout;
    m_descrizione = new QComboBox;
    m_descrizione->setObjectName(QStringLiteral("descrizione"));
    m_descrizione->setEditable(true);
    // Typed descriptions are never added to the list; ricaricaScelte refills the list from the
    // archive instead.
    m_descrizione->setInsertPolicy(QComboBox::NoInsert);
    // Matches the cut to 50 characters that conferma applies again.
    m_descrizione->lineEdit()->setMaxLength(50);
    m_descrizione->setMinimumWidth(320);
    m_cliente = new QLineEdit(libero() ? QString() : cliente);
    m_cliente->setObjectName(QStringLiteral("cliente"));
    m_cliente->setMaxLength(35);
    // For a vehicle the name is the subscriber's and stays locked; only a free-standing charge
    // takes a typed name.
    m_cliente->setEnabled(libero());
    m_casellaData = new QLineEdit(date_italiane::formatoData(m_data));
    m_casellaData->setObjectName(QStringLiteral("dataExtra"));
    m_casellaData->setReadOnly(true);
    m_casellaData->setFocusPolicy(Qt::NoFocus);
    m_casellaData->setMaximumWidth(110);
    auto* sceltaData = new QPushButton(QStringLiteral("..."));
    sceltaData->setObjectName(QStringLiteral("sceltaDataExtra"));
    sceltaData->setToolTip(QStringLiteral("Scegli il giorno"));
    sceltaData->setAutoDefault(false);
    sceltaData->setMaximumWidth(30);
    m_importo = new CasellaImporto;
    m_importo->setObjectName(QStringLiteral("importoExtra"));
    m_importo->setMaximumWidth(120);
    m_importo->clear();  // "filled" means typed or proposed, never a default 0,00
    campi->addWidget(etichettaPer(QStringLiteral("&Descrizione"), m_descrizione), 0, 0);
    campi->addWidget(m_descrizione, 0, 1, 1, 3);
    campi->addWidget(etichettaPer(QStringLiteral("&Nome"), m_cliente), 1, 0);
    campi->addWidget(m_cliente, 1, 1, 1, 3);
    campi->addWidget(etichettaPer(QStringLiteral("Data"), m_casellaData), 2, 0);
    campi->addWidget(m_casellaData, 2, 1);
    campi->addWidget(sceltaData, 2, 2, Qt::AlignLeft);
    campi->addWidget(etichettaPer(QStringLiteral("&Importo"), m_importo), 3, 0);
    campi->addWidget(m_importo, 3, 1);
    auto* ok = new QPushButton(QStringLiteral("OK"));
    ok->setObjectName(QStringLiteral("okExtra"));
    auto* annulla = new QPushButton(QStringLiteral("Annulla"));
    // Enter walks the boxes to "OK" and presses it there; it never reaches "Annulla"
    annulla->setAutoDefault(false);
    auto* pulsanti = new QVBoxLayout;
    pulsanti->addWidget(ok);
    pulsanti->addWidget(annulla);
    // OK and Annulla sit in column 3, spanning rows 2 and 3, to the right of the date and the
    // amount.
    campi->addLayout(pulsanti, 2, 3, 2, 1, Qt::AlignRight);
    layout->addLayout(campi);
    m_chiudiAlSalvataggio = new QCheckBox(QStringLiteral("Al salvataggio chiudi la finestra"));
    m_chiudiAlSalvataggio->setObjectName(QStringLiteral("chiudiAlSalvataggio"));
    layout->addWidget(m_chiudiAlSalvataggio);

    auto* filtri = new QHBoxLayout;
    m_filtroData = new QComboBox;
    m_filtroData->setObjectName(QStringLiteral("filtroData"));
    auto* etichettaFiltro = etichettaPer(QStringLiteral("&Filtro Data"), m_filtroData);
    filtri->addWidget(etichettaFiltro);
    filtri->addWidget(m_filtroData);
    // a subscriber's charges are listed whatever their day
    etichettaFiltro->setVisible(libero());
    m_filtroData->setVisible(libero());
    filtri->addStretch();
    auto* gruppo = new QButtonGroup(this);
    // The array order is the left-to-right order of the radio buttons. The one matching m_filtro
    // (NonPagati at start) is checked, and that unpaid button is kept so mostraNonPagati can check
    // it from code.
    const std::pair<const char*, FiltroExtra> scelte[] = {{"NON Pagati", FiltroExtra::NonPagati},
                                                          {"Pagati", FiltroExtra::Pagati},
                                                          {"Tutti", FiltroExtra::Tutti}};
    for (const auto& [testo, filtro] : scelte) {
        auto* opzione = new QRadioButton(QString::fromUtf8(testo));
        opzione->setChecked(filtro == m_filtro);
        if (filtro == FiltroExtra::NonPagati) m_nonPagati = opzione;
        gruppo->addButton(opzione);
        filtri->addWidget(opzione);
        // Bound to clicked, which only a user's click emits, so setChecked from code never runs
        // filtra twice; the filter is copied into the lambda because the array it comes from ends
        // with the constructor.
        connect(opzione, &QRadioButton::clicked, this, [this, f = filtro] { filtra(f); });
    }
    layout->addLayout(filtri);

    // Seven columns: 0 empty under the delete button, 1 description, 2 customer, 3 entry day, 4 id
    // (hidden below), 5 amount, 6 empty under the pay button; each one tints by coloreRiga.
    m_modello = new ModelloTabella<Extra>(
        {{QString(), [](const Extra&) { return QVariant(); }, Qt::AlignLeft | Qt::AlignVCenter, coloreRiga},
         {QStringLiteral("Descrizione"), [](const Extra& e) { return QVariant(e.descrizione); },
          Qt::AlignLeft | Qt::AlignVCenter, coloreRiga},
         {QStringLiteral("Cliente"), [](const Extra& e) { return QVariant(e.cliente); },
          Qt::AlignLeft | Qt::AlignVCenter, coloreRiga},
         {QStringLiteral("Data Inser."),
          [](const Extra& e) { return QVariant(date_italiane::formatoData(e.data)); }, Qt::AlignCenter,
          coloreRiga},
         {QStringLiteral("ID"), [](const Extra& e) { return QVariant(e.id); },
          Qt::AlignRight | Qt::AlignVCenter, coloreRiga},
         {QStringLiteral("Importo"), [](const Extra& e) { return QVariant(e.importo.formatoValuta()); },
          Qt::AlignRight | Qt::AlignVCenter, coloreRiga},
         // room for the row's pay button, which would otherwise cover the amount
         {QString(), [](const Extra&) { return QVariant(); }, Qt::AlignLeft | Qt::AlignVCenter, coloreRiga}},
        this);
    m_griglia = grigliaDiLettura(m_modello, "grigliaExtra", 1, true);
    // The view shows a sort proxy, not m_modello; it is kept so rigaCorrente can map view rows
    // back to model rows.
    m_ordinamento = qobject_cast<QSortFilterProxyModel*>(m_griglia->model());
    m_griglia->setColumnHidden(4, true);
    m_griglia->setColumnWidth(0, 20);
    m_griglia->setColumnWidth(2, 220);
    m_griglia->setColumnWidth(3, 110);
    m_griglia->setColumnWidth(5, 110);
    // Column 6 is about as wide as the pay button, which posizionaPulsantiRiga makes two row
    // heights wide.
    m_griglia->setColumnWidth(6, m_griglia->verticalHeader()->defaultSectionSize() * 2 + 4);
    m_griglia->setMinimumSize(760, 220);
    m_griglia->setContextMenuPolicy(Qt::CustomContextMenu);
    layout->addWidget(m_griglia, 1);

    // the two row buttons sit on the selected row, as the operator expects them
    m_paga = new QToolButton(m_griglia->viewport());
    m_paga->setObjectName(QStringLiteral("pagaVoce"));
    m_paga->setText(QStringLiteral("€"));
    m_paga->setToolTip(QStringLiteral("Paga la voce selezionata"));
    m_paga->setAccessibleName(m_paga->toolTip());
    m_cancella = new QToolButton(m_griglia->viewport());
    m_cancella->setObjectName(QStringLiteral("cancellaVoce"));
    m_cancella->setText(QStringLiteral("X"));
    m_cancella->setToolTip(QStringLiteral("Cancella Elemento lista"));
    m_cancella->setAccessibleName(m_cancella->toolTip());
    // The delete button shows on every row but is usable only by an administrator; elimina checks
    // the flag again because it can also be called directly.
    m_cancella->setEnabled(programma.sessione.amministratore);
    m_paga->hide();
    m_cancella->hide();

    auto* piede = new QHBoxLayout;
    auto* daPagare = new QLabel(QStringLiteral("  "));
    // Legend swatches in the same two colours as the rows.
    dipingi(daPagare, kDaPagare);
    auto* pagato = new QLabel(QStringLiteral("  "));
    dipingi(pagato, kPagato);
    piede->addWidget(daPagare);
    piede->addWidget(new QLabel(QStringLiteral("= Da Pagare")));
    piede->addSpacing(12);
    piede->addWidget(pagato);
    piede->addWidget(new QLabel(QStringLiteral("= Pagato")));
    piede->addStretch();
    m_totale = new QLineEdit;
    m_totale->setObjectName(QStringLiteral("totaleExtra"));
    m_totale->setReadOnly(true);
    m_totale->setFocusPolicy(Qt::NoFocus);
    m_totale->setAlignment(Qt::AlignRight);
    m_totale->setMaximumWidth(130);
    piede->addWidget(etichettaPer(QStringLiteral("Totale"), m_totale));
    piede->addWidget(m_totale);
    layout->addLayout(piede);

    // Enter runs description, name, amount, OK; the day has its own button after them
    setTabOrder(m_descrizione, m_cliente);
    setTabOrder(m_cliente, m_importo);
    setTabOrder(m_importo, ok);
    setTabOrder(ok, annulla);
    setTabOrder(annulla, sceltaData);
    dipingi(this, libero() ? kSfondoLibero : kSfondoAbbonato);
    impostaComportamentoCaselle(this);
    invioPassaAvanti({m_descrizione, m_cliente, m_importo});

    // Leaving the description proposes the highest stored amount for it; the destructor cuts this
    // link.
    connect(m_descrizione->lineEdit(), &QLineEdit::editingFinished, this, &Extra_form::proponiImporto);
    connect(sceltaData, &QPushButton::clicked, this, [this] {
        // The chooser opens on the current entry day; a cancelled choice leaves both the day and
        // its box unchanged.
        if (const auto d = SceltaData::scegli(this, m_data, m_programma.orologio.oggi())) {
            m_data = *d;
            m_casellaData->setText(date_italiane::formatoData(*d));
        }
    });
    connect(ok, &QPushButton::clicked, this, &Extra_form::conferma);
    connect(annulla, &QPushButton::clicked, this, &QDialog::reject);
    // activated fires only on a user's pick; ricaricaScelte and conferma set the index from code,
    // and their callers reload through elenca or mostraNonPagati.
    connect(m_filtroData, &QComboBox::activated, this, [this] { elenca(); });
    connect(m_paga, &QToolButton::clicked, this, [this] { pagaOAnnulla(rigaCorrente()); });
    connect(m_cancella, &QToolButton::clicked, this, [this] { elimina(rigaCorrente()); });
    // A double click anywhere on a row pays or unpays it, after the same questions as the €
    // button.
    connect(m_griglia, &QTableView::doubleClicked, this, [this] { pagaOAnnulla(rigaCorrente()); });
    // The row buttons are children of the viewport and do not move with the rows, so they are
    // placed again whenever the current row changes or the list scrolls.
    connect(m_griglia->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &Extra_form::posizionaPulsantiRiga);
    connect(m_griglia->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &Extra_form::posizionaPulsantiRiga);
    connect(m_griglia, &QTableView::customContextMenuRequested, this, [this](const QPoint& dove) {
        // The context menu opens only for an administrator and only over an actual row.
        if (!m_programma.sessione.amministratore || !m_griglia->indexAt(dove).isValid()) return;
        QMenu menu(this);
        menu.addAction(QStringLiteral("Cancella Selezione"), this, [this] { elimina(rigaCorrente()); });
        menu.exec(m_griglia->viewport()->mapToGlobal(dove));
    });
    if (m_programma.sessione.amministratore) offriMenuDiRiga(m_griglia, QStringLiteral("importi extra"));

    // Choices are loaded first because elenca reads the day filter's current item.
    ricaricaScelte();
    elenca();
    setFixedSize(sizeHint());
}

const std::vector<Extra>& Extra_form::righe() const {
    return m_modello->righe();
}

void Extra_form::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    m_descrizione->setFocus();
}

// Refills the description suggestions and the free-standing days from the archive. The leading
// empty item lets the box show no choice. On an archive error the boxes stay as far as they got.
void Extra_form::ricaricaScelte() {
    try {
        // clear() also empties the edit text, so what was typed is saved and put back afterwards.
        const QString scritta = m_descrizione->currentText();
        m_descrizione->clear();
        m_descrizione->addItem(QString());
        m_descrizione->addItems(pagamenti_rette_sql::descrizioniExtra(m_programma.archivio));
        m_descrizione->setEditText(scritta);
        m_filtroData->clear();
        // Each day is kept as item data; elenca reads it back through currentData().
        for (const QDate& d : pagamenti_rette_sql::giorniExtraLiberi(m_programma.archivio))
            m_filtroData->addItem(date_italiane::formatoData(d), d);
        // The day filter always goes back to its first day after a reload.
        m_filtroData->setCurrentIndex(0);
    } catch (const ErroreArchivio& e) {
        m_programma.mostraErrore(e);
    }
}

// Reloads the rows for this vehicle or for the free-standing charges, for the filter day and for
// m_filtro, then sums the total and tints its box.
void Extra_form::elenca() {
    // An empty day list gives an invalid date, and today's date is passed in its place.
    const QDate giorno = m_filtroData->currentData().toDate();
    std::vector<Extra> righe;
    try {
        righe = pagamenti_rette_sql::extraDellaScheda(m_programma.archivio, m_idMezzo,
                                                      giorno.isValid() ? giorno : m_programma.orologio.oggi(),
                                                      m_filtro);
    } catch (const ErroreArchivio&) {
        // On failure a notice is shown, not the error; the list empties and the total sums no
        // rows.
        m_programma.messaggi.avvisa(QStringLiteral("SCADENZE"),
                                    QStringLiteral("NESSUNA OPERAZIONE EFFETTUATA!"),
                                    ServizioMessaggi::Icona::Informazione);
    }
    Importo totale;
    // The total adds every listed row, so it follows the filter: for example unpaid rows of 5,00
    // and 12,50 give 17,50.
    for (const Extra& e : righe) totale += e.importo;
    m_modello->imposta(std::move(righe));
    m_totale->setText(totale.formatoValuta());
    // Under "Tutti" the total keeps the dialog's background; under the other two filters it takes
    // the row colour, which shows which rows it adds up.
    QColor colore = palette().color(QPalette::Window);
    if (m_filtro == FiltroExtra::NonPagati) colore = kDaPagare;
    if (m_filtro == FiltroExtra::Pagati) colore = kPagato;
    dipingi(m_totale, colore);
    // The rows have changed, so the buttons move to the new current row or hide.
    posizionaPulsantiRiga();
}

void Extra_form::filtra(FiltroExtra filtro) {
    m_filtro = filtro;
    elenca();
}

// Proposes the highest amount stored for the description. If none is stored, the amount box is
// cleared so an earlier proposal does not stay. An empty description leaves the amount alone.
void Extra_form::proponiImporto() {
    const QString descrizione = m_descrizione->currentText().trimmed();
    if (descrizione.isEmpty()) return;
    try {
        if (const auto importo = pagamenti_rette_sql::importoPiuAlto(m_programma.archivio, descrizione))
            m_importo->impostaImporto(*importo);
        else
            m_importo->clear();
    } catch (const ErroreArchivio& e) {
        m_programma.mostraErrore(e);
    }
}

// Both a description and an amount are needed; an empty amount box gives no value, which is why
// the constructor clears it rather than leaving it at 0,00.
void Extra_form::conferma() {
    // The text is trimmed first, then cut to the 50 characters the box allows.
    const QString descrizione = m_descrizione->currentText().trimmed().left(50);
    const auto importo = m_importo->importo();
    if (descrizione.isEmpty() || !importo) return;
    Extra e;
    e.idMezzo = m_idMezzo;
    e.descrizione = descrizione;
    e.cliente = m_cliente->text().trimmed();
    e.data = m_data;
    e.importo = *importo;
    // The type stored is 0 for a free-standing charge and 1 for a vehicle's.
    e.tipo = libero() ? 0 : 1;
    try {
        extra_abbonati::inserisci(m_programma.archivio, e, m_programma.sessione.utente);
    } catch (const ErroreArchivio& errore) {
        // what was typed stays, to try again
        m_programma.mostraErrore(errore);
        return;
    }
    // After a successful insert: the amount is always cleared, the name only for free-standing
    // charges (a subscriber's name is fixed), and the description is emptied.
    m_importo->clear();
    if (libero()) m_cliente->clear();
    m_descrizione->setEditText(QString());
    // Reloaded so a new description appears among the suggestions and a new day among the filter
    // days.
    ricaricaScelte();
    // the new charge is unpaid: show the unpaid ones of its day, buttons and list agreeing
    if (libero()) m_filtroData->setCurrentIndex(std::max(0, m_filtroData->findData(e.data)));
    mostraNonPagati();
    m_descrizione->setFocus();
    // The dialog closes only after the list is refreshed, so righe() already holds the new charge.
    if (m_chiudiAlSalvataggio->isChecked()) accept();
}

// The view's index belongs to the sort proxy; mapToSource turns it into a row of m_modello, or -1
// when there is no current cell.
int Extra_form::rigaCorrente() const {
    const QModelIndex i = m_griglia->currentIndex();
    return i.isValid() ? m_ordinamento->mapToSource(i).row() : -1;
}

// Hides both buttons when there is no current cell or its row is not in the model.
void Extra_form::posizionaPulsantiRiga() {
    const QModelIndex i = m_griglia->currentIndex();
    if (!i.isValid() || !m_modello->riga(rigaCorrente())) {
        m_paga->hide();
        m_cancella->hide();
        return;
    }
    const QRect riga = m_griglia->visualRect(i);
    const int alto = riga.height();
    // The pay button sits at the right edge, two row heights wide: a 740-pixel viewport with
    // 22-pixel rows gives x 696 and width 44. The delete button is a square at the left, over the
    // empty column 0.
    m_paga->setGeometry(m_griglia->viewport()->width() - alto * 2, riga.top(), alto * 2, alto);
    m_cancella->setGeometry(0, riga.top(), alto, alto);
    m_paga->show();
    m_cancella->show();
}

// The row is copied because elenca replaces the model's rows at the end, and the pointer would not
// outlive that.
void Extra_form::pagaOAnnulla(int indice) {
    const Extra* r = m_modello->riga(indice);
    if (!r) return;
    const Extra voce = *r;
    const QString titolo = m_programma.titolo();
    // The first question asks to pay or to cancel, depending on the row's state; any answer but Si
    // stops here.
    if (m_programma.messaggi.chiedi(
            titolo,
            QStringLiteral("CONFERMI  ") +
                (voce.pagato ? QStringLiteral("L'ANNULLAMENTO ") : QStringLiteral("IL PAGAMENTO ")) +
                QLatin1Char('\n') + voce.descrizione.toUpper(),
            ServizioMessaggi::Icona::Errore) != ServizioMessaggi::Risposta::Si)
        return;
    // Paying asks whether to print the receipt; unpaying skips that question and needs the
    // administrator's consent, given for a text naming the id and description.
    bool stampa = false;
    if (!voce.pagato)
        stampa =
            m_programma.messaggi.chiedi(
                titolo, voce.descrizione.toUpper() + QStringLiteral("\nCONFERMI LA STAMPA DELLA RICEVUTA? "),
                ServizioMessaggi::Icona::Errore) == ServizioMessaggi::Risposta::Si;
    else if (!consensoAmministratore(
                 m_programma,
                 QStringLiteral("Extra %1 (%2) non pagato").arg(voce.id).arg(voce.descrizione.trimmed())))
        return;
    try {
        // marked first and committed; the receipt shows the charge as stored
        const auto esito = extra_abbonati::impostaPagato(m_programma.archivio, voce.id, !voce.pagato,
                                                         m_programma.sessione.utente);
        // With no charge returned nothing changed, and the archive's reason is shown, or
        // kVoceCambiata when it gives none; the receipt prints the returned charge, not the local
        // copy.
        if (!esito.extra)
            m_programma.messaggi.avvisa(titolo, esito.rifiuto.isEmpty() ? kVoceCambiata : esito.rifiuto,
                                        ServizioMessaggi::Icona::Avviso);
        else if (stampa)
            m_ricevute.stampa(
                ricevute_abbonati::voceExtra(stileRicevuteAbbonati(m_programma.archivio), *esito.extra));
    } catch (const ErroreArchivio& e) {
        m_programma.mostraErrore(e);
    }
    // Reloaded in every case, even after an error, so the list shows what is stored.
    elenca();
}

// Deletes the row after a confirmation, and only for an administrator, even when called from
// outside the dialog.
void Extra_form::elimina(int indice) {
    const Extra* r = m_modello->riga(indice);
    if (!r || !m_programma.sessione.amministratore) return;
    const qint64 id = r->id;
    if (m_programma.messaggi.chiedi(
            m_programma.titolo(),
            r->descrizione.toUpper() + QStringLiteral("\nCONFERMI LA CANCELLAZIONE DI? "),
            ServizioMessaggi::Icona::Errore) != ServizioMessaggi::Risposta::Si)
        return;
    try {
        if (const auto esito = extra_abbonati::elimina(m_programma.archivio, id); !esito.extra)
            m_programma.messaggi.avvisa(m_programma.titolo(),
                                        esito.rifiuto.isEmpty() ? kVoceCambiata : esito.rifiuto,
                                        ServizioMessaggi::Icona::Avviso);
    } catch (const ErroreArchivio& e) {
        m_programma.mostraErrore(e);
    }
    // Goes back to the unpaid filter after any outcome, which also reloads the list.
    mostraNonPagati();
}

// Checking from code does not emit clicked, so filtra is called here to keep the radio buttons and
// the list in step.
void Extra_form::mostraNonPagati() {
    m_nonPagati->setChecked(true);
    filtra(FiltroExtra::NonPagati);
}
