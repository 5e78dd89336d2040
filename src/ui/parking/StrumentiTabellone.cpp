/*
 * A row of tools beside the board, built once in the constructor and wired to its own methods. The
 * income label and its three radio buttons stay hidden until "Mostra Entrate" is ticked;
 * aggiornaIncasso then reads one sum from the archive, by payment day or by entry day, and gives
 * the label the background that goes with the chosen button. The summary and the day deletion each
 * ask for confirmation first, take their day from the giornoFiltro callback or the program's
 * clock, and report archive errors through the program's messages. The deletion ends by emitting
 * tabelloneDaRicaricare.
 */
#include "parking/StrumentiTabellone.h"

#include "archivio/errore_archivio.h"
#include "common/date_italiane.h"
#include "common/messaggi.h"
#include "common/orologio.h"
#include "parking/correzioni_soste.h"
#include "parking/parcheggio_sql.h"
#include "parking/resoconti.h"
#include "parking/soggiorni_sql.h"
#include "printing/ServizioRicevute.h"
#include "shell/programma.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolTip>

using Icona = ServizioMessaggi::Icona;
using Risposta = ServizioMessaggi::Risposta;

StrumentiTabellone::StrumentiTabellone(Programma& programma, ServizioRicevute& ricevute,
                                       std::function<QDate()> giornoFiltro, QWidget* genitore)
    : QWidget(genitore),
      m_programma(programma),
      m_ricevute(ricevute),
      m_giornoFiltro(std::move(giornoFiltro)) {
    auto* riga = new QHBoxLayout(this);
    riga->setContentsMargins(0, 0, 0, 0);
    m_tariffe = new QPushButton(QStringLiteral("Mostra Tariffe"));
    m_tariffe->setObjectName(QStringLiteral("mostraTariffe"));
    auto* resoconto = new QPushButton(QStringLiteral("Resoconto"));
    resoconto->setObjectName(QStringLiteral("resocontoGiorno"));
    auto* cancella = new QPushButton(QStringLiteral("Cancella Giorno"));
    cancella->setObjectName(QStringLiteral("cancellaGiorno"));
    m_mostraEntrate = new QCheckBox(QStringLiteral("Mostra Entrate"));
    m_mostraEntrate->setObjectName(QStringLiteral("mostraEntrate"));
    m_oggi = new QRadioButton(QStringLiteral("E"));
    m_filtro = new QRadioButton(QStringLiteral("F"));
    m_entrati = new QRadioButton(QStringLiteral("O"));
    m_oggi->setObjectName(QStringLiteral("entrateE"));
    m_filtro->setObjectName(QStringLiteral("entrateF"));
    m_entrati->setObjectName(QStringLiteral("entrateO"));
    m_incasso = new QLabel;
    m_incasso->setObjectName(QStringLiteral("incasso"));
    m_incasso->setMinimumWidth(110);
    m_incasso->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // None of these tools take keyboard focus, so clicking one leaves the focus where it was.
    for (QWidget* w : std::initializer_list<QWidget*>{m_tariffe, resoconto, cancella, m_mostraEntrate, m_oggi,
                                                      m_filtro, m_entrati}) {
        w->setFocusPolicy(Qt::NoFocus);
        riga->addWidget(w);
    }
    riga->addWidget(m_incasso);
    riga->addStretch();
    // The administrator flag is read only here, so the enabled states do not follow a later change
    // of session; the tariff button is never disabled.
    const bool amministratore = m_programma.sessione.amministratore;
    for (QWidget* w : std::initializer_list<QWidget*>{resoconto, cancella, m_mostraEntrate})
        w->setEnabled(amministratore);
    // The three choices and the sum appear only while "Mostra Entrate" is ticked.
    for (QWidget* w : std::initializer_list<QWidget*>{m_oggi, m_filtro, m_entrati, m_incasso})
        w->setVisible(false);

    connect(m_tariffe, &QPushButton::clicked, this, &StrumentiTabellone::mostraTariffe);
    connect(resoconto, &QPushButton::clicked, this, &StrumentiTabellone::stampaResoconto);
    connect(cancella, &QPushButton::clicked, this, &StrumentiTabellone::cancellaGiorno);
    // Ticking selects "E", so a button is checked whenever the figures show. If "E" was already
    // checked, setChecked emits no toggled signal, which is why aggiornaIncasso is also called
    // here; on untick it returns at once.
    connect(m_mostraEntrate, &QCheckBox::toggled, this, [this](bool si) {
        for (QWidget* w : std::initializer_list<QWidget*>{m_oggi, m_filtro, m_entrati, m_incasso})
            w->setVisible(si);
        if (si) m_oggi->setChecked(true);
        aggiornaIncasso();
    });
    // Each radio button's toggled signal, on or off, asks for the sum again.
    for (QRadioButton* r : {m_oggi, m_filtro, m_entrati})
        connect(r, &QRadioButton::toggled, this, &StrumentiTabellone::aggiornaIncasso);
}

