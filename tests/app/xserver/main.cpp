// The tests of the program's windows on a real X server, which this program starts itself:
// Xvfb on a free display, with openbox on it when run with --window-manager. Qt runs on that
// display through its xcb platform, whatever platform and display the environment names.

#include <gtest/gtest.h>

#include <QApplication>

#include <cstdio>
#include <exception>
#include <memory>
#include <string_view>

#include "x_server.h"

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
    bool windowManager = false;
    for (int i = 1; i < argc; ++i)
        if (std::string_view(argv[i]) == "--window-manager") windowManager = true;

    std::unique_ptr<qv::test::XServer> server;
    try {
        server = std::make_unique<qv::test::XServer>(windowManager);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    qputenv("DISPLAY", server->Display().c_str());
    qputenv("QT_QPA_PLATFORM", "xcb");
    std::printf("X server on %s, %s window manager\n", server->Display().c_str(), windowManager ? "with a" : "without");
    int result = 0;
    {
        QApplication application(argc, argv);
        result = RUN_ALL_TESTS();
    }
    return result;
}
