#include "link/comm_proc.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>

#include "link/convert.h"
#include "link/number_text.h"
#include "platform/serial_settings.h"

namespace qv {
namespace {

using platform::SerialError;
using platform::WaitMs;

// Waits and tries of a CommMode: the first wait after sending, the poll limit C (first-byte
// polls up to C, completion polls up to C + 1) and the value the try counter starts at; a try
// is repeated while the counter, raised after each failure, is at most gRetryNo.
struct ModeRule {
    std::int32_t firstWaitMs;
    int polls;
    int counterStart;
};

constexpr std::int32_t kFirstBytePollMs = 5;
constexpr std::int32_t kCompletionPollMs = 10;
// How often the wait for a quiet line looks at the input.
constexpr std::uint32_t kQuietPollMs = 10;
// A line that never falls quiet (noise, a device that keeps talking) must not hold the tool: the
// request goes out all the same once the wait has lasted this many read time limits.
constexpr std::uint32_t kQuietWaitLimits = 3;

ModeRule RuleFor(const CommLink& link, std::int16_t mode)
{
    switch (mode) {
    case CommModeOnce: return {24, 10, link.gRetryNo};
    case CommModeBlock: return {link.gSpeed == "9600" ? 480 : 24, 10, 0};
    case CommModePvPoll: return {154, 0, 4};
    case CommModeStationRead: return {154, 2, 4};
    default: return {24, 10, 0};
    }
}

// The longest a try waits for its reply after its request is written: the first wait and every
// poll it may make.
std::uint32_t ReadTimeLimitMs(const ModeRule& rule)
{
    return static_cast<std::uint32_t>(rule.firstWaitMs + rule.polls * kFirstBytePollMs +
                                      (rule.polls + 1) * kCompletionPollMs);
}

// A port without handshaking drains within the frame's time on the wire; one that has stopped
// transmitting must not hang the tool, so the wait ends this much after that time.
constexpr std::uint32_t kDrainMarginMs = 100;

std::uint32_t DrainBoundMs(const platform::SerialPort& port, std::size_t bytes)
{
    platform::SerialSettings slowest;
    slowest.baud = 1200;
    slowest.parity = 'E';
    const auto settings = platform::ParseSerialSettings(port.Settings()).value_or(slowest);
    return settings.WireTimeMs(bytes) + kDrainMarginMs;
}

class Transaction {
public:
    Transaction(LinkContext& ctx, const RequestFrame& request, std::int16_t requestLast, ReplyFrame& reply,
                std::int16_t replyLast, std::int16_t mode)
        : ctx_(ctx), port_(ctx.port), request_(request), requestLast_(requestLast), reply_(reply),
          replyLast_(replyLast), mode_(mode), rule_(RuleFor(ctx.state, mode))
    {
        ctx_.state.transactionWaiting = true;
    }
    // The failure reaches gCommErrMsg when the transaction ends, so that a call refused while
    // this one waited cannot leave its failure in this one's result.
    ~Transaction()
    {
        ctx_.state.transactionWaiting = false;
        SetLastFailure(ctx_.state, failure_);
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // The try loop.
    bool Run()
    {
        try {
            AwaitQuietLine();
            for (int counter = rule_.counterStart;;) {
                if (Try()) {
                    WaitMs(ctx_.loop, ctx_.state.gFrameGapMs);
                    ClearInput();
                    if (mode_ == CommModePvPoll && counter == rule_.counterStart) WaitMs(ctx_.loop, 200);
                    return true;
                }
                ++counter;
                WaitMs(ctx_.loop, ctx_.state.gFrameGapMs);
                if (counter > ctx_.state.gRetryNo) break;
            }
            ClearInput();
            ExpectLateReply();
            if (failure_.kind == FailureKind::None) failure_ = {FailureKind::Application};
            return false;
        } catch (const SerialError& e) {
            return RuntimeError(e.number);
        }
    }

    bool RuntimeError(int number)
    {
        try {
            ClearInput();
        } catch (const SerialError&) {
        }
        ExpectLateReply();
        failure_ = {FailureKind::Receive, number};
        return false;
    }

private:
    // After a transaction that ended without a good reply, its reply may still be on its way:
    // the request goes out once no byte has arrived for the failed mode's read time limit, and
    // what arrives meanwhile is thrown away. A line that stayed silent has waited that long
    // already, and nothing is owed after a good reply.
    void AwaitQuietLine()
    {
        LineRecovery& recovery = ctx_.state.recovery;
        const platform::Tick start = ctx_.loop.TickCount();
        while (recovery.pending) {
            if (port_.InBufferCount() > 0) {
                port_.ClearInBuffer();
                recovery.since = ctx_.loop.TickCount();
            }
            const std::uint32_t quiet = platform::Elapsed(recovery.since, ctx_.loop.TickCount());
            const std::uint32_t waited = platform::Elapsed(start, ctx_.loop.TickCount());
            if (quiet >= recovery.quietMs || waited >= kQuietWaitLimits * recovery.quietMs) {
                recovery.pending = false;
            } else {
                WaitMs(ctx_.loop, static_cast<std::int32_t>(std::min(recovery.quietMs - quiet, kQuietPollMs)));
            }
        }
    }

    // The transaction failed after a request went out: its reply may still come.
    void ExpectLateReply()
    {
        if (lastTraffic_) ctx_.state.recovery = {true, *lastTraffic_, ReadTimeLimitMs(rule_)};
    }

    // The bytes waiting; notes the time when more have come since the last look.
    int Waiting()
    {
        const int waiting = port_.InBufferCount();
        if (waiting > seen_ && lastTraffic_) lastTraffic_ = ctx_.loop.TickCount();
        seen_ = waiting;
        return waiting;
    }

    void ClearInput()
    {
        Waiting();
        port_.ClearInBuffer();
        seen_ = 0;
    }

    // One try: send, wait by the mode, collect and check the reply. A failed try that has a
    // reason of its own leaves it in failure_.
    bool Try()
    {
        ctx_.loop.DoEvents();
        ClearInput();
        port_.ClearOutBuffer();
        port_.Output(std::span<const std::uint8_t>(request_.data(), static_cast<std::size_t>(requestLast_) + 1));
        if (!WaitForDrain()) return false;

        WaitMs(ctx_.loop, rule_.firstWaitMs);
        if (Waiting() == 0) {
            for (int i = 0; i < rule_.polls && Waiting() == 0; ++i) {
                ctx_.loop.DoEvents();
                WaitMs(ctx_.loop, kFirstBytePollMs);
            }
        }
        for (int i = 0; Waiting() < replyLast_ + 1 && i <= rule_.polls; ++i) {
            ctx_.loop.DoEvents();
            WaitMs(ctx_.loop, kCompletionPollMs);
        }
        if (Waiting() == 0) {
            failure_ = {FailureKind::NoResponse};
            return false;
        }
        if (!RecvHeader()) return false;
        if (!RecvDataBytes(static_cast<std::size_t>(replyLast_) - 1)) {
            failure_ = {FailureKind::Crc};
            return false;
        }
        return CheckRecvCRC();
    }

    bool WaitForDrain()
    {
        const auto start = ctx_.loop.TickCount();
        const auto bound = DrainBoundMs(port_, static_cast<std::size_t>(requestLast_) + 1);
        bool overlapped = false;
        while (port_.OutBufferCount() > 0) {
            // What arrives before the request is written is no part of its reply.
            if (Waiting() > 0) {
                ClearInput();
                overlapped = true;
            }
            if (platform::Elapsed(start, ctx_.loop.TickCount()) > bound) return false;
            ctx_.loop.DoEvents();
            WaitMs(ctx_.loop, 3);
        }
        // The bytes that came since the last look are the rest of what was arriving while the
        // request went out: a reply cannot have begun that soon.
        if (overlapped) ClearInput();
        lastTraffic_ = ctx_.loop.TickCount();
        return true;
    }

    // Reply bytes 0 and 1, then the checks of station and function code.
    bool RecvHeader()
    {
        j_ = 0;
        if (!RecvDataBytes(2)) return false;
        if (request_[0] != 0 && reply_[0] != request_[0]) {
            failure_ = {FailureKind::Station};
            return false;
        }
        if (reply_[1] != request_[1]) {
            failure_ = {RecvErrorCode()};
            return false;
        }
        return true;
    }

    // The exception code of a refusal. The rest of such a reply stays in the input buffer until
    // the next clear.
    FailureKind RecvErrorCode()
    {
        if (!RecvDataBytes(1)) return FailureKind::UnknownFunctionCode;
        switch (reply_[2]) {
        case 0x01: return FailureKind::FunctionCode;
        case 0x02: return FailureKind::Address;
        case 0x03: return FailureKind::RegisterCount;
        default: return FailureKind::UnknownFunctionCode;
        }
    }

    // Reads `count` waiting bytes one by one into the reply from index j_, or none at all when
    // fewer are waiting. A port error here only means "not read".
    bool RecvDataBytes(std::size_t count)
    {
        try {
            if (static_cast<std::size_t>(Waiting()) < count) return false;
            for (std::size_t k = 0; k < count; ++k) {
                reply_[j_++] = port_.Input();
                --seen_;
            }
            return true;
        } catch (const SerialError&) {
            return false;
        }
    }

    bool CheckRecvCRC()
    {
        const auto last = static_cast<std::size_t>(replyLast_);
        const Crc16 crc = CalcCRC16(reply_, last - 1);
        if (reply_[last - 1] != crc.low || reply_[last] != crc.high) {
            failure_ = {FailureKind::Crc};
            return false;
        }
        return true;
    }

    LinkContext& ctx_;
    platform::SerialPort& port_;
    const RequestFrame& request_;
    std::int16_t requestLast_;
    ReplyFrame& reply_;
    std::int16_t replyLast_;
    std::int16_t mode_;
    ModeRule rule_;
    LinkFailure failure_;
    std::size_t j_ = 0;
    int seen_ = 0;  // bytes waiting at the last look
    // When the last request was written or, later, a byte was last seen; none before a request
    // has gone out.
    std::optional<platform::Tick> lastTraffic_;
};

bool ValidLast(std::int16_t last) { return last >= 2 && static_cast<std::size_t>(last) < kFrameCapacity; }

}  // namespace

Crc16 CalcCRC16(std::span<const std::uint8_t> bytes, std::size_t n)
{
    if (n > bytes.size()) throw std::out_of_range("CRC beyond the frame");
    std::uint16_t crc = 0xFFFF;
    for (std::size_t i = 0; i < n; ++i) {
        crc ^= bytes[i];
        for (int bit = 0; bit < 8; ++bit) crc = (crc & 1) ? static_cast<std::uint16_t>((crc >> 1) ^ 0xA001) : crc >> 1;
    }
    return {static_cast<std::uint8_t>(crc & 0xFF), static_cast<std::uint8_t>(crc >> 8)};
}

bool CommSendRecv(LinkContext& ctx, RequestFrame& request, std::int16_t requestLast, ReplyFrame& reply,
                  std::int16_t replyLast, std::int16_t mode)
{
    if (ctx.state.transactionWaiting) {
        if (ctx.strictChecks) throw std::logic_error("a transaction was started while another waited for its reply");
        SetLastFailure(ctx.state, {FailureKind::LineBusy});
        return false;
    }
    SetLastFailure(ctx.state, {});
    Transaction transaction(ctx, request, requestLast, reply, replyLast, mode);
    if (!ValidLast(requestLast) || !ValidLast(replyLast)) return transaction.RuntimeError(kFrameIndexError);
    const auto last = static_cast<std::size_t>(requestLast);
    const Crc16 crc = CalcCRC16(request, last - 1);
    request[last - 1] = crc.low;
    request[last] = crc.high;
    return transaction.Run();
}

std::string FailureText(const LinkFailure& failure)
{
    switch (failure.kind) {
    case FailureKind::None: return {};
    case FailureKind::NoResponse: return std::string(kNoResponseError);
    case FailureKind::FunctionCode: return std::string(kFunctionCodeError);
    case FailureKind::Address: return std::string(kAddressError);
    case FailureKind::RegisterCount: return std::string(kRegisterCountError);
    case FailureKind::UnknownFunctionCode: return std::string(kUnknownFunctionCodeError);
    case FailureKind::Crc: return std::string(kCrcError);
    case FailureKind::Station: return std::string(kStationError);
    case FailureKind::Application: return std::string(kApplicationError);
    case FailureKind::StationNo: return std::string(kStationNoError);
    case FailureKind::LineBusy: return std::string(kLineBusyError);
    case FailureKind::Receive: return "[RECEIVE ERROR(" + std::to_string(failure.receiveError) + ")]";
    }
    return {};
}

void SetLastFailure(CommLink& link, const LinkFailure& failure)
{
    link.lastFailure = failure;
    link.gCommErrMsg = FailureText(failure);
}

bool IsRefusal(const LinkFailure& failure)
{
    switch (failure.kind) {
    case FailureKind::FunctionCode:
    case FailureKind::Address:
    case FailureKind::RegisterCount:
    case FailureKind::UnknownFunctionCode: return true;
    default: return false;
    }
}

bool SentNothing(const LinkFailure& failure)
{
    return failure.kind == FailureKind::StationNo || failure.kind == FailureKind::LineBusy;
}

bool CheckWriteValue(const ReplyFrame& reply, std::int32_t value, int kind)
{
    const std::int32_t echoed = kind == 1 ? BytesToWord(reply[4], reply[5]) : BytesToInt(reply[4], reply[5]);
    return echoed == value;
}

bool CheckWriteCount(const ReplyFrame& reply, std::int32_t count)
{
    return BytesToInt(reply[4], reply[5]) == count;
}

std::int32_t CalcFrameGap(const LinkContext& ctx)
{
    const auto speed = TextToDouble(ctx.state.gSpeed);
    if (!speed || !(*speed >= 1)) throw std::invalid_argument("baud rate is not a number: " + ctx.state.gSpeed);
    return static_cast<std::int32_t>(std::ceil(48000.0 / *speed));
}

}  // namespace qv
