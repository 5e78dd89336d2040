/*
 * Implements a tariff simulator: the operator picks entry and exit moments, a category and a kind
 * or convention. Each change prices a temporary Soggiorno through ricalcolo::prezzo against the
 * price table returned by the Prezzi callable. That table is read in the constructor and again in
 * prezziCambiati, but the choice lists are filled only once, from the first reading. aggiorna
 * shows either the amount, with any warning, plus the breakdown in VistaConteggio, or a reason no
 * price can be given; importo and conteggio return what is displayed.
 */
#include "parking/Simula_Tariffa.h"

#include "archivio/errore_archivio.h"
#include "common/etichette.h"
#include "common/orologio.h"
#include "parking/VistaConteggio.h"
#include "shell/programma.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kFormatoMomento = QStringLiteral("dd/MM/yyyy HH:mm");

// The kinds the engine prices; a custom amount is the operator's, not the tariff's.
const GenereSosta kGeneri[] = {GenereSosta::Orario, GenereSosta::Speciale, GenereSosta::Giornaliero,
                               GenereSosta::Notturno};

QDateTimeEdit* casellaMomento(const char* nome, const QDateTime& valore) {
    auto* c = new QDateTimeEdit(valore);
    c->setObjectName(QString::fromLatin1(nome));
    c->setDisplayFormat(kFormatoMomento);
    c->setCalendarPopup(true);
    return c;
}

}  // namespace

