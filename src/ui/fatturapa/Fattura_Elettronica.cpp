/*
 * A dialog that composes, checks, writes, reopens and sends an electronic invoice between
 * businesses. Three tabs of input boxes hold the header data, while the invoice lines live in
 * m_corpo. After each change, aggiorna recomputes m_corpo through ricalcola and repaints the grid,
 * the VAT summary, the payment amount and the stamp box from it. Lines come from aggiungiRiga,
 * which the two entry functions at the end use for fees or a stay, or from the operator's line
 * form through salvaRiga. creaFattura merges the boxes with m_corpo through documento and hands
 * the result to emetti, while apriFile loads an existing file into the same boxes and enables
 * sending it.
 */
#include "fatturapa/Fattura_Elettronica.h"

#include "archivio/errore_archivio.h"
#include "common/MenuDiRiga.h"
#include "common/etichette.h"
#include "common/messaggi.h"
#include "common/orologio.h"
#include "fatture/contatori_fatture_sql.h"
#include "fatturapa/Miei_dati_fat_elettronica.h"
#include "fatturapa/cedente_sql.h"
#include "fatturapa/codici_fattura.h"
#include "fatturapa/conti_fattura.h"
#include "fatturapa/emissione_fattura_elettronica.h"
#include "fatturapa/testi_fattura.h"
#include "fatturapa/verifica_fattura.h"
#include "invoicing/Invio_mail.h"
#include "invoicing/Lista_Clienti_fattura.h"
#include "invoicing/invio_posta.h"
#include "parking/soggiorno.h"
#include "segreti/portachiavi_di_sistema.h"
#include "shell/programma.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimeEdit>
#include <QTimeZone>
#include <QVBoxLayout>

namespace {

using namespace fatturapa;

// kTitoloCrea titles the warnings raised while composing or creating; kTitolo titles the creation
// result and the line deletion question.
const QString kTitoloCrea = QStringLiteral("Creazione Fattura Elettronica");
const QString kTitolo = QStringLiteral("Fattura Elettronica");

// Column order of the lines grid. Colonne is the count, 8; it sizes both the table and the cell
// array that aggiorna builds for each line.
enum Colonna { Numero, Descrizione, Quantita, Unitario, Sconto, Totale, Aliquota, Natura, Colonne };

// Index 0 means no discount: the two discount boxes stay disabled and lineaBattuta adds none. For
// the other entries, the code taken with codiceDa becomes the discount's tipo.
const QStringList kTipiSconto = {QStringLiteral("Nessuno"), QStringLiteral("SC - sconto"),
                                 QStringLiteral("MG - maggiorazione")};

// A lunghezza of 0 leaves the box's default maximum length in place.
QLineEdit* casella(const char* nome, int lunghezza = 0, const QString& testo = QString()) {
    auto* c = new QLineEdit(testo);
    c->setObjectName(QLatin1String(nome));
    if (lunghezza > 0) c->setMaxLength(lunghezza);
    return c;
}

// typed letters become capitals, as the exchange system's texts are
void maiuscole(QLineEdit* c) {
    // textEdited fires only for the operator's edits, not for setText, so the setText below does
    // not call this handler again. The cursor is put back because setText moves it to the end.
    QObject::connect(c, &QLineEdit::textEdited, c, [c](const QString& t) {
        const int cursore = c->cursorPosition();
        c->setText(t.toUpper());
        c->setCursorPosition(cursore);
    });
}

void soloCifre(QLineEdit* c) {
    // The pattern accepts an empty text, so clearing the box is allowed.
    c->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), c));
}

void soloNumero(QLineEdit* c) {
    // Digits, dots and commas pass in any order, so "1.2,3" can be typed; whether it is a number
    // is decided later, when numeroBattuto reads it.
    c->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.,]*")), c));
}

// predefinita is the index selected at first, 0 unless given.
QComboBox* elenco(const char* nome, const QStringList& voci, int predefinita = 0) {
    auto* c = new QComboBox;
    c->setObjectName(QLatin1String(nome));
    c->addItems(voci);
    c->setCurrentIndex(predefinita);
    return c;
}

QDateEdit* casellaData(const char* nome, const QDate& giorno) {
    auto* d = new QDateEdit(giorno);
    d->setObjectName(QLatin1String(nome));
    d->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
    d->setCalendarPopup(true);
    return d;
}

// an amount typed the Italian way; empty counts zero
std::optional<Importo> numeroBattuto(const QString& testo) {
    // Callers that need a real value check for blank text first, as salvaRiga and the VAT-rate
    // handler do, since here a blank box gives zero rather than an error.
    if (testo.trimmed().isEmpty()) return Importo();
    return Importo::daTesto(testo.trimmed());
}

QString numeroMostrato(Importo v) {
    return v.formatoSemplice();
}

// "SC 10%", "MG 1,25": each discount or surcharge of a line, in the order applied
QString scontiMostrati(const QList<ScontoMaggiorazione>& sconti) {
    QStringList t;
    // An amount takes precedence over a percentage, and only percentages get the % sign; a
    // discount with neither shows as 0%.
    for (const ScontoMaggiorazione& x : sconti)
        t << x.tipo + QLatin1Char(' ') +
                 (x.importo ? numeroMostrato(*x.importo) : numeroMostrato(x.percentuale.value_or(Importo())) + QLatin1Char('%'));
    return t.join(QLatin1Char(' '));
}

// what the line totals once its discounts are applied to the unit price, to the cent
Importo totaleScontato(const Linea& l) {
    return totaleLineaEsatto(l).arrotondatoAlCentesimo();
}

}  // namespace

Fattura_Elettronica::Fattura_Elettronica(Programma& programma, QWidget* genitore)
    : QDialog(genitore), m_programma(programma) {
    setWindowTitle(QStringLiteral("Fattura B2B Multilinea"));
    // aggiorna dereferences m_corpo.pagamento, so it has to exist before the first aggiorna at the
    // end of the constructor.
    m_corpo.pagamento = Pagamento{};
    auto* banner = new QLabel(QStringLiteral("F A T T U R A   E L E T T R O N I C A   T R A   P R I V A T I"));
    QFont grassetto = banner->font();
    grassetto.setBold(true);
    grassetto.setPointSize(grassetto.pointSize() + 2);
    banner->setFont(grassetto);
    auto* versione = new QLabel(QStringLiteral("Versione FPR12"));
    auto* testa = new QHBoxLayout;
    testa->addWidget(banner);
    testa->addStretch();
    testa->addWidget(versione);

    m_schede = new QTabWidget;
    m_schede->setObjectName(QStringLiteral("schede"));
    m_schede->addTab(schedaTrasmissione(), QStringLiteral(" Dati Trasmissione"));
    m_schede->addTab(schedaDocumento(), QStringLiteral(" Dati Documento"));
    m_schede->addTab(schedaTrasportoEPagamenti(), QStringLiteral(" Dati Trasporto e pagamenti"));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(testa);
    layout->addWidget(m_schede);

    // Enter moves on to the next box, as the desk's other forms do
    for (QLineEdit* c : findChildren<QLineEdit*>())
        connect(c, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });

    // The order matters: the seller and the counters fill boxes that already exist, and aggiorna
    // then paints the grid, totals and stamp box from the still empty m_corpo.
    caricaCedente();
    caricaContatori();
    aggiorna();
    resize(980, 720);
}

