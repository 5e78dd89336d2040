/*
 * Shows the payment rows of one vehicle (m_idMezzo) in a dialog that ricarica loads from the
 * archive. Each row pairs a payment with a "scelta" flag, toggled by double click, and a
 * "segnoStampata" flag, copied from the payment's printed state. Confirming and annulling go
 * through incasso_retta, and deleting asks twice before removing a payment; each of these reloads
 * when it goes ahead. Receipts are built from m_cliente and m_mezzo. The invoice buttons pass only
 * the chosen rows to the FatturazioneRette callbacks and reload when those return true. Every
 * change replaces the whole row vector through imposta, after the row's delete button has been
 * removed.
 */
#include "subscribers/Pagamenti_rette.h"

#include "archivio/errore_archivio.h"
#include "common/ModelloTabella.h"
#include "common/PulsantiDialogo.h"
#include "common/date_italiane.h"
#include "common/messaggi.h"
#include "common/orologio.h"
#include "config/cartella_dati.h"
#include "config/impostazioni.h"
#include "printing/ServizioRicevute.h"
#include "printing/ricevute_abbonati.h"
#include "shell/consenso_amministratore.h"
#include "shell/programma.h"
#include "subscribers/abbonamenti_sql.h"
#include "subscribers/clienti_sql.h"
#include "subscribers/incasso_retta.h"
#include "subscribers/pagamenti_rette.h"
#include "subscribers/pagamenti_rette_sql.h"
#include "subscribers/stile_ricevute_abbonati.h"

#include <QBrush>
#include <QCheckBox>
#include <QColor>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

using Riga = Pagamenti_rette::Riga;
// Alignment of the Importo column.
const auto kDestra = Qt::AlignRight | Qt::AlignVCenter;

// A null or invalid QDate gives an empty cell rather than a formatted date.
QString testoData(const QDate& d) {
    return d.isValid() ? date_italiane::formatoData(d) : QString();
}

// "X" wins over "*", so a row that is both chosen and marked printed shows "X"; a row that is
// neither shows nothing.
QString segno(const Riga& r) {
    return r.scelta ? QStringLiteral("X") : r.segnoStampata ? QStringLiteral("*") : QString();
}

QString prodotto() {
    return QString::fromLatin1(cartella_dati::kDidascaliaProdotto);
}

}  // namespace

