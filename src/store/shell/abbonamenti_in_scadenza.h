#pragma once

#include <QDate>

class Database;

// Running subscriptions whose expiry falls in the ten days up to `oggi`
// (both ends included): the main window opens the expirations window for them.
int abbonamentiScadutiDaPoco(Database& archivio, const QDate& oggi);