// Builds the first tab, with the transmitter, seller and client groups, the dialog's main buttons
// and the opened file's path. It sets the member pointers that documento, scegliCliente and
// apriFile read later.
QWidget* Fattura_Elettronica::schedaTrasmissione() {
    auto* scheda = new QWidget;
    m_paeseTrasmittente = casella("paeseTrasmittente", 2, QStringLiteral("IT"));
    m_codiceTrasmittente = casella("codiceTrasmittente", 11);
    m_progressivo = casella("progressivo", 5);
    // Read-only: caricaContatori fills it from the counter, or apriFile from an opened file.
    m_progressivo->setReadOnly(true);
    m_progressivo->setToolTip(QStringLiteral("Il progressivo definitivo è assegnato alla creazione del file"));
    m_formato = casella("formato", 5, QStringLiteral("FPR12"));
    m_formato->setReadOnly(true);
    m_codiceDestinatario = casella("codiceDestinatario", 7);
    maiuscole(m_codiceDestinatario);
    m_altriIndirizzi = new QCheckBox(QStringLiteral("Abilita altri indirizzi"));
    m_altriIndirizzi->setObjectName(QStringLiteral("altriIndirizzi"));
    m_pec = casella("pec", 256);
    // Disabled until "Abilita altri indirizzi" is ticked; documento writes the PEC only while that
    // box is ticked.
    m_pec->setEnabled(false);
    connect(m_altriIndirizzi, &QCheckBox::toggled, m_pec, &QWidget::setEnabled);
    auto* trasmissione = new QGroupBox(QStringLiteral("Identificativo del soggetto trasmittente"));
    auto* t = new QGridLayout(trasmissione);
    t->addWidget(etichettaPer(QStringLiteral("Paese"), m_paeseTrasmittente), 0, 0);
    t->addWidget(m_paeseTrasmittente, 0, 1);
    t->addWidget(etichettaPer(QStringLiteral("Codice"), m_codiceTrasmittente), 0, 2);
    t->addWidget(m_codiceTrasmittente, 0, 3);
    t->addWidget(etichettaPer(QStringLiteral("Progressivo di Invio"), m_progressivo), 1, 0);
    t->addWidget(m_progressivo, 1, 1);
    t->addWidget(etichettaPer(QStringLiteral("Formato Trasmissione"), m_formato), 1, 2);
    t->addWidget(m_formato, 1, 3);
    // The & makes Alt+D reach the box, and etichettaPer drops it from the accessible name.
    t->addWidget(etichettaPer(QStringLiteral("Codice &Destinatario"), m_codiceDestinatario), 2, 0);
    t->addWidget(m_codiceDestinatario, 2, 1);
    t->addWidget(m_altriIndirizzi, 2, 2);
    t->addWidget(etichettaPer(QStringLiteral("PEC"), m_pec), 3, 0);
    t->addWidget(m_pec, 3, 1, 1, 3);

    m_paeseCedente = casella("paeseCedente", 2, QStringLiteral("IT"));
    m_ivaCedente = casella("ivaCedente", 11);
    m_attivaCfCedente = new QCheckBox(QStringLiteral("Attiva"));
    m_attivaCfCedente->setObjectName(QStringLiteral("attivaCfCedente"));
    m_cfCedente = casella("cfCedente", 16);
    // The seller's tax code is optional: the box stays disabled, and documento ignores it, until
    // Attiva is ticked.
    m_cfCedente->setEnabled(false);
    maiuscole(m_cfCedente);
    connect(m_attivaCfCedente, &QCheckBox::toggled, m_cfCedente, &QWidget::setEnabled);
    m_denominazioneCedente = casella("denominazioneCedente", 80);
    maiuscole(m_denominazioneCedente);
    m_regime = elenco("regime", kRegimiFiscali);
    m_indirizzoCedente = casella("indirizzoCedente", 60);
    m_capCedente = casella("capCedente", 5);
    soloCifre(m_capCedente);
    m_comuneCedente = casella("comuneCedente", 60);
    m_provinciaCedente = casella("provinciaCedente", 2);
    m_nazioneCedente = casella("nazioneCedente", 2, QStringLiteral("IT"));
    for (QLineEdit* c : {m_indirizzoCedente, m_comuneCedente, m_provinciaCedente, m_nazioneCedente}) maiuscole(c);
    auto* cedente = new QGroupBox(QStringLiteral("Dati del Cedente / Prestatore"));
    auto* ce = new QFormLayout(cedente);
    auto* ivaCe = new QHBoxLayout;
    ivaCe->addWidget(m_paeseCedente);
    ivaCe->addWidget(m_ivaCedente, 1);
    ce->addRow(etichettaPer(QStringLiteral("Identificativo Fiscale ai fini IVA"), m_ivaCedente), ivaCe);
    auto* cfCe = new QHBoxLayout;
    cfCe->addWidget(m_cfCedente, 1);
    cfCe->addWidget(m_attivaCfCedente);
    ce->addRow(etichettaPer(QStringLiteral("Codice Fiscale"), m_cfCedente), cfCe);
    ce->addRow(etichettaPer(QStringLiteral("Denominazione"), m_denominazioneCedente), m_denominazioneCedente);
    ce->addRow(etichettaPer(QStringLiteral("Regime Fiscale"), m_regime), m_regime);
    ce->addRow(etichettaPer(QStringLiteral("Indirizzo"), m_indirizzoCedente), m_indirizzoCedente);
    auto* sedeCe = new QHBoxLayout;
    sedeCe->addWidget(m_capCedente);
    sedeCe->addWidget(etichettaPer(QStringLiteral("Comune"), m_comuneCedente));
    sedeCe->addWidget(m_comuneCedente, 1);
    sedeCe->addWidget(etichettaPer(QStringLiteral("Provincia"), m_provinciaCedente));
    sedeCe->addWidget(m_provinciaCedente);
    sedeCe->addWidget(etichettaPer(QStringLiteral("Nazione"), m_nazioneCedente));
    sedeCe->addWidget(m_nazioneCedente);
    ce->addRow(etichettaPer(QStringLiteral("CAP"), m_capCedente), sedeCe);

    m_paeseCliente = casella("paeseCliente", 2, QStringLiteral("IT"));
    // Up to 28 characters, the same cut that scegliCliente applies to the archive's VAT number.
    m_ivaCliente = casella("ivaCliente", 28);
    m_cfCliente = casella("cfCliente", 16);
    m_denominazioneCliente = casella("denominazioneCliente", 80);
    m_indirizzoCliente = casella("indirizzoCliente", 60);
    m_capCliente = casella("capCliente", 5);
    soloCifre(m_capCliente);
    m_comuneCliente = casella("comuneCliente", 60);
    m_provinciaCliente = casella("provinciaCliente", 2);
    m_nazioneCliente = casella("nazioneCliente", 2, QStringLiteral("IT"));
    for (QLineEdit* c : {m_paeseCliente, m_ivaCliente, m_cfCliente, m_denominazioneCliente, m_indirizzoCliente,
                         m_comuneCliente, m_provinciaCliente, m_nazioneCliente})
        maiuscole(c);
    auto* cliente = new QGroupBox(QStringLiteral("Dati del Cessionario / Committente"));
    auto* cl = new QFormLayout(cliente);
    auto* ivaCl = new QHBoxLayout;
    ivaCl->addWidget(m_paeseCliente);
    ivaCl->addWidget(m_ivaCliente, 1);
    cl->addRow(etichettaPer(QStringLiteral("Identificativo Fiscale ai fini &IVA"), m_ivaCliente), ivaCl);
    cl->addRow(etichettaPer(QStringLiteral("Codice &Fiscale"), m_cfCliente), m_cfCliente);
    cl->addRow(etichettaPer(QStringLiteral("De&nominazione"), m_denominazioneCliente), m_denominazioneCliente);
    cl->addRow(etichettaPer(QStringLiteral("Indirizzo"), m_indirizzoCliente), m_indirizzoCliente);
    cl->addRow(etichettaPer(QStringLiteral("Comune"), m_comuneCliente), m_comuneCliente);
    auto* sedeCl = new QHBoxLayout;
    sedeCl->addWidget(m_capCliente);
    sedeCl->addWidget(etichettaPer(QStringLiteral("Provincia"), m_provinciaCliente));
    sedeCl->addWidget(m_provinciaCliente);
    sedeCl->addWidget(etichettaPer(QStringLiteral("Nazione"), m_nazioneCliente));
    sedeCl->addWidget(m_nazioneCliente);
    sedeCl->addStretch();
    cl->addRow(etichettaPer(QStringLiteral("CAP"), m_capCliente), sedeCl);
    auto* clienti = new QPushButton(QStringLiteral("Lista c&lienti..."));
    clienti->setObjectName(QStringLiteral("scegliCliente"));
    clienti->setAutoDefault(false);
    // Opens the client list; a chosen client fills this group through scegliCliente.
    connect(clienti, &QPushButton::clicked, this, &Fattura_Elettronica::sceltaCliente);
    cl->addRow(clienti);
    // the short codes need no more room than they hold
    for (QLineEdit* c : {m_paeseTrasmittente, m_paeseCedente, m_provinciaCedente, m_nazioneCedente, m_paeseCliente,
                         m_provinciaCliente, m_nazioneCliente})
        c->setMaximumWidth(48);
    for (QLineEdit* c : {m_capCedente, m_capCliente, m_progressivo, m_formato}) {
        c->setMinimumWidth(64);
        c->setMaximumWidth(80);
    }

    auto* miei = new QPushButton(QStringLiteral("I &Mie dati"));
    miei->setObjectName(QStringLiteral("mieiDati"));
    auto* apri = new QPushButton(QStringLiteral("&Apri Fattura"));
    apri->setObjectName(QStringLiteral("apriFattura"));
    auto* crea = new QPushButton(QStringLiteral("&Crea fattura"));
    crea->setObjectName(QStringLiteral("creaFattura"));
    m_invia = new QPushButton(QStringLiteral("In&via Fattura "));
    m_invia->setObjectName(QStringLiteral("inviaFattura"));
    // Enabled only by apriFile, since sending works on a file already written: the one in
    // m_fileAperto.
    m_invia->setEnabled(false);
    auto* chiudi = new QPushButton(QStringLiteral("C&hiudi"));
    chiudi->setObjectName(QStringLiteral("chiudi"));
    // No button is auto-default, so a button that holds the focus does not become the one Enter
    // presses.
    for (QPushButton* p : {miei, apri, crea, m_invia, chiudi}) p->setAutoDefault(false);
    // The seller group is reloaded from the archive only when the operator confirms the data
    // dialog.
    connect(miei, &QPushButton::clicked, this, [this] {
        Miei_dati_fat_elettronica dati(m_programma, this);
        if (dati.exec() == QDialog::Accepted) caricaCedente();
    });
    connect(apri, &QPushButton::clicked, this, &Fattura_Elettronica::apriFattura);
    connect(crea, &QPushButton::clicked, this, &Fattura_Elettronica::creaFattura);
    connect(m_invia, &QPushButton::clicked, this, [this] {
        // When invia is set, it gets the opened file's path and the mail dialog is skipped.
        if (invia) {
            invia(m_fileAperto);
            return;
        }
        // the keyring is asked only when a file is sent: it may prompt the desk
        const std::unique_ptr<Portachiavi> portachiavi = PortachiaviDiSistema::delProgramma();
        invio_posta::TrasportoSmtp smtp;
        // The keyring and the SMTP transport live in this handler's frame, so they outlast the
        // modal mail dialog that uses them.
        Invio_mail posta(m_programma, *portachiavi, smtp, m_fileAperto, this);
        posta.exec();
    });
    // Chiudi rejects the dialog, so the entry functions at the end report that no invoice was
    // made.
    connect(chiudi, &QPushButton::clicked, this, &QDialog::reject);
    auto* pulsanti = new QHBoxLayout;
    for (QPushButton* p : {miei, apri, crea, m_invia}) pulsanti->addWidget(p);
    pulsanti->addStretch();
    pulsanti->addWidget(chiudi);
    m_percorso = new QLabel;
    m_percorso->setObjectName(QStringLiteral("percorsoFile"));

    auto* layout = new QGridLayout(scheda);
    layout->addWidget(trasmissione, 0, 0);
    layout->addWidget(cedente, 1, 0);
    // The transmitter and seller groups stack in column 0, the client group spans both rows of
    // column 1, and row 4 takes the spare height.
    layout->addWidget(cliente, 0, 1, 2, 1);
    layout->addLayout(pulsanti, 2, 0, 1, 2);
    layout->addWidget(m_percorso, 3, 0, 1, 2);
    layout->setColumnStretch(0, 1);
    layout->setColumnStretch(1, 1);
    layout->setRowStretch(4, 1);
    return scheda;
}

