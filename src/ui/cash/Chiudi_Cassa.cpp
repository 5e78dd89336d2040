#include "cash/Chiudi_Cassa.h"

#include "archivio/errore_archivio.h"
#include "cash/periodi_cassa.h"
#include "cash/stampe_cassa.h"
#include "common/date_italiane.h"
#include "common/messaggi.h"
#include "common/orologio.h"
#include "config/cartella_dati.h"
#include "config/impostazioni.h"
#include "printing/ServizioRicevute.h"
#include "shell/programma.h"
#include "shell/routine_archivio.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLabel* valore(const QString& testo, const char* nome) {
    auto* l = new QLabel(testo);
    l->setObjectName(QString::fromLatin1(nome));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(110);
    return l;
}

}  // namespace

void stampaChiusuraSeVoluta(Programma& programma, ServizioRicevute& stampa, stampe_cassa::Chiusura dati) {
    if (programma.messaggi.chiedi(QString::fromLatin1(cartella_dati::kDidascaliaProdotto),
                                  QStringLiteral("\nVUOI STAMPARE IL RESOCONTO? "),
                                  ServizioMessaggi::Icona::Informazione,
                                  ServizioMessaggi::Risposta::No) != ServizioMessaggi::Risposta::Si)
        return;
    try {
        dati.intestazione = leggi_riga_ditta(programma.archivio, 1);
    } catch (const ErroreArchivio&) {
        // the printout goes without the company line
    }
    dati.carattere = programma.impostazioni.leggi(chiavi::Font_mio);
    stampa.stampa(stampe_cassa::chiusura(dati));
}

Chiudi_Cassa::Chiudi_Cassa(Programma& programma, ServizioRicevute& stampa, const cassa_sql::Periodo& periodo,
                           QWidget* genitore)
    : QDialog(genitore), m_programma(programma), m_stampa(stampa), m_periodo(periodo) {
    setWindowTitle(QStringLiteral("Chiusura Cassa"));
    m_chiusura = programma.orologio.adesso();
    auto* layout = new QVBoxLayout(this);
    auto* dati = new QFormLayout;
    dati->addRow(QStringLiteral("Operatore"), valore(periodo.operatore, "operatore"));
    dati->addRow(QStringLiteral("Apertura"),
                 valore(date_italiane::formatoData(periodo.apertura.date()) + QStringLiteral("  ") +
                            periodo.apertura.toString(QStringLiteral("HH:mm:ss")),
                        "apertura"));
    dati->addRow(QStringLiteral("Chiusura"),
                 valore(date_italiane::formatoData(m_chiusura.date()) + QStringLiteral("  ") +
                            m_chiusura.toString(QStringLiteral("HH:mm:ss")),
                        "chiusura"));
    m_parcheggi = valore(QString(), "importoParcheggi");
    m_abbonamenti = valore(QString(), "importoAbbonamenti");
    m_extra = valore(QString(), "importoExtra");
    m_tessere = valore(QString(), "importoTessere");
    m_iniziale = valore(QString(), "importoIniziale");
    dati->addRow(QStringLiteral("Importo Parcheggi:"), m_parcheggi);
    dati->addRow(QStringLiteral("Importo Abbonam."), m_abbonamenti);
    dati->addRow(QStringLiteral("Importo Extra"), m_extra);
    dati->addRow(QStringLiteral("Importo Tessere"), m_tessere);
    dati->addRow(QStringLiteral("Importo Iniziale"), m_iniziale);
    m_casellaRilevato = new QLineEdit;
    m_casellaRilevato->setObjectName(QStringLiteral("importoRilevato"));
    m_casellaRilevato->setReadOnly(true);
    m_casellaRilevato->setAlignment(Qt::AlignRight);
    QFont grande = m_casellaRilevato->font();
    grande.setBold(true);
    grande.setPointSize(grande.pointSize() + 3);
    m_casellaRilevato->setFont(grande);
    dati->addRow(QStringLiteral("Importi Rilevati"), m_casellaRilevato);
    // not in the drawer: shown so that the operator does not look for it there
    m_nonContanti = new QLabel;
    m_nonContanti->setObjectName(QStringLiteral("nonContanti"));
    dati->addRow(QStringLiteral("Non in contanti"), m_nonContanti);
    layout->addLayout(dati);

    auto* somma =
        new QPushButton(QStringLiteral("Somma Tutti gli Importi e trasferisci nel Campo 'Importi Rilevati'"));
    somma->setObjectName(QStringLiteral("pulsanteSomma"));
    somma->setAutoDefault(false);
    layout->addWidget(somma);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch();
    auto* salva = new QPushButton(QStringLiteral("Salva"));
    salva->setObjectName(QStringLiteral("pulsanteSalva"));
    auto* chiudi = new QPushButton(QStringLiteral("Chiudi"));
    chiudi->setAutoDefault(false);
    pulsanti->addWidget(salva);
    pulsanti->addWidget(chiudi);
    layout->addLayout(pulsanti);
    connect(somma, &QPushButton::clicked, this, &Chiudi_Cassa::calcola);
    connect(salva, &QPushButton::clicked, this, &Chiudi_Cassa::salva);
    connect(chiudi, &QPushButton::clicked, this, &QDialog::reject);
}

