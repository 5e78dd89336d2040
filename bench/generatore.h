#pragma once

#include <QDate>

class Database;

// Fills an empty database with a history like a busy garage's: stays of every
// kind and category day by day up to `ultimoGiorno`, one cash period per day,
// subscribers with their monthly payments, and the plate archive.
struct DimensioniArchivio {
    int soggiorni = 1'000'000;
    int abbonamenti = 5'000;
    QDate ultimoGiorno = QDate::currentDate();
};

void generaStorico(Database& archivio, const DimensioniArchivio& dimensioni);
