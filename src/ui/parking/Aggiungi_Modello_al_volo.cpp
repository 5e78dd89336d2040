/*
 * An editable brand list with inline completion. Conferma, or Enter in its text, accepts the
 * dialog. marca is read after exec and uses result() to tell an accepted dialog from a closed one.
 */
#include "parking/Aggiungi_Modello_al_volo.h"

#include "common/PulsantiDialogo.h"

#include <QComboBox>
#include <QCompleter>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

Aggiungi_Modello_al_volo::Aggiungi_Modello_al_volo(const QStringList& marche, QWidget* genitore)
    : QDialog(genitore) {
    setWindowTitle(QStringLiteral("Modello/Marca"));
    auto* layout = new QVBoxLayout(this);
    m_marche = new QComboBox;
    m_marche->setObjectName(QStringLiteral("elencoMarche"));
    m_marche->setEditable(true);
    m_marche->addItems(marche);
    // The dialog starts blank rather than on the first brand.
    m_marche->setCurrentText(QString());
    m_marche->completer()->setCompletionMode(QCompleter::InlineCompletion);
    layout->addWidget(m_marche);
    const auto pulsanti = pulsantiConfermaChiudi(this);
    auto* conferma = pulsanti.conferma;
    layout->addLayout(pulsanti.riga);
    connect(conferma, &QPushButton::clicked, this, &QDialog::accept);
    // the combo box keeps Enter to itself: its line edit says when it was pressed
    connect(m_marche->lineEdit(), &QLineEdit::returnPressed, this, &QDialog::accept);
    setMinimumWidth(320);
}

QString Aggiungi_Modello_al_volo::marca() const {
    const QString testo = m_marche->currentText().trimmed().toUpper();
    // Example: " abc " accepted gives "ABC". A closed dialog, or blank text, gives "Marca".
    return (result() != QDialog::Accepted || testo.isEmpty()) ? QStringLiteral("Marca") : testo;
}
