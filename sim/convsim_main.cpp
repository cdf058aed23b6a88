// convsim: the simulated converter on a pseudo-terminal. Prints the device path on its first
// line, then serves until it is stopped.
//
//   convsim [--baud 9600] [--parity O] [--stop 1] [--station 1 | --stations 1,2,5] [--delay 5]
//           [--ini FILE] [--firmware [--ack letter|ackbyte|ok] [--echo] [--stray-start]]
//
// --stations puts a converter at each station named on one RS-485 line: each answers only its
// own station, and the stations not named stay silent.
// --firmware speaks the firmware transfer protocol instead of the register protocol, as the
// converter does on its firmware line (run it with --baud 38400 --parity N). --ack picks how it
// acknowledges a good frame: 02 letter "OK" CR LF (letter, the default), 02 06 letter checksum
// CR LF (ackbyte) or "OK" CR LF (ok). --echo makes its line echo: every frame the tool sends
// comes back to it as sent, ahead of the converter's answer. --stray-start puts a lone start
// byte on the line 1.5 s after each header's reply, as line noise may.
// --ini writes the tool settings file FILE so that the tool opens this device as port 1 with
// these line settings and reaches the converters ([PORTS] COM1, [COMM] PORT, SPEED, PARITY,
// STOP_BIT, SETTINGS, and TRANS_METHOD and STATION_NO: RS232C and 00 for one converter, RS485
// and the first station named for a line of them); the rest of the file is left as it was.

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "converter.h"
#include "converter_map.h"
#include "firmware_device.h"
#include "platform/ini_file.h"
#include "pty_server.h"
#include "reply_line.h"
#include "station_bus.h"

namespace {

int Usage()
{
    std::cerr << "usage: convsim [--baud N] [--parity N|E|O] [--stop 1|2] [--station N | --stations N,N,...]"
                 " [--delay MS] [--ini FILE] [--firmware [--ack letter|ackbyte|ok] [--echo] [--stray-start]]\n";
    return 2;
}

// "1,2,5": station numbers 0 to 255, each once; nothing for anything else.
std::optional<std::vector<std::uint8_t>> StationList(const std::string& text)
{
    std::vector<std::uint8_t> stations;
    std::istringstream items(text);
    for (std::string item; std::getline(items, item, ',');) {
        if (item.empty() || item.size() > 3 || item.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
        const int number = std::stoi(item);
        if (number > 255) return std::nullopt;
        for (const std::uint8_t known : stations)
            if (known == number) return std::nullopt;
        stations.push_back(static_cast<std::uint8_t>(number));
    }
    if (stations.empty()) return std::nullopt;
    return stations;
}

std::optional<qv::sim::FirmwareAckForm> AckForm(const std::string& name)
{
    using qv::sim::FirmwareAckForm;
    if (name == "letter") return FirmwareAckForm::LetterOk;
    if (name == "ackbyte") return FirmwareAckForm::AckByte;
    if (name == "ok") return FirmwareAckForm::PlainOk;
    return std::nullopt;
}

bool WriteToolSettings(const std::string& path, const std::string& device, const std::string& speed,
                       const std::string& parity, const std::string& stop, bool bus, int firstStation)
{
    using qv::platform::IniFile;
    IniFile file = IniFile::Load(path);
    file.WriteString("PORTS", "COM1", device);
    file.WriteString("COMM", "PORT", "1");
    file.WriteString("COMM", "SPEED", speed);
    file.WriteString("COMM", "PARITY", parity);
    file.WriteString("COMM", "STOP_BIT", stop);
    file.WriteString("COMM", "SETTINGS", speed + "," + parity + ",8," + stop);
    char station[8];
    std::snprintf(station, sizeof station, "%02d", bus ? firstStation : 0);
    file.WriteString("COMM", "TRANS_METHOD", bus ? "RS485" : "RS232C");
    file.WriteString("COMM", "STATION_NO", station);
    return file.Save(path);
}

}  // namespace

int main(int argc, char** argv)
{
    std::string speed = "9600", parity = "O", stop = "1", ini, station, stationList, ack;
    int delay = 5;
    bool firmware = false, echo = false, strayStart = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--firmware") {
            firmware = true;
            continue;
        }
        if (arg == "--echo") {
            echo = true;
            continue;
        }
        if (arg == "--stray-start") {
            strayStart = true;
            continue;
        }
        if (i + 1 >= argc) return Usage();
        const std::string value = argv[++i];
        if (arg == "--baud") speed = value;
        else if (arg == "--parity") parity = value;
        else if (arg == "--stop") stop = value;
        else if (arg == "--station") station = value;
        else if (arg == "--stations") stationList = value;
        else if (arg == "--delay") delay = std::atoi(value.c_str());
        else if (arg == "--ini") ini = value;
        else if (arg == "--ack") ack = value;
        else return Usage();
    }
    const auto settings = qv::platform::ParseSerialSettings(speed + "," + parity + ",8," + stop);
    if (!station.empty() && !stationList.empty()) return Usage();
    const auto stations = StationList(!stationList.empty() ? stationList : !station.empty() ? station : "1");
    if (!settings || !stations || (stationList.empty() && stations->size() != 1) || delay < 0) return Usage();
    const auto ackForm = AckForm(ack.empty() ? "letter" : ack);
    if (!ackForm || ((!ack.empty() || echo || strayStart) && !firmware)) return Usage();

    qv::sim::StationBus bus(*stations);
    bus.SetReplyDelayMs(static_cast<std::uint32_t>(delay));
    bus.KeepRequests(false);  // it serves until stopped
    qv::sim::RegisterLine registers(bus, settings->ByteTimeUs());
    qv::sim::FirmwareDevice firmwareDevice(settings->ByteTimeUs());
    firmwareDevice.SetReplyDelayMs(static_cast<std::uint32_t>(delay));
    firmwareDevice.SetAckForm(*ackForm);
    firmwareDevice.SetLineEcho(echo);
    firmwareDevice.SetStrayStartAfterHeader(strayStart);
    qv::sim::PtyServer server(firmware ? static_cast<qv::sim::LineDevice&>(firmwareDevice) : registers, *settings);
    if (!ini.empty() &&
        !WriteToolSettings(ini, server.DevicePath(), speed, parity, stop, !stationList.empty(), stations->front())) {
        std::cerr << "convsim: cannot write " << ini << "\n";
        return 1;
    }
    std::cout << server.DevicePath() << std::endl;
    server.Serve();
}
