/*
 * A list dialog for picking a vehicle brand, or a model of one brand, from those already stored.
 * The static scegli loads the list, warns when it is empty, runs the dialog and returns the chosen
 * text.
 */
#include "subscribers/Lista_Auto.h"

#include "archivio/errore_archivio.h"
#include "common/PulsantiDialogo.h"
#include "common/messaggi.h"
#include "shell/programma.h"
#include "subscribers/abbonamenti_sql.h"

#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

Lista_Auto::Lista_Auto(const QStringList& voci, QWidget* genitore) : QDialog(genitore) {
    setWindowTitle(QStringLiteral("Lista ...."));
    auto* layout = new QVBoxLayout(this);
    m_lista = new QListWidget;
    m_lista->setObjectName(QStringLiteral("listaAuto"));
    // Entries are shown in upper case, and that upper-case text is what gets returned.
    for (const QString& v : voci) m_lista->addItem(v.toUpper());
    // The first row is current so "Conferma" picks it without a click.
    m_lista->setCurrentRow(0);
    layout->addWidget(m_lista);
    const auto pulsanti = pulsantiConfermaChiudi(this);
    layout->addLayout(pulsanti.riga);
    connect(pulsanti.conferma, &QPushButton::clicked, this, &Lista_Auto::conferma);
    connect(m_lista, &QListWidget::itemDoubleClicked, this, &Lista_Auto::conferma);
    resize(280, 360);
}

void Lista_Auto::conferma() {
    if (!m_lista->currentItem()) return;
    m_scelta = m_lista->currentItem()->text();
    accept();
}

QString Lista_Auto::scegli(Programma& programma, const QString& marca, bool modelli, QWidget* genitore) {
    QStringList voci;
    try {
        voci = modelli ? abbonamenti_sql::modelli(programma.archivio, marca)
                       : abbonamenti_sql::marche(programma.archivio);
    } catch (const ErroreArchivio& e) {
        programma.mostraErrore(e);
        // An empty string on an archive error, on an empty list or on a closed dialog alike.
        return QString();
    }
    if (voci.isEmpty()) {
        programma.messaggi.avvisa(QStringLiteral("Auto"), QStringLiteral("Archivio Vuoto!"),
                                  ServizioMessaggi::Icona::Informazione);
        return QString();
    }
    Lista_Auto lista(voci, genitore);
    lista.exec();
    return lista.scelta();
}
