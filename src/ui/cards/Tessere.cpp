/*
 * Builds the prepaid-card window with three tabs: issuing cards over a list of all cards, the
 * top-ups of one card, and its spending. The issue tab checks the form in salvaTessera, writes
 * through tessere_prepagate::emetti and reloads the list with caricaElenco, which counts active
 * cards and reselects a row by id. The list's right-click menu toggles or deletes a card. The
 * other tabs find a card by code through tesseraAttiva; the top-up tab holds it in m_perRicariche
 * and rereads it in mostraRicariche on each refresh. Archive errors are caught and shown, and the
 * window stays open.
 */
#include "cards/Tessere.h"

#include "archivio/errore_archivio.h"
#include "cards/Ricarica_tessera.h"
#include "cards/prospetto_tessera.h"
#include "cards/tessere_prepagate.h"
#include "cards/tessere_sql.h"
#include "common/CasellaImporto.h"
#include "common/MenuDiRiga.h"
#include "common/PulsantiDialogo.h"
#include "common/SceltaData.h"
#include "common/date_italiane.h"
#include "common/etichette.h"
#include "common/griglia.h"
#include "common/messaggi.h"
#include "common/orologio.h"
#include "config/cartella_dati.h"
#include "parking/ingresso.h"
#include "printing/ServizioRicevute.h"
#include "shell/consenso_amministratore.h"
#include "shell/programma.h"
#include "subscribers/Lista_Anagrafica_Clienti.h"

#include <QBrush>
#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

using tessere::Movimento;
using tessere::Tessera;
using Icona = ServizioMessaggi::Icona;
// Right alignment used for the date, time and money columns and for the large totals.
const auto kDestra = Qt::AlignRight | Qt::AlignVCenter;
using tessere::kNessunaTessera;
using tessere::kTesseraAttiva;
// Prompt shown on the top-up and spending tabs whenever no card is loaded.
const QString kPassaLaTessera =
    QStringLiteral("Passare il lettore sulla tessera (o scriverne il codice) e premere Invio.");

// `larga`: the column that takes the room left (the others fit their content).
QTableView* griglia(QAbstractItemModel* modello, const char* nome, int larga) {
    return grigliaDiLettura(modello, nome, larga);
}

// A total under its heading, the figure large.
QLabel* riquadroTotale(const QString& titolo, const char* nome, QLayout* dove) {
    auto* riquadro = new QGroupBox(titolo);
    auto* dentro = new QVBoxLayout(riquadro);
    // The figure starts as the formatted zero amount until a card is loaded. The caller keeps the
    // returned label and sets its text later.
    auto* valore = new QLabel(Importo().formatoValuta());
    valore->setObjectName(QString::fromLatin1(nome));
    valore->setAlignment(kDestra);
    QFont f = valore->font();
    f.setBold(true);
    // Four points above the default size, so the total stands out from the grid beside it.
    f.setPointSize(f.pointSize() + 4);
    valore->setFont(f);
    dentro->addWidget(valore);
    dove->addWidget(riquadro);
    return valore;
}

// The row of a search by card code: label, box, "Cerca"; Enter in the box searches.
QLineEdit* rigaCerca(QBoxLayout* layout, const QString& testo, const char* nome, QWidget* contesto,
                     const std::function<void()>& cerca) {
    auto* riga = new QHBoxLayout;
    auto* casella = new QLineEdit;
    casella->setObjectName(QString::fromLatin1(nome));
    casella->setMaxLength(tessere::kLunghezzaCodice + 1);  // a disabled card's code has its "~"
    casella->setMaximumWidth(240);
    auto* bottone = pulsante(QStringLiteral("Cerca"), "pulsanteCerca");
    riga->addWidget(etichettaPer(testo, casella));
    riga->addWidget(casella);
    riga->addWidget(bottone);
    riga->addStretch();
    layout->addLayout(riga);
    // Enter in the box and the button run the same callback. Using contesto as receiver ends both
    // connections when that object is destroyed.
    QObject::connect(casella, &QLineEdit::returnPressed, contesto, cerca);
    QObject::connect(bottone, &QPushButton::clicked, contesto, cerca);
    return casella;
}

QVariant grigiaSeDisattiva(const Tessera& t, int ruolo) {
    // Only the text colour of inactive cards changes. The empty QVariant leaves every other role,
    // and active cards, to the model's default.
    if (ruolo == Qt::ForegroundRole && !t.attiva) return QBrush(Qt::gray);
    return {};
}

}  // namespace

