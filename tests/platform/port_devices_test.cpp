/*
 * Checks SerialDevicePath. A value in the settings file's ports section wins, and the section and
 * key names match regardless of case; otherwise port n maps to /dev/ttyS(n-1).
 */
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
    // An empty value is no mapping, so port 4 falls back. Numbers below 1 give an empty path, and
    // a missing file only loses the mappings.
    EXPECT_EQ(SerialDevicePath(ini, 4), "/dev/ttyS3");  // an empty key maps nothing
    EXPECT_EQ(SerialDevicePath(ini, 1), "/dev/ttyS0");
    EXPECT_EQ(SerialDevicePath(ini, 0), "");
    EXPECT_EQ(SerialDevicePath(ini, -2), "");
    std::filesystem::remove(ini);
    EXPECT_EQ(SerialDevicePath(ini, 2), "/dev/ttyS1");  // no settings file at all
}

TEST(SerialDevicePath, ByNameForTheFirmwareTool)
{
    const auto ini = std::filesystem::temp_directory_path() / "qv_port_devices_name_test.ini";
    std::ofstream(ini) << "[PORTS]\nCOM3=/dev/pts/7\n";
    EXPECT_EQ(SerialDevicePath(ini, std::string("COM3")), "/dev/pts/7");
    EXPECT_EQ(SerialDevicePath(ini, std::string("COM9")), "/dev/ttyS8");
    // A name must be COM followed by a positive number in range, exactly as written.
    for (const char* name : {"", "COM", "COM0", "com3", "COM3 ", "COM-1", "LPT1", "COM99999"})
        EXPECT_EQ(SerialDevicePath(ini, std::string(name)), "") << name;
    std::filesystem::remove(ini);
}

}  // namespace
}  // namespace qv::platform
