// The transit-time page's collection run against the simulated converter in virtual time: the
// frames of a capture, the history and chart it leaves, every way a capture fails, Stop, the
// ring of 254 captures and the waveform CSV.

#include <gtest/gtest.h>

#include <algorithm>

#include "converter.h"
#include "link/comm_port.h"
#include "support/temp_dir.h"
#include "transit_page_fixture.h"
#include "wave_capture.h"

namespace qv::test {
namespace {

using ui::MsgResult;
constexpr sim::Space kHolding = sim::Space::Holding;

// Reads one word at 0x0114 (276), where the tests store the measurement method. It is the first
// frame of every run that opens the port.
const std::string kMethodRead = "00 03 01 14 00 01";
const std::string kPreRead = "00 04 00 70 00 08";
// Reads one word at 0x0168 (360), the address the write and read hooks below watch. kRelease
// writes 0 to the same word.
const std::string kPoll = "00 03 01 68 00 01";
const std::string kRelease = "00 06 01 68 00 00";
const std::string kEnded = "The display of data was ended ";
const std::string kShowing = "It is display acquisition data ";

// Writes the wave kind to 360. Request(4) gives "00 06 01 68 00 04", so only kinds 0 to 9 fit this
// two-digit form.
std::string Request(int kind) { return "00 06 01 68 00 0" + std::to_string(kind); }

// The 32 block reads of one capture's samples.
Lines BlockReads()
{
    Lines reads;
    static const char* kHex = "0123456789ABCDEF";
    // Block j starts at 192 + 128*j and is written as two hex bytes. Block 0 is "00 04 00 C0 00
    // 40", block 10 (1472) is "00 04 05 C0 00 40", and block 31 (4160) is "00 04 10 40 00 40".
    for (int j = 0; j < 32; ++j) {
        const int address = 192 + 128 * j;
        std::string a = "00 04 ";
        for (int shift : {12, 8}) a += kHex[(address >> shift) & 15];
        a += ' ';
        for (int shift : {4, 0}) a += kHex[(address >> shift) & 15];
        reads.push_back(a + " 00 40");
    }
    return reads;
}

// The parts are concatenated in the order given, so one list of frames can be built capture by
// capture.
Lines Join(std::initializer_list<Lines> parts)
{
    Lines all;
    for (const Lines& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The expected samples of a capture are what the simulator generates for that kind and capture
// number. A test can therefore name the exact capture it expects in each history slot.
WaveSamples Wave(WaveKind kind, int capture)
{
    const auto wave = sim::SimulatedWave(kind, capture);
    WaveSamples samples{};
    std::copy(wave.begin(), wave.end(), samples.begin());
    return samples;
}

class CollectionRunTest : public TransitPageTest {
protected:
    CollectionRunTest()
    {
        // A read is refused with code 0x02 only when the converter's capture counter equals
        // failCapture_ and the read starts at the chosen block. For FailBlockOf(2, 10), that is
        // the read at 1472 during the second capture. Every other read gets nullopt and is served
        // normally.
        sim.converter.OnRead(sim::Space::Input, 192, 4096, [this](sim::Converter&, sim::Space, std::uint16_t start, std::uint32_t) {
            const bool failing = sim.behaviours.capture->captures == failCapture_ && start == 192 + 128 * failBlock_;
            return failing ? std::optional<std::uint8_t>(0x02) : std::nullopt;
        });
    }
    Form11& OpenOnWaveTab()
    {
        Form11& page = Open();
        EXPECT_TRUE(page.SSTab1.UserSelectTab(1));
        return page;
    }
    // Refuses the sample block `block` of the converter's capture `capture` every time.
    void FailBlockOf(int capture, int block)
    {
        failCapture_ = capture;
        failBlock_ = block;
    }

private:
    int failCapture_ = 0;
    int failBlock_ = 0;
};

TEST_F(CollectionRunTest, CapturesOfEachKindUntilStopped)
{
    struct Case {
        ui::OptionButton Form11::*option;
        WaveKind kind;
        std::int16_t method;
        bool preRead;
        double line;  // the trigger level: half the peak
        const char* started;
    };
    const Case cases[] = {
        {&Form11::ForwardReceiveOption, WaveKind::ForwardReceived, 0, true, 3000, "U:RECEIVED DATA"},
        {&Form11::ReverseReceiveOption, WaveKind::ReverseReceived, 1, false, 0, "D:RECEIVED DATA"},
        {&Form11::ReverseReceiveOption, WaveKind::ReverseReceived, 0, true, 2950, "D:RECEIVED DATA"},
        {&Form11::ForwardFilterOption, WaveKind::ForwardFilter, 1, true, 300000, "U:FILTER"},
        {&Form11::ReverseFilterOption, WaveKind::ReverseFilter, 2, true, 285000, "D:FILTER"},
        {&Form11::CorrelationCalOption, WaveKind::Correlation, 0, false, 0, "CORRELATION"},
    };
    // Stop is arranged for the third capture of each case. That capture still completes, as the
    // three frame sets and the count of 3 below show.
    StopDuringCapture(3);
    // One hook for all cases (hooks stay for the converter's life), looking at the page open now:
    // each case's page is gone once it is closed.
    Form11* running = nullptr;
    bool lockedDuringRun = false;
    // The hook runs on every poll and records the page's lock state each time. The flag therefore
    // holds the state seen at the last poll. The empty optional lets the poll be answered
    // normally.
    sim.converter.OnRead(kHolding, 360, 2, [&](sim::Converter&, sim::Space, std::uint16_t, std::uint32_t) {
        const Form11& page = *running;
        lockedDuringRun = !page.ProfileStartButton.Enabled() && page.ProfileStopButton.Enabled() &&
                          !page.Frame2.Enabled() && !page.Frame19.Enabled() && !page.ReadInfButton.Enabled() &&
                          cx.monitor.gMeasureRunning != 0 && cx.app.gBusy != 0 && !page.CloseCommand();
        return std::optional<std::uint8_t>();
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.started);
        // Resets the counter so that each case's history holds captures 1 to 3 of its kind.
        sim.behaviours.capture->captures = 0;
        sim.converter.SetWord(kHolding, 276, static_cast<std::uint16_t>(c.method));
        Form11& page = OpenOnWaveTab();
        ASSERT_TRUE((page.*c.option).UserClick());
        running = &page;
        lockedDuringRun = false;
        // Discards the frames sent while opening the page and choosing the kind, and the status
        // lines recorded so far, so only the run is compared.
        Sent();
        recorder.lines.clear();

        ASSERT_TRUE(page.ProfileStartButton.UserClick());

        const int kind = static_cast<int>(c.kind);
        // One capture is: an optional pre-read, the request for its kind, two polls and the 32
        // block reads. A run reads the method once, repeats the capture three times and ends with
        // one release.
        const Lines one = Join({c.preRead ? Lines{kPreRead} : Lines{}, {Request(kind), kPoll, kPoll}, BlockReads()});
        EXPECT_EQ(Sent(), Join({{kMethodRead}, one, one, one, {kRelease}}));
        EXPECT_TRUE(lockedDuringRun);
        const WaveHistory& history = page.History();
        EXPECT_EQ(history.Count(), 3);
        // After three stores the index points at slot 3, the next slot to be written.
        EXPECT_EQ(history.HistoryIndex(), 3);
        EXPECT_TRUE(history.HistoryFilled());
        for (int slot = 0; slot < 3; ++slot) EXPECT_EQ(history.HistorySamples(slot), Wave(c.kind, slot + 1)) << slot;
        EXPECT_LT(platform::DateTimeText(*history.HistoryTime(0)), platform::DateTimeText(*history.HistoryTime(2)));
        EXPECT_EQ(page.RunKind(), std::to_string(kind));
        // Chart point 301, counted from 1, equals sample 300 of capture 3, so the chart shows the
        // latest capture.
        EXPECT_EQ(page.DeltaChart2D1.Y(1, 301), Wave(c.kind, 3)[300]);
        EXPECT_DOUBLE_EQ(page.DeltaChart2D1.Markers()[0].value, c.line);
        EXPECT_EQ(page.MeasureMethodCombo.ListIndex(), c.method);
        EXPECT_EQ(recorder.lines, (Lines{std::string(c.started) + " The display of data was started", kShowing, kEnded}));
        EXPECT_TRUE(page.ProfileStartButton.Enabled());
        EXPECT_FALSE(page.ProfileStopButton.Enabled());
        EXPECT_TRUE(page.Frame2.Enabled());
        EXPECT_TRUE(page.CloseCommand());
        EXPECT_EQ(cx.monitor.gMeasureRunning, 0);
        EXPECT_EQ(cx.app.gBusy, 0);
        ASSERT_TRUE(page.UserClose());
    }
}

TEST_F(CollectionRunTest, AFilterKindChosenUnderMethodOneIsCollectedAsChosen)
{
    Form11& page = OpenOnWaveTab();
    ASSERT_TRUE(page.ReverseFilterOption.UserClick());
    // With Stop set for the first capture, one capture is made and stored in slot 0.
    StopDuringCapture(1);
    ASSERT_TRUE(page.ProfileStartButton.UserClick());
    // The run keeps kind 4, the reverse filter that was chosen, even though after the method read
    // the option shows forward-receive and the reverse-filter option is disabled.
    EXPECT_EQ(page.RunKind(), "4");
    EXPECT_TRUE(page.ForwardReceiveOption.Value());  // method 1 moved the choice
    EXPECT_FALSE(page.ReverseFilterOption.Enabled());
    EXPECT_EQ(page.History().HistorySamples(0), Wave(WaveKind::ReverseFilter, 1));
}

TEST_F(CollectionRunTest, ABlockThatCannotBeReadLeavesTheHistoryAsItWas)
{
    struct Case {
        const char* what;
        bool stopDuringIt;
        bool releaseRefused;
        int stored;  // captures in the history at the end
    };
    const Case cases[] = {
        {"released, the run goes on", false, false, 2},
        {"released, but Stop was pressed", true, false, 1},
        {"the release is refused", false, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sim.behaviours.capture->captures = 0;
        Form11& page = OpenOnWaveTab();
        FailBlockOf(2, 10);
        // Stopping during capture 2 ends the run at the broken capture; otherwise capture 3
        // follows it.
        StopDuringCapture(c.stopDuringIt ? 2 : 3);
        bool refuseRelease = c.releaseRefused;
        // Only the release (two zero bytes written to 360) is altered, and only while
        // refuseRelease is set.
        sim.converter.OnWrite(360, 2, [&](sim::Converter& conv, std::uint16_t, std::span<const std::uint8_t> data) {
            if (refuseRelease && data[0] == 0 && data[1] == 0) conv.EchoInstead(20);
            return std::optional<std::uint8_t>();
        });
        Sent();

        ASSERT_TRUE(page.ProfileStartButton.UserClick());

        const Lines sent = Sent();
        const std::string failing = "00 04 05 C0 00 40";  // block 10 of capture 2
        // Block 10 is read once by capture 1, four times by the failing capture 2, and once more
        // only when capture 3 runs. That gives 6 frames when two captures are stored and 5
        // otherwise.
        ASSERT_EQ(std::count(sent.begin(), sent.end(), failing), 1 + 4 + (c.stored == 2 ? 1 : 0));
        // Its four tries, then the release.
        const Lines failedThenReleased = {failing, failing, failing, failing, kRelease};
        // The four tries and the release must be adjacent in this order, so the release comes
        // straight after the last failed try.
        EXPECT_NE(std::search(sent.begin(), sent.end(), failedThenReleased.begin(), failedThenReleased.end()), sent.end());
        const WaveHistory& history = page.History();
        EXPECT_EQ(history.Count(), c.stored);
        EXPECT_EQ(history.HistorySamples(0), Wave(WaveKind::ForwardReceived, 1));
        // Nothing of the broken capture reached the history or the chart.
        EXPECT_EQ(history.HistorySamples(1), c.stored == 2 ? Wave(WaveKind::ForwardReceived, 3) : WaveSamples{});
        EXPECT_EQ(page.DeltaChart2D1.Y(1, 301), Wave(WaveKind::ForwardReceived, c.stored == 2 ? 3 : 1)[300]);
        EXPECT_EQ(history.HistoryIndex(), c.stored);
        ASSERT_TRUE(page.UserClose());
        refuseRelease = false;
    }
}

TEST_F(CollectionRunTest, EveryFailingCaptureEndsTheRunWithItsReason)
{
    struct Case {
        const char* what;
        std::function<void(sim::SimContext&)> quirk;
        Lines sent;  // after the method read
        std::string endStatus;
    };
    const Case cases[] = {
        {"refused", [](sim::SimContext& s) { s.behaviours.capture->refuses = true; }, {kPreRead, Request(1)},
         kEnded + "[NO RESPONSE ERROR]"},
        {"abandoned", [](sim::SimContext& s) { s.behaviours.capture->abandons = true; }, {kPreRead, Request(1), kPoll},
         kEnded + "[NO RESPONSE ERROR]"},
        {"pre-read fails",
         [](sim::SimContext& s) {
             // The flag lives in a shared pointer because the hook outlives this lambda. The first
             // method read after the hook is installed arms four silent replies, which the four
             // pre-read tries meet. Clearing the flag leaves later method reads untouched.
             auto armed = std::make_shared<bool>(true);  // the tries after the method read
             s.converter.OnRead(kHolding, 276, 2, [armed](sim::Converter& c, sim::Space, std::uint16_t, std::uint32_t) {
                 if (*armed) c.FailNext(sim::Fault::Silence(), 4);
                 *armed = false;
                 return std::optional<std::uint8_t>();
             });
         },
         {kPreRead, kPreRead, kPreRead, kPreRead}, kEnded + "[NO RESPONSE ERROR]"},
        {"request fails",
         [](sim::SimContext& s) {
             // Every write to 360 is refused with code 0x02. Four tries of the request give the
             // ADDRESS ERROR(02H) status.
             s.converter.OnWrite(360, 2, [](sim::Converter&, std::uint16_t, std::span<const std::uint8_t>) {
                 return std::optional<std::uint8_t>(0x02);
             });
         },
         {kPreRead, Request(1), Request(1), Request(1), Request(1)}, kEnded + "[ADDRESS ERROR(02H)]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The refusing write hook of the last case stays: it is the last.
        Form11& page = OpenOnWaveTab();
        c.quirk(sim);
        Sent();
        recorder.lines.clear();
        ASSERT_TRUE(page.ProfileStartButton.UserClick());
        EXPECT_EQ(Sent(), Join({{kMethodRead}, c.sent}));
        EXPECT_EQ(PageStatus(), c.endStatus);
        EXPECT_FALSE(page.History().HistoryFilled());
        EXPECT_EQ(cx.app.gBusy, 0);
        ASSERT_TRUE(page.UserClose());
        // These flags stay on the shared behaviour, so they are cleared before the next case.
        sim.behaviours.capture->refuses = false;
        sim.behaviours.capture->abandons = false;
    }
}

TEST_F(CollectionRunTest, APendingCaptureIsReleasedWhenTheRunEnds)
{
    Form11& page = OpenOnWaveTab();
    // Never complete: 200 polls, then the run ends and withdraws the request.
    sim.behaviours.capture->neverCompletes = true;
    Sent();
    recorder.lines.clear();
    ASSERT_TRUE(page.ProfileStartButton.UserClick());
    const Lines sent = Sent();
    // The run gives up after exactly 200 polls and then sends the release as its last frame.
    EXPECT_EQ(std::count(sent.begin(), sent.end(), kPoll), 200);
    EXPECT_EQ(sent.back(), kRelease);
    EXPECT_EQ(recorder.lines, (Lines{"U:RECEIVED DATA The display of data was started", kEnded}));

    // Stop pressed while it polls: that capture ends after its current poll.
    sim.loop.Post(1000, [&] { EXPECT_TRUE(page.ProfileStopButton.UserClick()); });
    ASSERT_TRUE(page.ProfileStartButton.UserClick());
    const Lines stopped = Sent();
    const auto polls = std::count(stopped.begin(), stopped.end(), kPoll);
    EXPECT_GT(polls, 5);
    EXPECT_LT(polls, 25);
    EXPECT_EQ(stopped.back(), kRelease);

    // A poll that fails: the request is still pending, so it is released too.
    sim.behaviours.capture->neverCompletes = false;
    bool failed = false;  // the poll after the first of the third run fails all its tries
    sim.converter.OnRead(kHolding, 360, 2, [&](sim::Converter& c, sim::Space, std::uint16_t, std::uint32_t) {
        // The two earlier runs made one request each, so the count is 3 only in this run. The
        // first poll of this run arms four CRC faults, which its next four polls meet: five polls
        // in all, then the release. The failed flag keeps the faults from being armed again.
        if (sim.behaviours.capture->requests == 3 && !failed) c.FailNext(sim::Fault::CorruptCrc(), 4);
        failed = sim.behaviours.capture->requests == 3;
        return std::optional<std::uint8_t>();
    });
    recorder.lines.clear();
    ASSERT_TRUE(page.ProfileStartButton.UserClick());
    EXPECT_EQ(Sent(), (Lines{kMethodRead, kPreRead, Request(1), kPoll, kPoll, kPoll, kPoll, kPoll, kRelease}));
    EXPECT_EQ(recorder.lines, (Lines{"U:RECEIVED DATA The display of data was started", kEnded + "[CRC ERROR]", kEnded}));
}

TEST_F(CollectionRunTest, TheRunNeedsThePortAndTheMethod)
{
    Form11& page = OpenOnWaveTab();
    // The method word reads FFFFh: no capture, no box.
    sim.converter.SetWord(kHolding, 276, 0xFFFF);
    Sent();
    ASSERT_TRUE(page.ProfileStartButton.UserClick());
    EXPECT_EQ(Sent(), Lines{kMethodRead});
    EXPECT_TRUE(cx.script.Shown().empty());
    EXPECT_EQ(PageStatus(), kEnded);

    // The method cannot be read.
    sim.converter.FailNext(sim::Fault::Silence(), 4);
    cx.script.AnswerMessage(MsgResult::Ok);
    recorder.lines.clear();
    ASSERT_TRUE(page.ProfileStartButton.UserClick());
    EXPECT_EQ(cx.script.Messages(), Lines{"The error occurred at the time of communication"});
    EXPECT_EQ(cx.script.Shown()[0].style.icon, ui::MsgIcon::Critical);
    EXPECT_EQ(recorder.lines, (Lines{"The error occurred at the time of communication", kEnded + "[NO RESPONSE ERROR]"}));
    EXPECT_EQ(cx.monitor.gStopRequest, 1);

    // The port does not open: nothing is sent.
    ClosePort(cx.link);
    cx.link.state.gPort = "0";
    Sent();
    cx.script.Reset();
    cx.script.AnswerMessage(MsgResult::Ok);
    ASSERT_TRUE(page.ProfileStartButton.UserClick());
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(cx.script.Messages(), Lines{"The error occurred at the time of communication"});
    EXPECT_EQ(cx.monitor.gMeasureRunning, 0);
    EXPECT_EQ(cx.app.gBusy, 0);
}

TEST_F(CollectionRunTest, TheHistoryKeepsTheLast254Captures)
{
    sim.behaviours.capture->captureMs = 10;
    Form11& page = OpenOnWaveTab();
    // Captures of 10 ms and Stop at the 300th give 300 captures in a ring of 254 slots. The last
    // 46 captures (255 to 300) overwrite slots 0 to 45, and index 46 is the next slot to write.
    StopDuringCapture(300);
    ASSERT_TRUE(page.ProfileStartButton.UserClick());
    const WaveHistory& history = page.History();
    EXPECT_EQ(history.Count(), 254);
    // Slot 254 is past the end of the ring, so it has no time.
    EXPECT_FALSE(history.HistoryTime(254).has_value());
    EXPECT_EQ(history.HistoryIndex(), 46);
    for (int slot = 0; slot < 254; ++slot) {
        // For example, slot 45 holds capture 300 and slot 46 holds capture 47, the oldest one
        // kept.
        const int capture = slot < 46 ? slot + 255 : slot + 1;
        ASSERT_EQ(history.HistorySamples(slot), Wave(WaveKind::ForwardReceived, capture)) << slot;
    }

    // The next run starts from an empty history; stopped before its first capture completes,
    // it has nothing to export.
    sim.behaviours.capture->neverCompletes = true;
    sim.loop.Post(500, [&] { EXPECT_TRUE(page.ProfileStopButton.UserClick()); });
    ASSERT_TRUE(page.ProfileStartButton.UserClick());
    EXPECT_EQ(history.Count(), 0);
    EXPECT_EQ(history.HistorySamples(5), WaveSamples{});
    cx.script.AnswerMessage(MsgResult::Ok);
    ASSERT_TRUE(page.ProfileSaveButton.UserClick());
    EXPECT_EQ(cx.script.Messages(), Lines{"Since there is no measurement data, it cannot save"});
    EXPECT_EQ(cx.script.Shown()[0].style.icon, ui::MsgIcon::Critical);
}

TEST_F(CollectionRunTest, ExportsTheHistoryAsTheWaveformCsv)
{
    TempDir dir;
    Form11& page = OpenOnWaveTab();
    ASSERT_TRUE(page.CorrelationCalOption.UserClick());
    StopDuringCapture(2);
    ASSERT_TRUE(page.ProfileStartButton.UserClick());
    const std::string path = dir.File("wave");  // no extension added
    cx.script.AnswerFile(path);

    ASSERT_TRUE(page.ProfileSaveButton.UserClick());

    const WaveHistory& history = page.History();
    // The file starts with a UTF-8 byte order mark, uses CRLF line ends and has one column per
    // stored capture.
    std::string expected = "\xEF\xBB\xBF<Measurement result>,,\r\nMeasurement time," +
                           platform::DateTimeText(*history.HistoryTime(0)) + "," +
                           platform::DateTimeText(*history.HistoryTime(1)) + "\r\nKIND,CORRELATION,CORRELATION\r\n";
    // There are 1024 rows: the first is labelled FIFO COUNTER[1], the rest [2] to [1024]. Each row
    // holds that sample of capture 1 and of capture 2.
    for (int n = 0; n < 1024; ++n)
        expected += (n == 0 ? std::string("FIFO COUNTER[1]") : "[" + std::to_string(n + 1) + "]") + "," +
                    std::to_string(Wave(WaveKind::Correlation, 1)[n]) + "," +
                    std::to_string(Wave(WaveKind::Correlation, 2)[n]) + "\r\n";
    EXPECT_EQ(ReadFile(path), expected);
    EXPECT_EQ(history.HistoryTime(0)->year, 2026);
    const ui::FileDialogRequest& asked = cx.script.Shown().at(0).file;
    EXPECT_EQ(asked.title, "Specify a saving file name");
    EXPECT_EQ(asked.filter, "The measurement data(*.csv)|*.csv|All(*.*)|*.*");
    EXPECT_EQ(asked.flags, ui::kOverwritePrompt);
    EXPECT_EQ(asked.initDir, "");
    EXPECT_EQ(cx.monitor.gLastCsvPath, path);

    // The next dialog opens in that folder. The tool settings file is refused; Cancel and a
    // folder that does not exist leave every file as it was, the latter with its reason.
    cx.app.gIniPath = dir.File("QVN.ini");
    WriteFile(cx.app.gIniPath, "[SYSTEM]\n");
    cx.script.Reset();
    // The settings file written with a "./" in its path is refused as well.
    cx.script.AnswerFile(dir.File("./QVN.ini"));
    cx.script.AnswerMessage(MsgResult::Ok);
    cx.script.CancelFile();
    cx.script.AnswerFile(dir.File("missing/wave.csv"));
    cx.script.AnswerMessage(MsgResult::Ok);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(page.ProfileSaveButton.UserClick());
    // The first dialog opens in the folder of the last CSV and proposes that file's name.
    EXPECT_EQ(cx.script.Shown()[0].file.initDir, dir.Path().string());
    EXPECT_EQ(cx.script.Shown()[0].file.fileName, path);
    const Lines messages = cx.script.Messages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0], "The loader early stage file can not be updated");
    EXPECT_NE(messages[1].find("No such file or directory"), std::string::npos) << messages[1];
    EXPECT_EQ(cx.script.Shown().back().style.icon, ui::MsgIcon::Critical);
    EXPECT_EQ(ReadFile(cx.app.gIniPath), "[SYSTEM]\n");
    // The last path is recorded even though that save failed.
    EXPECT_EQ(cx.monitor.gLastCsvPath, dir.File("missing/wave.csv"));
}

TEST_F(CollectionRunTest, TheMainWindowStaysWhileARunHoldsTheLine)
{
    Form11& page = OpenOnWaveTab();
    bool closed = true;
    sim.loop.Post(300, [&] {
        // Closing the main window is refused while the run holds the line; Stop then ends the run.
        closed = main.UserClose();
        EXPECT_TRUE(page.ProfileStopButton.UserClick());
    });
    ASSERT_TRUE(page.ProfileStartButton.UserClick());
    EXPECT_FALSE(closed);
    EXPECT_NE(cx.forms.IfLoaded<MDIForm1>(), nullptr);

    // A run that ends when the main window is gone all the same ends the program.
    sim.loop.Post(300, [&] {
        // With the application marked as no longer alive, the run's end unloads every window.
        cx.app.gAppAlive = 0;
        EXPECT_TRUE(page.ProfileStopButton.UserClick());
    });
    ASSERT_TRUE(page.ProfileStartButton.UserClick());
    EXPECT_TRUE(cx.windows.LoadedForms().empty());
}

}  // namespace
}  // namespace qv::test
