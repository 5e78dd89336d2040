#pragma once

class QWidget;
class RicevuteParcheggio;

// The system printer dialog; the printer chosen becomes the one the program
// prints to (the status bar is told through the service). False when the
// operator cancelled: then nothing changes.
bool scegliStampante(RicevuteParcheggio& ricevute, QWidget* genitore);