Tessere::Tessere(Programma& programma, ServizioRicevute& stampa, QWidget* genitore)
    : QDialog(genitore), m_programma(programma), m_stampa(stampa) {
    setWindowTitle(QStringLiteral("Tessere Prepagate"));
    resize(1080, 700);
    auto* layout = new QVBoxLayout(this);
    m_schede = new QTabWidget;
    m_schede->setObjectName(QStringLiteral("schede"));
    // mostraScheda passes its Scheda value straight to setCurrentIndex, so the order in which
    // these tabs are added must match those values.
    m_schede->addTab(creaEmissione(), QStringLiteral("Emissione Nuova Tessera"));
    m_schede->addTab(creaRicariche(), QStringLiteral("Ricarica Tessera"));
    m_schede->addTab(creaSpese(), QStringLiteral("Spesa Tessera"));
    layout->addWidget(m_schede);
    auto* fondo = new QHBoxLayout;
    fondo->addStretch();
    auto* chiudi = pulsante(QStringLiteral("&Chiudi"), "pulsanteChiudi");
    fondo->addWidget(chiudi);
    layout->addLayout(fondo);
    connect(chiudi, &QPushButton::clicked, this, &QDialog::reject);
    impostaComportamentoCaselle(this);
    // The list is first loaded unfiltered, with an empty code. pulisciCampi then fills today's day
    // and time and leaves focus on the card code.
    caricaElenco(QString());
    pulisciCampi();
}

void Tessere::mostraScheda(Scheda scheda) {
    m_schede->setCurrentIndex(scheda);
    // Each tab's first field is its code box: the new card's code on the issue tab, the search
    // code on the other two.
    QLineEdit* primo = scheda == Emissione   ? m_codice
                       : scheda == Ricariche ? m_codiceRicariche
                                             : m_codiceSpese;
    primo->setFocus();
    primo->selectAll();  // the next card read replaces the last one
}

