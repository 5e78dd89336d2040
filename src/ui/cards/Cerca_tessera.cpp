/*
 * Dialog for paying an amount with a prepaid card. The user scans or types a card code, and
 * conferma looks up the active card through tessere_sql::attiva and shows its balance. The dialog
 * is accepted, with the card stored in m_tessera, only when the balance covers the amount due. Any
 * other outcome keeps it open, with the code selected for the next scan.
 */
#include "cards/Cerca_tessera.h"

#include "archivio/errore_archivio.h"
#include "cards/tessere_sql.h"
#include "common/CasellaImporto.h"
#include "common/PulsantiDialogo.h"
#include "common/etichette.h"
#include "common/messaggi.h"
#include "shell/programma.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

Cerca_tessera::Cerca_tessera(Programma& programma, const Importo& daPagare, QWidget* genitore)
    : QDialog(genitore), m_programma(programma), m_daPagare(daPagare) {
    setWindowTitle(QStringLiteral("Tessera"));
    auto* layout = new QVBoxLayout(this);
    auto* importo = new QLabel(QStringLiteral("Da pagare con la tessera: ") + daPagare.formatoValuta());
    importo->setObjectName(QStringLiteral("daPagare"));
    QFont grassetto = importo->font();
    grassetto.setBold(true);
    grassetto.setPointSize(grassetto.pointSize() + 2);
    importo->setFont(grassetto);
    layout->addWidget(importo);
    m_codice = new QLineEdit;
    m_codice->setObjectName(QStringLiteral("casellaTessera"));
    // The code box accepts no more characters than a card code holds.
    m_codice->setMaxLength(tessere::kLunghezzaCodice);
    QFont grande = m_codice->font();
    grande.setPointSize(18);
    grande.setBold(true);
    m_codice->setFont(grande);
    layout->addWidget(etichettaPer(QStringLiteral("&Passa il lettore sulla Tessera"), m_codice));
    layout->addWidget(m_codice);
    m_residuo = new QLabel;
    m_residuo->setObjectName(QStringLiteral("creditoResiduo"));
    layout->addWidget(m_residuo);
    const auto pulsanti = pulsantiConfermaChiudi(this);
    pulsanti.conferma->setText(QStringLiteral("&Conferma"));
    pulsanti.chiudi->setText(QStringLiteral("&Chiudi"));
    layout->addLayout(pulsanti.riga);
    connect(pulsanti.conferma, &QPushButton::clicked, this, &Cerca_tessera::conferma);
    impostaComportamentoCaselle(this);
    setMinimumWidth(420);
    m_codice->setFocus();
}

void Cerca_tessera::conferma() {
    const QString codice = m_codice->text().trimmed();
    // An empty code just returns focus to the box without querying the archive.
    if (codice.isEmpty()) {
        m_codice->setFocus();
        return;
    }
    std::optional<tessere::Tessera> trovata;
    try {
        trovata = tessere_sql::attiva(m_programma.archivio, codice);
    } catch (const ErroreArchivio& e) {
        m_programma.mostraErrore(e);
        return;
    }
    // Selecting the whole code lets the next scan overwrite it.
    const auto altraTessera = [this] {
        m_codice->selectAll();
        m_codice->setFocus();
    };
    if (!trovata) {
        m_residuo->clear();
        m_programma.messaggi.avvisa(QStringLiteral("Ricerca"), tessere::kNessunaTessera,
                                    ServizioMessaggi::Icona::Errore);
        altraTessera();
        return;
    }
    m_residuo->setText(QStringLiteral("Credito Residuo: ") + trovata->saldo.formatoSemplice());
    // A balance exactly equal to the amount due is accepted; only a smaller one is refused.
    if (trovata->saldo < m_daPagare) {
        m_programma.messaggi.avvisa(QStringLiteral("Controllo CArd"),
                                    tessere::kCreditoInsufficiente + QStringLiteral("\nCredito Residuo: ") +
                                        trovata->saldo.formatoSemplice() +
                                        QStringLiteral("\nLa sosta resta da pagare: nessun importo è stato "
                                                       "addebitato."),
                                    ServizioMessaggi::Icona::Errore);
        altraTessera();
        return;
    }
    // m_tessera is set just before accept, so it holds a card only when the dialog is accepted.
    m_tessera = trovata;
    accept();
}
