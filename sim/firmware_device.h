#pragma once
// The converter's side of the firmware transfer protocol. It takes header, data, read-request
// and end frames for every module id, keeps the images it was sent (an image replaces the
// stored one at the end frame, when the converter writes its flash memory), answers a read
// request with the stored image and the version check with its version text, and goes wrong
// on demand: error replies, silence, a reply cut short, late, echoed, repeated, behind another
// or followed by a late error, whose start byte may come alone, and the frame handed back again
// ahead of the reply. Its line can echo what the tool sends (SetLineEcho), put noise ahead of
// each frame's echo (SetNoiseAtEachFrame) and a stray start byte after each header's reply
// (SetStrayStartAfterHeader).
//
// Its answers are its own (the tool fixes only what it sends and what it accepts):
//   acknowledgement   by FirmwareAckForm, 02 letter "OK" CR LF at power-up
//   error reply       02 "E" text 0C CR LF
//   read request      the image (the length the header announced; FFh past the stored image)
//                     followed by CR LF; for the version check the 20-byte version text

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "line_device.h"

namespace qv::sim {

// How a converter may acknowledge a good frame; the tool must take each of them.
enum class FirmwareAckForm {
    LetterOk,  // 02 letter "OK" CR LF
    AckByte,   // 02 06 letter checksum CR LF: the checksum of 06h and the letter as in a frame
    PlainOk,   // "OK" CR LF
};

// Bytes sent a while after the last ones before them.
struct LaterBytes {
    std::uint32_t afterMs = 0;
    std::vector<std::uint8_t> bytes;
};

struct FirmwareFault {
    std::optional<std::vector<std::uint8_t>> reply;  // these bytes instead of the answer
    bool silent = false;                   // no reply at all
    bool echo = false;                     // the frame comes back as sent (a looped-back line)
    int keepBytes = 0;                     // > 0: only this many bytes are sent
    int dropBytes = 0;                     // the last bytes that are not sent
    std::uint32_t lateMs = 0;              // added to the reply delay
    int pauseAfter = 0;                    // > 0: the line falls silent after this many bytes
    std::uint32_t pauseMs = 0;             // for this long
    std::vector<std::uint8_t> ahead;       // sent just before the reply
    std::optional<std::uint32_t> againMs;  // the reply comes once more, this long after its end
    std::vector<LaterBytes> later;         // sent after the answer (its repetition included)
    int copies = 0;                        // the line hands the frame back this many more times
    std::vector<std::uint8_t> betweenCopies;  // ahead of each of those copies

    // The same, with the line handing the frame back `times` more times as soon as it is through,
    // `between` ahead of each copy: two echoing devices, or an adapter handing over a copy it held.
    FirmwareFault HandedBack(int times, std::vector<std::uint8_t> between = {}) const
    {
        FirmwareFault f = *this;
        f.copies = times;
        f.betweenCopies = std::move(between);
        return f;
    }

    // An error reply: 02 "E" text 0C CR LF.
    static FirmwareFault Error(const std::string& text)
    {
        const std::string bytes = "\x02" "E" + text + "\x0C\r\n";
        return Instead({bytes.begin(), bytes.end()});
    }
    static FirmwareFault Instead(std::vector<std::uint8_t> bytes)
    {
        FirmwareFault f;
        f.reply = std::move(bytes);
        return f;
    }
    // An error reply, then the answer.
    static FirmwareFault ErrorAhead(const std::string& text)
    {
        FirmwareFault f;
        f.ahead = *Error(text).reply;
        return f;
    }
    // The answer, and the same again `ms` after its last byte.
    static FirmwareFault Again(std::uint32_t ms)
    {
        FirmwareFault f;
        f.againMs = ms;
        return f;
    }
    // The answer, and an error reply `ms` after its last byte; set againMs as well and it comes
    // after the repetition.
    static FirmwareFault ErrorAfter(const std::string& text, std::uint32_t ms)
    {
        FirmwareFault f;
        f.later = {{ms, *Error(text).reply}};
        return f;
    }
    // The same, with the error reply's start byte alone `ms` after the answer and its rest
    // `restMs` after that.
    static FirmwareFault SplitErrorAfter(const std::string& text, std::uint32_t ms, std::uint32_t restMs)
    {
        FirmwareFault f;
        const auto error = *Error(text).reply;
        f.later = {{ms, {error.front()}}, {restMs, {error.begin() + 1, error.end()}}};
        return f;
    }
    static FirmwareFault Silence() { FirmwareFault f; f.silent = true; return f; }
    static FirmwareFault Echo() { FirmwareFault f; f.echo = true; return f; }
    static FirmwareFault Keep(int bytes) { FirmwareFault f; f.keepBytes = bytes; return f; }
    static FirmwareFault Drop(int bytes) { FirmwareFault f; f.dropBytes = bytes; return f; }
    static FirmwareFault Late(std::uint32_t ms) { FirmwareFault f; f.lateMs = ms; return f; }
    static FirmwareFault Pause(int after, std::uint32_t ms)
    {
        FirmwareFault f;
        f.pauseAfter = after;
        f.pauseMs = ms;
        return f;
    }
};

class FirmwareDevice final : public LineDevice {
public:
    // One byte at 38400,N,8,1, the firmware line.
    static constexpr double kByteUs = 10e6 / 38400;

