#include "fatture_di_prova.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct Uscita {
    int codice = -1;
    QString testo;  // standard output and error together
};

Uscita verifica(const QString& percorso) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    // no display at all: the check must not need one
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    ambiente.insert(QStringLiteral("DISPLAY"), QString());
    p.setProcessEnvironment(ambiente);
    p.start(QStringLiteral(AUTORIMESSA_ESEGUIBILE), {QStringLiteral("--verifica-fattura"), percorso});
    if (!p.waitForFinished(20000)) return {};
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAll())};
}

QString scrivi(const QTemporaryDir& cartella, const QString& nome, const QByteArray& contenuto) {
    const QString percorso = cartella.filePath(nome);
    QFile f(percorso);
    if (!f.open(QIODevice::WriteOnly) || f.write(contenuto) != contenuto.size()) return {};
    return percorso;
}

}  // namespace

TEST(VerificaFatturaDaRigaDiComando, ICampioniUfficialiPassano) {
    for (const QString& nome : kCampioni) {
        const Uscita u = verifica(QStringLiteral(AUTORIMESSA_CAMPIONI_FATTURE "/") + nome);
        EXPECT_EQ(u.codice, 0) << nome.toStdString() << "\n" << u.testo.toStdString();
    }
}

TEST(VerificaFatturaDaRigaDiComando, LeCopieGuasteFallisconoNominandoLElemento) {
    QTemporaryDir cartella;
    ASSERT_TRUE(cartella.isValid());
    for (const CopiaGuasta& c : kCopieGuaste) {
        SCOPED_TRACE(c.guasto);
        const QString percorso = scrivi(cartella, QStringLiteral("guasta.xml"), copiaGuasta(c));
        ASSERT_FALSE(percorso.isEmpty());
        const Uscita u = verifica(percorso);
        EXPECT_EQ(u.codice, 1) << u.testo.toStdString();
        // one finding a line, each with the element's path before its message
        bool nominato = false;
        for (const QString& riga : u.testo.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            nominato = nominato || (riga.contains(QLatin1String(c.percorso)) && riga.contains(QStringLiteral(": ")));
        EXPECT_TRUE(nominato) << u.testo.toStdString();
    }
}

TEST(VerificaFatturaDaRigaDiComando, UnFileIlleggibileEsceConDue) {
    QTemporaryDir cartella;
    ASSERT_TRUE(cartella.isValid());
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
        EXPECT_FALSE(u.testo.trimmed().isEmpty());
    }
}