// Builds the document tab: the general data, and the order and contract references, which stay
// disabled as a group until "Abilita campi" is ticked.
QWidget* Fattura_Elettronica::schedaDocumento() {
    auto* scheda = new QWidget;
    // The program's clock, not the system date, sets the starting dates, here both the document
    // date and the contract date.
    const QDate oggi = m_programma.orologio.adesso().date();
    m_tipo = elenco("tipoDocumento", kTipiDocumento);
    m_divisa = casella("divisa", 3, QStringLiteral("EUR"));
    m_divisa->setReadOnly(true);
    m_data = casellaData("dataDocumento", oggi);
    m_numero = casella("numeroDocumento", 20);
    // Digits only, since creaFattura turns a changed number into an integer with toLongLong.
    soloCifre(m_numero);
    m_causale = casella("causale", 200, QStringLiteral("CONTO VENDITA"));
    m_attivaCausale2 = new QCheckBox(QStringLiteral("Attiva 2° Causale"));
    m_attivaCausale2->setObjectName(QStringLiteral("attivaCausale2"));
    m_causale2 = casella("causale2", 200);
    // documento skips the second reason while this box is disabled, even if it holds text.
    m_causale2->setEnabled(false);
    connect(m_attivaCausale2, &QCheckBox::toggled, m_causale2, &QWidget::setEnabled);
    for (QLineEdit* c : {m_causale, m_causale2}) maiuscole(c);
    auto* generali = new QGroupBox(QStringLiteral("Dati Generali del Documento"));
    auto* g = new QFormLayout(generali);
    g->addRow(etichettaPer(QStringLiteral("&Tipologia Documento"), m_tipo), m_tipo);
    g->addRow(etichettaPer(QStringLiteral("Valuta Importi"), m_divisa), m_divisa);
    g->addRow(etichettaPer(QStringLiteral("&Data Documento"), m_data), m_data);
    g->addRow(etichettaPer(QStringLiteral("&Numero Documento"), m_numero), m_numero);
    g->addRow(etichettaPer(QStringLiteral("Ca&usale"), m_causale), m_causale);
    g->addRow(m_attivaCausale2);
    g->addRow(etichettaPer(QStringLiteral("Causale"), m_causale2), m_causale2);

    m_abilitaOrdine = new QCheckBox(QStringLiteral("Abilita campi"));
    m_abilitaOrdine->setObjectName(QStringLiteral("abilitaOrdine"));
    // Preset reference values, written to the invoice only if the operator enables the group.
    m_ordineRiga = casella("ordineRiga", 4, QStringLiteral("1"));
    m_ordineId = casella("ordineId", 20, QStringLiteral("00000"));
    m_ordineNumItem = casella("ordineNumItem", 20, QStringLiteral("1"));
    m_contrattoRiga = casella("contrattoRiga", 4, QStringLiteral("1"));
    m_contrattoId = casella("contrattoId", 20, QStringLiteral("00000"));
    m_contrattoData = casellaData("contrattoData", oggi);
    m_contrattoNumItem = casella("contrattoNumItem", 20, QStringLiteral("1"));
    m_cup = casella("cup", 15);
    m_cig = casella("cig", 15);
    for (QLineEdit* c : {m_ordineRiga, m_ordineNumItem, m_contrattoRiga, m_contrattoNumItem}) soloCifre(c);
    for (QLineEdit* c : {m_ordineId, m_contrattoId, m_cup, m_cig}) maiuscole(c);
    auto* riferimenti = new QGroupBox(QStringLiteral("Dati Relativi all'ordine di acquisto e Dati del contratto"));
    auto* r = new QFormLayout(riferimenti);
    r->addRow(m_abilitaOrdine);
    r->addRow(etichettaPer(QStringLiteral("Numero di linea di fattura a cui si riferisce"), m_ordineRiga), m_ordineRiga);
    r->addRow(etichettaPer(QStringLiteral("Identificativo ordine di acquisto"), m_ordineId), m_ordineId);
    r->addRow(etichettaPer(QStringLiteral("Numero linea ordine di acquisto"), m_ordineNumItem), m_ordineNumItem);
    r->addRow(etichettaPer(QStringLiteral("Numero linea di fattura a cui si riferisce"), m_contrattoRiga),
              m_contrattoRiga);
    r->addRow(etichettaPer(QStringLiteral("Identificativo contratto"), m_contrattoId), m_contrattoId);
    r->addRow(etichettaPer(QStringLiteral("Data contratto"), m_contrattoData), m_contrattoData);
    r->addRow(etichettaPer(QStringLiteral("Numero linea contratto"), m_contrattoNumItem), m_contrattoNumItem);
    r->addRow(etichettaPer(QStringLiteral("Codice Unitario Progetto (CUP)"), m_cup), m_cup);
    r->addRow(etichettaPer(QStringLiteral("Codice Identificativo Gara (CIG)"), m_cig), m_cig);
    const QList<QWidget*> ordine = {m_ordineRiga,     m_ordineId,         m_ordineNumItem, m_contrattoRiga,
                                    m_contrattoId, m_contrattoData, m_contrattoNumItem, m_cup, m_cig};
    // All nine boxes follow the one checkbox, and documento reads them only while it is ticked.
    for (QWidget* w : ordine) {
        w->setEnabled(false);
        connect(m_abilitaOrdine, &QCheckBox::toggled, w, &QWidget::setEnabled);
    }
    auto* layout = new QHBoxLayout(scheda);
    layout->addWidget(generali);
    layout->addWidget(riferimenti);
    return scheda;
}

