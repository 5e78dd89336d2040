#pragma once

class QHBoxLayout;
class QPushButton;

// The "Conferma" / "Chiudi" pair at the bottom right of the program's dialogs:
// Enter presses "Conferma", "Chiudi" is never the default.
struct PulsantiConfermaChiudi {
    QHBoxLayout* riga;
    QPushButton* conferma;
    QPushButton* chiudi;
};

PulsantiConfermaChiudi pulsantiConfermaChiudi();
