/*
 * Builds the read-only grid, selecting whole rows, that the plate windows share, and the one
 * message they show when an archive read fails.
 */
#include "parking/griglie_targhe.h"

#include "common/larghezze_colonne.h"
#include "common/messaggi.h"
#include "shell/programma.h"

#include <QHeaderView>
#include <QTableView>

namespace griglie_targhe {

QTableView* griglia(QAbstractItemModel* modello, const char* nome) {
    auto* g = new QTableView;
    g->setObjectName(QString::fromLatin1(nome));
    g->setModel(modello);
    g->verticalHeader()->hide();
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Widths are taken from the sample before the last section is set to stretch, so the last
    // column takes whatever width is left.
    larghezze_colonne::dalCampione(g);
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

// The error's details are dropped: the operator always sees the same title and text.
void errore(Programma& p, const ErroreArchivio&) {
    p.messaggi.avvisa(QStringLiteral("SCADENZE"), QStringLiteral("NESSUNA OPERAZIONE EFFETTUATA!"),
                      ServizioMessaggi::Icona::Informazione);
}

}  // namespace griglie_targhe