void StrumentiTabellone::aggiornaIncasso() {
    // While the figures are hidden the archive is not read at all.
    if (!m_mostraEntrate->isChecked()) return;
    try {
        Importo somma;
        QString colore;
        // "F" is paid on the filter's day, "O" is entered on the filter's day, and anything else,
        // "E", is paid today by the program's clock; each has its own background.
        if (m_filtro->isChecked()) {
            somma = soggiorni_sql::incassoPerPagamento(m_programma.archivio, m_giornoFiltro());
            colore = QStringLiteral("#ccffcc");
        } else if (m_entrati->isChecked()) {
            somma = soggiorni_sql::incassoPerEntrata(m_programma.archivio, m_giornoFiltro());
            colore = QStringLiteral("#ffd0e0");
        } else {
            somma = soggiorni_sql::incassoPerPagamento(m_programma.archivio, m_programma.orologio.oggi());
            colore = QStringLiteral("#ffffc0");
        }
        // On an archive error the label keeps its previous text and style, and only the message is
        // shown.
        m_incasso->setText(somma.formatoValuta());
        m_incasso->setStyleSheet(
            QStringLiteral("QLabel { background: %1; font-weight: bold; padding: 2px; }").arg(colore));
    } catch (const ErroreArchivio& e) {
        m_programma.messaggi.avvisa(m_programma.titolo(), e.testoCompleto(), Icona::Errore);
    }
}

// The label's last text, even while it is hidden; it is empty until a sum has been shown.
QString StrumentiTabellone::incasso() const {
    return m_incasso->text();
}

void StrumentiTabellone::mostraTariffe() {
    try {
        // Without a price list nothing is shown and no message is given.
        const auto listino = parcheggio_sql::listino(m_programma.archivio);
        if (!listino) return;
        const QString testo =
            resoconti::testoTariffe(*listino, parcheggio_sql::tariffeAusiliarie(m_programma.archivio));
        // The text is escaped and put inside pre so its columns keep their alignment; the balloon
        // opens at the button's centre and lasts 30000 ms.
        QToolTip::showText(m_tariffe->mapToGlobal(m_tariffe->rect().center()),
                           QStringLiteral("<b>T A R I F F E !!!</b><pre>%1</pre>").arg(testo.toHtmlEscaped()),
                           m_tariffe, {}, 30000);
    } catch (const ErroreArchivio& e) {
        m_programma.messaggi.avvisa(m_programma.titolo(), e.testoCompleto(), Icona::Errore);
    }
}

void StrumentiTabellone::stampaResoconto() {
    // The radio buttons keep their state while hidden, so after a tick and untick the last choice
    // still picks the day; if the box was never ticked, none is checked and today is used.
    const QDate giorno =
        m_filtro->isChecked() || m_entrati->isChecked() ? m_giornoFiltro() : m_programma.orologio.oggi();
    // No is the default answer, and anything but Si cancels the print.
    if (m_programma.messaggi.chiedi(m_programma.titolo(),
                                    QStringLiteral("CONFERMI LA STAMPA \n DEL RESOCONTO DI GIORNO? \n") +
                                        date_italiane::formatoData(giorno),
                                    Icona::Errore, Risposta::No) != Risposta::Si)
        return;
    try {
        // The last argument is true for "E" and "F" and false only for "O", the entry-day view.
        m_ricevute.stampa(resoconti::resocontoGiorno(
            giorno, soggiorni_sql::pagati(m_programma.archivio, giorno, !m_entrati->isChecked())));
    } catch (const ErroreArchivio& e) {
        m_programma.messaggi.avvisa(m_programma.titolo(), e.testoCompleto(), Icona::Errore);
    }
}

void StrumentiTabellone::cancellaGiorno() {
    // This repeats the guard that the disabled button already gives, for calls made directly.
    if (!m_programma.sessione.amministratore) return;
    const QDate giorno = m_giornoFiltro();
    const auto scelta = m_programma.messaggi.chiediTreVie(
        m_programma.titolo(),
        QStringLiteral("Operazione di cancellazione Lista per Data %1\n"
                       "Scegliendo 'Sì' verranno cancellati i soli veicoli espletati!! \n"
                       "Scegliendo 'No' verranno Cancellati tutti i veicoli della lista!! \n\n"
                       "Quale Operazione Vuoi effettuare??")
            .arg(date_italiane::formatoData(giorno)),
        Icona::Errore);
    // Si deletes only the completed stays and No deletes the whole list; Annulla, or Ok if it
    // comes back, cancels.
    if (scelta == Risposta::Annulla || scelta == Risposta::Ok) return;
    const bool soloEspletati = scelta == Risposta::Si;
    const QString conferma = soloEspletati ? QStringLiteral("SEI PROPRIO SICURO CANCELLARE GLI ESPLETATI?")
                                           : QStringLiteral("SEI PROPRIO SICURO DI CANCELLARE TUTTO?");
    // A second question with No as the default; only Si goes on to the deletion.
    if (m_programma.messaggi.chiedi(QStringLiteral("Auto in Garage"), conferma, Icona::Domanda,
                                    Risposta::No) != Risposta::Si)
        return;
    try {
        const auto esito = correzioni_soste::cancellaGiorno(m_programma.archivio, giorno, soloEspletati);
        // A refusal returned by the deletion is shown as a warning, not an error.
        if (!esito.rifiuto.isEmpty())
            m_programma.messaggi.avvisa(m_programma.titolo(), esito.rifiuto, Icona::Avviso);
    } catch (const ErroreArchivio& e) {
        m_programma.messaggi.avvisa(m_programma.titolo(), e.testoCompleto(), Icona::Errore);
    }
    // Emitted after a deletion, even one that threw or was refused, but not when either question
    // was answered against it.
    emit tabelloneDaRicaricare();
}
