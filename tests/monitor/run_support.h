#pragma once
// What the tests of the measurement and process-value runs share: a hook into a converter's
// answer to a poll, and the lines of a log.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "converter.h"
#include "link/blocks/instant_value_block.h"

namespace qv::test {

// Runs `action` inside the converter's answer to its instant-value read number `n` (from 1),
// that is while the page waits for that reply.
template <class Action>
void DuringPoll(sim::Converter& converter, int n, Action action)
{
    namespace B = InstantValueBlock;
    auto count = std::make_shared<int>(0);
    converter.OnRead(sim::Space::Input, B::kBlock.start, 2u * B::kBlock.words,
                     [count, n, action](sim::Converter&, sim::Space, std::uint16_t, std::uint32_t) -> std::optional<std::uint8_t> {
                         if (++*count == n) action();
                         return std::nullopt;
                     });
}

// The number of lines of a text.
inline int Lines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

}  // namespace qv::test
