#pragma once

#include <gtest/gtest.h>
#include <QApplication>
#include <QString>
#include <QTest>
#include <QWidget>
#include <initializer_list>

// Keys as a keyboard sends them: to the widget that has the focus, whatever
// the test believes should have it (an editable combo box keeps the focus
// itself and hands keys to its line edit past any filter on the line edit).
inline QWidget* conIlFocus() {
    // a dialog just opened takes the keys once its window is active, as on a desk
    // (the offscreen platform has no window manager to activate it: do what one would)
    if (QWidget* modale = QApplication::activeModalWidget();
        modale && QApplication::activeWindow() != modale) {
        modale->activateWindow();
        if (!QTest::qWaitFor([modale] { return QApplication::activeWindow() == modale; }))
            ADD_FAILURE() << "il dialogo non è diventato attivo";
    }
    QWidget* w = QApplication::focusWidget();
    if (!w) ADD_FAILURE() << "nessun elemento ha il focus";
    return w;
}

inline void premi(int tasto, Qt::KeyboardModifiers modificatori = Qt::NoModifier) {
    if (QWidget* w = conIlFocus()) QTest::keyClick(w, static_cast<Qt::Key>(tasto), modificatori);
}

inline void digita(const QString& testo) {
    if (QWidget* w = conIlFocus()) QTest::keyClicks(w, testo);
}

// Fields typed one after the other, each left with Enter, as the operator goes down a form.
inline void compila(std::initializer_list<QString> testi) {
    for (const QString& testo : testi) {
        digita(testo);
        premi(Qt::Key_Return);
    }
}
