#include "firmware/maint_comm.h"

#include <algorithm>

#include "context.h"
#include "platform/firmware_port.h"

namespace qv {
namespace {

constexpr std::uint32_t kInterByteMs = 1000;   // the silence that ends a reply
constexpr std::uint32_t kShortReadMs = 10000;  // total read time of the header exchange
constexpr std::uint32_t kLongReadMs = 300000;  // total read time of the other exchanges
constexpr std::uint32_t kWriteMsPerByte = 1;
constexpr std::uint8_t kErrorTextEnd = 0x0C;
constexpr std::size_t kErrorTextFirst = 2;
constexpr std::size_t kErrorTextLast = 49;

// A reply's bytes that are sure to come are taken at most this often.
constexpr std::uint32_t kGatherMs = 10;
// A converter's acknowledgement is a few bytes: this many bytes of the frame sent coming back
// are its echo, with the rest of the frame to come.
constexpr std::size_t kEchoEvidenceBytes = 16;
// The largest frame: a data frame of the largest module.
constexpr std::size_t kMaxMaintFrame = kMaxModuleFileBytes + kMaintFrameOverhead;

bool Before(platform::Tick a, platform::Tick b) { return static_cast<std::int32_t>(a - b) < 0; }

// Follows a reply as it comes: whether it still begins as the frame sent did, the line echoing it.
class EchoWatch {
public:
    explicit EchoWatch(std::span<const std::uint8_t> sent) : sent_(sent) {}