Pagamenti_rette::Pagamenti_rette(Programma& programma, ServizioRicevute& ricevute, qint64 idMezzo,
                                 FatturazioneRette fatturazione, QWidget* genitore)
    : QDialog(genitore),
      m_programma(programma),
      m_ricevute(ricevute),
      m_idMezzo(idMezzo),
      m_fatturazione(std::move(fatturazione)) {
    setWindowTitle(QStringLiteral("Pagamento Quote"));
    auto* layout = new QVBoxLayout(this);
    m_titolo = new QLabel;
    m_titolo->setObjectName(QStringLiteral("titoloCliente"));
    QFont grande = m_titolo->font();
    grande.setBold(true);
    grande.setPointSize(grande.pointSize() + 3);
    m_titolo->setFont(grande);
    layout->addWidget(m_titolo);
    auto* stato = new QHBoxLayout;
    m_scadenza = new QLabel;
    m_scadenza->setObjectName(QStringLiteral("prossimaScadenza"));
    m_ritardo = new QLabel;
    m_ritardo->setObjectName(QStringLiteral("ritardo"));
    m_ritardo->setStyleSheet(QStringLiteral("QLabel { color: #b00000; font-weight: bold; }"));
    stato->addWidget(m_scadenza);
    stato->addStretch();
    stato->addWidget(m_ritardo);
    layout->addLayout(stato);

    // Used for the Pagato column. It reads pagamento.stampata and not segnoStampata, so a row
    // whose star was cleared for a reprint stays pink and bold.
    const auto rosa = [](const Riga& r, int ruolo) -> QVariant {
        if (!r.pagamento.stampata) return {};
        if (ruolo == Qt::BackgroundRole) return QBrush(QColor(255, 192, 203));
        if (ruolo == Qt::FontRole) {
            QFont f;
            f.setBold(true);
            return f;
        }
        return {};
    };
    // Columns 0 to 7 are the mark, due date, payment date, amount, paid flag, plate, model and
    // make. The last three read m_mezzo through this, so every row shows the same vehicle, and
    // column 7 (Marca) is where mostraCancella puts the delete button.
    m_modello = new ModelloTabella<Riga>(
        {{QString(), [](const Riga& r) { return QVariant(segno(r)); }, Qt::AlignCenter,
          [](const Riga& r, int ruolo) -> QVariant {
              // Only chosen rows get the green background, and only in the mark column.
              if (ruolo == Qt::BackgroundRole && r.scelta) return QBrush(QColor(200, 255, 200));
              return {};
          }},
         {QStringLiteral("Data Scad."),
          [](const Riga& r) { return QVariant(testoData(r.pagamento.scadenza)); }},
         {QStringLiteral("Data Pagam."),
          [](const Riga& r) { return QVariant(testoData(r.pagamento.pagato)); }},
         {QStringLiteral("Importo"),
          [](const Riga& r) { return QVariant(r.pagamento.importo.formatoSemplice()); }, kDestra},
         {QStringLiteral("Pagato"),
          [](const Riga& r) {
              return QVariant(r.pagamento.pagatoSiNo ? QStringLiteral("Si") : QStringLiteral("No"));
          },
          Qt::AlignCenter, rosa},
         {QStringLiteral("Targa"),
          [this](const Riga&) { return QVariant(m_mezzo ? m_mezzo->targa : QString()); }},
         {QStringLiteral("Modello"),
          [this](const Riga&) { return QVariant(m_mezzo ? m_mezzo->modello : QString()); }},
         {QStringLiteral("Marca"),
          [this](const Riga&) { return QVariant(m_mezzo ? m_mezzo->marca : QString()); }}},
        this);
    m_griglia = new QTableView;
    m_griglia->setObjectName(QStringLiteral("grigliaPagamenti"));
    m_griglia->setModel(m_modello);
    m_griglia->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_griglia->setSelectionMode(QAbstractItemView::SingleSelection);
    m_griglia->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_griglia->verticalHeader()->hide();
    // Emplaced only after m_griglia exists and has its model, because the button is placed on that
    // view.
    m_cancella.emplace(m_griglia, QStringLiteral("X"), QStringLiteral("cancellaRetta"),
                       QStringLiteral("Cancella Retta"), 24);
    m_griglia->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_griglia->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(m_griglia, 1);

    auto* riscossione = new QHBoxLayout;
    auto* conferma = pulsante(QStringLiteral("Conferma &Pagamento"), "confermaPagamento");
    m_stampaRicevuta = new QCheckBox(QStringLiteral("Stampa &Ricevuta"));
    m_stampaRicevuta->setObjectName(QStringLiteral("stampaRicevutaPagamento"));
    m_stampaRicevuta->setChecked(true);
    auto* annulla = pulsante(QStringLiteral("&Annulla Pagamento"), "annullaPagamento");
    riscossione->addWidget(conferma);
    riscossione->addWidget(m_stampaRicevuta);
    riscossione->addStretch();
    riscossione->addWidget(annulla);
    layout->addLayout(riscossione);

    auto* stampe = new QHBoxLayout;
    auto* ricevuta = pulsante(QStringLiteral("Stampa Ric&evuta "), "stampaRicevuta");
    auto* lista = pulsante(QStringLiteral("Stampa &Lista"), "stampaLista");
    auto* cartacea = pulsante(QStringLiteral("Fattura &Cartacea"), "fatturaCartacea");
    auto* elettronica = pulsante(QStringLiteral("Fattura Elettro&nica"), "fatturaElettronica");
    m_scorporo = new QCheckBox(QStringLiteral("Scorporo &Iva"));
    m_scorporo->setObjectName(QStringLiteral("scorporoIva"));
    auto* chiudi = pulsante(QStringLiteral("C&hiudi"), "chiudi");
    for (QWidget* w : std::initializer_list<QWidget*>{ricevuta, lista, cartacea, elettronica, m_scorporo})
        stampe->addWidget(w);
    stampe->addStretch();
    stampe->addWidget(chiudi);
    layout->addLayout(stampe);

    // A double click toggles the row's choice through scegli.
    connect(m_griglia, &QTableView::doubleClicked, this, [this](const QModelIndex& i) { scegli(i.row()); });
    // The delete button follows the current row.
    connect(m_griglia->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &Pagamenti_rette::mostraCancella);
    connect(conferma, &QPushButton::clicked, this, &Pagamenti_rette::confermaPagamento);
    connect(annulla, &QPushButton::clicked, this, &Pagamenti_rette::annullaPagamento);
    connect(ricevuta, &QPushButton::clicked, this, &Pagamenti_rette::stampaRicevuta);
    connect(lista, &QPushButton::clicked, this, &Pagamenti_rette::stampaLista);
    connect(cartacea, &QPushButton::clicked, this, &Pagamenti_rette::fatturaCartacea);
    connect(elettronica, &QPushButton::clicked, this, &Pagamenti_rette::fatturaElettronica);
    connect(chiudi, &QPushButton::clicked, this, &QDialog::reject);
    resize(820, 480);
    // Runs last, once every widget and connection exists, so the first load fills the labels and
    // the grid.
    ricarica();
    m_griglia->setFocus();
}

