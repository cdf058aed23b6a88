#pragma once
// The converter's maintenance registers as the simulator models them: the current output's
// adjustment counts (holding 322 to 325), the output checks and the test mode (340 to 353) and
// the release command (358), laid out as link/blocks/maintenance_block.h describes them, with
// what the outputs do under them.

#include <memory>
#include <optional>

#include "converter.h"

namespace qv::sim {

// The converter's outputs under the maintenance commands. Nothing is forced at power-up: the
// outputs follow the measurement until a check or a calibration drives them, and the release
// command hands them back.
struct OutputTests {
    // The current output's converter gives count / kCountsPerMa milliamperes.
    static constexpr double kCountsPerMa = 780;

    std::optional<double> currentMa;       // the current a calibration point or the AO check drives
    std::optional<bool> contactOn;         // the contact output the DO check drives
    std::optional<int> pulsesPerSecond;    // the total pulses the pulse check emits
    bool testMode = false;                 // the converter measures the test input instead
    bool releaseRefused = false;           // quirk: the release changes nothing and 358 reads 1
};

// Maps the power-up values (counts 3120 and 15600 for 4 mA and 20 mA, the contact off, test
// mode off) and refuses (03h) an AO check outside -20 to 120 %, a negative pulse rate, a DO
// check other than 0 (on) or 1 (off), a test mode other than 0 or 1 and a release other than 0.
void MapMaintenanceRegisters(Converter& converter, std::shared_ptr<OutputTests> outputs);

}  // namespace qv::sim