QWidget* Tessere::creaEmissione() {
    auto* pagina = new QWidget;
    auto* layout = new QVBoxLayout(pagina);
    auto* riquadro = new QGroupBox(QStringLiteral("Nuova Tessera"));
    auto* campi = new QGridLayout(riquadro);

    m_codice = new QLineEdit;
    m_codice->setObjectName(QStringLiteral("casellaCodice"));
    m_codice->setMaxLength(tessere::kLunghezzaCodice);
    m_codice->setPlaceholderText(QStringLiteral("passare il lettore o scrivere il codice"));
    m_cliente = new QLineEdit;
    m_cliente->setObjectName(QStringLiteral("casellaCliente"));
    m_cliente->setMaxLength(tessere::kLunghezzaCliente);
    m_codiceFiscale = new QLineEdit;
    m_codiceFiscale->setObjectName(QStringLiteral("casellaCodiceFiscale"));
    // Sixteen characters is the length of an Italian tax code. The same box also takes a phone
    // number when Cellulare is chosen.
    m_codiceFiscale->setMaxLength(16);
    m_dataEmissione = new QLineEdit;
    m_dataEmissione->setObjectName(QStringLiteral("dataEmissione"));
    m_dataEmissione->setMaxLength(10);
    m_oraEmissione = new QLineEdit;
    m_oraEmissione->setObjectName(QStringLiteral("oraEmissione"));
    m_oraEmissione->setMaxLength(5);
    m_importo = new CasellaImporto;
    m_importo->setObjectName(QStringLiteral("importoIniziale"));
    m_importo->setMaxLength(10);
    m_tipologia = new QComboBox;
    m_tipologia->setObjectName(QStringLiteral("tipologia"));
    // salvaTessera stores the combo's index as the card's tipologia, so these items must keep the
    // order tessere::tipologie gives.
    m_tipologia->addItems(tessere::tipologie());
    m_altro = new QLineEdit;
    m_altro->setObjectName(QStringLiteral("casellaAltro"));
    m_altro->setMaxLength(40);

    // which of the two the third box holds; the "+" fills it from a subscriber
    m_sceltaCodiceFiscale = new QRadioButton(QStringLiteral("Cod. &Fiscale"));
    m_sceltaCodiceFiscale->setObjectName(QStringLiteral("sceltaCodiceFiscale"));
    m_sceltaCellulare = new QRadioButton(QStringLiteral("Ce&llulare"));
    m_sceltaCellulare->setObjectName(QStringLiteral("sceltaCellulare"));
    // The group makes the two choices exclusive, so exactly one is checked once setChecked(true)
    // runs below.
    auto* gruppo = new QButtonGroup(pagina);
    gruppo->addButton(m_sceltaCodiceFiscale);
    gruppo->addButton(m_sceltaCellulare);
    m_sceltaCodiceFiscale->setChecked(true);
    auto* piu = pulsante(QStringLiteral("+"), "pulsanteAnagrafica");
    piu->setToolTip(QStringLiteral("Prendi nome e telefono da un abbonato"));
    piu->setFixedWidth(32);
    auto* calendario = pulsante(QStringLiteral("..."), "pulsanteCalendario");
    calendario->setToolTip(QStringLiteral("Scegli il giorno dal calendario"));
    calendario->setFixedWidth(32);
    // The choice buttons, "+" and "..." take no focus. Tab and Enter therefore move only between
    // the input fields.
    for (QWidget* w : {static_cast<QWidget*>(m_sceltaCodiceFiscale), static_cast<QWidget*>(m_sceltaCellulare),
                       static_cast<QWidget*>(piu), static_cast<QWidget*>(calendario)})
        w->setFocusPolicy(Qt::NoFocus);

    int riga = 0;
    // Puts the label in column 0, the field in column 1 and an optional side widget in column 2,
    // then advances to the next row.
    const auto aggiungi = [&](const QString& testo, QWidget* casella, QWidget* accanto = nullptr) {
        campi->addWidget(etichettaPer(testo, casella), riga, 0);
        campi->addWidget(casella, riga, 1);
        if (accanto) campi->addWidget(accanto, riga, 2, Qt::AlignLeft);
        ++riga;
    };
    aggiungi(QStringLiteral("Codice &Tessera:"), m_codice);
    aggiungi(QStringLiteral("C&liente:"), m_cliente, piu);
    auto* scelta = new QHBoxLayout;
    scelta->addWidget(m_sceltaCodiceFiscale);
    scelta->addWidget(m_sceltaCellulare);
    scelta->addStretch();
    // The radio row sits in column 1 with no label. It uses one grid row, so the third box lands
    // on the row after it.
    campi->addLayout(scelta, riga++, 1);
    aggiungi(QStringLiteral("Cod. Fiscale:"), m_codiceFiscale);
    // The label that aggiungi just created sits at (riga - 1, 0). It is kept so the toggle handler
    // can rename it.
    auto* etichettaTerzo = static_cast<QLabel*>(campi->itemAtPosition(riga - 1, 0)->widget());
    // Only m_sceltaCellulare is watched. In the exclusive group it toggles on every switch, with
    // true for phone and false for tax code, so one handler covers both.
    connect(m_sceltaCellulare, &QRadioButton::toggled, this, [this, etichettaTerzo](bool cellulare) {
        const QString testo = cellulare ? QStringLiteral("Cellulare") : QStringLiteral("Cod. Fiscale");
        etichettaTerzo->setText(testo + QLatin1Char(':'));
        m_codiceFiscale->setAccessibleName(testo);
    });
    aggiungi(QStringLiteral("&Data Emissione:"), m_dataEmissione, calendario);
    aggiungi(QStringLiteral("&Ora Emissione:"), m_oraEmissione);
    aggiungi(QStringLiteral("&Importo Iniziale:"), m_importo);
    aggiungi(QStringLiteral("&Pagamento:"), m_tipologia);
    aggiungi(QStringLiteral("&Note:"), m_altro);
    auto* salva = pulsante(QStringLiteral("&Salva Tessera"), "pulsanteSalvaTessera");
    campi->addWidget(salva, riga, 1, Qt::AlignLeft);
    // Column 3 takes the spare width, so the fields and side buttons stay packed to the left.
    campi->setColumnStretch(3, 1);
    campi->setColumnMinimumWidth(1, 280);
    layout->addWidget(riquadro);

    m_cerca =
        rigaCerca(layout, QStringLiteral("C&erca:"), "cercaCodice", this, [this] { cercaNellElenco(); });
    m_conteggio = new QLabel;
    m_conteggio->setObjectName(QStringLiteral("conteggioTessere"));
    layout->addWidget(m_conteggio);

    using Colonna = ModelloTabella<Tessera>::Colonna;
    // Ten columns, indices 0 to 9. All but the last grey out inactive cards through
    // grigiaSeDisattiva; the last, ID, is hidden below.
    m_elenco = new ModelloTabella<Tessera>(
        {Colonna{QStringLiteral("Bar Code"), [](const Tessera& t) { return QVariant(t.codice); },
                 Qt::AlignLeft | Qt::AlignVCenter, grigiaSeDisattiva},
         Colonna{QStringLiteral("Cliente"), [](const Tessera& t) { return QVariant(t.cliente); },
                 Qt::AlignLeft | Qt::AlignVCenter, grigiaSeDisattiva},
         Colonna{QStringLiteral("Cod.Fisc/Cell"),
                 [](const Tessera& t) { return QVariant(t.codiceFiscale.toUpper()); },
                 Qt::AlignLeft | Qt::AlignVCenter, grigiaSeDisattiva},
         Colonna{QStringLiteral("Data Emis."),
                 [](const Tessera& t) { return QVariant(date_italiane::formatoData(t.dataEmissione)); },
                 kDestra, grigiaSeDisattiva},
         Colonna{QStringLiteral("Ora E."), [](const Tessera& t) { return QVariant(t.oraEmissione); }, kDestra,
                 grigiaSeDisattiva},
         Colonna{QStringLiteral("Importo Res."),
                 [](const Tessera& t) { return QVariant(t.saldo.formatoSemplice()); }, kDestra,
                 grigiaSeDisattiva},
         Colonna{QStringLiteral("Tipologia"),
                 [](const Tessera& t) { return QVariant(tessere::testoTipologia(t.tipologia)); },
                 Qt::AlignLeft | Qt::AlignVCenter, grigiaSeDisattiva},
         Colonna{QStringLiteral("Altro"), [](const Tessera& t) { return QVariant(t.altro); },
                 Qt::AlignLeft | Qt::AlignVCenter, grigiaSeDisattiva},
         Colonna{QStringLiteral("Attiva"),
                 [](const Tessera& t) {
                     return QVariant(t.attiva ? QStringLiteral("Sì") : QStringLiteral("No"));
                 },
                 Qt::AlignCenter, grigiaSeDisattiva},
         Colonna{QStringLiteral("ID"), [](const Tessera& t) { return QVariant(t.id); }}},
        this);
    // Column 7, Altro, takes the room left over.
    m_grigliaElenco = griglia(m_elenco, "grigliaTessere", 7);
    // Hides column 9, the ID, which is not meant for the operator.
    m_grigliaElenco->setColumnHidden(9, true);
    m_grigliaElenco->setContextMenuPolicy(Qt::CustomContextMenu);
    m_grigliaElenco->setToolTip(QStringLiteral("Tasto destro: disattiva, riattiva o cancella la tessera"));
    layout->addWidget(m_grigliaElenco, 1);

    // Enter moves through these fields in order. Enter in m_altro, the last field, saves instead.
    invioPassaAvanti(
        {m_codice, m_cliente, m_codiceFiscale, m_dataEmissione, m_oraEmissione, m_importo, m_tipologia});
    connect(m_altro, &QLineEdit::returnPressed, this, &Tessere::salvaTessera);
    connect(salva, &QPushButton::clicked, this, &Tessere::salvaTessera);
    // Leaving the code field checks at once whether an active card already uses that code, before
    // the rest of the form is typed.
    connect(m_codice, &QLineEdit::editingFinished, this, &Tessere::controllaCodice);
    connect(m_cliente, &QLineEdit::editingFinished, this,
            [this] { m_cliente->setText(ingresso::maiuscoleIniziali(m_cliente->text())); });
    // setText moves the cursor to the end of the text. Restoring the saved position lets the
    // operator keep editing mid-text while letters turn upper case.
    connect(m_codiceFiscale, &QLineEdit::textEdited, this, [this](const QString& t) {
        const int cursore = m_codiceFiscale->cursorPosition();
        m_codiceFiscale->setText(t.toUpper());
        m_codiceFiscale->setCursorPosition(cursore);
    });
    connect(piu, &QPushButton::clicked, this, &Tessere::scegliAbbonato);
    connect(calendario, &QPushButton::clicked, this, &Tessere::scegliData);
    connect(m_grigliaElenco, &QWidget::customContextMenuRequested, this, &Tessere::menuElenco);
    offriMenuDiRiga(m_grigliaElenco, QStringLiteral("tessere"));
    return pagina;
}

