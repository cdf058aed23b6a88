/*
 * Receives the tool's frames byte by byte on the simulated line, answers each one once its
 * expected length is in, and times every reply onto the line. Receive collects bytes into partial_
 * until ExpectedLength is met; Answer then hands the frame to Serve, whose header, data and end
 * handlers share the session state, so a header opens a session that the data and end frames must
 * follow. Answer applies the next fault from TakeFault, if any, before queueing the reply, and
 * Idle records a frame that stalls as received but unanswered.
 */
#include "firmware_device.h"

#include <algorithm>

#include "firmware/firmware_modules.h"

namespace qv::sim {
namespace {

constexpr std::uint8_t kStart = 0x02;
constexpr std::uint8_t kEnd[] = {0x45, 0x64, 0x0D, 0x0A};
constexpr std::uint8_t kCrLf[] = {0x0D, 0x0A};
constexpr std::size_t kHeaderLength = 22;
constexpr std::size_t kEndLength = 9;
constexpr std::size_t kShortLength = 8;      // a read request; a frame with two payload bytes less
constexpr std::uint64_t kFrameGapUs = 100'000;  // a frame that stalls this long is given up
constexpr std::size_t kPowerUpImageBytes = 4096;
// Past the second of silence that ends the header's reply, within the tool's pause after it.
constexpr std::uint64_t kStrayStartAfterUs = 1'500'000;

// Four bytes from `at`, most significant first, as the header carries its length and address.
std::uint32_t BigEndian(const std::vector<std::uint8_t>& f, std::size_t at)
{
    return std::uint32_t{f[at]} << 24 | std::uint32_t{f[at + 1]} << 16 | std::uint32_t{f[at + 2]} << 8 | f[at + 3];
}

int HexValue(std::uint8_t c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Start byte, trailer and the checksum of letter and payload.
bool WellFormed(const std::vector<std::uint8_t>& f)
{
    // A frame is the start byte, the letter, any payload, two uppercase hex digits of the checksum
    // and the four trailer bytes; eight bytes, with no payload, is the shortest.
    if (f.size() < kShortLength || f[0] != kStart || !std::equal(std::begin(kEnd), std::end(kEnd), f.end() - 4))
        return false;
    std::uint8_t sum = 0;
    // The checksum XORs every byte between the start byte and the hex digits; for an eight-byte
    // frame that is the letter alone.
    for (std::size_t i = 1; i < f.size() - 6; ++i) sum ^= f[i];
    return HexValue(f[f.size() - 6]) == sum >> 4 && HexValue(f[f.size() - 5]) == (sum & 0x0F);
}

std::vector<std::uint8_t> ErrorReply(const std::string& text) { return *FirmwareFault::Error(text).reply; }

std::uint8_t HexDigit(int value) { return static_cast<std::uint8_t>("0123456789ABCDEF"[value & 0x0F]); }

std::vector<std::uint8_t> PowerUpImage(const FirmwareModule& module)
{
    std::vector<std::uint8_t> image(kPowerUpImageBytes);
    // Each byte is its index times 7 plus the module's area, kept to its low eight bits; the id
    // code then overwrites the bytes at the module's code offset.
    for (std::size_t i = 0; i < image.size(); ++i) image[i] = static_cast<std::uint8_t>(i * 7 + module.area);
    std::copy_n(module.idCode, kIdCodeLength, image.begin() + static_cast<std::ptrdiff_t>(module.codeOffset));
    return image;
}

}  // namespace

FirmwareDevice::FirmwareDevice(double byteUs) : byteUs_(byteUs)
{
    for (std::size_t row = 0; row < images_.size(); ++row) images_[row] = PowerUpImage(kFirmwareModules[row]);
    SetVersionText("KTV1 SYSTEM V03.00.0");
}

void FirmwareDevice::SetVersionText(const std::string& text)
{
    // Longer text is cut to kVersionDataLength bytes, shorter text padded with blanks.
    version_.assign(text.begin(), text.end());
    version_.resize(kVersionDataLength, ' ');
}

void FirmwareDevice::FailNext(const FirmwareFault& fault, int times)
{
    for (int i = 0; i < times; ++i) nextFaults_.push_back(fault);
}

void FirmwareDevice::ClearFaults()
{
    nextFaults_.clear();
    alwaysFault_.reset();
}

std::optional<FirmwareFault> FirmwareDevice::TakeFault()
{
    // One-shot faults from FailNext come first, in order; only when none is left does the
    // FailAlways fault, if set, apply.
    if (nextFaults_.empty()) return alwaysFault_;
    const FirmwareFault fault = nextFaults_.front();
    nextFaults_.pop_front();
    return fault;
}

std::optional<std::size_t> FirmwareDevice::ExpectedLength() const
{
    if (partial_.size() < 2) return std::nullopt;
    switch (partial_[1]) {
    case 'A': return kHeaderLength;
    case 'C': return kEndLength;
    // Only the first 'B' frame of a download carries the announced data length plus the eight
    // framing bytes; any other 'B' is taken as an eight-byte read request.
    case 'B': return session_ == Session::Download && !received_ ? length_ + kShortLength : kShortLength;
    default: return std::nullopt;  // given up after the silence
    }
}

void FirmwareDevice::Receive(std::uint8_t byte, std::uint64_t atUs, Line& line)
{
    // A frame stalled for 100 ms is given up before this byte counts, so a start byte after such a
    // gap begins a fresh frame.
    Idle(atUs, line);
    // Heard on the line at once, among whatever the converter is sending then.
    const auto hear = [&line, atUs](std::uint8_t heard) {
        // upper_bound places the byte after any already queued for the same moment, keeping the
        // line in time order.
        const auto at = std::upper_bound(line.begin(), line.end(), atUs,
                                         [](std::uint64_t us, const TimedByte& b) { return us < b.second; });
        line.insert(at, {heard, atUs});
    };
    // Noise goes onto the line only at the start byte that opens a frame, ahead of that byte's
    // echo.
    if (partial_.empty() && byte == kStart)
        for (const std::uint8_t noise : frameNoise_) hear(noise);
    if (lineEcho_) hear(byte);
    if (partial_.empty() && byte != kStart) return;  // noise between frames
    partial_.push_back(byte);
    lastUs_ = atUs;
    // A letter with no known length is never answered here; Idle gives it up after the silence.
    if (const auto expected = ExpectedLength(); expected && partial_.size() >= *expected) Answer(atUs, line);
}

void FirmwareDevice::Idle(std::uint64_t nowUs, Line&)
{
    if (partial_.empty() || nowUs < lastUs_ + kFrameGapUs) return;
    frames_.push_back(std::move(partial_));
    partial_.clear();
}

std::optional<std::uint64_t> FirmwareDevice::IdleDueUs() const
{
    if (partial_.empty()) return std::nullopt;
    return lastUs_ + kFrameGapUs;
}

void FirmwareDevice::Answer(std::uint64_t completeUs, Line& line)
{
    std::vector<std::uint8_t> frame;
    // The swap empties partial_, so the next start byte opens a new frame.
    frame.swap(partial_);
    frames_.push_back(frame);
    std::uint32_t extraMs = 0;
    std::vector<std::uint8_t> reply = Serve(frame, extraMs);
    // Cleared first so that a silent fault leaves LastReply empty.
    lastReply_.clear();
    const auto fault = TakeFault();
    if (fault) {
        // Handed-back copies go onto the line at the moment the frame completed, ahead of the
        // reply, each preceded by betweenCopies.
        for (int copy = 0; copy < fault->copies; ++copy) {
            QueueBytes(fault->betweenCopies, completeUs, byteUs_, line);
            QueueBytes(frame, completeUs, byteUs_, line);
        }
        if (fault->silent) return;
        // The changes build on each other in this order: a replacement, then the echoed frame over
        // it, then keep and drop cutting its end, and last the ahead bytes, which no cut touches;
        // Keep(3) on a six-byte acknowledgement sends its first three bytes.
        if (fault->reply) reply = *fault->reply;
        if (fault->echo) reply = frame;
        if (fault->keepBytes > 0 && static_cast<std::size_t>(fault->keepBytes) < reply.size())
            reply.resize(static_cast<std::size_t>(fault->keepBytes));
        reply.resize(reply.size() - std::min(reply.size(), static_cast<std::size_t>(std::max(0, fault->dropBytes))));
        reply.insert(reply.begin(), fault->ahead.begin(), fault->ahead.end());
        extraMs += fault->lateMs;
    }
    lastReply_ = reply;
    // The reply starts replyDelayMs_ plus the flash write time and lateMs after the frame's last
    // byte; with the default 5 ms and nothing extra, 5000 us after completeUs.
    const std::uint64_t startUs = completeUs + std::uint64_t{replyDelayMs_ + extraMs} * 1000;
    const auto split = fault ? std::min(reply.size(), static_cast<std::size_t>(std::max(0, fault->pauseAfter))) : 0;
    if (split == 0) {
        QueueBytes(reply, startUs, byteUs_, line);
    } else {
        QueueBytes(std::span(reply).first(split), startUs, byteUs_, line);
        // The rest resumes pauseMs after the latest byte on the line, the last one of the first
        // part.
        const std::uint64_t resumeUs = line.back().second + std::uint64_t{fault->pauseMs} * 1000;
        QueueBytes(std::span(reply).subspan(split), resumeUs, byteUs_, line);
    }
    if (fault) QueueAfterReply(*fault, reply, startUs, line);
    // The stray start byte follows whatever the line ends with, a repetition or later bytes
    // included, and only after a header that got a non-empty reply.
    if (strayStartAfterHeader_ && frame[1] == 'A' && !reply.empty())
        QueueBytes(std::span(&kStart, 1), line.back().second + kStrayStartAfterUs, byteUs_, line);
}

void FirmwareDevice::QueueAfterReply(const FirmwareFault& fault, const std::vector<std::uint8_t>& reply,
                                     std::uint64_t startUs, Line& line)
{
    if (fault.againMs && !reply.empty())
        QueueBytes(reply, line.back().second + std::uint64_t{*fault.againMs} * 1000, byteUs_, line);
    // With no reply, later bytes are timed from the moment the reply would have started.
    std::uint64_t lastUs = reply.empty() ? startUs : line.back().second;
    bool straightOn = true;  // later bytes that follow the reply without a pause are part of it
    for (const LaterBytes& later : fault.later) {
        // Once any later bytes wait, or the reply repeats, none of the ones after count as part of
        // LastReply.
        straightOn = straightOn && later.afterMs == 0 && !fault.againMs;
        if (straightOn) lastReply_.insert(lastReply_.end(), later.bytes.begin(), later.bytes.end());
        QueueBytes(later.bytes, lastUs + std::uint64_t{later.afterMs} * 1000, byteUs_, line);
        if (!line.empty()) lastUs = line.back().second;
    }
}

std::vector<std::uint8_t> FirmwareDevice::Ack(std::uint8_t letter) const
{
    constexpr std::uint8_t kAck = 0x06;
    switch (ackForm_) {
    case FirmwareAckForm::AckByte: {
        // For 'A' (41h), 06h XOR 41h is 47h, sent as '4' '7'.
        const int sum = kAck ^ letter;
        return {kStart, kAck, letter, HexDigit(sum >> 4), HexDigit(sum), 0x0D, 0x0A};
    }
    case FirmwareAckForm::PlainOk: return {'O', 'K', 0x0D, 0x0A};
    case FirmwareAckForm::LetterOk: break;
    }
    return {kStart, letter, 'O', 'K', 0x0D, 0x0A};
}

std::vector<std::uint8_t> FirmwareDevice::Serve(const std::vector<std::uint8_t>& frame, std::uint32_t& extraMs)
{
    if (!WellFormed(frame)) return ErrorReply("FRAME ERROR");
    switch (frame[1]) {
    case 'A': return ServeHeader(frame);
    case 'B': return ServeData(frame);
    case 'C': return ServeEnd(frame, extraMs);
    default: return ErrorReply("FRAME ERROR");
    }
}

std::vector<std::uint8_t> FirmwareDevice::ServeHeader(const std::vector<std::uint8_t>& frame)
{
    if (frame.size() != kHeaderLength) return ErrorReply("FRAME ERROR");
    const std::uint8_t id = frame[2];
    const std::uint8_t area = frame[3];
    const std::uint32_t length = BigEndian(frame, 4);
    const std::uint32_t address = BigEndian(frame, 8);
    // The session is closed before any check, so a refused header leaves no session for data or
    // end frames to follow.
    session_ = Session::None;
    received_.reset();
    if (id == kVersionCheckId) {
        if (area != 0 || address != 0 || length != kVersionDataLength) return ErrorReply("HEADER ERROR");
        session_ = Session::Version;
    } else {
        const auto module = std::find_if(kFirmwareModules.begin(), kFirmwareModules.end(),
                                         [id](const FirmwareModule& m) { return m.downloadId == id || m.uploadId == id; });
        if (module == kFirmwareModules.end()) return ErrorReply("MODULE ID ERROR");
        // A module header must match the module's area and address and announce an even, non-zero
        // length no larger than kMaxModuleFileBytes.
        if (module->area != area || module->address != address || length == 0 || length % 2 != 0 ||
            length > kMaxModuleFileBytes)
            return ErrorReply("HEADER ERROR");
        // The module's download id opens a download, its upload id an upload.
        session_ = module->downloadId == id ? Session::Download : Session::Upload;
        row_ = static_cast<std::size_t>(module - kFirmwareModules.begin());
    }
    sessionId_ = id;
    length_ = length;
    return Ack('A');
}

std::vector<std::uint8_t> FirmwareDevice::ServeData(const std::vector<std::uint8_t>& frame)
{
    // A download takes one data frame of exactly the announced length; any other frame during a
    // download gets SEQUENCE ERROR below.
    if (session_ == Session::Download && !received_ && frame.size() == length_ + kShortLength) {
        received_.emplace(frame.begin() + 2, frame.end() - 6);
        return Ack('B');
    }
    if (frame.size() != kShortLength || (session_ != Session::Upload && session_ != Session::Version))
        return ErrorReply("SEQUENCE ERROR");
    std::vector<std::uint8_t> reply;
    if (session_ == Session::Version) {
        reply = version_;
    } else {
        const auto& image = images_[row_];
        // The stored image is cut or padded to the announced length; the session stays open, so
        // the read can be repeated.
        reply.assign(image.begin(), image.begin() + static_cast<std::ptrdiff_t>(std::min(image.size(), length_)));
        reply.resize(length_, 0xFF);  // erased flash past the module
    }
    reply.insert(reply.end(), std::begin(kCrLf), std::end(kCrLf));
    return reply;
}

std::vector<std::uint8_t> FirmwareDevice::ServeEnd(const std::vector<std::uint8_t>& frame, std::uint32_t& extraMs)
{
    // The byte after the end frame's letter must be the id of the open session.
    if (session_ == Session::None || frame[2] != sessionId_) return ErrorReply("SEQUENCE ERROR");
    if (session_ == Session::Download) {
        if (!received_) return ErrorReply("SEQUENCE ERROR");
        // The received data replaces the stored image whole, whatever its size, and the flash
        // write time is added to this reply's delay.
        images_[row_] = std::move(*received_);
        extraMs = flashWriteMs_;
    }
    session_ = Session::None;
    received_.reset();
    return Ack('C');
}

}  // namespace qv::sim
