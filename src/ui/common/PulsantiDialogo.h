#pragma once

class QDialog;
class QHBoxLayout;
class QPushButton;

// The "Conferma" / "Chiudi" pair at the bottom right of the program's dialogs:
// Enter presses "Conferma", "Chiudi" is never the default and closes `dialogo`
// without confirming. What "Conferma" does is the dialog's own.
struct PulsantiConfermaChiudi {
    QHBoxLayout* riga;
    QPushButton* conferma;
    QPushButton* chiudi;
};

PulsantiConfermaChiudi pulsantiConfermaChiudi(QDialog* dialogo);
