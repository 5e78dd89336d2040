/*
 * Builds a form dialog that adds one vehicle to a given client's subscription. The start date and
 * the period combo drive the expiry field through ricalcolaScadenza, and the plate is checked
 * against the archive when its editing ends. salva checks the required fields in order and builds
 * an abbonati::Mezzo. It then stores the vehicle through pagamenti_rette::inserisciVeicolo, with
 * an advance payment when the box is ticked, keeps the stored vehicle in m_salvato, prints the
 * advance receipt if one was recorded, and closes with accept.
 */
#include "subscribers/Veicoli.h"

#include "archivio/errore_archivio.h"
#include "common/CasellaImporto.h"
#include "common/SceltaData.h"
#include "common/date_italiane.h"
#include "common/etichette.h"
#include "common/messaggi.h"
#include "common/orologio.h"
#include "parking/ingresso.h"
#include "printing/ServizioRicevute.h"
#include "printing/ricevute_abbonati.h"
#include "shell/programma.h"
#include "subscribers/Lista_Auto.h"
#include "subscribers/abbonamenti_sql.h"
#include "subscribers/pagamenti_rette.h"
#include "subscribers/stile_ricevute_abbonati.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Typed in capitals, as the plate, brand and model are stored.
void maiuscole(QLineEdit* casella) {
    // textEdited fires only for user edits, not for setText, so this handler does not re-trigger
    // itself.
    QObject::connect(casella, &QLineEdit::textEdited, casella, [casella](const QString& testo) {
        const int cursore = casella->cursorPosition();
        // setText moves the cursor to the end, so the position saved before is restored to let
        // typing continue mid-word.
        casella->setText(testo.toUpper());
        casella->setCursorPosition(cursore);
    });
}

QWidget* conPulsante(QWidget* casella, QPushButton* pulsante) {
    auto* riga = new QWidget;
    auto* layout = new QHBoxLayout(riga);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(casella, 1);
    pulsante->setAutoDefault(false);
    // With no focus, Tab moves between the input fields and skips the list buttons.
    pulsante->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(pulsante);
    return riga;
}

QLineEdit* casellaData(const char* nome) {
    auto* c = new QLineEdit;
    c->setObjectName(QString::fromLatin1(nome));
    // Ten characters are exactly the length of "gg/mm/aaaa".
    c->setMaxLength(10);
    c->setPlaceholderText(QStringLiteral("gg/mm/aaaa"));
    // The validator only restricts which characters can be typed; whether they form a real date is
    // decided later by leggiData.
    c->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9/ ]*")), c));
    return c;
}

}  // namespace

