#pragma once
// The register map of the converter as the simulator models it: which holding and input
// addresses exist, their values at power-up and the behaviours behind them. Grows with every
// register block the tool learns to use.

#include "converter.h"

namespace qv::sim {

void MapConverterRegisters(Converter& converter);

}  // namespace qv::sim
