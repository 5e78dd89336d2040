// Window tests that fail on purpose. They are disabled here; ctest runs each
// alone and reads its output (tests/CMakeLists.txt): the test must end at once
// with a readable reason instead of leaving its dialog open for ever.
#include "support/dialoghi_di_prova.h"

#include <gtest/gtest.h>
#include <QDialog>
#include <QLabel>

namespace {

class Resoconto : public QDialog {
  public:
    Resoconto() {
        setWindowTitle(QStringLiteral("Resoconto"));
        new QLabel(QStringLiteral("Totale € 225,50"), this);
    }
};

TEST(AlProssimoDialogo, DISABLED_EtichettaDiversa) {
    Resoconto resoconto;
    alProssimoDialogo([](QWidget* dialogo) {
        const QString atteso = QStringLiteral("Totale € 225,00");
        ASSERT_EQ(dialogo->findChild<QLabel*>()->text(), atteso);
        static_cast<QDialog*>(dialogo)->accept();
    });
    EXPECT_EQ(resoconto.exec(), QDialog::Rejected);
}

TEST(AlProssimoDialogo, DISABLED_DialogoLasciatoAperto) {
    Resoconto resoconto;
    QString letto;
    alProssimoDialogo([&letto](QWidget* dialogo) { letto = dialogo->findChild<QLabel*>()->text(); });
    EXPECT_EQ(resoconto.exec(), QDialog::Rejected);
    EXPECT_EQ(letto, QStringLiteral("Totale € 225,50"));
}

TEST(AlProssimoDialogo, DISABLED_NessunDialogo) {
    alProssimoDialogo([](QWidget* dialogo) { static_cast<QDialog*>(dialogo)->accept(); });
}

}  // namespace
