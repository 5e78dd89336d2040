/*
 * A dialog that lists the operations register from the archive, filtered by date range, operator
 * and action, in a table model. From there the entries can be exported to an xlsx file, printed
 * through an optional StampaReport, and the register checked for integrity. With an optional
 * FirmaPostazione, it also shows the signing state and lets the shared signing key be exported or
 * imported under a passphrase. The constructor builds the widgets, runs a first search and a quick
 * check. Archive errors are caught at each entry point and passed to Programma::mostraErrore.
 */
#include "registro/Registro_Operazioni.h"

#include "archivio/archivi_lavoro.h"
#include "archivio/errore_archivio.h"
#include "common/ModelloTabella.h"
#include "common/esportazione_xlsx.h"
#include "common/etichette.h"
#include "common/larghezze_colonne.h"
#include "common/messaggi.h"
#include "common/orologio.h"
#include "printing/StampaReport.h"
#include "registro/chiave_condivisa.h"
#include "registro/controllo_registro.h"
#include "registro/firma_postazione.h"
#include "shell/programma.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

using registro_sql::Voce;
const auto kDestra = Qt::AlignRight | Qt::AlignVCenter;

// Turns an ISO timestamp into a day-first display form. Text that does not parse is shown as
// stored.
QString momento(const Voce& v) {
    const QDateTime quando = QDateTime::fromString(v.quando, Qt::ISODate);
    return quando.isValid() ? quando.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) : v.quando;
}

QDateEdit* casellaData(const char* nome, const QDate& giorno) {
    auto* c = new QDateEdit(giorno);
    c->setObjectName(QString::fromLatin1(nome));
    c->setCalendarPopup(true);
    c->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    return c;
}

}  // namespace

