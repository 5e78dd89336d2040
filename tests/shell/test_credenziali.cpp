#include "shell/credenziali.h"

#include <gtest/gtest.h>

TEST(Credenziali, HashVerificabileENonInChiaro) {
    const QString hash = credenziali::hashPassword(QStringLiteral("Segreta è 1"));
    ASSERT_FALSE(hash.isEmpty());
    EXPECT_FALSE(hash.contains(QStringLiteral("Segreta")));
    EXPECT_TRUE(hash.startsWith(QStringLiteral("$argon2id$")));
    EXPECT_TRUE(credenziali::verificaPassword(hash, QStringLiteral("Segreta è 1")));
    EXPECT_FALSE(credenziali::verificaPassword(hash, QStringLiteral("segreta è 1")));
    EXPECT_FALSE(credenziali::verificaPassword(QString(), QString()));
    EXPECT_NE(credenziali::hashPassword(QStringLiteral("Segreta è 1")), hash);  // salted
}
