#pragma once

#include "parking/soggiorno.h"

#include <QDate>
#include <QString>
#include <map>
#include <optional>
#include <vector>

class Database;
namespace sql {
class Righe;
}

// The stays as the parking board reads them.
namespace soggiorni_sql {

// The columns of a stay, in the order `leggi` reads them back.
QString colonne();
Soggiorno leggi(const sql::Righe& riga);
// Runs a SELECT of `colonne()` and reads every row.
std::vector<Soggiorno> tutti(Database& archivio, const QString& testo, const QVariantList& valori);
// A further payment (a row of Pagamenti_Sosta) as a stay row in `colonne()` order: the stay
// with the payment's amount, day, period and type, and no further payments of its own. The
// select up to its WHERE, over Pagamenti_Sosta joined to Auto; the caller adds the condition.
QString selectPagamentiUlteriori();

// A stay as the journal names it ("Sosta 123 AB123CD del 13/12/2026") and its
// money state ("pagata 12,00 (C) cassa 4, uscita").
QString nelRegistro(const Soggiorno& s);
QString statoNelRegistro(const Soggiorno& s);

std::vector<Soggiorno> delGiorno(Database& archivio, const QDate& giorno);
// Still inside: not out, entered on or before `finoAl`.
std::vector<Soggiorno> inGarage(Database& archivio, const QDate& finoAl);
// The board of a day, newest first; with `ancheInGarage` also the stays of
// earlier days still inside.
std::vector<Soggiorno> perTabellone(Database& archivio, const QDate& giorno, bool ancheInGarage);
// The days that have stays, newest first.
std::vector<QDate> giorniConSoste(Database& archivio);
// The days the board's date filter offers, newest first: today and the days
// that have stays (the last seven of them, or all).
std::vector<QDate> giorniDelTabellone(Database& archivio, const QDate& oggi, bool soloSette);
// Payments of stays: the first payment of a stay is its row of Auto, a
// further one (taken at a later exit) a row of Pagamenti_Sosta; the lists of
// payments give one row each, with the payment's amount in `costo`.

// Income of a day: the payments taken that day, or those of the stays entered that day.
Importo incassoPerPagamento(Database& archivio, const QDate& giorno);
Importo incassoPerEntrata(Database& archivio, const QDate& giorno);
// The payments of a day, by payment day or by the stays' entry day.
std::vector<Soggiorno> pagati(Database& archivio, const QDate& giorno, bool perPagamento);
// Stays of other days still unpaid or inside.
std::vector<Soggiorno> nonEspletatiAltriGiorni(Database& archivio, const QDate& giorno);
// The cash periods that hold the payments of a stay (its first and further ones), and
// of the stays cancellaGiorno would delete.
std::vector<qint64> periodiDelSoggiorno(Database& archivio, qint64 conta);
std::vector<qint64> periodiDelGiorno(Database& archivio, const QDate& giorno, bool soloEspletati);
// The stays with a payment booked on a cash period (what it took: cassa_sql::incassi).
std::vector<Soggiorno> dellaCassa(Database& archivio, qint64 idCassa);
// Every stay booked to a cash period, paid or not, and every further payment
// booked there, newest payment first.
std::vector<Soggiorno> dellaCassaPerPagamento(Database& archivio, qint64 idCassa);
// Stays still inside, whatever their day, by tariff kind (first 14 characters).
std::map<QString, int> contatoriInGarage(Database& archivio);
// Stays of one day by tariff kind (first 14 characters, as kinds are compared).
std::map<QString, int> contatoriPerTipo(Database& archivio, const QDate& giorno);

}  // namespace soggiorni_sql