QWidget* Tessere::creaRicariche() {
    auto* pagina = new QWidget;
    auto* layout = new QVBoxLayout(pagina);
    m_codiceRicariche = rigaCerca(layout, QStringLiteral("Cerca la &Tessera:"), "codiceRicariche", this,
                                  [this] { cercaRicariche(); });
    m_tesseraRicariche = new QLabel(kPassaLaTessera);
    m_tesseraRicariche->setObjectName(QStringLiteral("tesseraRicariche"));
    layout->addWidget(m_tesseraRicariche);
    using Colonna = ModelloTabella<Movimento>::Colonna;
    // Six columns; column 5 holds the movement ID and is hidden after the grid is built.
    m_ricariche = new ModelloTabella<Movimento>(
        {Colonna{QStringLiteral("Bar Code"), [](const Movimento& m) { return QVariant(m.codice); }},
         Colonna{QStringLiteral("Cliente"), [](const Movimento& m) { return QVariant(m.cliente); }},
         Colonna{QStringLiteral("Data Ricar."),
                 [](const Movimento& m) { return QVariant(date_italiane::formatoData(m.data)); }, kDestra},
         Colonna{QStringLiteral("Ora Ricar."), [](const Movimento& m) { return QVariant(m.ora); }, kDestra},
         Colonna{QStringLiteral("Importo"),
                 [](const Movimento& m) { return QVariant(m.importo.formatoMigliaia()); }, kDestra},
         Colonna{QStringLiteral("ID"), [](const Movimento& m) { return QVariant(m.id); }}},
        this);
    // Column 1, Cliente, takes the room left over.
    m_grigliaRicariche = griglia(m_ricariche, "grigliaRicariche", 1);
    m_grigliaRicariche->setColumnHidden(5, true);
    auto* centro = new QHBoxLayout;
    centro->addWidget(m_grigliaRicariche, 3);
    auto* destra = new QVBoxLayout;
    m_totaleRicariche =
        riquadroTotale(QStringLiteral("Totale Ricariche Effettuate"), "totaleRicariche", destra);
    m_totaleSpesoRicariche = riquadroTotale(QStringLiteral("Totale Speso"), "totaleSpesoRicariche", destra);
    m_residuo = riquadroTotale(QStringLiteral("Totale Residuo sulla Carta"), "totaleResiduo", destra);
    m_pulsanteRicarica = pulsante(QStringLiteral("&Ricarica Tessera"), "pulsanteRicarica");
    m_pulsanteStampa = pulsante(QStringLiteral("Stampa &Prospetto"), "pulsanteStampaProspetto");
    destra->addWidget(m_pulsanteRicarica);
    destra->addWidget(m_pulsanteStampa);
    destra->addStretch();
    centro->addLayout(destra, 1);
    layout->addLayout(centro, 1);
    connect(m_pulsanteRicarica, &QPushButton::clicked, this, &Tessere::ricarica);
    connect(m_pulsanteStampa, &QPushButton::clicked, this, &Tessere::stampaProspetto);
    // Called once here to show the empty state: zero totals, the prompt, and both buttons disabled
    // until a card is found.
    mostraRicariche();
    return pagina;
}

