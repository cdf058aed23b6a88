#pragma once
// The converter's condition data as the simulator models them (input 48 to 119, laid out as
// link/blocks/condition_block.h describes them): the signal path of a water-filled steel pipe
// with a slow flow. The peaks and trigger levels at its end belong to the waveform capture.

#include "converter.h"

namespace qv::sim {

void MapConditionRegisters(Converter& converter);

}  // namespace qv::sim
