#pragma once

#include <QDate>
#include <QString>

class Database;

// Money taken at the desk, written the way the program writes it.

// A stay of `giorno` that goes out and pays `costo` ("3,50"): booked to the period open now.
qint64 sostaUscitaPagata(Database& archivio, const QString& targa, const char* costo, const QDate& giorno);

// A subscriber (BIANCHI ANNA, FIAT 500 EF456GH) paying `euro` at 11:00 of `giorno`, booked to `cassa`.
void pagamentoAbbonamento(Database& archivio, qint64 cassa, int euro, bool pagato, const QDate& giorno);

// A period's takings of every kind, at `giorno`, booked to the period open now: a stay
// paid 3,50 in cash; a card sold empty and topped up with 20,00 in cash; a stay of 7,00
// paid with that card; a free-standing extra of 5,00 paid at once, by `operatore`.
void incassiDiOgniTipo(Database& archivio, const QString& operatore, const QDate& giorno);