// Builds the third tab: carrier data, the line entry form and its grid, the VAT summary with the
// stamp, and payment. The signal wiring here keeps the line total, the nature list and the
// discount boxes consistent while the operator types.
QWidget* Fattura_Elettronica::schedaTrasportoEPagamenti() {
    auto* scheda = new QWidget;
    const QDateTime adesso = m_programma.orologio.adesso();
    m_abilitaTrasporto = new QCheckBox(QStringLiteral("Abilita Campi"));
    m_abilitaTrasporto->setObjectName(QStringLiteral("abilitaTrasporto"));
    // The carrier's country list holds only IT.
    m_paeseVettore = elenco("paeseVettore", {QStringLiteral("IT")});
    m_ivaVettore = casella("ivaVettore", 11);
    soloCifre(m_ivaVettore);
    m_denominazioneVettore = casella("denominazioneVettore", 80);
    maiuscole(m_denominazioneVettore);
    m_dataConsegna = casellaData("dataConsegna", adesso.date());
    // Seconds are dropped, to match the HH:mm display.
    m_oraConsegna = new QTimeEdit(QTime(adesso.time().hour(), adesso.time().minute()));
    m_oraConsegna->setObjectName(QStringLiteral("oraConsegna"));
    m_oraConsegna->setDisplayFormat(QStringLiteral("HH:mm"));
    auto* trasporto = new QGroupBox(QStringLiteral("Dati Relativi al trasporto / Dati del vettore"));
    auto* tr = new QFormLayout(trasporto);
    tr->addRow(m_abilitaTrasporto);
    auto* ivaV = new QHBoxLayout;
    ivaV->addWidget(m_paeseVettore);
    ivaV->addWidget(m_ivaVettore, 1);
    tr->addRow(etichettaPer(QStringLiteral("Identificativo fiscale ai fini IVA"), m_ivaVettore), ivaV);
    tr->addRow(etichettaPer(QStringLiteral("Denominazione"), m_denominazioneVettore), m_denominazioneVettore);
    auto* consegna = new QHBoxLayout;
    consegna->addWidget(m_dataConsegna);
    consegna->addWidget(m_oraConsegna);
    tr->addRow(etichettaPer(QStringLiteral("Data e ora consegna"), m_dataConsegna), consegna);
    for (QWidget* w : std::initializer_list<QWidget*>{m_paeseVettore, m_ivaVettore, m_denominazioneVettore,
                                                      m_dataConsegna, m_oraConsegna}) {
        w->setEnabled(false);
        // documento builds the transport data only while "Abilita Campi" is ticked.
        connect(m_abilitaTrasporto, &QCheckBox::toggled, w, &QWidget::setEnabled);
    }

    m_numeroLinea = new QLabel;
    m_numeroLinea->setObjectName(QStringLiteral("numeroLinea"));
    m_descrizione = new QPlainTextEdit;
    m_descrizione->setObjectName(QStringLiteral("descrizione"));
    // Tab moves on to the next box instead of typing a tab into the description.
    m_descrizione->setTabChangesFocus(true);
    m_descrizione->setMaximumHeight(60);
    m_quantita = casella("quantita", 15);
    m_unitario = casella("unitario", 15);
    m_totale = casella("totale", 15);
    m_totale->setReadOnly(true);
    m_totale->setToolTip(QStringLiteral("Quantità × valore unitario"));
    m_aliquota = casella("aliquota", 6);
    for (QLineEdit* c : {m_quantita, m_unitario, m_aliquota}) soloNumero(c);
    // A leading empty entry means no nature; the list is enabled only for a zero VAT rate.
    m_natura = elenco("natura", QStringList{QString()} + kNature);
    m_natura->setEnabled(false);
    m_tipoSconto = elenco("tipoSconto", kTipiSconto);
    m_percentualeSconto = casella("percentualeSconto", 6);
    m_importoSconto = casella("importoSconto", 15);
    for (QLineEdit* c : {m_percentualeSconto, m_importoSconto}) {
        soloNumero(c);
        c->setEnabled(false);
        // Choosing index 0 (Nessuno) disables and empties both discount boxes. Emptying them also
        // fires textChanged, so the line total is recomputed.
        connect(m_tipoSconto, &QComboBox::currentIndexChanged, c, [this, c](int i) {
            c->setEnabled(i > 0);
            if (i == 0) c->clear();
        });
    }
    // Shows the line total with its discount, or nothing while quantity, price or discount is not
    // a number. Blank boxes count as zero, so with only a quantity typed the total reads zero.
    auto ricalcolaTotale = [this] {
        const auto l = lineaBattuta();
        m_totale->setText(l ? totaleScontato(*l).formatoMigliaia() : QString());
    };
    for (QLineEdit* c : {m_quantita, m_unitario, m_percentualeSconto, m_importoSconto})
        connect(c, &QLineEdit::textChanged, this, ricalcolaTotale);
    connect(m_tipoSconto, &QComboBox::currentIndexChanged, this, ricalcolaTotale);
    connect(m_aliquota, &QLineEdit::textChanged, this, [this] {
        const auto a = numeroBattuto(m_aliquota->text());
        // Blank text is excluded by hand because numeroBattuto reads it as zero. So "0" or "0,00"
        // enables the nature list, an empty box does not, and any non-zero rate empties the
        // choice.
        const bool zero = !m_aliquota->text().trimmed().isEmpty() && a && a->zero();
        m_natura->setEnabled(zero);
        if (!zero) m_natura->setCurrentIndex(0);
    });
    auto* salva = new QPushButton(QStringLiteral(" &Salva Riga"));
    salva->setObjectName(QStringLiteral("salvaRiga"));
    salva->setAutoDefault(false);
    connect(salva, &QPushButton::clicked, this, &Fattura_Elettronica::salvaRiga);
    auto* inserimento = new QWidget;
    auto* in = new QGridLayout(inserimento);
    in->addWidget(new QLabel(QStringLiteral("Nr. linea:")), 0, 0);
    in->addWidget(m_numeroLinea, 0, 1);
    in->addWidget(etichettaPer(QStringLiteral("Descrizione bene/servizio"), m_descrizione), 1, 0);
    in->addWidget(m_descrizione, 1, 1, 1, 5);
    in->addWidget(etichettaPer(QStringLiteral("Quantita'"), m_quantita), 2, 0);
    in->addWidget(m_quantita, 2, 1);
    in->addWidget(etichettaPer(QStringLiteral("Valore unitario"), m_unitario), 2, 2);
    in->addWidget(m_unitario, 2, 3);
    in->addWidget(etichettaPer(QStringLiteral("Valore totale"), m_totale), 2, 4);
    in->addWidget(m_totale, 2, 5);
    in->addWidget(etichettaPer(QStringLiteral("Sc&onto/Maggiorazione"), m_tipoSconto), 3, 0);
    in->addWidget(m_tipoSconto, 3, 1);
    in->addWidget(etichettaPer(QStringLiteral("Percentuale (%)"), m_percentualeSconto), 3, 2);
    in->addWidget(m_percentualeSconto, 3, 3);
    in->addWidget(etichettaPer(QStringLiteral("o importo unitario"), m_importoSconto), 3, 4);
    in->addWidget(m_importoSconto, 3, 5);
    in->addWidget(etichettaPer(QStringLiteral("IVA (%)"), m_aliquota), 4, 0);
    in->addWidget(m_aliquota, 4, 1);
    in->addWidget(etichettaPer(QStringLiteral("Natura (IVA 0)"), m_natura), 4, 2);
    in->addWidget(m_natura, 4, 3, 1, 2);
    in->addWidget(salva, 4, 5);
    in->setRowStretch(5, 1);

    m_griglia = new QTableWidget(0, Colonne);
    m_griglia->setObjectName(QStringLiteral("righe"));
    m_griglia->setHorizontalHeaderLabels({QStringLiteral("Nr."), QStringLiteral("Descrizione bene/servizio"),
                                          QStringLiteral("Quantità"), QStringLiteral("Val. unit."),
                                          QStringLiteral("Sc./Magg."), QStringLiteral("Val. Tot."),
                                          QStringLiteral("Iva%"), QStringLiteral("Natura")});
    m_griglia->horizontalHeader()->setSectionResizeMode(Descrizione, QHeaderView::Stretch);
    m_griglia->verticalHeader()->hide();
    // A right click asks menuRiga for the row's menu, and text typed into cells goes to
    // modificaCella.
    m_griglia->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_griglia, &QTableWidget::cellChanged, this, &Fattura_Elettronica::modificaCella);
    connect(m_griglia, &QWidget::customContextMenuRequested, this, &Fattura_Elettronica::menuRiga);
    m_somme = new QLabel;
    m_somme->setObjectName(QStringLiteral("somme"));
    auto* dettaglio = new QWidget;
    auto* de = new QVBoxLayout(dettaglio);
    de->addWidget(m_griglia);
    offriMenuDiRiga(m_griglia, QStringLiteral("linee della fattura"));
    de->addWidget(m_somme);
    auto* linee = new QTabWidget;
    linee->addTab(inserimento, QStringLiteral(" Inserimento dettaglio forniture"));
    linee->addTab(dettaglio, QStringLiteral(" Dettaglio forniture"));
    auto* gruppoLinee = new QGroupBox(QStringLiteral("Dati relativi alle linee di dettaglio della fornitura"));
    (new QVBoxLayout(gruppoLinee))->addWidget(linee);

    // Holds one entry per summary in m_corpo and is rebuilt by aggiorna; picking an entry shows
    // its taxable amount and its tax.
    m_aliquote = new QComboBox;
    m_aliquote->setObjectName(QStringLiteral("aliquote"));
    m_imponibile = casella("imponibile");
    m_imposta = casella("imposta");
    m_imponibile->setReadOnly(true);
    m_imposta->setReadOnly(true);
    m_esigibilita = elenco("esigibilita", kEsigibilitaIva);
    connect(m_aliquote, &QComboBox::currentIndexChanged, this, &Fattura_Elettronica::mostraRiepilogo);
    // The chargeability code is an input of ricalcola, so changing it recomputes the whole body.
    connect(m_esigibilita, &QComboBox::currentIndexChanged, this, &Fattura_Elettronica::aggiorna);
    auto* riepilogo = new QGroupBox(QStringLiteral("Dati di riepilogo per aliquota IVA e natura"));
    auto* ri = new QFormLayout(riepilogo);
    ri->addRow(etichettaPer(QStringLiteral("Aliquota IVA (%)"), m_aliquote), m_aliquote);
    ri->addRow(etichettaPer(QStringLiteral("Totale imponibile/importo"), m_imponibile), m_imponibile);
    ri->addRow(etichettaPer(QStringLiteral("Totale imposta"), m_imposta), m_imposta);
    ri->addRow(etichettaPer(QStringLiteral("Esigibilita' IVA"), m_esigibilita), m_esigibilita);
    m_bollo = new QCheckBox(QStringLiteral("Imposta di &bollo virtuale %1").arg(kImportoBollo.formatoMigliaia()));
    m_bollo->setObjectName(QStringLiteral("bollo"));
    m_bollo->setToolTip(QStringLiteral("Dovuta quando le righe senza IVA (Natura da N1 a N5) superano %1")
                            .arg(kSogliaBollo.formatoMigliaia()));
    // aggiorna enables it only while some lines are outside VAT.
    m_bollo->setEnabled(false);
    ri->addRow(m_bollo);

    // The second payment condition is preselected.
    m_condizioni = elenco("condizioni", kCondizioniPagamento, 1);
    m_modalita = elenco("modalita", kModalitaPagamento);
    m_scadenza = casellaData("scadenza", adesso.date());
    m_importo = casella("importo");
    m_importo->setReadOnly(true);
    m_iban = casella("iban", 34);
    maiuscole(m_iban);
    auto* pagamento = new QGroupBox(QStringLiteral("Dati relativi al pagamento"));
    auto* pa = new QFormLayout(pagamento);
    pa->addRow(etichettaPer(QStringLiteral("Condizioni di pagamento"), m_condizioni), m_condizioni);
    pa->addRow(etichettaPer(QStringLiteral("Modalita'"), m_modalita), m_modalita);
    pa->addRow(etichettaPer(QStringLiteral("Data scadenza pagamento"), m_scadenza), m_scadenza);
    pa->addRow(etichettaPer(QStringLiteral("Importo"), m_importo), m_importo);
    m_etichettaIban = etichettaPer(QStringLiteral("IBAN"), m_iban);
    pa->addRow(m_etichettaIban, m_iban);
    auto mostraIban = [this] {
        // The IBAN box and its label show only when the payment method's code is MP05, and
        // documento writes an IBAN only while the box is visible.
        const bool bonifico = codiceDa(m_modalita->currentText()) == QStringLiteral("MP05");
        m_iban->setVisible(bonifico);
        m_etichettaIban->setVisible(bonifico);
    };
    connect(m_modalita, &QComboBox::currentIndexChanged, this, mostraIban);
    // Runs once so the IBAN starts hidden or shown to match the preselected method.
    mostraIban();

    auto* layout = new QGridLayout(scheda);
    layout->addWidget(trasporto, 0, 0);
    layout->addWidget(riepilogo, 0, 1);
    layout->addWidget(gruppoLinee, 1, 0, 1, 2);
    layout->addWidget(pagamento, 2, 0, 1, 2);
    return scheda;
}