Registro_Operazioni::Registro_Operazioni(Programma& programma, StampaReport* report, QWidget* genitore,
                                         FirmaPostazione* firma)
    : QDialog(genitore), m_programma(programma), m_statoFirma(firma), m_report(report) {
    setWindowTitle(QStringLiteral("Registro Operazioni"));
    const QDate oggi = programma.orologio.oggi();
    // The range starts on the first day of the current month: on the 15th, addDays(-14) gives the
    // 1st.
    m_dal = casellaData("dal", oggi.addDays(1 - oggi.day()));
    m_al = casellaData("al", oggi);
    m_operatore = new QComboBox;
    m_operatore->setObjectName(QStringLiteral("operatore"));
    m_azione = new QComboBox;
    m_azione->setObjectName(QStringLiteral("azione"));
    m_azione->addItem(QStringLiteral("Tutte"));
    // Each action keeps its enum value as item data, because cerca reads the data back rather than
    // the position. Index 0 ("Tutte") carries none and means no filter.
    for (registro_sql::Azione a : registro_sql::tutteLeAzioni())
        m_azione->addItem(registro_sql::nome(a), int(a));
    auto* cercaPulsante = new QPushButton(QStringLiteral("&Cerca"));
    cercaPulsante->setObjectName(QStringLiteral("cerca"));
    cercaPulsante->setDefault(true);

    auto* filtri = new QHBoxLayout;
    filtri->addWidget(etichettaPer(QStringLiteral("&Dal"), m_dal));
    filtri->addWidget(m_dal);
    filtri->addWidget(etichettaPer(QStringLiteral("&Al"), m_al));
    filtri->addWidget(m_al);
    filtri->addWidget(etichettaPer(QStringLiteral("&Operatore"), m_operatore));
    filtri->addWidget(m_operatore);
    filtri->addWidget(etichettaPer(QStringLiteral("A&zione"), m_azione));
    filtri->addWidget(m_azione, 1);
    filtri->addWidget(cercaPulsante);

    // The columns here are display strings. esporta builds its rows from the same Voce fields but
    // passes typed values instead.
    m_modello = new ModelloTabella<Voce>(
        {{QStringLiteral("Quando"), [](const Voce& v) { return QVariant(momento(v)); }},
         {QStringLiteral("Postazione"), [](const Voce& v) { return QVariant(v.postazione); }},
         {QStringLiteral("Operatore"), [](const Voce& v) { return QVariant(v.operatore); }},
         {QStringLiteral("Azione"), [](const Voce& v) { return QVariant(v.azione); }},
         {QStringLiteral("Oggetto"), [](const Voce& v) { return QVariant(v.oggetto); }},
         {QStringLiteral("Importo"), [](const Voce& v) { return QVariant(v.importo.formatoMigliaia()); },
          kDestra},
         {QStringLiteral("Motivo"), [](const Voce& v) { return QVariant(v.motivo); }},
         {QStringLiteral("Prima"), [](const Voce& v) { return QVariant(v.prima); }},
         {QStringLiteral("Dopo"), [](const Voce& v) { return QVariant(v.dopo); }},
         {QStringLiteral("Cassa"),
          [](const Voce& v) { return v.idCassa ? QVariant(QString::number(v.idCassa)) : QVariant(); },
          kDestra}},
        this);
    m_griglia = new QTableView;
    m_griglia->setObjectName(QStringLiteral("grigliaRegistro"));
    m_griglia->setModel(m_modello);
    m_griglia->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_griglia->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_griglia->verticalHeader()->hide();
    larghezze_colonne::dalCampione(m_griglia);
    m_griglia->horizontalHeader()->setSectionResizeMode(6, QHeaderView::Stretch);  // the reason

    m_stato = new QLabel;
    m_stato->setObjectName(QStringLiteral("statoRegistro"));
    m_conteggio = new QLabel;
    m_conteggio->setObjectName(QStringLiteral("conteggio"));
    m_firma = new QLabel;
    m_firma->setObjectName(QStringLiteral("statoFirma"));
    auto* esportaPulsante = new QPushButton(QStringLiteral("&Esporta in Excel"));
    esportaPulsante->setObjectName(QStringLiteral("esporta"));
    esportaPulsante->setAutoDefault(false);
    auto* verificaPulsante = new QPushButton(QStringLiteral("&Verifica"));
    verificaPulsante->setObjectName(QStringLiteral("verifica"));
    verificaPulsante->setAutoDefault(false);
    auto* chiudi = new QPushButton(QStringLiteral("C&hiudi"));
    chiudi->setAutoDefault(false);
    auto* piede = new QHBoxLayout;
    piede->addWidget(m_stato);
    piede->addStretch();
    piede->addWidget(m_conteggio);
    // The print button exists only with a report service; stampa also checks m_report, so calling
    // it directly without one returns false.
    if (m_report) {
        auto* stampaPulsante = new QPushButton(QStringLiteral("&Stampa"));
        stampaPulsante->setObjectName(QStringLiteral("stampa"));
        stampaPulsante->setAutoDefault(false);
        piede->addWidget(stampaPulsante);
        connect(stampaPulsante, &QPushButton::clicked, this, &Registro_Operazioni::stampa);
    }
    piede->addWidget(esportaPulsante);
    // The key buttons are created only with a signing state. mostraFirma returns before touching
    // them when there is none.
    if (m_statoFirma) {
        m_esportaChiave = new QPushButton(QStringLiteral("Es&porta chiave..."));
        m_esportaChiave->setObjectName(QStringLiteral("esportaChiave"));
        m_esportaChiave->setAutoDefault(false);
        m_importaChiave = new QPushButton(QStringLiteral("&Importa chiave..."));
        m_importaChiave->setObjectName(QStringLiteral("importaChiave"));
        m_importaChiave->setAutoDefault(false);
        piede->addWidget(m_esportaChiave);
        piede->addWidget(m_importaChiave);
        const QString filtro = QStringLiteral("Chiave del registro (*.chiave)");
        connect(m_esportaChiave, &QPushButton::clicked, this, [this, filtro] {
            const QString percorso = QFileDialog::getSaveFileName(
                this, QStringLiteral("Esporta chiave"),
                QDir::home().filePath(QStringLiteral("registro.chiave")), filtro);
            if (!percorso.isEmpty()) esportaChiave(percorso);
        });
        connect(m_importaChiave, &QPushButton::clicked, this, [this, filtro] {
            const QString percorso = QFileDialog::getOpenFileName(this, QStringLiteral("Importa chiave"),
                                                                  QDir::homePath(), filtro);
            if (!percorso.isEmpty()) importaChiave(percorso);
        });
    }
    piede->addWidget(verificaPulsante);
    piede->addWidget(chiudi);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filtri);
    layout->addWidget(m_griglia, 1);
    layout->addWidget(m_firma);
    layout->addLayout(piede);
    resize(1100, 600);

    connect(cercaPulsante, &QPushButton::clicked, this, &Registro_Operazioni::cerca);
    connect(verificaPulsante, &QPushButton::clicked, this, [this] { verifica(true); });
    connect(esportaPulsante, &QPushButton::clicked, this, [this] {
        const QString percorso =
            QFileDialog::getSaveFileName(this, QStringLiteral("Esporta in Excel"),
                                         QDir::home().filePath(QStringLiteral("registro_operazioni.xlsx")),
                                         QStringLiteral("Cartella di lavoro Excel (*.xlsx)"));
        if (percorso.isEmpty()) return;
        const QString errore = esporta(percorso);
        if (errore.isEmpty())
            m_programma.messaggi.notifica(
                QStringLiteral("Registro esportato in %1").arg(QDir::toNativeSeparators(percorso)));
        else
            m_programma.messaggi.avvisa(windowTitle(), errore, ServizioMessaggi::Icona::Errore);
    });
    connect(chiudi, &QPushButton::clicked, this, &QDialog::reject);

    // Index 0 ("Tutti") means no operator filter in cerca. If loading the operators fails, the
    // dialog still opens with this entry alone.
    m_operatore->addItem(QStringLiteral("Tutti"));
    try {
        m_operatore->addItems(registro_sql::operatori(programma.archivio));
    } catch (const ErroreArchivio& e) {
        programma.mostraErrore(e);
    }
    // The first search uses the default range of the current month; verifica(false) then checks
    // only what is new and sets the signing line.
    cerca();
    verifica(false);
    m_dal->setFocus();
}

