#pragma once

#include <functional>
#include <source_location>

class QWidget;

// Runs `azione` on the next modal dialog, from inside its exec(), as an
// operator would; the action ends by closing it (Conferma, Esc). Call it before
// the step that opens the dialog; calls made in a row serve the dialogs in the
// order they open.
//
// A window test must fail, not hang: when the action fails an ASSERT, throws,
// or leaves its dialog open, every modal dialog is rejected, now and for the
// rest of the test, so each exec() returns and the test ends with its failure.
// A dialog that does not open within a few seconds, or before the test ends,
// is a failure too.
void alProssimoDialogo(std::function<void(QWidget* dialogo)> azione,
                       std::source_location dove = std::source_location::current());
