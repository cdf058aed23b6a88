#pragma once
// The register map of the converter as the simulator models it: which holding and input
// addresses exist, their values at power-up and the behaviours behind them. Grows with every
// register block the tool learns to use.

#include <memory>

#include "converter.h"
#include "instant_values.h"
#include "maintenance_registers.h"
#include "memory_initial.h"
#include "store_command.h"
#include "wave_capture.h"

namespace qv::sim {

// The state of the behaviours, for tests that want a converter with a quirk.
struct Behaviours {
    std::shared_ptr<StoreCommand> store = std::make_shared<StoreCommand>();
    std::shared_ptr<LiveValues> live = std::make_shared<LiveValues>();
    std::shared_ptr<WaveCapture> capture = std::make_shared<WaveCapture>();
    std::shared_ptr<OutputTests> outputs = std::make_shared<OutputTests>();
    std::shared_ptr<MemoryInitial> memory = std::make_shared<MemoryInitial>();
};

Behaviours MapConverterRegisters(Converter& converter);

}  // namespace qv::sim
