#include "converter_map.h"

namespace qv::sim {

void MapConverterRegisters(Converter& converter)
{
    // The settings blocks, the commands and the system words lie below 512; the measured
    // values, the condition data and the waveform samples (1024 longs from 192) are input words.
    converter.Map(Space::Holding, 0, 512);
    converter.Map(Space::Input, 0, 192 + 4 * 1024);
}

}  // namespace qv::sim
