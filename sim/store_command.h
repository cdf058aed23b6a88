#pragma once
// The converter's store command, the holding word at 336: writing 1 makes the converter store
// its settings, and the word reads 1 while it stores and 0 once it is done. Tests make the
// storing slow, endless or refused through the fields.

#include <cstdint>
#include <limits>
#include <memory>

#include "converter.h"
#include "link/blocks/store_command.h"

namespace qv::sim {

struct StoreCommand {
    static constexpr std::uint64_t kNever = std::numeric_limits<std::uint64_t>::max();
    static constexpr std::uint16_t kAddress = qv::StoreCommand.address;

    std::uint64_t storingMs = 250;  // how long one storing takes; kNever: it never ends
    bool echoesZero = false;        // the command is answered with 0 and not carried out
    std::uint64_t busyUntil = 0;    // converter time (ms) at which the storing under way ends
    int commands = 0;               // commands carried out
};

void MapStoreCommand(Converter& converter, std::shared_ptr<StoreCommand> store);

}  // namespace qv::sim
