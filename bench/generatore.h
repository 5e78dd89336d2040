#pragma once

#include <QDate>
#include <QString>
#include <memory>

class Database;

// Fills an empty database with a history like a busy garage's: stays of every
// kind and category day by day up to `ultimoGiorno`, one cash period per day,
// one further payment in thirty stays, subscribers with their monthly payments,
// and the plate archive.
struct DimensioniArchivio {
    int soggiorni = 1'000'000;
    int soggiorniAlGiorno = 900;
    int abbonamenti = 5'000;
    int anniDiAbbonamenti = 0;  // the span the subscriptions start in; 0: the stays' span
    QDate ultimoGiorno = QDate::currentDate();
};

void generaStorico(Database& archivio, const DimensioniArchivio& dimensioni);

// The benchmark archive's file: the one named by the environment variable
// `variabile`, else `predefinito`.
QString fileDiBenchmark(const char* variabile, const QString& predefinito);
// Opens it when it exists; otherwise creates it and fills it with `dimensioni`
// (a few minutes for a million stays).
std::unique_ptr<Database> archivioDiBenchmark(const QString& file, const DimensioniArchivio& dimensioni);
