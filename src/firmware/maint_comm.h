#pragma once
// The firmware tool's exchanges with the converter: one frame out, one reply in. The port is
// open only within the steps of one module: the header step opens it with the short read time
// for its exchange, closes it, and opens it again with the long read time for the data or read
// step and the end step, which closes it. No step retries; a failed step says nothing but an
// error reply from the converter, which is shown.
//
// A reply is what one read brings after the frame went out: the read ends once the line has
// been silent for 1000 ms after a byte, when the port's total read time has passed, or when
// 0x70000 bytes have come after the last copy of the frame sent that the line handed back (see
// below), or in all without one; a byte at a time beyond while a start of the frame that may yet
// be a copy is coming back across that point. A reply that fills the buffer, which the line cannot
// carry in the read time, is no answer. Bytes that are sure to come (the rest of a copy, an
// upload's image) are taken a batch at a time, so a long reply does not wake the program for
// every byte; the reply's end is still found byte by byte. The reply stays available (Reply,
// Answer) until the next step starts.
//
// The converter's answer is what it sent after the frame; noise and the frame's own copies are
// not. On a line that echoes, the frame comes back whole, at the start of the reply or behind
// noise as long as a read takes, and the answer follows it; a line may hand it back more than
// once, and the answer follows the last copy. On a line that does not echo, a reply holding the
// frame whole cannot be told from that, and what comes up to it is taken for noise; but a line
// echoes every frame or none, so where the module's header came back without a copy, the read
// request's answer is the module's image as it came, and where it came back, the image follows
// the first copy and may hold the request anywhere. The form of an acknowledgement is the
// converter's: an answer is accepted unless it is empty, lacks the final LF where that is asked
// for, or holds the converter's error: byte 1 "E", or an error frame anywhere but in an upload's
// image. The noise around the copies is searched for errors like the answer.
//
// The converter may refuse a step after its reply has been read. So before a frame goes out,
// what has come in since is looked at the same way: a whole error frame in it fails the step
// about to run, which sends nothing. A start byte, or an error frame without its LF, is waited
// for up to a second of silence; then the frame goes out, and the error scan carries what is
// still undecided on to the reply's bytes: a start byte that the converter's next byte shows to
// be noise is dropped, and an error frame begun before the answer fails the step with its text
// whatever the answer. The look lasts the port's read time at most: an error frame still
// underway then, or one of 0x70000 bytes, fails the step with its text so far. A reply that ends
// in a start byte hands it on to the next step's look. Every byte is looked at once.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "firmware/firmware_modules.h"
#include "firmware/maint_frame.h"
#include "firmware/maint_reply.h"

namespace qv {

struct Context;

enum class MaintMode { Download, Upload };

inline constexpr const char* kMaintTitle = "Download Tool";

class MaintComm {
public:
    explicit MaintComm(Context& cx);
    MaintComm(const MaintComm&) = delete;
    MaintComm& operator=(const MaintComm&) = delete;

    // The length of the module's data the header announces; set by the caller first.
    std::int32_t gMaintDataLength = 0;
    // The module id of the last header built.
    std::uint8_t gMaintModuleId = 0;
    // A download and the version check take only replies that end in LF; an upload of a module
    // takes the first gMaintDataLength bytes of the read request's answer as its image.
    MaintMode gMaintMode = MaintMode::Download;

    // The header step, for downloads, uploads and the version check alike. On success the
    // port stays open with the long read time for the next steps.
    bool SendHeader(std::uint8_t moduleId, std::uint8_t area, std::uint32_t address);
    // The data step of a download: exactly the loaded image goes out.
    bool SendDataFrame(const ModuleImage& image);
    // The data step of an upload or the version check.
    bool SendReadRequest();
    // The end step; the port is closed afterwards whatever the result.
    bool SendEnd(std::uint8_t moduleId);

    // Closes the port, as a step that ends does.
    void Close();

    // The last reply: everything read after the frame went out.
    std::span<const std::uint8_t> Reply() const { return std::span(recv_).first(replyLength_); }
    // The converter's answer in it: what came after the echo of the frame, or the whole reply
    // where the line did not echo. An upload's image and the version text start here.
    std::span<const std::uint8_t> Answer() const { return Reply().subspan(answerAt_); }

private:
    bool OpenCommPort(std::uint32_t readTotalMs);
    // Forgets the last reply: every step starts so.
    void ClearMaintBuffers();
    // Sends `frame` and reads its reply; true when the reply is accepted. `imageLength`: the
    // answer starts with an upload's image of that many bytes (the read request's answer).
    bool MaintSendRecv(const MaintFrame& frame, std::size_t imageLength = 0);
    // One read after `sent` went out, whose answer follows `copies` of it; false when the port
    // failed.
    bool ReadReply(const MaintFrame& sent, EchoCopies copies, std::size_t imageLength);
    bool Accepted(std::size_t imageLength);
    // Before a frame goes out: false when the port failed or the converter's error was waiting.
    bool TakeWaitingInput();
    // Shows the converter's message when `bytes` is an error reply (byte 1 "E"); true then.
    bool Refused(std::span<const std::uint8_t> bytes);
    // The data or read step: the port is closed when it fails.
    bool SendOnOpenPort(const MaintFrame& frame, std::size_t imageLength);

    Context& cx_;
    std::uint32_t readTotalMs_ = 0;
    std::vector<std::uint8_t> recv_;  // MaintRecvBuffer, allocated once
    std::size_t replyLength_ = 0;
    std::size_t answerAt_ = 0;  // the last copy of the frame sent ends here
    // The module's header came back: the line echoes.
    bool lineEchoes_ = false;
    // What the converter has sent of an error frame, followed across the look before a frame,
    // its reply (once it has been read) and on to the next step's look.
    ErrorFrameScan errorScan_;
};

}  // namespace qv
