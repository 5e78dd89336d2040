/*
 * Builds an amount editor that filters each key press, rewrites both decimal separators as a comma
 * and reformats the text when the focus leaves. The module also has two window helpers: one
 * appends a yellow focus rule to a window's style sheet, and one installs a per-box event filter
 * that turns Enter into a move to the next focusable widget. Each filter is parented to its box
 * and goes with it.
 */
#include "common/CasellaImporto.h"

#include <QApplication>
#include <QKeyEvent>

CasellaImporto::CasellaImporto(QWidget* genitore) : QLineEdit(genitore) {
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // A default-constructed Importo in the same format as any later amount.
    impostaImporto(Importo());
}

void CasellaImporto::impostaImporto(const Importo& importo) {
    setText(importo.formatoMigliaia());
}

// Nothing when daTesto cannot read the text, for instance after a paste of letters.
std::optional<Importo> CasellaImporto::importo() const {
    return Importo::daTesto(text());
}

void CasellaImporto::keyPressEvent(QKeyEvent* evento) {
    const QString t = evento->text();
    // Keys without text (arrows, function keys), the editing and leaving keys, and any Ctrl
    // combination reach QLineEdit unfiltered, so copy, paste and select-all still work.
    const bool controllo = t.isEmpty() || evento->key() == Qt::Key_Backspace ||
                           evento->key() == Qt::Key_Delete || evento->key() == Qt::Key_Return ||
                           evento->key() == Qt::Key_Enter || evento->key() == Qt::Key_Tab ||
                           evento->key() == Qt::Key_Escape || (evento->modifiers() & Qt::ControlModifier);
    if (controllo) {
        QLineEdit::keyPressEvent(evento);
        return;
    }
    // Either separator types a comma at the cursor: the keys 1, 2, ".", 5 give "12,5".
    if (t == QLatin1String(".") || t == QLatin1String(",")) {
        insert(QStringLiteral(","));
        return;
    }
    if (t.size() == 1 && t[0].isDigit()) {
        QLineEdit::keyPressEvent(evento);
        return;
    }
    // Anything else is dropped with a beep, a minus sign or a space included.
    QApplication::beep();
}

void CasellaImporto::focusOutEvent(QFocusEvent* evento) {
    // Only readable text is rewritten in the formatoMigliaia form; unreadable text is left as
    // typed.
    if (const auto valore = importo()) impostaImporto(*valore);
    QLineEdit::focusOutEvent(evento);
}

void impostaComportamentoCaselle(QWidget* finestra) {
    // The rule is appended, so the window's earlier rules survive.
    finestra->setStyleSheet(finestra->styleSheet() +
                            QStringLiteral(" QLineEdit:focus, QComboBox:focus { background: #ffff80; }"));
}

namespace {

class InvioAvanti final : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override {
        if (evento->type() == QEvent::KeyPress) {
            const int tasto = static_cast<QKeyEvent*>(evento)->key();
            if (tasto == Qt::Key_Return || tasto == Qt::Key_Enter) {
                auto* casella = static_cast<QWidget*>(oggetto);
                // skip what takes no focus (labels, read-only parts) as Tab does, and the
                // box's own parts (an editable list's line edit hands the focus back to it)
                QWidget* prossimo = casella->nextInFocusChain();
                // The search stops at the box itself when nothing else qualifies, and the focus
                // then stays put.
                while (prossimo != casella &&
                       (casella->isAncestorOf(prossimo) ||
                        !(prossimo->focusPolicy() & Qt::TabFocus && prossimo->isEnabled() &&
                          prossimo->isVisibleTo(casella->window()))))
                    prossimo = prossimo->nextInFocusChain();
                prossimo->setFocus(Qt::TabFocusReason);
                // Return is consumed, so the box never passes it on and a dialog's default button
                // is not pressed.
                return true;
            }
        }
        return QObject::eventFilter(oggetto, evento);
    }
};

}  // namespace

void invioPassaAvanti(std::initializer_list<QWidget*> caselle) {
    for (QWidget* c : caselle) invioPassaAvanti(c);
}

void invioPassaAvanti(QWidget* casella) {
    casella->installEventFilter(new InvioAvanti(casella));
}
