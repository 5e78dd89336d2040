/*
 * Implements the vehicle-category dialog, whose rows come from vociCategoria for the type, price
 * list and auxiliary tariffs, each row keeping its letter in Qt::UserRole. riempi rebuilds the
 * list whenever the price box is toggled and selects the row matching the current letter again.
 * conferma copies the selected row's letter into m_lettera and accepts. With senzaScelta, exec
 * never shows the dialog; it returns Accepted and keeps the letter given to the constructor.
 */
#include "parking/Scelta_tipo_Auto.h"

#include "common/PulsantiDialogo.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

Scelta_tipo_Auto::Scelta_tipo_Auto(const QString& tipo, const Listino& listino,
                                   std::vector<TariffaAusiliaria> ausiliarie, const QString& letteraCorrente,
                                   bool senzaScelta, QWidget* genitore)
    : QDialog(genitore),
      m_tipo(tipo),
      m_listino(listino),
      m_ausiliarie(std::move(ausiliarie)),
      m_lettera(letteraCorrente),
      m_senzaScelta(senzaScelta) {
    setWindowTitle(QStringLiteral("Tipo Veicolo per ") + tipo);
    auto* layout = new QVBoxLayout(this);
    m_intestazione = new QLabel;
    m_intestazione->setVisible(false);
    layout->addWidget(m_intestazione);
    m_lista = new QListWidget;
    m_lista->setObjectName(QStringLiteral("listaCategorie"));
    QFont fisso(QStringLiteral("DejaVu Sans Mono"));
    fisso.setStyleHint(QFont::Monospace);
    fisso.setPointSize(12);
    m_lista->setFont(fisso);
    layout->addWidget(m_lista);
    auto* nota = new QLabel(QStringLiteral("Tipo \"Piccolo\" è inteso anche come Standard"));
    layout->addWidget(nota);
    m_mostraTariffe = new QCheckBox(QStringLiteral("Mostra Tariffe"));
    layout->addWidget(m_mostraTariffe);
    const auto pulsanti = pulsantiConfermaChiudi(this);
    auto* conferma = pulsanti.conferma;
    layout->addLayout(pulsanti.riga);

    connect(conferma, &QPushButton::clicked, this, &Scelta_tipo_Auto::conferma);
    connect(m_lista, &QListWidget::itemActivated, this, &Scelta_tipo_Auto::conferma);
    // Toggling the price box rebuilds the list, because vociCategoria builds the rows' texts with
    // or without prices.
    connect(m_mostraTariffe, &QCheckBox::toggled, this, &Scelta_tipo_Auto::riempi);
    riempi();
    setMinimumWidth(460);
}

void Scelta_tipo_Auto::riempi() {
    const bool conPrezzi = m_mostraTariffe->isChecked();
    m_lista->clear();
    // Row 0 is the fallback when no entry's letter matches m_lettera.
    int selezione = 0;
    const auto voci = vociCategoria(m_tipo, m_listino, m_ausiliarie, conPrezzi);
    for (size_t i = 0; i < voci.size(); ++i) {
        auto* voce = new QListWidgetItem(voci[i].testo, m_lista);
        voce->setData(Qt::UserRole, voci[i].lettera);
        if (voci[i].lettera == m_lettera) selezione = static_cast<int>(i);
    }
    m_lista->setCurrentRow(selezione);
    // The header text is set even while it is hidden, so it is already current when prices are
    // switched on.
    m_intestazione->setText(intestazionePrezzi(m_tipo));
    m_intestazione->setVisible(conPrezzi);
}

int Scelta_tipo_Auto::exec() {
    if (m_senzaScelta) {
        // setResult makes result() read Accepted as well, for callers that check it instead of the
        // return value.
        setResult(QDialog::Accepted);
        return QDialog::Accepted;
    }
    m_lista->setFocus();
    return QDialog::exec();
}

void Scelta_tipo_Auto::conferma() {
    // With no current item the previous letter stays and the dialog still accepts.
    if (QListWidgetItem* voce = m_lista->currentItem()) m_lettera = voce->data(Qt::UserRole).toString();
    accept();
}

void Scelta_tipo_Auto::keyPressEvent(QKeyEvent* evento) {
    if (evento->key() == Qt::Key_F10) {
        // Toggling the checkbox emits toggled, which runs riempi, so F10 does the same as clicking
        // it.
        m_mostraTariffe->toggle();
        return;
    }
    if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
        // Return and Enter confirm directly from any child, without depending on QDialog's
        // default-button handling.
        conferma();
        return;
    }
    QDialog::keyPressEvent(evento);
}