const std::vector<Riga>& Pagamenti_rette::righe() const {
    return m_modello->righe();
}

// If the archive throws, the error is shown and the remaining steps still run with whatever was
// loaded before the throw. m_mezzo keeps its earlier value if its own query failed, and the grid
// ends up empty.
void Pagamenti_rette::ricarica() {
    std::vector<Riga> righe;
    try {
        m_mezzo = abbonamenti_sql::mezzo(m_programma.archivio, m_idMezzo);
        // Cleared before the lookup, so a missing vehicle or customer leaves an empty title
        // instead of the previous name.
        m_cliente.clear();
        if (m_mezzo)
            if (const auto c = clienti_sql::cliente(m_programma.archivio, m_mezzo->idCliente))
                m_cliente = c->nome;
        for (const auto& p : pagamenti_rette_sql::diMezzo(m_programma.archivio, m_idMezzo))
            righe.push_back({p, false, p.stampata});
    } catch (const ErroreArchivio& e) {
        m_programma.mostraErrore(e);
    }
    m_titolo->setText(m_cliente);
    const QDate oggi = m_programma.orologio.oggi();
    m_scadenza->setText(m_mezzo ? QStringLiteral("%1 - Prossima scadenza: %2")
                                      .arg(m_mezzo->descrizione(), testoData(m_mezzo->scadenza))
                                : QString());
    // A delay is shown only for a vehicle that is inEssere and has a valid due date strictly
    // before today. For example, a due date ten days before today gives "Ritardo Pagamento gg:
    // 10", while a due date of today shows nothing.
    const bool ritardo =
        m_mezzo && m_mezzo->inEssere && m_mezzo->scadenza.isValid() && m_mezzo->scadenza < oggi;
    m_ritardo->setText(
        ritardo ? QStringLiteral("Ritardo Pagamento gg: %1").arg(m_mezzo->scadenza.daysTo(oggi)) : QString());
    // The button's click handler captures a row index, so it is removed before the rows are
    // replaced.
    m_cancella->togli();
    m_modello->imposta(std::move(righe));
}

void Pagamenti_rette::mostraCancella() {
    // The row is -1 when there is no current index. A connection is made only when sposta returns
    // a button, and it captures riga by value.
    const int riga = m_griglia->currentIndex().row();
    if (QPushButton* p = m_cancella->sposta(m_modello->index(riga, 7)))
        connect(p, &QPushButton::clicked, this, [this, riga] { eliminaRiga(riga); });
}

// Works on a copy of the rows and puts them back through imposta. Indices outside the rows are
// ignored.
void Pagamenti_rette::scegli(int indice) {
    std::vector<Riga> righe = m_modello->righe();
    if (indice < 0 || indice >= int(righe.size())) return;
    Riga& r = righe[size_t(indice)];
    // Only choosing a printed row asks for confirmation; clearing a choice never asks. Answering
    // anything but Si leaves the row unchosen. Si removes the star on screen only, and nothing is
    // written to the archive.
    if (!r.scelta && r.segnoStampata) {
        if (m_programma.messaggi.chiedi(prodotto(),
                                        QStringLiteral("\nAttenzione! Voce già Stampata! Vuoi ristamparla?"),
                                        ServizioMessaggi::Icona::Domanda) != ServizioMessaggi::Risposta::Si)
            return;
        r.segnoStampata = false;
    }
    r.scelta = !r.scelta;
    m_cancella->togli();
    m_modello->imposta(std::move(righe));
    // Selects the toggled row again after the rows have been replaced.
    m_griglia->selectRow(indice);
}

// Takes the fee for the vehicle's current due date. The receipt checkbox decides whether a receipt
// is printed, and the dialog reloads only when conferma returns true.
void Pagamenti_rette::confermaPagamento() {
    if (!m_mezzo) return;
    if (incasso_retta::conferma(m_programma, m_ricevute, prodotto(), QString(), m_idMezzo, m_mezzo->scadenza,
                                m_stampaRicevuta->isChecked()))
        ricarica();
}

void Pagamenti_rette::annullaPagamento() {
    if (!m_mezzo) return;
    // With no rows shown, the user gets an information message and incasso_retta::annulla is not
    // called.
    if (m_modello->righe().empty()) {
        m_programma.messaggi.avvisa(m_programma.titolo(), pagamenti_rette::kNessunPagamento,
                                    ServizioMessaggi::Icona::Informazione);
        return;
    }
    if (incasso_retta::annulla(m_programma, m_idMezzo, m_mezzo->scadenza)) ricarica();
}

