#include "converter_map.h"

#include "condition_registers.h"
#include "display_registers.h"
#include "process_registers.h"
#include "range_registers.h"
#include "status_registers.h"
#include "system_registers.h"
#include "tdelta_registers.h"
#include "total_registers.h"
#include "unit_registers.h"
#include "version_registers.h"

namespace qv::sim {
namespace {

// One row per register block or behaviour of the converter; a new block is one row here and a
// file of its own beside this one.
using BlockMapper = void (*)(Converter&, Behaviours&);
const BlockMapper kBlocks[] = {
    [](Converter& c, Behaviours&) { MapUnitRegisters(c); },
    [](Converter& c, Behaviours&) { MapProcessRegisters(c); },
    [](Converter& c, Behaviours&) { MapRangeRegisters(c); },
    [](Converter& c, Behaviours&) { MapTotalRegisters(c); },
    [](Converter& c, Behaviours&) { MapStatusRegisters(c); },
    [](Converter& c, Behaviours&) { MapDisplayRegisters(c); },
    [](Converter& c, Behaviours& b) { MapStoreCommand(c, b.store); },
    [](Converter& c, Behaviours& b) { MapInstantValues(c, b.live); },
    [](Converter& c, Behaviours&) { MapTdeltaRegisters(c); },
    [](Converter& c, Behaviours&) { MapConditionRegisters(c); },
    [](Converter& c, Behaviours& b) { MapWaveCapture(c, b.capture); },
    [](Converter& c, Behaviours& b) { MapSystemRegisters(c, b.memory); },
    [](Converter& c, Behaviours& b) { MapMemoryInitial(c, b.memory); },
    [](Converter& c, Behaviours&) { MapVersionRegisters(c); },
    [](Converter& c, Behaviours& b) { MapMaintenanceRegisters(c, b.outputs); },
};

constexpr std::uint32_t kHoldingBytes = 512;

}  // namespace

Behaviours MapConverterRegisters(Converter& converter)
{
    // The settings blocks, the commands and the system words lie below 512; the measured
    // values, the condition data and the waveform samples (1024 longs from 192) are input words.
    converter.Map(Space::Holding, 0, kHoldingBytes);
    converter.Map(Space::Input, 0, 192 + 4 * 1024);
    Behaviours behaviours;
    for (const BlockMapper map : kBlocks) map(converter, behaviours);
    KeepPowerUpValues(converter, *behaviours.memory, kHoldingBytes);
    return behaviours;
}

}  // namespace qv::sim