Veicoli::Veicoli(Programma& programma, ServizioRicevute& ricevute, qint64 idCliente, const QString& cliente,
                 QWidget* genitore)
    : QDialog(genitore),
      m_programma(programma),
      m_ricevute(ricevute),
      m_idCliente(idCliente),
      m_cliente(cliente) {
    setWindowTitle(QStringLiteral("Veicolo"));
    auto* layout = new QVBoxLayout(this);
    auto* titolo = new QLabel(QStringLiteral("[Veicolo di %1]").arg(cliente));
    titolo->setObjectName(QStringLiteral("titoloVeicolo"));
    QFont grande = titolo->font();
    grande.setBold(true);
    grande.setPointSize(grande.pointSize() + 2);
    titolo->setFont(grande);
    layout->addWidget(titolo);

    m_tipo = new QComboBox;
    m_tipo->setObjectName(QStringLiteral("tipoVeicolo"));
    m_tipo->setEditable(true);
    // The empty first entry makes the type start blank, and salva refuses a blank type.
    m_tipo->addItem(QString());
    try {
        m_tipo->addItems(abbonamenti_sql::tipiMezzo(programma.archivio));
    } catch (const ErroreArchivio& e) {
        programma.mostraErrore(e);
    }
    m_marca = new QLineEdit;
    m_marca->setObjectName(QStringLiteral("marca"));
    m_modello = new QLineEdit;
    m_modello->setObjectName(QStringLiteral("modello"));
    for (QLineEdit* c : {m_marca, m_modello}) c->setMaxLength(25);
    m_dimensioni = new QComboBox;
    m_dimensioni->setObjectName(QStringLiteral("dimensioni"));
    // The list's position is stored: salva saves the index plus one, so the first entry becomes
    // tipologia 1.
    m_dimensioni->addItems(abbonati::testiTipologia());
    m_targa = new QLineEdit;
    m_targa->setObjectName(QStringLiteral("targa"));
    m_targa->setMaxLength(9);
    m_prezzo = new CasellaImporto;
    m_prezzo->setObjectName(QStringLiteral("prezzo"));
    m_periodo = new QComboBox;
    m_periodo->setObjectName(QStringLiteral("tipoAbbonamento"));
    // Each entry stores its period code, 0 to 5, as item data, and ricalcolaScadenza and salva
    // read it back through currentData.
    for (int c = 0; c < 6; ++c) m_periodo->addItem(periodi::nome(*periodi::daCodice(c)), c);
    m_inizio = casellaData("dataInizio");
    // The start defaults to today, so the expiry can be computed as soon as the form opens.
    m_inizio->setText(date_italiane::formatoData(programma.orologio.oggi()));
    m_scadenza = casellaData("scadenza");
    m_ubicazione = new QLineEdit;
    m_ubicazione->setObjectName(QStringLiteral("ubicazione"));
    m_ubicazione->setMaxLength(30);
    for (QLineEdit* c : {m_marca, m_modello, m_targa, m_ubicazione}) maiuscole(c);
    m_anticipato = new QCheckBox(QStringLiteral("Pagamento &anticipato"));
    m_anticipato->setObjectName(QStringLiteral("pagamentoAnticipato"));

    auto* marche = new QPushButton(QStringLiteral("..."));
    marche->setToolTip(QStringLiteral("Lista delle marche"));
    auto* modelli = new QPushButton(QStringLiteral("..."));
    modelli->setToolTip(QStringLiteral("Lista dei modelli della marca"));
    auto* calendario = new QPushButton(QStringLiteral("..."));
    calendario->setToolTip(QStringLiteral("Scegli la data di inizio"));

    auto* campi = new QFormLayout;
    campi->addRow(etichettaPer(QStringLiteral("&Tipo Veicolo"), m_tipo), m_tipo);
    campi->addRow(etichettaPer(QStringLiteral("&Marca"), m_marca), conPulsante(m_marca, marche));
    campi->addRow(etichettaPer(QStringLiteral("M&odello"), m_modello), conPulsante(m_modello, modelli));
    campi->addRow(etichettaPer(QStringLiteral("&Dimensioni"), m_dimensioni), m_dimensioni);
    campi->addRow(etichettaPer(QStringLiteral("Tar&ga"), m_targa), m_targa);
    campi->addRow(etichettaPer(QStringLiteral("&Prezzo"), m_prezzo), m_prezzo);
    campi->addRow(etichettaPer(QStringLiteral("Tipo A&bbonamento"), m_periodo), m_periodo);
    campi->addRow(etichettaPer(QStringLiteral("Data &Inizio"), m_inizio), conPulsante(m_inizio, calendario));
    campi->addRow(etichettaPer(QStringLiteral("S&cadenza"), m_scadenza), m_scadenza);
    campi->addRow(etichettaPer(QStringLiteral("&Ubicazione"), m_ubicazione), m_ubicazione);
    campi->addRow(QString(), m_anticipato);
    layout->addLayout(campi);

    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch();
    auto* salva = new QPushButton(QStringLiteral("&Salva"));
    salva->setObjectName(QStringLiteral("salvaVeicolo"));
    auto* chiudi = new QPushButton(QStringLiteral("C&hiudi"));
    for (QPushButton* p : {salva, chiudi}) {
        p->setAutoDefault(false);
        pulsanti->addWidget(p);
    }
    layout->addLayout(pulsanti);

    invioPassaAvanti({m_tipo, m_marca, m_modello, m_dimensioni, m_targa, m_prezzo, m_periodo, m_inizio,
                      m_scadenza, m_ubicazione});
    impostaComportamentoCaselle(this);
    connect(salva, &QPushButton::clicked, this, &Veicoli::salva);
    connect(chiudi, &QPushButton::clicked, this, &QDialog::reject);
    connect(marche, &QPushButton::clicked, this, [this] {
        const QString scelta = Lista_Auto::scegli(m_programma, QString(), false, this);
        // An empty result, such as a cancelled list, leaves the brand as typed.
        if (!scelta.isEmpty()) m_marca->setText(scelta);
    });
    connect(modelli, &QPushButton::clicked, this, [this] {
        // The brand typed so far, trimmed, is passed along with the request, and an empty choice
        // leaves the model unchanged.
        const QString scelta = Lista_Auto::scegli(m_programma, m_marca->text().trimmed(), true, this);
        if (!scelta.isEmpty()) m_modello->setText(scelta);
    });
    connect(calendario, &QPushButton::clicked, this, [this] {
        // An unreadable start date is handed to the picker as an invalid date.
        const QDate inizio = date_italiane::leggiData(m_inizio->text()).value_or(QDate());
        if (const auto giorno = SceltaData::scegli(this, inizio, m_programma.orologio.oggi())) {
            m_inizio->setText(date_italiane::formatoData(*giorno));
            ricalcolaScadenza();
        }
    });
    connect(m_inizio, &QLineEdit::editingFinished, this, &Veicoli::ricalcolaScadenza);
    connect(m_periodo, &QComboBox::currentIndexChanged, this, [this] {
        // The expiry is recomputed on a period change only when a start date has been typed.
        if (!m_inizio->text().trimmed().isEmpty()) ricalcolaScadenza();
    });
    connect(m_tipo->lineEdit(), &QLineEdit::editingFinished, this,
            [this] { m_tipo->setEditText(ingresso::maiuscoleIniziali(m_tipo->currentText().trimmed())); });
    connect(m_targa, &QLineEdit::editingFinished, this, &Veicoli::controllaTarga);
    ricalcolaScadenza();
    m_tipo->setFocus();
}