QWidget* Tessere::creaSpese() {
    auto* pagina = new QWidget;
    auto* layout = new QVBoxLayout(pagina);
    m_codiceSpese = rigaCerca(layout, QStringLiteral("Cerca la &Tessera:"), "codiceSpese", this,
                              [this] { cercaSpese(); });
    m_tesseraSpese = new QLabel(kPassaLaTessera);
    m_tesseraSpese->setObjectName(QStringLiteral("tesseraSpese"));
    layout->addWidget(m_tesseraSpese);
    using Colonna = ModelloTabella<Movimento>::Colonna;
    // The spending grid differs from the top-up grid only in headings and in the time, which shows
    // "." instead of ":". The replace works on a copy, so the stored movement keeps its text.
    m_spese = new ModelloTabella<Movimento>(
        {Colonna{QStringLiteral("Bar Code"), [](const Movimento& m) { return QVariant(m.codice); }},
         Colonna{QStringLiteral("Cliente"), [](const Movimento& m) { return QVariant(m.cliente); }},
         Colonna{QStringLiteral("Data Spesa"),
                 [](const Movimento& m) { return QVariant(date_italiane::formatoData(m.data)); }, kDestra},
         Colonna{QStringLiteral("Ora Spesa"),
                 [](const Movimento& m) { return QVariant(QString(m.ora).replace(u':', u'.')); }, kDestra},
         Colonna{QStringLiteral("Importo"),
                 [](const Movimento& m) { return QVariant(m.importo.formatoMigliaia()); }, kDestra},
         Colonna{QStringLiteral("ID"), [](const Movimento& m) { return QVariant(m.id); }}},
        this);
    m_grigliaSpese = griglia(m_spese, "grigliaSpese", 1);
    m_grigliaSpese->setColumnHidden(5, true);
    auto* centro = new QHBoxLayout;
    centro->addWidget(m_grigliaSpese, 3);
    auto* destra = new QVBoxLayout;
    m_totaleSpeso = riquadroTotale(QStringLiteral("Totale Speso"), "totaleSpeso", destra);
    destra->addStretch();
    centro->addLayout(destra, 1);
    layout->addLayout(centro, 1);
    return pagina;
}

bool Tessere::chiedi(const QString& titolo, const QString& domanda) {
    // The default answer is No. Only an explicit Si returns true, so closing the question cancels
    // the action.
    return m_programma.messaggi.chiedi(titolo, domanda, Icona::Errore, ServizioMessaggi::Risposta::No) ==
           ServizioMessaggi::Risposta::Si;
}

void Tessere::avvisa(const QString& titolo, const QString& testo, QWidget* casella) {
    m_programma.messaggi.avvisa(titolo, testo, Icona::Errore);
    if (casella) casella->setFocus();
}

void Tessere::pulisciCampi() {
    for (QLineEdit* c : {m_codice, m_cliente, m_codiceFiscale, m_altro}) c->clear();
    static_cast<QLineEdit*>(m_importo)->clear();
    const QDateTime adesso = m_programma.orologio.adesso();
    m_dataEmissione->setText(date_italiane::formatoData(adesso.date()));
    m_oraEmissione->setText(date_italiane::formatoOra(adesso.time()));
    // Resets payment type and the third box to their first choices, ready for the next card.
    m_tipologia->setCurrentIndex(0);
    m_sceltaCodiceFiscale->setChecked(true);
    m_codice->setFocus();
}

// Runs when the code field loses focus or Enter is pressed there. If an active card already holds
// this code, the field is cleared and the operator warned. An empty code, no active match, or an
// archive error leave the field as it is.
void Tessere::controllaCodice() {
    const QString codice = m_codice->text().trimmed();
    if (codice.isEmpty()) return;
    try {
        if (!tessere_sql::attiva(m_programma.archivio, codice)) return;
    } catch (const ErroreArchivio& e) {
        m_programma.mostraErrore(e);
        return;
    }
    m_codice->clear();
    avvisa(QStringLiteral("Controllo"), kTesseraAttiva, m_codice);
}

