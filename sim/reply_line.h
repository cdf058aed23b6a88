#pragma once
// The register protocol on the converters' side of a serial line, shared by the in-memory port
// and the pseudo-terminal: request frames cut out of the byte stream and answered by the
// converter or the bus of converters on the line, the replies queued byte by byte at the times
// they arrive.

#include <cstdint>
#include <span>

#include "converter.h"
#include "frame_assembler.h"
#include "line_device.h"

namespace qv::sim {

// Has `responder` answer `frame`, a request complete at `completeUs`, and queues the reply on
// `line`: after the reply delay, one byte time apart, behind the bytes already queued.
void QueueReply(Responder& responder, std::span<const std::uint8_t> frame, std::uint64_t completeUs, double byteUs,
                Line& line);

class RegisterLine final : public LineDevice {
public:
    RegisterLine(Responder& responder, double byteUs) : responder_(responder), byteUs_(byteUs), assembler_(byteUs) {}

    void SetByteTime(double byteUs);
    // Forgets a request received in part (the port was opened or closed).
    void Reset() { assembler_ = FrameAssembler(byteUs_); }

    void Receive(std::uint8_t byte, std::uint64_t atUs, Line& line) override;
    void Idle(std::uint64_t nowUs, Line& line) override;
    std::optional<std::uint64_t> IdleDueUs() const override { return assembler_.FlushDueUs(); }

private:
    Responder& responder_;
    double byteUs_;
    FrameAssembler assembler_;
};

}  // namespace qv::sim