    // Looks at the bytes of `reply` not looked at yet.
    void Follow(std::span<const std::uint8_t> reply)
    {
        while (possible_ && matched_ < std::min(reply.size(), sent_.size())) {
            if (reply[matched_] != sent_[matched_]) possible_ = false;
            else ++matched_;
        }
    }
    bool Possible() const { return possible_; }
    bool Whole() const { return possible_ && matched_ == sent_.size(); }
    // Whether the reply is known to begin with the echo or known not to.
    bool Decided() const { return !possible_ || Whole(); }
    std::size_t Matched() const { return matched_; }
    // The bytes of the echo the reply may begin with.
    std::size_t Length() const { return possible_ ? sent_.size() : 0; }

private:
    std::span<const std::uint8_t> sent_;
    std::size_t matched_ = 0;
    bool possible_ = true;
};

// How many more bytes of `reply` are sure to come: the rest of an echo that has shown itself,
// and an upload's image once the converter's answer has begun as no error reply does. A reply
// cut short by the converter is the only one whose end this can put off, by a batch at most.
std::size_t SurelyComing(std::span<const std::uint8_t> reply, const EchoWatch& echo, std::size_t imageLength)
{
    std::size_t certain = 0;
    if (echo.Possible() && echo.Matched() >= kEchoEvidenceBytes) certain = echo.Length();
    if (imageLength > 0 && echo.Decided()) {
        const std::size_t answerAt = echo.Length();
        const auto answer = reply.subspan(std::min(answerAt, reply.size()));
        if (answer.size() > 1 && answer[1] != kMaintErrorLetter) certain = answerAt + imageLength;
    }
    return certain > reply.size() ? certain - reply.size() : 0;
}

}  // namespace

std::string MaintText(std::span<const std::uint8_t> bytes)
{
    std::string text;
    for (const std::uint8_t b : bytes) {
        if (b == 0) break;
        if (b < 0x80) {
            text += static_cast<char>(b);
        } else {  // ISO 8859-1 in UTF-8
            text += static_cast<char>(0xC0 | b >> 6);
            text += static_cast<char>(0x80 | (b & 0x3F));
        }
    }
    return text;
}

std::optional<std::string> ErrorReplyText(std::span<const std::uint8_t> reply)
{
    if (reply.size() < 2 || reply[1] != kMaintErrorLetter) return std::nullopt;
    const auto text = reply.subspan(kErrorTextFirst, std::min(reply.size(), kErrorTextLast + 1) - kErrorTextFirst);
    const auto end = std::find(text.begin(), text.end(), kErrorTextEnd);
    return MaintText(text.first(static_cast<std::size_t>(end - text.begin())));
}

MaintComm::MaintComm(Context& cx) : cx_(cx), recv_(kMaxMaintReply + kMaxMaintFrame) {}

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

bool MaintComm::ReadReply(const MaintFrame& sent, std::size_t imageLength)
{
    platform::FirmwarePort& port = *cx_.firmwarePort;
    platform::EventLoop& loop = cx_.loop;
    const platform::Tick end = loop.TickCount() + readTotalMs_;
    platform::Tick lastByte = 0;
    EchoWatch echo(sent);
    replyLength_ = 0;
    for (;;) {
        // Below the limit: a read that reaches it ends the reply.
        const std::size_t limit = kMaxMaintReply + echo.Length();
        const auto got = port.ReadAvailable(std::span(recv_).subspan(replyLength_, limit - replyLength_));
        if (!got) return false;
        if (*got > 0) {
            replyLength_ += *got;
            lastByte = loop.TickCount();
            echo.Follow(Reply());
            if (replyLength_ >= kMaxMaintReply + echo.Length()) return true;
        }
        platform::Tick deadline = end;
        if (replyLength_ > 0 && Before(lastByte + kInterByteMs, end)) deadline = lastByte + kInterByteMs;
        const platform::Tick now = loop.TickCount();
        if (!Before(now, deadline)) return true;
        // While bytes are sure to come they gather a batch at a time; the last ones are waited for
        // one by one, so that the silence after them is timed from their arrival.
        const std::size_t coming = *got > 0 ? SurelyComing(Reply(), echo, imageLength) : 0;
        if (coming == 0) {
            port.WaitForInput(deadline);
            continue;
        }
        const platform::Tick batchEnd = now + std::min(kGatherMs, platform::kFirmwareLine.WireTimeMs(coming));
        port.Gather(Before(batchEnd, deadline) ? batchEnd : deadline);
    }
}

bool MaintComm::Refused(std::span<const std::uint8_t> errorFrame)
{
    const auto text = ErrorReplyText(errorFrame);
    if (!text) return false;
    cx_.dialogs.MsgBox("KTV_ERROR : " + *text, {.icon = ui::MsgIcon::Information, .title = kMaintTitle});
    return true;
}

bool MaintComm::Accepted(const MaintFrame& sent, std::size_t imageLength)
{
    // How the converter acknowledges a frame is its own affair: the tool asks only for a reply,
    // ending in LF where a download or the version check is concerned, that is not an error.
    const auto reply = Reply();
    if (reply.empty()) return false;
    const bool download = gMaintMode == MaintMode::Download;
    if ((download || gMaintModuleId == kVersionCheckId) && reply.back() != kMaintFrameEnd) return false;
    // The frame itself coming back is a line that loops back, not a converter.
    if (std::equal(reply.begin(), reply.end(), sent.begin(), sent.end())) return false;
    // The converter refusing: byte 1 "E", or an error frame where one of its frames can start,
    // in what it sent after the echo. The read request's reply starts with the image, which may
    // hold anything.
    const auto answer = Answer();
    if (Refused(answer)) return false;
    const auto errorFrame = FindErrorFrame(answer, imageLength);
    return !(errorFrame && Refused(*errorFrame));
}

bool MaintComm::TakeWaitingInput()
{
    platform::FirmwarePort& port = *cx_.firmwarePort;
    platform::EventLoop& loop = cx_.loop;
    // What came after the last reply ended: a frame can start at its first byte, or at the start
    // byte that reply ended with.
    std::vector<std::uint8_t> waiting;
    if (startCarried_) waiting.push_back(kMaintStart);
    startCarried_ = false;
    platform::Tick lastByte = loop.TickCount();
    constexpr std::size_t kChunk = 4096;
    for (;;) {
        for (;;) {
            const std::size_t had = waiting.size();
            waiting.resize(had + kChunk);
            const auto got = port.ReadAvailable(std::span(waiting).subspan(had));
            waiting.resize(had + got.value_or(0));
            if (!got) return false;
            if (*got == 0) break;
            lastByte = loop.TickCount();
        }
        const auto errorFrame = FindErrorFrame(waiting);
        const bool whole = errorFrame && errorFrame->back() == kMaintFrameEnd;
        const platform::Tick silenceEnd = lastByte + kInterByteMs;
        if (!whole && ErrorFrameUnderway(waiting) && Before(loop.TickCount(), silenceEnd)) {
            port.WaitForInput(silenceEnd);
            continue;
        }
        return !(errorFrame && Refused(*errorFrame));
    }
}

bool MaintComm::MaintSendRecv(const MaintFrame& frame, std::size_t imageLength)
{
    replyLength_ = echoLength_ = 0;
    if (!TakeWaitingInput()) return false;
    const platform::Tick writeEnd = cx_.loop.TickCount() + static_cast<platform::Tick>(frame.size() * kWriteMsPerByte);
    if (!cx_.firmwarePort->Write(frame, writeEnd) || !ReadReply(frame, imageLength)) return false;
    echoLength_ = replyLength_ - AfterEcho(Reply(), frame).size();
    const bool accepted = Accepted(frame, imageLength);
    // A start byte alone at the end: what follows it comes to the next step's look.
    startCarried_ = accepted && ErrorFrameUnderway(Answer(), imageLength);
    return accepted;
}

bool MaintComm::SendHeader(std::uint8_t moduleId, std::uint8_t area, std::uint32_t address)
{
    const MaintFrame frame = BuildHeaderFrame(moduleId, area, gMaintDataLength, address);
    gMaintModuleId = moduleId;
    replyLength_ = echoLength_ = 0;
    startCarried_ = false;
    Close();  // a module's steps start on a closed port
    if (!OpenCommPort(kShortReadMs)) return false;
    const bool replied = MaintSendRecv(frame);
    Close();
    return replied && OpenCommPort(kLongReadMs);
}

bool MaintComm::SendOnOpenPort(const MaintFrame& frame, std::size_t imageLength)
{
    replyLength_ = echoLength_ = 0;
    if (cx_.firmwarePort == nullptr || !cx_.firmwarePort->IsOpen()) return false;
    if (MaintSendRecv(frame, imageLength)) return true;
    Close();
    return false;
}

bool MaintComm::SendDataFrame(const ModuleImage& image) { return SendOnOpenPort(BuildDataFrame(image.data), 0); }

bool MaintComm::SendReadRequest()
{
    return SendOnOpenPort(BuildReadRequest(), static_cast<std::size_t>(std::max(gMaintDataLength, 0)));
}

bool MaintComm::SendEnd(std::uint8_t moduleId)
{
    replyLength_ = echoLength_ = 0;
    const bool replied =
        cx_.firmwarePort != nullptr && cx_.firmwarePort->IsOpen() && MaintSendRecv(BuildEndFrame(moduleId));
    Close();
    return replied;
}

}  // namespace qv
