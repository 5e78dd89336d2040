/*
 * A dialog for the head of a paper invoice: header fields, a read-only table of fc::Riga lines,
 * the VAT mode and the printer choice. The lines live in m_modello. Each change of VAT mode
 * recomputes the totals through fc::totali, and a double click flips a line's marcata flag. stampa
 * checks the header, shows a preview when asked, and otherwise hands the header, lines and payment
 * ids to emissione::emetti. It passes one callback that prints the numbered header and one that
 * asks the operator to confirm. The dialog closes with accept only when the outcome is Archiviata.
 * m_fonte picks the column titles and is passed into both printed forms.
 */
#include "invoicing/Testata_Fattura.h"

#include "archivio/errore_archivio.h"
#include "common/CasellaImporto.h"
#include "common/SceltaData.h"
#include "common/etichette.h"
#include "common/messaggi.h"
#include "common/orologio.h"
#include "invoicing/Lista_Clienti_fattura.h"
#include "invoicing/emissione_fattura_cartacea.h"
#include "printing/ServizioRicevute.h"
#include "printing/StampaReport.h"
#include "shell/programma.h"
#include "shell/routine_archivio.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QVBoxLayout>

namespace fc = fattura_cartacea;

namespace {

// One format is shared by the initial date, the date picker and the parse in testata, and it
// matches the 99/99/9999 input mask. Text that does not parse gives an invalid QDate, which stampa
// rejects.
const QString kFormatoData = QStringLiteral("dd/MM/yyyy");

// The optional pattern becomes a validator owned by the line edit. The "[0-9 ]*" pattern lets only
// digits and spaces be typed.
QLineEdit* casella(const char* nome, int lunghezza, const char* consentiti = nullptr) {
    auto* c = new QLineEdit;
    c->setObjectName(QString::fromLatin1(nome));
    c->setMaxLength(lunghezza);
    if (consentiti)
        c->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QString::fromLatin1(consentiti)), c));
    return c;
}

// Read-only and right-aligned, these fields only ever receive text from aggiornaTotali.
QLineEdit* totale(const char* nome) {
    auto* c = new QLineEdit;
    c->setObjectName(QString::fromLatin1(nome));
    c->setReadOnly(true);
    c->setAlignment(Qt::AlignRight);
    return c;
}

}  // namespace

