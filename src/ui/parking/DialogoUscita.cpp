/*
 * Builds the exit dialog of one stay from an uscita::Proposta. It has a header coloured by kind,
 * the exit and paid checks, amount and copies, a foldable price working and a paid-before line.
 * Daily, night and agreement stays also get the days box, and custom stays the auxiliary days box.
 * Editing signals keep three derived views in step: aggiornaTotale (amount times days),
 * aggiornaPagatoPrima (already paid and still to pay) and aggiornaConteggio (the working, and the
 * engine's amount beside an overridden one). The event filter gives Enter and Escape their own
 * meaning in the amount, copies and days fields, and the caller reads scelte and copie after exec.
 */
#include "parking/DialogoUscita.h"

#include "common/CasellaImporto.h"
#include "parking/VistaConteggio.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Gives the header background and text colour for each kind; any other kind gets no extra style
// and keeps the default look.
QString coloreIntestazione(uscita::Genere g) {
    switch (g) {
        case uscita::Genere::Notturno:
            return QStringLiteral("background: #00008b; color: white;");
        case uscita::Genere::Giornaliero:
            return QStringLiteral("background: #e0ffff; color: black;");
        case uscita::Genere::Convenzione:
            return QStringLiteral("background: yellow; color: black;");
        case uscita::Genere::Personalizzato:
            return QStringLiteral("background: #d3d3d3; color: black;");
        default:
            return QString();
    }
}

}  // namespace

