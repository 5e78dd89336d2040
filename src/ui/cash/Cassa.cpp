/*
 * Builds the dialog that opens a cash period: read-only date and time fields filled from the
 * program clock, the opening float and a note. A one-second timer keeps the time field and
 * m_apertura moving, while the "+" buttons beside date and time reset both to the current instant
 * through adesso. salva checks the fields, parses the float and passes m_apertura, the amount and
 * the note to periodi_cassa::apri. The dialog is accepted only when a period comes back; a refusal
 * or an archive error is shown, and the dialog stays open for another try.
 */
#include "cash/Cassa.h"

#include "archivio/errore_archivio.h"
#include "cash/periodi_cassa.h"
#include "common/CasellaImporto.h"
#include "common/date_italiane.h"
#include "common/messaggi.h"
#include "common/orologio.h"
#include "shell/programma.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Puts a field in a row with a narrow "+" button; the button takes no focus, so tabbing skips it,
// and the connection uses `riga` as its context, so it ends when the row is destroyed.
QWidget* conPiu(QLineEdit* casella, const std::function<void()>& alClic) {
    auto* riga = new QWidget;
    auto* layout = new QHBoxLayout(riga);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(casella);
    auto* piu = new QPushButton(QStringLiteral("+"));
    piu->setFixedWidth(28);
    piu->setFocusPolicy(Qt::NoFocus);
    QObject::connect(piu, &QPushButton::clicked, riga, alClic);
    layout->addWidget(piu);
    return riga;
}

// The fields show whole seconds, and so the period is opened.
QTime alSecondo(const QTime& ora) {
    // Example: 10:15:07.834 becomes 10:15:07, so m_apertura equals the text of the time field
    // exactly.
    return QTime(ora.hour(), ora.minute(), ora.second());
}

}  // namespace

Cassa::Cassa(Programma& programma, QWidget* genitore) : QDialog(genitore), m_programma(programma) {
    setWindowTitle(QStringLiteral("Cassa"));
    auto* layout = new QVBoxLayout(this);
    auto* operatore = new QLabel(QStringLiteral("Operatore: ") + programma.sessione.utente);
    operatore->setObjectName(QStringLiteral("operatore"));
    QFont f = operatore->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 2);
    operatore->setFont(f);
    layout->addWidget(operatore);

    m_data = new QLineEdit;
    m_data->setObjectName(QStringLiteral("data"));
    m_ora = new QLineEdit;
    m_ora->setObjectName(QStringLiteral("ora"));
    // Date and time change only through adesso or the timer, so the period opens at a clock
    // instant and never at typed text.
    for (QLineEdit* c : {m_data, m_ora}) {
        c->setReadOnly(true);
        c->setFocusPolicy(Qt::NoFocus);
    }
    m_cifra = new CasellaImporto;
    m_cifra->setObjectName(QStringLiteral("cifraApertura"));
    m_cifra->setMaxLength(10);
    m_note = new QLineEdit;
    m_note->setObjectName(QStringLiteral("note"));
    m_note->setMaxLength(255);
    auto* campi = new QFormLayout;
    campi->addRow(QStringLiteral("Data"), conPiu(m_data, [this] { adesso(); }));
    campi->addRow(QStringLiteral("Ora"), conPiu(m_ora, [this] { adesso(); }));
    campi->addRow(QStringLiteral("Importo Iniziale"), m_cifra);
    campi->addRow(QStringLiteral("Note"), m_note);
    layout->addLayout(campi);

    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch();
    auto* salva = new QPushButton(QStringLiteral("Salva"));
    salva->setObjectName(QStringLiteral("pulsanteSalva"));
    auto* chiudi = new QPushButton(QStringLiteral("Chiudi"));
    chiudi->setObjectName(QStringLiteral("pulsanteChiudi"));
    // With autoDefault off on both buttons, only the explicit default below answers Enter.
    chiudi->setAutoDefault(false);
    salva->setAutoDefault(false);
    salva->setDefault(true);  // Enter from the note lands on it: Enter saves
    pulsanti->addWidget(salva);
    pulsanti->addWidget(chiudi);
    layout->addLayout(pulsanti);
    connect(salva, &QPushButton::clicked, this, &Cassa::salva);
    connect(chiudi, &QPushButton::clicked, this, &QDialog::reject);

    impostaComportamentoCaselle(this);
    invioPassaAvanti({m_cifra, m_note});
    // Filled before the timer starts, so the fields are not empty during the first second.
    adesso();
    auto* orologio = new QTimer(this);
    // Only the time part of m_apertura is rewritten here; the date stays as the last adesso call
    // set it, and the "+" next to Data is what refreshes it.
    connect(orologio, &QTimer::timeout, this, [this] {
        m_apertura.setTime(alSecondo(m_programma.orologio.adesso().time()));
        m_ora->setText(m_apertura.toString(QStringLiteral("HH:mm:ss")));
    });
    orologio->start(1000);
    m_cifra->setFocus();
}

void Cassa::adesso() {
    const QDateTime ora = m_programma.orologio.adesso();
    m_apertura = QDateTime(ora.date(), alSecondo(ora.time()));
    m_data->setText(date_italiane::formatoData(m_apertura.date()));
    m_ora->setText(m_apertura.toString(QStringLiteral("HH:mm:ss")));
}

void Cassa::salva() {
    // the focus goes to the last empty field, and nothing is stored
    QLineEdit* vuota = nullptr;
    // The casts give the braced list a single element type; CasellaImporto* would otherwise not
    // unify with QLineEdit*.
    for (QLineEdit* c :
         {static_cast<QLineEdit*>(m_data), static_cast<QLineEdit*>(m_ora), static_cast<QLineEdit*>(m_cifra)})
        if (c->text().trimmed().isEmpty()) vuota = c;
    if (vuota) {
        vuota->setFocus();
        return;
    }
    // An empty optional means the text did not parse as an amount.
    const auto cifra = m_cifra->importo();
    if (!cifra) {
        m_programma.messaggi.avvisa(
            QStringLiteral("Cassa"),
            QStringLiteral("ATTENZIONE!! L'IMPORTO INIZIALE \"%1\" NON E' VALIDO.").arg(m_cifra->text()),
            ServizioMessaggi::Icona::Errore);
        m_cifra->setFocus();
        return;
    }
    // Both an archive error and a refusal (esito.periodo empty) return before accept, so the
    // dialog stays open.
    try {
        const auto esito = periodi_cassa::apri(m_programma.archivio, m_programma.sessione, m_apertura, *cifra,
                                               m_note->text());
        if (!esito.periodo) {
            m_programma.messaggi.avvisa(QStringLiteral("Cassa"), esito.rifiuto,
                                        ServizioMessaggi::Icona::Errore);
            return;
        }
    } catch (const ErroreArchivio& e) {
        m_programma.mostraErrore(e);
        return;
    }
    accept();
}
