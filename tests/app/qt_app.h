#pragma once
// The one Qt application object of the test program, able to show widgets on the offscreen
// platform, made before the first test runs; and where the pictures of the windows are kept.

#include <gtest/gtest.h>

#include <QApplication>
#include <QString>

namespace qv::test {

class QtApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        if (QCoreApplication::instance() != nullptr) return;
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "test_app";
        static char* argv[] = {name, nullptr};
        new QApplication(argc, argv);
    }
};

inline ::testing::Environment* const kQtApplication =
    ::testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);

// build/screenshots/<file>: pictures the tests save for a look.
inline QString ScreenshotPath(const char* file) { return QString(QV_BUILD_DIR) + "/screenshots/" + file; }

}  // namespace qv::test