DialogoUscita::DialogoUscita(const QString& veicolo, const uscita::Proposta& p, int copie,
                             bool importoBloccato, QWidget* genitore, CalcoloConteggio calcolo)
    : QDialog(genitore), m_proposta(p), m_calcolo(std::move(calcolo)) {
    setWindowTitle(QStringLiteral("Uscito/Pagato"));
    auto* layout = new QVBoxLayout(this);
    auto* intestazione = new QLabel(veicolo);
    intestazione->setObjectName(QStringLiteral("intestazione"));
    intestazione->setAlignment(Qt::AlignCenter);
    intestazione->setStyleSheet(
        QStringLiteral("QLabel { font-size: 14pt; font-weight: bold; padding: 6px; %1 }")
            .arg(coloreIntestazione(p.genere)));
    layout->addWidget(intestazione);

    auto* spunte = new QHBoxLayout;
    m_uscito = new QCheckBox(QStringLiteral("Uscito"));
    m_uscito->setObjectName(QStringLiteral("uscito"));
    m_uscito->setChecked(p.uscito);
    m_pagato = new QCheckBox(QStringLiteral("Pagato"));
    m_pagato->setObjectName(QStringLiteral("pagato"));
    m_pagato->setChecked(p.pagato);
    m_entrambi = new QPushButton(QStringLiteral("+"));
    m_entrambi->setObjectName(QStringLiteral("entrambi"));
    // The "+" button works only for custom stays.
    m_entrambi->setEnabled(p.genere == uscita::Genere::Personalizzato);
    // Not auto-default, so it never becomes the default button and Enter never flips the checks.
    m_entrambi->setAutoDefault(false);
    m_entrambi->setMaximumWidth(30);
    spunte->addWidget(m_uscito);
    spunte->addWidget(m_pagato);
    spunte->addWidget(m_entrambi);
    spunte->addStretch();
    layout->addLayout(spunte);

    auto* modulo = new QGridLayout;
    auto* etichettaImporto = new QLabel(QStringLiteral("Importo "));
    m_importo = new CasellaImporto;
    m_importo->setObjectName(QStringLiteral("importo"));
    m_importo->impostaImporto(p.importo);
    // The amount is read-only when the proposal forbids changes or when the caller blocks the
    // amount.
    m_importo->setReadOnly(!p.importoModificabile || importoBloccato);
    etichettaImporto->setVisible(p.importoVisibile);
    etichettaImporto->setBuddy(m_importo);
    m_importo->setVisible(p.importoVisibile);
    // Copies takes one character, a digit or a space; copie trims it, so a space or an empty box
    // reads 0.
    m_copie = new QLineEdit(QString::number(copie));
    m_copie->setObjectName(QStringLiteral("copie"));
    m_copie->setMaxLength(1);
    m_copie->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9 ]?")), m_copie));
    m_copie->setMaximumWidth(40);
    modulo->addWidget(etichettaImporto, 0, 0);
    modulo->addWidget(m_importo, 0, 1);
    auto* etichettaCopie = new QLabel(QStringLiteral("N. Copie:"));
    etichettaCopie->setBuddy(m_copie);
    modulo->addWidget(etichettaCopie, 0, 2);
    modulo->addWidget(m_copie, 0, 3);
    m_tariffa = new QLabel;
    m_tariffa->setObjectName(QStringLiteral("tariffa"));
    m_tariffa->setStyleSheet(QStringLiteral("QLabel { color: #555555; }"));
    // Hidden until aggiornaConteggio finds an amount typed over the engine's.
    m_tariffa->hide();
    modulo->addWidget(m_tariffa, 1, 1);
    layout->addLayout(modulo);

    // the working under the amount, folded: F2 opens and closes it
    m_apriDettaglio = new QToolButton;
    m_apriDettaglio->setObjectName(QStringLiteral("apriDettaglio"));
    m_apriDettaglio->setText(QStringLiteral("Dettaglio prezzo (F2)"));
    m_apriDettaglio->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_apriDettaglio->setArrowType(Qt::RightArrow);
    m_apriDettaglio->setCheckable(true);
    m_apriDettaglio->setAutoRaise(true);
    // With no focus it stays out of the tab order and out of the Enter handling; it is toggled by
    // mouse or F2.
    m_apriDettaglio->setFocusPolicy(Qt::NoFocus);
    m_dettaglio = new VistaConteggio;
    m_dettaglio->hide();
    layout->addWidget(m_apriDettaglio);
    layout->addWidget(m_dettaglio);
    connect(m_apriDettaglio, &QToolButton::toggled, this, [this](bool aperto) {
        m_apriDettaglio->setArrowType(aperto ? Qt::DownArrow : Qt::RightArrow);
        m_dettaglio->setVisible(aperto);
        adjustSize();
    });
    auto* f2 = new QShortcut(QKeySequence(Qt::Key_F2), this);
    // F2 toggles only while the button is visible, that is while there is a working to show.
    connect(f2, &QShortcut::activated, m_apriDettaglio, [this] {
        if (m_apriDettaglio->isVisible()) m_apriDettaglio->toggle();
    });
    m_pagatoPrima = new QLabel;
    m_pagatoPrima->setObjectName(QStringLiteral("pagatoPrima"));
    m_pagatoPrima->setStyleSheet(QStringLiteral("QLabel { font-size: 12pt; font-weight: bold; }"));
    // Shown only for stays paid before; aggiornaPagatoPrima fills its text.
    m_pagatoPrima->setVisible(p.pagatoPrima);
    layout->addWidget(m_pagatoPrima);

    const bool personalizzato = p.genere == uscita::Genere::Personalizzato;
    const bool conGiorni = p.genere == uscita::Genere::Giornaliero || p.genere == uscita::Genere::Notturno ||
                           p.genere == uscita::Genere::Convenzione;
    m_riquadroGiorni = new QGroupBox(p.titoloGiorni);
    auto* rigaGiorni = new QHBoxLayout(m_riquadroGiorni);
    m_giorni = new QLabel(p.testoGiorni);
    m_giorni->setObjectName(QStringLiteral("giorni"));
    m_moltiplica = new QCheckBox(QStringLiteral("OK"));
    m_moltiplica->setObjectName(QStringLiteral("moltiplicaGiorni"));
    // Multiplying by days starts checked; the operator can clear it only when the proposal allows
    // changing days.
    m_moltiplica->setChecked(true);
    m_moltiplica->setEnabled(p.giorniModificabili);
    rigaGiorni->addWidget(m_giorni);
    rigaGiorni->addWidget(m_moltiplica);
    m_riquadroGiorni->setVisible(conGiorni);
    layout->addWidget(m_riquadroGiorni);

    m_ausiliare = new QGroupBox(QStringLiteral("Ausiliare"));
    auto* aus = new QGridLayout(m_ausiliare);
    m_giorniN = new QCheckBox(QStringLiteral("Giorni N."));
    m_giorniN->setObjectName(QStringLiteral("giorniN"));
    m_giorniN->setChecked(p.giorniN);
    m_numeroGiorni = new QLineEdit(QString::number(p.giorni));
    m_numeroGiorni->setObjectName(QStringLiteral("numeroGiorni"));
    m_numeroGiorni->setMaxLength(2);
    m_numeroGiorni->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,2}")), m_numeroGiorni));
    m_totale = new QLineEdit;
    m_totale->setObjectName(QStringLiteral("totale"));
    m_totale->setReadOnly(true);
    aus->addWidget(m_giorniN, 0, 0);
    aus->addWidget(m_numeroGiorni, 0, 1);
    aus->addWidget(new QLabel(QStringLiteral("Importo Tot.")), 1, 0);
    aus->addWidget(m_totale, 1, 1);
    m_ausiliare->setVisible(personalizzato);
    // A blocked amount also freezes the auxiliary days, so the total cannot be changed through
    // them.
    if (importoBloccato) {
        m_numeroGiorni->setReadOnly(true);
        m_giorniN->setEnabled(false);
    }
    layout->addWidget(m_ausiliare);

    auto* pulsanti = new QHBoxLayout;
    m_conferma = new QPushButton(QStringLiteral("Conferma"));
    m_conferma->setObjectName(QStringLiteral("pulsanteConferma"));
    auto* chiudi = new QPushButton(QStringLiteral("Chiudi"));
    chiudi->setAutoDefault(false);
    pulsanti->addStretch();
    pulsanti->addWidget(m_conferma);
    pulsanti->addWidget(chiudi);
    layout->addLayout(pulsanti);

    connect(m_conferma, &QPushButton::clicked, this, &QDialog::accept);
    connect(chiudi, &QPushButton::clicked, this, &QDialog::reject);
    // Flips both checks together. If both are checked it clears both; otherwise it checks both, so
    // "out" alone becomes out and paid.
    connect(m_entrambi, &QPushButton::clicked, this, [this] {
        const bool entrambi = m_uscito->isChecked() && m_pagato->isChecked();
        m_uscito->setChecked(!entrambi);
        m_pagato->setChecked(!entrambi);
    });
    // Clearing "Giorni N." empties the days and total and sends focus back to the amount; checking
    // it changes nothing else.
    connect(m_giorniN, &QCheckBox::toggled, this, [this](bool si) {
        if (!si) {
            m_numeroGiorni->clear();
            m_totale->clear();
            m_importo->setFocus();
        }
    });
    // Typing in the days field checks "Giorni N." by itself, then recomputes the total.
    connect(m_numeroGiorni, &QLineEdit::textEdited, this, [this] {
        m_giorniN->setChecked(true);
        aggiornaTotale();
    });
    // A days field left at 0 or empty while "Giorni N." is checked is rewritten as 1.
    connect(m_numeroGiorni, &QLineEdit::editingFinished, this, [this] {
        if (m_numeroGiorni->text().toInt() == 0 && m_giorniN->isChecked())
            m_numeroGiorni->setText(QStringLiteral("1"));
        aggiornaTotale();
    });
    // The total follows only a finished amount edit, while the paid-before line and the working
    // follow every keystroke.
    connect(m_importo, &QLineEdit::editingFinished, this, &DialogoUscita::aggiornaTotale);
    connect(m_importo, &QLineEdit::textChanged, this, &DialogoUscita::aggiornaPagatoPrima);
    connect(m_importo, &QLineEdit::textChanged, this, &DialogoUscita::aggiornaConteggio);
    connect(m_moltiplica, &QCheckBox::toggled, this, &DialogoUscita::aggiornaConteggio);
    connect(m_giorniN, &QCheckBox::toggled, this, &DialogoUscita::aggiornaConteggio);
    connect(m_numeroGiorni, &QLineEdit::textChanged, this, &DialogoUscita::aggiornaConteggio);
    // The first fill, so every view matches the proposal before any edit. aggiornaTotale does
    // nothing unless "Giorni N." starts checked.
    aggiornaPagatoPrima();
    aggiornaConteggio();
    // Routes key presses in these three fields through eventFilter below.
    m_importo->installEventFilter(this);
    m_copie->installEventFilter(this);
    m_numeroGiorni->installEventFilter(this);
    aggiornaTotale();
    setMinimumWidth(380);
    // Focus goes to the amount when it can be edited, otherwise to Conferma.
    if (p.importoModificabile && !importoBloccato)
        m_importo->setFocus();
    else
        m_conferma->setFocus();
}