const std::vector<registro_sql::Voce>& Registro_Operazioni::voci() const {
    return m_modello->righe();
}

void Registro_Operazioni::cerca() {
    registro_sql::Filtro f;
    f.dal = m_dal->date();
    f.al = m_al->date();
    // The operator filter matches the combo's text, so it must equal the names returned by
    // registro_sql::operatori.
    if (m_operatore->currentIndex() > 0) f.operatore = m_operatore->currentText();
    if (m_azione->currentIndex() > 0)
        f.azione = static_cast<registro_sql::Azione>(m_azione->currentData().toInt());
    try {
        // On an archive error the grid and the count keep their previous contents.
        m_modello->imposta(registro_sql::voci(m_programma.archivio, f));
    } catch (const ErroreArchivio& e) {
        m_programma.mostraErrore(e);
        return;
    }
    m_conteggio->setText(QStringLiteral("Voci: %1").arg(m_modello->rowCount()));
    // Scrolls to the last row, where the newest entries appear if the query returns them in
    // ascending order.
    if (m_modello->rowCount() > 0) m_griglia->scrollToBottom();
}

// Exports the rows currently in the grid, not a fresh query, so what is exported matches the last
// search. Returns esportaXlsx's message, empty on success.
QString Registro_Operazioni::esporta(const QString& percorso) {
    foglio_calcolo::Foglio f;
    f.nome = QStringLiteral("Registro Operazioni");
    // The second value of each column is its width passed to the xlsx writer. The ten columns
    // match, in order, the ten values of each row below.
    f.colonne = {{QStringLiteral("Quando"), 19},    {QStringLiteral("Postazione"), 16},
                 {QStringLiteral("Operatore"), 16}, {QStringLiteral("Azione"), 28},
                 {QStringLiteral("Oggetto"), 34},   {QStringLiteral("Importo"), 12},
                 {QStringLiteral("Motivo"), 30},    {QStringLiteral("Prima"), 34},
                 {QStringLiteral("Dopo"), 34},      {QStringLiteral("Cassa"), 8}};
    for (const Voce& v : m_modello->righe())
        f.righe.push_back({QDateTime::fromString(v.quando, Qt::ISODate), v.postazione, v.operatore, v.azione,
                           v.oggetto, v.importo, v.motivo, v.prima, v.dopo, v.idCassa});
    return esportaXlsx(f, percorso);
}

