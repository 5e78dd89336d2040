#pragma once

#include "subscribers/abbonati.h"

#include <QStringList>
#include <optional>
#include <vector>

class Database;
class QSqlQuery;

// The subscription vehicles (Mezzo). Functions marked "in the caller's
// transaction" write nothing of their own accord: an operation wraps them.
// Throw ErroreArchivio.
namespace abbonamenti_sql {

// A vehicle's columns named with their table, for the queries that join it;
// leggiMezzo reads them back from column `da` on.
QString colonneMezzo();
abbonati::Mezzo leggiMezzo(const QSqlQuery& q, int da = 0);

// The vehicles of a subscriber by kind.
std::vector<abbonati::Mezzo> diCliente(Database& archivio, qint64 idCliente);
std::optional<abbonati::Mezzo> mezzo(Database& archivio, qint64 id);

// What the vehicle window offers: the kinds, brands and models already used.
QStringList tipiMezzo(Database& archivio);
QStringList marche(Database& archivio);
QStringList modelli(Database& archivio, const QString& marca);
// Another vehicle already has this plate (compared as typed).
bool targaPresente(Database& archivio, const QString& targa);

}  // namespace abbonamenti_sql
