/*
 * Stamps queued reply bytes and drives the frame assembler for RegisterLine. Each received byte
 * first lets a due partial request go, then may complete a frame, and every finished frame is
 * answered through QueueReply.
 */
#include "reply_line.h"

#include <algorithm>
#include <cmath>

namespace qv::sim {

void QueueBytes(std::span<const std::uint8_t> bytes, std::uint64_t startUs, double byteUs, Line& line)
{
    if (!line.empty()) startUs = std::max(startUs, line.back().second);
    // With byteUs 1000 and a start of 5000, three bytes land at 6000, 7000 and 8000. A queue
    // ending at 9000 pushes them to 10000, 11000 and 12000.
    for (std::size_t k = 0; k < bytes.size(); ++k)
        line.emplace_back(bytes[k], startUs + static_cast<std::uint64_t>(std::llround(byteUs * double(k + 1))));
}

void QueueReply(Responder& responder, std::span<const std::uint8_t> frame, std::uint64_t completeUs, double byteUs,
                Line& line)
{
    // The responder gets whole milliseconds, truncated. When it gives no reply, the line stays
    // silent.
    const auto reply = responder.Respond(frame, completeUs / 1000);
    if (!reply) return;
    QueueBytes(reply->bytes, completeUs + std::uint64_t{reply->delayMs} * 1000, byteUs, line);
}

void RegisterLine::SetByteTime(double byteUs)
{
    byteUs_ = byteUs;
    assembler_.SetByteTime(byteUs);
}

void RegisterLine::Receive(std::uint8_t byte, std::uint64_t atUs, Line& line)
{
    // After a silence the byte starts a new request: the one cut short goes first.
    if (const auto due = assembler_.FlushDueUs(); due && *due <= atUs)
        if (auto stale = assembler_.Flush(atUs)) QueueReply(responder_, *stale, *due, byteUs_, line);
    if (auto frame = assembler_.Add(byte, atUs)) QueueReply(responder_, *frame, atUs, byteUs_, line);
}

void RegisterLine::Idle(std::uint64_t nowUs, Line& line)
{
    if (const auto due = assembler_.FlushDueUs(); due && *due <= nowUs)
        if (auto frame = assembler_.Flush(nowUs)) QueueReply(responder_, *frame, *due, byteUs_, line);
}

}  // namespace qv::sim