// Sends the grid's rows to the "report_registro" layout as a preview. The period shown comes from
// the date boxes as they are now, which may differ from the last search if they changed since.
// Prima, Dopo and Cassa are not passed.
bool Registro_Operazioni::stampa() {
    if (!m_report) return false;
    DatiReport dati;
    dati.fisso = {{QStringLiteral("Titolo"), QStringLiteral("REGISTRO OPERAZIONI")},
                  {QStringLiteral("Periodo"),
                   QStringLiteral("%1 - %2").arg(m_dal->date().toString(QStringLiteral("dd/MM/yyyy")),
                                                 m_al->date().toString(QStringLiteral("dd/MM/yyyy")))}};
    for (const Voce& v : m_modello->righe())
        dati.righe.push_back({{QStringLiteral("Quando"), momento(v)},
                              {QStringLiteral("Postazione"), v.postazione},
                              {QStringLiteral("Operatore"), v.operatore},
                              {QStringLiteral("Azione"), v.azione},
                              {QStringLiteral("Oggetto"), v.oggetto},
                              {QStringLiteral("Importo"), v.importo.formatoSemplice()},
                              {QStringLiteral("Motivo"), v.motivo}});
    return m_report->stampa(
        {QStringLiteral("report_registro"), StampaReport::Destinazione::Anteprima, windowTitle()}, dati,
        this);
}

// Shows the signing state and enables the key buttons. Export is possible only when this station
// signs. Import is possible only when the secret is missing or different. The line turns orange
// and bold whenever something needs notice.
void Registro_Operazioni::mostraFirma() {
    if (!m_statoFirma) {
        m_firma->hide();
        return;
    }
    using controllo_registro::Firma;
    QString testo = controllo_registro::descrizione(m_statoFirma->stato);
    const bool firmata = m_statoFirma->stato == Firma::Firmata;
    bool daNotare = !firmata;
    if (firmata) {
        // Even with a valid key, entries written by stations without the key are counted and the
        // first one is named, so the label can be marked for notice.
        const auto senzaChiave = registro_sql::vociNonFirmate(m_programma.archivio);
        if (senzaChiave.numero > 0) {
            // apart from a break: the chain holds them, the key did not sign them
            testo += QStringLiteral(" - %1 voci scritte da una postazione senza la chiave (la prima: n. %2)")
                         .arg(senzaChiave.numero)
                         .arg(senzaChiave.prima);
            daNotare = true;
        }
    }
    m_firma->setText(testo);
    m_firma->setStyleSheet(daNotare ? QStringLiteral("QLabel { color: #a05000; font-weight: bold; }")
                                    : QString());
    m_esportaChiave->setEnabled(firmata);
    m_importaChiave->setEnabled(m_statoFirma->stato == Firma::SegretoAssente ||
                                m_statoFirma->stato == Firma::SegretoDiverso);
}

