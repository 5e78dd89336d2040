#include "printing/SceltaStampante.h"

#include "printing/RicevuteParcheggio.h"

#include <QPrintDialog>
#include <QPrinter>

bool scegliStampante(RicevuteParcheggio& ricevute, QWidget* genitore) {
    QPrinter stampante;
    if (!ricevute.stampanteCorrente().isEmpty()) stampante.setPrinterName(ricevute.stampanteCorrente());
    QPrintDialog dialogo(&stampante, genitore);
    dialogo.setWindowTitle(QStringLiteral("Scelta Stampante"));
    // the options replace Qt's defaults: printing to a file must be asked for
    dialogo.setOptions(QAbstractPrintDialog::PrintShowPageSize | QAbstractPrintDialog::PrintToFile);
    if (dialogo.exec() != QDialog::Accepted) return false;
    // "print to file" in the dialog: every job becomes a file beside the one chosen
    return ricevute.selezionaStampante(stampante.outputFileName().isEmpty() ? stampante.printerName()
                                                                            : stampante.outputFileName());
}
