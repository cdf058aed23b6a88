// convsim: the simulated converter on a pseudo-terminal. Prints the device path on its first
// line, then serves until it is stopped.
//
//   convsim [--baud 9600] [--parity O] [--stop 1] [--station 1] [--delay 5] [--ini FILE]
//           [--firmware]
//
// --firmware speaks the firmware transfer protocol instead of the register protocol, as the
// converter does on its firmware line (run it with --baud 38400 --parity N).
// --ini writes the tool settings file FILE so that the tool opens this device as port 1 with
// these line settings ([PORTS] COM1, [COMM] PORT, SPEED, PARITY, STOP_BIT, SETTINGS); the rest
// of the file is left as it was.

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "converter.h"
#include "converter_map.h"
#include "firmware_device.h"
#include "platform/ini_file.h"
#include "pty_server.h"
#include "reply_line.h"

namespace {

int Usage()
{
    std::cerr << "usage: convsim [--baud N] [--parity N|E|O] [--stop 1|2] [--station N] [--delay MS] [--ini FILE]"
                 " [--firmware]\n";
    return 2;
}

bool WriteToolSettings(const std::string& path, const std::string& device, const std::string& speed,
                       const std::string& parity, const std::string& stop)
{
    using qv::platform::IniFile;
    IniFile file = IniFile::Load(path);
    file.WriteString("PORTS", "COM1", device);
    file.WriteString("COMM", "PORT", "1");
    file.WriteString("COMM", "SPEED", speed);
    file.WriteString("COMM", "PARITY", parity);
    file.WriteString("COMM", "STOP_BIT", stop);
    file.WriteString("COMM", "SETTINGS", speed + "," + parity + ",8," + stop);
    return file.Save(path);
}

}  // namespace

int main(int argc, char** argv)
{
    std::string speed = "9600", parity = "O", stop = "1", ini;
    int station = 1, delay = 5;
    bool firmware = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--firmware") {
            firmware = true;
            continue;
        }
        if (i + 1 >= argc) return Usage();
        const std::string value = argv[++i];
        if (arg == "--baud") speed = value;
        else if (arg == "--parity") parity = value;
        else if (arg == "--stop") stop = value;
        else if (arg == "--station") station = std::atoi(value.c_str());
        else if (arg == "--delay") delay = std::atoi(value.c_str());
        else if (arg == "--ini") ini = value;
        else return Usage();
    }
    const auto settings = qv::platform::ParseSerialSettings(speed + "," + parity + ",8," + stop);
    if (!settings || station < 0 || station > 255 || delay < 0) return Usage();

    qv::sim::Converter converter(static_cast<std::uint8_t>(station));
    converter.SetReplyDelayMs(static_cast<std::uint32_t>(delay));
    qv::sim::MapConverterRegisters(converter);
    qv::sim::RegisterLine registers(converter, settings->ByteTimeUs());
    qv::sim::FirmwareDevice firmwareDevice(settings->ByteTimeUs());
    firmwareDevice.SetReplyDelayMs(static_cast<std::uint32_t>(delay));
    qv::sim::PtyServer server(firmware ? static_cast<qv::sim::LineDevice&>(firmwareDevice) : registers, *settings);
    if (!ini.empty() && !WriteToolSettings(ini, server.DevicePath(), speed, parity, stop)) {
        std::cerr << "convsim: cannot write " << ini << "\n";
        return 1;
    }
    std::cout << server.DevicePath() << std::endl;
    server.Serve();
}