// Works only with "Giorni N." checked. An unreadable amount counts as zero and days below 1 count
// as 1: an amount of 5 with 3 days gives 15, and with an empty days field it gives 5.
void DialogoUscita::aggiornaTotale() {
    if (!m_giorniN->isChecked()) return;
    const auto importo = m_importo->importo().value_or(Importo());
    m_totale->setText((importo * std::max(1, m_numeroGiorni->text().toInt())).formatoMigliaia());
}

void DialogoUscita::aggiornaPagatoPrima() {
    if (!m_proposta.pagatoPrima) return;
    // Uses the typed amount, or the proposal's amount when the box holds no readable amount;
    // daPagare turns that price into what is left to pay.
    const Importo prezzo = m_importo->importo().value_or(m_proposta.importo);
    m_pagatoPrima->setText(
        QStringLiteral("Già pagato: %1   Da pagare: %2")
            .arg(m_proposta.giaPagato.formatoMigliaia(), m_proposta.daPagare(prezzo).formatoMigliaia()));
}

void DialogoUscita::aggiornaConteggio() {
    // With calcolo the working follows the current choices, and an empty result means they would
    // be refused. Without it the proposal's fixed working is used.
    const std::optional<Conteggio> conteggio = m_calcolo ? m_calcolo(scelte()) : m_proposta.conteggio;
    const bool daMostrare = conteggio && !conteggio->vuoto();
    m_apriDettaglio->setVisible(daMostrare);
    if (daMostrare)
        m_dettaglio->mostra(*conteggio);
    else
        m_dettaglio->svuota();
    // The working shows only when there is one and the toggle is open. The toggle keeps its state
    // while hidden, so it reappears already open.
    m_dettaglio->setVisible(daMostrare && m_apriDettaglio->isChecked());
    // an amount typed over the one the engine priced keeps the engine's beside it
    const auto scritto = m_importo->importo();
    // It counts as an override only when the engine priced the stay, shown by a non-empty working,
    // and a readable typed amount differs from the engine's amount.
    const bool sovrascritto = !m_proposta.conteggio.vuoto() && scritto && *scritto != m_proposta.importo;
    m_tariffa->setText(QStringLiteral("tariffa ") + m_proposta.importo.formatoMigliaia());
    // The note is also hidden whenever the amount box is hidden.
    m_tariffa->setVisible(sovrascritto && m_importo->isVisibleTo(this));
}

