#pragma once

#include <gtest/gtest.h>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QWidget>

// What a screen reader or an automation tool reaches: the accessible tree of a
// window, searched by role and name, and its actions run through the interface.
inline QAccessibleInterface* accessibile(QAccessibleInterface* da, QAccessible::Role ruolo,
                                         const QString& nome) {
    if (!da) return nullptr;
    if (da->role() == ruolo && da->text(QAccessible::Name) == nome) return da;
    for (int i = 0; i < da->childCount(); ++i)
        if (QAccessibleInterface* trovato = accessibile(da->child(i), ruolo, nome)) return trovato;
    return nullptr;
}

inline QAccessibleInterface* accessibile(QWidget* finestra, QAccessible::Role ruolo, const QString& nome) {
    return accessibile(QAccessible::queryAccessibleInterface(finestra), ruolo, nome);
}

// Presses the element through its accessible action and gives back the entries
// of the menu that opens (closed again); empty when none opened.
inline QStringList vociDelMenuDa(QAccessibleInterface* elemento) {
    QStringList voci;
    bool aperto = false;
    QTimer guarda;
    QObject::connect(&guarda, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return;
        for (QAction* a : menu->actions())
            if (!a->isSeparator()) voci << a->text();
        aperto = true;
        menu->close();
    });
    guarda.start(10);
    QAccessibleActionInterface* azioni = elemento ? elemento->actionInterface() : nullptr;
    if (!azioni) {
        ADD_FAILURE() << (elemento ? "l'elemento non ha azioni accessibili"
                                   : "elemento accessibile non trovato");
        return voci;
    }
    azioni->doAction(QAccessibleActionInterface::pressAction());
    if (!QTest::qWaitFor([&] { return aperto; }, 3000)) ADD_FAILURE() << "nessun menu si è aperto";
    return voci;
}
