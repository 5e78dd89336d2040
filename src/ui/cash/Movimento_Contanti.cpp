/*
 * Records a cash movement for the open period: a deposit to the safe or bank, a withdrawal, or
 * float added to the drawer, with an amount and a reason. The type box carries each Tipo as item
 * data. salva first checks that the amount can be read, then passes the choice to
 * movimenti_cassa::registra with the current session and the clock's time. A refusal is shown with
 * its reason, and focus goes to the field that reason names. On success a notice names the type,
 * amount and period number, and the dialog closes with accept.
 */
#include "cash/Movimento_Contanti.h"

#include "archivio/errore_archivio.h"
#include "cash/movimenti_cassa.h"
#include "common/CasellaImporto.h"
#include "common/etichette.h"
#include "common/messaggi.h"
#include "common/orologio.h"
#include "shell/programma.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using movimenti_contanti_sql::Tipo;

Movimento_Contanti::Movimento_Contanti(Programma& programma, QWidget* genitore)
    : QDialog(genitore), m_programma(programma) {
    setWindowTitle(QStringLiteral("Versamento / Prelievo"));
    m_tipo = new QComboBox;
    m_tipo->setObjectName(QStringLiteral("tipoMovimento"));
    // Each entry stores its Tipo as an int, and salva casts it back to register the movement.
    m_tipo->addItem(QStringLiteral("Versamento (contanti portati in cassaforte o in banca)"),
                    int(Tipo::Versamento));
    m_tipo->addItem(QStringLiteral("Prelievo (contanti tolti dal cassetto)"), int(Tipo::Prelievo));
    m_tipo->addItem(QStringLiteral("Fondo (contanti aggiunti al cassetto)"), int(Tipo::Fondo));
    m_importo = new CasellaImporto;
    m_importo->setObjectName(QStringLiteral("importoMovimento"));
    // Amounts are capped at ten typed characters.
    m_importo->setMaxLength(10);
    m_motivo = new QLineEdit;
    m_motivo->setObjectName(QStringLiteral("motivoMovimento"));
    m_motivo->setMaxLength(255);
    auto* campi = new QFormLayout;
    campi->addRow(etichettaPer(QStringLiteral("&Movimento"), m_tipo), m_tipo);
    campi->addRow(etichettaPer(QStringLiteral("&Importo"), m_importo), m_importo);
    campi->addRow(etichettaPer(QStringLiteral("M&otivo"), m_motivo), m_motivo);

    auto* salva = new QPushButton(QStringLiteral("Salva"));
    salva->setObjectName(QStringLiteral("pulsanteSalva"));
    salva->setAutoDefault(false);
    salva->setDefault(true);  // Enter from the reason saves
    auto* chiudi = new QPushButton(QStringLiteral("Chiudi"));
    chiudi->setAutoDefault(false);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch();
    pulsanti->addWidget(salva);
    pulsanti->addWidget(chiudi);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(campi);
    layout->addLayout(pulsanti);
    connect(salva, &QPushButton::clicked, this, &Movimento_Contanti::salva);
    connect(chiudi, &QPushButton::clicked, this, &QDialog::reject);
    impostaComportamentoCaselle(this);
    // Enter moves on from the type and the amount only, so Enter in the reason falls to the
    // default Salva button.
    invioPassaAvanti({m_tipo, m_importo});
    m_tipo->setFocus();
}

void Movimento_Contanti::salva() {
    // An amount that can't be read gives the same message and focus as the service's own refusal
    // of the amount, without reaching the archive.
    const auto importo = m_importo->importo();
    if (!importo) {
        m_programma.messaggi.avvisa(windowTitle(), movimenti_cassa::kImportoNonValido,
                                    ServizioMessaggi::Icona::Errore);
        m_importo->setFocus();
        return;
    }
    movimenti_cassa::Esito esito;
    try {
        esito = movimenti_cassa::registra(m_programma.archivio, m_programma.sessione,
                                          Tipo(m_tipo->currentData().toInt()), *importo, m_motivo->text(),
                                          m_programma.orologio.adesso());
    } catch (const ErroreArchivio& e) {
        m_programma.mostraErrore(e);
        return;
    }
    // A refusal comes back as an Esito with no movement and a reason text. Focus is moved by
    // matching that text against the two known constants. Any other refusal leaves focus where it
    // was, and the dialog stays open for another try.
    if (!esito.movimento) {
        m_programma.messaggi.avvisa(windowTitle(), esito.rifiuto, ServizioMessaggi::Icona::Errore);
        if (esito.rifiuto == movimenti_cassa::kMotivoRichiesto) m_motivo->setFocus();
        if (esito.rifiuto == movimenti_cassa::kImportoNonValido) m_importo->setFocus();
        return;
    }
    // For example a deposit of 1.500 in period 42 is announced as "Versamento di 1.500 registrato
    // nella cassa n. 42", with the type's name from movimenti_contanti_sql::nome.
    m_programma.messaggi.notifica(QStringLiteral("%1 di %2 registrato nella cassa n. %3")
                                      .arg(movimenti_contanti_sql::nome(esito.movimento->tipo),
                                           esito.movimento->importo.formatoMigliaia())
                                      .arg(esito.movimento->idCassa));
    accept();
}