Testata_Fattura::Testata_Fattura(Programma& programma, Servizi servizi, fc::Fonte fonte,
                                 std::vector<fc::Riga> righe, QWidget* genitore)
    : QDialog(genitore), m_programma(programma), m_servizi(std::move(servizi)), m_fonte(fonte) {
    setWindowTitle(QStringLiteral("Testata Fattura"));
    resize(900, 620);
    auto* layout = new QVBoxLayout(this);

    auto* testa = new QGroupBox(QStringLiteral("Intestazione"));
    auto* modulo = new QFormLayout(testa);
    // At most 4 digits or spaces. testata trims the text and converts it, so "12 3" fails to
    // convert and yields 0, which stampa rejects as a number that was written but is not valid.
    m_numero = casella("casellaNumero", 4, "[0-9 ]*");
    m_numero->setMaximumWidth(80);
    m_data = casella("casellaData", 10);
    m_data->setInputMask(QStringLiteral("99/99/9999"));
    m_data->setMaximumWidth(110);
    auto* calendario = new QPushButton(QStringLiteral("..."));
    calendario->setObjectName(QStringLiteral("sceltaData"));
    calendario->setAccessibleName(QStringLiteral("Scegli la data"));
    // Not auto-default, so pressing Enter while this button has focus cannot make it the dialog's
    // default button.
    calendario->setAutoDefault(false);
    calendario->setFixedWidth(32);
    auto* rigaNumero = new QHBoxLayout;
    rigaNumero->addWidget(m_numero);
    rigaNumero->addSpacing(20);
    rigaNumero->addWidget(etichettaPer(QStringLiteral("&Data"), m_data));
    rigaNumero->addWidget(m_data);
    rigaNumero->addWidget(calendario);
    rigaNumero->addStretch();
    modulo->addRow(etichettaPer(QStringLiteral("&N. Fattura"), m_numero), rigaNumero);
    m_ragioneSociale = casella("casellaRagioneSociale", 50);
    m_indirizzo = casella("casellaIndirizzo", 75);
    m_partitaIva = casella("casellaPartitaIva", 11, "[0-9 ]*");
    m_iban = casella("casellaIban", 55);
    auto* lista = new QPushButton(QStringLiteral("&Lista Clienti"));
    lista->setObjectName(QStringLiteral("listaClienti"));
    auto* rigaNome = new QHBoxLayout;
    rigaNome->addWidget(m_ragioneSociale, 1);
    rigaNome->addWidget(lista);
    modulo->addRow(etichettaPer(QStringLiteral("&Ragione Sociale"), m_ragioneSociale), rigaNome);
    modulo->addRow(etichettaPer(QStringLiteral("&Via, Città, Cap"), m_indirizzo), m_indirizzo);
    modulo->addRow(etichettaPer(QStringLiteral("&Partita IVA"), m_partitaIva), m_partitaIva);
    modulo->addRow(etichettaPer(QStringLiteral("I&ban"), m_iban), m_iban);
    m_pagamento = new QComboBox;
    m_pagamento->setObjectName(QStringLiteral("modalitaPagamento"));
    // aggiornaPagamento selects "Contanti" or "Bonifico bancario" by their exact text. Renaming
    // either entry would stop the automatic choice from matching.
    m_pagamento->addItems({QStringLiteral("Bonifico bancario"), QStringLiteral("Contanti"),
                           QStringLiteral("Assegno"), QStringLiteral("Ri.Ba"),
                           QStringLiteral("Carta di credito"), QStringLiteral("Bollettino"),
                           QStringLiteral("RID"), QStringLiteral("MAV")});
    modulo->addRow(etichettaPer(QStringLiteral("&Modalità di Pagamento"), m_pagamento), m_pagamento);
    layout->addWidget(testa);

    using Colonna = ModelloTabella<fc::Riga>::Colonna;
    // The four campo columns read r.campi[0..3] under either set of titles. The same index holds
    // different data depending on where the lines came from.
    const bool sosta = fonte == fc::Fonte::Parcheggio;
    auto campo = [](const char* intestazione, size_t i) {
        return Colonna{QString::fromUtf8(intestazione),
                       [i](const fc::Riga& r) { return QVariant(r.campi[i]); }};
    };
    // The mark column shows "X" and a bold font for marked lines. For any other role, or for an
    // unmarked line, it returns an empty QVariant.
    Colonna segno{QString(),
                  [](const fc::Riga& r) { return QVariant(r.marcata ? QStringLiteral("X") : QString()); },
                  Qt::AlignCenter,
                  [](const fc::Riga& r, int ruolo) -> QVariant {
                      if (ruolo != Qt::FontRole || !r.marcata) return {};
                      QFont f;
                      f.setBold(true);
                      return f;
                  }};
    m_modello = new ModelloTabella<fc::Riga>(
        {segno, Colonna{QStringLiteral("Tipo P"), [](const fc::Riga& r) { return QVariant(r.tipo); }},
         campo(sosta ? "Auto" : "Abbonamento Veicolo", 0), campo(sosta ? "Entrata" : "Targa", 1),
         campo(sosta ? "Uscita" : "Modello", 2), campo(sosta ? "Tempo" : "Marca", 3),
         Colonna{QStringLiteral("Costo"),
                 [](const fc::Riga& r) { return QVariant(r.costo.formatoMigliaia()); },
                 Qt::AlignRight | Qt::AlignVCenter}},
        this);
    m_griglia = new QTableView;
    m_griglia->setObjectName(QStringLiteral("grigliaRighe"));
    m_griglia->setModel(m_modello);
    m_griglia->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Cells are never edited; a double click only toggles the mark.
    m_griglia->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_griglia->verticalHeader()->hide();
    m_griglia->horizontalHeader()->setStretchLastSection(true);
    m_griglia->setAccessibleName(QStringLiteral("Righe della fattura"));
    layout->addWidget(m_griglia, 1);

    auto* sotto = new QHBoxLayout;
    auto* modi = new QGroupBox(QStringLiteral("Iva"));
    auto* layoutModi = new QVBoxLayout(modi);
    m_aggiungi = new QRadioButton(QStringLiteral("A&ggiungi Iva"));
    m_scorpora = new QRadioButton(QStringLiteral("Sc&orpora Iva"));
    m_esenzione = new QRadioButton(QStringLiteral("&Esenzione Iva"));
    m_aggiungi->setObjectName(QStringLiteral("aggiungiIva"));
    m_scorpora->setObjectName(QStringLiteral("scorporaIva"));
    m_esenzione->setObjectName(QStringLiteral("esenzioneIva"));
    // toggled fires both for the button turning off and for the one turning on. The attivo check
    // makes the totals recompute once per change.
    for (QRadioButton* r : {m_aggiungi, m_scorpora, m_esenzione}) {
        layoutModi->addWidget(r);
        connect(r, &QRadioButton::toggled, this, [this](bool attivo) {
            if (attivo) aggiornaTotali();
        });
    }
    sotto->addWidget(modi);

    auto* cifre = new QGroupBox(QStringLiteral("Totali"));
    auto* layoutCifre = new QFormLayout(cifre);
    m_imponibile = totale("imponibile");
    m_iva = totale("iva");
    m_totale = totale("totale");
    layoutCifre->addRow(etichettaPer(QStringLiteral("Imponibile"), m_imponibile), m_imponibile);
    layoutCifre->addRow(etichettaPer(QStringLiteral("Iva"), m_iva), m_iva);
    layoutCifre->addRow(etichettaPer(QStringLiteral("Totale"), m_totale), m_totale);
    sotto->addWidget(cifre, 1);

    auto* stampanti = new QGroupBox(QStringLiteral("Stampa su"));
    auto* layoutStampanti = new QVBoxLayout(stampanti);
    m_a4 = new QRadioButton(QStringLiteral("Stampante &A4"));
    m_termica = new QRadioButton(QStringLiteral("Stamp. &Termica"));
    // every letter of "Anteprima" but "i" belongs to a field above; Alt+R is the client's name
    m_anteprima = new QCheckBox(QStringLiteral("Antepr&ima"));
    m_a4->setObjectName(QStringLiteral("stampanteA4"));
    m_termica->setObjectName(QStringLiteral("stampanteTermica"));
    m_anteprima->setObjectName(QStringLiteral("anteprima"));
    m_a4->setChecked(true);
    layoutStampanti->addWidget(m_a4);
    layoutStampanti->addWidget(m_termica);
    layoutStampanti->addWidget(m_anteprima);
    // Choosing thermal unticks and disables the preview. Choosing A4 sends toggled(false) here and
    // enables it again.
    connect(m_termica, &QRadioButton::toggled, this, [this](bool attivo) {
        if (attivo) m_anteprima->setChecked(false);
        m_anteprima->setEnabled(!attivo);
    });
    sotto->addWidget(stampanti);
    layout->addLayout(sotto);

    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch();
    auto* stampa = new QPushButton(QStringLiteral("&Stampa"));
    stampa->setObjectName(QStringLiteral("stampa"));
    auto* chiudi = new QPushButton(QStringLiteral("&Chiudi"));
    chiudi->setObjectName(QStringLiteral("chiudi"));
    chiudi->setAutoDefault(false);
    pulsanti->addWidget(stampa);
    pulsanti->addWidget(chiudi);
    layout->addLayout(pulsanti);

    connect(calendario, &QPushButton::clicked, this, &Testata_Fattura::scegliData);
    connect(lista, &QPushButton::clicked, this, &Testata_Fattura::scegliCliente);
    connect(stampa, &QPushButton::clicked, this, &Testata_Fattura::stampa);
    connect(chiudi, &QPushButton::clicked, this, &QDialog::reject);
    // Leaving the IBAN field picks the payment mode again, replacing any mode chosen by hand.
    connect(m_iban, &QLineEdit::editingFinished, this, &Testata_Fattura::aggiornaPagamento);
    // a double click marks or unmarks a line
    connect(m_griglia, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
        // The rows are copied, flipped and set back as a whole; indexes outside the list are
        // ignored.
        auto righe = m_modello->righe();
        if (i.row() < 0 || i.row() >= int(righe.size())) return;
        righe[size_t(i.row())].marcata = !righe[size_t(i.row())].marcata;
        m_modello->imposta(std::move(righe));
    });

    // the number is taken when the invoice is printed: one proposed now could be another desk's by then
    m_numero->setPlaceholderText(QStringLiteral("alla stampa"));
    // Today's date comes from the program's clock.
    m_data->setText(programma.orologio.oggi().toString(kFormatoData));
    // Order matters here: the rows are loaded before the columns are sized, and before checking
    // "Aggiungi" fires the first aggiornaTotali. An empty IBAN at this point selects "Contanti".
    m_modello->imposta(std::move(righe));
    m_griglia->resizeColumnsToContents();
    aggiornaPagamento();
    m_aggiungi->setChecked(true);
    // Enter walks the head field by field and ends on the client list button; a stray
    // Enter elsewhere opens that list too, never "Stampa" (which takes its own press)
    invioPassaAvanti({m_numero, m_data, m_ragioneSociale, m_indirizzo, m_partitaIva, m_iban, m_pagamento});
    // The Tab chain goes from the client name through the head fields to the list button. Focus
    // starts on the client name.
    setTabOrder(m_ragioneSociale, m_indirizzo);
    setTabOrder(m_indirizzo, m_partitaIva);
    setTabOrder(m_partitaIva, m_iban);
    setTabOrder(m_iban, m_pagamento);
    setTabOrder(m_pagamento, lista);
    m_ragioneSociale->setFocus();
}

