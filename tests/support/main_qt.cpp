#include "shell/file_privati.h"

#include <gtest/gtest.h>
#include <QCoreApplication>

// Qt loads its SQL drivers through the application object.
int main(int argc, char** argv) {
    file_privati::imposta();  // as the program does at start
    QCoreApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