// Takes a subscriber's name and phone. Ticking Cellulare also relabels the third box, so it
// matches the phone just put in it.
void Tessere::scegliAbbonato() {
    Lista_Anagrafica_Clienti lista(m_programma, this);
    if (lista.exec() != QDialog::Accepted || !lista.scelto()) return;
    m_cliente->setText(ingresso::maiuscoleIniziali(lista.scelto()->nome));
    m_codiceFiscale->setText(lista.scelto()->telefono.trimmed().toUpper());
    m_sceltaCellulare->setChecked(true);
    m_dataEmissione->setFocus();
}

void Tessere::scegliData() {
    const QDate oggi = m_programma.orologio.oggi();
    // The calendar opens on the typed emission day when that parses, otherwise on today.
    const auto scelta =
        SceltaData::scegli(this, date_italiane::leggiData(m_dataEmissione->text()).value_or(oggi), oggi,
                           QStringLiteral("Data Emissione"));
    if (scelta) m_dataEmissione->setText(date_italiane::formatoData(*scelta));
    // Focus returns to the day field whether or not a day was picked.
    m_dataEmissione->setFocus();
}

// Reads the form into a card and checks it in order: code, customer, day, time, then an amount
// above zero. The first failure warns and focuses that field; nothing is written.
void Tessere::salvaTessera() {
    Tessera t;
    t.codice = m_codice->text().trimmed();
    t.cliente = ingresso::maiuscoleIniziali(m_cliente->text().trimmed());
    t.codiceFiscale = m_codiceFiscale->text().trimmed().toUpper();
    t.tipologia = m_tipologia->currentIndex();
    t.altro = m_altro->text().trimmed();
    const QString titolo = QStringLiteral("Nuova Tessera");
    if (t.codice.isEmpty())
        return avvisa(titolo, QStringLiteral("ATTENZIONE!! MANCA IL CODICE DELLA TESSERA."), m_codice);
    if (t.cliente.isEmpty())
        return avvisa(titolo, QStringLiteral("ATTENZIONE!! MANCA IL NOME DEL CLIENTE."), m_cliente);
    const auto giorno = date_italiane::leggiData(m_dataEmissione->text().trimmed());
    if (!giorno)
        return avvisa(titolo, QStringLiteral("ATTENZIONE!! LA DATA DI EMISSIONE NON E' VALIDA (gg/mm/aaaa)."),
                      m_dataEmissione);
    const auto ora = date_italiane::leggiOra(m_oraEmissione->text().trimmed());
    if (!ora)
        return avvisa(titolo, QStringLiteral("ATTENZIONE!! L'ORA DI EMISSIONE NON E' VALIDA (hh:mm)."),
                      m_oraEmissione);
    const auto importo = m_importo->importo();
    if (!importo || *importo <= Importo())
        return avvisa(
            titolo,
            QStringLiteral("ATTENZIONE!! SCRIVERE L'IMPORTO INIZIALE DELLA TESSERA (MAGGIORE DI ZERO)."),
            m_importo);
    t.dataEmissione = *giorno;
    t.oraEmissione = date_italiane::formatoOra(*ora);
    // The starting amount becomes the card's balance.
    t.saldo = *importo;
    std::optional<qint64> id;
    try {
        id = tessere_prepagate::emetti(m_programma.archivio, t);
    } catch (const ErroreArchivio& e) {
        m_programma.mostraErrore(e);
        return;
    }
    // When emetti returns no id, the kTesseraAttiva warning is shown and the form is kept as
    // typed, so the operator can change the code.
    if (!id) return avvisa(QStringLiteral("Controllo"), kTesseraAttiva, m_codice);
    // The search box is cleared so the reload lists every card and can select the new one by its
    // id.
    m_cerca->clear();
    caricaElenco(QString(), *id);
    pulisciCampi();
}

// Reloads the list filtered by code; an empty code lists all cards. On an archive error the model
// keeps its previous rows, and the count still runs over them. For example, 5 rows of which 3 are
// active read "Tessere: 5 (attive 3)". When daSelezionare is given, the row with that id is
// selected.
void Tessere::caricaElenco(const QString& codice, std::optional<qint64> daSelezionare) {
    try {
        m_elenco->imposta(tessere_sql::elenco(m_programma.archivio, codice));
    } catch (const ErroreArchivio& e) {
        m_programma.mostraErrore(e);
    }
    m_grigliaElenco->resizeColumnsToContents();
    int attive = 0;
    for (const Tessera& t : m_elenco->righe()) attive += t.attiva ? 1 : 0;
    m_conteggio->setText(QStringLiteral("Tessere: %1 (attive %2)").arg(m_elenco->rowCount()).arg(attive));
    if (!daSelezionare) return;
    const auto& righe = m_elenco->righe();
    for (size_t i = 0; i < righe.size(); ++i)
        if (righe[i].id == *daSelezionare) m_grigliaElenco->selectRow(int(i));
}