// The passphrase is asked twice, and nothing is written unless both answers match. Cancelling
// either prompt ends the export silently.
void Registro_Operazioni::esportaChiave(const QString& percorso) {
    const QString titolo = QStringLiteral("Esporta chiave");
    const auto frase = m_programma.messaggi.chiediTesto(
        titolo, QStringLiteral("Frase segreta che proteggerà la chiave (almeno 10 caratteri):"), true);
    if (!frase) return;
    const auto ripetuta =
        m_programma.messaggi.chiediTesto(titolo, QStringLiteral("Ripetere la frase segreta:"), true);
    if (!ripetuta) return;
    if (*ripetuta != *frase) {
        m_programma.messaggi.avvisa(
            titolo, QStringLiteral("Le due frasi segrete non coincidono: nessun file scritto."),
            ServizioMessaggi::Icona::Avviso);
        return;
    }
    try {
        const QString errore = chiave_condivisa::esporta(m_programma.archivio, percorso, *frase);
        // chiave_condivisa::esporta reports failures as a returned message, while archive failures
        // arrive as ErroreArchivio; both are shown to the operator.
        if (errore.isEmpty())
            m_programma.messaggi.avvisa(
                titolo,
                QStringLiteral(
                    "Chiave esportata in %1. Importarla sulle altre postazioni con la stessa frase "
                    "segreta, poi eliminare il file.")
                    .arg(QDir::toNativeSeparators(percorso)),
                ServizioMessaggi::Icona::Informazione);
        else
            m_programma.messaggi.avvisa(titolo, errore, ServizioMessaggi::Icona::Errore);
    } catch (const ErroreArchivio& e) {
        m_programma.mostraErrore(e);
    }
    // Reloads the grid with the current filters after every attempt, including failed ones.
    cerca();
}

void Registro_Operazioni::importaChiave(const QString& percorso) {
    if (!m_statoFirma) return;
    const QString titolo = QStringLiteral("Importa chiave");
    const auto frase = m_programma.messaggi.chiediTesto(
        titolo, QStringLiteral("Frase segreta con cui la chiave è stata esportata:"), true);
    if (!frase) return;
    try {
        const auto esito =
            chiave_condivisa::importa(m_programma.archivio, m_statoFirma->portachiavi, percorso, *frase);
        if (esito.errore.isEmpty()) {
            m_statoFirma->stato = esito.firma;
            m_programma.messaggi.avvisa(
                titolo, QStringLiteral("Chiave importata: da ora questa postazione firma il registro."),
                ServizioMessaggi::Icona::Informazione);
        } else {
            m_programma.messaggi.avvisa(titolo, esito.errore, ServizioMessaggi::Icona::Errore);
        }
    } catch (const ErroreArchivio& e) {
        m_programma.mostraErrore(e);
    }
    // Refreshed after every attempt, so the key buttons follow the new state; an import that
    // succeeds disables the import button.
    mostraFirma();
    cerca();
}

// tutta is false when the dialog opens and true from the Verifica button. The result goes into the
// status label: red with the first broken entry's number and reason, or green when intact.
void Registro_Operazioni::verifica(bool tutta) {
    try {
        // Inside the try because mostraFirma queries the archive for unsigned entries, which can
        // throw ErroreArchivio.
        mostraFirma();
        // opening checks what was added since the last check; "Verifica" the whole chain
        if (const auto rotta = controllo_registro::controlla(m_programma.archivio, !tutta).rottura) {
            m_stato->setText(
                QStringLiteral("ATTENZIONE!! Voce n. %1 non integra: %2").arg(rotta->id).arg(rotta->perche));
            m_stato->setStyleSheet(
                QStringLiteral("QLabel { color: white; background: #b00000; font-weight: bold; "
                               "padding: 3px; }"));
        } else {
            m_stato->setText(QStringLiteral("Registro integro"));
            m_stato->setStyleSheet(
                QStringLiteral("QLabel { color: #006400; font-weight: bold; padding: 3px; }"));
        }
    } catch (const ErroreArchivio& e) {
        m_programma.mostraErrore(e);
    }
}