// Aggiungi is the result whenever neither of the other two buttons is checked.
fc::ModoIva Testata_Fattura::modoIva() const {
    if (m_scorpora->isChecked()) return fc::ModoIva::Scorpora;
    if (m_esenzione->isChecked()) return fc::ModoIva::Esenzione;
    return fc::ModoIva::Aggiungi;
}

fc::Totali Testata_Fattura::totali() const {
    return fc::totali(m_modello->righe(), modoIva());
}

void Testata_Fattura::aggiornaTotali() {
    const fc::Totali t = totali();
    m_imponibile->setText(t.imponibile.formatoValuta());
    m_iva->setText(fc::ivaMostrata(t));
    m_totale->setText(t.totale.formatoValuta());
}

// A blank or all-space IBAN gives "Contanti"; any other text gives "Bonifico bancario".
void Testata_Fattura::aggiornaPagamento() {
    m_pagamento->setCurrentText(m_iban->text().trimmed().isEmpty() ? QStringLiteral("Contanti")
                                                                   : QStringLiteral("Bonifico bancario"));
}

void Testata_Fattura::scegliData() {
    const QDate attuale = QDate::fromString(m_data->text(), kFormatoData);
    // The field changes only when the picker returns a day.
    if (const auto giorno = SceltaData::scegli(this, attuale, m_programma.orologio.oggi()))
        m_data->setText(giorno->toString(kFormatoData));
}