// The "none found" warning appears only for a non-empty search. An empty search simply lists every
// card.
void Tessere::cercaNellElenco() {
    const QString codice = m_cerca->text().trimmed();
    caricaElenco(codice);
    if (!codice.isEmpty() && m_elenco->rowCount() == 0)
        avvisa(QStringLiteral("Ricerca"), QStringLiteral("Attenzione!!, Nessuna Tessera trovata!!!"),
               m_cerca);
}

void Tessere::menuElenco(const QPoint& dove) {
    // A click outside any row yields no card, and no menu is shown.
    const Tessera* t = m_elenco->riga(m_grigliaElenco->indexAt(dove).row());
    if (!t) return;
    m_grigliaElenco->selectRow(m_grigliaElenco->indexAt(dove).row());
    // The card is copied because the actions reload the model, which would invalidate the pointer
    // into its rows. The lambdas capture this copy.
    const Tessera scelta = *t;
    QMenu menu(this);
    connect(menu.addAction(scelta.attiva ? QStringLiteral("Disattiva Tessera")
                                         : QStringLiteral("Riattiva Tessera")),
            &QAction::triggered, this, [this, scelta] { cambiaAttiva(scelta); });
    connect(menu.addAction(QStringLiteral("Cancella Riga")), &QAction::triggered, this,
            [this, scelta] { elimina(scelta); });
    menu.exec(m_grigliaElenco->viewport()->mapToGlobal(dove));
}

// Turns a card on or off after confirmation. Disabling a card that still holds credit also needs
// administrator consent. Re-enabling can be refused with CodiceAttivo, which is reported as a
// duplicate code. The list is then reloaded with the current filter and the card reselected, even
// after an error.
void Tessere::cambiaAttiva(const Tessera& t) {
    if (!chiedi(QString::fromLatin1(cartella_dati::kDidascaliaProdotto),
                QStringLiteral("SEI PRIOPRIO SICURO DI VOLERLA ") +
                    (t.attiva ? QStringLiteral("DISATTIVARE") : QStringLiteral("ATTIVARE")) +
                    QStringLiteral(" ? ")))
        return;
    // a card put aside with money on it: the administrator's, and journalled by the store
    if (t.attiva && t.saldo > Importo() &&
        !consensoAmministratore(m_programma, QStringLiteral("Disattivazione della tessera %1 (%2), saldo %3")
                                                 .arg(t.codice, t.cliente, t.saldo.formatoMigliaia())))
        return;
    try {
        if (tessere_prepagate::impostaAttiva(m_programma.archivio, t.id, !t.attiva) ==
            tessere_prepagate::EsitoCambio::CodiceAttivo) {
            avvisa(QStringLiteral("Duplicato"),
                   QStringLiteral("Attenzione!!, Una tessera con questo Codice ancora Attiva"));
        }
    } catch (const ErroreArchivio& e) {
        m_programma.mostraErrore(e);
    }
    caricaElenco(m_cerca->text().trimmed(), t.id);
}

// Deletes a card after confirmation. When the card holds credit, the question names the amount and
// administrator consent is also needed. The list is then reloaded without a selection.
void Tessere::elimina(const Tessera& t) {
    QString domanda = QStringLiteral("SEI PRIOPRIO SICURO DI VOLERLO ELIMINARE? ");
    if (t.saldo > Importo())
        domanda += QStringLiteral("\nLa tessera %1 ha ancora un credito di %2.")
                       .arg(t.codice, t.saldo.formatoValuta());
    if (!chiedi(QString::fromLatin1(cartella_dati::kDidascaliaProdotto), domanda)) return;
    if (t.saldo > Importo() &&
        !consensoAmministratore(m_programma, QStringLiteral("Eliminazione della tessera %1 (%2), saldo %3")
                                                 .arg(t.codice, t.cliente, t.saldo.formatoMigliaia())))
        return;
    try {
        tessere_prepagate::elimina(m_programma.archivio, t.id);
    } catch (const ErroreArchivio& e) {
        m_programma.mostraErrore(e);
    }
    caricaElenco(m_cerca->text().trimmed());
}

// Looks up the active card with the code typed in casella. An empty code only moves focus, with no
// message. An archive error is shown and yields nothing. A code with no active card warns and
// yields nothing.
std::optional<Tessera> Tessere::tesseraAttiva(QLineEdit* casella) {
    const QString codice = casella->text().trimmed();
    if (codice.isEmpty()) {
        casella->setFocus();
        return std::nullopt;
    }
    std::optional<Tessera> t;
    try {
        t = tessere_sql::attiva(m_programma.archivio, codice);
    } catch (const ErroreArchivio& e) {
        m_programma.mostraErrore(e);
        return std::nullopt;
    }
    if (!t) avvisa(QStringLiteral("Ricerca"), kNessunaTessera, casella);
    // the next card read replaces this code instead of joining it
    casella->selectAll();
    return t;
}

