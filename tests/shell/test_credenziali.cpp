/*
 * Checks the credential helpers: passwords are hashed with salted argon2id and verified against
 * the hash, the hashing cost can be switched at run time, and new passwords are refused when they
 * begin or end with a space or an invisible character. The cost is process-wide state, so the
 * first test puts it back to the interactive level before it ends.
 */
#include "shell/credenziali.h"

#include <gtest/gtest.h>

TEST(Credenziali, HashVerificabileENonInChiaro) {
    const QString hash = credenziali::hashPassword(QStringLiteral("Segreta è 1"));
    ASSERT_FALSE(hash.isEmpty());
    EXPECT_FALSE(hash.contains(QStringLiteral("Segreta")));
    EXPECT_TRUE(hash.startsWith(QStringLiteral("$argon2id$")));
    EXPECT_TRUE(credenziali::verificaPassword(hash, QStringLiteral("Segreta è 1")));
    EXPECT_FALSE(credenziali::verificaPassword(hash, QStringLiteral("segreta è 1")));
    // An empty hash never verifies, not even against an empty password.
    EXPECT_FALSE(credenziali::verificaPassword(QString(), QString()));
    // Hashing the same password twice gives two different strings, so each hash carries its own
    // random salt.
    EXPECT_NE(credenziali::hashPassword(QStringLiteral("Segreta è 1")), hash);  // salted
    // the program's cost; the test runs that seed users at the minimum are checked the same way
    EXPECT_TRUE(hash.startsWith(QStringLiteral("$argon2id$v=19$m=65536,t=2,"))) << hash.toStdString();
    // The cost is a global setting, so it is put back to Interattivo straight after one light
    // hash; later hashes in the same process then get the program's cost again.
    credenziali::impostaCosto(credenziali::Costo::Minimo);
    const QString leggero = credenziali::hashPassword(QStringLiteral("Segreta è 1"));
    credenziali::impostaCosto(credenziali::Costo::Interattivo);
    EXPECT_FALSE(leggero.startsWith(QStringLiteral("$argon2id$v=19$m=65536,t=2,")));
    // A hash made at the lower cost still verifies under the interactive setting, so verification
    // reads its parameters from the hash string and not from the current cost.
    EXPECT_TRUE(credenziali::verificaPassword(leggero, QStringLiteral("Segreta è 1")));
}

TEST(Credenziali, NuovaPasswordConSpaziOInvisibiliAiBordiRifiutata) {
    struct Caso {
        const char* password;
        bool accettata;
    };
    // Only the two ends are checked: a zero-width joiner inside the word is accepted, and so is an
    // emoji at the end, while the same joiner, a no-break space, a byte-order mark, a control byte
    // or a tag character at either end is refused.
    const Caso casi[] = {
        {"segreto1", true},
        {"due parole", true},
        {"segreto1 ", false},
        {" segreto1", false},
        {"segreto1\t", false},
        {"\u00A0segreto1", false},
        {"segreto1\u200B", false},
        {"\u200Bsegreto1", false},
        {"segreto1\uFEFF", false},
        {"segreto1\u200D", false},
        {"segreto1\u2060", false},
        {"segreto1\x01", false},
        {"segreto1\U000E0001", false},
        {"se\u200Dgreto1", true},
        {"segreto1\U0001F600", true},
    };
    // The literals are UTF-8 bytes, so each is decoded with fromUtf8; an empty problem text means
    // the password is accepted.
    for (const Caso& c : casi)
        EXPECT_EQ(credenziali::problemaNuovaPassword(QString::fromUtf8(c.password)).isEmpty(), c.accettata)
            << c.password;
    // A space and an invisible character get two different messages, so the operator is told which
    // one to remove.
    EXPECT_EQ(credenziali::problemaNuovaPassword(QStringLiteral("segreto1 ")),
              QStringLiteral("LA PASSWORD NON PUO' INIZIARE O FINIRE CON UNO SPAZIO."));
    EXPECT_EQ(credenziali::problemaNuovaPassword(QString::fromUtf8("segreto1\u200B")),
              QStringLiteral("LA PASSWORD NON PUO' INIZIARE O FINIRE CON UN CARATTERE INVISIBILE."));
}
