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

void MaintComm::ClearMaintBuffers() { replyLength_ = echoLength_ = carriedLength_ = 0; }

bool MaintComm::ReadReply(const MaintFrame& sent, std::size_t imageLength)
{
    platform::FirmwarePort& port = *cx_.firmwarePort;
    platform::EventLoop& loop = cx_.loop;
    const platform::Tick end = loop.TickCount() + readTotalMs_;
    platform::Tick lastByte = 0;
    EchoWatch echo(sent);
    // The reply goes on from what the converter left unfinished before the frame went out.
    std::copy(unfinished_.begin(), unfinished_.end(), recv_.begin());
    carriedLength_ = replyLength_ = unfinished_.size();
    unfinished_.clear();
    // Behind carried bytes an image is out of place and fails anyway: none of it counts as sure.
    const std::size_t sureImage = carriedLength_ == 0 ? imageLength : 0;
    for (;;) {
        // Below the limit: a read that reaches it ends the reply.
        const std::size_t limit = kMaxMaintReply + echo.Length();
        const auto got = port.ReadAvailable(std::span(recv_).subspan(replyLength_, limit - replyLength_));
        if (!got) return false;
        if (*got > 0) {
            replyLength_ += *got;
            lastByte = loop.TickCount();
            echo.Follow(Reply().subspan(carriedLength_));
            if (replyLength_ >= kMaxMaintReply + echo.Length()) return true;
        }
        platform::Tick deadline = end;
        if (replyLength_ > carriedLength_ && Before(lastByte + kInterByteMs, end)) deadline = lastByte + kInterByteMs;
        const platform::Tick now = loop.TickCount();
        if (!Before(now, deadline)) return true;
        // While bytes are sure to come they gather a batch at a time; the last ones are waited for
        // one by one, so that the silence after them is timed from their arrival.
        const std::size_t coming = *got > 0 ? SurelyComing(Reply().subspan(carriedLength_), echo, sureImage) : 0;
        if (coming == 0) {
            port.WaitForInput(deadline);
            continue;
        }
        const platform::Tick batchEnd = now + std::min(kGatherMs, platform::kFirmwareLine.WireTimeMs(coming));
        port.Gather(Before(batchEnd, deadline) ? batchEnd : deadline);
    }
}

void MaintComm::PutEchoFirst(const MaintFrame& sent)
{
    const auto read = Reply().subspan(carriedLength_);
    echoLength_ = read.size() - AfterEcho(read, sent).size();
    const auto carriedAt = recv_.begin();
    std::rotate(carriedAt, carriedAt + static_cast<std::ptrdiff_t>(carriedLength_),
                carriedAt + static_cast<std::ptrdiff_t>(carriedLength_ + echoLength_));
}

bool MaintComm::Refused(std::span<const std::uint8_t> errorFrame)
{
    const auto text = ErrorReplyText(errorFrame);
    if (!text) return false;
    cx_.dialogs.MsgBox("KTV_ERROR : " + *text, {.icon = ui::MsgIcon::Information, .title = kMaintTitle});
    return true;
}

bool MaintComm::Accepted(std::size_t imageLength)
{
    // How the converter acknowledges a frame is its own affair: the tool asks only for a reply,
    // ending in LF where a download or the version check is concerned, that is not an error.
    const auto reply = Reply();
    if (reply.empty()) return false;
    // The frame itself coming back and nothing after it is a line that loops back, not a
    // converter. Else the reply's last byte is the last one that came.
    const auto answer = Answer();
    if (echoLength_ > 0 && answer.size() == carriedLength_) return false;
    const bool download = gMaintMode == MaintMode::Download;
    if ((download || gMaintModuleId == kVersionCheckId) && reply.back() != kMaintFrameEnd) return false;
    if (Refused(answer)) return false;
    const auto errorFrame = FindErrorFrame(answer, imageLength);
    return !(errorFrame && Refused(*errorFrame));
}

bool MaintComm::TakeWaitingInput()
{
    platform::FirmwarePort& port = *cx_.firmwarePort;
    platform::EventLoop& loop = cx_.loop;
    // What came since the last reply, behind what that reply left unfinished.
    std::vector<std::uint8_t> waiting = std::move(unfinished_);
    unfinished_.clear();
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
        // Nothing unfinished: a whole error frame, or nothing of use.
        const auto unfinished = UnfinishedErrorFrame(waiting);
        if (unfinished.empty()) {
            const auto errorFrame = FindErrorFrame(waiting);
            return !(errorFrame && Refused(*errorFrame));
        }
        const platform::Tick silenceEnd = lastByte + kInterByteMs;
        if (Before(loop.TickCount(), silenceEnd)) {
            port.WaitForInput(silenceEnd);
            continue;
        }
        // What is still unfinished after the silence is the head of the reply, up to a reply's
        // worth; the rest is dropped.
        const std::size_t kept = std::min(unfinished.size(), kMaxMaintReply);
        unfinished_.assign(unfinished.begin(), unfinished.begin() + static_cast<std::ptrdiff_t>(kept));
        return true;
    }
}

bool MaintComm::MaintSendRecv(const MaintFrame& frame, std::size_t imageLength)
{
    if (!TakeWaitingInput()) return false;
    const platform::Tick writeEnd = cx_.loop.TickCount() + static_cast<platform::Tick>(frame.size() * kWriteMsPerByte);
    if (!cx_.firmwarePort->Write(frame, writeEnd) || !ReadReply(frame, imageLength)) return false;
    PutEchoFirst(frame);
    if (!Accepted(imageLength)) return false;
    // A start byte alone at the end: what follows it comes to the next step's look.
    const auto unfinished = UnfinishedErrorFrame(Answer(), imageLength);
    unfinished_.assign(unfinished.begin(), unfinished.end());
    return true;
}

bool MaintComm::SendHeader(std::uint8_t moduleId, std::uint8_t area, std::uint32_t address)
{
    const MaintFrame frame = BuildHeaderFrame(moduleId, area, gMaintDataLength, address);
    gMaintModuleId = moduleId;
    ClearMaintBuffers();
    unfinished_.clear();
    Close();  // a module's steps start on a closed port
    if (!OpenCommPort(kShortReadMs)) return false;
    const bool replied = MaintSendRecv(frame);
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
