/*
 * Tests for the INI helpers: INIread returns one key's value from one section, INIwrite sets it,
 * and percorsoInCartella finds a file name whatever its case. Section and key names match without
 * regard to case, a section starts only at a line whose first non-blank character is "[", and a
 * value is everything after the first "=". Each test gets a fresh temporary folder from the
 * fixture, writes the file bytes itself and compares the bytes written back, so CRLF endings and
 * the placement of new keys and sections are checked exactly.
 */
#include "config/ini_file.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

class IniFile : public testing::Test {
  protected:
    QString percorso(const QString& nome = QStringLiteral("Config.ini")) const {
        return m_dir.filePath(nome);
    }
    // Replaces the whole file, since WriteOnly truncates it. An ASSERT inside a void helper only
    // returns from the helper, so a failed open is reported but the test goes on.
    void scrivi(const QByteArray& contenuto, const QString& nome = QStringLiteral("Config.ini")) {
        QFile f(percorso(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenuto);
    }
    // A missing or unreadable file gives an empty array, the same as an empty file, which is why
    // the missing-file test checks existence separately.
    QByteArray contenuto(const QString& nome = QStringLiteral("Config.ini")) const {
        QFile f(percorso(nome));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Removed with its contents when the fixture is destroyed, so no test sees another test's
    // file.
    QTemporaryDir m_dir;
};

TEST_F(IniFile, LetturaSoloNellaSezioneVoluta) {
    // The key is looked up in the second section only, though the first has the same key;
    // "Formula=a=b+c" splits at its first "=" only, giving "a=b+c".
    scrivi("[Primo]\r\nChiave=uno\r\n\r\n[Secondo]\r\nChiave=due\r\nFormula=a=b+c\r\n");
    EXPECT_EQ(INIread(percorso(), QStringLiteral("Secondo"), QStringLiteral("chiave")),
              QStringLiteral("due"));
    EXPECT_EQ(INIread(percorso(), QStringLiteral("PRIMO"), QStringLiteral("CHIAVE")), QStringLiteral("uno"));
    EXPECT_EQ(INIread(percorso(), QStringLiteral("Secondo"), QStringLiteral("Formula")),
              QStringLiteral("a=b+c"));
    // A key present only in another section, and a section that is absent, both read as an empty
    // string.
    EXPECT_EQ(INIread(percorso(), QStringLiteral("Primo"), QStringLiteral("Formula")), QString());
    EXPECT_EQ(INIread(percorso(), QStringLiteral("Terzo"), QStringLiteral("Chiave")), QString());
}

TEST_F(IniFile, IntestazioneInMaiuscoloEFineRigaUnix) {
    scrivi("[MOSTRA]\nBallone=1\n");
    EXPECT_EQ(INIread(percorso(), QStringLiteral("Mostra"), QStringLiteral("Ballone")), QStringLiteral("1"));
}

// Only a line that begins with "[" opens a section; brackets inside a value
// or a key neither end the section nor hide the keys after them.
TEST_F(IniFile, ParentesiNelValoreNonApronoUnaSezione) {
    struct Caso {
        const char* contenuto;
        const char* chiave;
        const char* atteso;
    };
    const Caso casi[] = {
        {"[A]\r\nSaluto=Grazie [e] arrivederci\r\nk=1\r\n", "Saluto", "Grazie [e] arrivederci"},
        {"[A]\r\nSaluto=Grazie [e] arrivederci\r\nk=1\r\n", "k", "1"},
        {"[A]\r\nx[1]=no\r\nk=1\r\n", "k", "1"},
        {"[A]\r\nfine=]\r\nk=1\r\n", "k", "1"},
        {"[A]\r\n  [B]\r\nk=1\r\n", "k", ""},  // blanks before "[": still a section
        {"[A]\r\nv=[\r\n[B]\r\nk=1\r\n", "k", ""},
    };
    // Each case overwrites the same file before reading; the trace prints the content and key of a
    // failing case.
    for (const Caso& c : casi) {
        scrivi(c.contenuto);
        EXPECT_EQ(INIread(percorso(), QStringLiteral("A"), QString::fromUtf8(c.chiave)),
                  QString::fromUtf8(c.atteso))
            << c.contenuto << " / " << c.chiave;
    }
}

TEST_F(IniFile, ScritturaDopoUnValoreConParentesi) {
    scrivi("[A]\r\nSaluto=Grazie [e] arrivederci\r\nk=1\r\n\r\n[B]\r\nk=2\r\n");
    ASSERT_TRUE(INIwrite(percorso(), QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("9")));
    // Only the value of k in A changes; the bracketed line before it and section B keep their
    // bytes, CRLF included.
    EXPECT_EQ(contenuto(), QByteArray("[A]\r\nSaluto=Grazie [e] arrivederci\r\nk=9\r\n\r\n[B]\r\nk=2\r\n"));
    ASSERT_TRUE(INIwrite(percorso(), QStringLiteral("A"), QStringLiteral("Saluto"),
                         QStringLiteral("Arrivederci [a domani]")));
    EXPECT_EQ(INIread(percorso(), QStringLiteral("A"), QStringLiteral("Saluto")),
              QStringLiteral("Arrivederci [a domani]"));
    EXPECT_EQ(INIread(percorso(), QStringLiteral("A"), QStringLiteral("k")), QStringLiteral("9"));
    EXPECT_EQ(INIread(percorso(), QStringLiteral("B"), QStringLiteral("k")), QStringLiteral("2"));
}

TEST_F(IniFile, FileMancanteCreatoVuotoDallaLettura) {
    // Reading a missing file creates it empty rather than failing, and still returns an empty
    // value.
    EXPECT_EQ(INIread(percorso(), QStringLiteral("S"), QStringLiteral("k")), QString());
    EXPECT_TRUE(QFile::exists(percorso()));
    EXPECT_TRUE(contenuto().isEmpty());
}

TEST_F(IniFile, ScritturaSuFileMancante) {
    ASSERT_TRUE(
        INIwrite(percorso(), QStringLiteral("Cassa"), QStringLiteral("Mostra_Cassa"), QStringLiteral("1")));
    // A missing file is created holding just the section header and the key, each line ended by
    // CRLF.
    EXPECT_EQ(contenuto(), QByteArray("[Cassa]\r\nMostra_Cassa=1\r\n"));
}

TEST_F(IniFile, NuovaChiavePrimaNellaSezione) {
    scrivi("[S]\r\nvecchia=1\r\n");
    ASSERT_TRUE(INIwrite(percorso(), QStringLiteral("s"), QStringLiteral("Nuova"), QStringLiteral("2")));
    // "s" matches "[S]", the header keeps its own case, and the new key goes right under the
    // header, before the keys already there.
    EXPECT_EQ(contenuto(), QByteArray("[S]\r\nNuova=2\r\nvecchia=1\r\n"));
}

TEST_F(IniFile, ChiaveDiAltraSezioneNonToccata) {
    scrivi("[A]\r\nk=1\r\n\r\n[B]\r\nz=0\r\n");
    ASSERT_TRUE(INIwrite(percorso(), QStringLiteral("B"), QStringLiteral("k"), QStringLiteral("9")));
    // The k of section A is not taken as B's key: B gets its own k, placed first.
    EXPECT_EQ(contenuto(), QByteArray("[A]\r\nk=1\r\n\r\n[B]\r\nk=9\r\nz=0\r\n"));
    ASSERT_TRUE(INIwrite(percorso(), QStringLiteral("A"), QStringLiteral("K"), QStringLiteral("5")));
    // Writing "K" replaces the existing "k" and keeps the key spelled as the file has it.
    EXPECT_EQ(contenuto(), QByteArray("[A]\r\nk=5\r\n\r\n[B]\r\nk=9\r\nz=0\r\n"));
}

TEST_F(IniFile, SezioneNuovaInFondoConUnaRigaVuota) {
    scrivi("[A]\r\nk=1\r\n\r\n\r\n\r\n");
    ASSERT_TRUE(INIwrite(percorso(), QStringLiteral("B"), QStringLiteral("x"), QStringLiteral("a=b")));
    // The three trailing blank lines become one before the new section, and "a=b" is written and
    // read back whole.
    EXPECT_EQ(contenuto(), QByteArray("[A]\r\nk=1\r\n\r\n[B]\r\nx=a=b\r\n"));
    EXPECT_EQ(INIread(percorso(), QStringLiteral("B"), QStringLiteral("x")), QStringLiteral("a=b"));
}

TEST_F(IniFile, SostituisceSoloIlValore) {
    scrivi("[Due_stampanti]\r\nStampante_entrata=Vecchia\r\nStampante_Uscita=U\r\n");
    ASSERT_TRUE(INIwrite(percorso(), QStringLiteral("Due_stampanti"), QStringLiteral("stampante_entrata"),
                         QStringLiteral("")));
    // An empty value leaves "key=" in place with the file's spelling of the key, and the next key
    // untouched.
    EXPECT_EQ(contenuto(), QByteArray("[Due_stampanti]\r\nStampante_entrata=\r\nStampante_Uscita=U\r\n"));
}

TEST_F(IniFile, NomeDelFileSenzaRiguardoAlleMaiuscole) {
    scrivi("[Ora Chiusura]\r\nMostra=1\r\n", QStringLiteral("print_s.ini"));
    // Asked for "PRINT_S.INI", it returns the path of the existing "print_s.ini", which INIread
    // then opens.
    const QString trovato = percorsoInCartella(m_dir.path(), QStringLiteral("PRINT_S.INI"));
    EXPECT_EQ(trovato, percorso(QStringLiteral("print_s.ini")));
    EXPECT_EQ(INIread(trovato, QStringLiteral("Ora Chiusura"), QStringLiteral("Mostra")),
              QStringLiteral("1"));
}

TEST_F(IniFile, UnaCartellaAlPostoDelFile) {
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("Config.ini")));
    QString errore;
    // A folder named like the file can't be read, so the write fails, fills the optional error
    // text and leaves the folder where it was.
    EXPECT_FALSE(
        INIwrite(percorso(), QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("2"), &errore));
    EXPECT_TRUE(errore.contains(QStringLiteral("IMPOSSIBILE LEGGERE"))) << errore.toStdString();
    EXPECT_TRUE(QFileInfo(percorso()).isDir());
}

}  // namespace
