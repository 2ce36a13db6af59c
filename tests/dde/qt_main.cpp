// GoogleTest entry of the service, printing and dialog tests: a Qt application
// object, so that tests can use the bus, widgets and an event loop. Tests always
// run offscreen (also when CTest lists them).
#include <gtest/gtest.h>

#include <QtWidgets/QApplication>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
