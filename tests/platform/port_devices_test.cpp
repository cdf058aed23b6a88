#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/port_devices.h"

namespace qv::platform {
namespace {

TEST(SerialDevicePath, PortsSectionFirstThenTheSystemsSerialPorts)
{
    const auto ini = std::filesystem::temp_directory_path() / "qv_port_devices_test.ini";
    std::ofstream(ini) << "[COMM]\nPORT=3\n[ports]\ncom3=/dev/pts/7\nCOM4=\n";
    EXPECT_EQ(SerialDevicePath(ini, 3), "/dev/pts/7");
    EXPECT_EQ(SerialDevicePath(ini, 4), "/dev/ttyS3");  // an empty key maps nothing
    EXPECT_EQ(SerialDevicePath(ini, 1), "/dev/ttyS0");
    EXPECT_EQ(SerialDevicePath(ini, 0), "");
    EXPECT_EQ(SerialDevicePath(ini, -2), "");
    std::filesystem::remove(ini);
    EXPECT_EQ(SerialDevicePath(ini, 2), "/dev/ttyS1");  // no settings file at all
}

}  // namespace
}  // namespace qv::platform
