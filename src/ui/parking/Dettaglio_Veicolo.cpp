/*
 * Shows every stay of one plate in a table, a price working recomputed at today's prices for the
 * chosen row, and, for an hourly stay still inside and unpaid, a preview of time and cost so far;
 * nothing is written. The constructor loads the history and today's tariff separately, reporting
 * each failure on its own, so the dialog opens with whatever did load. Moving the current row
 * calls mostraConteggio, which needs m_tariffario. The photo button also follows the current row.
 * righe, anteprima and conteggio read back what is on screen.
 */
#include "parking/Dettaglio_Veicolo.h"

#include "archivio/errore_archivio.h"
#include "common/ModelloTabella.h"
#include "common/date_italiane.h"
#include "common/orologio.h"
#include "config/impostazioni.h"
#include "parking/VistaConteggio.h"
#include "parking/griglie_targhe.h"
#include "parking/ingresso.h"
#include "parking/prezzi_ricalcolati.h"
#include "parking/targhe_sql.h"
#include "photos/Show_foto.h"
#include "shell/programma.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using griglie_targhe::errore;
using griglie_targhe::griglia;
using griglie_targhe::kDestra;

Dettaglio_Veicolo::Dettaglio_Veicolo(Programma& programma, const Soggiorno& selezionato,
                                     const tariffe::Pannello& pannello, QWidget* genitore)
    : QDialog(genitore) {
    setWindowTitle(QStringLiteral("Dettaglio Veicolo"));
    using M = ModelloTabella<Soggiorno>;
    // Each column pairs a heading with a lambda that draws its cell from one Soggiorno; kDestra
    // right-aligns the numeric ones.
    m_modello = new M(
        {{QStringLiteral("Data"), [](const Soggiorno& s) { return date_italiane::formatoData(s.data); }},
         {QStringLiteral("Tipologia"), [](const Soggiorno& s) { return s.tipoSosta.testo(); }},
         {QStringLiteral("Auto"),
          [](const Soggiorno& s) {
              return s.marca + QLatin1Char(' ') + s.modello + QStringLiteral(" (") + s.targa +
                     QLatin1Char(')');
          }},
         {QStringLiteral("Entrata"), [](const Soggiorno& s) { return s.oraEntrata; }, kDestra},
         {QStringLiteral("Uscita"), [](const Soggiorno& s) { return s.oraUscita; }, kDestra},
         {QStringLiteral("Tempo"), [](const Soggiorno& s) { return s.tempo; }, kDestra},
         {QStringLiteral("Costo"), [](const Soggiorno& s) { return s.costoTotale().formatoSemplice(); },
          kDestra},
         {QStringLiteral("Fuori"),
          [](const Soggiorno& s) { return s.uscito ? QStringLiteral("Sì") : QStringLiteral("No"); }},
         {QStringLiteral("Pagamento"),
          [](const Soggiorno& s) {
              return s.dataPagamento.isValid() ? date_italiane::formatoData(s.dataPagamento)
                                               : QStringLiteral("Vuoto");
          }},
         {QStringLiteral("ID"), [](const Soggiorno& s) { return s.conta; }, kDestra}},
        this);
    try {
        // If this fails the model stays empty: the search below then finds no row, and the current
        // row is -1.
        m_modello->imposta(targhe_sql::storico(programma.archivio, selezionato.targa));
    } catch (const ErroreArchivio& e) {
        errore(programma, e);
    }
    auto* layout = new QVBoxLayout(this);
    QTableView* storico = griglia(m_modello, "grigliaStorico");
    layout->addWidget(storico, 1);

    auto* riquadroConteggio = new QGroupBox(QStringLiteral("Conteggio della sosta scelta (prezzi attuali)"));
    auto* rigaConteggio = new QHBoxLayout(riquadroConteggio);
    m_conteggio = new VistaConteggio;
    rigaConteggio->addWidget(m_conteggio);
    layout->addWidget(riquadroConteggio);
    try {
        // If this fails m_tariffario stays empty, and mostraConteggio shows the no-working text
        // for every row.
        m_tariffario = prezzi_ricalcolati::tariffarioAttuale(programma);
    } catch (const ErroreArchivio& e) {
        errore(programma, e);
    }
    // Connected before the row is selected, so the setCurrentIndex below already triggers a first
    // working.
    connect(storico->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& attuale) { mostraConteggio(attuale.row()); });
    // Finds the row of the stay the dialog was opened for, by its conta; the first match wins.
    for (int r = 0; r < m_modello->rowCount(); ++r) {
        if (m_modello->riga(r)->conta == selezionato.conta) {
            storico->setCurrentIndex(m_modello->index(r, 0));
            break;
        }
    }
    // This explicit call covers the case where no row matched, so no row-change signal fired; the
    // row passed is then -1.
    mostraConteggio(storico->currentIndex().row());

    auto* riquadro = new QGroupBox(QStringLiteral("[Parcheggio Orario]"));
    auto* rigaAnteprima = new QHBoxLayout(riquadro);
    m_anteprima = new QLabel;
    m_anteprima->setObjectName(QStringLiteral("anteprima"));
    rigaAnteprima->addWidget(m_anteprima);
    layout->addWidget(riquadro);
    const bool orario = selezionato.tipoSosta.orario();
    // The preview is only for hourly stays that are neither paid nor out. Otherwise the box is
    // hidden, and anteprima returns an empty string.
    if (orario && !selezionato.pagato && !selezionato.uscito) {
        // The rules are the tolerance setting and the special amount; a special amount that cannot
        // be read as a number becomes zero.
        const tariffe::Regole regole{
            programma.impostazioni.leggi(chiavi::Scelta_Tolleranza_si_no),
            Importo::daTestoOZero(programma.impostazioni.leggi(chiavi::cifra_speciale))};
        const QDateTime entrata = selezionato.entrata();
        // A Speciale stay is priced on the special hourly scale and every other hourly stay on the
        // normal one, from entry up to the program clock's current time.
        const auto esito = tariffe::prezzoOrario(selezionato.tipoSosta.genere == GenereSosta::Speciale
                                                     ? tariffe::Oraria::Speciale
                                                     : tariffe::Oraria::Orario,
                                                 pannello, regole, entrata, programma.orologio.adesso());
        // When a price came out it is shown in thousands format; otherwise the engine's warning
        // text takes its place.
        m_anteprima->setText(
            QStringLiteral("Tempo Trascorso %1    Costo %2")
                .arg(esito.durata, esito.importo ? esito.importo->formatoMigliaia() : esito.avviso));
    } else {
        riquadro->hide();
    }
    auto* foto = new QPushButton(QStringLiteral("Foto Veicolo"));
    foto->setToolTip(QStringLiteral("Mostra la foto scattata all'ingresso della sosta scelta"));
    // the chosen row's stay, else the one the detail was opened for
    connect(foto, &QPushButton::clicked, this, [this, &programma, storico, conta = selezionato.conta] {
        const Soggiorno* s = m_modello->riga(storico->currentIndex().row());
        Show_foto::apri(programma, s ? s->conta : conta, this);
    });
    auto* chiudi = new QPushButton(QStringLiteral("Chiudi"));
    connect(chiudi, &QPushButton::clicked, this, &QDialog::accept);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch();
    pulsanti->addWidget(foto);
    pulsanti->addWidget(chiudi);
    layout->addLayout(pulsanti);
    resize(900, 460);
}