void Tessere::cercaRicariche() {
    // The held card is replaced even when the search fails, so a failed search empties the tab and
    // disables its buttons.
    m_perRicariche = tesseraAttiva(m_codiceRicariche);
    mostraRicariche();
}

// Refreshes the top-up tab from the archive. Top-ups are summed from their list; spending is
// summed here only for the "Totale Speso" box. For example, top-ups of 50 and 20 show 70.
void Tessere::mostraRicariche() {
    std::vector<Movimento> ricariche;
    Importo speso;
    if (m_perRicariche) {
        try {
            // read again: a top-up or a payment at another desk changes it
            m_perRicariche = tessere_sql::tessera(m_programma.archivio, m_perRicariche->id);
            // If the card is no longer found, m_perRicariche is now empty. The totals stay zero
            // and the buttons are disabled below.
            if (m_perRicariche) {
                ricariche = tessere_sql::ricariche(m_programma.archivio, m_perRicariche->id);
                for (const Movimento& m : tessere_sql::spese(m_programma.archivio, m_perRicariche->id))
                    speso += m.importo;
            }
        } catch (const ErroreArchivio& e) {
            m_programma.mostraErrore(e);
        }
    }
    Importo totale;
    for (const Movimento& m : ricariche) totale += m.importo;
    m_ricariche->imposta(std::move(ricariche));
    m_grigliaRicariche->resizeColumnsToContents();
    m_totaleRicariche->setText(totale.formatoValuta());
    m_totaleSpesoRicariche->setText(speso.formatoValuta());
    // The residual shown is the card's stored balance, not the top-ups minus the spending computed
    // above.
    m_residuo->setText((m_perRicariche ? m_perRicariche->saldo : Importo()).formatoValuta());
    m_tesseraRicariche->setText(
        m_perRicariche
            ? QStringLiteral("Tessera %1 - %2").arg(m_perRicariche->codice, m_perRicariche->cliente)
            : kPassaLaTessera);
    m_pulsanteRicarica->setEnabled(m_perRicariche.has_value());
    m_pulsanteStampa->setEnabled(m_perRicariche.has_value());
}

// Opens the top-up window for the held card. The tab is refreshed whatever the outcome. The list
// is reloaded, reselecting the card, only when a top-up was recorded.
void Tessere::ricarica() {
    if (!m_perRicariche) return;
    Ricarica_tessera finestra(m_programma, *m_perRicariche, this);
    const bool fatta = finestra.exec() == QDialog::Accepted;
    mostraRicariche();
    if (fatta)
        caricaElenco(m_cerca->text().trimmed(),
                     m_perRicariche ? std::optional(m_perRicariche->id) : std::nullopt);
    m_codiceRicariche->setFocus();
}

// Prints the card's statement after confirmation. Movements and balance are read fresh; if the
// card is no longer found, the held card's balance is used. Any archive error stops the print.
void Tessere::stampaProspetto() {
    if (!m_perRicariche) return;
    if (!chiedi(QString::fromLatin1(cartella_dati::kDidascaliaProdotto),
                QStringLiteral("CONFERMI LA STAMPA  ? ")))
        return;
    tessere::Prospetto p;
    p.oggi = m_programma.orologio.oggi();
    try {
        p.ricariche = tessere_sql::ricariche(m_programma.archivio, m_perRicariche->id);
        p.spese = tessere_sql::spese(m_programma.archivio, m_perRicariche->id);
        p.saldo =
            tessere_sql::tessera(m_programma.archivio, m_perRicariche->id).value_or(*m_perRicariche).saldo;
    } catch (const ErroreArchivio& e) {
        m_programma.mostraErrore(e);
        return;
    }
    for (const Movimento& m : p.ricariche) p.totaleRicariche += m.importo;
    for (const Movimento& m : p.spese) p.totaleSpeso += m.importo;
    m_stampa.stampa(tessere::prospetto(p));
}

// Unlike the top-up tab, this tab does not keep the card. The balance shown comes from the lookup
// just made, and the total is the sum of the listed spending.
void Tessere::cercaSpese() {
    const auto t = tesseraAttiva(m_codiceSpese);
    std::vector<Movimento> spese;
    if (t) {
        try {
            spese = tessere_sql::spese(m_programma.archivio, t->id);
        } catch (const ErroreArchivio& e) {
            m_programma.mostraErrore(e);
        }
    }
    m_tesseraSpese->setText(t ? QStringLiteral("Tessera %1 - %2, credito residuo %3")
                                    .arg(t->codice, t->cliente, t->saldo.formatoValuta())
                              : kPassaLaTessera);
    Importo totale;
    for (const Movimento& m : spese) totale += m.importo;
    m_spese->imposta(std::move(spese));
    m_grigliaSpese->resizeColumnsToContents();
    m_totaleSpeso->setText(totale.formatoValuta());
}
