#pragma once

class QDialog;
class QHBoxLayout;
class QPushButton;
class QString;

// A button of a window's own that Enter never presses, named for the tests.
QPushButton* pulsante(const QString& testo, const QString& nome);

// The "Conferma" / "Chiudi" pair at the bottom right of the program's dialogs:
// Enter presses "Conferma", "Chiudi" is never the default and closes `dialogo`
// without confirming. What "Conferma" does is the dialog's own.
struct PulsantiConfermaChiudi {
    QHBoxLayout* riga;
    QPushButton* conferma;
    QPushButton* chiudi;
};

PulsantiConfermaChiudi pulsantiConfermaChiudi(QDialog* dialogo);
