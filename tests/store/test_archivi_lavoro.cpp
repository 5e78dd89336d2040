#include "archivio/archivi_lavoro.h"
#include "archivio/sql.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

TEST(ArchiviLavoro, CreatiAllaRichiestaConLeLoroTabelle) {
    QTemporaryDir dir;
    const QString cartella = dir.path() + QLatin1Char('/');
    for (ArchivioLavoro tipo :
         {ArchivioLavoro::GrigliaParcheggio, ArchivioLavoro::Abbonati, ArchivioLavoro::Rette,
          ArchivioLavoro::Fatture, ArchivioLavoro::AgendaSettimana, ArchivioLavoro::AgendaGiorno}) {
        const StrutturaArchivioLavoro& s = strutturaArchivioLavoro(tipo);
        auto lavoro = apriArchivioLavoro(cartella, tipo);
        EXPECT_TRUE(QFile::exists(cartella + s.nomeFile));
        QSqlQuery righe = sql::esegui(*lavoro, QStringLiteral("SELECT * FROM ") + s.tabellaRighe);
        QStringList colonne;
        for (int i = 0; i < righe.record().count(); ++i) colonne << righe.record().fieldName(i);
        EXPECT_EQ(colonne, s.colonneRighe) << s.nomeFile.toStdString();
    }
    // refilled before each print: reopened and emptied
    auto griglia = apriArchivioLavoro(cartella, ArchivioLavoro::GrigliaParcheggio);
    sql::esegui(*griglia, QStringLiteral("INSERT INTO Fisso (data_Giorno_da, data_Giorno_a) VALUES (?, ?)"),
                {QStringLiteral("01/04/2024"), QStringLiteral("30/04/2024")});
    sql::esegui(*griglia, QStringLiteral("INSERT INTO Mobile (Veicolo) VALUES (?)"),
                {QStringLiteral("AB123CD")});
    griglia.reset();
    griglia = apriArchivioLavoro(cartella, ArchivioLavoro::GrigliaParcheggio);
    EXPECT_EQ(sql::valoreSingolo(*griglia, QStringLiteral("SELECT count(*) FROM Mobile")).toInt(), 1);
    svuotaArchivioLavoro(*griglia, ArchivioLavoro::GrigliaParcheggio);
    EXPECT_EQ(sql::valoreSingolo(*griglia, QStringLiteral("SELECT count(*) FROM Mobile")).toInt(), 0);
    EXPECT_EQ(sql::valoreSingolo(*griglia, QStringLiteral("SELECT count(*) FROM Fisso")).toInt(), 0);
}
