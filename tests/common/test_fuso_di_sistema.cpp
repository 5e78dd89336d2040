#include "common/fuso_di_sistema.h"

#include <gtest/gtest.h>
#include <QByteArray>
#include <ctime>
#include <optional>

// The zone named only when nobody named one: a TZ set by the user (empty means UTC) stays.
TEST(FusoDiSistema, NominatoSoloSeNessunoLoHaFatto) {
    const std::optional<QByteArray> primo =
        qEnvironmentVariableIsSet("TZ") ? std::optional(qgetenv("TZ")) : std::nullopt;
    const struct {
        std::optional<QByteArray> prima;
        QByteArray dopo;
    } casi[] = {
        {std::nullopt, ":/etc/localtime"},
        {"Europe/Rome", "Europe/Rome"},
        {"", ""},
    };
    for (const auto& c : casi) {
        if (c.prima) qputenv("TZ", *c.prima);
        else qunsetenv("TZ");
        fuso_di_sistema::fissa();
        EXPECT_TRUE(qEnvironmentVariableIsSet("TZ"));
        EXPECT_EQ(qgetenv("TZ"), c.dopo) << (c.prima ? c.prima->constData() : "(non impostato)");
    }
    if (primo) qputenv("TZ", *primo);
    else qunsetenv("TZ");
    tzset();
}