Simula_Tariffa::Simula_Tariffa(Programma& programma, Prezzi prezzi, QWidget* genitore)
    : QDialog(genitore), m_programma(programma), m_prezzi(std::move(prezzi)) {
    setWindowTitle(QStringLiteral("Simula Tariffa"));
    const QDateTime adesso = programma.orologio.adesso();
    // Drops seconds so both defaults fall on whole minutes: at 14:37:52 entry starts at 12:37 and
    // exit at 14:37, a two-hour stay.
    const QDateTime alMinuto(adesso.date(), QTime(adesso.time().hour(), adesso.time().minute()));
    m_entrata = casellaMomento("simulaEntrata", alMinuto.addSecs(-2 * 3600));
    m_uscita = casellaMomento("simulaUscita", alMinuto);
    m_categoria = new QComboBox;
    m_categoria->setObjectName(QStringLiteral("simulaCategoria"));
    m_tipo = new QComboBox;
    m_tipo->setObjectName(QStringLiteral("simulaTipo"));
    m_festivo = new QCheckBox(QStringLiteral("Tariffa Festiva"));
    m_festivo->setObjectName(QStringLiteral("simulaFestivo"));

    auto* layout = new QVBoxLayout(this);
    auto* modulo = new QFormLayout;
    modulo->addRow(etichettaPer(QStringLiteral("&Entrata"), m_entrata), m_entrata);
    modulo->addRow(etichettaPer(QStringLiteral("&Uscita"), m_uscita), m_uscita);
    modulo->addRow(etichettaPer(QStringLiteral("&Categoria"), m_categoria), m_categoria);
    modulo->addRow(etichettaPer(QStringLiteral("&Tipo o convenzione"), m_tipo), m_tipo);
    modulo->addRow(QString(), m_festivo);
    layout->addLayout(modulo);
    m_importo = new QLabel;
    m_importo->setObjectName(QStringLiteral("simulaImporto"));
    m_importo->setStyleSheet(QStringLiteral("QLabel { font-size: 14pt; font-weight: bold; }"));
    layout->addWidget(m_importo);
    m_conteggio = new VistaConteggio;
    layout->addWidget(m_conteggio);
    layout->addStretch();
    auto* chiudi = new QPushButton(QStringLiteral("Chiudi"));
    // Without auto-default, Enter pressed in one of the boxes does not trigger Chiudi.
    chiudi->setAutoDefault(false);
    connect(chiudi, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(chiudi, 0, Qt::AlignRight);

    // An empty Prezzi callable leaves no table, so only the fixed categories and the four kinds
    // are offered, and aggiorna reports that there are no prices.
    m_tariffario = m_prezzi ? m_prezzi() : std::nullopt;
    // The lists are filled before the signals are connected, so the index changes caused by
    // addItem do not run aggiorna on half-filled lists.
    riempiScelte();
    for (QDateTimeEdit* c : {m_entrata, m_uscita})
        connect(c, &QDateTimeEdit::dateTimeChanged, this, &Simula_Tariffa::aggiorna);
    for (QComboBox* c : {m_categoria, m_tipo})
        connect(c, &QComboBox::currentIndexChanged, this, &Simula_Tariffa::aggiorna);
    connect(m_festivo, &QCheckBox::toggled, this, &Simula_Tariffa::aggiorna);
    aggiorna();
    setMinimumWidth(460);
    m_entrata->setFocus();
}

void Simula_Tariffa::riempiScelte() {
    for (const CategoriaFissa& c : categorieFisse())
        m_categoria->addItem(QString::fromLatin1(c.nome).trimmed() + QStringLiteral(" (") +
                                 QString::fromLatin1(c.lettera) + QLatin1Char(')'),
                             QString::fromLatin1(c.lettera));
    if (m_tariffario) {
        for (const TariffaAusiliaria& a : m_tariffario->ausiliarie)
            if (a.attiva)
                m_categoria->addItem(a.descrizione + QStringLiteral(" (") + a.lettera + QLatin1Char(')'),
                                     a.lettera);
    }
    for (GenereSosta g : kGeneri) {
        const TipoSosta tipo{g, 0};
        // Kinds are stored as -int(g)-1, always negative, so aggiorna can tell them from
        // convention ids by sign: a kind with value 2 is stored as -3 and decoded as -(-3)-1 = 2.
        m_tipo->addItem(tipo.nome(), QVariant::fromValue(qint64(-int(g) - 1)));
    }
    if (m_tariffario) {
        for (const auto& [id, c] : m_tariffario->convenzioni)
            if (c.attiva) m_tipo->addItem(QStringLiteral("Convenzione ") + c.nome, QVariant::fromValue(id));
    }
}

void Simula_Tariffa::prezziCambiati() {
    // Only the table is reread; the category and kind lists keep the entries from the constructor.
    if (m_prezzi) m_tariffario = m_prezzi();
    aggiorna();
}

void Simula_Tariffa::aggiorna() {
    const QDateTime entrata = m_entrata->dateTime();
    const QDateTime uscita = m_uscita->dateTime();
    // The breakdown is cleared first, so no stale count remains when one of the early returns
    // below is taken.
    m_conteggio->svuota();
    if (!m_tariffario) {
        m_importo->setText(
            QStringLiteral("Nessun prezzo da applicare: la tabella dei prezzi è vuota o non valida."));
        return;
    }
    // Equal moments pass this check and are priced as a stay of zero length.
    if (uscita < entrata) {
        m_importo->setText(QStringLiteral("L'uscita viene prima dell'entrata."));
        return;
    }
    Soggiorno s;
    s.data = entrata.date();
    // Entry is split into a date and an HH:mm text, so seconds never reach the pricing.
    s.oraEntrata = entrata.time().toString(QStringLiteral("HH:mm"));
    s.tipo = m_categoria->currentData().toString();
    const qint64 scelta = m_tipo->currentData().toLongLong();
    // Negative data decodes back to a kind with number 0; anything else is a convention id.
    s.tipoSosta = scelta < 0 ? TipoSosta{GenereSosta(-scelta - 1), 0} : TipoSosta::convenzione(scelta);
    const auto r = ricalcolo::prezzo(s, uscita, *m_tariffario, m_festivo->isChecked());
    // An empty result from ricalcolo::prezzo is reported as a convention that cannot be applied.
    if (!r) {
        m_importo->setText(QStringLiteral("La convenzione scelta non si può applicare."));
        return;
    }
    m_importo->setText(QStringLiteral("Importo: ") + r->costo.formatoValuta() +
                       (r->avviso.isEmpty() ? QString() : QStringLiteral("\n") + r->avviso));
    m_conteggio->mostra(r->conteggio);
}

QString Simula_Tariffa::importo() const {
    // Returns the label's text as displayed, including the "Importo: " prefix, any warning line,
    // or an error message.
    return m_importo->text();
}

QStringList Simula_Tariffa::conteggio() const {
    return m_conteggio->righe();
}
