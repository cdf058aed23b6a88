/*
 * Hooks the store command word into a converter through one StoreCommand shared with the test. The
 * read hook rewrites the word from that state before each read. The write hook starts a storing
 * when a write covering the word carries 1.
 */
#include "store_command.h"

#include <span>

namespace qv::sim {

void MapStoreCommand(Converter& converter, std::shared_ptr<StoreCommand> store)
{
    // The word always shows the state of the storing, whatever was last written to it.
    converter.OnRead(Space::Holding, StoreCommand::kAddress, 2,
                     [store](Converter& c, Space, std::uint16_t, std::uint32_t) -> std::optional<std::uint8_t> {
                         // The word reads 1 while NowMs is before busyUntil and 0 from busyUntil
                         // on; returning nullopt lets the read go ahead.
                         c.SetWord(Space::Holding, StoreCommand::kAddress, c.NowMs() < store->busyUntil ? 1 : 0);
                         return std::nullopt;
                     });
    converter.OnWrite(StoreCommand::kAddress, 2,
                      [store](Converter& c, std::uint16_t address, std::span<const std::uint8_t> data)
                          -> std::optional<std::uint8_t> {
                          // A write that starts after the word does not cover it. Otherwise the
                          // word starts kAddress - address into the data, so a write starting at
                          // 334 has it at bytes 2 and 3.
                          if (address > StoreCommand::kAddress) return std::nullopt;
                          const std::size_t at = StoreCommand::kAddress - address;
                          // Only the bytes 00 01 start a storing. A write too short to reach both
                          // bytes, or any other value, is accepted and does nothing.
                          if (at + 2 > data.size() || data[at] != 0 || data[at + 1] != 1) return std::nullopt;
                          // With echoesZero the reply echoes 0, and neither commands nor busyUntil
                          // changes.
                          if (store->echoesZero) {
                              c.EchoInstead(0);
                              return std::nullopt;
                          }
                          ++store->commands;
                          // kNever is kept as it is, not added to, which would overflow. Otherwise
                          // a storing begun at converter time 1000 with storingMs 250 reads 1 up
                          // to 1249 and 0 from 1250.
                          store->busyUntil = store->storingMs == StoreCommand::kNever
                                                 ? StoreCommand::kNever
                                                 : c.NowMs() + store->storingMs;
                          return std::nullopt;
                      });
}

}  // namespace qv::sim