void Chiudi_Cassa::showEvent(QShowEvent* evento) {
    calcola();
    QDialog::showEvent(evento);
}

void Chiudi_Cassa::calcola() {
    try {
        m_totali = cassa_sql::totali(m_programma.archivio, m_periodo.id);
    } catch (const ErroreArchivio& e) {
        m_programma.mostraErrore(e);
        m_totali = {};
    }
    using incassi::Fonte;
    const auto contanti = [&](Fonte fonte) {
        return m_totali.incassi.di(fonte, incassi::Tipo::Contanti).formatoMigliaia();
    };
    m_parcheggi->setText(contanti(Fonte::Parcheggi));
    m_abbonamenti->setText(contanti(Fonte::Abbonamenti));
    m_extra->setText(contanti(Fonte::Extra));
    m_tessere->setText(contanti(Fonte::Tessere));
    m_iniziale->setText(m_totali.iniziale.formatoMigliaia());
    QStringList altri;
    for (int k = 0; k < incassi::kTipi; ++k) {
        const auto tipo = incassi::Tipo(k);
        if (tipo != incassi::Tipo::Contanti && !m_totali.incassi.diTipo(tipo).zero())
            altri << incassi::nome(tipo) + QStringLiteral(": ") +
                         m_totali.incassi.diTipo(tipo).formatoMigliaia();
    }
    m_nonContanti->setText(altri.isEmpty() ? QStringLiteral("0,00") : altri.join(QLatin1Char('\n')));
    m_rilevato = m_totali.contantiAttesi();
    m_casellaRilevato->setText(m_rilevato->formatoMigliaia());
}

void Chiudi_Cassa::salva() {
    if (!m_rilevato) return;
    periodi_cassa::EsitoChiusura esito;
    try {
        esito = periodi_cassa::chiudi(m_programma.archivio, m_periodo.id, m_chiusura, *m_rilevato);
    } catch (const ErroreArchivio& e) {
        m_programma.messaggi.avvisa(
            QStringLiteral("Chiusura Cassa"),
            QStringLiteral("ATTENZIONE!! LA CASSA NON E' STATA CHIUSA.\n") + e.testoCompleto(),
            ServizioMessaggi::Icona::Errore);
        return;
    }
    if (!esito.periodo) {
        m_programma.messaggi.avvisa(QStringLiteral("Chiusura Cassa"), esito.rifiuto,
                                    ServizioMessaggi::Icona::Avviso);
        reject();
        return;
    }
    stampe_cassa::Chiusura c;
    c.operatore = esito.periodo->operatore;
    c.data = m_programma.orologio.oggi();
    c.ora = esito.periodo->chiusura.time();
    c.incassi = esito.totali.incassi;
    c.iniziale = esito.totali.iniziale;
    c.storni = esito.totali.storni;
    c.importoStorni = esito.totali.importoStorni;
    stampaChiusuraSeVoluta(m_programma, m_stampa, c);
    accept();
}
