// The verification window opened from the system page: its texts in both languages, the data
// kind it preselects, the system page's buttons, and verification runs against the simulated
// converter: whole runs of every data kind into one workbook, the overwrite question, a port
// that will not open, failed reads answered both ways, CANCEL and a refused close.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "desktop/ui_lock.h"
#include "platform/csv.h"
#include "report_window_rig.h"
#include "verification/report_workbook.h"
#include "verification/verification_csv.h"
#include "verification/verification_window.h"
#include "verification_frames.h"
#include "version_registers.h"

namespace qv {
namespace {

using Lines = std::vector<std::string>;
using ui::MsgResult;

// The closing message every finished run shows, even one the user declined at the overwrite
// question or that failed at the port; only a CANCEL and a cancelled workbook choice end without
// it.
constexpr const char* kComplete = "Process is complete";

// Drives the window through the system page with scripted answers; `cx`, `sim`, `system`, `wait`,
// `reports`, `Sent`, `RefuseRead` and `CancelDuringRead` are used from the base fixture.
class VerificationWindowTest : public test::ReportWindowTest {
protected:
    // Clicks the system page's button and takes the loaded window; a second call on an open window
    // gives back the same object, as the disabled-button test checks.
    frmVerification& Open()
    {
        EXPECT_TRUE(system.cmdVeri.UserClick());
        return *cx.forms.IfLoaded<frmVerification>();
    }
    // Chooses the workbook and presses EXECUTE, giving `answers` to the message boxes.
    void Execute(frmVerification& window, const std::vector<MsgResult>& answers = {MsgResult::Ok})
    {
        // Clears the answers and messages of any earlier run. Answers are queued in the order they
        // will be asked: the workbook file first, then each message box in turn.
        cx.script.Reset();
        cx.script.AnswerFile(Workbook());
        for (const MsgResult answer : answers) cx.script.AnswerMessage(answer);
        // Drains the requests of earlier runs so the next `Sent()` holds only this run's frames;
        // `wait` is reset for the same reason.
        Sent();
        wait = {};
        EXPECT_TRUE(window.cmdOK.UserClick());
        // Every queued answer must be used: a run that asked fewer questions than scripted fails
        // here.
        EXPECT_EQ(cx.script.PendingAnswers(), 0u);
    }
    std::string Workbook() const { return reports.File("report.xlsx"); }
    // Each data kind has its own record, named after the kind, in a CSVDATA folder beside the
    // workbook.
    std::string Record(int kind) const
    {
        return reports.File("CSVDATA/" + std::string(DataKindName(kind)) + ".csv");
    }
    // The run left everything usable again.
    void ExpectReleased(const frmVerification& window)
    {
        EXPECT_EQ(cx.app.gBusy, 0);
        EXPECT_EQ(cx.forms.IfLoaded<frmWait>(), nullptr);
        EXPECT_EQ(cx.windows.Pointer(), ui::MousePointer::Default);
        EXPECT_TRUE(window.cmdOK.Enabled());
        EXPECT_TRUE(window.Frame1.Enabled());
        EXPECT_TRUE(window.CloseCommand());
        EXPECT_FALSE(system.cmdVeriCsv.Enabled());
    }
    // Fails the test if the workbook cannot be checked; the flags start at zero so a failed check
    // shows no kind held.
    DataKindFlags Held()
    {
        DataKindFlags held{};
        EXPECT_TRUE(CheckWorkbookDataKinds(cx, Workbook(), held));
        return held;
    }

};

TEST_F(VerificationWindowTest, TextsAndFontsInBothLanguages)
{
    struct Case {
        int offset;
        // Both cases list these eight texts in the same order, so one comparison covers caption,
        // labels, options and button.
        Lines texts;  // caption, heading 1, the four kinds, heading 2, button
    };
    const Case cases[] = {
        {5000,
         {"KTV -> BENCHMARK & VERIFICATION", "1.Select data", "BENCHMARK", "VERIFICATION1", "VERIFICATION2",
          "VERIFICATION3", "2.Start Verification", "EXECUTE"}},
        {0, {"KTV -> 調整 ・ 点検表", "1.ﾃﾞｰﾀ選択", "納入調整", "点検1", "点検2", "点検3", "2.検証開始", "実行"}},
    };
    for (const Case& c : cases) {
        cx.app.gLangOffset = static_cast<std::int16_t>(c.offset);
        // Offset 5000 gives the English texts and sets the flag; offset 0 gives the Japanese
        // texts.
        cx.app.gLangFlag = c.offset != 0;
        frmVerification& w = Open();
        const Lines shown = {w.Caption(),           w.lblLabel[0].Caption(), w.optData[0].Caption(),
                             w.optData[1].Caption(), w.optData[2].Caption(),  w.optData[3].Caption(),
                             w.lblLabel[2].Caption(), w.cmdOK.Caption()};
        EXPECT_EQ(shown, c.texts);
        const ui::Font bold{.name = "Arial", .size = 12, .bold = true};
        EXPECT_EQ(w.cmdOK.GetFont(), bold);
        EXPECT_EQ(w.optData[3].GetFont(), bold);
        EXPECT_EQ(w.StatusBar1.GetFont(), (ui::Font{.name = "Arial", .size = 9}));
        EXPECT_FALSE(w.txtFileName.Visible());
        EXPECT_FALSE(w.cmdFile.Visible());
        EXPECT_EQ(w.Style().border, ui::BorderStyle::FixedSingle);
        EXPECT_FALSE(w.Style().maxButton);
        // Closing here lets the next case load the window afresh with the new language.
        EXPECT_TRUE(w.UserClose());
    }
}

TEST_F(VerificationWindowTest, TheLastDataKindMadeIsPreselected)
{
    // Only stored values 2 and 3 are kept; 4 is past the last of the four kinds, and a negative,
    // missing, non-numeric or empty value all fall back to kind 0.
    const std::pair<std::optional<const char*>, int> cases[] = {
        {"2", 2}, {"3", 3}, {"4", 0}, {"-1", 0}, {std::nullopt, 0}, {"abc", 0}, {"", 0}};
    for (const auto& [stored, kind] : cases) {
        platform::IniWriteString(ToolIni(), "VERIFICATION", "DEF_VER_NO",
                                 stored ? std::optional<std::string_view>(*stored) : std::nullopt);
        frmVerification& w = Open();
        EXPECT_TRUE(w.optData[kind].Value()) << stored.value_or("(none)");
        EXPECT_TRUE(w.UserClose());
    }
}

TEST_F(VerificationWindowTest, TheOtherWindowsButtonStaysDisabledWhileTheWindowIsOpen)
{
    frmVerification& w = Open();
    EXPECT_FALSE(system.cmdVeriCsv.Enabled());
    ASSERT_TRUE(w.optData[2].UserClick());

    // Another window's transaction unlocks every button; this one stays off.
    Form_Enable(cx, system, 0);
    Form_Enable(cx, system, 1);
    EXPECT_FALSE(system.cmdVeriCsv.Enabled());
    EXPECT_TRUE(system.cmdVeri.Enabled());

    // Pressing the button again brings the window forward as the user left it.
    EXPECT_EQ(&Open(), &w);
    EXPECT_TRUE(w.optData[2].Value());

    EXPECT_TRUE(w.UserClose());
    EXPECT_TRUE(system.cmdVeriCsv.Enabled());
}

TEST_F(VerificationWindowTest, EachDataKindIsReadAndWrittenIntoOneReport)
{
    frmVerification& w = Open();
    // Expectations build up over all four runs and are checked once at the end, so a later run
    // that lost an earlier kind's date or time fails there.
    test::XlsxExpectations report;  // each kind's run date and time in its column
    for (int kind = 0; kind < kDataKinds; ++kind) {
        SCOPED_TRACE(DataKindName(kind));
        ASSERT_TRUE(w.optData[kind].UserClick());
        Execute(w);
        EXPECT_EQ(Sent(), test::RunFrames());
        EXPECT_EQ(cx.script.Messages(), Lines{kComplete});
        // Benchmark makes the workbook; each other kind updates the one already made.
        EXPECT_EQ(w.StatusBar1.PanelText(1), (kind == Benchmark ? "Making File : " : "Update File : ") + Workbook());
        EXPECT_EQ(wait.captions, (Lines{"Wait ...... DATA READ", "Wait ...... FILE CREATION"}));
        // The progress values are k*100/18 rounded for k = 0 to 18: for example 5*100/18 = 27.8
        // gives 28 and 10*100/18 = 55.6 gives 56.
        EXPECT_EQ(wait.progress, (std::vector<int>{0, 6, 11, 17, 22, 28, 33, 39, 44, 50, 56, 61, 67, 72, 78, 83, 89, 94,
                                                   100}));
        ExpectReleased(w);

        // The workbook holds the kinds made so far, the record reads back as the data set.
        const DataKindFlags held = Held();
        // After kind 2, for example, flags 0, 1 and 2 are set and flag 3 is still 0.
        for (int k = 0; k < kDataKinds; ++k) EXPECT_EQ(held[static_cast<std::size_t>(k)], k <= kind ? 1 : 0);
        EXPECT_TRUE(CheckCsvDataKind(cx, Record(kind), kind));
        VerificationDataSet record;
        ASSERT_TRUE(ReadVerificationCsv(cx, Record(kind), record));
        EXPECT_EQ(record.SoftwareVersion, w.Data().SoftwareVersion);
        EXPECT_EQ(record.SignalPeakUp, "6000");
        EXPECT_EQ(record.WaveDown, w.Data().WaveDown);
        EXPECT_EQ(record.RunDate + " " + record.RunTime, w.Data().RunDate + " " + w.Data().RunTime);
        // The run date is the first ten characters of the current date-time text.
        EXPECT_EQ(platform::DateTimeText(cx.loop.LocalNow()).substr(0, 10), w.Data().RunDate);

        EXPECT_EQ(test::IniValue(ToolIni(), "VERIFICATION", "DEF_VER_NO"), std::to_string(kind));
        EXPECT_EQ(cx.verification.gVerDefVerNo, kind);
        // Kinds 0 to 3 write their date and time in columns O, R, U and X, rows 19 and 20.
        const std::string column(1, "ORUX"[kind]);
        report.Text("Page1", column + "19", w.Data().RunDate);
        report.Text("Page1", column + "20", w.Data().RunTime);
    }
    report.Text("Page1", "H6", sim::kSoftwareVersion);
    // An empty result means every expected cell was found.
    EXPECT_EQ(report.Check(Workbook()), "");
    // Reopened, the window offers the kind made last.
    EXPECT_TRUE(w.UserClose());
    // The loop ended on kind 3, so that is the kind preselected.
    EXPECT_TRUE(Open().optData[Verification3].Value());
}

TEST_F(VerificationWindowTest, AKindTheWorkbookHoldsIsOverwrittenOnlyWhenTheUserAgrees)
{
    frmVerification& w = Open();
    ASSERT_TRUE(w.optData[Verification1].UserClick());
    Execute(w);
    const std::string question =
        "The file specified \"Verification1\" There are data.\r\nDoes it overwrite?";

    // Cancel to the overwrite question sends nothing and writes nothing, but the closing message
    // still comes.
    Execute(w, {MsgResult::Cancel, MsgResult::Ok});
    EXPECT_EQ(cx.script.Messages(), (Lines{question, kComplete}));
    EXPECT_EQ(cx.script.Shown()[1].style.buttons, ui::MsgButtons::OkCancel);
    EXPECT_EQ(cx.script.Shown()[1].style.icon, ui::MsgIcon::Critical);
    EXPECT_EQ(Sent(), Lines{});
    ExpectReleased(w);

    // With the record gone the workbook still holds the kind, so the question is asked again;
    // agreeing runs the whole read and writes a new record.
    std::filesystem::remove(Record(Verification1));
    Execute(w, {MsgResult::Ok, MsgResult::Ok});
    EXPECT_EQ(cx.script.Messages(), (Lines{question, kComplete}));
    EXPECT_EQ(Sent(), test::RunFrames());
    EXPECT_TRUE(std::filesystem::exists(Record(Verification1)));

    // Another kind is made without a question.
    ASSERT_TRUE(w.optData[Verification2].UserClick());
    Execute(w);
    EXPECT_EQ(cx.script.Messages(), Lines{kComplete});
}

TEST_F(VerificationWindowTest, APortThatWillNotOpenEndsTheRunWithTwoMessages)
{
    // The port is closed and refuses to open, so no frame can be sent.
    sim.port.SetPortOpen(false);
    sim.port.FailOpen(platform::kSerialOpenFailed);
    frmVerification& w = Open();
    Execute(w, {MsgResult::Ok, MsgResult::Ok});
    // The communication error shows with a critical icon, then the closing message with an
    // information icon.
    EXPECT_EQ(cx.script.Messages(), (Lines{"The error occurred at the time of communication", kComplete}));
    EXPECT_EQ(cx.script.Shown()[1].style.icon, ui::MsgIcon::Critical);
    EXPECT_EQ(cx.script.Shown()[2].style.icon, ui::MsgIcon::Information);
    EXPECT_EQ(Sent(), Lines{});
    EXPECT_FALSE(std::filesystem::exists(Record(Benchmark)));
    // A run that never read keeps no data kind in the ini file.
    EXPECT_EQ(test::IniValue(ToolIni(), "VERIFICATION", "DEF_VER_NO"), "(none)");
    ExpectReleased(w);
}

TEST_F(VerificationWindowTest, AFailedReadAsksWhetherToGoOn)
{
    RefuseRead(sim::Space::Holding, 0, 15);  // the range
    const std::string prompt = "RANGE:Reading of data was not completed\r\nDoes it continue?";
    frmVerification& w = Open();

    // The refused read is tried four times, as every read is.
    Lines refused = {test::kReadFrames[0]};
    refused.insert(refused.end(), 4, test::kReadFrames[1]);

    // No ends the run at the range step: no record, no workbook flag, no stored kind.
    Execute(w, {MsgResult::No, MsgResult::Ok});
    EXPECT_EQ(cx.script.Messages(), (Lines{prompt, kComplete}));
    EXPECT_EQ(cx.script.Shown()[1].style.buttons, ui::MsgButtons::YesNo);
    EXPECT_EQ(Sent(), refused);
    EXPECT_FALSE(std::filesystem::exists(Record(Benchmark)));
    EXPECT_EQ(Held()[Benchmark], 0);
    EXPECT_EQ(test::IniValue(ToolIni(), "VERIFICATION", "DEF_VER_NO"), "(none)");
    ExpectReleased(w);

    Execute(w, {MsgResult::Yes, MsgResult::Ok});
    EXPECT_EQ(cx.script.Messages(), (Lines{prompt, kComplete}));
    Lines all = test::RunFrames();
    // Yes goes on: the whole run's frames, with three more tries of the range read put in after
    // the first frame, four in all.
    all.insert(all.begin() + 2, 3, test::kReadFrames[1]);
    EXPECT_EQ(Sent(), all);
    EXPECT_EQ(w.Data().RangeKindText, "");
    EXPECT_TRUE(CheckCsvDataKind(cx, Record(Benchmark), Benchmark));
    EXPECT_EQ(test::IniValue(ToolIni(), "VERIFICATION", "DEF_VER_NO"), "0");
}

TEST_F(VerificationWindowTest, AWaveDeclinedReleasesItsCaptureRequest)
{
    // Input address 192 + 128*5 = 832, 64 words, is read by both captures, so the first wave step
    // fails.
    RefuseRead(sim::Space::Input, 192 + 128 * 5, 64);  // a sample block of every capture
    frmVerification& w = Open();
    Execute(w, {MsgResult::No, MsgResult::Ok});
    EXPECT_EQ(cx.script.Messages(), (Lines{"WAVE DATA:Reading of data was not completed\r\nDoes it continue?", kComplete}));
    const Lines sent = Sent();
    ASSERT_FALSE(sent.empty());
    // Declining leaves the capture request withdrawn as the last frame, and the simulated capture
    // back at idle.
    EXPECT_EQ(sent.back(), "00 06 01 68 00 00");
    EXPECT_EQ(sim.behaviours.capture->state, sim::WaveCapture::State::Idle);
    EXPECT_FALSE(std::filesystem::exists(Record(Benchmark)));
    ExpectReleased(w);
}

TEST_F(VerificationWindowTest, AWaveNeverCapturedGetsNoCaptureTime)
{
    sim.behaviours.capture->refuses = true;
    frmVerification& w = Open();
    const std::string prompt = "WAVE DATA:Reading of data was not completed\r\nDoes it continue?";
    // Each of the two wave steps fails and asks once; both are answered Yes, so the run writes a
    // record with no capture times.
    Execute(w, {MsgResult::Yes, MsgResult::Yes, MsgResult::Ok});
    EXPECT_EQ(cx.script.Messages(), (Lines{prompt, prompt, kComplete}));
    EXPECT_FALSE(w.Data().WaveTimeUp);
    EXPECT_FALSE(w.Data().WaveTimeDown);

    const std::string content = test::ReadFile(Record(Benchmark));
    const auto record = platform::TextLines(content);
    // The record has 2106 lines; its two measurement-time lines, at 54 and 1080, keep only the
    // label and an empty field.
    ASSERT_EQ(record.size(), 2106u);
    EXPECT_EQ(record[54], "Measurement time,");
    EXPECT_EQ(record[1080], "Measurement time,");
    VerificationDataSet read;
    ASSERT_TRUE(ReadVerificationCsv(cx, Record(Benchmark), read));
    EXPECT_FALSE(read.WaveTimeUp);
    EXPECT_FALSE(read.WaveTimeDown);

    test::XlsxExpectations report;
    // The graph sheet's time cells stay empty and B5 holds 0.
    report.Empty("GaphData", "B3");
    report.Empty("GaphData", "E3");
    report.Number("GaphData", "B5", 0);
    EXPECT_EQ(report.Check(Workbook()), "");
    EXPECT_EQ(Held()[Benchmark], 1);  // still known as made, so a later run asks first
}

TEST_F(VerificationWindowTest, CancelEndsTheRunAfterTheStepInProgressAndTheWindowStaysOpenMeanwhile)
{
    frmVerification& w = Open();
    // While the pipe read at holding address 210 is in progress the window refuses to close or
    // unload, and EXECUTE and the kind options are locked.
    CancelDuringRead(sim::Space::Holding, 210, [&] {
        EXPECT_FALSE(w.UserClose());
        EXPECT_FALSE(w.Unload());
        EXPECT_FALSE(w.cmdOK.Enabled());
        EXPECT_FALSE(w.optData[1].UserClick());
    });
    Execute(w, {});
    EXPECT_EQ(cx.script.Messages(), Lines{});
    // The run stops after the step in progress: five frames, up to the pipe, and progress 5*100/18
    // rounded to 28.
    EXPECT_EQ(Sent(), Lines(test::kReadFrames.begin(), test::kReadFrames.begin() + 5));  // up to the pipe
    EXPECT_EQ(wait.progress.back(), 28);
    EXPECT_FALSE(std::filesystem::exists(Record(Benchmark)));
    EXPECT_EQ(test::IniValue(ToolIni(), "VERIFICATION", "DEF_VER_NO"), "(none)");
    ExpectReleased(w);
    // The option click made during the run was refused, so the kind stays Benchmark.
    EXPECT_TRUE(w.optData[Benchmark].Value());
}

TEST_F(VerificationWindowTest, CancellingTheWorkbookChoiceDoesNothing)
{
    frmVerification& w = Open();
    // With the file choice cancelled no run starts: no message, no status text, no frame, and the
    // busy count stays 0.
    cx.script.CancelFile();
    EXPECT_TRUE(w.cmdOK.UserClick());
    EXPECT_EQ(cx.script.Messages(), Lines{});
    EXPECT_EQ(w.StatusBar1.PanelText(1), "");
    EXPECT_EQ(Sent(), Lines{});
    EXPECT_EQ(cx.app.gBusy, 0);
}

}  // namespace
}  // namespace qv
