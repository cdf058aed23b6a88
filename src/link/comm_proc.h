#pragma once
// The register protocol: one request, one reply, at a time, with the tool as the only master.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "link/comm_frames.h"
#include "link/link_context.h"

namespace qv {

// The failure texts a transaction leaves in gCommErrMsg. They are the same in every language.
inline constexpr std::string_view kNoResponseError = "[NO RESPONSE ERROR]";
inline constexpr std::string_view kFunctionCodeError = "[FUNCTON CODE ERROR(01H)]";
inline constexpr std::string_view kAddressError = "[ADDRESS ERROR(02H)]";
inline constexpr std::string_view kRegisterCountError = "[REGISTER COUNT ERROR(03H)]";
inline constexpr std::string_view kUnknownFunctionCodeError = "[UNKNOWN FUNCTION CODE ERROR]";
inline constexpr std::string_view kCrcError = "[CRC ERROR]";
inline constexpr std::string_view kStationError = "[STATION ERROR]";
inline constexpr std::string_view kApplicationError = "[APPLICATION ERROR]";
// No request was sent: the station text of the link settings is no station number.
inline constexpr std::string_view kStationNoError = "[STATION NO ERROR]";
// No request was sent: another transaction is waiting for its reply (an event handler that ran
// while it waited started this one). The lock and IsCommFree are there to prevent it.
inline constexpr std::string_view kLineBusyError = "[LINE BUSY ERROR]";
// "[RECEIVE ERROR(n)]", n the serial layer's error number (platform/serial_port.h) or the one
// below.

// The failure's text as gCommErrMsg holds it: one of the texts above, "" for none.
std::string FailureText(const LinkFailure& failure);

// Ends a transaction (or a read or write that sent nothing) with `failure`: lastFailure and its
// text gCommErrMsg. The one place the link sets gCommErrMsg.
void SetLastFailure(CommLink& link, const LinkFailure& failure);

// The converter refused the request (an exception reply, or a reply with another function
// code): it answered, so it is still running.
bool IsRefusal(const LinkFailure& failure);

// No request went out at all: the station text names no station, or another transaction still
// waits for its reply. The converter heard nothing.
bool SentNothing(const LinkFailure& failure);

// Error number of a frame index outside the frame arrays (a caller's mistake, reported like a
// run-time error of the port).
inline constexpr int kFrameIndexError = 100;

struct Crc16 {
    std::uint8_t low = 0;
    std::uint8_t high = 0;
};

// CRC-16/MODBUS over bytes 0 to n - 1 (n <= bytes.size(), else std::out_of_range).
Crc16 CalcCRC16(std::span<const std::uint8_t> bytes, std::size_t n);

// Sends request bytes 0..requestLast (the last two get the CRC), waits for a reply of
// replyLast + 1 bytes in reply[0..replyLast] and checks it, retrying as `mode` allows. True when
// a reply with the request's function code, the right CRC and, for a nonzero request station,
// the same station arrived; a failed try before it keeps its failure in gCommErrMsg. False
// otherwise; gCommErrMsg says why. The caller opens the port and locks the user interface
// first; callers check the echo of a write themselves. A call made while another transaction
// waits for its reply sends nothing and fails with kLineBusyError (with
// LinkContext::strictChecks it throws std::logic_error).
bool CommSendRecv(LinkContext& ctx, RequestFrame& request, std::int16_t requestLast, ReplyFrame& reply,
                  std::int16_t replyLast, std::int16_t mode);

// The echo of a 06h write (reply bytes 4 and 5) equals `value`, read unsigned with kind 1 and
// signed otherwise.
bool CheckWriteValue(const ReplyFrame& reply, std::int32_t value, int kind);
// The word count echoed by a 10h write (reply bytes 4 and 5, signed) equals `count`.
bool CheckWriteCount(const ReplyFrame& reply, std::int32_t count);

// The inter-frame gap in whole milliseconds, 48000 / gSpeed rounded up: 5 at 9600, 3 at 19200,
// 2 at 38400. A gSpeed that is not a positive number throws std::invalid_argument.
std::int32_t CalcFrameGap(const LinkContext& ctx);

}  // namespace qv