uscita::Scelte DialogoUscita::scelte() const {
    uscita::Scelte s;
    s.uscito = m_uscito->isChecked();
    s.pagato = m_pagato->isChecked();
    s.moltiplicaGiorni = m_moltiplica->isChecked();
    // An unreadable amount becomes a zero Importo, and an empty days field becomes 0, with no
    // raising to 1 here.
    s.importo = m_importo->importo().value_or(Importo());
    s.giorniN = m_giorniN->isChecked();
    s.giorni = m_numeroGiorni->text().toInt();
    return s;
}

int DialogoUscita::copie() const {
    return m_copie->text().trimmed().toInt();
}

bool DialogoUscita::eventFilter(QObject* oggetto, QEvent* evento) {
    if (evento->type() == QEvent::KeyPress) {
        const int tasto = static_cast<QKeyEvent*>(evento)->key();
        const bool invio = tasto == Qt::Key_Return || tasto == Qt::Key_Enter;
        // Enter in the amount moves to the days, after updating the total, when the auxiliary box
        // is visible and "Giorni N." is on; otherwise it confirms.
        if (invio && oggetto == m_importo) {
            if (m_giorniN->isChecked() && m_ausiliare->isVisible()) {
                aggiornaTotale();
                m_numeroGiorni->setFocus();
            } else {
                accept();
            }
            // Returning true consumes the key, so the default button does not also fire.
            return true;
        }
        if (invio && oggetto == m_copie) {
            accept();
            return true;
        }
        // Enter in the days field moves on to the next field instead of confirming.
        if (invio && oggetto == m_numeroGiorni) {
            focusNextChild();
            return true;
        }
        // Escape in the amount closes the dialog as rejected, and the key is consumed.
        if (tasto == Qt::Key_Escape && oggetto == m_importo) {
            reject();
            return true;
        }
    }
    // Every other event, and keys in other widgets, go the usual way.
    return QDialog::eventFilter(oggetto, evento);
}
