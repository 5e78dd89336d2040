/*
 * Implements the message service with Qt dialogs. Each Icona value maps to a QMessageBox icon, the
 * boxes run modally with m_genitore as parent, and each answer is turned back into a
 * ServizioMessaggi::Risposta or an optional text. Short notices go to FinestraAvviso instead of a
 * box.
 */
#include "common/messaggi_qt.h"

#include "shell/FinestraAvviso.h"

#include <QInputDialog>
#include <QMessageBox>

namespace {

// Nessuna, and any value outside the listed cases, gives a box without an icon.
QMessageBox::Icon iconaQt(ServizioMessaggi::Icona icona) {
    switch (icona) {
        case ServizioMessaggi::Icona::Informazione:
            return QMessageBox::Information;
        case ServizioMessaggi::Icona::Avviso:
            return QMessageBox::Warning;
        case ServizioMessaggi::Icona::Errore:
            return QMessageBox::Critical;
        case ServizioMessaggi::Icona::Domanda:
            return QMessageBox::Question;
        case ServizioMessaggi::Icona::Nessuna:
            break;
    }
    return QMessageBox::NoIcon;
}

}  // namespace

void ServizioMessaggiQt::avvisa(const QString& titolo, const QString& testo, Icona icona) {
    // exec blocks until the operator presses OK.
    QMessageBox box(iconaQt(icona), titolo, testo, QMessageBox::Ok, m_genitore);
    box.exec();
}

ServizioMessaggi::Risposta ServizioMessaggiQt::chiedi(const QString& titolo, const QString& testo,
                                                      Icona icona, Risposta predefinita) {
    QMessageBox box(iconaQt(icona), titolo, testo, QMessageBox::Yes | QMessageBox::No, m_genitore);
    // The preselected button is the one Enter presses.
    box.setDefaultButton(predefinita == Risposta::Si ? QMessageBox::Yes : QMessageBox::No);
    // Any result other than Yes is read as No.
    return box.exec() == QMessageBox::Yes ? Risposta::Si : Risposta::No;
}

std::optional<QString> ServizioMessaggiQt::chiediTesto(const QString& titolo, const QString& testo,
                                                       bool nascosto) {
    // Cancel, or closing the dialog, leaves ok false and gives nullopt; an accepted empty text
    // comes back as an empty string, not as nullopt.
    bool ok = false;
    const QString risposta = QInputDialog::getText(
        m_genitore, titolo, testo, nascosto ? QLineEdit::Password : QLineEdit::Normal, QString(), &ok);
    if (!ok) return std::nullopt;
    return risposta;
}

void ServizioMessaggiQt::notifica(const QString& testo) {
    FinestraAvviso::mostra(testo);
}

ServizioMessaggi::Risposta ServizioMessaggiQt::chiediTreVie(const QString& titolo, const QString& testo,
                                                            Icona icona) {
    QMessageBox box(iconaQt(icona), titolo, testo, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                    m_genitore);
    // Cancel is the default, so pressing Enter at once cancels.
    box.setDefaultButton(QMessageBox::Cancel);
    switch (box.exec()) {
        case QMessageBox::Yes:
            return Risposta::Si;
        case QMessageBox::No:
            return Risposta::No;
        // Cancel, and closing the box, give Annulla.
        default:
            return Risposta::Annulla;
    }
}