// Recomputes the stored stay at today's prices. It needs a stay at that row and a loaded tariff,
// and ricalcola itself may return nothing.
void Dettaglio_Veicolo::mostraConteggio(int riga) {
    const Soggiorno* s = m_modello->riga(riga);
    const auto ricalcolato =
        s && m_tariffario ? prezzi_ricalcolati::ricalcola(*m_tariffario, *s) : std::nullopt;
    if (!ricalcolato) {
        m_conteggio->svuota();
        // A stay still inside gets its own message; every other failure (no row, no tariff, no
        // result) gets the generic one.
        m_conteggio->setText(s && !s->uscito ? QStringLiteral("La sosta non è ancora uscita.")
                                             : QStringLiteral("Nessun conteggio per la sosta scelta."));
        return;
    }
    m_conteggio->mostra(ricalcolato->conteggio, prezzi_ricalcolati::nota(*ricalcolato));
}

QStringList Dettaglio_Veicolo::conteggio() const {
    return m_conteggio->righe();
}

int Dettaglio_Veicolo::righe() const {
    return m_modello->rowCount();
}

QString Dettaglio_Veicolo::anteprima() const {
    // isVisibleTo is false once the box is hidden, so stays without a preview read back as empty.
    return m_anteprima->isVisibleTo(this) ? m_anteprima->text() : QString();
}
