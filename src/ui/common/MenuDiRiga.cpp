/*
 * Moves a grid into a new container with a row-menu button beneath it, on the right, taking the
 * grid's old place in its splitter or layout. The button opens no menu of its own: it raises the
 * grid's customContextMenuRequested at a row, so the handler the window already has for the right
 * button serves it too.
 */
#include "common/MenuDiRiga.h"

#include <QAbstractItemView>
#include <QHBoxLayout>
#include <QLayout>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Puts `contenitore` where `griglia` was; false when the grid has no place to take.
bool prendiIlPosto(QWidget* griglia, QWidget* contenitore) {
    QWidget* genitore = griglia->parentWidget();
    // A splitter holds its widgets by index, not through a layout, so the container goes into the
    // grid's slot.
    if (auto* divisore = qobject_cast<QSplitter*>(genitore)) {
        const int posto = divisore->indexOf(griglia);
        if (posto < 0) return false;
        divisore->replaceWidget(posto, contenitore);
        return true;
    }
    if (!genitore || !genitore->layout()) return false;
    // The layout hands back the item that held the grid, and deleting it is now up to the caller.
    QLayoutItem* vecchio = genitore->layout()->replaceWidget(griglia, contenitore);
    if (!vecchio) return false;
    delete vecchio;
    return true;
}

}  // namespace

QToolButton* offriMenuDiRiga(QAbstractItemView* griglia, const QString& descrizione) {
    // Read before the move, which may hide the grid, so that both the grid and its container come
    // back as the window left them.
    const bool nascosta = griglia->isHidden();
    auto* contenitore = new QWidget;
    if (!prendiIlPosto(griglia, contenitore)) {
        delete contenitore;
        return nullptr;
    }
    auto* pulsante = new QToolButton;
    pulsante->setObjectName(griglia->objectName() + QStringLiteral("MenuRiga"));
    pulsante->setText(QStringLiteral("Azioni riga ▾"));
    pulsante->setToolTip(
        QStringLiteral("Le azioni della riga scelta (anche col tasto destro o il tasto Menu)"));
    pulsante->setAccessibleName(QStringLiteral("Menu della riga: ") + descrizione);
    pulsante->setFocusPolicy(Qt::TabFocus);
    QObject::connect(pulsante, &QToolButton::clicked, griglia, [griglia] {
        // With no current row, the first row under the root is used; with no rows at all, the menu
        // is asked for at the viewport's corner, (1, 1).
        QModelIndex riga = griglia->currentIndex();
        if (!riga.isValid() && griglia->model() && griglia->model()->rowCount(griglia->rootIndex()) > 0)
            riga = griglia->model()->index(0, 0, griglia->rootIndex());
        QPoint dove(1, 1);
        if (riga.isValid()) {
            griglia->scrollTo(riga);
            dove = griglia->visualRect(riga).center();
        }
        emit griglia->customContextMenuRequested(dove);
    });

    auto* colonna = new QVBoxLayout(contenitore);
    colonna->setContentsMargins(0, 0, 0, 0);
    colonna->setSpacing(2);
    colonna->addWidget(griglia, 1);
    auto* riga = new QHBoxLayout;
    riga->addStretch(1);
    riga->addWidget(pulsante);
    colonna->addLayout(riga);
    griglia->setHidden(nascosta);  // a splitter hides what it gives up
    contenitore->setHidden(nascosta);
    return pulsante;
}
