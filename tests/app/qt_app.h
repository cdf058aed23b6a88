#pragma once
// The one Qt application object of the test program, able to show widgets on the offscreen
// platform; every suite of this folder makes sure of it before it uses Qt.

#include <QApplication>

namespace qv::test {

inline void EnsureQtApplication()
{
    if (QCoreApplication::instance() != nullptr) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "test_app";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
}

}  // namespace qv::test
