/*
 * Runs the built executable with --verifica-fattura on invoice files and checks its exit code and
 * merged output: 0 for a conforming invoice, 1 for findings, 2 for a file that cannot be read.
 * verifica starts the process without a display and reduces the run to an Uscita. scrivi puts
 * generated or altered XML into a temporary folder so it can be passed by path. Official samples,
 * broken copies, unreadable files, a freshly written quarterly invoice and oversized input all go
 * through that same pair.
 */
#include "fatture_di_prova.h"
#include "fatturapa/scrittura_fattura.h"
#include "fatturapa/verifica_fattura.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// codice stays -1 when the process times out or does not exit normally, a value none of the tests
// expect.
struct Uscita {
    int codice = -1;
    QString testo;  // standard output and error together
};

Uscita verifica(const QString& percorso) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    // no display at all: the check must not need one
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    // With xcb forced and DISPLAY empty, any attempt to open a window makes the program fail
    // rather than fall back to another platform.
    ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    ambiente.insert(QStringLiteral("DISPLAY"), QString());
    p.setProcessEnvironment(ambiente);
    p.start(QStringLiteral(AUTORIMESSA_ESEGUIBILE), {QStringLiteral("--verifica-fattura"), percorso});
    // After 20 seconds without an exit, the default Uscita is returned: code -1 and empty text.
    if (!p.waitForFinished(20000)) return {};
    // A crash gives -1 in place of the reported exit code; readAll takes both streams because the
    // channels were merged.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAll())};
}

QString scrivi(const QTemporaryDir& cartella, const QString& nome, const QByteArray& contenuto) {
    const QString percorso = cartella.filePath(nome);
    QFile f(percorso);
    // An empty path means the file could not be opened or was written short.
    if (!f.open(QIODevice::WriteOnly) || f.write(contenuto) != contenuto.size()) return {};
    return percorso;
}

}  // namespace

TEST(VerificaFatturaDaRigaDiComando, ICampioniUfficiali) {
    for (const QString& nome : kCampioni) {
        const Uscita u = verifica(QStringLiteral(AUTORIMESSA_CAMPIONI_FATTURE "/") + nome);
        const QString rilievo = rilievoDelCampione(nome);
        // An empty finding for a sample means it must pass with 0; otherwise it must exit with 1
        // and the finding text must appear in the output.
        EXPECT_EQ(u.codice, rilievo.isEmpty() ? 0 : 1) << nome.toStdString() << "\n" << u.testo.toStdString();
        if (!rilievo.isEmpty()) {
            EXPECT_TRUE(u.testo.contains(rilievo)) << u.testo.toStdString();
        }
    }
}

TEST(VerificaFatturaDaRigaDiComando, LeCopieGuasteFallisconoNominandoLElemento) {
    QTemporaryDir cartella;
    ASSERT_TRUE(cartella.isValid());
    for (const CopiaGuasta& c : kCopieGuaste) {
        SCOPED_TRACE(c.guasto);
        // Every broken copy is written under the same name, overwriting the previous one.
        const QString percorso = scrivi(cartella, QStringLiteral("guasta.xml"), copiaGuasta(c));
        ASSERT_FALSE(percorso.isEmpty());
        const Uscita u = verifica(percorso);
        EXPECT_EQ(u.codice, 1) << u.testo.toStdString();
        // one finding a line, each with the element's path before its message
        bool nominato = false;
        // Passes when at least one non-empty line contains both the element path and a colon
        // followed by a space.
        for (const QString& riga : u.testo.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            nominato = nominato || (riga.contains(QLatin1String(c.percorso)) && riga.contains(QStringLiteral(": ")));
        EXPECT_TRUE(nominato) << u.testo.toStdString();
    }
}

TEST(VerificaFatturaDaRigaDiComando, UnFileIlleggibileEsceConDue) {
    QTemporaryDir cartella;
    ASSERT_TRUE(cartella.isValid());
    // Each case reaches verifica by path: a file never created, the first 300 bytes of a sample,
    // and plain text that is not XML.
    const struct {
        const char* caso;
        QString percorso;
    } casi[] = {
        {"file inesistente", cartella.filePath(QStringLiteral("manca.xml"))},
        {"XML troncato", scrivi(cartella, QStringLiteral("troncato.xml"), campione(kCampioneDaGuastare).left(300))},
        {"non XML", scrivi(cartella, QStringLiteral("testo.xml"), "fattura\n")},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        const Uscita u = verifica(c.percorso);
        EXPECT_EQ(u.codice, 2) << u.testo.toStdString();
        // Exit 2 must still come with some message.
        EXPECT_FALSE(u.testo.trimmed().isEmpty());
    }
}

// The quarterly invoice the desk now writes (3 x 50,00 VAT included) passes as a file.
TEST(VerificaFatturaDaRigaDiComando, LaFatturaTrimestralePassa) {
    QTemporaryDir cartella;
    ASSERT_TRUE(cartella.isValid());
    // The file holds what scriviFattura produces for the quarterly invoice, not a stored sample.
    const QString percorso = scrivi(cartella, QStringLiteral("IT01234567890_00042.xml"), fatturapa::scriviFattura(fatturaTrimestrale()));
    const Uscita u = verifica(percorso);
    EXPECT_EQ(u.codice, 0) << u.testo.toStdString();
    EXPECT_TRUE(u.testo.contains(QStringLiteral("fattura conforme"))) << u.testo.toStdString();
}

// A file over 5 MB is not read; a huge field is quoted cut.
TEST(VerificaFatturaDaRigaDiComando, FileTroppoGrandiECampiEnormi) {
    QTemporaryDir cartella;
    ASSERT_TRUE(cartella.isValid());
    QByteArray grande = campione(kCampioneDaGuastare);
    // The comment alone is kDimensioneMassima bytes, so with the sample and the seven marker
    // characters the file is larger than that whatever the sample's length.
    grande.replace("<Numero>123</Numero>", "<Numero>123</Numero><!--" + QByteArray(fatturapa::kDimensioneMassima, 'x') + "-->");
    const Uscita troppo = verifica(scrivi(cartella, QStringLiteral("grande.xml"), grande));
    // Only the first 300 characters are printed on failure, since the output may quote the large
    // input.
    EXPECT_EQ(troppo.codice, 2) << troppo.testo.left(300).toStdString();
    EXPECT_TRUE(troppo.testo.contains(QStringLiteral("non accetta fatture oltre 5 MB"))) << troppo.testo.left(300).toStdString();

    QByteArray enorme = campione(kCampioneDaGuastare);
    // A 4 MiB run of digits replaces the invoice number: the file is read and gives a finding
    // (exit 1), but the output must stay under 1000 characters and still name the Numero element.
    enorme.replace("<Numero>123</Numero>", "<Numero>" + QByteArray(4 * 1024 * 1024, '7') + "</Numero>");
    const Uscita u = verifica(scrivi(cartella, QStringLiteral("enorme.xml"), enorme));
    EXPECT_EQ(u.codice, 1) << u.testo.left(300).toStdString();
    EXPECT_LT(u.testo.size(), 1000) << u.testo.left(300).toStdString();
    EXPECT_TRUE(u.testo.contains(QStringLiteral("Numero"))) << u.testo.toStdString();
}
