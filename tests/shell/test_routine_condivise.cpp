/*
 * Table-driven checks of the shared text routines and of the single-instance lock. Numbers are
 * spelled out in Italian across units, thousands, millions and the 32-bit maximum, with zero and a
 * negative value. Text is wrapped at a width, with overlong words and repeated spaces. Archive and
 * receipt strings get their quotes and punctuation swapped, and fixed codes get their
 * descriptions. A second lock on the same folder fails until the first is released.
 */
#include "config/istanza_unica.h"
#include "shell/routine_condivise.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

TEST(RoutineCondivise, ImportoInLettere) {
    // The cases cover the dropped vowel where a tens word meets uno or otto (ventuno, centotto,
    // centottanta) and the singular forms mille, unmilione and unmiliardo. A negative input gives
    // a message, not a number.
    const std::pair<qint32, const char*> casi[] = {
        {1, "uno"},
        {18, "diciotto"},
        {21, "ventuno"},
        {28, "ventotto"},
        {100, "cento"},
        {101, "centouno"},
        {108, "centotto"},
        {180, "centottanta"},
        {999, "novecentonovantanove"},
        {1000, "mille"},
        {1001, "milleuno"},
        {2000, "duemila"},
        {11000, "undicimila"},
        {21000, "ventunomila"},
        {1000000, "unmilione"},
        {1000001, "unmilioneuno"},
        {2500000, "duemilionicinquecentomila"},
        {1000000000, "unmiliardo"},
        {2147483647, "duemiliardicentoquarantasettemilioniquattrocentottantatremilaseicentoquarantasette"},
        {0, "zero"},
        {-1, "Minimo 0!"},
    };
    // Each failure names the number that produced it.
    for (const auto& [n, atteso] : casi) EXPECT_EQ(importo_in_lettere(n), QString::fromUtf8(atteso)) << n;
}

TEST(RoutineCondivise, ACapoParole) {
    struct Caso {
        const char* testo;
        int larghezza;
        const char* atteso;
    };
    // Worked case: at width 10, "grazie e arrivederci" breaks after "grazie e", then the 11-letter
    // word is cut into 10 letters and a last "i".
    const Caso casi[] = {
        {"breve", 10, "breve"},
        {"grazie e arrivederci", 11, "grazie e\narrivederci"},
        {"grazie e arrivederci", 10, "grazie e\narrivederc\ni"},
        {"uno due tre", 3, "uno\ndue\ntre"},  // a space right after the width
        {"precipitevolissimevolmente", 10, "precipitev\nolissimevo\nlmente"},  // a word longer than the width
        {"ab  cd", 2, "ab\n\ncd"},  // the second space starts a line of its own, left empty
        {"", 5, ""},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(a_capo_parole(QString::fromUtf8(c.testo), c.larghezza), QString::fromUtf8(c.atteso))
            << c.testo;
}

TEST(RoutineCondivise, TestiPerGliArchiviELeRicevute) {
    // Every apostrophe is doubled, so three become six. A null string and a null variant both give
    // an empty string.
    EXPECT_EQ(Doppio_apice(QStringLiteral("D'Angelo")), QStringLiteral("D''Angelo"));
    EXPECT_EQ(Doppio_apice(QStringLiteral("'''")), QStringLiteral("''''''"));
    EXPECT_EQ(Doppio_apice(QString()), QString());
    EXPECT_EQ(Doppio_apice(QVariant()), QString());
    // Only the dash is removed, and the time digits are kept.
    EXPECT_EQ(togli_trattini(QVariant(QStringLiteral("-01:30"))), QStringLiteral("01:30"));
    EXPECT_EQ(punto_per_due_punti(QVariant(QStringLiteral("12:45"))), QStringLiteral("12.45"));
    EXPECT_EQ(apice_per_circonflesso(QVariant(QStringLiteral("D^Angelo"))), QStringLiteral("D'Angelo"));
    EXPECT_EQ(descrivi_tipologia(5), QStringLiteral("5 - Motociclo o Ciclomotore"));
    // A code with no description gives an empty string rather than failing.
    EXPECT_EQ(descrivi_tipologia(6), QString());
    EXPECT_EQ(descrivi_categoria_fissa(QStringLiteral("X")), QStringLiteral("Molto Grande"));
    EXPECT_EQ(descrivi_categoria_fissa(QStringLiteral("K")), QString());
}

TEST(IstanzaUnica, LaSecondaCopiaTrovaIlPostoPreso) {
    QTemporaryDir cartella;
    auto prima = prendiIstanzaUnica(cartella.path());
    ASSERT_NE(prima, nullptr);
    // While the first lock is held, a second call on the same folder returns null.
    EXPECT_EQ(prendiIstanzaUnica(cartella.path()), nullptr);
    EXPECT_TRUE(prima->isLocked());  // the first copy keeps running untouched
    prima.reset();
    // Once reset releases the first lock, the folder can be taken again.
    EXPECT_NE(prendiIstanzaUnica(cartella.path()), nullptr);
}