// Fills the seller group from the archive's record, if there is one; with none, the boxes keep
// what they hold. The VAT number also fills the transmitter code, and a missing country becomes IT
// in both country boxes.
void Fattura_Elettronica::caricaCedente() {
    try {
        const auto c = cedente_sql::leggi(m_programma.archivio);
        if (!c) return;
        m_codiceTrasmittente->setText(c->partitaIva.trimmed());
        m_ivaCedente->setText(c->partitaIva.trimmed());
        m_paeseCedente->setText(c->nazione.isEmpty() ? QStringLiteral("IT") : c->nazione.toUpper());
        m_denominazioneCedente->setText(c->ragioneSociale.toUpper());
        m_indirizzoCedente->setText(c->indirizzo.toUpper());
        m_capCedente->setText(c->cap.trimmed());
        m_comuneCedente->setText(c->citta.toUpper());
        m_provinciaCedente->setText(c->provincia.toUpper());
        m_nazioneCedente->setText(c->nazione.isEmpty() ? QStringLiteral("IT") : c->nazione.toUpper());
    } catch (const ErroreArchivio& e) {
        // Archive errors are shown to the operator, and the dialog opens anyway.
        m_programma.mostraErrore(e);
    }
}

void Fattura_Elettronica::caricaContatori() {
    namespace cf = contatori_fatture_sql;
    try {
        // The send progressive is padded to five digits with zeros, so counter 42 shows as 00042.
        m_progressivo->setText(QStringLiteral("%1").arg(
            cf::prossimo(m_programma.archivio, cf::Contatore::ProgressivoInvio), 5, 10, QLatin1Char('0')));
        // The proposed number is kept so creaFattura can tell whether the operator typed a
        // different one.
        m_numeroProposto = QString::number(cf::prossimo(m_programma.archivio, cf::Contatore::DocumentoElettronico));
        m_numero->setText(m_numeroProposto);
    } catch (const ErroreArchivio& e) {
        m_programma.mostraErrore(e);
    }
}

// Appends a line without discounts for the entry functions below. The total is quantity times
// price through totaleLinea, and lordo, when given, stays with the line. A description that
// testoPerFattura rejects is still added, uppercased as it stands.
void Fattura_Elettronica::aggiungiRiga(const QString& descrizione, Importo quantita, Importo prezzoUnitario,
                                       Importo aliquota, std::optional<Importo> lordo) {
    Linea l;
    l.descrizione = testoPerFattura(descrizione).value_or(descrizione.toUpper());
    l.quantita = quantita;
    l.prezzoUnitario = prezzoUnitario;
    l.prezzoTotale = totaleLinea(quantita, prezzoUnitario);
    l.aliquota = aliquota;
    l.lordo = lordo;
    m_corpo.linee.append(l);
    aggiorna();
}

void Fattura_Elettronica::sceltaCliente() {
    Lista_Clienti_fattura lista(m_programma, this);
    // A cancelled list, or one closed with no client chosen, leaves the boxes untouched.
    if (lista.exec() == QDialog::Accepted && lista.scelto()) scegliCliente(*lista.scelto());
}

// The payment ids go to emetti with the invoice; apriFile clears them.
void Fattura_Elettronica::impostaPagamenti(std::vector<qint64> idPagamenti) {
    m_pagamenti = std::move(idPagamenti);
}

// With a unique code, the PEC is cleared and its box unticked. Without one, the code becomes seven
// zeros and the client's email, lowercased, becomes the PEC, ticked only if it is not blank.
void Fattura_Elettronica::scegliCliente(const ClienteFattura& c) {
    if (!c.codiceUnivoco.trimmed().isEmpty()) {
        m_codiceDestinatario->setText(c.codiceUnivoco.trimmed().toUpper());
        m_altriIndirizzi->setChecked(false);
        m_pec->clear();
    } else {
        m_codiceDestinatario->setText(QStringLiteral("0000000"));
        m_pec->setText(c.email.trimmed().toLower());
        m_altriIndirizzi->setChecked(!m_pec->text().isEmpty());
    }
    m_ivaCliente->setText(c.partitaIva.trimmed().left(28).toUpper());
    m_cfCliente->setText(c.codiceFiscale.trimmed().toUpper());
    m_denominazioneCliente->setText(c.cliente.trimmed().toUpper());
    m_indirizzoCliente->setText(c.via.trimmed().toUpper());
    m_capCliente->setText(c.cap.trimmed());
    m_comuneCliente->setText(c.citta.trimmed().toUpper());
    m_provinciaCliente->setText(c.provincia.trimmed().toUpper());
    // Cut to 34 characters, the IBAN box's own limit.
    m_iban->setText(clienti_fattura::ibanLetto(c.iban).left(34));
}

// Builds a line from the form's quantity, price and discount, or returns nullopt when any of them
// is not a number. A filled percentage box wins over the amount box, and at most one discount is
// set; the total is computed with it. Description, rate and nature are left to the caller.
std::optional<Linea> Fattura_Elettronica::lineaBattuta() const {
    const auto quantita = numeroBattuto(m_quantita->text());
    const auto unitario = numeroBattuto(m_unitario->text());
    if (!quantita || !unitario) return std::nullopt;
    Linea l;
    l.quantita = *quantita;
    l.prezzoUnitario = *unitario;
    if (m_tipoSconto->currentIndex() > 0) {
        const bool percentuale = !m_percentualeSconto->text().trimmed().isEmpty();
        const auto valore = numeroBattuto(percentuale ? m_percentualeSconto->text() : m_importoSconto->text());
        if (!valore) return std::nullopt;
        ScontoMaggiorazione x;
        x.tipo = codiceDa(m_tipoSconto->currentText());
        (percentuale ? x.percentuale : x.importo) = *valore;
        l.sconti = {x};
    }
    l.prezzoTotale = totaleScontato(l);
    return l;
}