    explicit FirmwareDevice(double byteUs = kByteUs);

    // The image of module row 0 to 3 as the converter holds it; at power-up a few kilobytes
    // that carry the module's identification code.
    const std::vector<std::uint8_t>& Image(std::size_t row) const { return images_.at(row); }
    void SetImage(std::size_t row, std::vector<std::uint8_t> image) { images_.at(row) = std::move(image); }
    // The version check's answer, sent as its first 20 bytes (padded with blanks).
    void SetVersionText(const std::string& text);

    std::uint32_t ReplyDelayMs() const { return replyDelayMs_; }
    void SetReplyDelayMs(std::uint32_t ms) { replyDelayMs_ = ms; }
    void SetAckForm(FirmwareAckForm form) { ackForm_ = form; }
    // A line that echoes: every byte the tool sends comes back to it as sent, when it has gone
    // out, ahead of the converter's answer (unlike FirmwareFault::Echo, which is the answer).
    void SetLineEcho(bool echo) { lineEcho_ = echo; }
    // Bytes that come onto the line as each frame starts to arrive, as a transmitter switching
    // on puts them: ahead of the frame's echo on a line that echoes, ahead of the reply on one
    // that does not.
    void SetNoiseAtEachFrame(std::vector<std::uint8_t> noise) { frameNoise_ = std::move(noise); }
    // A lone start byte 1.5 s after each header's reply and whatever follows it (a repetition,
    // later bytes), as line noise puts one ahead of the next frame.
    void SetStrayStartAfterHeader(bool stray) { strayStartAfterHeader_ = stray; }
    // How long writing the flash memory delays the reply to a download's end frame.
    void SetFlashWriteMs(std::uint32_t ms) { flashWriteMs_ = ms; }

    // The next `times` replies go wrong this way.
    void FailNext(const FirmwareFault& fault, int times = 1);
    void FailAlways(const FirmwareFault& fault) { alwaysFault_ = fault; }
    void ClearFaults();

    // Every frame received, in order, as received (a frame cut short by silence included).
    const std::vector<std::vector<std::uint8_t>>& Frames() const { return frames_; }
    void ClearFrames() { frames_.clear(); }
    // The reply to the last frame answered as it went onto the line: bytes ahead of it, its rest
    // after a pause within it (FirmwareFault::pauseAfter) and later bytes that follow it straight
    // on included; not the echo, the noise at the frame, a repetition, nor later bytes that come
    // after a pause. Empty when the frame was not answered.
    const std::vector<std::uint8_t>& LastReply() const { return lastReply_; }

    void Receive(std::uint8_t byte, std::uint64_t atUs, Line& line) override;
    void Idle(std::uint64_t nowUs, Line& line) override;
    std::optional<std::uint64_t> IdleDueUs() const override;

private:
    enum class Session { None, Download, Upload, Version };

    std::optional<std::size_t> ExpectedLength() const;
    void Answer(std::uint64_t completeUs, Line& line);
    // A fault's repetition of the reply and its later bytes.
    void QueueAfterReply(const FirmwareFault& fault, const std::vector<std::uint8_t>& reply, std::uint64_t startUs,
                         Line& line);
    // The reply to the frame just received and the extra time it takes.
    std::vector<std::uint8_t> Serve(const std::vector<std::uint8_t>& frame, std::uint32_t& extraMs);
    std::vector<std::uint8_t> ServeHeader(const std::vector<std::uint8_t>& frame);
    std::vector<std::uint8_t> ServeData(const std::vector<std::uint8_t>& frame);
    std::vector<std::uint8_t> ServeEnd(const std::vector<std::uint8_t>& frame, std::uint32_t& extraMs);
    std::vector<std::uint8_t> Ack(std::uint8_t letter) const;
    std::optional<FirmwareFault> TakeFault();

    double byteUs_;
    std::uint32_t replyDelayMs_ = 5;
    std::uint32_t flashWriteMs_ = 0;
    FirmwareAckForm ackForm_ = FirmwareAckForm::LetterOk;
    bool lineEcho_ = false;
    bool strayStartAfterHeader_ = false;
    std::vector<std::uint8_t> frameNoise_;
    std::vector<std::uint8_t> lastReply_;
    std::array<std::vector<std::uint8_t>, 4> images_;
    std::vector<std::uint8_t> version_;
    std::deque<FirmwareFault> nextFaults_;
    std::optional<FirmwareFault> alwaysFault_;
    std::vector<std::vector<std::uint8_t>> frames_;

    std::vector<std::uint8_t> partial_;  // the frame being received
    std::uint64_t lastUs_ = 0;
    Session session_ = Session::None;
    std::uint8_t sessionId_ = 0;
    std::size_t row_ = 0;
    std::size_t length_ = 0;               // the data length of the last header
    std::optional<std::vector<std::uint8_t>> received_;  // a download's data, until its end frame
};

}  // namespace qv::sim
