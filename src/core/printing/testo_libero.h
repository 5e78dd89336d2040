#pragma once

#include "printing/documento_stampa.h"

#include <QString>
#include <QStringList>

// A free text (a letter) laid out on A4: its paragraphs wrapped at word
// boundaries, one job.
namespace testo_libero {

// The lines of `testo` no longer than `larghezza` characters; a word longer than that stands alone.
QStringList righe(const QString& testo, int larghezza);
DocumentoStampa documento(const QString& testo);

}  // namespace testo_libero