// Checks the form, appends the line to m_corpo and clears the form for the next line. On any
// failure it returns false and leaves the form as typed.
bool Fattura_Elettronica::salvaRiga() {
    const QString descrizione = m_descrizione->toPlainText().trimmed();
    // A blank required box fails silently, with no message.
    if (descrizione.isEmpty() || m_quantita->text().trimmed().isEmpty() || m_unitario->text().trimmed().isEmpty() ||
        m_aliquota->text().trimmed().isEmpty())
        return false;
    // Dots become commas before reading, so "22.5" is read as "22,5"; the box itself is not
    // changed.
    const auto aliquota = numeroBattuto(m_aliquota->text().replace(QLatin1Char('.'), QLatin1Char(',')));
    QString errore;
    const auto testo = testoPerFattura(descrizione, &errore);
    if (!testo) {
        avvisa(QStringLiteral("Descrizione: %1.").arg(errore));
        m_descrizione->setFocus();
        return false;
    }
    // Exactly one of percentage and amount is required: both blank, or both filled, gives the same
    // isEmpty on each side and so the warning.
    if (m_tipoSconto->currentIndex() > 0 &&
        m_percentualeSconto->text().trimmed().isEmpty() == m_importoSconto->text().trimmed().isEmpty()) {
        avvisa(QStringLiteral("PER LO SCONTO O LA MAGGIORAZIONE INDICARE LA PERCENTUALE OPPURE L'IMPORTO UNITARIO."));
        m_percentualeSconto->setFocus();
        return false;
    }
    std::optional<Linea> l = lineaBattuta();
    if (!l || !aliquota) {
        avvisa(QStringLiteral("QUANTITA', VALORE UNITARIO, SCONTO E IVA DEVONO ESSERE NUMERI."));
        return false;
    }
    // A discount larger than the line leaves a negative total, which is refused.
    if (l->prezzoTotale < Importo()) {
        avvisa(QStringLiteral("LO SCONTO SUPERA IL VALORE DELLA RIGA."));
        m_percentualeSconto->setFocus();
        return false;
    }
    l->descrizione = *testo;
    l->aliquota = *aliquota;
    // A zero rate needs a nature, checked on the code taken from the chosen entry.
    if (aliquota->zero()) {
        l->natura = codiceDa(m_natura->currentText());
        if (l->natura.isEmpty()) {
            avvisa(QStringLiteral("UNA RIGA CON IVA 0 RICHIEDE LA NATURA (ES. N2.1): SCEGLIERLA NELL'ELENCO."));
            m_natura->setFocus();
            return false;
        }
    }
    m_corpo.linee.append(*l);
    m_descrizione->clear();
    m_quantita->clear();
    m_unitario->clear();
    m_aliquota->clear();
    // Clearing the rate resets and disables the nature list, and setting the discount type back to
    // Nessuno empties the discount boxes. Both happen through the handlers wired in
    // schedaTrasportoEPagamenti.
    m_tipoSconto->setCurrentIndex(0);
    m_descrizione->setFocus();
    aggiorna();
    return true;
}

void Fattura_Elettronica::eliminaRiga(int riga) {
    // Rows out of range are ignored, and the line goes only after a Si.
    if (riga < 0 || riga >= m_corpo.linee.size()) return;
    if (m_programma.messaggi.chiedi(kTitolo, QStringLiteral("\nCONFERMI LA CANCELLAZIONE DELLA RIGA? "),
                                    ServizioMessaggi::Icona::Informazione) != ServizioMessaggi::Risposta::Si)
        return;
    m_corpo.linee.removeAt(riga);
    aggiorna();
}

void Fattura_Elettronica::menuRiga(const QPoint& dove) {
    const int riga = m_griglia->rowAt(dove.y());
    // A click below the last row gives -1, and then no menu opens.
    if (riga < 0) return;
    QMenu menu(this);
    connect(menu.addAction(QStringLiteral("Modifica Campo")), &QAction::triggered, this, [this, dove] {
        // The cell is looked up again at the click point when the action runs, then opened for
        // editing.
        const QModelIndex i = m_griglia->indexAt(dove);
        if (i.isValid()) m_griglia->edit(i);
    });
    connect(menu.addAction(QStringLiteral("Elimina Articolo")), &QAction::triggered, this,
            [this, riga] { eliminaRiga(riga); });
    // Modal; the actions' lambdas captured the row and the point by value.
    menu.exec(m_griglia->viewport()->mapToGlobal(dove));
}

// An edited cell: the line's total follows quantity and price on every edit;
// a text that is not a number puts the cell back.
void Fattura_Elettronica::modificaCella(int riga, int colonna) {
    // m_aggiornando is set while aggiorna refills the grid, and its setItem calls also fire
    // cellChanged. Without this check, each repaint would write the cells back into m_corpo.
    if (m_aggiornando || riga >= m_corpo.linee.size()) return;
    Linea& l = m_corpo.linee[riga];
    const QString testo = m_griglia->item(riga, colonna)->text();
    QString errore;
    if (colonna == Descrizione) {
        // A rejected or blank description keeps the old one; the warning appears only when
        // testoPerFattura gives a reason.
        if (const auto t = testoPerFattura(testo, &errore); t && !t->trimmed().isEmpty()) l.descrizione = *t;
        else if (!errore.isEmpty()) avvisa(QStringLiteral("Descrizione: %1.").arg(errore));
    } else if (colonna == Natura) {
        // The nature is stored uppercased and is not checked against the list.
        l.natura = testo.trimmed().toUpper();
    } else if (const auto v = numeroBattuto(testo)) {
        if (colonna == Quantita) l.quantita = *v;
        else if (colonna == Unitario) l.prezzoUnitario = *v;
        else if (colonna == Aliquota) l.aliquota = *v;
        // Only quantity and price recompute the total, keeping the line's discounts. A rate change
        // leaves the total as it is, and ricalcola in aggiorna redoes the summaries.
        if (colonna == Quantita || colonna == Unitario) {
            l.prezzoTotale = totaleScontato(l);
            l.lordo.reset();  // no longer the amount paid
        }
    }
    // Repainting also restores the cell whose text was not accepted.
    aggiorna();
}

// Recomputes m_corpo and repaints everything taken from it: grid, column sums, next line number,
// VAT summary list, payment amount and stamp box. It runs after every change to the lines, and
// once from the constructor and from apriFile.
void Fattura_Elettronica::aggiorna() {
    ricalcola(m_corpo, codiceDa(m_esigibilita->currentText()));
    m_aggiornando = true;
    // Every item is replaced on each call, and the flag keeps modificaCella from treating these
    // writes as edits.
    m_griglia->setRowCount(int(m_corpo.linee.size()));
    Importo quantita, unitari, totali;
    for (int r = 0; r < m_corpo.linee.size(); ++r) {
        const Linea& l = m_corpo.linee[r];
        const QString celle[Colonne] = {QString::number(l.numero),
                                        l.descrizione,
                                        l.quantita ? numeroMostrato(*l.quantita) : QString(),
                                        numeroMostrato(l.prezzoUnitario),
                                        scontiMostrati(l.sconti),
                                        numeroMostrato(l.prezzoTotale),
                                        numeroMostrato(l.aliquota),
                                        l.natura};
        for (int c = 0; c < Colonne; ++c) {
            auto* cella = new QTableWidgetItem(celle[c]);
            // Number, discount and total are computed, so only the other five columns accept
            // edits.
            if (c == Numero || c == Sconto || c == Totale) cella->setFlags(cella->flags() & ~Qt::ItemIsEditable);
            if (c >= Quantita && c <= Aliquota) cella->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_griglia->setItem(r, c, cella);
        }
        // A line without a quantity counts as zero in the sum.
        quantita += l.quantita.value_or(Importo());
        unitari += l.prezzoUnitario;
        totali += l.prezzoTotale;
    }
    m_aggiornando = false;
    m_somme->setText(QStringLiteral("Quantità %1    Val. unit. %2    Val. Tot. %3")
                         .arg(quantita.formatoSemplice(), unitari.formatoSemplice(), totali.formatoSemplice()));
    // The count plus one, for example 4 with three lines.
    m_numeroLinea->setText(QString::number(m_corpo.linee.size() + 1));
    const QString scelta = m_aliquote->currentText();
    // Signals are blocked while the list is rebuilt, so mostraRiepilogo runs only once. The
    // earlier choice is found again by its text, or else the first entry is taken.
    m_aliquote->blockSignals(true);
    m_aliquote->clear();
    for (const Riepilogo& r : m_corpo.riepiloghi)
        m_aliquote->addItem(numeroPerFile(r.aliquota) + (r.natura.isEmpty() ? QString() : QLatin1Char(' ') + r.natura));
    m_aliquote->setCurrentIndex(std::max(0, m_aliquote->findText(scelta)));
    m_aliquote->blockSignals(false);
    mostraRiepilogo();
    // The constructor and apriFile both set pagamento before any call reaches here.
    m_importo->setText(m_corpo.pagamento->importo.formatoMigliaia());
    // the stamp is proposed whenever the lines outside VAT change; the operator may still say otherwise
    const Importo esente = importoEsente(m_corpo);
    // Editing a taxed line's description, for example, leaves the exempt amount unchanged, so the
    // box stays as the operator set it.
    if (esente != m_esente) {
        m_esente = esente;
        m_bollo->setChecked(bolloDovuto(m_corpo));
    }
    // With no exempt lines, the box is both disabled and cleared.
    m_bollo->setEnabled(!esente.zero());
    if (esente.zero()) m_bollo->setChecked(false);
}

void Fattura_Elettronica::mostraRiepilogo() {
    const int i = m_aliquote->currentIndex();
    // The index is -1 when the list is empty, and then both boxes are blanked.
    const bool c = i >= 0 && i < m_corpo.riepiloghi.size();
    m_imponibile->setText(c ? m_corpo.riepiloghi[i].imponibile.formatoMigliaia() : QString());
    m_imposta->setText(c ? m_corpo.riepiloghi[i].imposta.formatoMigliaia() : QString());
}

