// The firmware tool's look before a frame on a line that does not fall quiet: after the data
// frame's acknowledgement the converter's side of a pseudo-terminal sends start bytes without a
// pause, and the end frame waits until the line has been silent for a second. The flood comes
// at the line's rate (38400 baud) and, in a second run, as fast as the pseudo-terminal takes
// it. The tool runs on the program's event loop and firmware port; the converter's side is a
// thread of this program, which answers each frame with "OK".
//
// Reported:
//   cpu_pct      the tool thread's processor time over the look's wall time. Target at the
//                line's rate: at most 15 % (each byte wakes the tool, as a reply's do).
//   mb_per_cpu_s at full speed, the megabytes of the flood the look took per second of the
//                tool thread's processor time: its work per byte. Target: at least 20.
//   rss_growth_kb the most the process's resident memory grew over its size before the look.
//                Target: at most 2048 kB, whatever the flood's length.
// The program exits with 1 when a target is missed or a step fails.
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/resource.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "context.h"
#include "firmware/firmware_modules.h"
#include "firmware/maint_comm.h"
#include "qt_event_loop.h"
#include "qt_firmware_port.h"
#include "qt_serial_port.h"
#include "targets.h"

namespace {

using namespace qv;
using Clock = std::chrono::steady_clock;

constexpr std::uint8_t kStart = 0x02;
constexpr std::size_t kModuleBytes = 64;
// After the data frame's acknowledgement: within the second of silence that ends its reply and
// the tool's pause of a second before the end frame.
constexpr int kFloodStartMs = 1500;

struct Flood {
    bool fullSpeed;
    int seconds;
};

// Resident memory of the process now, in kilobytes.
long ResidentKb()
{
    long pages = 0, resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(statm);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

double ThreadCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    const auto seconds = [](const timeval& tv) { return double(tv.tv_sec) + double(tv.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The converter's side of the line: acknowledges every frame, floods the line with start bytes
// after the data frame's acknowledgement, and notes the process's peak resident memory while
// it floods.
class FloodingConverter {
public:
    explicit FloodingConverter(Flood flood) : flood_(flood)
    {
        termios raw{};
        cfmakeraw(&raw);
        char name[256] = {};
        if (openpty(&master_, &slave_, name, &raw, nullptr) != 0) throw std::runtime_error("no pseudo-terminal");
        devicePath_ = name;
        fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
        thread_ = std::thread([this] { Serve(); });
    }
    ~FloodingConverter()
    {
        stop_ = true;
        thread_.join();
        close(master_);
        close(slave_);
    }

    const std::string& DevicePath() const { return devicePath_; }
    long PeakResidentKb() const { return peakKb_; }
    std::uint64_t FloodBytes() const { return floodBytes_; }

private:
    void Serve()
    {
        std::vector<std::uint8_t> frame;
        while (!stop_) {
            pollfd in{master_, POLLIN, 0};
            if (poll(&in, 1, 10) <= 0) continue;
            std::uint8_t bytes[4096];
            const ssize_t n = read(master_, bytes, sizeof bytes);
            if (n <= 0) continue;
            frame.insert(frame.end(), bytes, bytes + n);
            // Every frame ends in "Ed" CR LF, and the module holds no such bytes.
            static constexpr std::uint8_t kTrailer[] = {0x45, 0x64, 0x0D, 0x0A};
            if (frame.size() < 8 || !std::equal(std::begin(kTrailer), std::end(kTrailer), frame.end() - 4)) continue;
            const std::uint8_t ack[] = {kStart, frame[1], 'O', 'K', 0x0D, 0x0A};
            WriteAll(ack);
            const bool dataFrame = frame[1] == 'B';
            frame.clear();
            if (dataFrame) FloodTheLine();
        }
    }

    void FloodTheLine()
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(kFloodStartMs));
        const std::vector<std::uint8_t> block(4096, kStart);
        const auto start = Clock::now();
        const auto end = start + std::chrono::seconds(flood_.seconds);
        const double byteUs = platform::kFirmwareLine.ByteTimeUs();
        auto nextSample = start;
        for (auto now = start; now < end && !stop_; now = Clock::now()) {
            if (now >= nextSample) {
                peakKb_ = std::max(peakKb_.load(), ResidentKb());
                nextSample = now + std::chrono::milliseconds(20);
            }
            std::size_t due = block.size();
            if (!flood_.fullSpeed) {
                const double elapsedUs = std::chrono::duration<double, std::micro>(now - start).count();
                due = std::min(block.size(), static_cast<std::size_t>(elapsedUs / byteUs) - floodBytes_);
                if (due == 0) {
                    std::this_thread::sleep_for(std::chrono::microseconds(500));
                    continue;
                }
            }
            const ssize_t n = write(master_, block.data(), due);
            if (n > 0) floodBytes_ += static_cast<std::uint64_t>(n);
            else WaitForRoom();
        }
        peakKb_ = std::max(peakKb_.load(), ResidentKb());
    }

    void WriteAll(std::span<const std::uint8_t> bytes)
    {
        while (!bytes.empty() && !stop_) {
            const ssize_t n = write(master_, bytes.data(), bytes.size());
            if (n > 0) bytes = bytes.subspan(static_cast<std::size_t>(n));
            else WaitForRoom();
        }
    }

    void WaitForRoom()
    {
        pollfd out{master_, POLLOUT, 0};
        poll(&out, 1, 10);
    }

    Flood flood_;
    int master_ = -1;
    int slave_ = -1;  // kept open so the line stays up while the tool's port is closed
    std::string devicePath_;
    std::atomic<bool> stop_ = false;
    std::atomic<long> peakKb_ = 0;
    std::atomic<std::uint64_t> floodBytes_ = 0;
    std::thread thread_;
};

void BM_FloodBeforeTheEndFrame(benchmark::State& state, Flood flood)
{
    FloodingConverter converter(flood);
    platform::QtEventLoop loop;
    platform::QtSerialPort port(loop, [](int) { return std::string(); });
    platform::QtFirmwarePort firmwarePort(loop, [&converter](const std::string&) { return converter.DevicePath(); });
    Context ctx(loop, port);
    ctx.firmwarePort = &firmwarePort;
    ctx.firmware.gMaintPort = "COM1";
    MaintComm comm(ctx);
    const FirmwareModule& module = kFirmwareModules[0];
    ModuleImage image;
    image.data.assign(kModuleBytes, 0x5A);
    image.fileLength = kModuleBytes;
    comm.gMaintMode = MaintMode::Download;
    comm.gMaintDataLength = static_cast<std::int32_t>(kModuleBytes);

    double lookSeconds = 0;
    double cpuSeconds = 0;
    long growthKb = 0;
    for (auto _ : state) {
        if (!comm.SendHeader(module.downloadId, module.area, module.address) || !comm.SendDataFrame(image)) {
            state.SkipWithError("the header or the data frame was not acknowledged");
            return;
        }
        // The tool's pause before the end frame; the flood has begun by its end.
        std::this_thread::sleep_for(std::chrono::milliseconds(1000));
        const long residentBefore = ResidentKb();
        const double cpuStart = ThreadCpuSeconds();
        const auto start = Clock::now();
        const bool ended = comm.SendEnd(module.downloadId);
        lookSeconds = std::chrono::duration<double>(Clock::now() - start).count();
        cpuSeconds = ThreadCpuSeconds() - cpuStart;
        growthKb = std::max(0L, std::max(converter.PeakResidentKb(), ResidentKb()) - residentBefore);
        if (!ended) {
            state.SkipWithError("the end frame was not acknowledged after the flood");
            return;
        }
    }
    const double floodMb = double(converter.FloodBytes()) / 1e6;
    state.counters["flood_mb"] = floodMb;
    state.counters["look_s"] = lookSeconds;
    if (flood.fullSpeed)
        bench::Record(state, "mb_per_cpu_s", floodMb / cpuSeconds, bench::AtLeast(20));
    else
        bench::Record(state, "cpu_pct", 100.0 * cpuSeconds / lookSeconds, bench::AtMost(15));
    bench::Record(state, "rss_growth_kb", double(growthKb), bench::AtMost(2048));
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RegisterBenchmark("Start_bytes_at_38400_baud_for_60_s", BM_FloodBeforeTheEndFrame, Flood{false, 60})
        ->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Start_bytes_at_full_speed_for_20_s", BM_FloodBeforeTheEndFrame, Flood{true, 20})
        ->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
    return bench::RunBenchmarks();
}