void Testata_Fattura::scegliCliente() {
    Lista_Clienti_fattura lista(m_programma, this);
    // Nothing changes if the list is closed or no client was picked.
    if (lista.exec() != QDialog::Accepted || !lista.scelto()) return;
    const ClienteFattura& c = *lista.scelto();
    // The client name and address are cut to the field lengths, 50 and 75.
    m_ragioneSociale->setText(c.cliente.left(m_ragioneSociale->maxLength()));
    m_indirizzo->setText(c.indirizzo().left(m_indirizzo->maxLength()));
    m_partitaIva->setText(c.partitaIva);
    m_iban->setText(clienti_fattura::ibanLetto(c.iban));
    // setText does not emit editingFinished, so the payment mode is refreshed by hand here.
    aggiornaPagamento();
}

fc::Testata Testata_Fattura::testata() const {
    fc::Testata t;
    // A blank field converts to 0, meaning no number was written.
    t.numero = m_numero->text().trimmed().toLongLong();
    t.data = QDate::fromString(m_data->text(), kFormatoData);
    t.ragioneSociale = m_ragioneSociale->text().trimmed();
    t.indirizzo = m_indirizzo->text().trimmed();
    t.partitaIva = m_partitaIva->text().trimmed();
    t.iban = m_iban->text().trimmed();
    t.pagamento = m_pagamento->currentText();
    return t;
}

