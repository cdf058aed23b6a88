#pragma once
// The firmware tool's exchanges with the converter: one frame out, one reply in. The port is
// open only within the steps of one module: the header step opens it with the short read time
// for its exchange, closes it, and opens it again with the long read time for the data or read
// step and the end step, which closes it. No step retries; a failed step says nothing but an
// error reply from the converter, which is shown.
//
// A reply is whatever one read brings: the read ends once the line has been silent for
// 1000 ms after a byte, when the port's total read time has passed, or when 0x70000 bytes of the
// converter's have come (on a line that echoes, after the echo of the frame sent). Bytes that
// are sure to come (the rest of an echo, an upload's image) are taken a batch at a time, so a
// long reply does not wake the program for every byte; the reply's end is still found byte by
// byte. The reply stays available (Reply, Answer) until the next step starts. The form of an
// acknowledgement is the converter's: a reply is accepted unless it is empty, lacks the final LF
// where that is asked for, is the frame sent coming back and nothing more, or holds the
// converter's error: byte 1 "E", or an error frame anywhere but in an upload's image
// (FindErrorFrame), both looked for in the converter's answer, after the echo of the frame sent.
//
// The converter may refuse a step after its reply has been read. So before a frame goes out,
// what has come in since is looked at the same way: a whole error frame in it fails the step
// about to run, which sends nothing. An error frame that has begun without its LF, or a start
// byte that may begin one, is waited for, up to the second of silence that ends a reply; if it
// is still unfinished then, the frame goes out and the reply goes on from it, as the line would
// read straight through. Anything else is of no use and is dropped. A reply that ends in a start
// byte hands it on the same way, to the next step's look.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "firmware/firmware_modules.h"
#include "firmware/maint_frame.h"

namespace qv {

struct Context;

enum class MaintMode { Download, Upload };

inline constexpr const char* kMaintTitle = "Download Tool";
// The most one read takes of the converter's bytes; an echo of the frame sent comes on top.
inline constexpr std::size_t kMaxMaintReply = 0x70000;

// Bytes from the converter as text: one character per byte, up to the first NUL.
std::string MaintText(std::span<const std::uint8_t> bytes);

// The converter's message in an error reply (byte 1 "E"): bytes 2 to 49 up to the first 0Ch.
// None for any other reply.
std::optional<std::string> ErrorReplyText(std::span<const std::uint8_t> reply);

class MaintComm {
public:
    explicit MaintComm(Context& cx);
    MaintComm(const MaintComm&) = delete;
    MaintComm& operator=(const MaintComm&) = delete;

    // The length of the module's data the header announces; set by the caller first.
    std::int32_t gMaintDataLength = 0;
    // The module id of the last header built.
    std::uint8_t gMaintModuleId = 0;
    // A download and the version check take only replies that end in LF. In an upload, the
    // version check included, the first gMaintDataLength bytes of a reply are the image.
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

    // The last reply: the echo of the frame sent, where the line echoed it, then the converter's
    // answer.
    std::span<const std::uint8_t> Reply() const { return std::span(recv_).first(replyLength_); }
    // The converter's answer: what it left unfinished before the frame went out, then what it
    // sent after the echo of the frame (or the whole read, where the line did not echo). An
    // upload's image and the version text start here.
    std::span<const std::uint8_t> Answer() const { return Reply().subspan(echoLength_); }

private:
    bool OpenCommPort(std::uint32_t readTotalMs);
    // Forgets the last reply: every step starts so.
    void ClearMaintBuffers();
    // Sends `frame` and reads its reply into the cleared buffers; true when the reply is accepted. `imageLength`: the
    // reply starts with an upload's image of that many bytes (the read request's reply).
    bool MaintSendRecv(const MaintFrame& frame, std::size_t imageLength = 0);
    // One read into recv_, behind what the converter left unfinished; false when the port failed.
    bool ReadReply(const MaintFrame& sent, std::size_t imageLength);
    // Puts the echo of `sent` ahead of what the converter left unfinished, so that its answer is
    // one run of bytes.
    void PutEchoFirst(const MaintFrame& sent);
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
    std::size_t echoLength_ = 0;
    // An error frame the converter may be in the middle of, from the end of the last reply or
    // the look before a frame: what it sends next goes on from it.
    std::vector<std::uint8_t> unfinished_;
    // The bytes of the reply that came before its frame went out: what was unfinished then.
    std::size_t carriedLength_ = 0;
};

}  // namespace qv