// Invoices are written under, and opened from, this subfolder of the program's data folder.
QString Fattura_Elettronica::cartella() const {
    return QDir(m_programma.cartellaDati).filePath(QStringLiteral("Fatture Elettroniche"));
}

// Every form warning goes under kTitoloCrea; errore picks the error icon instead of the
// information icon.
void Fattura_Elettronica::avvisa(const QString& testo, bool errore) {
    m_programma.messaggi.avvisa(kTitoloCrea, testo,
                                errore ? ServizioMessaggi::Icona::Errore : ServizioMessaggi::Icona::Informazione);
}

// Merges the boxes with a copy of m_corpo into the invoice to emit, leaving m_corpo itself
// unchanged. At the first text that testoPerFattura rejects, it warns, focuses that box and
// returns nullopt.
std::optional<Fattura> Fattura_Elettronica::documento() {
    // Ties a box to the invoice field it fills and to the name used in the warning.
    struct Campo {
        QLineEdit* casella;
        QString* destinazione;
        const char* nome;
    };
    Fattura f;
    Corpo c = m_corpo;
    f.trasmittente.paese = m_paeseTrasmittente->text();
    f.trasmittente.codice = m_codiceTrasmittente->text();
    f.codiceDestinatario = m_codiceDestinatario->text().trimmed().toUpper();
    if (m_altriIndirizzi->isChecked()) f.pecDestinatario = m_pec->text().trimmed().toLower();
    f.cedente.regimeFiscale = codiceDa(m_regime->currentText());
    f.cessionario.idIva.paese = m_paeseCliente->text();
    // Seller and client boxes, checked in this order; the transmitter data and the client country
    // are copied above without the check.
    const QList<Campo> campi = {
        {m_paeseCedente, &f.cedente.idIva.paese, "Identificativo Fiscale del cedente"},
        {m_ivaCedente, &f.cedente.idIva.codice, "Partita IVA del cedente"},
        {m_denominazioneCedente, &f.cedente.denominazione, "Denominazione del cedente"},
        {m_indirizzoCedente, &f.cedente.sede.indirizzo, "Indirizzo del cedente"},
        {m_capCedente, &f.cedente.sede.cap, "CAP del cedente"},
        {m_comuneCedente, &f.cedente.sede.comune, "Comune del cedente"},
        {m_provinciaCedente, &f.cedente.sede.provincia, "Provincia del cedente"},
        {m_nazioneCedente, &f.cedente.sede.nazione, "Nazione del cedente"},
        {m_ivaCliente, &f.cessionario.idIva.codice, "Partita IVA del cliente"},
        {m_cfCliente, &f.cessionario.codiceFiscale, "Codice Fiscale del cliente"},
        {m_denominazioneCliente, &f.cessionario.denominazione, "Denominazione del cliente"},
        {m_indirizzoCliente, &f.cessionario.sede.indirizzo, "Indirizzo del cliente"},
        {m_capCliente, &f.cessionario.sede.cap, "CAP del cliente"},
        {m_comuneCliente, &f.cessionario.sede.comune, "Comune del cliente"},
        {m_provinciaCliente, &f.cessionario.sede.provincia, "Provincia del cliente"},
        {m_nazioneCliente, &f.cessionario.sede.nazione, "Nazione del cliente"},
    };
    for (const Campo& campo : campi) {
        QString errore;
        // The text is trimmed before the check, and the invoice gets the checked text, not the
        // box's.
        const auto t = testoPerFattura(campo.casella->text().trimmed(), &errore);
        if (!t) {
            avvisa(QStringLiteral("%1: %2.").arg(QLatin1String(campo.nome), errore));
            campo.casella->setFocus();
            return std::nullopt;
        }
        *campo.destinazione = *t;
    }
    // A client without a VAT number drops the whole identifier, country included, and is
    // identified by the tax code alone.
    if (f.cessionario.idIva.codice.isEmpty()) f.cessionario.idIva = {};
    if (m_attivaCfCedente->isChecked()) f.cedente.codiceFiscale = m_cfCedente->text().trimmed().toUpper();

    c.tipoDocumento = codiceDa(m_tipo->currentText());
    c.divisa = m_divisa->text();
    c.data = m_data->date();
    c.causali.clear();
    for (QLineEdit* causale : {m_causale, m_causale2}) {
        // A disabled second reason is skipped even when it holds text, and a blank reason in
        // either box is skipped too.
        if (!causale->isEnabled() || causale->text().trimmed().isEmpty()) continue;
        QString errore;
        const auto t = testoPerFattura(causale->text().trimmed(), &errore);
        if (!t) {
            avvisa(QStringLiteral("Causale: %1.").arg(errore));
            return std::nullopt;
        }
        c.causali << *t;
    }
    c.ordine.reset();
    c.contratto.reset();
    if (m_abilitaOrdine->isChecked()) {
        // The order reference takes no date, CUP or CIG, which go only on the contract; both
        // references are written together whenever the box is ticked.
        c.ordine = RiferimentoDocumento{m_ordineRiga->text(), m_ordineId->text().trimmed(), std::nullopt,
                                        m_ordineNumItem->text(), {}, {}};
        c.contratto = RiferimentoDocumento{m_contrattoRiga->text(), m_contrattoId->text().trimmed(),
                                           m_contrattoData->date(), m_contrattoNumItem->text(),
                                           m_cup->text().trimmed(), m_cig->text().trimmed()};
    }
    c.trasporto.reset();
    if (m_abilitaTrasporto->isChecked())
        c.trasporto = Trasporto{{m_paeseVettore->currentText(), m_ivaVettore->text()},
                                testoPerFattura(m_denominazioneVettore->text().trimmed()).value_or(QString()),
                                QDateTime(m_dataConsegna->date(), m_oraConsegna->time(), QTimeZone("Europe/Rome"))};
    c.bollo.reset();
    if (m_bollo->isChecked()) c.bollo = Bollo{kImportoBollo};
    c.contributiCassa.clear();  // an opened file's: the desk writes none
    c.pagamento->condizioni = codiceDa(m_condizioni->currentText());
    c.pagamento->modalita = codiceDa(m_modalita->currentText());
    c.pagamento->scadenza = m_scadenza->date();
    // isVisibleTo(this) asks whether the box would show within the dialog, whichever tab is
    // current. Spaces are removed and letters capitalised.
    c.pagamento->iban = m_iban->isVisibleTo(this) ? m_iban->text().remove(QLatin1Char(' ')).toUpper() : QString();
    f.corpi = {c};
    return f;
}

// Checks the required data, builds the invoice and asks emetti to write it. It retries after the
// operator agrees to replace an existing file or to reuse a number already issued. On success the
// dialog is accepted, which is what the entry functions below report.
bool Fattura_Elettronica::creaFattura() {
    namespace em = emissione_fattura_elettronica;
    if (m_ivaCliente->text().trimmed().isEmpty() && m_cfCliente->text().trimmed().isEmpty()) {
        avvisa(QStringLiteral("Attenzione!! Partita Iva o Codice Fiscale Cliente NON valida"));
        // Each check switches to the tab holding the box it focuses: 0 for the client, 1 for the
        // document number.
        m_schede->setCurrentIndex(0);
        m_ivaCliente->setFocus();
        return false;
    }
    if (m_numero->text().trimmed().isEmpty()) {
        avvisa(QStringLiteral("Attenzione!! Numero Documento Vuoto"));
        m_schede->setCurrentIndex(1);
        m_numero->setFocus();
        return false;
    }
    if (m_corpo.linee.isEmpty()) {
        avvisa(kNessunaMovimentazione);
        return false;
    }
    auto f = documento();
    if (!f) return false;
    em::Richiesta r;
    r.fattura = *f;
    // A number is requested only when the operator changed the proposed one. With 17 proposed,
    // typing 15 sends 15, and leaving 17 sends none.
    if (m_numero->text().trimmed() != m_numeroProposto) r.numero = m_numero->text().trimmed().toLongLong();
    r.cartella = cartella();
    // The payment ids set by impostaPagamenti travel with the request.
    r.pagamenti = m_pagamenti;
    // Each pass calls emetti again with the flags set so far, and a flag once set stays set for
    // the later passes.
    for (;;) {
        em::Esito e;
        try {
            e = em::emetti(m_programma.archivio, r);
        } catch (const ErroreArchivio& errore) {
            // An archive failure ends the attempt after showing the error, and the dialog stays
            // open.
            m_programma.mostraErrore(errore);
            return false;
        }
        switch (e.stato) {
            case em::Esito::Stato::Scritta:
                m_programma.messaggi.avvisa(kTitolo,
                                            QStringLiteral("FATTURA CREATA CON SUCCESSO!\n%1")
                                                .arg(QDir::toNativeSeparators(e.percorso)),
                                            ServizioMessaggi::Icona::Informazione);
                accept();
                return true;
            case em::Esito::Stato::NonValida: {
                QStringList righe;
                // Each finding becomes one line of the warning.
                for (const Rilievo& x : e.rilievi) righe << x.riga();
                avvisa(QStringLiteral("LA FATTURA NON E' STATA CREATA:\n%1").arg(righe.join(QLatin1Char('\n'))));
                return false;
            }
            case em::Esito::Stato::FileEsistente:
                if (m_programma.messaggi.chiedi(kTitoloCrea,
                                                QStringLiteral("IL FILE %1 ESISTE GIA'. SOSTITUIRLO?")
                                                    .arg(QDir::toNativeSeparators(e.percorso)),
                                                ServizioMessaggi::Icona::Domanda) != ServizioMessaggi::Risposta::Si)
                    return false;
                // emetti runs again with replacement allowed; a No ends without writing.
                r.sostituisci = true;
                break;
            case em::Esito::Stato::NumeroGiaEmesso:
                if (m_programma.messaggi.chiedi(kTitoloCrea,
                                                QStringLiteral("LA FATTURA NUMERO %1 E' GIA' STATA EMESSA QUEST'ANNO. "
                                                               "EMETTERLA COMUNQUE CON LO STESSO NUMERO?")
                                                    .arg(e.numero),
                                                ServizioMessaggi::Icona::Domanda) != ServizioMessaggi::Risposta::Si)
                    return false;
                // emetti runs again allowing the repeated number; a No ends without writing.
                r.ancheSeEmesso = true;
                break;
            case em::Esito::Stato::Fallita:
                avvisa(e.messaggio);
                return false;
        }
    }
}

