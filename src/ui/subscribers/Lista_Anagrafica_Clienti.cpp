/*
 * A modal chooser that loads the subscribers from the archive into a read-only, sortable grid with
 * the first row selected. "Conferma" or a double click stores the selected subscriber in m_scelto
 * and accepts; after exec, callers read scelto(), which stays empty when the dialog is closed.
 */
#include "subscribers/Lista_Anagrafica_Clienti.h"

#include "common/griglia.h"
#include "archivio/errore_archivio.h"
#include "common/PulsantiDialogo.h"
#include "shell/programma.h"
#include "subscribers/clienti_sql.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QVBoxLayout>

Lista_Anagrafica_Clienti::Lista_Anagrafica_Clienti(Programma& programma, QWidget* genitore)
    : QDialog(genitore), m_programma(programma) {
    setWindowTitle(QStringLiteral("Lista Anagrafica"));
    resize(820, 440);
    auto* layout = new QVBoxLayout(this);
    using Colonna = ModelloTabella<Cliente>::Colonna;
    m_modello = new ModelloTabella<Cliente>(
        {Colonna{QStringLiteral("V"), [](const Cliente& c) { return QVariant(c.veicoli); }, Qt::AlignCenter},
         Colonna{QStringLiteral("Cliente"), [](const Cliente& c) { return QVariant(c.nome); }},
         Colonna{QStringLiteral("Via"), [](const Cliente& c) { return QVariant(c.via); }},
         Colonna{QStringLiteral("Città"), [](const Cliente& c) { return QVariant(c.citta.toUpper()); }},
         Colonna{QStringLiteral("Telefoni"), [](const Cliente& c) { return QVariant(c.telefono.toUpper()); }},
         Colonna{QStringLiteral("Note"), [](const Cliente& c) { return QVariant(c.note); }},
         Colonna{QStringLiteral("ID"), [](const Cliente& c) { return QVariant(c.id); }}},
        this);
    m_griglia = grigliaDiLettura(m_modello, "grigliaClienti", -1, true);
    layout->addWidget(m_griglia);
    try {
        // On an archive error the grid stays empty and the "no subscribers" notice below is shown.
        m_modello->imposta(clienti_sql::elenco(programma.archivio));
    } catch (const ErroreArchivio& e) {
        programma.mostraErrore(e);
    }
    m_griglia->resizeColumnsToContents();
    // The ID stays in the model for the chosen Cliente but is hidden from view.
    m_griglia->setColumnHidden(6, true);
    // The first row is selected so "Conferma" works without a click; an empty archive gets a
    // notice instead.
    if (m_modello->rowCount() > 0)
        m_griglia->selectRow(0);
    else
        layout->addWidget(new QLabel(QStringLiteral("Nessun abbonato in archivio.")));
    const auto pulsanti = pulsantiConfermaChiudi(this);
    layout->addLayout(pulsanti.riga);
    connect(pulsanti.conferma, &QPushButton::clicked, this, &Lista_Anagrafica_Clienti::conferma);
    connect(m_griglia, &QTableView::doubleClicked, this, &Lista_Anagrafica_Clienti::conferma);
    m_griglia->setFocus();
}

void Lista_Anagrafica_Clienti::conferma() {
    // The grid shows a sort proxy, so the current index is mapped back to a model row; with no
    // current cell the row is -1, riga gives null and nothing happens.
    const auto* ordine = static_cast<QSortFilterProxyModel*>(m_griglia->model());
    const Cliente* c = m_modello->riga(ordine->mapToSource(m_griglia->currentIndex()).row());
    if (!c) return;
    m_scelto = *c;
    accept();
}