void Veicoli::ricalcolaScadenza() {
    const auto inizio = date_italiane::leggiData(m_inizio->text().trimmed());
    const auto periodo = periodi::daCodice(m_periodo->currentData().toInt());
    // If the start date or the period cannot be read, the expiry box keeps its previous text.
    if (inizio && periodo)
        m_scadenza->setText(date_italiane::formatoData(abbonati::scadenzaIniziale(*inizio, *periodo)));
}

void Veicoli::controllaTarga() {
    const QString targa = m_targa->text().trimmed();
    // editingFinished also fires when focus leaves without a change. The modified flag, cleared
    // before the query, makes each edit of the plate warn at most once.
    if (targa.isEmpty() || !m_targa->isModified()) return;
    m_targa->setModified(false);
    try {
        if (!abbonamenti_sql::targaPresente(m_programma.archivio, targa)) return;
    } catch (const ErroreArchivio& e) {
        m_programma.mostraErrore(e);
        return;
    }
    m_programma.messaggi.avvisa(
        QStringLiteral("Doplicato"),
        QStringLiteral("ATTENZIONE!! un veicolo con questa targa Già è in archivio!!"),
        ServizioMessaggi::Icona::Avviso);
    // after the focus change under way, so that it stays on the plate
    QTimer::singleShot(0, m_targa, [this] { m_targa->setFocus(); });
}

// Always returns false; salva returns right after calling it, so the first missing field stops the
// save and receives focus.
bool Veicoli::rifiuta(QWidget* casella) {
    m_programma.messaggi.avvisa(QStringLiteral("Controllo dati"), abbonati::kCampoDaRiempire,
                                ServizioMessaggi::Icona::Avviso);
    casella->setFocus();
    return false;
}

void Veicoli::salva() {
    // Required fields are checked in form order: type, plate, price, start date. Brand, model and
    // location may stay empty.
    if (m_tipo->currentText().trimmed().isEmpty()) {
        rifiuta(m_tipo);
        return;
    }
    if (m_targa->text().trimmed().isEmpty()) {
        rifiuta(m_targa);
        return;
    }
    const auto prezzo = abbonati::leggiPrezzo(m_prezzo->text());
    if (!prezzo) {
        rifiuta(m_prezzo);
        return;
    }
    const auto inizio = date_italiane::leggiData(m_inizio->text().trimmed());
    if (!inizio) {
        rifiuta(m_inizio);
        return;
    }
    const auto periodo = *periodi::daCodice(m_periodo->currentData().toInt());
    // The expiry is recomputed from the start date and period, replacing anything typed into the
    // expiry box.
    m_scadenza->setText(date_italiane::formatoData(abbonati::scadenzaIniziale(*inizio, periodo)));
    abbonati::Mezzo m;
    m.idCliente = m_idCliente;
    m.tipoMezzo = ingresso::maiuscoleIniziali(m_tipo->currentText().trimmed());
    m.marca = m_marca->text().trimmed();
    m.modello = m_modello->text().trimmed();
    // For example, the third size entry, index 2, is stored as tipologia 3.
    m.tipologia = m_dimensioni->currentIndex() + 1;
    m.targa = m_targa->text().trimmed();
    m.prezzo = *prezzo;
    m.inizio = *inizio;
    m.scadenza = abbonati::scadenzaIniziale(*inizio, periodo);
    // The period code is stored as text, for example code 2 becomes "2".
    m.codicePeriodo = QString::number(periodi::codice(periodo));
    m.ubicazione = m_ubicazione->text().trimmed();
    const bool anticipato = m_anticipato->isChecked();
    std::optional<pagamenti_rette::NuovoVeicolo> nuovo;
    try {
        nuovo = pagamenti_rette::inserisciVeicolo(m_programma.archivio, m, anticipato,
                                                  m_programma.orologio.adesso());
    } catch (const ErroreArchivio& e) {
        // After an archive error the dialog stays open with its data, so the user can try to save
        // again.
        m_programma.mostraErrore(e);
        return;
    }
    // The vehicle kept is the one returned by the insert, not the local m built above.
    m_salvato = nuovo->mezzo;
    // printed once saved: a failure here leaves the vehicle and its payment recorded
    if (nuovo->anticipo) {
        try {
            m_ricevute.stampa(ricevute_abbonati::anticipo(stileRicevuteAbbonati(m_programma.archivio),
                                                          m_programma.orologio.oggi(), m_cliente,
                                                          nuovo->mezzo));
        } catch (const ErroreArchivio& e) {
            m_programma.mostraErrore(e);
        }
    }
    // The dialog closes as accepted even when the receipt print failed, since the vehicle is
    // already stored.
    accept();
}
