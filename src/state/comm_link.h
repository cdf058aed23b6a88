#pragma once
// The serial-link settings and state that every transaction uses.

#include <cstdint>
#include <string>

namespace qv {

// A transaction that ended without a good reply may still get its reply, late. The next request
// waits until no byte has arrived for `quietMs` after `since` (a tick: the last try's request
// written or the last byte seen, whichever is later).
struct LineRecovery {
    bool pending = false;
    std::uint32_t since = 0;
    std::uint32_t quietMs = 0;  // the read time limit of the mode that failed
};

// Why the last transaction failed. A transaction that succeeds after a failed try keeps that
// try's failure, so only the transaction's own result says whether it failed; the kind says
// why, once it did. Every failure text of gCommErrMsg is one of these kinds (link/comm_proc.h
// renders them).
enum class FailureKind {
    None,                 // no try failed (gCommErrMsg "")
    NoResponse,           // a try ended its waits with no byte received
    FunctionCode,         // the converter refused the request: exception code 01h
    Address,              // exception code 02h
    RegisterCount,        // exception code 03h
    UnknownFunctionCode,  // another function code in the reply, with another exception code or none
    Crc,                  // a reply too short or with a wrong CRC
    Station,              // a reply from another station
    Application,          // every try failed and none of them had a reason of its own
    StationNo,            // no request was sent: the station text names no station
    LineBusy,             // no request was sent: another transaction waits for its reply
    Receive,              // a run-time error of the port ended the transaction
};

struct LinkFailure {
    FailureKind kind = FailureKind::None;
    int receiveError = 0;  // the error number of a Receive failure

    friend bool operator==(const LinkFailure&, const LinkFailure&) = default;
};

struct CommLink {
    std::string gPort;           // COM port number as text; opened with its integer value
    std::string gCommSettings;   // gSpeed "," gParity ",8," gStopBit
    std::string gSpeed;          // "9600", "19200" or "38400"
    std::string gParity;         // "N", "E" or "O"
    std::string gStopBit;        // "1" or "2"
    std::string gTransMethod;    // "RS232C" or "RS485"
    std::string gStationNo;      // "00" under RS232C, "01" to "31" under RS485
    std::int16_t gRetryNo = 0;   // retries after a failed try
    std::int32_t gFrameGapMs = 0;  // inter-frame gap, set by OpenPort
    std::int16_t gPortOpen = 0;  // -1 open, 0 closed
    std::string gCommErrMsg;     // failure text of the last transaction, kept by a later good try
    LinkFailure lastFailure;     // the same failure as a value (SetLastFailure sets both)
    bool transactionWaiting = false;  // a CommSendRecv is waiting for its reply
    LineRecovery recovery;
};

}  // namespace qv
