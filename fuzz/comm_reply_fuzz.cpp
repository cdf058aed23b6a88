// The register protocol against a device that may answer anything at any time: replies and
// their pieces come from the input, through a scripted port in virtual time. Two transactions
// run one after the other, so that what the first leaves on the line meets the second. An
// accepted reply has a valid CRC and the request's function code and station; a refused one
// leaves one of the link's failure texts; nothing is written past the reply's length.

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <array>
#include <deque>
#include <string>

#include "link/comm_proc.h"
#include "link/link_context.h"
#include "platform/virtual_event_loop.h"
#include "support/checks.h"
#include "support/scripted_port.h"

namespace {

using namespace qv;
using fuzz::Require;

constexpr std::uint8_t kUntouched = 0xA5;

fuzz::Answer TakeAnswer(FuzzedDataProvider& in)
{
    fuzz::Answer answer;
    const int chunks = in.ConsumeIntegralInRange(0, 4);
    for (int i = 0; i < chunks; ++i) {
        fuzz::Chunk chunk;
        chunk.delayMs = in.ConsumeIntegralInRange<std::uint32_t>(0, 400);
        const std::string bytes = in.ConsumeRandomLengthString(2 * kFrameCapacity);
        chunk.bytes.assign(bytes.begin(), bytes.end());
        // A CRC is beyond guessing: on demand the chunk carries its own, so that the checks
        // after the CRC are reached too.
        if (in.ConsumeBool() && !chunk.bytes.empty()) {
            const Crc16 crc = CalcCRC16(chunk.bytes, chunk.bytes.size());
            chunk.bytes.push_back(crc.low);
            chunk.bytes.push_back(crc.high);
        }
        answer.push_back(std::move(chunk));
    }
    return answer;
}

bool IsFailureText(const std::string& text)
{
    for (const std::string_view known : {kNoResponseError, kFunctionCodeError, kAddressError, kRegisterCountError,
                                         kUnknownFunctionCodeError, kCrcError, kStationError, kApplicationError})
        if (text == known) return true;
    return text.starts_with("[RECEIVE ERROR(") && text.ends_with(")]");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider in(data, size);
    RequestFrame request{};
    request[0] = in.ConsumeIntegral<std::uint8_t>();
    request[1] = in.PickValueInArray({kReadHolding, kReadInput, kWriteWord, kWriteWords, in.ConsumeIntegral<std::uint8_t>()});
    const auto requestLast = in.ConsumeIntegralInRange<std::int16_t>(2, 20);
    for (int i = 2; i < requestLast - 1; ++i) request[static_cast<std::size_t>(i)] = in.ConsumeIntegral<std::uint8_t>();
    const auto replyLast = in.ConsumeIntegralInRange<std::int16_t>(2, static_cast<std::int16_t>(kFrameCapacity - 1));
    const auto mode = in.ConsumeIntegralInRange<std::int16_t>(0, 5);
    const auto retries = in.ConsumeIntegralInRange<std::int16_t>(0, 3);
    const char* speed = in.PickValueInArray({"9600", "19200", "38400"});
    std::deque<fuzz::Answer> answers;
    while (in.remaining_bytes() > 0 && answers.size() < 5) answers.push_back(TakeAnswer(in));

    platform::VirtualEventLoop loop;
    fuzz::ScriptedPort port(loop, std::move(answers));
    LinkContext ctx(loop, port);
    ctx.state.gSpeed = speed;
    ctx.state.gRetryNo = retries;
    ctx.state.gFrameGapMs = static_cast<std::int32_t>(CalcFrameGap(ctx));
    port.SetPortOpen(true);

    for (int transaction = 0; transaction < 2; ++transaction) {
        ReplyFrame reply;
        reply.fill(kUntouched);
        const bool accepted = CommSendRecv(ctx, request, requestLast, reply, replyLast, mode);
        Require(ctx.state.gCommErrMsg == FailureText(ctx.state.lastFailure));

        const auto last = static_cast<std::size_t>(replyLast);
        // Nothing written past the reply.
        Require(std::all_of(reply.begin() + static_cast<std::ptrdiff_t>(last) + 1, reply.end(),
                            [](std::uint8_t b) { return b == kUntouched; }));
        if (accepted) {
            const Crc16 crc = CalcCRC16(reply, last - 1);
            Require(reply[last - 1] == crc.low && reply[last] == crc.high);
            Require(reply[1] == request[1]);
            Require(request[0] == 0 || reply[0] == request[0]);
        } else {
            Require(IsFailureText(ctx.state.gCommErrMsg));
        }
    }
    for (const auto& sent : port.sent) {  // every try sent the request with its CRC
        Require(sent.size() == static_cast<std::size_t>(requestLast) + 1);
        const Crc16 crc = CalcCRC16(sent, sent.size() - 2);
        Require(sent[sent.size() - 2] == crc.low && sent.back() == crc.high);
    }
    return 0;
}
