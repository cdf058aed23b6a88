#include "firmware/maint_comm.h"

#include <algorithm>
#include <array>

#include "context.h"
#include "platform/firmware_port.h"

namespace qv {
namespace {

constexpr std::uint32_t kInterByteMs = 1000;   // the silence that ends a reply
constexpr std::uint32_t kShortReadMs = 10000;  // total read time of the header exchange
constexpr std::uint32_t kLongReadMs = 300000;  // total read time of the other exchanges
constexpr std::uint32_t kWriteMsPerByte = 1;

// A reply's bytes that are sure to come are taken at most this often.
constexpr std::uint32_t kGatherMs = 20;
// A converter's acknowledgement is a few bytes: this many bytes of the frame sent coming back
// are a copy of it, with the rest of the frame to come.
constexpr std::size_t kEchoEvidenceBytes = 16;
// The largest frame: a data frame of the largest module.
constexpr std::size_t kMaxMaintFrame = kMaxModuleFileBytes + kMaintFrameOverhead;
// The most a reply holds: noise as long as a read takes, a copy of the largest frame and the
// answer. That is more than the firmware line carries in the longest read time; a reply that
// fills it came faster than the line, handing back copies or noise without end, and is no answer.
constexpr std::size_t kReplyCapacity = kMaxMaintReply + kMaxMaintFrame + kMaxMaintReply;
static_assert(kReplyCapacity * platform::kFirmwareLine.ByteTimeUs() > kLongReadMs * 1000.0);

bool Before(platform::Tick a, platform::Tick b) { return static_cast<std::int32_t>(a - b) < 0; }

// How far a reply may be read: 0x70000 bytes after the last copy of the frame, or in all without
// one; a byte at a time beyond while the reply's last bytes are a start of the frame that may yet
// be a copy; never past the buffer.
std::size_t ReplyLimit(const EchoWatch& echo, std::size_t replyLength)
{
    std::size_t limit = echo.AnswerAt() + kMaxMaintReply;
    if (replyLength >= limit && echo.Matched() > 0) limit = replyLength + 1;
    return std::min(limit, kReplyCapacity);
}

// How many more bytes of `reply` are sure to come: the rest of a copy of the frame that has shown
// itself, and an upload's image once the converter's answer has begun as no error reply does and
// the converter's bytes before it (`before`: what the error scan holds of them) begin no error
// frame. A reply cut short by the converter is the only one whose end this can put off, by a
// batch at most.
std::size_t SurelyComing(std::span<const std::uint8_t> reply, const EchoWatch& echo, std::size_t imageLength,
                         ErrorFrameScan::Found before)
{
    using Found = ErrorFrameScan::Found;
    std::size_t certain = 0;
    if (echo.Matched() >= kEchoEvidenceBytes) certain = echo.CopyEnd();
    const std::size_t answerAt = echo.AnswerAt();
    const auto answer = reply.subspan(std::min(answerAt, reply.size()));
    // A start byte kept from before is decided by the answer's first byte.
    const bool startWasNoise = before == Found::Start && !answer.empty() && answer[0] != kMaintErrorLetter;
    const bool noErrorBefore = before == Found::Nothing || startWasNoise;
    if (imageLength > 0 && noErrorBefore && answer.size() > 1 && answer[1] != kMaintErrorLetter)
        certain = std::max(certain, answerAt + imageLength);
    return certain > reply.size() ? certain - reply.size() : 0;
}

}  // namespace

MaintComm::MaintComm(Context& cx) : cx_(cx), recv_(kReplyCapacity) {}

bool MaintComm::OpenCommPort(std::uint32_t readTotalMs)
{
    platform::FirmwarePort* port = cx_.firmwarePort;
    if (port == nullptr || !port->Open(cx_.firmware.gMaintPort)) return false;
    readTotalMs_ = readTotalMs;
    return true;
}

void MaintComm::Close()
{
    if (cx_.firmwarePort != nullptr) cx_.firmwarePort->Close();
}

void MaintComm::ClearMaintBuffers() { replyLength_ = answerAt_ = 0; }

bool MaintComm::ReadReply(const MaintFrame& sent, EchoCopies copies, std::size_t imageLength)
{
    platform::FirmwarePort& port = *cx_.firmwarePort;
    platform::EventLoop& loop = cx_.loop;
    const platform::Tick end = loop.TickCount() + readTotalMs_;
    platform::Tick lastByte = 0;
    EchoWatch echo(sent, copies);
    for (;;) {
        // Asks for no more than the limit allows now; the bytes may move it on.
        const std::size_t limit = ReplyLimit(echo, replyLength_);
        const auto got = port.ReadAvailable(std::span(recv_).subspan(replyLength_, limit - replyLength_));
        if (!got) return false;
        if (*got > 0) {
            replyLength_ += *got;
            lastByte = loop.TickCount();
            echo.Follow(Reply(), errorScan_);
            if (replyLength_ >= ReplyLimit(echo, replyLength_)) break;
            if (replyLength_ == limit) continue;  // more may be waiting than was asked for
        }
        platform::Tick deadline = end;
        if (replyLength_ > 0 && Before(lastByte + kInterByteMs, end)) deadline = lastByte + kInterByteMs;
        const platform::Tick now = loop.TickCount();
        if (!Before(now, deadline)) break;
        // While bytes are sure to come they gather a batch at a time; the last ones are waited for
        // one by one, so that the silence after them is timed from their arrival.
        const std::size_t coming = *got > 0 ? SurelyComing(Reply(), echo, imageLength, errorScan_.Result()) : 0;
        if (coming == 0) {
            port.WaitForInput(deadline);
            continue;
        }
        const platform::Tick batchEnd = now + std::min(kGatherMs, platform::kFirmwareLine.WireTimeMs(coming));
        port.Gather(Before(batchEnd, deadline) ? batchEnd : deadline);
    }
    answerAt_ = echo.AnswerAt();
    return true;
}

bool MaintComm::Refused(std::span<const std::uint8_t> bytes)
{
    const auto text = ErrorReplyText(bytes);
    if (!text) return false;
    cx_.dialogs.MsgBox("KTV_ERROR : " + *text, {.icon = ui::MsgIcon::Information, .title = kMaintTitle});
    return true;
}

bool MaintComm::Accepted(std::size_t imageLength)
{
    // The converter's bytes in the order it sent them: what came before the frame went out and
    // the noise around the copies of the frame (both taken already), then its answer, whose image
    // may hold anything. A reply cut short of the image holds none.
    const std::uint64_t answerFrom = errorScan_.Taken();
    const auto answer = Answer();
    const std::size_t image = answer.size() >= imageLength ? imageLength : 0;
    errorScan_.Take(answer.first(image), false);
    errorScan_.Take(answer.subspan(image));
    const bool errorFrame = errorScan_.HasErrorFrame();
    // An error the converter began before its answer stands whatever the answer is.
    if (errorFrame && errorScan_.FrameAt() < answerFrom) return !Refused(errorScan_.Kept());
    // How the converter acknowledges a frame is its own affair: the tool asks only for an answer,
    // ending in LF where a download or the version check is concerned, that is not an error.
    if (answer.empty() || replyLength_ == kReplyCapacity) return false;
    const bool download = gMaintMode == MaintMode::Download;
    if ((download || gMaintModuleId == kVersionCheckId) && answer.back() != kMaintFrameEnd) return false;
    if (Refused(answer)) return false;
    return !(errorFrame && Refused(errorScan_.Kept()));
}

bool MaintComm::TakeWaitingInput()
{
    platform::FirmwarePort& port = *cx_.firmwarePort;
    platform::EventLoop& loop = cx_.loop;
    using Found = ErrorFrameScan::Found;
    const platform::Tick end = loop.TickCount() + readTotalMs_;
    platform::Tick lastByte = loop.TickCount();
    std::array<std::uint8_t, 4096> chunk;
    for (;;) {
        const auto got = port.ReadAvailable(chunk);
        if (!got) return false;
        const platform::Tick now = loop.TickCount();
        if (*got > 0) {
            lastByte = now;
            errorScan_.Take(std::span(chunk).first(*got));
        }
        const bool bounded = !Before(now, end) || errorScan_.FrameLength() >= kMaxMaintReply;
        const Found found = errorScan_.Result();
        if (found == Found::Whole || (bounded && found == Found::Underway)) return !Refused(errorScan_.Kept());
        if (bounded) return true;
        if (*got > 0) continue;  // what is waiting first
        if (found == Found::Nothing) return true;
        // A start byte or an error frame underway: the converter's next bytes decide, if they come
        // within a second. Else the frame goes out, and the scan takes its reply's bytes after
        // what it holds.
        const platform::Tick silenceEnd = lastByte + kInterByteMs;
        if (!Before(now, silenceEnd)) return true;
        port.WaitForInput(Before(silenceEnd, end) ? silenceEnd : end);
    }
}

bool MaintComm::MaintSendRecv(const MaintFrame& frame, std::size_t imageLength)
{
    if (!TakeWaitingInput()) return false;
    const platform::Tick writeEnd = cx_.loop.TickCount() + static_cast<platform::Tick>(frame.size() * kWriteMsPerByte);
    // A line echoes every frame or none, and a module's image may hold any bytes: the read
    // request's answer is the image from the first copy on, or as it came where the header came
    // back without one.
    EchoCopies copies = EchoCopies::Every;
    if (imageLength > 0) copies = lineEchoes_ ? EchoCopies::First : EchoCopies::None;
    return cx_.firmwarePort->Write(frame, writeEnd) && ReadReply(frame, copies, imageLength) && Accepted(imageLength);
}

bool MaintComm::SendHeader(std::uint8_t moduleId, std::uint8_t area, std::uint32_t address)
{
    const MaintFrame frame = BuildHeaderFrame(moduleId, area, gMaintDataLength, address);
    gMaintModuleId = moduleId;
    ClearMaintBuffers();
    errorScan_.Clear();
    Close();  // a module's steps start on a closed port
    if (!OpenCommPort(kShortReadMs)) return false;
    const bool replied = MaintSendRecv(frame);
    lineEchoes_ = answerAt_ > 0;
    Close();
    return replied && OpenCommPort(kLongReadMs);
}

bool MaintComm::SendOnOpenPort(const MaintFrame& frame, std::size_t imageLength)
{
    ClearMaintBuffers();
    if (cx_.firmwarePort == nullptr || !cx_.firmwarePort->IsOpen()) return false;
    if (MaintSendRecv(frame, imageLength)) return true;
    Close();
    return false;
}

bool MaintComm::SendDataFrame(const ModuleImage& image) { return SendOnOpenPort(BuildDataFrame(image.data), 0); }

bool MaintComm::SendReadRequest()
{
    // A module's image may hold any bytes; the version check's answer is text.
    const bool image = gMaintModuleId != kVersionCheckId;
    return SendOnOpenPort(BuildReadRequest(), image ? static_cast<std::size_t>(std::max(gMaintDataLength, 0)) : 0);
}

bool MaintComm::SendEnd(std::uint8_t moduleId)
{
    ClearMaintBuffers();
    const bool replied =
        cx_.firmwarePort != nullptr && cx_.firmwarePort->IsOpen() && MaintSendRecv(BuildEndFrame(moduleId));
    Close();
    return replied;
}

}  // namespace qv