void Fattura_Elettronica::apriFattura() {
    // Starts in the invoices folder and lists XML files under three spellings of the extension; a
    // cancelled dialog opens nothing.
    const QString percorso = QFileDialog::getOpenFileName(this, QStringLiteral("Apri Fattura"), cartella(),
                                                          QStringLiteral("Xml Files (*.xml *.Xml *.XML)"));
    if (!percorso.isEmpty()) apriFile(percorso);
}

// Loads an invoice file into the dialog in three steps: read the bytes, parse them, and require a
// single body. Any failure warns and leaves the dialog as it was. On success the boxes and m_corpo
// take the file's content, and Invia is enabled for this path.
bool Fattura_Elettronica::apriFile(const QString& percorso) {
    QString errore;
    const std::optional<QByteArray> byte = leggiFileFattura(percorso, &errore);
    if (!byte) {
        avvisa(QStringLiteral("IMPOSSIBILE APRIRE IL FILE %1: %2.").arg(QDir::toNativeSeparators(percorso), errore));
        return false;
    }
    const Lettura l = leggiFattura(*byte);
    if (!l.fattura) {
        avvisa(QStringLiteral("IL FILE NON E' UNA FATTURA ELETTRONICA LEGGIBILE: %1").arg(l.errore));
        return false;
    }
    const Fattura& f = *l.fattura;
    if (f.corpi.size() != 1) {
        avvisa(QStringLiteral("IL FILE CONTIENE %1 FATTURE: QUESTA FINESTRA NE APRE UNA SOLA.").arg(f.corpi.size()));
        return false;
    }
    m_fileAperto = percorso;
    m_percorso->setText(QDir::toNativeSeparators(percorso));
    m_invia->setEnabled(true);
    // The payment ids from impostaPagamenti are dropped, so a later Crea does not pass them with
    // the reopened content.
    m_pagamenti.clear();
    m_paeseTrasmittente->setText(f.trasmittente.paese);
    m_codiceTrasmittente->setText(f.trasmittente.codice);
    m_codiceDestinatario->setText(f.codiceDestinatario);
    m_pec->setText(f.pecDestinatario);
    m_altriIndirizzi->setChecked(!f.pecDestinatario.isEmpty());
    m_paeseCedente->setText(f.cedente.idIva.paese);
    m_ivaCedente->setText(f.cedente.idIva.codice);
    m_cfCedente->setText(f.cedente.codiceFiscale);
    m_attivaCfCedente->setChecked(!f.cedente.codiceFiscale.isEmpty());
    m_denominazioneCedente->setText(f.cedente.denominazione);
    // The result of voceDi is clamped at 0, so a negative result selects the first entry; the same
    // holds for the other lists below.
    m_regime->setCurrentIndex(std::max(0, voceDi(kRegimiFiscali, f.cedente.regimeFiscale)));
    m_indirizzoCedente->setText(f.cedente.sede.indirizzo);
    m_capCedente->setText(f.cedente.sede.cap);
    m_comuneCedente->setText(f.cedente.sede.comune);
    m_provinciaCedente->setText(f.cedente.sede.provincia);
    m_nazioneCedente->setText(f.cedente.sede.nazione);
    // A file without a client country shows IT.
    m_paeseCliente->setText(f.cessionario.idIva.paese.isEmpty() ? QStringLiteral("IT") : f.cessionario.idIva.paese);
    m_ivaCliente->setText(f.cessionario.idIva.codice);
    m_cfCliente->setText(f.cessionario.codiceFiscale);
    // a person's invoice names them: shown as one name, written back as Denominazione
    m_denominazioneCliente->setText(f.cessionario.denominazione.isEmpty()
                                        ? (f.cessionario.cognome + QLatin1Char(' ') + f.cessionario.nome).trimmed()
                                        : f.cessionario.denominazione);
    m_indirizzoCliente->setText(f.cessionario.sede.indirizzo);
    m_capCliente->setText(f.cessionario.sede.cap);
    m_comuneCliente->setText(f.cessionario.sede.comune);
    m_provinciaCliente->setText(f.cessionario.sede.provincia);
    m_nazioneCliente->setText(f.cessionario.sede.nazione);
    const Corpo& c = f.corpi[0];
    m_tipo->setCurrentIndex(std::max(0, voceDi(kTipiDocumento, c.tipoDocumento)));
    m_data->setDate(c.data);
    m_numero->setText(c.numero);
    // value() gives an empty text for a missing reason, so a file with one reason empties the
    // second box.
    m_causale->setText(c.causali.value(0));
    m_causale2->setText(c.causali.value(1));
    m_attivaCausale2->setChecked(c.causali.size() > 1);
    m_abilitaTrasporto->setChecked(c.trasporto.has_value());
    if (c.trasporto) {
        m_ivaVettore->setText(c.trasporto->idIvaVettore.codice);
        m_denominazioneVettore->setText(c.trasporto->denominazioneVettore);
    }
    // The file's body replaces the lines and everything ricalcola takes from them; a body without
    // payment gets an empty one, as in the constructor.
    m_corpo = c;
    if (!m_corpo.pagamento) m_corpo.pagamento = Pagamento{};
    if (c.pagamento) {
        m_modalita->setCurrentIndex(std::max(0, voceDi(kModalitaPagamento, c.pagamento->modalita)));
        m_condizioni->setCurrentIndex(std::max(0, voceDi(kCondizioniPagamento, c.pagamento->condizioni)));
        if (c.pagamento->scadenza) m_scadenza->setDate(*c.pagamento->scadenza);
        m_iban->setText(c.pagamento->iban);
    }
    aggiorna();
    // This comes after aggiorna, which may have proposed the stamp from the exempt lines, so the
    // file's own stamp choice wins.
    m_bollo->setChecked(c.bollo.has_value());
    // the progressive shown is the file's; a new invoice takes the counter's
    m_progressivo->setText(f.progressivoInvio);
    // Tinted so the operator sees that the progressive is not the counter's.
    m_progressivo->setStyleSheet(QStringLiteral("background-color: #ffd0d0"));
    return true;
}

// Opens the dialog with one line per fee row and the rows' payment ids, in the same order. It
// returns true only if an invoice was written, since only a successful creaFattura accepts the
// dialog.
bool fatturaElettronicaDaRette(Programma& programma, const std::vector<abbonati::RigaFattura>& righe,
                               QWidget* genitore) {
    Fattura_Elettronica finestra(programma, genitore);
    std::vector<qint64> pagamenti;
    for (const abbonati::RigaFattura& r : righe) {
        // Quantity and rate are converted with Importo::daEuro; the unit price and lordo are
        // passed on as they are.
        finestra.aggiungiRiga(r.descrizione, Importo::daEuro(r.quantita), r.prezzoUnitario, Importo::daEuro(r.aliquota),
                              r.lordo);
        pagamenti.push_back(r.idPagamento);
    }
    finestra.impostaPagamenti(std::move(pagamenti));
    return finestra.exec() == QDialog::Accepted;
}

// One line for the stay: make, model and uppercased plate in brackets, quantity 1, the stay's
// total cost as unit price and a rate of 22, with no lordo.
bool fatturaElettronicaDaSosta(Programma& programma, const Soggiorno& s, QWidget* genitore) {
    Fattura_Elettronica finestra(programma, genitore);
    finestra.aggiungiRiga(s.marca + QLatin1Char(' ') + s.modello + QStringLiteral(" (") + s.targa.toUpper() +
                              QLatin1Char(')'),
                          Importo::daEuro(1), s.costoTotale(), Importo::daEuro(22));
    return finestra.exec() == QDialog::Accepted;
}