// The row pointer is re-read from the model, so a stale index simply returns.
void Pagamenti_rette::eliminaRiga(int indice) {
    const Riga* r = m_modello->riga(indice);
    if (!r) return;
    // The row's mark is added to the question, so a chosen row ends with "X" and a printed one
    // with "*".
    if (m_programma.messaggi.chiedi(m_programma.titolo(),
                                    QStringLiteral("SEI SICURO DI VOLERLA ELIMINARE  ? ") + segno(*r),
                                    ServizioMessaggi::Icona::Domanda) != ServizioMessaggi::Risposta::Si)
        return;
    // Administrator consent is asked after the user has agreed, with a description that names the
    // payment id and the vehicle id.
    if (!consensoAmministratore(
            m_programma,
            QStringLiteral("Eliminazione del pagamento %1 (veicolo %2)").arg(r->pagamento.id).arg(m_idMezzo)))
        return;
    try {
        const auto esito = pagamenti_rette::elimina(m_programma.archivio, r->pagamento.id);
        // A refusal comes back as text rather than an exception and is shown as a warning.
        if (!esito.rifiuto.isEmpty())
            m_programma.messaggi.avvisa(m_programma.titolo(), esito.rifiuto, ServizioMessaggi::Icona::Avviso);
    } catch (const ErroreArchivio& e) {
        m_programma.mostraErrore(e);
    }
    // Reloads even after a refusal or an archive error, so the grid matches the archive.
    ricarica();
}

// Does nothing when there are no rows or no vehicle. Every receipt line carries the same customer
// name and vehicle. Printing does not reload, so the stars shown stay as they were.
void Pagamenti_rette::stampa(const std::vector<Riga>& righe) {
    if (righe.empty() || !m_mezzo) return;
    if (m_programma.messaggi.chiedi(m_programma.titolo(), QStringLiteral("CONFERMI LA STAMPA  ? "),
                                    ServizioMessaggi::Icona::Domanda) != ServizioMessaggi::Risposta::Si)
        return;
    std::vector<ricevute_abbonati::RigaPagamento> ricevute;
    for (const Riga& r : righe) ricevute.push_back({m_cliente, *m_mezzo, r.pagamento});
    try {
        m_ricevute.stampa(
            ricevute_abbonati::pagamento(stileRicevuteAbbonati(m_programma.archivio), ricevute));
    } catch (const ErroreArchivio& e) {
        m_programma.mostraErrore(e);
    }
}

// Prints only the current row, whether it is chosen or not. With no current row, riga gives null
// and nothing is printed.
void Pagamenti_rette::stampaRicevuta() {
    if (const Riga* r = m_modello->riga(m_griglia->currentIndex().row())) stampa({*r});
}

// Prints every row shown, whether it is chosen or not.
void Pagamenti_rette::stampaLista() {
    stampa(m_modello->righe());
}

// Copies the chosen rows in grid order.
std::vector<Riga> Pagamenti_rette::scelte() const {
    std::vector<Riga> scelte;
    for (const Riga& r : m_modello->righe())
        if (r.scelta) scelte.push_back(r);
    return scelte;
}

void Pagamenti_rette::nonDisponibile(const QString& quale) {
    m_programma.messaggi.avvisa(
        m_programma.titolo(),
        QStringLiteral("%1: FUNZIONE NON ANCORA DISPONIBILE IN QUESTA VERSIONE DEL PROGRAMMA.")
            .arg(quale.toUpper()),
        ServizioMessaggi::Icona::Informazione);
}

// With no chosen rows it returns silently. Unlike the electronic invoice it does not need m_mezzo,
// because only payment ids are passed.
void Pagamenti_rette::fatturaCartacea() {
    const auto righe = scelte();
    if (righe.empty()) return;
    // An empty callback shows the "not available" notice instead.
    if (!m_fatturazione.cartacea) {
        nonDisponibile(QStringLiteral("Fattura Cartacea"));
        return;
    }
    std::vector<qint64> id;
    for (const Riga& r : righe) id.push_back(r.pagamento.id);
    // the invoice marks the payments printed in the transaction that archives it
    if (m_fatturazione.cartacea(id)) ricarica();
}

void Pagamenti_rette::fatturaElettronica() {
    const auto righe = scelte();
    // Needs m_mezzo because each invoice line is built from the payment and the vehicle, with VAT
    // split out when Scorporo Iva is checked.
    if (righe.empty() || !m_mezzo) return;
    if (!m_fatturazione.elettronica) {
        nonDisponibile(QStringLiteral("Fattura Elettronica"));
        return;
    }
    std::vector<abbonati::RigaFattura> fattura;
    for (const Riga& r : righe)
        fattura.push_back(abbonati::rigaFattura(r.pagamento, *m_mezzo, m_scorporo->isChecked()));
    // the invoice marks them in the transaction that takes its numbers
    if (m_fatturazione.elettronica(fattura)) ricarica();
}
