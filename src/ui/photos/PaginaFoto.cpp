/*
 * An options page that writes the photo retention in days straight into the settings and shows the
 * photo folder with the space it takes. The days are written on every change of the spin box, with
 * no separate save; the size is worked out at construction and again after the photo list dialog
 * closes.
 */
#include "photos/PaginaFoto.h"

#include "common/etichette.h"
#include "config/impostazioni.h"
#include "photos/Driver_per_cancellare.h"
#include "photos/foto_veicoli.h"
#include "shell/programma.h"

#include <QDir>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

PaginaFoto::PaginaFoto(Programma& programma, QWidget* genitore) : QWidget(genitore), m_programma(programma) {
    m_giorni = new QSpinBox;
    m_giorni->setObjectName(QStringLiteral("giorniFoto"));
    // 0 shows as "per sempre" through the special value text; the top is 3650 days.
    m_giorni->setRange(0, 3650);
    m_giorni->setSpecialValueText(QStringLiteral("per sempre"));
    m_giorni->setSuffix(QStringLiteral(" giorni"));
    // The stored value is loaded before the connect, so loading it does not write it back.
    m_giorni->setValue(programma.impostazioni.leggi(chiavi::Giorni_Foto));
    connect(m_giorni, &QSpinBox::valueChanged, this,
            [this](int giorni) { m_programma.impostazioni.scrivi(chiavi::Giorni_Foto, giorni); });

    auto* cartella = new QLabel(QDir::toNativeSeparators(foto_veicoli::cartella(programma.cartellaDati)));
    cartella->setObjectName(QStringLiteral("cartellaFoto"));
    cartella->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_dimensione = new QLabel;
    m_dimensione->setObjectName(QStringLiteral("dimensioneFoto"));
    auto* nota = new QLabel(QStringLiteral(
        "Le foto ritraggono veicoli e targhe dei clienti: sono dati personali. Le foto più vecchie "
        "dei giorni indicati vengono eliminate all'avvio del programma (0 = conservate per sempre)."));
    nota->setWordWrap(true);
    auto* lista = new QPushButton(QStringLiteral("Lista Auto"));
    lista->setToolTip(QStringLiteral("Elenco delle foto dei veicoli"));
    connect(lista, &QPushButton::clicked, this, [this] {
        // A modal dialog on the stack; once it closes, the size is read again, since the folder
        // may have changed while it was open.
        Driver_per_cancellare elenco(m_programma, this);
        elenco.exec();
        aggiornaDimensione();
    });

    auto* modulo = new QFormLayout;
    modulo->addRow(etichettaPer(QStringLiteral("Conserva le foto dei veicoli per:"), m_giorni), m_giorni);
    modulo->addRow(etichettaPer(QStringLiteral("Cartella delle foto:"), cartella), cartella);
    modulo->addRow(etichettaPer(QStringLiteral("Spazio occupato:"), m_dimensione), m_dimensione);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(modulo);
    layout->addWidget(nota);
    layout->addWidget(lista, 0, Qt::AlignLeft);
    layout->addStretch();
    aggiornaDimensione();
}

void PaginaFoto::aggiornaDimensione() {
    // The folder is measured again on every call and shown in readable units.
    m_dimensione->setText(foto_veicoli::dimensioneLeggibile(
        foto_veicoli::dimensione(foto_veicoli::cartella(m_programma.cartellaDati))));
}
