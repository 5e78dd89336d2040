// The date chooser driven by keys alone, as from a date box's calendar button.
#include "common/SceltaData.h"
#include "support/dialoghi_di_prova.h"
#include "support/schermata.h"
#include "support/tastiera_di_prova.h"

#include <gtest/gtest.h>
#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {

const QDate kOggi(2024, 3, 14);

QString estesa(QWidget* dialogo) {
    return dialogo->findChild<QLabel*>(QStringLiteral("dataEstesa"))->text();
}

// The arrows move the day, Pag Giù the month (31/01 to the end of February), Enter chooses.
TEST(SceltaData, FrecceMeseEInvio) {
    alProssimoDialogo([](QWidget* dialogo) {
        EXPECT_EQ(dialogo->windowTitle(), QStringLiteral("Data Inizio"));
        conIlFocus();
        EXPECT_TRUE(dialogo->findChild<QCalendarWidget*>(QStringLiteral("calendario"))->hasFocus());
        EXPECT_EQ(dialogo->findChild<QLineEdit*>(QStringLiteral("casellaData"))->text(),
                  QStringLiteral("31/01/2024"));
        premi(Qt::Key_PageDown);
        EXPECT_EQ(estesa(dialogo), QStringLiteral("giovedì 29 febbraio 2024"));
        premi(Qt::Key_Right);
        premi(Qt::Key_Down);
        EXPECT_EQ(dialogo->findChild<QLineEdit*>(QStringLiteral("casellaData"))->text(),
                  QStringLiteral("08/03/2024"));
        salvaSchermata(dialogo, QStringLiteral("scelta_data"));
        premi(Qt::Key_Return);
    });
    EXPECT_EQ(SceltaData::scegli(nullptr, QDate(2024, 1, 31), kOggi, QStringLiteral("Data Inizio")),
              QDate(2024, 3, 8));
}

// The day typed in its box (reached by its label's Alt+D): an impossible day is said and not
// taken, a real one is; Alt+O goes back to today; Esc gives nothing.
TEST(SceltaData, GiornoScrittoOggiEdEsc) {
    alProssimoDialogo([](QWidget* dialogo) {
        premi(Qt::Key_D, Qt::AltModifier);
        auto* casella = dialogo->findChild<QLineEdit*>(QStringLiteral("casellaData"));
        ASSERT_TRUE(casella->hasFocus());
        casella->selectAll();
        digita(QStringLiteral("31/02/2024"));
        premi(Qt::Key_Return);
        EXPECT_TRUE(dialogo->isVisible());
        EXPECT_TRUE(estesa(dialogo).startsWith(QStringLiteral("Data non valida")));
        salvaSchermata(dialogo, QStringLiteral("scelta_data_non_valida"));
        casella->selectAll();
        digita(QStringLiteral("1/4/2024"));
        EXPECT_EQ(estesa(dialogo), QStringLiteral("lunedì 1 aprile 2024"));
        EXPECT_EQ(dialogo->findChild<QCalendarWidget*>(QStringLiteral("calendario"))->selectedDate(),
                  QDate(2024, 4, 1));
        premi(Qt::Key_Return);
    });
    EXPECT_EQ(SceltaData::scegli(nullptr, QDate(2024, 1, 31), kOggi), QDate(2024, 4, 1));

    alProssimoDialogo([](QWidget* dialogo) {
        premi(Qt::Key_O, Qt::AltModifier);  // the button's click comes a moment later, as on screen
        EXPECT_TRUE(QTest::qWaitFor(
            [dialogo] { return estesa(dialogo) == QStringLiteral("giovedì 14 marzo 2024"); }));
        premi(Qt::Key_Return);
    });
    EXPECT_EQ(SceltaData::scegli(nullptr, QDate(2020, 6, 1), kOggi), kOggi);

    alProssimoDialogo([](QWidget*) {
        premi(Qt::Key_Right);
        premi(Qt::Key_Escape);
    });
    EXPECT_EQ(SceltaData::scegli(nullptr, QDate(2024, 1, 31), kOggi), std::nullopt);

    // no day given: it opens on today
    alProssimoDialogo([](QWidget*) { premi(Qt::Key_Return); });
    EXPECT_EQ(SceltaData::scegli(nullptr, QDate(), kOggi), kOggi);
}

}  // namespace
