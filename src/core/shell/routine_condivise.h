#pragma once

#include <QString>
#include <QVariant>

// Small text routines used by many windows and receipts.

// Every apostrophe doubled (D'Angelo -> D''Angelo): for texts that must keep
// that form. SQL itself never needs it: values are bound.
QString Doppio_apice(const QString& testo);
QString Doppio_apice(const QVariant& valore);  // null gives the empty text
QString togli_trattini(const QVariant& valore);
QString punto_per_due_punti(const QVariant& valore);
QString apice_per_circonflesso(const QVariant& valore);

// A whole number in Italian words, as the pay station wants it: 21 "ventuno",
// 1000 "mille", 2500000 "duemilionicinquecentomila"; negative gives "Minimo 0!".
QString importo_in_lettere(qint32 numero);

// Breaks `testo` into lines of at most `larghezza` characters at spaces; a
// word longer than the width is cut.
QString a_capo_parole(const QString& testo, int larghezza);

// Labels of the subscription size classes 1-5 ("1 - Piccola" ...), empty otherwise.
QString descrivi_tipologia(int classe);
// Labels of the six fixed vehicle categories ("P" -> "Piccola" ...); empty for any other letter.
QString descrivi_categoria_fissa(const QString& lettera);