bool Testata_Fattura::stampaDocumento(const fc::Testata& t, bool anteprima) {
    const auto& righe = m_modello->righe();
    if (m_termica->isChecked()) {
        std::array<QString, 4> intestazione;
        for (int i = 0; i < 4; ++i) intestazione[size_t(i)] = leggi_riga_ditta(m_programma.archivio, i + 1);
        m_servizi.ricevute.stampa(
            fc::termica(t, m_fonte, righe, modoIva(), intestazione, m_servizi.auguri && m_servizi.auguri()));
        return true;
    }
    StampaReport::Richiesta richiesta;
    richiesta.modello = QStringLiteral("Fattura");
    richiesta.destinazione =
        anteprima ? StampaReport::Destinazione::Anteprima : StampaReport::Destinazione::Stampante;
    richiesta.titolo = QStringLiteral("FATTURA");
    return m_servizi.report.stampa(richiesta, fc::datiReport(t, m_fonte, righe, modoIva()), this);
}

void Testata_Fattura::stampa() {
    const fc::Testata t = testata();
    // Without a client name or VAT number the button does nothing and shows no message.
    if (t.ragioneSociale.isEmpty() || t.partitaIva.isEmpty()) return;
    // an invoice of nothing takes no number
    if (m_modello->righe().empty()) {
        m_programma.messaggi.avvisa(QStringLiteral("ANTEPRIMA"),
                                    QStringLiteral("NESSUNA MOVIMENTAZIONE EFFETTUATA"),
                                    ServizioMessaggi::Icona::Informazione);
        return;
    }
    const bool numeroScritto = !m_numero->text().trimmed().isEmpty();
    // Example: "0" typed as the number gives numeroScritto true and numero 0, so it is refused. A
    // blank number is accepted.
    if ((numeroScritto && t.numero < 1) || !t.data.isValid()) {
        m_programma.messaggi.avvisa(
            m_programma.titolo(),
            QStringLiteral("INDICARE UN NUMERO DI FATTURA VALIDO (O NESSUNO) E UNA DATA VALIDA."),
            ServizioMessaggi::Icona::Avviso);
        (t.data.isValid() ? m_numero : m_data)->setFocus();
        return;
    }
    // A preview is possible only on A4. It takes no number, writes nothing to the archive and
    // leaves the dialog open.
    const bool anteprima = m_anteprima->isChecked() && !m_termica->isChecked();
    if (anteprima) {
        stampaDocumento(t, true);
        return;
    }
    std::vector<qint64> pagamenti;
    // Only lines with a non-zero payment id contribute to the list passed to emetti.
    for (const fc::Riga& r : m_modello->righe())
        if (r.idPagamento) pagamenti.push_back(r.idPagamento);
    namespace emissione = emissione_fattura_cartacea;
    emissione::Esito esito;
    try {
        // The print callback receives the header as numbered by emetti, not the one typed here.
        esito = emissione::emetti(
            m_programma.archivio, {t, fc::righeArchivio(m_modello->righe(), modoIva()), pagamenti},
            [this](const fc::Testata& numerata) { return stampaDocumento(numerata, false); },
            [this] {
                return m_programma.messaggi.chiedi(
                           m_programma.titolo(), QStringLiteral("\rConfemi l'avvenuta Stampa? "),
                           ServizioMessaggi::Icona::Domanda) == ServizioMessaggi::Risposta::Si;
            });
    } catch (const ErroreArchivio& e) {
        m_programma.mostraErrore(e);
        return;
    }
    // Only Archiviata reaches accept. For NumeroGiaEmesso the number field gets focus so another
    // number can be typed. For NonStampata and NonConfermata the dialog stays open with no
    // message.
    switch (esito.stato) {
        case emissione::Stato::Archiviata:
            break;
        case emissione::Stato::NumeroGiaEmesso:
            m_programma.messaggi.avvisa(m_programma.titolo(), esito.messaggio,
                                        ServizioMessaggi::Icona::Avviso);
            m_numero->setFocus();
            return;
        case emissione::Stato::Rifiutata:
            m_programma.messaggi.avvisa(m_programma.titolo(), esito.messaggio,
                                        ServizioMessaggi::Icona::Avviso);
            return;
        case emissione::Stato::NonStampata:
        case emissione::Stato::NonConfermata:
            return;
    }
    accept();
}
