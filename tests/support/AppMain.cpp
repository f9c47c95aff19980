// The entry of the test programs that show real widgets: a QApplication on the offscreen
// platform unless a display was asked for.

#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv) {
    // The tests never need a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
