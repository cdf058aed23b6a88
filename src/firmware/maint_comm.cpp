#include "firmware/maint_comm.h"

#include <algorithm>

#include "context.h"

namespace qv {
namespace {

constexpr std::uint32_t kInterByteMs = 1000;   // the silence that ends a reply
constexpr std::uint32_t kShortReadMs = 10000;  // total read time of the header exchange
constexpr std::uint32_t kLongReadMs = 300000;  // total read time of the other exchanges
constexpr std::uint32_t kWriteMsPerByte = 1;
constexpr std::uint8_t kErrorTextEnd = 0x0C;
constexpr std::size_t kErrorTextFirst = 2;
constexpr std::size_t kErrorTextLast = 49;

bool Before(platform::Tick a, platform::Tick b) { return static_cast<std::int32_t>(a - b) < 0; }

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

MaintComm::MaintComm(Context& cx) : cx_(cx), recv_(kMaxMaintReply) {}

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

bool MaintComm::ReadReply()
{
    platform::FirmwarePort& port = *cx_.firmwarePort;
    platform::EventLoop& loop = cx_.loop;
    const platform::Tick end = loop.TickCount() + readTotalMs_;
    platform::Tick lastByte = 0;
    replyLength_ = 0;
    for (;;) {
        const auto got = port.ReadAvailable(std::span(recv_).subspan(replyLength_));
        if (!got) return false;
        if (*got > 0) {
            replyLength_ += *got;
            lastByte = loop.TickCount();
            if (replyLength_ == recv_.size()) return true;
        }
        platform::Tick deadline = end;
        if (replyLength_ > 0 && Before(lastByte + kInterByteMs, end)) deadline = lastByte + kInterByteMs;
        if (!Before(loop.TickCount(), deadline)) return true;
        port.WaitForInput(deadline);
    }
}

bool MaintComm::Refused(std::span<const std::uint8_t> errorFrame)
{
    const auto text = ErrorReplyText(errorFrame);
    if (!text) return false;
    cx_.dialogs.MsgBox("KTV_ERROR : " + *text, {.icon = ui::MsgIcon::Information, .title = kMaintTitle});
    return true;
}

bool MaintComm::Accepted(const MaintFrame& sent)
{
    // How the converter acknowledges a frame is its own affair: the tool asks only for a reply,
    // ending in LF where a download or the version check is concerned, that is not an error.
    const auto reply = Reply();
    if (reply.empty()) return false;
    const bool download = gMaintMode == MaintMode::Download;
    if ((download || gMaintModuleId == kVersionCheckId) && reply.back() != kMaintFrameEnd) return false;
    // The frame itself coming back is a line that loops back, not a converter.
    if (std::equal(reply.begin(), reply.end(), sent.begin(), sent.end())) return false;
    // The converter refusing: byte 1 "E", or an error frame where one of its frames can start
    // in what follows the frame's echo. An upload's reply starts with the image, which may hold
    // anything.
    if (Refused(reply)) return false;
    const std::size_t image = download ? 0 : static_cast<std::size_t>(std::max(gMaintDataLength, 0));
    const auto errorFrame = FindErrorFrame(AfterEcho(reply, sent), image);
    return !(errorFrame && Refused(*errorFrame));
}

bool MaintComm::TakeWaitingInput()
{
    platform::FirmwarePort& port = *cx_.firmwarePort;
    // What is waiting came after the last reply ended: a frame can start at its first byte. More
    // than the buffer holds is looked at a buffer at a time.
    bool atFrameStart = true;
    for (;;) {
        std::size_t length = 0;
        while (length < recv_.size()) {
            const auto got = port.ReadAvailable(std::span(recv_).subspan(length));
            if (!got) return false;
            if (*got == 0) break;
            length += *got;
        }
        auto waiting = std::span<const std::uint8_t>(recv_).first(length);
        if (!atFrameStart) {
            const auto lf = std::find(waiting.begin(), waiting.end(), kMaintFrameEnd);
            waiting = std::span(lf == waiting.end() ? lf : lf + 1, waiting.end());
        }
        if (const auto errorFrame = FindErrorFrame(waiting); errorFrame && Refused(*errorFrame)) return false;
        if (length < recv_.size()) return true;
        atFrameStart = recv_.back() == kMaintFrameEnd;
    }
}

bool MaintComm::MaintSendRecv(const MaintFrame& frame)
{
    replyLength_ = 0;
    if (!TakeWaitingInput()) return false;
    const platform::Tick writeEnd = cx_.loop.TickCount() + static_cast<platform::Tick>(frame.size() * kWriteMsPerByte);
    if (!cx_.firmwarePort->Write(frame, writeEnd)) return false;
    return ReadReply() && Accepted(frame);
}

bool MaintComm::SendHeader(std::uint8_t moduleId, std::uint8_t area, std::uint32_t address)
{
    const MaintFrame frame = BuildHeaderFrame(moduleId, area, gMaintDataLength, address);
    gMaintModuleId = moduleId;
    replyLength_ = 0;
    Close();  // a module's steps start on a closed port
    if (!OpenCommPort(kShortReadMs)) return false;
    const bool replied = MaintSendRecv(frame);
    Close();
    return replied && OpenCommPort(kLongReadMs);
}

bool MaintComm::SendOnOpenPort(const MaintFrame& frame)
{
    replyLength_ = 0;
    if (cx_.firmwarePort == nullptr || !cx_.firmwarePort->IsOpen()) return false;
    if (MaintSendRecv(frame)) return true;
    Close();
    return false;
}

bool MaintComm::SendDataFrame(const ModuleImage& image) { return SendOnOpenPort(BuildDataFrame(image.data)); }

bool MaintComm::SendReadRequest() { return SendOnOpenPort(BuildReadRequest()); }

bool MaintComm::SendEnd(std::uint8_t moduleId)
{
    replyLength_ = 0;
    const bool replied =
        cx_.firmwarePort != nullptr && cx_.firmwarePort->IsOpen() && MaintSendRecv(BuildEndFrame(moduleId));
    Close();
    return replied;
}

}  // namespace qv
