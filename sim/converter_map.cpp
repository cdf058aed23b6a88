#include "converter_map.h"

#include "process_registers.h"

namespace qv::sim {

Behaviours MapConverterRegisters(Converter& converter)
{
    // The settings blocks, the commands and the system words lie below 512; the measured
    // values, the condition data and the waveform samples (1024 longs from 192) are input words.
    converter.Map(Space::Holding, 0, 512);
    converter.Map(Space::Input, 0, 192 + 4 * 1024);

    // Unit settings at power-up: flow-rate range in m3/h, totals in m3, normal operation,
    // metric units, English display.
    converter.SetWord(Space::Holding, 2, 1);    // range kind: flow rate
    converter.SetWord(Space::Holding, 4, 8);    // flow-rate unit
    converter.SetWord(Space::Holding, 62, 0);   // operation mode
    converter.SetWord(Space::Holding, 64, 2);   // total unit
    converter.SetWord(Space::Holding, 256, 0);  // unit system
    converter.SetWord(Space::Holding, 258, 0);  // display language

    MapProcessRegisters(converter);
    Behaviours behaviours;
    MapStoreCommand(converter, behaviours.store);
    return behaviours;
}

}  // namespace qv::sim
