#pragma once
// The requests a verification run sends to the converter, as hex without their CRC.

#include <cstdio>
#include <string>
#include <vector>

namespace qv::test {

// The requests of the thirteen reads, without their CRC.
inline const std::vector<std::string> kReadFrames = {
    "00 03 01 00 00 01",  // unit system
    "00 03 00 00 00 0F",  // range
    "00 03 00 04 00 01",  // flow unit
    "00 04 00 86 00 07",  // software version
    "00 03 00 D2 00 10",  // pipe
    "00 04 00 80 00 03",  // sensor spacing
    "00 03 01 14 00 01",  // measurement method
    "00 03 01 08 00 01",  // trigger control
    "00 04 00 74 00 02",  // trigger levels
    "00 04 00 5C 00 02",  // measured sound velocity
    "00 04 00 40 00 01",  // T0C
    "00 04 00 44 00 18",  // transit data
    "00 04 00 24 00 01",  // alarm-status word
};

// A capture of `kind` as the verification makes it: the peak block, the request, the polls until
// the simulator has the samples (100 ms), the 32 sample blocks and the release.
inline std::vector<std::string> CaptureFrames(int kind)
{
    std::vector<std::string> frames = {"00 04 00 70 00 08", "00 06 01 68 00 0" + std::to_string(kind)};
    for (int poll = 0; poll < 2; ++poll) frames.push_back("00 03 01 68 00 01");
    for (int j = 0; j < 32; ++j) {
        char block[32];
        const int address = 192 + 128 * j;
        std::snprintf(block, sizeof block, "00 04 %02X %02X 00 40", address >> 8, address & 0xFF);
        frames.push_back(block);
    }
    frames.push_back("00 06 01 68 00 00");
    return frames;
}

// Every request of a whole run: the thirteen reads and both captures.
inline std::vector<std::string> RunFrames()
{
    std::vector<std::string> frames = kReadFrames;
    for (const int kind : {1, 2}) {
        const auto capture = CaptureFrames(kind);
        frames.insert(frames.end(), capture.begin(), capture.end());
    }
    return frames;
}

}  // namespace qv::test
