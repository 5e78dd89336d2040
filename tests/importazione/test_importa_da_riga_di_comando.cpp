// --importa-access run as the operator runs it: the program itself, no window.
#include "archivio/database.h"
#include "config/cartella_dati.h"
#include "config/impostazioni.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Builds a program folder whose saved data folder holds a new SQLite archive, then runs the
// executable with --prova on a sample Access file that is not a garage archive.
TEST(ImportaAccessDaRigaDiComando, UnArchivioCheNonEDiUnAutorimessaERifiutatoConCioCheContiene) {
    QTemporaryDir cartella;
    ASSERT_TRUE(cartella.isValid());
    const QString programma = cartella.filePath(QStringLiteral("programma"));
    const QString dati = cartella.filePath(QStringLiteral("dati")) + QLatin1Char('/');
    ASSERT_TRUE(QDir().mkpath(programma) && QDir().mkpath(dati));
    ASSERT_TRUE(cartella_dati::salvaPercorso(programma, dati));
    Impostazioni(programma).scrivi(chiavi::Motore, QStringLiteral("sqlite"));
    ParametriConnessione parametri;
    parametri.fileSqlite = cartella_dati::fileDatabase(dati);
    Database::crea(parametri);

    QProcess p;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    ambiente.insert(QStringLiteral("DISPLAY"), QString());
    p.setProcessEnvironment(ambiente);
    p.start(QStringLiteral(AUTORIMESSA_ESEGUIBILE),
            {QStringLiteral("--cartella-programma"), programma, QStringLiteral("--importa-access"),
             QStringLiteral(AUTORIMESSA_CAMPIONI_ACCESS "/nwind.mdb"), QStringLiteral("--prova")});
    ASSERT_TRUE(p.waitForFinished(60000));
    const QString uscita = QString::fromUtf8(p.readAllStandardOutput());
    // Exit 1 is the refusal; standard error is shown only when the check fails.
    EXPECT_EQ(p.exitCode(), 1) << uscita.toStdString() << p.readAllStandardError().toStdString();
    EXPECT_TRUE(uscita.contains(QStringLiteral("NON E' L'ARCHIVIO DI UN'AUTORIMESSA")))
        << uscita.toStdString();
    EXPECT_TRUE(uscita.contains(QStringLiteral("Tabelle trovate nel file: Order Details, Orders, Products")))
        << uscita.toStdString();
    // A non-ASCII table name must reach standard output intact when decoded as UTF-8.
    EXPECT_TRUE(uscita.contains(QStringLiteral("Umsätze")));

    // Exactly one report file must be left in the data folder.
    const QStringList resoconti = QDir(dati).entryList({QStringLiteral("importazione_access_*.txt")});
    ASSERT_EQ(resoconti.size(), 1);
    QFile resoconto(QDir(dati).filePath(resoconti[0]));
    const QFile::Permissions altri = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                     QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    // No group or other permission bit may be set on the report, while the owner must be able to
    // read and write it.
    EXPECT_EQ(resoconto.permissions() & altri, QFile::Permissions());
    EXPECT_TRUE(resoconto.permissions().testFlags(QFile::ReadOwner | QFile::WriteOwner));
    ASSERT_TRUE(resoconto.open(QIODevice::ReadOnly));
    // The whole report, as written to disk, must also appear in standard output.
    EXPECT_TRUE(uscita.contains(QString::fromUtf8(resoconto.readAll())));
}
