#include "shell/credenziali.h"
#include "shell/file_privati.h"

#include <gtest/gtest.h>
#include <QCoreApplication>

// Qt loads its SQL drivers through the application object. Users are seeded at
// the minimum hash cost (test_core checks the real one).
int main(int argc, char** argv) {
    file_privati::imposta();  // as the program does at start
    QCoreApplication app(argc, argv);
    credenziali::impostaCosto(credenziali::Costo::Minimo);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
